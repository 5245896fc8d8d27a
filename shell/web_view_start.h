#pragma once

#include "context/window_record.h"
#include "support/result.h"
#include "support/url.h"

#include <string>

namespace studio::shell {

// Where a new web view starts and the origin its app-scheme answers allow.
struct WebViewStart {
    support::Url start;
    std::string window_origin;
};

// Checks the record's label and resolves its start address against the frontend base;
// the errors are the texts that make the window's creation fail.
Result<WebViewStart> resolve_web_view_start(const context::WindowRecord& record,
                                            const support::Url& frontend_base);

} // namespace studio::shell
