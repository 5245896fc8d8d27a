/*
 * Turns a base directory number into a path. The process is asked first for its home, temporary
 * and resources locations, and the lookup then works from that record alone, without touching the
 * file system. Three numbers are answered straight from the record; the others are looked up in a
 * table of names below home. A number without an entry, or one whose starting directory is absent,
 * gives the "unknown path" error.
 */
#include "commands/base_directory.h"

#include "commands/path_text.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace studio::commands {

namespace {

// Pages see the directory layout of the system the studio was written for, whatever the
// host: every directory is below home, under the same names.
struct HomeDirectory {
    std::uint32_t number;
    std::string_view below_home;
};
// Numbers missing from this table are either handled before it is searched (11, 12 and 21) or
// unknown, such as 19. Several numbers may share one path, since the search is by number.
constexpr std::array<HomeDirectory, 17> home_directories = {{
    {1, "Music"},
    {2, "Library/Caches"},
    {3, "Library/Application Support"},
    {4, "Library/Application Support"},
    {5, "Library/Application Support"},
    {6, "Documents"},
    {7, "Downloads"},
    {8, "Pictures"},
    {9, "Public"},
    {10, "Movies"},
    {13, "Library/Application Support/com.tolvenique.studio"},
    {14, "Library/Application Support/com.tolvenique.studio"},
    {15, "Library/Application Support/com.tolvenique.studio"},
    {16, "Library/Caches/com.tolvenique.studio"},
    {17, "Library/Logs/com.tolvenique.studio"},
    {18, "Desktop"},
    {20, "Library/Fonts"},
}};
constexpr std::uint32_t temporary_directory = 12;
constexpr std::uint32_t home_directory = 21;

Error unknown_path() {
    return Error{"unknown path"};
}

std::optional<std::string> account_home() {
    // sysconf returns -1 when the system states no limit, hence the fixed size as a fallback.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd record{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when the account has no record and reports that only through a
    // null `found`, so both need a test.
    if (getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return std::nullopt;
    }
    // `pw_dir` points into `buffer`, so the text must be copied before the buffer goes away.
    return std::string(found->pw_dir);
}

std::optional<std::string> resources_next_to_executable() {
    std::error_code failure;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        return std::nullopt;
    }
    // canonical fails for a path that does not exist, which is how a missing directory becomes
    // nothing. An executable at /opt/app/bin/studio leads to /opt/app/Resources.
    std::filesystem::path resources =
        std::filesystem::canonical(executable.parent_path() / ".." / "Resources", failure);
    if (failure) {
        return std::nullopt;
    }
    return resources.string();
}

} // namespace

PathEnvironment current_path_environment() {
    PathEnvironment environment;
    const char* home = std::getenv("HOME");
    environment.home = home && *home ? std::optional<std::string>(home) : account_home();
    if (const char* temporary = std::getenv("TMPDIR")) {
        environment.temporary = temporary;
    }
    environment.resources = resources_next_to_executable();
    return environment;
}

Result<std::string> base_directory(std::uint32_t number, const PathEnvironment& environment) {
    if (number == resources_directory) {
        return environment.resources ? Result<std::string>(*environment.resources) : unknown_path();
    }
    if (number == temporary_directory) {
        // This system has no per-user temporary directory to fall back on.
        return environment.temporary.value_or("/tmp");
    }
    if (number == home_directory) {
        return environment.home ? Result<std::string>(*environment.home) : unknown_path();
    }
    for (const HomeDirectory& directory : home_directories) {
        if (directory.number == number) {
            if (!environment.home) {
                return unknown_path();
            }
            return append_path(*environment.home, directory.below_home);
        }
    }
    // The executable, runtime and templates directories do not exist on this system.
    return unknown_path();
}

} // namespace studio::commands
