#pragma once

#include <cstdint>

namespace studio::platform {

// Names one web view for the whole run; a number is never given to a second web view, so a
// request or answer that outlives its web view can never reach another one.
enum class WebViewId : std::uint64_t {};

} // namespace studio::platform
