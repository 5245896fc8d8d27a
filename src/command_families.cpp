#include "src/command_families.h"

#include "bridge/channel_family.h"
#include "bridge/parked_messages.h"
#include "commands/path_family.h"
#ifdef STUDIO_TEST_COMMANDS
#include "commands/test_commands.h"
#endif

namespace studio::app {

CommandFamilies command_families(commands::AppIdentity identity) {
    auto parked = std::make_shared<bridge::ParkedMessages>();
    CommandFamilies run;
    run.families.push_back(commands::make_path_family());
    run.families.push_back(commands::make_app_family(std::move(identity)));
    run.families.push_back(bridge::make_channel_family(parked));
#ifdef STUDIO_TEST_COMMANDS
    run.app_commands = commands::make_test_commands(parked);
#endif
    return run;
}

} // namespace studio::app
