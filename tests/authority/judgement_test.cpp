/*
 * Runs requests through judge, with an authority built from the program's own manifests and
 * command table, and turns each Judgement into one text to compare. outcome_rows works out the
 * requests and their expected texts, and OutcomeTest judges each row against one shared authority.
 * The single tests cover what those rows leave open: the grant a Dispatch carries, a second key
 * that makes its holder remote, and silence on standard error.
 */
#include "authority/judgement.h"
#include "authority/refusal.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace studio::authority {
namespace {

constexpr std::string_view run_key = "HelloWorld0123456789";

const context::PageOrigin local_page{context::OriginKind::Local, ""};
const context::PageOrigin remote_page{context::OriginKind::Remote, "https://elsewhere.example/"};

// The table is built before the manifests are moved into the authority, since building it reads
// them.
std::unique_ptr<CommandAuthority> make_program_authority() {
    auto manifests = context::build_manifests();
    auto table = context::build_command_table(manifests);
    EXPECT_TRUE(table.ok());
    return std::make_unique<CommandAuthority>(std::move(manifests), std::move(*table));
}

// The families the program registers, with the commands each does not serve on this
// system. There is no tray family.
const std::map<std::string, std::set<std::string>, std::less<>> registered_families = {
    {"path", {}},
    {"event", {}},
    {"window", {"activity_name", "scene_identifier"}},
    {"webview", {"internal_toggle_devtools"}},
    {"app", {"register_listener", "remove_listener"}},
    {"resources", {}},
    {"image", {}},
    {"menu", {}},
    {"__SHELL_CHANNEL__", {}},
};

// What the page ends up with: a stand-in for the bridge's dispatch, so that every
// outcome of a request can be written as one text.
std::string answer(const Judgement& judgement) {
    // Dropped and Refused are dealt with first, because std::get below throws unless the judgement
    // holds a Dispatch.
    if (std::holds_alternative<Dropped>(judgement)) {
        return "(no answer)";
    }
    if (const auto* refused = std::get_if<Refused>(&judgement)) {
        return refused->message;
    }
    const auto& dispatch = std::get<Dispatch>(judgement);
    if (dispatch.kind == CommandKind::App) {
        return command_not_found(dispatch.command); // the program serves no commands of its own
    }
    // The family is looked up before the command. A tray command therefore ends as a missing
    // plugin, while register_listener of app, whose family is known, ends as a missing command.
    auto family = registered_families.find(dispatch.family);
    if (family == registered_families.end()) {
        return plugin_not_found(dispatch.family);
    }
    if (family->second.contains(dispatch.command)) {
        return command_not_found(dispatch.command);
    }
    return "served by " + dispatch.family + ": " + dispatch.command;
}

// One request and the text that answer must give for it. The web view label is no column: the test
// passes "main" for every row, so only the window label varies.
struct Row {
    std::string command;
    context::PageOrigin origin;
    std::string window;
    std::string key;
    std::string expected;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to describe a row. The
// key is shown just when it differs from run_key, and a zero byte is written as \0; otherwise the
// row with a zero byte added would seem to hold the right key.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.command << " from "
         << (row.origin.kind == context::OriginKind::Local ? "local" : "remote") << " in '"
         << row.window << "'";
    if (row.key != run_key) {
        *out << " with key '";
        for (char c : row.key) {
            if (c == '\0') {
                *out << "\\0";
            } else {
                *out << c;
            }
        }
        *out << "'";
    }
}

// Reads the names from the built table instead of a fixed list, so a change in the program's
// grants changes the rows without an edit here.
std::vector<std::string> granted_names() {
    std::vector<std::string> names;
    auto table = context::build_command_table(context::build_manifests());
    for (const auto& [name, entries] : table->allowed_commands) {
        names.push_back(name);
    }
    return names;
}

// Predicts the outcome of a granted request in window main from its name alone, without asking the
// authority. Being granted is not enough to be served: the family must be registered and the
// command must not be in its unserved set.
std::string served_outcome(const std::string& name) {
    CommandName parts = classify_command_name(name);
    if (parts.family == "tray") {
        return "plugin tray not found";
    }
    // at throws for a family that is neither tray nor in the map, so a newly granted family has to
    // be entered in registered_families before the rows can be built.
    const auto& unserved = registered_families.at(std::string(parts.family));
    if (unserved.contains(std::string(parts.command))) {
        return "Command " + std::string(parts.command) + " not found";
    }
    return "served by " + std::string(parts.family) + ": " + std::string(parts.command);
}

// Builds the rows in five groups: granted names, plugin names without a grant, the channel fetch,
// names that are not plugin commands, and wrong keys. Their order carries no meaning, as each row
// is judged by itself.
std::vector<Row> outcome_rows() {
    std::vector<Row> rows;
    const std::string key(run_key);
    // Each granted name gives one row that passes the access check and five that are refused. Main
    // and main2 are among the refused window labels, so a match that ignored case or took a prefix
    // would fail here.
    for (const std::string& name : granted_names()) {
        rows.push_back({name, local_page, "main", key, served_outcome(name)});
        rows.push_back({name, remote_page, "main", key, "Command " + name + " not allowed by ACL"});
        for (const char* window : {"Main", "main2", "settings", ""}) {
            rows.push_back(
                {name, local_page, window, key, "Command " + name + " not allowed by ACL"});
        }
    }
    // These are refused from both origins even in window main. The classifier would split
    // plugin:window|title|x into window and title, which is granted, so the refusal shows that the
    // grant is looked up by the full name.
    for (const char* name :
         {"plugin:window|set_title", "plugin:window|close", "plugin:log|log", "plugin:app|app_hide",
          "plugin:webview|create_webview_window", "plugin:window",
          "plugin:", "plugin:window|title|x", "plugin:window|Title", "plugin:nothing|title"}) {
        for (const auto& origin : {local_page, remote_page}) {
            rows.push_back({name, origin, "main", key,
                            "Command " + std::string(name) + " not allowed by ACL"});
        }
    }
    // The channel fetch is served to a remote page and in window other too, unlike the granted
    // names above, so it must not be put through the same origin and window check.
    for (const auto& origin : {local_page, remote_page}) {
        for (const char* window : {"main", "other"}) {
            rows.push_back({"plugin:__SHELL_CHANNEL__|fetch", origin, window, key,
                            "served by __SHELL_CHANNEL__: fetch"});
        }
    }
    // All five classify as App commands. A local page gets past the access check in either window
    // and hears that the command is not found; a remote page is refused before that.
    for (const char* name : {"greet", "", "Plugin:window|title", "plugin", "window|title"}) {
        rows.push_back(
            {name, local_page, "main", key, "Command " + std::string(name) + " not found"});
        rows.push_back(
            {name, local_page, "other", key, "Command " + std::string(name) + " not found"});
        rows.push_back({name, remote_page, "main", key,
                        "Command " + std::string(name) + " not allowed by ACL"});
    }
    // Empty, one byte short, one byte long, one byte different, and the key followed
    // by a zero byte.
    for (const std::string& wrong :
         {std::string(), key.substr(0, 19), key + "0", "h" + key.substr(1), key + '\0'}) {
        // With the right key these four would be served by a grant, served without one, not found,
        // and refused. With a wrong key all are dropped alike, so the answer tells nothing about
        // the name. The changed byte turns H into h, which also rules out a comparison that
        // ignores case.
        for (const char* name : {"plugin:window|title", "plugin:__SHELL_CHANNEL__|fetch", "greet",
                                 "plugin:window|set_title"}) {
            rows.push_back({name, local_page, "main", wrong, "(no answer)"});
        }
    }
    return rows;
}

// The rows share one authority, made before the first and deleted after the last, so the manifests
// are not built again for each row. Rows stay independent only while judge leaves nothing behind
// in it.
class OutcomeTest : public testing::TestWithParam<Row> {
  protected:
    // release hands ownership to the raw static pointer, which TearDownTestSuite deletes.
    static void SetUpTestSuite() { authority = make_program_authority().release(); }
    static void TearDownTestSuite() {
        delete authority;
        authority = nullptr;
    }
    static CommandAuthority* authority;
};

CommandAuthority* OutcomeTest::authority = nullptr;

TEST_P(OutcomeTest, AnswersAsTheTableSays) {
    const Row& row = GetParam();
    // Captured only to keep the output quiet; what may be written is checked in the JudgementTest
    // cases.
    testing::internal::CaptureStderr();
    Judgement judgement = judge(
        *authority, CommandRequest{row.command, row.key, row.origin, row.window, "main"}, run_key);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer(judgement), row.expected);
}

// outcome_rows runs while the tests are being registered, before SetUpTestSuite, so it can't use
// the shared authority and granted_names builds a table of its own.
INSTANTIATE_TEST_SUITE_P(Requests, OutcomeTest, testing::ValuesIn(outcome_rows()));

TEST(JudgementTest, GrantCarriesTheMatchingEntry) {
    auto authority = make_program_authority();
    Judgement judgement =
        judge(*authority,
              CommandRequest{"plugin:window|title", run_key, local_page, "main", "main"}, run_key);
    const auto* dispatch = std::get_if<Dispatch>(&judgement);
    ASSERT_NE(dispatch, nullptr);
    EXPECT_EQ(dispatch->kind, CommandKind::Plugin);
    EXPECT_EQ(dispatch->family, "window");
    EXPECT_EQ(dispatch->command, "title");
    // Exactly one entry matches. The assertion has to stop the test otherwise, because front on an
    // empty grant is undefined.
    ASSERT_EQ(dispatch->grant.size(), 1u);
    EXPECT_EQ(dispatch->grant.front().windows.front().text(), "main");
}

TEST(JudgementTest, WebViewLabelAloneGrantsNothing) {
    // The program's entries name no web view, so only the window label can match.
    auto authority = make_program_authority();
    Judgement judgement =
        judge(*authority,
              CommandRequest{"plugin:window|title", run_key, local_page, "other", "main"}, run_key);
    EXPECT_EQ(answer(judgement), "Command plugin:window|title not allowed by ACL");
}

TEST(JudgementTest, KeysDecideWhoIsAsking) {
    // The public key is what every document outside the studio receives: its requests are
    // judged as a remote page's, even when the Origin names the studio.
    auto authority = make_program_authority();
    const std::string public_key = "PublicKey00000000000";
    // The order matters: the first key leaves the caller the origin it came with, the second makes
    // it remote.
    const InvokeKeys keys{run_key, public_key};
    struct Case {
        std::string_view presented;
        std::string_view command;
        std::string expected;
    };
    // Every case passes local_page, so a different outcome for the same command can come only from
    // the key. greet with the public key is refused, where the run key would let it through to
    // "not found".
    const Case cases[] = {
        {run_key, "plugin:window|title", "served by window: title"},
        {public_key, "plugin:window|title", "Command plugin:window|title not allowed by ACL"},
        {public_key, "greet", "Command greet not allowed by ACL"},
        {public_key, "plugin:__SHELL_CHANNEL__|fetch", "served by __SHELL_CHANNEL__: fetch"},
        {"WrongKey000000000000", "plugin:window|title", "(no answer)"},
        {"", "plugin:window|title", "(no answer)"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Judgement judgement = judge(
            *authority, CommandRequest{c.command, c.presented, local_page, "main", "main"}, keys);
        EXPECT_EQ(answer(judgement), c.expected) << c.presented << " " << c.command;
        // Nothing is written here; the bridge decides what a dropped request leaves.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // A run without a public key gives nobody remote rights by an empty key.
    EXPECT_EQ(answer(judge(*authority,
                           CommandRequest{"plugin:window|title", "", local_page, "main", "main"},
                           InvokeKeys{run_key})),
              "(no answer)");
}

TEST(JudgementTest, RightKeyWritesNothing) {
    auto authority = make_program_authority();
    testing::internal::CaptureStderr();
    // The three commands take different paths, refused, not found and granted, and none of them
    // may be dropped or write to standard error.
    for (const char* command : {"plugin:log|log", "greet", "plugin:window|title"}) {
        Judgement judgement = judge(
            *authority, CommandRequest{command, run_key, local_page, "main", "main"}, run_key);
        EXPECT_FALSE(std::holds_alternative<Dropped>(judgement)) << command;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace studio::authority
