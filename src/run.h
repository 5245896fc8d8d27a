#pragma once

#include "src/application.h"

namespace studio::app {

// The program: builds the application context on its own thread, then the application over
// it, whose loop ends the process (status 0, or 101 when start-up fails). A build adds its
// own parts through `additions`; the shipped program adds none.
[[noreturn]] void run(ProgramAdditions additions = {});

} // namespace studio::app
