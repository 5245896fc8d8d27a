#pragma once

#include "bridge/invoke_response.h"
#include "context/app_scheme.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace studio::bridge {

// One answer of the ipc scheme handler, ready for the web view: an answer of the same shape
// as the app scheme's, whose body (megabytes, for pixels) is moved on rather than copied.
using SchemeResponse = context::SchemeResponse;

// What the scheme handler does with a request, by its method.
enum class SchemeRoute { Invoke, Preflight, MethodNotAllowed };
SchemeRoute route_scheme_method(std::string_view method);

SchemeResponse scheme_response(InvokeResponse response);
// A request that could not be decoded, or that no web view is known for: 500 with the text.
SchemeResponse scheme_failure(std::string_view text);
SchemeResponse preflight_response();
SchemeResponse method_not_allowed_response();

} // namespace studio::bridge
