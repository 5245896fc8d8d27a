#pragma once

#include <string>
#include <string_view>

namespace studio::support {

// The URL Standard's percent-encode sets; each one includes the sets before it,
// except that the query sets branch off the fragment set.
enum class EncodeSet {
    C0Control,
    Fragment,
    Query,
    SpecialQuery,
    Path,
    Userinfo,
    Component,
};

// Whether `byte` (one byte of UTF-8) is percent-encoded in `set`. Every byte of a
// non-ASCII code point is.
bool in_encode_set(unsigned char byte, EncodeSet set);

// Appends `input` (UTF-8) to `out`, percent-encoding the bytes in `set`.
void percent_encode_append(std::string& out, std::string_view input, EncodeSet set);

} // namespace studio::support
