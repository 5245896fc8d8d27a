/*
 * Runs several ways of dying in child processes and checks that they all end with status 101 and
 * one exact line on standard error. The cases cover a direct fatal_error, uncaught exceptions and
 * a bare std::terminate.
 */
#include "support/fatal_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>

namespace studio::support {
namespace {

void breaks_a_promise() {
    throw std::logic_error("broken promise");
}

// The exception cannot leave a noexcept function, so the runtime calls std::terminate while it is
// still being handled, and its message can be reported.
void throws_through_noexcept() noexcept {
    breaks_a_promise();
}

// A line break inside a message becomes a space, which keeps the report on one line.
TEST(FatalErrorDeathTest, EndsWithStatus101AndOneLineOnStandardError) {
    const struct {
        const char* name;
        void (*fail)();
        std::string line;
    } cases[] = {
        {"a failed check", [] { fatal_error("the check failed\non two lines"); },
         "fatal error: the check failed on two lines\n"},
        // On a thread of its own, since the test framework catches what the test body throws.
        {"an uncaught exception",
         [] { std::thread([] { throw std::runtime_error("boom"); }).join(); },
         "fatal error: uncaught exception: boom\n"},
        {"an uncaught exception of no standard type", [] { std::thread([] { throw 7; }).join(); },
         "fatal error: uncaught exception of an unknown type\n"},
        {"an exception out of a noexcept function", [] { throws_through_noexcept(); },
         "fatal error: uncaught exception: broken promise\n"},
        {"terminate without an exception", [] { std::terminate(); },
         "fatal error: terminate called without an exception\n"},
    };
    for (const auto& c : cases) {
        // The statement runs in a child process, so the terminate handler is installed there and
        // does not linger in the test program. Eq compares the whole of standard error, so extra
        // output fails too.
        EXPECT_EXIT(
            {
                end_terminate_as_fatal_error();
                c.fail();
            },
            ::testing::ExitedWithCode(101), ::testing::Eq(c.line))
            << c.name;
    }
}

} // namespace
} // namespace studio::support
