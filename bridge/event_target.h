#pragma once

#include "bridge/json_conversion.h"

#include <nlohmann/json.hpp>
#include <string>

namespace studio::bridge {

enum class EventTargetKind { Any, AnyLabel, App, Window, Webview, WebviewWindow };

// Whom a listener listens as, or whom an emission is for. `label` is empty for the kinds
// that name none (Any, App).
struct EventTarget {
    EventTargetKind kind = EventTargetKind::Any;
    std::string label;

    bool operator==(const EventTarget&) const = default;
};

// Whether a listener registered with target `listener` hears an emission aimed at `emission`.
// A listener of kind Any hears everything; an emission of kind Any reaches everyone.
bool hears(const EventTarget& listener, const EventTarget& emission);

// Whether a listener names window `label` as a window (kind Window or WebviewWindow).
bool names_window(const EventTarget& listener, std::string_view label);

// Whether a listener hears what happens to window `label`: listeners of every target, and
// those that name that window.
bool hears_window(const EventTarget& listener, std::string_view label);

// The target as pages write it: {"kind": ..., "label": ...}.
nlohmann::json to_json(const EventTarget& target);

// Reads a target as pages write it; failures carry the converter's messages.
template <> Result<EventTarget> from_json(const nlohmann::json& value);

} // namespace studio::bridge
