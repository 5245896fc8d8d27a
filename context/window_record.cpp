/*
 * Starts from a default WindowRecord and replaces two members, so a changed default in the header
 * reaches the main window too.
 */
#include "context/window_record.h"

namespace studio::context {

WindowRecord make_main_window_record() {
    WindowRecord record;
    record.title = "Tolvenique";
    record.user_agent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                        "like Gecko) Chrome/120.0.0.0 Safari/537.36";
    return record;
}

} // namespace studio::context
