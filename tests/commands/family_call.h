#pragma once

#include "bridge/command_family.h"
#include "platform/resource_tables.h"
#include "tests/platform/fake_desktop.h"
#include "tests/platform/fake_web_views.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace studio::testing {

// A desktop of fakes, with one window "main" holding one web view "main".
struct FakeDesktopParts {
    FakeWebViews web_views;
    FakeWindows windows;
    FakeDisplays displays;
    platform::ResourceTables resources;
    FakeMenus menus;

    platform::Desktop desktop() { return {web_views, windows, displays, resources, menus}; }
};

// Who sends a call.
struct Sender {
    std::string window_label = "main";
    std::string webview_label = "main";
    platform::WebViewId web_view{1};
};

// The family's answer as one text: the JSON result, or "error: " and the error text. The
// desktop may be null for a family that asks nothing of it.
inline std::string call_family(bridge::CommandFamily& family, std::string command,
                               bridge::Body body, platform::Desktop* desktop,
                               const Sender& sender = {}) {
    EXPECT_TRUE(family.serves(command)) << command;
    bridge::Invocation invocation;
    invocation.command = command;
    invocation.request.body = std::move(body);
    invocation.window_label = sender.window_label;
    invocation.webview_label = sender.webview_label;
    if (desktop != nullptr) {
        invocation.page = bridge::PageTarget(desktop->web_views,
                                             {sender.web_view, platform::DocumentNumber{1}}, "");
    }
    invocation.desktop = desktop;
    std::string answer;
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

} // namespace studio::testing
