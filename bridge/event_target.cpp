/*
 * Decides which listeners an emission reaches and converts targets to and from their JSON form.
 * One table pairs each kind with its name and whether it carries a label; writing, parsing and the
 * error for unknown kinds all read it. Matching works on kinds and labels alone.
 */
#include "bridge/event_target.h"

#include <array>
#include <string_view>

namespace studio::bridge {

namespace {

struct KindName {
    EventTargetKind kind;
    std::string_view name;
    bool has_label;
};

// Rows must stand in the order of the enum's values, because kind_name uses the value as an index;
// parsing searches by name instead.
constexpr std::array<KindName, 6> kinds = {{
    {EventTargetKind::Any, "Any", false},
    {EventTargetKind::AnyLabel, "AnyLabel", true},
    {EventTargetKind::App, "App", false},
    {EventTargetKind::Window, "Window", true},
    {EventTargetKind::Webview, "Webview", true},
    {EventTargetKind::WebviewWindow, "WebviewWindow", true},
}};

const KindName& kind_name(EventTargetKind kind) {
    return kinds[static_cast<std::size_t>(kind)];
}

std::string unknown_variant(std::string_view given) {
    std::string text = "unknown variant `" + std::string(given) + "`, expected one of ";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        text += (i == 0 ? "`" : ", `") + std::string(kinds[i].name) + "`";
    }
    return text;
}

} // namespace

// An emission for Window "main" reaches Window "main", AnyLabel "main" and Any, but not Webview
// "main" or Window "side". One for App reaches just App and Any, so the label comparison below
// concerns labelled kinds alone.
bool hears(const EventTarget& listener, const EventTarget& emission) {
    if (listener.kind == EventTargetKind::Any || emission.kind == EventTargetKind::Any) {
        return true;
    }
    if (emission.kind == EventTargetKind::App) {
        return listener.kind == EventTargetKind::App;
    }
    if (listener.kind == EventTargetKind::App || listener.label != emission.label) {
        return false;
    }
    // Of the labelled kinds, AnyLabel on either side stands for all of them.
    return emission.kind == EventTargetKind::AnyLabel ||
           listener.kind == EventTargetKind::AnyLabel || listener.kind == emission.kind;
}

bool names_window(const EventTarget& listener, std::string_view label) {
    return (listener.kind == EventTargetKind::Window ||
            listener.kind == EventTargetKind::WebviewWindow) &&
           listener.label == label;
}

// Narrower than hears: an AnyLabel or Webview listener with the same label is left out.
bool hears_window(const EventTarget& listener, std::string_view label) {
    return listener.kind == EventTargetKind::Any || names_window(listener, label);
}

nlohmann::json to_json(const EventTarget& target) {
    const KindName& name = kind_name(target.kind);
    nlohmann::json json{{"kind", name.name}};
    if (name.has_label) {
        json["label"] = target.label;
    }
    return json;
}

// The kind is settled first, since it decides whether a label is required. Kind "Window" with
// label "main" gives a labelled target, while a label beside "App" is ignored.
template <> Result<EventTarget> from_json(const nlohmann::json& value) {
    if (!value.is_object()) {
        return invalid_type(value, "internally tagged enum EventTarget");
    }
    auto kind = value.find("kind");
    if (kind == value.end()) {
        return Error{"missing field `kind`"};
    }
    if (!kind->is_string()) {
        return invalid_type(*kind, "variant identifier");
    }
    const auto& kind_text = kind->get_ref<const std::string&>();
    for (const KindName& candidate : kinds) {
        if (candidate.name != kind_text) {
            continue;
        }
        EventTarget target{candidate.kind, {}};
        if (candidate.has_label) {
            auto label = value.find("label");
            if (label == value.end()) {
                return Error{"missing field `label`"};
            }
            target.label = TRY(from_json<std::string>(*label));
        }
        return target;
    }
    return Error{unknown_variant(kind_text)};
}

} // namespace studio::bridge
