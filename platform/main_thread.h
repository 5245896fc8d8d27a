#pragma once

namespace studio::platform {

// The window system, the page bridge and every command family run on one thread, the main
// thread of the run loop. The shell names that thread once, before anything else runs on it;
// code whose correctness depends on the rule asserts it.
void adopt_main_thread();
bool on_main_thread();

// Ends the process with a report naming `where` when called off the main thread: a GUI object
// touched from another thread corrupts state silently, which is worse. Checked in every build.
void expect_main_thread(const char* where);

} // namespace studio::platform
