#pragma once

#include "platform/web_view_id.h"

#include <compare>
#include <cstdint>
#include <string>

namespace studio::platform {

// Counts the documents one web view has committed, from 1; 0 means none yet.
enum class DocumentNumber : std::uint64_t {};

// One document of one web view: where the answers to its requests go. The shell's registry
// resolves it; once the web view is gone or has committed another document, whatever is
// addressed to it is dropped.
struct DocumentHandle {
    WebViewId web_view{};
    DocumentNumber document{};

    auto operator<=>(const DocumentHandle&) const = default;
};

} // namespace studio::platform
