/*
 * Fixes the exact results of the path functions that work on plain strings, from normalizing and
 * joining to resolving and confining. Inputs go straight in, and none of the paths needs to exist.
 * Some rows hold results that differ from usual path rules, such as / becoming //.
 */
#include "commands/path_text.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

TEST(PathText, Normalize) {
    // A leading .. is dropped in ../a, yet .. alone stays. A trailing slash is put back at the
    // end, which turns a/../ into / and / into //.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a/b/../c", "a/c"},
        {"../a", "a"},
        {"..", ".."},
        {".", "."},
        {"a/", "a/"},
        {"/", "//"},
        {"", ""},
        {"/a//b/./c/", "/a/b/c/"},
        {"/..", "/"},
        {"a/..", ""},
        {"a/../", "/"},
        {"./a", "a"},
        {"/a/b/../../..", "/"},
        {"a\\", "a\\/"},
        {"a/b/.", "a/b"},
        // A component after one that ends with a backslash is joined to it without a "/",
        // and ".." then removes both.
        {"a\\/b", "a\\b"},
        {"a\\/b/..", ""},
        {"/a\\/b/../c", "/c"},
        {"a/b\\/c/..", "a"},
        {"./a/..", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(normalize(input), expected) << input;
    }
}

TEST(PathText, Join) {
    EXPECT_EQ(join({"a", "/b"}), "a/b");
    EXPECT_EQ(join({}), ".");
    EXPECT_EQ(join({"", ""}), ".");
    EXPECT_EQ(join({"/a", "b/", "../c"}), "/a/c");
    EXPECT_EQ(join({"..", "a"}), "a");
    EXPECT_EQ(join({"a\\", ".."}), "a\\..");
    EXPECT_EQ(join({"a\\", "b", ".."}), ".");
}

TEST(PathText, LongPathsKeepTheirResults) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) {
        deep += "d/";
    }
    std::string climb = deep;
    for (int i = 0; i < 199999; ++i) {
        climb += "../";
    }
    // 200000 components less 199999 steps up leave one d/, and one more .. leaves nothing, which
    // join reports as a dot.
    EXPECT_EQ(normalize(climb), "d/");
    EXPECT_EQ(normalize(climb + ".."), "");
    EXPECT_EQ(join({climb, ".."}), ".");
    EXPECT_EQ(resolve_from("/w", std::vector<std::string>(100000, "a")).size(),
              std::string("/w").size() + 2 * 100000);
}

TEST(PathText, ParentNameAndExtension) {
    struct Row {
        std::string path;
        std::optional<std::string> parent, name, extension;
    };
    // No extension and an empty one are different: .bashrc has none, while "a." has an empty one.
    const std::vector<Row> rows = {
        {"/a/b.txt", "/a", "b.txt", "txt"},
        {"/a/", "/", "a", std::nullopt},
        {"a", "", "a", std::nullopt},
        {"/", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"a/..", "a", std::nullopt, std::nullopt},
        {".bashrc", "", ".bashrc", std::nullopt},
        {"x.tar.gz", "", "x.tar.gz", "gz"},
        {"a//b//", "a", "b", std::nullopt},
        {"./a", ".", "a", std::nullopt},
        {"a.", "", "a.", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(parent(row.path), row.parent) << row.path;
        EXPECT_EQ(file_name(row.path), row.name) << row.path;
        EXPECT_EQ(extension(row.path), row.extension) << row.path;
    }
}

TEST(PathText, AppendResolveAndConfine) {
    EXPECT_EQ(append_path("/home/u", "x/y"), "/home/u/x/y");
    EXPECT_EQ(append_path("/home/u", "/etc"), "/etc");
    EXPECT_EQ(append_path("/home/u/", ""), "/home/u/");
    EXPECT_EQ(resolve_from("/w", {"a", "../b", "./c"}), "/w/b/c");
    // Unlike in join, an absolute part starts over: /x discards /w/a, and .. then removes x.
    EXPECT_EQ(resolve_from("/w", {"a", "/x", ".."}), "/");
    EXPECT_EQ(resolve_from("/w", {}), "/w");
    EXPECT_EQ(resolve_from("/w", {"a\\", "b", ".."}), "/w");
    EXPECT_EQ(confine_path("/r", "/etc"), "/r/_root_/etc");
    EXPECT_EQ(confine_path("/r", "../x"), "/r/_up_/x");
    // Here .. is kept as _up_ and does not remove the a before it.
    EXPECT_EQ(confine_path("/r", "./a/../b"), "/r/a/_up_/b");
    EXPECT_EQ(confine_path("/r", "a\\/b"), "/r/a\\/b");
}

} // namespace
} // namespace studio::commands
