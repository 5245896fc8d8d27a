#pragma once

#include <functional>
#include <glib.h>

namespace studio::shell::gtk {

// How soon a posted task runs: with the loop's ordinary work, or only once nothing else waits.
enum class PostPriority { Default = G_PRIORITY_DEFAULT, Idle = G_PRIORITY_DEFAULT_IDLE };

using MainLoopTask = std::function<void()>;

// The shell's one way to post to the main thread: runs `task` once on the main loop, after the
// tasks of the same priority posted before it. The returned source id cancels the task when given
// to `g_source_remove` before it ran.
guint post(MainLoopTask task, PostPriority priority = PostPriority::Default);

// Runs `task` once on the main loop, `delay_ms` milliseconds from now at the earliest.
guint post_after(guint delay_ms, MainLoopTask task);

} // namespace studio::shell::gtk
