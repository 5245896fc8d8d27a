/*
 * Checks how access decisions follow from small hand-built command tables. The helpers compile
 * glob patterns into local or remote entries, and a test files these under a command name as
 * allowed or denied. The table then moves into a CommandAuthority, which is asked about a command,
 * a window label, a web view label and a page origin. The last test goes one step further and
 * passes a whole request through judge. The fixture holds no state, so tests share only the
 * constant local origin.
 */
#include "authority/command_authority.h"
#include "authority/judgement.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace studio::authority {
namespace {

const context::PageOrigin local_page{context::OriginKind::Local, ""};

context::PageOrigin remote(std::string address) {
    return context::PageOrigin{context::OriginKind::Remote, std::move(address)};
}

support::GlobPattern glob(const char* text) {
    auto pattern = support::GlobPattern::compile(text);
    EXPECT_TRUE(pattern.ok()) << text;
    return std::move(*pattern);
}

// By default an entry has no web view patterns and no scope id, so a test that gives only windows
// matches on the window label alone.
context::ResolvedCommandEntry local_entry(std::vector<support::GlobPattern> windows,
                                          std::vector<support::GlobPattern> webviews = {},
                                          std::optional<std::uint64_t> scope_id = std::nullopt) {
    return context::ResolvedCommandEntry{context::LocalContext{}, std::move(windows),
                                         std::move(webviews), scope_id};
}

// Remote entries carry no scope id, so a test that tells entries apart by id can't identify one of
// these.
context::ResolvedCommandEntry remote_entry(const char* address, const char* window) {
    return context::ResolvedCommandEntry{
        context::RemoteContext{glob(address)}, {glob(window)}, {}, std::nullopt};
}

// The program's own table exercises neither denies, remote entries, web view patterns
// nor several entries per command; these small tables do.
class CommandAuthorityTest : public testing::Test {
  protected:
    // The manifest map is empty, so the outcome depends on the table alone.
    CommandAuthority make(context::ResolvedCommandTable table) {
        return CommandAuthority(context::ManifestMap{}, std::move(table));
    }
};

TEST_F(CommandAuthorityTest, KeepsOnlyMatchingEntriesInTableOrder) {
    context::ResolvedCommandTable table;
    // Asked for window and web view "main" on a local page, the first entry fails on its window
    // and the third on its remote context. The second matches through "ma*", and the last through
    // its web view pattern although its window pattern fails. Scope ids 2 and 3 therefore identify
    // the survivors.
    table.allowed_commands["plugin:x|y"] = {
        local_entry({glob("other")}, {}, 1), local_entry({glob("ma*")}, {}, 2),
        remote_entry("https://*", "main"), local_entry({glob("nope")}, {glob("main")}, 3)};
    CommandAuthority authority = make(std::move(table));
    auto grant = authority.check_access("plugin:x|y", "main", "main", local_page).grant;
    ASSERT_TRUE(grant);
    // Stops the test here on a wrong size, before the indexing below could run past the end.
    ASSERT_EQ(grant->size(), 2u);
    EXPECT_EQ((*grant)[0].scope_id, 2u);
    EXPECT_EQ((*grant)[1].scope_id, 3u);
}

TEST_F(CommandAuthorityTest, WebViewPatternAloneSuffices) {
    context::ResolvedCommandTable table;
    // The window list is empty, and the refusal of "panel-10" below shows that an empty list does
    // not match every window.
    table.allowed_commands["plugin:x|y"] = {local_entry({}, {glob("panel-?")})};
    CommandAuthority authority = make(std::move(table));
    EXPECT_TRUE(authority.check_access("plugin:x|y", "any", "panel-1", local_page).grant);
    // "?" stands for exactly one character, and "10" has two.
    EXPECT_FALSE(authority.check_access("plugin:x|y", "any", "panel-10", local_page).grant);
}

TEST_F(CommandAuthorityTest, LocalAndRemoteNeverMatchEachOther) {
    context::ResolvedCommandTable table;
    table.allowed_commands["plugin:x|local"] = {local_entry({glob("main")})};
    table.allowed_commands["plugin:x|remote"] = {remote_entry("https://good.example/*", "main")};
    CommandAuthority authority = make(std::move(table));
    EXPECT_TRUE(authority.check_access("plugin:x|local", "main", "main", local_page).grant);
    EXPECT_FALSE(
        authority.check_access("plugin:x|local", "main", "main", remote("https://a/")).grant);
    EXPECT_FALSE(authority.check_access("plugin:x|remote", "main", "main", local_page).grant);
    EXPECT_TRUE(
        authority.check_access("plugin:x|remote", "main", "main", remote("https://good.example/p"))
            .grant);
    // The scheme, window and web view are the same as in the granted case, so only the host in the
    // address pattern can refuse this one.
    EXPECT_FALSE(
        authority.check_access("plugin:x|remote", "main", "main", remote("https://evil.example/p"))
            .grant);
}

TEST_F(CommandAuthorityTest, DenyWinsWhenItsContextMatches) {
    context::ResolvedCommandTable table;
    // Both contexts are allowed for every window, so a refusal below can only come from the deny
    // entry.
    table.allowed_commands["plugin:x|y"] = {local_entry({glob("*")}),
                                            remote_entry("https://*", "*")};
    // The deny names another window: only its execution context decides.
    table.denied_commands["plugin:x|y"] = {local_entry({glob("elsewhere")})};
    CommandAuthority authority = make(std::move(table));
    EXPECT_FALSE(authority.check_access("plugin:x|y", "main", "main", local_page).grant);
    // The deny entry is local, so it leaves a remote page with its grant.
    EXPECT_TRUE(authority.check_access("plugin:x|y", "main", "main", remote("https://a/")).grant);
}

TEST_F(CommandAuthorityTest, NamesAreComparedByteForByte) {
    context::ResolvedCommandTable table;
    table.allowed_commands["plugin:x|y"] = {local_entry({glob("main")})};
    CommandAuthority authority = make(std::move(table));
    // Near misses of the stored name: other case, a trailing space, a missing part and an extra
    // separator.
    for (const char* name : {"plugin:x|Y", "plugin:x|y ", "plugin:x", "plugin:x|y|"}) {
        EXPECT_FALSE(authority.check_access(name, "main", "main", local_page).grant) << name;
    }
}

TEST_F(CommandAuthorityTest, ReportsTheAppAclFlag) {
    context::ResolvedCommandTable table;
    table.has_app_acl = true;
    // Command "x" is in neither table, so the flag is reported even without a grant.
    EXPECT_TRUE(make(std::move(table)).check_access("x", "main", "main", local_page).has_app_acl);
    EXPECT_FALSE(make(context::ResolvedCommandTable{})
                     .check_access("x", "main", "main", local_page)
                     .has_app_acl);
}

TEST_F(CommandAuthorityTest, AppCommandsFollowTheTableOnceTheAppHasAnAcl) {
    context::ResolvedCommandTable table;
    table.has_app_acl = true;
    table.allowed_commands["greet"] = {local_entry({glob("main")})};
    CommandAuthority authority = make(std::move(table));
    // The request key equals the one in InvokeKeys, and the origin and labels stay fixed, so the
    // two verdicts below differ only by command name.
    auto judge_local = [&](const char* command) {
        return judge(authority, CommandRequest{command, "k", local_page, "main", "main"},
                     InvokeKeys{"k"});
    };
    Judgement granted = judge_local("greet");
    const auto* dispatch = std::get_if<Dispatch>(&granted);
    // get_if gives null for any other alternative, so this must stop the test before the
    // dereferences below.
    ASSERT_NE(dispatch, nullptr);
    EXPECT_EQ(dispatch->kind, CommandKind::App);
    EXPECT_EQ(dispatch->command, "greet");
    EXPECT_EQ(dispatch->grant.size(), 1u);

    // "wave" has no table entry; with has_app_acl set, that is enough to refuse an app command.
    Judgement refused = judge_local("wave");
    ASSERT_TRUE(std::holds_alternative<Refused>(refused));
    EXPECT_EQ(std::get<Refused>(refused).message, "Command wave not allowed by ACL");
}

} // namespace
} // namespace studio::authority
