#pragma once

#include "bridge/command_family.h"

#include <memory>

namespace studio::commands {

// The web view family: the web views the shell manages and where the sender's sits in its
// window. Its page script turns the page's print() into this family's refused `print`.
std::unique_ptr<bridge::CommandFamily> make_webview_family();

} // namespace studio::commands
