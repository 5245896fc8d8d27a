#include "shell/download_name.h"

#include <gtest/gtest.h>
#include <set>

namespace studio::shell {
namespace {

TEST(PlainFileName, OnlyTheLastComponentOfTheSuggestedNameIsKept) {
    const struct {
        const char* suggested;
        const char* name;
    } cases[] = {
        {"report.tar.gz", "report.tar.gz"},
        {"../report.txt", "report.txt"},
        {"../../etc/passwd", "passwd"},
        {"/absolute/path.bin", "path.bin"},
        {"..\\windows\\name.txt", "name.txt"},
        {"..", "download"},
        {".", "download"},
        {"", "download"},
        {"folder/", "download"},
        {".hidden", ".hidden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plain_file_name(c.suggested), c.name) << c.suggested;
}

TEST(DownloadDestination, TakenNamesGetANumberBeforeTheFirstDot) {
    const std::filesystem::path folder = "/home/user/Downloads";
    std::set<std::filesystem::path> existing;
    const auto exists = [&](const std::filesystem::path& path) {
        return existing.contains(path);
    };
    const auto save = [&](std::string_view suggested) {
        auto path = download_destination(folder, suggested, exists);
        existing.insert(path);
        return path.filename().string();
    };
    EXPECT_EQ(save("report.tar.gz"), "report.tar.gz");
    EXPECT_EQ(save("report.tar.gz"), "report (1).tar.gz");
    EXPECT_EQ(save("report.tar.gz"), "report (2).tar.gz");
    EXPECT_EQ(save("README"), "README");
    EXPECT_EQ(save("README"), "README (1)");
    EXPECT_EQ(save(".profile"), ".profile");
    EXPECT_EQ(save(".profile"), " (1).profile");
}

TEST(DownloadDestination, NeverLeavesTheFolder) {
    const std::filesystem::path folder = "/home/user/Downloads";
    const auto never = [](const std::filesystem::path&) {
        return false;
    };
    for (const char* suggested : {"../../x", "..", "/etc/x", "a/../../b"})
        EXPECT_EQ(download_destination(folder, suggested, never).parent_path(), folder)
            << suggested;
}

} // namespace
} // namespace studio::shell
