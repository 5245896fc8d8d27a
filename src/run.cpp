/*
 * Drives the program from start-up to the main loop: install the terminate handler, build the
 * context on a large-stack thread, create the application over it, let the additions prepare it,
 * then loop. A failure on the way is reported on standard error and ends the process with status
 * 101.
 */
#include "src/run.h"

#include "src/context_thread.h"
#include "support/fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace studio::app {

namespace {

constexpr std::size_t context_stack_size = 8 * 1024 * 1024;

// The fatal-error report: the failing thread, where, and what.
void report_failure(const char* source_position, const std::string& message) {
    std::fprintf(stderr, "thread '%s' failed at %s:\n%s\n", current_thread_name().c_str(),
                 source_position, message.c_str());
}

[[noreturn]] void fatal(const char* source_position, const std::string& message) {
    report_failure(source_position, message);
    std::exit(101);
}

} // namespace

void run(ProgramAdditions additions) {
    // Installed first so that an exception escaping any later step is reported too.
    support::end_terminate_as_fatal_error();
    auto built = run_on_own_thread<ApplicationContext>(
        "generated context creation", context_stack_size, [&additions] {
            // Capturing `additions` by reference works because the call waits for the thread to
            // finish.
            auto context = additions.build_context(context::AssetSet{});
            // Reported here rather than after the join, because the thread's name is thread-local
            // and would otherwise read as the caller's.
            if (!context)
                report_failure("src/build_context.cpp", context.error());
            return context;
        });
    // The outer result covers only starting the thread; the context's own failure is the inner
    // one, checked next.
    if (!built)
        fatal("src/run.cpp", "unable to create thread with 8MiB stack: " + built.error());
    if (!built->ok()) {
        std::fputs("error: the generated application context failed during creation\n", stderr);
        std::_Exit(101);
    }

    auto application = Application::create(std::move(built->value()), additions);
    if (!application)
        fatal("src/run.cpp", "error while running the application: " + application.error());
    if (additions.prepare)
        additions.prepare(**application);
    // The loop ends the process from inside, so this frame, and the application with it,
    // never goes away.
    (*application)->run();
}

} // namespace studio::app
