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

namespace studio::bridge {

// One granted call on its way to a family.
struct Invocation {
    // The command part of the name, without "plugin:" and the family.
    std::string command;
    InvokeRequest request;
    std::string window_label;
    std::string webview_label;
    // The document that sent the request: where its channel messages go.
    PageTarget page;
    // What the family may ask of the desktop; null only for calls no shell delivered.
    platform::Desktop* desktop = nullptr;
    // The table entries that allowed the call (empty for the channel-fetch command).
    authority::Grant grant;
    // Where the channels of the call park what is too large to send at once: the bridge's.
    std::shared_ptr<ParkedMessages> parked;

    CommandArguments arguments() const { return CommandArguments(command, request.body); }
    // A channel to the page-side handler `reference` in the calling document.
    std::shared_ptr<Channel> open_channel(ChannelReference reference) const {
        return std::make_shared<Channel>(reference, page, parked);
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
    // Runs a command that serves() accepted; answers through the responder now or later.
    virtual void invoke(Invocation invocation, Responder responder) = 0;
    // The script this family places in every document, before the configured scripts; empty
    // when it has none. Placed in registration order.
    virtual std::string page_script() const { return {}; }
    // The family's event hook: every run event reaches every family, in registration order.
    virtual void on_run_event(const platform::RunEvent&) {}
};

} // namespace studio::bridge
