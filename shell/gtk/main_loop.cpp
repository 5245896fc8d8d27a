/*
 * Runs C++ callables on the GLib main loop as one-shot sources, each owning its heap-allocated
 * task.
 */
#include "shell/gtk/main_loop.h"

#include "shell/gtk/owned_callback.h"

#include <memory>

namespace studio::shell::gtk {

namespace {

gboolean run_task(gpointer data) {
    (*static_cast<MainLoopTask*>(data))();
    // Removing the source triggers free_owned, which also frees a task cancelled before it ran.
    return G_SOURCE_REMOVE;
}

} // namespace

guint post(MainLoopTask task, PostPriority priority) {
    // The enum values are GLib priorities and lower runs first, so Default (0) goes before Idle
    // (200).
    return g_idle_add_full(static_cast<int>(priority), run_task,
                           hand_over(std::make_unique<MainLoopTask>(std::move(task))),
                           free_owned<MainLoopTask>);
}

guint post_after(guint delay_ms, MainLoopTask task) {
    return g_timeout_add_full(G_PRIORITY_DEFAULT, delay_ms, run_task,
                              hand_over(std::make_unique<MainLoopTask>(std::move(task))),
                              free_owned<MainLoopTask>);
}

} // namespace studio::shell::gtk
