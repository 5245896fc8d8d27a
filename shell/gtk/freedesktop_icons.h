#pragma once

#include <string_view>

namespace studio::shell::gtk {

// The freedesktop icon name that stands for a native icon name on this desktop, or a generic
// image where the icon theme has nothing alike.
std::string_view freedesktop_icon_name(std::string_view native);

} // namespace studio::shell::gtk
