#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace studio::bridge {

// The slots of one script template. A value slot `__TEMPLATE_name__` becomes the value written
// as a script literal (JSON, every non-ASCII character escaped); a raw slot `__RAW_name__`
// becomes its text verbatim, for splicing trusted script text only.
struct TemplateSlots {
    std::vector<std::pair<std::string, nlohmann::json>> values = {};
    std::vector<std::pair<std::string, std::string>> raw = {};
};

// Replaces every slot marker of `text` in one pass over the template, so that text put into
// one slot is never searched for another slot's marker. Markers without a given slot stay as
// they are; given slots that the template lacks are ignored.
std::string fill_template(std::string_view text, const TemplateSlots& slots);

} // namespace studio::bridge
