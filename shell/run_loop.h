#pragma once

#include "shell/lifecycle.h"

#include <functional>
#include <string>

namespace studio::shell {

// What the layers above may ask of the run loop, from any thread.
class RunLoop {
  public:
    using Task = std::function<void()>;
    virtual ~RunLoop() = default;

    // Runs `task` on the main thread: at once when called there, otherwise posted and
    // run in posting order.
    virtual void run_on_main_thread(Task task) = 0;
    // The close sequence, as if the user clicked the window's close button. Always posted.
    virtual void close_window(std::string label) = 0;
    // Removes the window without asking. Always posted.
    virtual void destroy_window(std::string label) = 0;
    // Exit requested with `code`; ends the loop unless prevented. Always posted.
    virtual void request_exit(int code) = 0;
    // The listener registries of the run loop. Main thread only.
    virtual Lifecycle& lifecycle() = 0;
};

} // namespace studio::shell
