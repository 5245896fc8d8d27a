#pragma once

#include "authority/command_authority.h"
#include "authority/command_name.h"
#include "authority/invoke_key.h"
#include "context/page_origin.h"

#include <string>
#include <string_view>
#include <variant>

namespace studio::authority {

// One command request as the authority sees it, taken from the decoded bridge request
// and the web view that received it.
struct CommandRequest {
    std::string_view command;
    // The key the request presented.
    std::string_view invoke_key;
    context::PageOrigin origin;
    std::string_view window_label;
    std::string_view webview_label;
};

// The request presented a key the run never gave out: it gets no answer at all.
struct Dropped {};

// The request is answered with `message` through its error callback; nothing runs.
struct Refused {
    std::string message;
};

// The request goes on to be served.
//
// Plugin commands go to the family named `family` with `command` as the invocation's
// command. With no such family registered the answer is `plugin_not_found(family)`; when
// the family does not serve `command`, `command_not_found(command)`.
//
// App commands go to the program's own command handler with `command` holding the full
// name. That handler serves nothing, so the answer is always `command_not_found(command)`.
struct Dispatch {
    CommandKind kind;
    std::string family;
    std::string command;
    Grant grant;
    // What the request was judged as: local only for a studio document holding the invoke key.
    context::OriginKind origin = context::OriginKind::Remote;
};

using Judgement = std::variant<Dropped, Refused, Dispatch>;

// Judges one request against the run's keys and the authority. A request with the public key
// is judged as a remote page's. Writes nothing: the caller decides what a dropped request
// leaves in the log.
[[nodiscard]] Judgement judge(const CommandAuthority& authority, const CommandRequest& request,
                              const InvokeKeys& keys);

} // namespace studio::authority
