/*
 * Ends the process with a single line on standard error and status 101. Direct calls and the
 * terminate handler both finish in `end`, which avoids building strings and runs no destructors or
 * exit handlers.
 */
#include "support/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace studio::support {

namespace {

// Writes without allocating: the failure may be that memory ran out.
void write_on_one_line(std::string_view text) {
    // Each line break character becomes one space, so "a\r\nb" comes out with two spaces.
    for (const char c : text)
        std::fputc(c == '\n' || c == '\r' ? ' ' : c, stderr);
}

[[noreturn]] void end(std::string_view first, std::string_view second) noexcept {
    write_on_one_line("fatal error: ");
    write_on_one_line(first);
    write_on_one_line(second);
    std::fputc('\n', stderr);
    // `_Exit` need not flush stdio buffers, so this comes first.
    std::fflush(stderr);
    std::_Exit(101);
}

[[noreturn]] void on_terminate() noexcept {
    const std::exception_ptr uncaught = std::current_exception();
    // Null when `std::terminate` was called with no exception being handled.
    if (!uncaught)
        end("terminate called without an exception", {});
    // Rethrowing is how the exception's type is recovered; `what()` is used inside the handler,
    // while the exception is alive.
    try {
        std::rethrow_exception(uncaught);
    } catch (const std::exception& error) {
        end("uncaught exception: ", error.what());
    } catch (...) {
        end("uncaught exception of an unknown type", {});
    }
}

} // namespace

void fatal_error(std::string_view message) noexcept {
    end(message, {});
}

void end_terminate_as_fatal_error() {
    std::set_terminate(on_terminate);
}

} // namespace studio::support
