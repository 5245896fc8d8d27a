#include "platform/main_thread.h"

#include <gtest/gtest.h>
#include <thread>

namespace studio::platform {
namespace {

TEST(MainThreadDeathTest, ACheckOffTheMainThreadStopsTheProgram) {
    EXPECT_EXIT(
        {
            adopt_main_thread();
            expect_main_thread("the loop");
            std::thread([] { expect_main_thread("the registry"); }).join();
        },
        ::testing::ExitedWithCode(101),
        "^fatal error: the registry was called off the main thread\n$");
}

} // namespace
} // namespace studio::platform
