#pragma once

#include <chrono>

namespace studio::shell::gtk {

// Waits, running the main loop meanwhile, until every process this program started has
// ended, or until `patience` has passed.
void wait_for_child_processes(std::chrono::milliseconds patience);

} // namespace studio::shell::gtk
