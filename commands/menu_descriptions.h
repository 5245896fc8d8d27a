#pragma once

#include "bridge/channel_reference.h"
#include "commands/image_value.h"
#include "platform/about_metadata.h"
#include "platform/menu_kind.h"
#include "platform/menu_node.h"
#include "platform/predefined_role.h"
#include "support/result.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace studio::commands {

// A kind of menu object by the name a page gives it.
Result<platform::MenuKind> decode_menu_kind(const nlohmann::json& value);
std::string_view menu_kind_name(platform::MenuKind kind);

// About metadata as a page gives it: the icon stays an image value until the item is made.
struct AboutDescription {
    // Every field but the icon.
    platform::AboutMetadata metadata;
    std::optional<ImageValue> icon;
};

// A role name, or {"About": null | metadata}; a bare "About" is refused.
struct PredefinedValue {
    platform::PredefinedRole role = platform::PredefinedRole::Separator;
    std::optional<AboutDescription> about;
};

Result<PredefinedValue> decode_predefined_value(const nlohmann::json& value);

struct ItemDescription;

// The forms of an item description, in the order they are tried.
struct ExistingItemDescription {
    std::uint32_t rid = 0;
    platform::MenuKind kind = platform::MenuKind::MenuItem;
};
struct PredefinedDescription {
    PredefinedValue item;
    std::optional<std::string> text;
};
struct CheckDescription {
    std::optional<bridge::ChannelReference> handler;
    std::optional<std::string> id;
    std::string text;
    bool checked = false;
    bool enabled = true;
    std::optional<std::string> accelerator;
};
struct IconDescription {
    std::optional<bridge::ChannelReference> handler;
    std::optional<std::string> id;
    std::string text;
    IconValue icon;
    bool enabled = true;
    std::optional<std::string> accelerator;
};
struct SubmenuDescription {
    std::optional<std::string> id;
    std::string text;
    bool enabled = true;
    std::vector<ItemDescription> items;
    std::optional<IconValue> icon;
};
struct NormalDescription {
    std::optional<bridge::ChannelReference> handler;
    std::optional<std::string> id;
    std::string text;
    bool enabled = true;
    std::optional<std::string> accelerator;
};

struct ItemDescription {
    std::variant<ExistingItemDescription, PredefinedDescription, CheckDescription, IconDescription,
                 SubmenuDescription, NormalDescription>
        form;
};

// The error of a menu whose submenus would nest deeper than `platform::menu_depth_limit`,
// whether in descriptions or in menus already made.
std::string too_deep_error();

// The first form that decodes wins; members a form does not list are ignored. Submenus nested
// deeper than `platform::menu_depth_limit` fail the whole value with `too_deep_error()`.
Result<ItemDescription> decode_item_description(const nlohmann::json& value);
Result<std::vector<ItemDescription>> decode_item_descriptions(const nlohmann::json& value);

// The options object of `new`; every member optional.
struct MenuOptions {
    std::optional<std::string> id;
    std::optional<std::string> text;
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<std::string> accelerator;
    std::optional<PredefinedValue> item;
    std::optional<IconValue> icon;
    std::optional<std::vector<ItemDescription>> items;
};

Result<MenuOptions> decode_menu_options(const nlohmann::json& value);

} // namespace studio::commands
