#pragma once

#include <string_view>

namespace studio::bridge {

// The page globals of event delivery: the dispatch function the core script defines, and the
// page-side listener registry that registration creates.
inline constexpr std::string_view listeners_function_name =
    "__internal_unstable_listeners_function_id__";
inline constexpr std::string_view listeners_object_name =
    "__internal_unstable_listeners_object_id__";

} // namespace studio::bridge
