#pragma once

namespace studio::app {

// The program: builds the application context on its own thread, then hands it to
// the shell, whose loop ends the process (status 0, or 101 when start-up fails).
[[noreturn]] void run();

} // namespace studio::app
