#pragma once

#include "src/run.h"

namespace studio::test_programs {

// What every test build of the program adds: the engine's stand-in capture devices, and the
// test-only command family, which lets the end-to-end tests drive parts of the bridge that no
// served command reaches.
app::ProgramAdditions test_additions();

} // namespace studio::test_programs
