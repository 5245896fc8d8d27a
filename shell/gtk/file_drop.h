#pragma once

#include "platform/run_event.h"

#include <functional>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

using FileDragReport = std::function<void(platform::FileDrag drag)>;

// Takes every drag over `view` away from the engine, so the page's own drag-and-drop handlers
// never see one, and reports it instead: enter with the dragged files and the position, over
// with the position, drop with the files and the position, leave. Lasts as long as the view.
void take_file_drags(WebKitWebView* view, FileDragReport report);

} // namespace studio::shell::gtk
