#pragma once

#include "bridge/invoke_request.h"
#include "platform/menu_icon.h"
#include "support/result.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace studio::commands {

// The shapes a page may give an image in; only the last two become pixels in this build.
struct ImagePath {
    std::string path;
};
struct EncodedImage {
    bridge::Bytes bytes;
};
struct ImageResource {
    std::uint32_t rid = 0;
};
struct RgbaImage {
    bridge::Bytes rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
using ImageValue = std::variant<ImagePath, EncodedImage, ImageResource, RgbaImage>;

// What an icon item or a submenu shows: a native icon name, else any image value.
using IconValue = std::variant<platform::NativeIcon, ImageValue>;

Result<ImageValue> decode_image_value(const nlohmann::json& value);
Result<IconValue> decode_icon_value(const nlohmann::json& value);

} // namespace studio::commands
