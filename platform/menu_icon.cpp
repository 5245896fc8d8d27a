/*
 * Keeps the fixed list of native icon names and answers whether a name is on it. Both functions
 * read the same constant array, so a name added there is listed and accepted at once.
 */
#include "platform/menu_icon.h"

#include <algorithm>
#include <array>

namespace studio::platform {

namespace {

// The size must match the list: a longer list does not compile, and a shorter one leaves empty
// entries at the end, which would make the empty name valid.
constexpr std::array<std::string_view, 56> names = {
    "Add",
    "Advanced",
    "Bluetooth",
    "Bookmarks",
    "Caution",
    "ColorPanel",
    "ColumnView",
    "Computer",
    "EnterFullScreen",
    "Everyone",
    "ExitFullScreen",
    "FlowView",
    "Folder",
    "FolderBurnable",
    "FolderSmart",
    "FollowLinkFreestanding",
    "FontPanel",
    "GoLeft",
    "GoRight",
    "Home",
    "IChatTheater",
    "IconView",
    "Info",
    "InvalidDataFreestanding",
    "LeftFacingTriangle",
    "ListView",
    "LockLocked",
    "LockUnlocked",
    "MenuMixedState",
    "MenuOnState",
    "MobileMe",
    "MultipleDocuments",
    "Network",
    "Path",
    "PreferencesGeneral",
    "QuickLook",
    "RefreshFreestanding",
    "Refresh",
    "Remove",
    "RevealFreestanding",
    "RightFacingTriangle",
    "Share",
    "Slideshow",
    "SmartBadge",
    "StatusAvailable",
    "StatusNone",
    "StatusPartiallyAvailable",
    "StatusUnavailable",
    "StopProgressFreestanding",
    "StopProgress",
    "TrashEmpty",
    "TrashFull",
    "User",
    "UserAccounts",
    "UserGroup",
    "UserGuest",
};

} // namespace

// The span refers to the constant array, so it stays valid for the whole run.
std::span<const std::string_view> native_icon_names() {
    return names;
}

// The match is exact and case-sensitive: "Folder" is found, "folder" is not. The list is not
// strictly sorted (RefreshFreestanding precedes Refresh), so a binary search could miss names.
bool is_native_icon_name(std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

} // namespace studio::platform
