#include "tests/programs/test_additions.h"

#include "commands/test_commands.h"

namespace studio::test_programs {

app::ProgramAdditions test_additions() {
    app::ProgramAdditions additions;
    additions.families = [] {
        std::vector<std::unique_ptr<bridge::CommandFamily>> families;
        families.push_back(commands::make_test_commands());
        return families;
    };
    return additions;
}

} // namespace studio::test_programs
