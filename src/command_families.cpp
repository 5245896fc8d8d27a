/*
 * Builds the run's command families through one factory each and returns them as an owning vector.
 * Position in the vector is the registration order, so moving a `push_back` changes it. Factories
 * that need something from the run receive it from the parameters here.
 */
#include "src/command_families.h"

#include "commands/event_family.h"
#include "commands/image_family.h"
#include "commands/menu_family.h"
#include "commands/path_family.h"
#include "commands/resources_family.h"
#include "commands/webview_family.h"
#include "commands/window_family.h"

namespace studio::app {

std::vector<std::unique_ptr<bridge::CommandFamily>>
command_families(commands::AppIdentity identity, bridge::EventBus& events,
                 platform::WebViews& web_views) {
    std::vector<std::unique_ptr<bridge::CommandFamily>> families;
    families.push_back(commands::make_path_family());
    families.push_back(commands::make_event_family(events));
    families.push_back(commands::make_window_family());
    families.push_back(commands::make_webview_family());
    // `identity` is taken by value and not read again, so it can be moved from here.
    families.push_back(commands::make_app_family(std::move(identity)));
    families.push_back(commands::make_resources_family());
    families.push_back(commands::make_image_family());
    families.push_back(commands::make_menu_family(web_views));
    return families;
}

} // namespace studio::app
