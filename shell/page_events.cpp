#include "shell/page_events.h"

#include <nlohmann/json.hpp>

namespace studio::shell {

namespace {

using Json = nlohmann::ordered_json;

// The check that holds the close and the emit that announces it must use the same name; if they
// differed, a window could stay open without its page hearing why.
constexpr std::string_view close_requested_event = "shell://close-requested";

Json size_json(const platform::PhysicalSize& size) {
    return Json{{"width", size.width}, {"height", size.height}};
}

Json position_json(double x, double y) {
    return Json{{"x", x}, {"y", y}};
}

// Compact, with no line breaks. A string that is not valid UTF-8, as a file path can be, gets
// replacement characters; the library's default is to throw, which would lose the whole event.
std::string text(const Json& payload) {
    return payload.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string_view drag_event_name(platform::DragPhase phase) {
    switch (phase) {
    case platform::DragPhase::Enter:
        return "shell://drag-enter";
    case platform::DragPhase::Over:
        return "shell://drag-over";
    case platform::DragPhase::Drop:
        return "shell://drag-drop";
    case platform::DragPhase::Leave:
        return "shell://drag-leave";
    }
    // With no default label, a compiler can warn about a phase that lacks a case; only a value
    // outside the cases above gets here.
    return {};
}

Json drag_payload(const platform::FileDrag& drag) {
    if (drag.phase == platform::DragPhase::Leave) {
        return nullptr;
    }
    Json payload = Json::object();
    // Over repeats as the pointer moves, so it carries the position alone, as in
    // {"position":{"x":10.0,"y":20.0}}; the other phases that reach this line put the paths before
    // it.
    if (drag.phase != platform::DragPhase::Over) {
        payload["paths"] = drag.paths;
    }
    payload["position"] = position_json(drag.x, drag.y);
    return payload;
}

} // namespace

void PageEvents::window_event(const platform::WindowEvent& event,
                              platform::PreventHandle& prevent) {
    // A nullptr payload converts to a JSON null, so an event without data still carries valid
    // JSON, the text `null`.
    const auto to_window = [&](std::string_view name, const Json& payload) {
        m_events.emit(name, bridge::window_listeners(event.label), text(payload));
    };
    // Each kind carries its own data; an event without it has nothing to tell the pages.
    switch (event.kind) {
    case platform::WindowEventKind::Resized:
        if (const auto* size = std::get_if<platform::PhysicalSize>(&event.data)) {
            to_window("shell://resize", size_json(*size));
        }
        break;
    case platform::WindowEventKind::Moved:
        if (const auto* position = std::get_if<platform::PhysicalPosition>(&event.data)) {
            // position_json takes doubles and would print an integer coordinate 10 as 10.0; built
            // here, the coordinates keep their own type.
            to_window("shell://move", Json{{"x", position->x}, {"y", position->y}});
        }
        break;
    case platform::WindowEventKind::CloseRequested:
        // Registration alone decides: whether the event reaches the page does not matter.
        if (m_events.page_listens(close_requested_event, [&](const bridge::EventTarget& listener) {
                return bridge::names_window(listener, event.label);
            })) {
            // The handle can only be set, so with no such listener it stays as the caller passed
            // it.
            prevent.prevent();
        }
        to_window(close_requested_event, nullptr);
        break;
    case platform::WindowEventKind::Destroyed:
        to_window("shell://destroyed", nullptr);
        break;
    case platform::WindowEventKind::Focused:
        to_window("shell://focus", nullptr);
        break;
    case platform::WindowEventKind::Unfocused:
        to_window("shell://blur", nullptr);
        break;
    case platform::WindowEventKind::ScaleFactorChanged:
        if (const auto* change = std::get_if<platform::ScaleChange>(&event.data)) {
            to_window("shell://scale-change", Json{{"scaleFactor", change->scale_factor},
                                                   {"size", size_json(change->size)}});
        }
        break;
    case platform::WindowEventKind::ThemeChanged:
        if (const auto* theme = std::get_if<platform::Theme>(&event.data)) {
            // The literal becomes a JSON string, so the text sent includes the quotes. Any theme
            // other than Dark is told as light.
            to_window("shell://theme-changed", *theme == platform::Theme::Dark ? "dark" : "light");
        }
        break;
    case platform::WindowEventKind::DragDrop:
        // The window's content is its one web view, so a drag reaches whatever bears its label.
        if (const auto* drag = std::get_if<platform::FileDrag>(&event.data)) {
            m_events.emit(drag_event_name(drag->phase),
                          bridge::aimed_at({bridge::EventTargetKind::AnyLabel, event.label}),
                          text(drag_payload(*drag)));
        }
        break;
    }
}

void PageEvents::window_created(const std::string& label) {
    m_events.emit("shell://window-created", bridge::everyone(), text(Json{{"label", label}}));
}

void PageEvents::web_view_created(const std::string& label) {
    m_events.emit("shell://webview-created", bridge::everyone(), text(Json{{"label", label}}));
}

} // namespace studio::shell
