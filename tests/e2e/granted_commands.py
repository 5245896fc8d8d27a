"""The 92 command names of the resolved command table."""

# The commands the program grants to its own pages in window "main", by family.
GRANTED = {
    "app": [
        "bundle_type", "identifier", "name", "register_listener", "remove_listener",
        "supports_multiple_windows", "shell_version", "version",
    ],
    "event": [
        "emit", "emit_to", "listen", "unlisten",
    ],
    "image": [
        "from_bytes", "from_path", "new", "rgba", "size",
    ],
    "menu": [
        "append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new",
        "popup", "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu",
        "set_as_help_menu_for_nsapp", "set_as_window_menu", "set_as_windows_menu_for_nsapp",
        "set_checked", "set_enabled", "set_icon", "set_text", "text",
    ],
    "path": [
        "basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory",
    ],
    "resources": [
        "close",
    ],
    "tray": [
        "get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
        "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
        "set_temp_dir_path", "set_title", "set_tooltip", "set_visible",
    ],
    "webview": [
        "get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size",
    ],
    "window": [
        "activity_name", "available_monitors", "current_monitor", "cursor_position",
        "get_all_windows", "inner_position", "inner_size", "internal_toggle_maximize",
        "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
        "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
        "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
        "primary_monitor", "scale_factor", "scene_identifier", "theme", "title",
    ],
}
GRANTED_NAMES = [f"plugin:{family}|{command}" for family, commands in GRANTED.items()
                 for command in commands]
