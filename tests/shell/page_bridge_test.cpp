/*
 * Runs a PageBridge against fakes and follows a request from a page to a command family and back.
 * It arrives as a posted message or through the ipc scheme, and its key is judged before its body
 * is read. LaterFamily parks the Responder in m_waiting, so a test decides when the answer comes.
 * A message is answered by a script run in the web view, if the asking document is still there; a
 * scheme request is answered through the request object. Tests read the outcome from the view's
 * scripts, the request's Record and LaterFamily's static lists.
 */
#include "bridge/json_body.h"
#include "bridge/request_limits.h"
#include "context/command_table.h"
#include "context/local_origin_rule.h"
#include "context/permission_manifests.h"
#include "shell/page_bridge.h"
#include "shell/web_view_registry.h"
#include "tests/platform/fake_desktop.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace studio::shell {
namespace {

constexpr std::string_view invoke_key = "abcdefghij0123456789";
// A scheme request with this key is answered with the access refusal, whereas one with an unknown
// key gets no answer.
constexpr std::string_view public_key = "publicpublicpublic01";
// Sent with each request the helpers build, and expected back as the first argument of the
// callback script.
constexpr std::string_view token = "0000000000000000000000000000beef";

// A web view without a display: it records the scripts run in it and the document it shows.
class FakeWebView final : public WebView {
  public:
    FakeWebView(WebViewRegistry& registry, std::string address)
        : m_registry(registry), m_id(registry.next_id()), m_address(std::move(address)) {
        // The view is registered from here until its destructor removes it, so the registry must
        // outlive it. Tests hold views as locals and the registry as a fixture member.
        m_registry.add(*this);
    }
    ~FakeWebView() override { m_registry.remove(m_id); }

    platform::WebViewId id() const override { return m_id; }
    const std::string& label() const override { return m_label; }
    const std::string& window_label() const override { return m_label; }
    platform::DocumentNumber document() const override { return m_document; }
    bool evaluate_script(std::string_view script) override {
        scripts.emplace_back(script);
        return true;
    }
    std::string address() const override { return m_address; }
    platform::Rectangle bounds() const override { return {}; }

    // A navigation committed a new document.
    void navigate(std::string address) {
        m_address = std::move(address);
        // Kept before the number moves on, because document_gone has to name the document that
        // left. The first navigation reports 1 while document() already returns 2.
        const platform::DocumentNumber gone = m_document;
        m_document = platform::DocumentNumber{static_cast<std::uint64_t>(gone) + 1};
        m_registry.document_gone({m_id, gone});
    }

    std::vector<std::string> scripts;

  private:
    WebViewRegistry& m_registry;
    platform::WebViewId m_id;
    std::string m_label = "main";
    std::string m_address;
    platform::DocumentNumber m_document{1};
};

// A request to the ipc scheme; it records every answer and whether its body was read.
class FakeSchemeRequest final : public SchemeRequest {
  public:
    // Kept outside the request because the bridge takes ownership of that and may destroy it
    // before the test looks. The record must therefore outlive the request.
    struct Record {
        std::vector<SchemeResponse> answers;
        int body_reads = 0;
    };

    FakeSchemeRequest(Record& record, HeaderList headers, std::string body)
        : m_record(record), m_headers(std::move(headers)), m_body(std::move(body)) {}

    // The escapes %3A and %7C stand for a colon and a bar, so the path names the command
    // plugin:path|normalize.
    std::string uri() const override { return "ipc://localhost/plugin%3Apath%7Cnormalize"; }
    std::string method() const override { return "POST"; }
    HeaderList headers() const override { return m_headers; }
    Result<std::string> body(std::size_t limit) override {
        // Counted before the size check, so a read that fails as too large counts as well. A body
        // of exactly the limit is still returned.
        ++m_record.body_reads;
        if (m_body.size() > limit) {
            return Error{std::string(bridge::body_too_large)};
        }
        return m_body;
    }
    void respond(SchemeResponse response) override {
        // Appends without a check, so that a second answer to the same request would show up as a
        // second entry.
        m_record.answers.push_back(std::move(response));
    }

  private:
    Record& m_record;
    HeaderList m_headers;
    std::string m_body;
};

// The path family's `normalize`, answered whenever the test says: the way a pop-up menu
// answers after it closes. It keeps the menu events its event hook hears.
class LaterFamily final : public bridge::CommandFamily {
  public:
    explicit LaterFamily(std::vector<bridge::Responder>& waiting) : m_waiting(waiting) {}
    std::string_view name() const override { return "path"; }
    bool serves(std::string_view command) const override { return command == "normalize"; }
    std::vector<std::string_view> commands() const override { return {"normalize"}; }
    void invoke(bridge::Invocation invocation, bridge::Responder responder) override {
        bodies.push_back(invocation.request.body);
        // Returns without answering; the request stays open until a test calls respond on the
        // stored object.
        m_waiting.push_back(std::move(responder));
    }
    void on_run_event(const platform::RunEvent& event) override {
        if (const auto* menu = std::get_if<platform::MenuEvent>(&event))
            menu_ids.push_back(menu->id);
    }
    // Static because the bridge owns the family and the tests hold no pointer to it.
    static inline std::vector<bridge::Body> bodies;
    static inline std::vector<std::string> menu_ids;

  private:
    std::vector<bridge::Responder>& m_waiting;
};

// A posted string held as UTF-8 (ASCII in these tests, so units and bytes agree); it counts how
// often it was converted whole.
class TextMessage final : public PostedMessage {
  public:
    explicit TextMessage(std::string text) : m_text(std::move(text)) {}
    std::size_t length() const override { return m_text.size(); }
    // Text shorter than count comes back whole, and an empty message gives an empty head.
    std::string head(std::size_t count) const override { return m_text.substr(0, count); }
    std::string text() const override {
        ++conversions;
        return m_text;
    }
    // Only text() raises this, so zero proves that a message was judged by its length and head
    // alone. It is mutable because text() is const.
    mutable int conversions = 0;

  private:
    std::string m_text;
};

class PageBridgeTest : public ::testing::Test {
  protected:
    PageBridgeTest()
        : m_authority(context::build_manifests(),
                      std::move(*context::build_command_table(context::build_manifests()))),
          m_origin_rule(*support::Url::parse("https://localhost/?v=3")) {
        // These lists outlive the fixture, so entries left by an earlier test would otherwise be
        // counted in this one.
        LaterFamily::bodies.clear();
        LaterFamily::menu_ids.clear();
        // Filled with push_back because an initializer list would have to copy the unique_ptr.
        std::vector<std::unique_ptr<bridge::CommandFamily>> families;
        families.push_back(std::make_unique<LaterFamily>(m_waiting));
        m_bridge = std::make_unique<PageBridge>(
            m_lifecycle, m_authority, m_origin_rule,
            platform::Desktop{m_registry, m_windows, m_displays, m_resources, m_menus},
            bridge::TransportKeys{std::string(invoke_key), std::string(public_key),
                                  "https://localhost"},
            std::move(families));
    }

    // An envelope as the studio's transport writes it: the key first.
    static std::string envelope(std::string_view key, std::string_view rest = "") {
        // The rest goes between the token and the closing brace and brings its own comma:
        // ",broken" leaves the key intact and makes the JSON behind it invalid.
        return R"({"__SHELL_INVOKE_KEY__":")" + std::string(key) +
               R"(","cmd":"plugin:path|normalize","callback":1,"error":2,"payload":{"path":"a"},)"
               R"("__SHELL_DOCUMENT__":")" +
               std::string(token) + "\"" + std::string(rest) + "}";
    }

    static HeaderList headers(std::string_view key, std::string_view origin) {
        // Carries the key, callback ids and token that an envelope holds as fields; the payload
        // travels as the body.
        return {{"Content-Type", "application/json"},
                {"Shell-Invoke-Key", std::string(key)},
                {"Origin", std::string(origin)},
                {"Shell-Callback", "1"},
                {"Shell-Error", "2"},
                {"Shell-Document", std::string(token)}};
    }

    void send_scheme(WebView& view, FakeSchemeRequest::Record& record, HeaderList list,
                     std::string body) {
        m_bridge->handle_scheme_request(
            view, std::make_unique<FakeSchemeRequest>(record, std::move(list), std::move(body)));
    }

    Lifecycle m_lifecycle;
    authority::CommandAuthority m_authority;
    context::LocalOriginRule m_origin_rule;
    WebViewRegistry m_registry;
    testing::FakeWindows m_windows;
    testing::FakeDisplays m_displays;
    testing::FakeMenus m_menus;
    platform::ResourceTables m_resources;
    std::vector<bridge::Responder> m_waiting;
    // Declared last and so destroyed first, while the members it was built with, and the m_waiting
    // its family refers to, still exist.
    std::unique_ptr<PageBridge> m_bridge;
};

// The run loop's events reach the families' event hooks through the bridge.
TEST_F(PageBridgeTest, RunEventsReachTheFamiliesEventHooks) {
    // No test code calls the bridge here; it was connected to the lifecycle when the fixture built
    // it. LaterFamily keeps menu events only, so ready leaves no entry.
    m_lifecycle.ready();
    m_lifecycle.menu_activated("save");
    m_lifecycle.menu_activated("open");
    EXPECT_EQ(LaterFamily::menu_ids, (std::vector<std::string>{"save", "open"}));
}

TEST_F(PageBridgeTest, AnAnswerReachesTheDocumentThatAskedWithItsToken) {
    FakeWebView view(m_registry, "https://localhost/?v=3");
    m_bridge->handle_message(view, TextMessage(envelope(invoke_key)));
    // An assertion that stops the test, since indexing an empty m_waiting would be undefined
    // behaviour.
    ASSERT_EQ(m_waiting.size(), 1u);
    m_waiting[0].respond(bridge::json_reply("a"));
    // The number 1 is the envelope's callback id; its error id, 2, is not used for a successful
    // reply.
    EXPECT_EQ(view.scripts,
              std::vector<std::string>{"window.__SHELL_INTERNALS__.runCallbackPair([\"" +
                                       std::string(token) + "\",1,\"a\"])"});
}

TEST_F(PageBridgeTest, AnAnswerAfterTheWebViewIsGoneIsDropped) {
    // Under AddressSanitizer a bridge that kept the web view would read freed memory here.
    auto view = std::make_unique<FakeWebView>(m_registry, "https://localhost/?v=3");
    m_bridge->handle_message(*view, TextMessage(envelope(invoke_key)));
    FakeSchemeRequest::Record record;
    send_scheme(*view, record, headers(invoke_key, "https://localhost"), R"({"path":"b"})");
    ASSERT_EQ(m_waiting.size(), 2u);
    view.reset();
    m_waiting[0].respond(bridge::json_reply("late"));
    // The scheme answer belongs to the request itself, which the engine keeps or cancels.
    m_waiting[1].respond(bridge::json_reply("late"));
    EXPECT_EQ(record.answers.size(), 1u);
}

TEST_F(PageBridgeTest, AnAnswerToAReplacedDocumentIsDropped) {
    // Its callback ids mean nothing in the new document, which may not be the studio's.
    FakeWebView view(m_registry, "https://localhost/?v=3");
    m_bridge->handle_message(view, TextMessage(envelope(invoke_key)));
    // The view stays registered and only its document number changes, from 1 to 2, so checking for
    // the view alone would let the old answer through.
    view.navigate("http://elsewhere.example/");
    m_waiting[0].respond(bridge::json_reply("secret"));
    EXPECT_TRUE(view.scripts.empty());
}

TEST_F(PageBridgeTest, EveryRequestIsAnsweredOnceAndAWrongKeyNever) {
    FakeWebView view(m_registry, "https://localhost/?v=3");
    FakeSchemeRequest::Record granted;
    send_scheme(view, granted, headers(invoke_key, "https://localhost"), R"({"path":"b"})");
    ASSERT_EQ(m_waiting.size(), 1u);
    m_waiting[0].respond(bridge::json_reply("b"));
    // A responder can be called again, but only its first call reaches the request.
    m_waiting[0].respond(bridge::json_reply("again"));
    EXPECT_EQ(granted.answers.size(), 1u);
    EXPECT_EQ(granted.answers[0].status, 200);

    ::testing::internal::CaptureStderr();
    FakeSchemeRequest::Record wrong;
    // The body is broken JSON too, yet no parse error comes back, because the key is judged first.
    send_scheme(view, wrong, headers("wrong-key-0123456789", "https://localhost"), "{");
    m_bridge->handle_message(view, TextMessage(envelope("wrong-key-0123456789")));
    m_bridge->handle_message(view, TextMessage(envelope("wrong-key-0123456789")));
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(wrong.answers.empty());
    // The one entry is the granted request from above; none of the three with a wrong key was
    // dispatched.
    EXPECT_EQ(m_waiting.size(), 1u);
    // Once per document, whichever transport, naming neither key.
    EXPECT_EQ(written, "rejected an invoke request with a wrong invoke key\n");
    // The address is the same but the document is new, so the notice is written once more.
    view.navigate("https://localhost/?v=3");
    ::testing::internal::CaptureStderr();
    m_bridge->handle_message(view, TextMessage(envelope("wrong-key-0123456789")));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "rejected an invoke request with a wrong invoke key\n");
}

TEST_F(PageBridgeTest, BodiesAreReadOnlyForTheStudiosOwnDocuments) {
    FakeWebView view(m_registry, "https://localhost/?v=3");
    const struct {
        std::string_view key;
        std::string_view origin;
        int reads;
        // The loop itself supplies "dispatched" and "no answer". Other values are the raw answer
        // body, a JSON string, which is why the quotes are part of the expected text.
        std::string_view outcome;
    } cases[] = {
        {invoke_key, "https://localhost", 1, "dispatched"},
        {"wrong-key-0123456789", "https://localhost", 0, "no answer"},
        {invoke_key, "https://elsewhere.example", 0,
         R"("Command plugin:path|normalize not allowed by ACL")"},
        {public_key, "https://localhost", 0,
         R"("Command plugin:path|normalize not allowed by ACL")"},
        {invoke_key, "https://localhost:8443", 0,
         R"("Command plugin:path|normalize not allowed by ACL")"},
    };
    ::testing::internal::CaptureStderr();
    for (const auto& c : cases) {
        // Nobody answers these requests, so the list keeps growing and a dispatch shows only as
        // growth over this size.
        const std::size_t waiting = m_waiting.size();
        FakeSchemeRequest::Record record;
        send_scheme(view, record, headers(c.key, c.origin), R"({"path":"b"})");
        EXPECT_EQ(record.body_reads, c.reads) << c.key << " " << c.origin;
        std::string outcome = m_waiting.size() > waiting ? "dispatched" : "no answer";
        if (!record.answers.empty()) {
            outcome = record.answers[0].body.view();
        }
        EXPECT_EQ(outcome, c.outcome) << c.key << " " << c.origin;
    }
    ::testing::internal::GetCapturedStderr();
    // Of the five cases only the first, with the right key and the exact origin, reached the
    // family. A different port is enough to make another origin.
    ASSERT_EQ(LaterFamily::bodies.size(), 1u);
    EXPECT_EQ(std::get<nlohmann::json>(LaterFamily::bodies[0]), nlohmann::json({{"path", "b"}}));
}

TEST_F(PageBridgeTest, OversizedBodiesAndBrokenJsonAreRefusedAfterTheKey) {
    FakeWebView view(m_registry, "https://localhost/?v=3");
    FakeSchemeRequest::Record large;
    // One byte over the limit. Spaces alone would fail as JSON too, so the expected text shows
    // that size is judged before parsing.
    send_scheme(view, large, headers(invoke_key, "https://localhost"),
                std::string(bridge::max_scheme_body_bytes + 1, ' '));
    ASSERT_EQ(large.answers.size(), 1u);
    EXPECT_EQ(large.answers[0].status, 500);
    EXPECT_EQ(large.answers[0].body.view(), bridge::body_too_large);

    FakeSchemeRequest::Record broken;
    send_scheme(view, broken, headers(invoke_key, "https://localhost"), "{");
    ASSERT_EQ(broken.answers.size(), 1u);
    EXPECT_EQ(broken.answers[0].status, 500);
    // With the right key the page is told the parser's own message.
    EXPECT_NE(broken.answers[0].body.view().find("parse error"), std::string::npos);
    EXPECT_TRUE(m_waiting.empty());
}

// Only the bridge's own scripts hold a key, and they write it first. A message that does not
// start with a key is neither converted, nor parsed, nor echoed, however large or broken; one
// with a wrong key is not either. Only then is the length looked at, before any conversion.
TEST_F(PageBridgeTest, MessagesAreJudgedByTheirKeyBeforeTheyAreReadWhole) {
    FakeWebView view(m_registry, "https://localhost/?v=3");
    // The string is never closed and holds 1,048,576 characters, so converting or echoing it would
    // be costly.
    const std::string unterminated = R"({"cmd":")" + std::string(1 << 20, 'x');
    // Valid JSON with the right key, refused because the key is not the first field.
    const std::string key_later = R"({"cmd":"plugin:path|normalize","__SHELL_INVOKE_KEY__":")" +
                                  std::string(invoke_key) + R"(","callback":1,"error":2})";
    // Over the length limit and without a key: it is dropped silently, not reported as too large.
    const std::string huge(bridge::max_envelope_bytes + 1, '[');
    ::testing::internal::CaptureStderr();
    for (const std::string& text :
         {std::string("not json"), unterminated, key_later, huge, std::string(),
          envelope("wrong-key-0123456789", ",broken"), envelope(std::string(100, 'k'))}) {
        TextMessage message(text);
        m_bridge->handle_message(view, message);
        EXPECT_EQ(message.conversions, 0) << text.substr(0, 60);
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(view.scripts.empty());
    EXPECT_TRUE(m_waiting.empty());

    // With the right key a broken envelope is parsed, and its error reported in a short form.
    m_bridge->handle_message(view, TextMessage(envelope(invoke_key, ",\"" + unterminated)));
    ASSERT_EQ(view.scripts.size(), 1u);
    EXPECT_TRUE(view.scripts[0].starts_with("console.error(\"[json.exception.parse_error"))
        << view.scripts[0].substr(0, 200);
    // The 40 extra characters leave room for the console.error call around the message, so the
    // million characters sent cannot be echoed.
    EXPECT_LT(view.scripts[0].size(), bridge::parse_error_length_limit + 40);

    // Too long to convert at all.
    view.scripts.clear();
    // The padding alone fills the limit, so the key and fields before it push the envelope over.
    // It is valid JSON and fails by length only.
    TextMessage too_long(envelope(invoke_key, std::string(bridge::max_envelope_bytes, ' ')));
    m_bridge->handle_message(view, too_long);
    EXPECT_EQ(too_long.conversions, 0);
    // Unlike a message with a wrong key, this one is reported to the page, since its key was
    // accepted first.
    EXPECT_EQ(view.scripts, std::vector<std::string>{"console.error(\"message too large\")"});
}

} // namespace
} // namespace studio::shell
