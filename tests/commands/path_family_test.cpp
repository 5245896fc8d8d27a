/*
 * Drives the path command family through its command interface and compares each answer as one
 * string. The helpers build a new family for a call, with a fixed environment and working
 * directory, so the expected answers do not depend on the machine and no state passes from one
 * test to the next. The last test takes the family's page script instead, runs it in a script
 * engine and reads the separators back.
 */
#include "commands/path_family.h"
#include "family_call.h"
#include "script_engine.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

using nlohmann::json;

// The temporary directory is left unset so that number 12 has to fall back to /tmp. The expected
// paths below are built on these values, so changing one means changing the tables.
PathEnvironment test_environment() {
    return PathEnvironment{
        .home = "/home/u", .temporary = std::nullopt, .resources = "/app/Resources"};
}

// The family's answer as one text: the JSON result, or "error: " and the error text.
std::string call(std::string command, bridge::Body body,
                 PathEnvironment environment = test_environment()) {
    // The first callback owns a copy of the environment; the second supplies the working
    // directory, which is why resolving a, .., b gives /work/b.
    auto family = make_path_family([environment] { return environment; },
                                   [] { return Result<std::string>("/work"); });
    testing::FakeDesktopParts parts;
    platform::Desktop desktop = parts.desktop();
    return testing::call_family(*family, std::move(command), std::move(body), desktop);
}

std::string directory(std::uint32_t number, std::optional<std::string> path = std::nullopt,
                      PathEnvironment environment = test_environment()) {
    json body = {{"directory", number}};
    // Without a path the key is absent from the body, not null.
    if (path) {
        body["path"] = *path;
    }
    return call("resolve_directory", body, environment);
}

TEST(PathFamily, BaseDirectoriesFollowTheStudiosLayout) {
    const std::vector<std::pair<std::uint32_t, std::string>> table = {
        {1, "/home/u/Music"},
        {2, "/home/u/Library/Caches"},
        {3, "/home/u/Library/Application Support"},
        {4, "/home/u/Library/Application Support"},
        {5, "/home/u/Library/Application Support"},
        {6, "/home/u/Documents"},
        {7, "/home/u/Downloads"},
        {8, "/home/u/Pictures"},
        {9, "/home/u/Public"},
        {10, "/home/u/Movies"},
        {11, "/app/Resources"},
        {12, "/tmp"},
        {13, "/home/u/Library/Application Support/com.tolvenique.studio"},
        {14, "/home/u/Library/Application Support/com.tolvenique.studio"},
        {15, "/home/u/Library/Application Support/com.tolvenique.studio"},
        {16, "/home/u/Library/Caches/com.tolvenique.studio"},
        {17, "/home/u/Library/Logs/com.tolvenique.studio"},
        {18, "/home/u/Desktop"},
        {20, "/home/u/Library/Fonts"},
        {21, "/home/u"},
    };
    for (const auto& [number, expected] : table) {
        EXPECT_EQ(directory(number), json(expected).dump()) << number;
    }
    // These numbers lie inside the accepted range of 1 to 23 but have no directory, so they fail
    // differently from 0 and 24, which are rejected as invalid arguments.
    for (std::uint32_t none : {19u, 22u, 23u}) {
        EXPECT_EQ(directory(none), "error: unknown path") << none;
    }
}

TEST(PathFamily, MissingHomeTemporaryAndResources) {
    // 6 and 21 need the home and 11 needs the resources, so an empty environment makes them fail,
    // while 12 still has /tmp to fall back on.
    PathEnvironment bare{};
    EXPECT_EQ(directory(6, std::nullopt, bare), "error: unknown path");
    EXPECT_EQ(directory(21, std::nullopt, bare), "error: unknown path");
    EXPECT_EQ(directory(11, std::nullopt, bare), "error: unknown path");
    EXPECT_EQ(directory(12, std::nullopt, bare), "\"/tmp\"");
    bare.temporary = "/var/t";
    EXPECT_EQ(directory(12, std::nullopt, bare), "\"/var/t\"");
}

TEST(PathFamily, ResolveDirectoryWithPath) {
    // An absolute path replaces the base, and a relative one is added to it. Number 11 differs: a
    // leading slash becomes _root_ and .. becomes _up_, so both results stay below /app/Resources.
    EXPECT_EQ(directory(21, "/etc"), "\"/etc\"");
    EXPECT_EQ(directory(6, "a/b"), "\"/home/u/Documents/a/b\"");
    EXPECT_EQ(directory(11, "/etc"), "\"/app/Resources/_root_/etc\"");
    EXPECT_EQ(directory(11, "../x"), "\"/app/Resources/_up_/x\"");
    const std::string range = "error: invalid args `directory` for command `resolve_directory`: "
                              "invalid value: {}, expected one of: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "
                              "11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23";
    for (std::uint32_t outside : {0u, 24u}) {
        std::string expected = range;
        expected.replace(expected.find("{}"), 2, std::to_string(outside));
        EXPECT_EQ(directory(outside), expected);
    }
    EXPECT_EQ(call("resolve_directory", json{{"path", "x"}}),
              "error: invalid args `directory` for command `resolve_directory`: command "
              "resolve_directory missing required key directory");
}

TEST(PathFamily, TextCommands) {
    // dirname of a is an empty text, but / has no parent and is an error. The ext of basename is
    // cut off as a plain suffix, so .txt leaves "b" and txt leaves "b.", and a null ext counts as
    // none.
    const std::vector<std::tuple<std::string, json, std::string>> table = {
        {"normalize", {{"path", "a/b/../c"}}, "\"a/c\""},
        {"normalize", {{"path", "/"}}, "\"//\""},
        {"join", {{"paths", {"a", "/b"}}}, "\"a/b\""},
        {"join", {{"paths", json::array()}}, "\".\""},
        {"resolve", {{"paths", {"a", "..", "b"}}}, "\"/work/b\""},
        {"dirname", {{"path", "/a/b"}}, "\"/a\""},
        {"dirname", {{"path", "a"}}, "\"\""},
        {"dirname", {{"path", "/"}}, "error: path does not have a parent"},
        {"extname", {{"path", "x.tar.gz"}}, "\"gz\""},
        {"extname", {{"path", ".bashrc"}}, "error: path does not have an extension"},
        {"extname", {{"path", "/"}}, "error: path does not have an extension"},
        {"basename", {{"path", "/a/b.txt"}, {"ext", ".txt"}}, "\"b\""},
        {"basename", {{"path", "/a/b.txt"}, {"ext", "txt"}}, "\"b.\""},
        {"basename", {{"path", "/a/"}}, "\"a\""},
        {"basename", {{"path", "/a/b"}, {"ext", nullptr}}, "\"b\""},
        {"basename", {{"path", ".."}}, "error: path does not have a basename"},
        {"is_absolute", {{"path", "/x"}}, "true"},
        {"is_absolute", {{"path", "x"}}, "false"},
        {"normalize", json::object(),
         "error: invalid args `path` for command `normalize`: command normalize missing required "
         "key path"},
        {"join",
         {{"paths", {"a", 1}}},
         "error: invalid args `paths` for command `join`: invalid type: integer `1`, expected a "
         "string"},
    };
    for (const auto& [command, body, expected] : table) {
        EXPECT_EQ(call(command, body), expected) << command << " " << body.dump();
    }
    // A bytes payload has no keys to look up, so the error has its own wording instead of the one
    // for a missing key.
    EXPECT_EQ(call("normalize", bridge::Bytes{1}),
              "error: invalid args `path` for command `normalize`: command normalize expected a "
              "value for key path but the IPC call used a bytes payload");
}

TEST(PathFamily, ResultsThatAreNotTextFail) {
    std::string answer = call("normalize", json{{"path", "a"}}, PathEnvironment{});
    EXPECT_EQ(answer, "\"a\"");
    PathEnvironment odd = test_environment();
    // The byte 0xff never occurs in valid UTF-8, so this home cannot be given back as JSON text.
    // Only the error prefix is compared.
    odd.home = "/home/\xff";
    EXPECT_TRUE(directory(21, std::nullopt, odd).starts_with("error: "))
        << directory(21, std::nullopt, odd);
}

TEST(PathFamily, PageScriptGivesTheSeparators) {
    bridge::testing::ScriptEngine engine;
    // The script puts its entry into an existing plugins object, so that has to be there before it
    // runs.
    engine.run("window.__SHELL_INTERNALS__ = { plugins: {} };");
    EXPECT_EQ(engine.run("(function () {" + make_path_family()->page_script() + "})();"), "");
    EXPECT_EQ(engine.text_of("__SHELL_INTERNALS__.plugins.path.sep"), "/");
    EXPECT_EQ(engine.text_of("__SHELL_INTERNALS__.plugins.path.delimiter"), ":");
}

} // namespace
} // namespace studio::commands
