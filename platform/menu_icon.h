#pragma once

#include "platform/image.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace studio::platform {

// A system image named the way pages name it ("Folder", "TrashFull"); how it is drawn is the
// desktop's business.
struct NativeIcon {
    std::string name;
    bool operator==(const NativeIcon&) const = default;
};

// What an icon item or a submenu shows beside its text: a system image or RGBA pixels. The
// pixels are shared, never changed, and already checked to fill their size.
using MenuIcon = std::variant<NativeIcon, std::shared_ptr<const Image>>;

// Every native icon name a page may use.
std::span<const std::string_view> native_icon_names();
bool is_native_icon_name(std::string_view name);

} // namespace studio::platform
