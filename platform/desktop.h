#pragma once

#include "platform/displays.h"
#include "platform/menus.h"
#include "platform/resource_tables.h"
#include "platform/web_views.h"
#include "platform/windows.h"

namespace studio::platform {

// Everything of the desktop a command family may ask, handed to it with each invocation. The
// shell implements the interfaces; unit tests use fakes.
struct Desktop {
    WebViews& web_views;
    Windows& windows;
    Displays& displays;
    ResourceTables& resources;
    Menus& menus;
};

} // namespace studio::platform
