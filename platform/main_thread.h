#pragma once

namespace studio::platform {

// The threading rule of the program. The program runs on one thread, the main thread of the run
// loop: the window system, the page bridge, every command family and every registry they share.
// The only other thread builds the application context at start; it hands its result over and
// ends before the loop starts. Work that would start anywhere else reaches the main thread only
// by being posted to the loop (the shell's `post`, shell/gtk/main_loop.h). So no shared state
// needs a lock or an atomic, and no class repeats the rule; code whose correctness depends on
// it checks it at its entry points with expect_main_thread.

// Names the calling thread the main thread. The shell calls it once, before anything else runs
// there; until then every thread passes the check (unit tests, start-up).
void adopt_main_thread();

// Ends the process with a report naming `where` when called off the main thread: a GUI object
// or a registry touched from another thread corrupts state silently, which is worse. Checked in
// every build.
void expect_main_thread(const char* where);

} // namespace studio::platform
