#pragma once

#include "authority/command_authority.h"
#include "bridge/channel.h"
#include "bridge/command_arguments.h"
#include "bridge/invoke_request.h"
#include "bridge/page_target.h"
#include "bridge/responder.h"
#include "platform/desktop.h"
#include "platform/run_event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace studio::bridge {

// Where a request came from: the web view it arrived in and the document that sent it.
struct RequestSource {
    std::string window_label;
    std::string webview_label;
    // The document that sent the request: where its answers and channel messages go.
    PageTarget page;
};

// One granted call on its way to a family: the decoded request, where it came from, and what
// of the desktop it may ask.
struct Invocation {
    // The command part of the name, without "plugin:" and the family.
    std::string command;
    InvokeRequest request;
    RequestSource source;
    platform::Desktop& desktop;
    // Where the channels of the call park what is too large to send at once: the bridge's.
    std::shared_ptr<ParkedMessages> parked;

    CommandArguments arguments() const { return CommandArguments(command, request.body); }
    // A channel to the page-side handler `reference` in the calling document.
    std::shared_ptr<Channel> open_channel(ChannelReference reference) const {
        return std::make_shared<Channel>(reference, source.page, parked);
    }
};

enum class CommandScope { Plugin, Program };

// A named group of commands reachable as "plugin:<name>|<command>".
class CommandFamily {
  public:
    virtual ~CommandFamily() = default;
    virtual std::string_view name() const = 0;
    // Plugin families answer "plugin:<name>|<command>"; the program's own family answers the
    // names without that prefix, and its name is never matched.
    virtual CommandScope scope() const { return CommandScope::Plugin; }
    virtual bool serves(std::string_view command) const = 0;
    // Every command the family serves.
    virtual std::vector<std::string_view> commands() const = 0;
    // Runs a command that serves() accepted; answers through the responder now or later.
    virtual void invoke(Invocation invocation, Responder responder) = 0;
    // The script this family places in every document, before the configured scripts; empty
    // when it has none. Placed in registration order.
    virtual std::string page_script() const { return {}; }
    // The family's event hook: every run event reaches every family, in registration order.
    virtual void on_run_event(const platform::RunEvent&) {}
};

} // namespace studio::bridge
