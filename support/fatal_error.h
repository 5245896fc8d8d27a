#pragma once

#include <string_view>

namespace studio::support {

// Ends the process the way every fatal error here ends: `message` as one line on standard
// error ("fatal error: " first, line breaks in it written as spaces) and exit status 101. It
// ends at once: nothing is unwound or released, since whatever failed may have left any state
// half changed.
[[noreturn]] void fatal_error(std::string_view message) noexcept;

// Makes std::terminate end the process through fatal_error instead of aborting: an exception
// that nothing catches (on any thread, thrown through GTK's C frames or out of a noexcept
// function) then ends with its own text and status 101, like any other fatal error.
void end_terminate_as_fatal_error();

} // namespace studio::support
