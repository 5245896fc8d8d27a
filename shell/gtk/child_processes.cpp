#include "shell/gtk/child_processes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glib.h>
#include <string>
#include <unistd.h>

namespace studio::shell::gtk {

namespace {

// Whether a process whose parent is `parent` still runs (one that has ended but is not yet
// reaped does not count).
bool has_running_child(pid_t parent) {
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", failure)) {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The command name may hold anything, parentheses too: the fields after it start
        // behind its last closing parenthesis.
        const auto end = line.rfind(") ");
        if (end == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + end + 2, "%c %d", &state, &ppid) != 2)
            continue;
        if (ppid == parent && state != 'Z' && state != 'X')
            return true;
    }
    return false;
}

} // namespace

void wait_for_child_processes(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const pid_t self = getpid();
    for (;;) {
        while (g_main_context_pending(nullptr))
            g_main_context_iteration(nullptr, FALSE);
        if (!has_running_child(self) || std::chrono::steady_clock::now() >= deadline)
            return;
        constexpr gulong poll_us = 10'000;
        g_usleep(poll_us);
    }
}

} // namespace studio::shell::gtk
