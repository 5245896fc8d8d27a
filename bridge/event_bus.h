#pragma once

#include "bridge/event_target.h"
#include "platform/document.h"
#include "platform/web_views.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace studio::bridge {

// Whom one emission reaches, judged by each listener's target.
using EventAudience = std::function<bool(const EventTarget& listener)>;

// Every listener: an emission without a target.
EventAudience everyone();
// The listeners an emission aimed at `target` reaches.
EventAudience aimed_at(EventTarget target);
// The listeners that hear what happens to window `label` (see hears_window).
EventAudience window_listeners(std::string label);

// The listeners of the run and the delivery of events to them. Page listeners belong to the
// document that registered them: they are kept per document and event name, an emission runs
// one dispatch script in each document that has listeners of the name (never in whatever
// document its web view shows later), and they are released when their document goes. An
// emission hands its scripts over without running them, so no listener comes or goes under it.
// The bus watches the web views' documents, so it must not outlive the web views.
class EventBus {
  public:
    explicit EventBus(platform::WebViews& web_views);

    // Listener ids come from this one counter of the run.
    std::uint32_t next_listener_id() { return m_next_id++; }

    void add_page_listener(const platform::DocumentHandle& document, const std::string& event,
                           EventTarget target, std::uint32_t id);
    // Removes the page listeners of `event` with `id` from every document.
    void remove_page_listener(std::string_view event, std::uint32_t id);

    // Delivers `payload_json` (the payload's JSON text) to the listeners of `event` in
    // `audience`.
    void emit(std::string_view event, const EventAudience& audience, std::string_view payload_json);

    // Whether some document listens to `event` with a target in `audience`.
    bool page_listens(std::string_view event, const EventAudience& audience) const;

  private:
    struct Listener {
        EventTarget target;
        std::uint32_t id = 0;
    };
    using ByEvent = std::map<std::string, std::vector<Listener>, std::less<>>;

    platform::WebViews& m_web_views;
    std::uint32_t m_next_id = 0;
    void release(const platform::DocumentHandle& document);

    std::map<platform::DocumentHandle, ByEvent> m_pages;
};

} // namespace studio::bridge
