#pragma once

namespace studio::platform {

// The window system, the page bridge and every command family run on one thread, the main
// thread of the run loop. The shell names that thread once, before anything else runs on it;
// code whose correctness depends on the rule asserts it.
void adopt_main_thread();
bool on_main_thread();

} // namespace studio::platform
