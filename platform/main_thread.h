#pragma once

namespace studio::platform {

// The threading rule of the program. The window system, the page bridge and every command
// family run on one thread, the main thread of the run loop; the only other thread is the one
// that builds the application context at start, which hands its result over and ends before the
// loop starts. Work that would start elsewhere reaches the main thread only by being posted to
// the run loop. The shared registries (the command authority, the family registry, the
// listener registry, the parked channel messages, each resource table, the menu handlers) keep
// one lock each, held for one look-up or change and never two at once, so that they stay sound
// for work off the main thread; nothing waits on them today. The shell names the main thread
// once, before anything else runs on it; code whose correctness depends on the rule checks it
// with expect_main_thread.
void adopt_main_thread();
bool on_main_thread();

// Ends the process with a report naming `where` when called off the main thread: a GUI object
// touched from another thread corrupts state silently, which is worse. Checked in every build.
void expect_main_thread(const char* where);

} // namespace studio::platform
