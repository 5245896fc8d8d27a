/*
 * Turns constant command lists into the manifests against which permission references are
 * resolved. build_manifests walks manifest_sources; for each one build_manifest derives the
 * permissions from the commands and copies the default members as plain text. The find functions
 * then look up that map by manifest key and identifier and return pointers into it, so the
 * caller's map must outlive them. Names in a default list are matched only when someone looks them
 * up, so a member that fits no command shows up as a null result there, not while building.
 */
#include "context/permission_manifests.h"

#include <algorithm>
#include <span>

namespace studio::context {

namespace {

using Names = std::span<const std::string_view>;

// Each family is written once: its commands, and the members of its default set in
// stored order. The permissions follow from the commands by one rule (see below).

constexpr std::string_view core_default[] = {
    "core:path:default",      "core:event:default", "core:window:default",
    "core:webview:default",   "core:app:default",   "core:image:default",
    "core:resources:default", "core:menu:default",  "core:tray:default",
};

// Commands keep their underscores, the spelling used in bridge names, while the default lists use
// the hyphenated permission names: shell_version here is allow-shell-version below.
constexpr std::string_view app_commands[] = {
    "app_hide",
    "app_show",
    "bundle_type",
    "default_window_icon",
    "fetch_data_store_identifiers",
    "identifier",
    "name",
    "register_listener",
    "remove_data_store",
    "remove_listener",
    "set_app_theme",
    "set_dock_visibility",
    "supports_multiple_windows",
    "shell_version",
    "version",
};
// Leaving a command out of this list keeps its permissions but not its default grant. Eight of the
// fifteen app commands are listed; app_hide and set_app_theme are among the seven that are not.
constexpr std::string_view app_default[] = {
    "allow-version",         "allow-name",
    "allow-shell-version",   "allow-identifier",
    "allow-bundle-type",     "allow-register-listener",
    "allow-remove-listener", "allow-supports-multiple-windows",
};

constexpr std::string_view event_commands[] = {"emit", "emit_to", "listen", "unlisten"};
// Members without a colon are read inside the manifest that holds the set, so allow-listen means
// core:event:allow-listen.
constexpr std::string_view event_default[] = {"allow-listen", "allow-unlisten", "allow-emit",
                                              "allow-emit-to"};

constexpr std::string_view image_commands[] = {"from_bytes", "from_path", "new", "rgba", "size"};
constexpr std::string_view image_default[] = {"allow-new", "allow-from-bytes", "allow-from-path",
                                              "allow-rgba", "allow-size"};

// Command names need to be unique only within a family. set_icon also occurs for tray and window,
// and the family keeps them apart as plugin:menu|set_icon, plugin:tray|set_icon and
// plugin:window|set_icon.
constexpr std::string_view menu_commands[] = {
    "append",
    "create_default",
    "get",
    "insert",
    "is_checked",
    "is_enabled",
    "items",
    "new",
    "popup",
    "prepend",
    "remove",
    "remove_at",
    "set_accelerator",
    "set_as_app_menu",
    "set_as_help_menu_for_nsapp",
    "set_as_window_menu",
    "set_as_windows_menu_for_nsapp",
    "set_checked",
    "set_enabled",
    "set_icon",
    "set_text",
    "text",
};
// Lists all 22 menu commands. A command added above stays out of the default grant until its
// allow- name is added here as well.
constexpr std::string_view menu_default[] = {
    "allow-new",
    "allow-append",
    "allow-prepend",
    "allow-insert",
    "allow-remove",
    "allow-remove-at",
    "allow-items",
    "allow-get",
    "allow-popup",
    "allow-create-default",
    "allow-set-as-app-menu",
    "allow-set-as-window-menu",
    "allow-text",
    "allow-set-text",
    "allow-is-enabled",
    "allow-set-enabled",
    "allow-set-accelerator",
    "allow-set-as-windows-menu-for-nsapp",
    "allow-set-as-help-menu-for-nsapp",
    "allow-is-checked",
    "allow-set-checked",
    "allow-set-icon",
};

constexpr std::string_view path_commands[] = {
    "basename", "dirname",   "extname", "is_absolute",
    "join",     "normalize", "resolve", "resolve_directory"};
constexpr std::string_view path_default[] = {
    "allow-resolve-directory", "allow-resolve", "allow-normalize", "allow-join",
    "allow-dirname",           "allow-extname", "allow-basename",  "allow-is-absolute"};

constexpr std::string_view resources_commands[] = {"close"};
constexpr std::string_view resources_default[] = {"allow-close"};

constexpr std::string_view tray_commands[] = {
    "get_by_id",
    "new",
    "remove_by_id",
    "set_icon",
    "set_icon_as_template",
    "set_icon_with_as_template",
    "set_menu",
    "set_show_menu_on_left_click",
    "set_temp_dir_path",
    "set_title",
    "set_tooltip",
    "set_visible",
};
constexpr std::string_view tray_default[] = {
    "allow-new",
    "allow-get-by-id",
    "allow-remove-by-id",
    "allow-set-icon",
    "allow-set-menu",
    "allow-set-tooltip",
    "allow-set-title",
    "allow-set-visible",
    "allow-set-temp-dir-path",
    "allow-set-icon-as-template",
    "allow-set-icon-with-as-template",
    "allow-set-show-menu-on-left-click",
};

constexpr std::string_view webview_commands[] = {
    "clear_all_browsing_data",
    "create_webview",
    "create_webview_window",
    "get_all_webviews",
    "internal_toggle_devtools",
    "print",
    "reparent",
    "set_webview_auto_resize",
    "set_webview_background_color",
    "set_webview_focus",
    "set_webview_position",
    "set_webview_size",
    "set_webview_zoom",
    "webview_close",
    "webview_hide",
    "webview_position",
    "webview_show",
    "webview_size",
};
// Three queries and the developer tools toggle. Creating, moving, resizing or closing a webview
// needs a permission outside this set.
constexpr std::string_view webview_default[] = {"allow-get-all-webviews", "allow-webview-position",
                                                "allow-webview-size",
                                                "allow-internal-toggle-devtools"};

// Being listed here only creates permissions. title is also in the default set and so ends up as
// plugin:window|title, whereas set_title and close are not and stay out of the core:default grant.
constexpr std::string_view window_commands[] = {
    "activity_name",
    "available_monitors",
    "center",
    "close",
    "create",
    "current_monitor",
    "cursor_position",
    "destroy",
    "get_all_windows",
    "hide",
    "inner_position",
    "inner_size",
    "internal_toggle_maximize",
    "is_always_on_top",
    "is_closable",
    "is_decorated",
    "is_enabled",
    "is_focused",
    "is_fullscreen",
    "is_maximizable",
    "is_maximized",
    "is_minimizable",
    "is_minimized",
    "is_resizable",
    "is_visible",
    "maximize",
    "minimize",
    "monitor_from_point",
    "outer_position",
    "outer_size",
    "primary_monitor",
    "request_user_attention",
    "scale_factor",
    "scene_identifier",
    "set_always_on_bottom",
    "set_always_on_top",
    "set_background_color",
    "set_badge_count",
    "set_badge_label",
    "set_closable",
    "set_content_protected",
    "set_cursor_grab",
    "set_cursor_icon",
    "set_cursor_position",
    "set_cursor_visible",
    "set_decorations",
    "set_effects",
    "set_enabled",
    "set_focus",
    "set_focusable",
    "set_fullscreen",
    "set_icon",
    "set_ignore_cursor_events",
    "set_max_size",
    "set_maximizable",
    "set_min_size",
    "set_minimizable",
    "set_overlay_icon",
    "set_position",
    "set_progress_bar",
    "set_resizable",
    "set_shadow",
    "set_simple_fullscreen",
    "set_size",
    "set_size_constraints",
    "set_skip_taskbar",
    "set_theme",
    "set_title",
    "set_title_bar_style",
    "set_visible_on_all_workspaces",
    "show",
    "start_dragging",
    "start_resize_dragging",
    "theme",
    "title",
    "toggle_maximize",
    "unmaximize",
    "unminimize",
};
// Read-only queries and the internal maximize toggle.
constexpr std::string_view window_default[] = {
    "allow-get-all-windows",    "allow-scale-factor",
    "allow-inner-position",     "allow-outer-position",
    "allow-inner-size",         "allow-outer-size",
    "allow-is-fullscreen",      "allow-is-minimized",
    "allow-is-maximized",       "allow-is-focused",
    "allow-is-decorated",       "allow-is-resizable",
    "allow-is-maximizable",     "allow-is-minimizable",
    "allow-is-closable",        "allow-is-visible",
    "allow-is-enabled",         "allow-title",
    "allow-current-monitor",    "allow-primary-monitor",
    "allow-monitor-from-point", "allow-available-monitors",
    "allow-cursor-position",    "allow-theme",
    "allow-is-always-on-top",   "allow-activity-name",
    "allow-scene-identifier",   "allow-internal-toggle-maximize",
};

constexpr std::string_view log_commands[] = {"log"};
// core_default does not name log:default, so expanding core:default never reaches this set.
constexpr std::string_view log_default[] = {"allow-log"};

struct ManifestSource {
    std::string_view key;
    Names commands;
    Names default_members;
};

// core has no commands of its own: its set only points to the default sets of the nine other core:
// manifests. A new family needs a row here, and a mention in core_default if core:default is to
// include it.
constexpr ManifestSource manifest_sources[] = {
    {"core", {}, core_default},
    {"core:app", app_commands, app_default},
    {"core:event", event_commands, event_default},
    {"core:image", image_commands, image_default},
    {"core:menu", menu_commands, menu_default},
    {"core:path", path_commands, path_default},
    {"core:resources", resources_commands, resources_default},
    {"core:tray", tray_commands, tray_default},
    {"core:webview", webview_commands, webview_default},
    {"core:window", window_commands, window_default},
    {"log", log_commands, log_default},
};

// "allow-" or "deny-" followed by the command with its underscores written as hyphens.
std::string permission_identifier(std::string_view prefix, std::string_view command) {
    std::string identifier(prefix);
    identifier += command;
    // The replacement starts after the prefix, so only the command part changes. With allow- and
    // set_icon, the text allow-set_icon is scanned from offset 6 and becomes allow-set-icon.
    std::replace(identifier.begin() + static_cast<std::ptrdiff_t>(prefix.size()), identifier.end(),
                 '_', '-');
    return identifier;
}

Manifest build_manifest(const ManifestSource& source) {
    Manifest manifest;
    // The views are copied into strings the manifest owns. permission_sets is left empty, so
    // default is the only set a built manifest offers.
    manifest.default_set = PermissionSet{
        "default", "",
        std::vector<std::string>(source.default_members.begin(), source.default_members.end())};
    // The one rule: every command has exactly an allow- and a deny- permission.
    for (std::string_view command : source.commands) {
        Permission allow;
        allow.identifier = permission_identifier("allow-", command);
        // The command is stored with its underscores, because the bridge name is later built from
        // this text and not from the identifier.
        allow.commands_allow.emplace_back(command);
        Permission deny;
        deny.identifier = permission_identifier("deny-", command);
        deny.commands_deny.emplace_back(command);
        // The key is copied from the identifier before the permission is moved into the element,
        // as a pair builds its first member first.
        manifest.permissions.emplace(allow.identifier, std::move(allow));
        manifest.permissions.emplace(deny.identifier, std::move(deny));
    }
    return manifest;
}

} // namespace

ManifestMap build_manifests() {
    ManifestMap manifests;
    for (const auto& source : manifest_sources) {
        // If two rows shared a key, emplace would keep the earlier one and ignore the later.
        manifests.emplace(source.key, build_manifest(source));
    }
    return manifests;
}

// Keys match in full: core:window is found, window alone is not.
const Manifest* find_manifest(const ManifestMap& manifests, std::string_view key) {
    auto found = manifests.find(key);
    return found == manifests.end() ? nullptr : &found->second;
}

// Null stands for an unknown manifest as well as an unknown identifier, so a caller cannot tell
// the two apart.
const Permission* find_permission(const ManifestMap& manifests, std::string_view key,
                                  std::string_view identifier) {
    const Manifest* manifest = find_manifest(manifests, key);
    if (manifest == nullptr) {
        return nullptr;
    }
    auto found = manifest->permissions.find(identifier);
    return found == manifest->permissions.end() ? nullptr : &found->second;
}

const PermissionSet* find_default_set(const ManifestMap& manifests, std::string_view key) {
    const Manifest* manifest = find_manifest(manifests, key);
    // The optional is tested before it is dereferenced below; a manifest without a default set
    // answers like a missing one.
    if (manifest == nullptr || !manifest->default_set) {
        return nullptr;
    }
    return &*manifest->default_set;
}

// core:window becomes window, while log and core itself pass through, the latter because it lacks
// the colon. The result is a view into key's text and is valid only as long as that text.
std::string_view family_of_manifest(std::string_view key) {
    constexpr std::string_view core_prefix = "core:";
    if (key.starts_with(core_prefix)) {
        key.remove_prefix(core_prefix.size());
    }
    return key;
}

} // namespace studio::context
