#pragma once

#include "support/result.h"

#include <functional>
#include <optional>
#include <string>

namespace studio::app {

// Runs `work` on its own thread, named `name`, with exactly `stack_size` bytes of stack,
// and waits for it. The outer error is the thread that could not be created; the inner
// result is what `work` produced.
template <typename T>
Result<Result<T>> run_on_own_thread(const std::string& name, std::size_t stack_size,
                                    std::function<Result<T>()> work);

// Non-template core: runs `body` on the thread; the error text when it cannot start.
Status run_thread(const std::string& name, std::size_t stack_size, std::function<void()> body);

template <typename T>
Result<Result<T>> run_on_own_thread(const std::string& name, std::size_t stack_size,
                                    std::function<Result<T>()> work) {
    std::optional<Result<T>> outcome;
    auto started = run_thread(name, stack_size, [&] { outcome.emplace(work()); });
    if (!started)
        return Error{started.error()};
    return std::move(*outcome);
}

// The name of the calling thread as it was given, for fatal-error reports (the
// system keeps only its first 15 bytes).
const std::string& current_thread_name();

} // namespace studio::app
