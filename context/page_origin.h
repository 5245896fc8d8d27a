#pragma once

#include <string>

namespace studio::context {

// Whether a page belongs to the application (a local page) or not. Only local
// pages in window `main` may use the granted commands.
enum class OriginKind { Local, Remote };

struct PageOrigin {
    OriginKind kind = OriginKind::Remote;
    // The page's full address; kept for remote pages, whose grant would depend on it.
    std::string address;
};

} // namespace studio::context
