#include "authority/judgement.h"

#include "authority/refusal.h"
#include "support/constant_time.h"

#include <cstdio>
#include <utility>

namespace studio::authority {

namespace {

Dispatch dispatch(const CommandName& name, Grant grant) {
    return Dispatch{name.kind, std::string(name.family), std::string(name.command),
                    std::move(grant)};
}

} // namespace

Judgement judge(const CommandAuthority& authority, const CommandRequest& request,
                std::string_view run_invoke_key) {
    // The key is a secret: compare it without an early exit and never write it out.
    if (!support::constant_time_equal(request.invoke_key, run_invoke_key)) {
        std::fputs("rejected an invoke request with a wrong invoke key\n", stderr);
        return Dropped{};
    }
    CommandName name = classify_command_name(request.command);
    if (request.command == channel_fetch_command) {
        return dispatch(name, {});
    }
    Access access = authority.check_access(request.command, request.window_label,
                                           request.webview_label, request.origin);
    // Without an access manifest of its own, the program lets its local pages reach its
    // own command handler directly.
    if (name.kind == CommandKind::App && request.origin.kind == context::OriginKind::Local &&
        !access.has_app_acl) {
        return dispatch(name, {});
    }
    if (!access.grant) {
        return Refused{not_allowed_by_acl(request.command)};
    }
    return dispatch(name, std::move(*access.grant));
}

} // namespace studio::authority
