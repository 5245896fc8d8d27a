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

TEST(PlainFileName, ControlCharactersGoAndBytesThatAreNotUtf8AreReplaced) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view suggested;
        const char* name;
    } cases[] = {
        // C0 controls, DEL and C1 controls (U+0085, U+009B).
        {"g\x01h\x1fi\x7fj.txt", "ghij.txt"},
        {"a\0b.txt"sv, "ab.txt"},
        {"tab\tand\nline.txt", "tabandline.txt"},
        {"a\u0085b\u009b.txt", "ab.txt"},
        // The bidirectional controls, one by one.
        {"report\u202etxt.exe", "reporttxt.exe"},
        {"\u202a\u202b\u202c\u202d\u202ename", "name"},
        {"\u2066\u2067\u2068\u2069name", "name"},
        {"\u200eleft\u200fright\u061c.txt", "leftright.txt"},
        // Neighbours of the removed ranges stay, as do other scripts and whole sequences.
        {"\u00a0\u2029\u202f\u2065\u206a.txt", "\u00a0\u2029\u202f\u2065\u206a.txt"},
        {"r\u00e9sum\u00e9 \u65e5\u202e\u672c.pdf", "r\u00e9sum\u00e9 \u65e5\u672c.pdf"},
        {"\U0001F600.png", "\U0001F600.png"},
        // What is left after removal is judged like any name.
        {".\u202e.", "download"},
        {"..\0"sv, "download"},
        {"\x07", "download"},
        {"../\u202eevil.txt", "evil.txt"},
        {"folder/\x1b", "download"},
        // Bytes that are not UTF-8 become U+FFFD, one per maximal invalid sequence.
        {"g\xffh.txt", "g\ufffdh.txt"},
        // A lone C1 byte is not UTF-8; it must not reach a terminal as a raw CSI.
        {"x\x9by", "x\ufffdy"},
        // A sequence cut short is one replacement, and the bytes after it survive.
        {"name\xe2\x80.txt", "name\ufffd.txt"},
        {"\xf0\x9f\x98.png", "\ufffd.png"},
        // An overlong "/" is no separator.
        {"..\xc0\xafzz", "..\ufffd\ufffdzz"},
        // An encoded surrogate is three replacements.
        {"\xed\xa0\x80x", "\ufffd\ufffd\ufffdx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plain_file_name(c.suggested), c.name) << testing::PrintToString(c.suggested);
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
