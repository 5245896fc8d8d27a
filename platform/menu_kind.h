#pragma once

namespace studio::platform {

// The kinds of menu object: a menu, and the five kinds of item. Pages name them by the same
// words ("Menu", "MenuItem", "Predefined", "Submenu", "Check", "Icon"); an item's kind is never
// `Menu`.
enum class MenuKind { Menu, MenuItem, Predefined, Submenu, Check, Icon };

} // namespace studio::platform
