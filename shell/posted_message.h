#pragma once

#include <cstddef>
#include <string>

namespace studio::shell {

// A string a page posted to a message handler, read only as far as its receiver asks. Any frame
// of any page can post, so the receiver looks at the length and the first characters before it
// converts the whole string: a message that fails those checks costs nothing more.
class PostedMessage {
  public:
    virtual ~PostedMessage() = default;
    // The length in the page's own units (UTF-16 code units); its UTF-8 form is at most three
    // times as long.
    virtual std::size_t length() const = 0;
    // The first `count` units (fewer if the string is shorter) as UTF-8.
    virtual std::string head(std::size_t count) const = 0;
    // The whole string as UTF-8.
    virtual std::string text() const = 0;
};

} // namespace studio::shell
