#pragma once

#include "bridge/command_family.h"
#include "bridge/event_bus.h"
#include "commands/app_family.h"
#include "platform/web_views.h"

#include <memory>
#include <vector>

namespace studio::app {

// The command families of the run in registration order: path, event, window, webview, app,
// resources, image and menu. This list is the only place that order is written. `events` is the
// run's listener registry, which the shell's window events share; the menu family drops a
// document's item channels when `web_views` reports it gone.
std::vector<std::unique_ptr<bridge::CommandFamily>> command_families(commands::AppIdentity identity,
                                                                     bridge::EventBus& events,
                                                                     platform::WebViews& web_views);

} // namespace studio::app
