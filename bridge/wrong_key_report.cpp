/*
 * Keeps one document number per web view and prints when that entry is new or grows.
 */
#include "bridge/wrong_key_report.h"

#include <cstdio>

namespace studio::bridge {

void WrongKeyReport::report(const platform::DocumentHandle& document) {
    auto [entry, added] = m_reported.try_emplace(document.web_view, document.document);
    if (!added) {
        // A late request from an older document stays silent too: 4 after 5.
        if (entry->second >= document.document) {
            return;
        }
        entry->second = document.document;
    }
    std::fputs("rejected an invoke request with a wrong invoke key\n", stderr);
}

} // namespace studio::bridge
