#include "platform/main_thread.h"

#include "support/fatal_error.h"

#include <atomic>
#include <string>
#include <thread>

namespace studio::platform {

namespace {

// Atomic although the rule needs no atomics: the check exists to run on a thread that breaks
// the rule, and reading the main thread's name must be sound there too.
std::atomic<std::thread::id> g_main_thread{};

bool on_main_thread() {
    const std::thread::id main = g_main_thread.load();
    return main == std::thread::id{} || main == std::this_thread::get_id();
}

} // namespace

void adopt_main_thread() {
    g_main_thread.store(std::this_thread::get_id());
}

void expect_main_thread(const char* where) {
    if (!on_main_thread())
        support::fatal_error(std::string(where) + " was called off the main thread");
}

} // namespace studio::platform
