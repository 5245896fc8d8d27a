/*
 * Sends requests through a RequestHandler that is wired to the real manifests and command table, a
 * fake desktop and small families, and checks who is answered and with which text. The key is
 * looked at first, then the permission for page, window and command, then the family that serves
 * it, and the error texts show where a request stopped. The fixture's send covers a single call,
 * while the parking test keeps one source across several. The last case tests Responder alone.
 */
#include "bridge/request_handler.h"
#include "bridge/table_family.h"
#include "context/local_origin_rule.h"
#include "tests/platform/fake_desktop.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

// With this key a request is judged by its address; with the public key it counts as remote,
// whatever its address says.
constexpr std::string_view run_key = "abcdefghij0123456789";
constexpr std::string_view public_key = "publicpublicpublic01";

// A family that forgets to answer its one command: the kind of bug the responder exposes.
class SilentFamily : public CommandFamily {
  public:
    // The name and the command must be ones the authority already permits, or the request would be
    // refused before it reached invoke.
    std::string_view name() const override { return "path"; }
    bool serves(std::string_view command) const override { return command == "normalize"; }
    std::vector<std::string_view> commands() const override { return {"normalize"}; }
    // The Responder arrives by value and is destroyed unanswered on return, which triggers its
    // report.
    void invoke(Invocation, Responder) override {}
};

class RequestHandlerTest : public ::testing::Test {
  protected:
    // The handler is built before a family exists. It still finds those added in the body and in
    // later tests, so it has to look at the live registry for each request.
    RequestHandlerTest()
        : m_manifests(context::build_manifests()),
          m_authority(context::build_manifests(),
                      std::move(*context::build_command_table(m_manifests))),
          m_origin_rule(*support::Url::parse("https://localhost/?v=3")),
          m_handler(m_authority, m_origin_rule, std::string(run_key), std::string(public_key),
                    m_families, m_parts.desktop()) {
        m_families.add(std::make_unique<TableFamily>(
            "app", std::vector<std::pair<std::string, TableFamily::Command>>{
                       {"name", [](const Invocation& invocation) {
                            // The reply spells out the labels the family received, so a test can
                            // see that the source came through.
                            return json_reply(invocation.source.window_label + "/" +
                                              invocation.source.webview_label);
                        }}}));
    }

    // An empty response with unanswered at 0 means the request was dropped on purpose; with 1 it
    // means a responder was forgotten.
    struct Outcome {
        std::optional<InvokeResponse> response;
        int unanswered = 0;
    };

    // The defaults describe a permitted request from the studio's page, so a test changes just the
    // part it is about.
    Outcome send(std::string cmd, std::string page = "https://localhost/",
                 std::string key = std::string(run_key), std::string window = "main") {
        InvokeRequest request;
        request.cmd = cmd;
        request.caller_address = std::move(page);
        request.invoke_key = std::move(key);
        Outcome outcome;
        // The callbacks write to a local variable by reference, so the answer has to arrive before
        // handle returns.
        m_handler.handle(std::move(request), RequestSource{window, "main", {}},
                         Responder(
                             cmd, [&](InvokeResponse response) { outcome.response = response; },
                             [&](const std::string&) { ++outcome.unanswered; }));
        return outcome;
    }

    // Needs an outcome that holds an error with a text value. A reply of another type makes
    // std::get throw, and a missing response must be ruled out by the caller.
    static std::string error_of(const Outcome& outcome) {
        return std::get<ErrorReply>(*outcome.response).value.get<std::string>();
    }

    // Members are built in this order: the authority's command table reads the manifests, and the
    // handler takes the authority, the origin rule, the families and the desktop, so it has to
    // stay last.
    context::ManifestMap m_manifests;
    authority::CommandAuthority m_authority;
    context::LocalOriginRule m_origin_rule;
    FamilyRegistry m_families;
    studio::testing::FakeDesktopParts m_parts;
    studio::testing::FakeWebViews& m_web_views = m_parts.web_views;
    RequestHandler m_handler;
};

TEST_F(RequestHandlerTest, AllowedCommandReachesItsFamily) {
    Outcome outcome = send("plugin:app|name");
    EXPECT_EQ(std::get<JsonReply>(*outcome.response).json_text, "\"main/main\"");
}

TEST_F(RequestHandlerTest, RefusalsCarryTheirTexts) {
    EXPECT_EQ(error_of(send("plugin:app|name", "https://elsewhere.example/")),
              "Command plugin:app|name not allowed by ACL");
    // The key and the address are right here; the window label "other" alone causes the refusal.
    EXPECT_EQ(
        error_of(send("plugin:app|name", "https://localhost/", std::string(run_key), "other")),
        "Command plugin:app|name not allowed by ACL");
    // This command passes the permission check and fails in the family, so the text has the short
    // name, whereas a refusal quotes the full command.
    EXPECT_EQ(error_of(send("plugin:app|register_listener")),
              "Command register_listener not found");
    EXPECT_EQ(error_of(send("plugin:tray|new")), "plugin tray not found");
    EXPECT_EQ(error_of(send("plugin:window|title")), "plugin window not found");
    EXPECT_EQ(error_of(send("greet")), "Command greet not found");
    // The command does not exist, but the remote page is told it is not allowed: permission is
    // checked before existence.
    EXPECT_EQ(error_of(send("greet", "https://elsewhere.example/")),
              "Command greet not allowed by ACL");
    // No window family is registered, as the title case shows, yet the refusal comes first.
    EXPECT_EQ(error_of(send("plugin:window|set_title")),
              "Command plugin:window|set_title not allowed by ACL");
}

TEST_F(RequestHandlerTest, ChannelFetchPassesFromAnyPage) {
    // The complaint about the header shows that the fetch got past the permission check.
    EXPECT_EQ(error_of(send("plugin:__SHELL_CHANNEL__|fetch", "https://elsewhere.example/")),
              "missing channel id header");
}

// What a family's channel parks is fetched through the handler by the document it was parked
// for, until that document goes.
TEST_F(RequestHandlerTest, ServesParkedMessagesUntilTheirDocumentGoes) {
    m_families.add(std::make_unique<TableFamily>(
        "path", std::vector<std::pair<std::string, TableFamily::Command>>{
                    {"normalize", [](const Invocation& invocation) -> Result<InvokeResponse> {
                         // One character over the limit keeps the message from going out directly,
                         // so it is parked for a fetch.
                         invocation.open_channel(ChannelReference{1})
                             ->send(JsonReply{std::string(direct_json_limit + 1, '1')});
                         return json_reply(nullptr);
                     }}}));
    const platform::WebViewId view{1};
    // The view must show document 1 before the target below names that document as its page.
    m_web_views.show(view, 1);
    const RequestSource source{"main", "main",
                               PageTarget(m_web_views, {view, platform::DocumentNumber{1}}, "abc")};
    // Works like send, but with a source that has a live page target, and with an optional channel
    // id header. It also needs the answer before handle returns.
    auto ask = [&](std::string cmd, std::string_view parked_id = {}) {
        InvokeRequest request;
        request.cmd = cmd;
        request.caller_address = "https://localhost/";
        request.invoke_key = std::string(run_key);
        if (!parked_id.empty()) {
            request.headers.set("Shell-Channel-Id", std::string(parked_id));
        }
        std::optional<InvokeResponse> answer;
        m_handler.handle(std::move(request), source,
                         Responder(cmd, [&](InvokeResponse response) { answer = response; }));
        return *answer;
    };
    const std::string fetch = "plugin:__SHELL_CHANNEL__|fetch";
    auto parks = [&] {
        return std::get<JsonReply>(ask("plugin:path|normalize")).json_text;
    };
    // The command's own answer is null; the long message waits under id 0.
    EXPECT_EQ(parks(), "null");
    // The full length comes back, so parking did not shorten the message.
    EXPECT_EQ(std::get<JsonReply>(ask(fetch, "0")).json_text.size(), direct_json_limit + 1);
    EXPECT_EQ(parks(), "null");
    // The second message waits under id 1. Showing document 2 ends document 1, and the message
    // goes with it.
    m_web_views.show(view, 2);
    EXPECT_EQ(std::get<ErrorReply>(ask(fetch, "1")).value, "data not found");
}

TEST_F(RequestHandlerTest, WrongKeyGetsNoAnswerAndIsNotALostRequest) {
    ::testing::internal::CaptureStderr();
    Outcome outcome = send("plugin:app|name", "https://localhost/", "wrong");
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.response);
    // Dropping the request must not look like a family that forgot to answer, so the lost report
    // stays silent and the line on stderr is the one trace.
    EXPECT_EQ(outcome.unanswered, 0);
    EXPECT_EQ(written, "rejected an invoke request with a wrong invoke key\n");
}

TEST_F(RequestHandlerTest, ThePublicKeyIsAlwaysARemotePage) {
    EXPECT_EQ(error_of(send("plugin:app|name", "https://localhost/", std::string(public_key))),
              "Command plugin:app|name not allowed by ACL");
    EXPECT_EQ(error_of(send("greet", "https://localhost/", std::string(public_key))),
              "Command greet not allowed by ACL");
    // The channel fetch is dispatched for every page; only the studio's documents may have
    // its body read.
    InvokeRequest request;
    request.cmd = "plugin:__SHELL_CHANNEL__|fetch";
    request.caller_address = "https://localhost/";
    request.invoke_key = std::string(public_key);
    const RequestSource source{"main", "main", {}};
    // The same request is judged three times with one field changed each time: the public key
    // fails, the run key passes, and the run key from port 8443 fails again. Key and origin must
    // both match.
    EXPECT_FALSE(RequestHandler::from_studio_document(m_handler.judge(request, source)));
    request.invoke_key = std::string(run_key);
    EXPECT_TRUE(RequestHandler::from_studio_document(m_handler.judge(request, source)));
    request.caller_address = "https://localhost:8443/";
    EXPECT_FALSE(RequestHandler::from_studio_document(m_handler.judge(request, source)));
}

TEST_F(RequestHandlerTest, AFamilyThatDoesNotAnswerIsCaught) {
    m_families.add(std::make_unique<SilentFamily>());
    Outcome outcome = send("plugin:path|normalize");
    EXPECT_FALSE(outcome.response);
    EXPECT_EQ(outcome.unanswered, 1);
}

TEST_F(RequestHandlerTest, TheProgramsOwnCommandsServeLocalPagesOnly) {
    // Without a program family the command is permitted but has nobody to serve it.
    EXPECT_EQ(error_of(send("greet")), "Command greet not found");
    // The empty name and the Program scope make this family serve commands that have no plugin
    // prefix.
    m_families.add(std::make_unique<TableFamily>(
        "",
        std::vector<std::pair<std::string, TableFamily::Command>>{{"greet",
                                                                   [](const Invocation&) {
                                                                       return json_reply("hello");
                                                                   }}},
        TableFamilyOptions{.scope = CommandScope::Program, .page_script = {}}));
    EXPECT_EQ(std::get<JsonReply>(*send("greet").response).json_text, "\"hello\"");
    EXPECT_EQ(error_of(send("greet", "https://elsewhere.example/")),
              "Command greet not allowed by ACL");
    EXPECT_EQ(error_of(send("other")), "Command other not found");
}

TEST(Responder, AnswersOnceAndReportsWhenForgotten) {
    int sent = 0;
    std::vector<std::string> lost;
    {
        Responder responder(
            "a", [&](InvokeResponse) { ++sent; },
            [&](const std::string& cmd) { lost.push_back(cmd); });
        // Moving hands over the duty to answer, so the emptied responder must not report "a" as
        // lost when the scope ends.
        Responder moved(std::move(responder));
        moved.respond(json_reply(1));
        // The second answer is ignored, which keeps sent at 1.
        moved.respond(json_reply(2));
    }
    {
        // Leaving the scope without an answer reports "b" and sends nothing.
        Responder forgotten(
            "b", [&](InvokeResponse) { ++sent; },
            [&](const std::string& cmd) { lost.push_back(cmd); });
    }
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(lost, std::vector<std::string>{"b"});
}

} // namespace
} // namespace studio::bridge
