/*
 * Translates native icon names to freedesktop ones through a fixed table searched from the top.
 * The returned views point at string literals, so they stay valid for the whole run.
 */
#include "shell/gtk/freedesktop_icons.h"

#include <array>
#include <utility>

namespace studio::shell::gtk {

namespace {

constexpr std::string_view generic_icon = "image-x-generic";

// The size is written out and has to grow with each row: a row too many does not compile, while a
// size too large leaves empty pairs that an empty name would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> icons = {{
    {"Add", "list-add"},
    {"Advanced", "preferences-other"},
    {"Bluetooth", "bluetooth"},
    {"Bookmarks", "bookmark-new"},
    {"Caution", "dialog-warning"},
    {"ColorPanel", "preferences-desktop-theme"},
    {"ColumnView", "view-column"},
    {"Computer", "computer"},
    {"EnterFullScreen", "view-fullscreen"},
    {"Everyone", "system-users"},
    {"ExitFullScreen", "view-restore"},
    {"FlowView", "view-paged"},
    {"Folder", "folder"},
    {"FolderBurnable", "media-optical"},
    {"FolderSmart", "folder-saved-search"},
    {"FollowLinkFreestanding", "go-jump"},
    {"FontPanel", "preferences-desktop-font"},
    {"GoLeft", "go-previous"},
    {"GoRight", "go-next"},
    {"Home", "go-home"},
    {"IconView", "view-grid"},
    {"Info", "dialog-information"},
    {"InvalidDataFreestanding", "dialog-error"},
    {"LeftFacingTriangle", "pan-start"},
    {"ListView", "view-list"},
    {"LockLocked", "changes-prevent"},
    {"LockUnlocked", "changes-allow"},
    {"MenuOnState", "object-select"},
    {"MultipleDocuments", "edit-copy"},
    {"Network", "network-workgroup"},
    {"PreferencesGeneral", "preferences-system"},
    {"QuickLook", "edit-find"},
    {"RefreshFreestanding", "view-refresh"},
    {"Refresh", "view-refresh"},
    {"Remove", "list-remove"},
    {"RevealFreestanding", "system-search"},
    {"RightFacingTriangle", "pan-end"},
    {"Share", "emblem-shared"},
    {"Slideshow", "media-playback-start"},
    {"StopProgressFreestanding", "process-stop"},
    {"StopProgress", "process-stop"},
    {"TrashEmpty", "user-trash"},
    {"TrashFull", "user-trash-full"},
    {"User", "avatar-default"},
}};

} // namespace

// The match is exact and case-sensitive, so "Refresh" and "RefreshFreestanding" each need a row
// although both give "view-refresh", and "folder" falls through to the generic image.
std::string_view freedesktop_icon_name(std::string_view native) {
    for (const auto& [name, icon] : icons)
        if (name == native)
            return icon;
    return generic_icon;
}

} // namespace studio::shell::gtk
