/*
 * Checks the label before the address and stops at the first failure, so a record with both wrong
 * reports only the label's error.
 */
#include "shell/web_view_start.h"

#include "context/label.h"
#include "context/start_address.h"

namespace studio::shell {

Result<WebViewStart> resolve_web_view_start(const context::WindowRecord& record,
                                            const support::Url& frontend_base) {
    if (auto label = context::check_label(record.label); !label)
        return Error{label.error()};
    auto start = context::resolve_start_address(record.url, frontend_base);
    if (!start)
        return Error{start.error()};
    // Taken before the address is moved into the result; afterwards `start` would be a moved-from
    // value.
    auto origin = context::window_origin(*start);
    return WebViewStart{std::move(*start), std::move(origin)};
}

} // namespace studio::shell
