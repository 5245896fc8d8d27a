/*
 * Sends messages through a Channel to a fake web view, checks the scripts the page would receive,
 * then fetches the large messages back from ParkedMessages. Small messages travel inside the
 * script itself, while large ones are parked under an id that the script tells the page to fetch.
 * The end of a Channel's scope sends its closing message, so the tests read the scripts after the
 * inner block. The document handle and the token together decide who may collect a parked message.
 */
#include "bridge/channel.h"
#include "bridge/channel_fetch.h"
#include "script_engine.h"
#include "tests/platform/fake_web_views.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

constexpr std::string_view token = "00000000000000000000000000000abc";
const platform::DocumentHandle document{platform::WebViewId{1}, platform::DocumentNumber{1}};

// A page of web view 1 showing document 1.
struct Recorder {
    studio::testing::FakeWebViews web_views;
    // The document has to be showing before anything is sent, because scripts for a document that
    // is not showing are dropped.
    Recorder() { web_views.show(document.web_view, 1); }
    PageTarget sink() { return PageTarget(web_views, document, std::string(token)); }
    std::vector<std::string> scripts() const { return web_views.scripts(); }
};

std::string pair_call(std::string_view rest) {
    return "window.__SHELL_INTERNALS__.runCallbackPair([\"" + std::string(token) + "\"," +
           std::string(rest) + "])";
}

// Plays the page's request for a parked message: the id goes in a header, and the handle and token
// say who is asking. Without a value in `header` no header is set at all, which is a case of its
// own next to a header with bad text.
InvokeResponse fetch(ParkedMessages& parked, std::optional<std::string> header,
                     platform::DocumentHandle from = document,
                     std::string_view from_token = token) {
    studio::testing::FakeWebViews web_views;
    Headers headers;
    if (header) {
        headers.set("Shell-Channel-Id", *header);
    }
    return fetch_parked_message(parked, headers,
                                PageTarget(web_views, from, std::string(from_token)));
}

TEST(Channel, DeliversSmallMessagesDirectlyAndParksLargeOnes) {
    Recorder recorder;
    auto parked = std::make_shared<ParkedMessages>();
    {
        Channel channel(ChannelReference{9}, recorder.sink(), parked);
        channel.send(JsonReply{R"({"a":1})"});
        channel.send(BytesReply{{1, 2}});
        channel.send(JsonReply{"\"" + std::string(direct_json_limit, 'x') + "\""});
        // Exactly direct_bytes_limit bytes are already too many to send directly.
        channel.send(BytesReply{Bytes(direct_bytes_limit, 3)});
    }
    const std::vector<std::string> scripts = recorder.scripts();
    ASSERT_EQ(scripts.size(), 5u);
    const std::string start = "window.__SHELL_INTERNALS__.";
    const std::string quoted_token = "[\"" + std::string(token) + "\",";
    EXPECT_EQ(scripts[0], pair_call("9,{\"message\":{\"a\":1},\"index\":0}"));
    EXPECT_EQ(scripts[1], start + "runChannelBytes(" + quoted_token + "9,\"AQI=\",1])");
    // The numbers are channel 9, parked id 0 and message index 2. Parked ids count parked messages
    // only, while the index counts every message of the channel, so the next script has id 1 with
    // index 3.
    EXPECT_EQ(scripts[2], start + "fetchChannelMessage(" + quoted_token + "9,0,2])");
    EXPECT_EQ(scripts[3], start + "fetchChannelMessage(" + quoted_token + "9,1,3])");
    EXPECT_EQ(scripts[4], pair_call("9,{\"end\":true,\"index\":4}"));

    // Parked messages go only to the document they were parked for: ids are easy to guess.
    const platform::DocumentHandle next_document{document.web_view, platform::DocumentNumber{2}};
    const platform::DocumentHandle other_view{platform::WebViewId{2}, document.document};
    // A refused request leaves the message parked: the later fetch of id 0 with the right handle
    // and token still gets it.
    EXPECT_EQ(std::get<ErrorReply>(fetch(*parked, "0", next_document)).value, "data not found");
    EXPECT_EQ(std::get<ErrorReply>(fetch(*parked, "0", other_view)).value, "data not found");
    // A request stamped with the right document but sent by another one (a navigation
    // committed while it was on its way) carries another token, or none.
    EXPECT_EQ(std::get<ErrorReply>(fetch(*parked, "0", document, "00ff")).value, "data not found");
    EXPECT_EQ(std::get<ErrorReply>(fetch(*parked, "0", document, "")).value, "data not found");
    InvokeResponse first = fetch(*parked, "0");
    ASSERT_TRUE(std::holds_alternative<JsonReply>(first));
    EXPECT_EQ(std::get<JsonReply>(first).json_text.size(), direct_json_limit + 2);
    // A leading plus sign is accepted, so this asks for id 1.
    EXPECT_EQ(std::get<BytesReply>(fetch(*parked, "+1")).bytes.size(), direct_bytes_limit);
    // A parked message can be fetched once.
    EXPECT_EQ(std::get<ErrorReply>(fetch(*parked, "0")).value, "data not found");
}

// What waits for a document goes with it; what waits for another stays.
TEST(Channel, ParkedMessagesGoWithTheirDocument) {
    Recorder recorder;
    auto parked = std::make_shared<ParkedMessages>();
    const PageTarget other(recorder.web_views, {platform::WebViewId{2}, document.document},
                           std::string(token));
    // Ids follow the order of parking, whichever document a message waits for: this one gets 0 and
    // the next gets 1.
    parked->park(recorder.sink(), JsonReply{"1"});
    parked->park(other, JsonReply{"2"});
    parked->release(document);
    EXPECT_FALSE(parked->take(0, recorder.sink()));
    EXPECT_TRUE(parked->take(1, other));
}

TEST(Channel, FetchNeedsADecimalId) {
    ParkedMessages parked;
    // Nothing is parked, so an id that parsed would end in "data not found"; the other error shows
    // that parsing refused it. 4294967296 is 2^32, one more than 32 bits can hold, and the last
    // text has a control character after a valid digit.
    for (std::optional<std::string> header :
         {std::optional<std::string>(), std::optional<std::string>("x"),
          std::optional<std::string>("-1"), std::optional<std::string>("4294967296"),
          std::optional<std::string>("1\x01")}) {
        EXPECT_EQ(std::get<ErrorReply>(fetch(parked, header)).value, "missing channel id header");
    }
}

TEST(Channel, ScriptsRunInAPage) {
    Recorder recorder;
    {
        Channel channel(ChannelReference{5}, recorder.sink(), std::make_shared<ParkedMessages>());
        channel.send(BytesReply{{4, 5}});
    }
    testing::ScriptEngine engine;
    engine.run(
        "globalThis.got = []; globalThis.__SHELL_INTERNALS__ = {"
        "runCallbackPair: ([t, id, v]) => got.push(t + ':' + id + ':' + v.end + '@' + "
        "v.index), runChannelBytes: ([t, id, bytes, index]) => got.push(t + ':' + id + ':' + "
        "Uint8Array.fromBase64(bytes).join('.') + '@' + index)};");
    for (const std::string& script : recorder.scripts()) {
        EXPECT_EQ(engine.run(script), "");
    }
    // Bytes 4 and 5 come out as "4.5" at index 0, and the closing message as a true `end` at index
    // 1.
    EXPECT_EQ(engine.text_of("got.join(' ')"),
              std::string(token) + ":5:4.5@0 " + std::string(token) + ":5:true@1");
}

TEST(Channel, MessagesAfterTheDocumentIsGoneAreDropped) {
    Recorder recorder;
    {
        Channel channel(ChannelReference{5}, recorder.sink(), std::make_shared<ParkedMessages>());
        channel.send(JsonReply{"1"});
        // Moves the web view on to document 2 while the channel still targets document 1. The
        // second message and the closing message from the destructor are both dropped, which
        // leaves one script.
        recorder.web_views.show(document.web_view, 2);
        channel.send(JsonReply{"2"});
    }
    EXPECT_EQ(recorder.scripts(),
              std::vector<std::string>{pair_call("5,{\"message\":1,\"index\":0}")});
}

} // namespace
} // namespace studio::bridge
