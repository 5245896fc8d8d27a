#pragma once

#include "platform/geometry.h"

namespace studio::shell::gtk {

// Light or dark as the GTK settings say: the application's dark preference, or a theme whose
// name ends in "-dark".
platform::Theme desktop_theme();

} // namespace studio::shell::gtk
