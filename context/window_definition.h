#pragma once

#include "context/window_record.h"
#include "support/result.h"

#include <span>
#include <string_view>

namespace studio::context {

// Every key name a window definition accepts, camelCase forms first then the alternative
// forms, 97 in all.
std::span<const std::string_view> window_definition_keys();

// Reads a window definition: a JSON object whose keys are window record keys in either of
// their forms; missing keys keep the record's defaults. Rejected with an error text: JSON
// that does not parse, a value that is not an object, an unknown key (the text names it and
// lists the accepted keys), a key given twice (also as two forms of the same key), a value of
// the wrong type, and a label or parent label that breaks the label rule.
Result<WindowRecord> parse_window_definition(std::string_view json_text);

} // namespace studio::context
