#pragma once

#include "platform/menu.h"
#include "shell/gtk/shell_window.h"

namespace studio::shell::gtk {

// What a role leaves to the shell: its own close and exit sequences.
enum class RoleRequest { None, Quit, CloseActiveWindow };

// Performs the desktop action of a predefined item's role on `active` (the active window, or
// null) or on all `windows`: editing commands go to the focused web view, About opens the About
// dialog. Quit, and Close Window with a window to close, come back as requests.
RoleRequest perform_predefined_role(const platform::MenuItem& item, ShellWindow* active,
                                    const ShellWindows& windows);

} // namespace studio::shell::gtk
