#pragma once

#include <string>
#include <string_view>

namespace studio::support {

// `text` as HTML character data or a quoted attribute value: the five characters that could
// end either ("&", "<", ">", """ and "'") become character references, so no text from outside
// can open a tag or leave an attribute.
std::string html_text(std::string_view text);

} // namespace studio::support
