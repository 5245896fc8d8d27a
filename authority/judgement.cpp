#include "authority/judgement.h"

#include "authority/refusal.h"

#include <utility>

namespace studio::authority {

namespace {

Dispatch dispatch(const CommandName& name, Grant grant, context::OriginKind origin) {
    return Dispatch{name.kind, std::string(name.family), std::string(name.command),
                    std::move(grant), origin};
}

} // namespace

Judgement judge(const CommandAuthority& authority, const CommandRequest& request,
                const InvokeKeys& keys) {
    const KeyHolder holder = key_holder(request.invoke_key, keys);
    if (holder == KeyHolder::Nobody) {
        return Dropped{};
    }
    // A document that was not given the invoke key is never local, whatever its origin says.
    const context::PageOrigin origin =
        holder == KeyHolder::StudioDocument
            ? request.origin
            : context::PageOrigin{context::OriginKind::Remote, request.origin.address};
    CommandName name = classify_command_name(request.command);
    if (request.command == channel_fetch_command) {
        return dispatch(name, {}, origin.kind);
    }
    Access access = authority.check_access(request.command, request.window_label,
                                           request.webview_label, origin);
    // Without an access manifest of its own, the program lets its local pages reach its
    // own command handler directly.
    if (name.kind == CommandKind::App && origin.kind == context::OriginKind::Local &&
        !access.has_app_acl) {
        return dispatch(name, {}, origin.kind);
    }
    if (!access.grant) {
        return Refused{not_allowed_by_acl(request.command)};
    }
    return dispatch(name, std::move(*access.grant), origin.kind);
}

} // namespace studio::authority
