#include "bridge/channel.h"
#include "bridge/channel_family.h"
#include "script_engine.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace studio::bridge {
namespace {

struct Recorder {
    std::vector<std::string> scripts;
    std::mutex mutex;
    EvaluateScript sink() {
        return [this](std::string script) {
            std::lock_guard lock(mutex);
            scripts.push_back(std::move(script));
        };
    }
};

InvokeResponse fetch(CommandFamily& family, std::optional<std::string> header) {
    Invocation invocation;
    invocation.command = "fetch";
    if (header) {
        invocation.request.headers.set("Shell-Channel-Id", *header);
    }
    std::optional<InvokeResponse> answer;
    family.invoke(std::move(invocation),
                  Responder("fetch", [&](InvokeResponse response) { answer = response; }));
    return *answer;
}

TEST(Channel, DeliversSmallMessagesDirectlyAndParksLargeOnes) {
    Recorder recorder;
    auto parked = std::make_shared<ParkedMessages>();
    {
        Channel channel(ChannelReference{9}, recorder.sink(), parked);
        channel.send(JsonReply{R"({"a":1})"});
        channel.send(BytesReply{{1, 2}});
        channel.send(JsonReply{"\"" + std::string(direct_json_limit, 'x') + "\""});
        channel.send(BytesReply{Bytes(direct_bytes_limit, 3)});
    }
    ASSERT_EQ(recorder.scripts.size(), 5u);
    EXPECT_EQ(
        recorder.scripts[0],
        "window.__SHELL_INTERNALS__.runCallbackPair([9,{\"message\":{\"a\":1},\"index\":0}])");
    EXPECT_EQ(recorder.scripts[1], "window.__SHELL_INTERNALS__.runCallbackPair([9,{\"message\":new "
                                   "Uint8Array([1,2]).buffer,\"index\":1}])");
    EXPECT_NE(recorder.scripts[2].find("'Shell-Channel-Id': '0'"), std::string::npos);
    EXPECT_NE(recorder.scripts[2].find("\"index\":2"), std::string::npos);
    EXPECT_NE(recorder.scripts[3].find("'Shell-Channel-Id': '1'"), std::string::npos);
    EXPECT_EQ(recorder.scripts[4],
              "window.__SHELL_INTERNALS__.runCallbackPair([9,{\"end\":true,\"index\":4}])");

    auto family = make_channel_family(parked);
    InvokeResponse first = fetch(*family, "0");
    ASSERT_TRUE(std::holds_alternative<JsonReply>(first));
    EXPECT_EQ(std::get<JsonReply>(first).json_text.size(), direct_json_limit + 2);
    EXPECT_EQ(std::get<BytesReply>(fetch(*family, "+1")).bytes.size(), direct_bytes_limit);
    // A parked message can be fetched once.
    EXPECT_EQ(std::get<ErrorReply>(fetch(*family, "0")).value, "data not found");
}

TEST(Channel, FetchNeedsADecimalId) {
    auto family = make_channel_family(std::make_shared<ParkedMessages>());
    for (std::optional<std::string> header :
         {std::optional<std::string>(), std::optional<std::string>("x"),
          std::optional<std::string>("-1"), std::optional<std::string>("4294967296"),
          std::optional<std::string>("1\x01")}) {
        EXPECT_EQ(std::get<ErrorReply>(fetch(*family, header)).value, "missing channel id header");
    }
}

TEST(Channel, ConcurrentSendersGetDistinctIndices) {
    Recorder recorder;
    {
        Channel channel(ChannelReference{1}, recorder.sink(), std::make_shared<ParkedMessages>());
        std::vector<std::thread> senders;
        for (int t = 0; t < 4; ++t) {
            senders.emplace_back([&] {
                for (int i = 0; i < 100; ++i) {
                    channel.send(JsonReply{std::to_string(i)});
                }
            });
        }
        for (std::thread& sender : senders) {
            sender.join();
        }
    }
    std::set<std::string> indices;
    for (const std::string& script : recorder.scripts) {
        indices.insert(script.substr(script.find("\"index\":")));
    }
    EXPECT_EQ(indices.size(), 401u);
    EXPECT_EQ(recorder.scripts.back(),
              "window.__SHELL_INTERNALS__.runCallbackPair([1,{\"end\":true,\"index\":400}])");
}

TEST(Channel, ScriptsRunInAPage) {
    Recorder recorder;
    {
        Channel channel(ChannelReference{5}, recorder.sink(), std::make_shared<ParkedMessages>());
        channel.send(BytesReply{{4, 5}});
    }
    testing::ScriptEngine engine;
    engine.run("globalThis.got = []; globalThis.__SHELL_INTERNALS__ = {runCallbackPair: ([id, v]) "
               "=> got.push(id + ':' + (v.message ? new Uint8Array(v.message).join('.') : v.end) + "
               "'@' + v.index)};");
    for (const std::string& script : recorder.scripts) {
        EXPECT_EQ(engine.run(script), "");
    }
    EXPECT_EQ(engine.text_of("got.join(' ')"), "5:4.5@0 5:true@1");
}

} // namespace
} // namespace studio::bridge
