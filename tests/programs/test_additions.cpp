#include "tests/programs/test_additions.h"

#include "commands/test_commands.h"

namespace studio::test_programs {

app::ProgramAdditions test_additions() {
    app::ProgramAdditions additions;
    // The test machines have no camera or microphone; the engine's stand-ins let the
    // end-to-end tests reach the capture prompt instead of an at-once "no device" failure.
    additions.adjust_shell = [](shell::gtk::ShellSettings& settings) {
        settings.web_context.stand_in_capture_devices = true;
    };
    additions.families = [] {
        std::vector<std::unique_ptr<bridge::CommandFamily>> families;
        families.push_back(commands::make_test_commands());
        return families;
    };
    return additions;
}

} // namespace studio::test_programs
