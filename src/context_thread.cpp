/*
 * Runs a function on a new pthread with a chosen stack size and blocks until it ends. The name and
 * function travel in a `ThreadStart` on the caller's stack, and the new thread copies the name
 * into its own thread-local before running the body.
 */
#include "src/context_thread.h"

#include <cstring>
#include <pthread.h>

namespace studio::app {

namespace {

// Threads that do not begin in `thread_main` keep this initial value.
thread_local std::string t_thread_name = "main";

struct ThreadStart {
    std::string name;
    std::function<void()> body;
};

void* thread_main(void* data) {
    auto* start = static_cast<ThreadStart*>(data);
    t_thread_name = start->name;
    // Linux keeps 15 bytes of a thread's name; the full name stays in t_thread_name.
    pthread_setname_np(pthread_self(), start->name.substr(0, 15).c_str());
    start->body();
    return nullptr;
}

} // namespace

const std::string& current_thread_name() {
    return t_thread_name;
}

Status run_thread(const std::string& name, std::size_t stack_size, std::function<void()> body) {
    // `start` lives in this frame while the new thread reads it; the join below keeps the frame
    // alive long enough.
    ThreadStart start{name, std::move(body)};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // A refused stack size skips thread creation, and its error code is reported the same way.
    int error = pthread_attr_setstacksize(&attributes, stack_size);
    pthread_t thread{};
    if (error == 0)
        error = pthread_create(&thread, &attributes, thread_main, &start);
    pthread_attr_destroy(&attributes);
    if (error != 0)
        return Error{std::strerror(error)};
    pthread_join(thread, nullptr);
    return success();
}

} // namespace studio::app
