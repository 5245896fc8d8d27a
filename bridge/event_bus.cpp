/*
 * Keeps page listeners in a map from document to event name to listener list, and turns an
 * emission into one script per document that has the name. An audience is a predicate over a
 * listener's target, so emit and page_listens select by the same test. Emptied lists and documents
 * are dropped, so a name found in the map has at least one listener.
 */
#include "bridge/event_bus.h"

#include "bridge/event_scripts.h"
#include "platform/main_thread.h"

#include <algorithm>

namespace studio::bridge {

EventAudience everyone() {
    return [](const EventTarget&) {
        return true;
    };
}

EventAudience aimed_at(EventTarget target) {
    return [target = std::move(target)](const EventTarget& listener) {
        return hears(listener, target);
    };
}

EventAudience window_listeners(std::string label) {
    return [label = std::move(label)](const EventTarget& listener) {
        return hears_window(listener, label);
    };
}

EventBus::EventBus(platform::WebViews& web_views) : m_web_views(web_views) {
    m_web_views.on_document_gone([this](const platform::DocumentHandle& gone) { release(gone); });
}

void EventBus::add_page_listener(const platform::DocumentHandle& document, const std::string& event,
                                 EventTarget target, std::uint32_t id) {
    // Both subscripts create missing entries, and appending keeps registration order, which is the
    // order emit passes ids in.
    m_pages[document][event].push_back({std::move(target), id});
}

void EventBus::remove_page_listener(std::string_view event, std::uint32_t id) {
    for (auto& [document, events] : m_pages) {
        auto found = events.find(event);
        if (found == events.end()) {
            continue;
        }
        std::erase_if(found->second, [id](const Listener& listener) { return listener.id == id; });
        if (found->second.empty()) {
            events.erase(found);
        }
    }
    // A second pass, because erasing a document inside the loop above would invalidate the
    // iterator that loop stands on.
    std::erase_if(m_pages, [](const auto& entry) { return entry.second.empty(); });
}

void EventBus::release(const platform::DocumentHandle& document) {
    m_pages.erase(document);
}

void EventBus::emit(std::string_view event, const EventAudience& audience,
                    std::string_view payload_json) {
    platform::expect_main_thread("EventBus::emit");
    for (const auto& [document, events] : m_pages) {
        auto found = events.find(event);
        if (found == events.end()) {
            continue;
        }
        // With listeners 3, 5 and 8 of which the audience accepts 3 and 8, this becomes {3, 8};
        // when it accepts none, the script still goes out with an empty list.
        std::vector<std::uint32_t> ids;
        for (const Listener& listener : found->second) {
            if (audience(listener.target)) {
                ids.push_back(listener.id);
            }
        }
        m_web_views.evaluate_in_document(document, delivery_script(event, payload_json, ids));
    }
}

bool EventBus::page_listens(std::string_view event, const EventAudience& audience) const {
    return std::ranges::any_of(m_pages, [&](const auto& entry) {
        auto found = entry.second.find(event);
        return found != entry.second.end() &&
               std::ranges::any_of(found->second, [&](const Listener& listener) {
                   return audience(listener.target);
               });
    });
}

} // namespace studio::bridge
