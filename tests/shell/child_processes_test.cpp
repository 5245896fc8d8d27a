#include "shell/gtk/child_processes.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace studio::shell::gtk {
namespace {

// Starts `sleep seconds` as a child of this process.
pid_t start_sleeping_child(const char* seconds) {
    const pid_t child = fork();
    if (child == 0) {
        execlp("sleep", "sleep", seconds, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// The state letter of a process of this one, from its stat line ('Z' once it has ended).
char state_of(pid_t child) {
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(") ");
    return end == std::string::npos ? 0 : line[end + 2];
}

TEST(ChildProcesses, WaitsUntilEveryChildHasEnded) {
    const pid_t quick = start_sleeping_child("0.2");
    const pid_t quicker = start_sleeping_child("0.1");
    ASSERT_GT(quick, 0);
    ASSERT_GT(quicker, 0);
    wait_for_child_processes(std::chrono::seconds(60));
    // Ended, and not yet reaped: the wait leaves that to whoever started them.
    EXPECT_EQ(state_of(quick), 'Z');
    EXPECT_EQ(state_of(quicker), 'Z');
    waitpid(quick, nullptr, 0);
    waitpid(quicker, nullptr, 0);
}

TEST(ChildProcesses, GivesUpOnAChildThatDoesNotEnd) {
    const pid_t stuck = start_sleeping_child("600");
    ASSERT_GT(stuck, 0);
    wait_for_child_processes(std::chrono::milliseconds(100));
    EXPECT_NE(state_of(stuck), 'Z');
    kill(stuck, SIGKILL);
    waitpid(stuck, nullptr, 0);
}

} // namespace
} // namespace studio::shell::gtk
