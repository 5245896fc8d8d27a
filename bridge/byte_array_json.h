#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace studio::bridge {

// Appends bytes as a JSON array of decimal numbers, "[0,17,255]". Pixel data of several
// megabytes goes to pages this way, so the text is written directly rather than through a
// JSON value of one element per byte.
void append_byte_array_json(std::string& out, std::span<const std::uint8_t> bytes);

} // namespace studio::bridge
