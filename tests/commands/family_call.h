#pragma once

#include "bridge/command_family.h"
#include "tests/platform/fake_desktop.h"
#include "tests/platform/fake_web_views.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace studio::testing {

// Who sends a call.
struct Sender {
    std::string window_label = "main";
    std::string webview_label = "main";
    platform::WebViewId web_view{1};
    // The token of the sending document.
    std::string token = "";
};

// A call of `command` with `body` from `sender`'s first document, over `desktop`.
inline bridge::Invocation invocation_of(std::string command, bridge::Body body,
                                        platform::Desktop& desktop, const Sender& sender = {},
                                        std::shared_ptr<bridge::ParkedMessages> parked = nullptr) {
    bridge::InvokeRequest request;
    request.body = std::move(body);
    return bridge::Invocation{
        .command = std::move(command),
        .request = std::move(request),
        .source = {sender.window_label, sender.webview_label,
                   bridge::PageTarget(desktop.web_views,
                                      {sender.web_view, platform::DocumentNumber{1}},
                                      sender.token)},
        .desktop = desktop,
        .parked = std::move(parked)};
}

// The answer of an invocation the family serves, as one text: the JSON result, or "error: "
// and the error text; empty while it has none.
inline std::string call_family(bridge::CommandFamily& family, bridge::Invocation invocation) {
    EXPECT_TRUE(family.serves(invocation.command)) << invocation.command;
    std::string answer;
    const std::string command = invocation.command;
    family.invoke(std::move(invocation),
                  bridge::Responder(command, [&](bridge::InvokeResponse response) {
                      if (auto* ok = std::get_if<bridge::JsonReply>(&response)) {
                          answer = ok->json_text;
                      } else {
                          answer = "error: " +
                                   std::get<bridge::ErrorReply>(response).value.get<std::string>();
                      }
                  }));
    return answer;
}

inline std::string call_family(bridge::CommandFamily& family, std::string command,
                               bridge::Body body, platform::Desktop& desktop,
                               const Sender& sender = {}) {
    return call_family(family, invocation_of(std::move(command), std::move(body), desktop, sender));
}

} // namespace studio::testing
