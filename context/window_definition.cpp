/*
 * Turns the JSON text of one window definition into a WindowRecord, or into an error message.
 * DefinitionReader first builds the JSON tree from parser events, so the whole text is read before
 * a setting is converted. Each top-level key is then looked up in the kKeys table, whose row holds
 * a function that picks the Reader for the field's type and stores the result in the record.
 * Readers nest: optional, enumeration and object forms delegate to simpler ones. The first failure
 * ends the parse, and no partly filled record is returned.
 */
#include "context/window_definition.h"

#include "context/label.h"

#include <bitset>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace studio::context {
namespace {

using nlohmann::json;

// Deeper than any valid definition needs; keeps hostile input from costing much.
constexpr std::size_t kMaxDepth = 32;

// Builds the JSON value while refusing duplicate keys, which the library's own reader
// would silently collapse into the last one, and nesting beyond kMaxDepth. Remembers the
// top-level keys in document order so errors name the first offending key.
class DefinitionReader : public nlohmann::json_sax<json> {
  public:
    // Complete only once the parse has returned true; after a refusal it holds whatever was placed
    // up to that point.
    json& root() { return m_root; }
    const std::vector<std::string>& top_level_keys() const { return m_top_level_keys; }
    const std::string& error() const { return m_error; }

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // Looks in the innermost open object, where place has already put the earlier members, so in
    // {"a":1,"a":2} the second `a` is caught before its value is read. Returning false stops the
    // parser, and m_error must be set first because nothing else describes the refusal.
    bool key(string_t& name) override {
        if (m_open.back()->contains(name)) {
            m_error = m_open.size() == 1 ? "duplicate window definition key `" + name + "`"
                                         : "duplicate key `" + name + "` in a window definition";
            return false;
        }
        // One open container means the key belongs to the outermost object. In [{"a":1}] two are
        // open at `a`, so nothing is recorded.
        if (m_open.size() == 1) {
            m_top_level_keys.push_back(name);
        }
        // The move may empty `name`, so it has to follow the check and the copy above.
        m_key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // The library prefixes its messages with an identifier meant for developers.
        const std::string_view message = error.what();
        // A message like "[json.exception.parse_error.101] parse error at ..." keeps only the text
        // after the first "] "; one without that mark is used whole.
        const auto end_of_id = message.find("] ");
        m_error = "invalid window definition JSON: " +
                  std::string(end_of_id == std::string_view::npos ? message
                                                                  : message.substr(end_of_id + 2));
        return false;
    }

  private:
    // Stores a value where the document puts it and returns its address: as the root when nothing
    // is open, at the end of an open array, or under m_key in an open object. With that address,
    // open can make a new container the target of the values that follow.
    json* place(json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        json& container = *m_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        // m_key is still this object's own key here: a nested object overwrites it only after its
        // own slot has been made, and the next member brings a new key.
        json& slot = container[m_key];
        slot = std::move(value);
        return &slot;
    }

    bool add(json value) {
        place(std::move(value));
        return true;
    }

    bool open(json container) {
        // With kMaxDepth at 32, the 32nd nested container still opens and the 33rd is refused.
        if (m_open.size() >= kMaxDepth) {
            m_error = "invalid window definition JSON: nested deeper than " +
                      std::to_string(kMaxDepth) + " levels";
            return false;
        }
        // place runs before the push, while the parent is still the last entry, so the new
        // container lands inside its parent.
        m_open.push_back(place(std::move(container)));
        return true;
    }

    bool close() {
        m_open.pop_back();
        return true;
    }

    json m_root;
    // The containers still open, outermost first, as pointers into m_root. They stay valid because
    // only the innermost one grows: in [[1],[2]] the outer array may move its elements when the
    // second is appended, but the first has been closed and its pointer dropped by then.
    std::vector<json*> m_open;
    std::string m_key;
    std::vector<std::string> m_top_level_keys;
    std::string m_error;
};

// `key` is the top-level key even for nested values, so a string given as `x` inside
// `trafficLightPosition` is reported under `trafficLightPosition`.
Error type_error(std::string_view key, std::string_view expected, const json& value) {
    return Error{"invalid value for window definition key `" + std::string(key) + "`: expected " +
                 std::string(expected) + ", found " + value.type_name()};
}

Error value_error(std::string_view key, std::string_view problem) {
    return Error{"invalid value for window definition key `" + std::string(key) +
                 "`: " + std::string(problem)};
}

// Reads the value of window definition key `key` as a T.
template <typename T> struct Reader;

template <> struct Reader<bool> {
    static Result<bool> read(const json& value, std::string_view key) {
        if (!value.is_boolean()) {
            return type_error(key, "a boolean", value);
        }
        return value.get<bool>();
    }
};

template <> struct Reader<double> {
    static Result<double> read(const json& value, std::string_view key) {
        // Integers pass too, so 800 and 800.5 are both accepted and come out as a double.
        if (!value.is_number()) {
            return type_error(key, "a number", value);
        }
        const double number = value.get<double>();
        if (!std::isfinite(number)) {
            return value_error(key, "the number is out of range");
        }
        return number;
    }
};

template <> struct Reader<std::string> {
    static Result<std::string> read(const json& value, std::string_view key) {
        if (!value.is_string()) {
            return type_error(key, "a string", value);
        }
        return value.get<std::string>();
    }
};

template <> struct Reader<std::filesystem::path> {
    static Result<std::filesystem::path> read(const json& value, std::string_view key) {
        auto text = Reader<std::string>::read(value, key);
        if (!text) {
            return Error{text.error()};
        }
        return std::filesystem::path(std::move(*text));
    }
};

template <> struct Reader<support::Url> {
    static Result<support::Url> read(const json& value, std::string_view key) {
        auto text = Reader<std::string>::read(value, key);
        if (!text) {
            return Error{text.error()};
        }
        // Parsed without a base, so a relative address fails here instead of being resolved.
        auto url = support::Url::parse(*text);
        if (!url) {
            return value_error(key, url.error());
        }
        return url;
    }
};

// Absent and null both leave the setting absent.
template <typename T> struct Reader<std::optional<T>> {
    static Result<std::optional<T>> read(const json& value, std::string_view key) {
        // Null is accepted only through this specialization; for a plain bool it reaches
        // Reader<bool> and is refused with "expected a boolean, found null".
        if (value.is_null()) {
            return std::optional<T>{};
        }
        auto inner = Reader<T>::read(value, key);
        if (!inner) {
            return Error{inner.error()};
        }
        return std::optional<T>(std::move(*inner));
    }
};

// An enumeration written as one of a fixed list of strings.
template <typename E, std::size_t N>
Result<E> read_choice(const json& value, std::string_view key,
                      const std::array<std::pair<std::string_view, E>, N>& choices) {
    // Built up front because both failures below use it; for Theme it reads: one of "light",
    // "dark". Matching is exact and case-sensitive, so "Dark" is refused.
    std::string expected = "one of";
    for (std::size_t i = 0; i < N; ++i) {
        expected += (i == 0 ? " \"" : ", \"") + std::string(choices[i].first) + "\"";
    }
    if (!value.is_string()) {
        return type_error(key, expected, value);
    }
    const auto& text = value.get_ref<const std::string&>();
    for (const auto& [name, choice] : choices) {
        if (text == name) {
            return choice;
        }
    }
    return value_error(key, "expected " + expected);
}

// The text forms of each enumeration a definition holds.
template <typename E> struct Choices;

template <> struct Choices<Theme> {
    static constexpr std::array<std::pair<std::string_view, Theme>, 2> values{
        {{"light", Theme::Light}, {"dark", Theme::Dark}}};
};

template <> struct Choices<TitleBarStyle> {
    static constexpr std::array<std::pair<std::string_view, TitleBarStyle>, 3> values{
        {{"visible", TitleBarStyle::Visible},
         {"transparent", TitleBarStyle::Transparent},
         {"overlay", TitleBarStyle::Overlay}}};
};

template <> struct Choices<BackgroundThrottling> {
    static constexpr std::array<std::pair<std::string_view, BackgroundThrottling>, 3> values{
        {{"disabled", BackgroundThrottling::Disabled},
         {"suspend", BackgroundThrottling::Suspend},
         {"throttle", BackgroundThrottling::Throttle}}};
};

template <> struct Choices<ScrollBarStyle> {
    static constexpr std::array<std::pair<std::string_view, ScrollBarStyle>, 2> values{
        {{"default", ScrollBarStyle::Default}, {"fluentOverlay", ScrollBarStyle::FluentOverlay}}};
};

template <> struct Choices<EffectState> {
    static constexpr std::array<std::pair<std::string_view, EffectState>, 3> values{
        {{"followsWindowActiveState", EffectState::FollowsWindowActiveState},
         {"active", EffectState::Active},
         {"inactive", EffectState::Inactive}}};
};

// Serves enumeration types in general, so a new one needs a Choices specialization with its texts
// and no Reader of its own; without the texts it does not compile.
template <typename E>
requires std::is_enum_v<E>
struct Reader<E> {
    static Result<E> read(const json& value, std::string_view key) {
        return read_choice(value, key, Choices<E>::values);
    }
};

// Checks that `value` is an object holding only `allowed` keys and all `required` ones.
Status check_object(const json& value, std::string_view key,
                    std::initializer_list<std::string_view> allowed, std::size_t required) {
    if (!value.is_object()) {
        return type_error(key, "an object", value);
    }
    // Unknown keys are looked for first, so {"w":1} given for a size complains about `w` and not
    // about the missing `width`.
    for (const auto& [name, member] : value.items()) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            return value_error(key, "unknown key `" + name + "`");
        }
    }
    // `required` counts from the front of `allowed`, so mandatory keys must be listed first: with
    // {"effects", "state", "radius", "color"} and 1, only `effects` has to be present.
    for (std::size_t i = 0; i < required; ++i) {
        const auto name = std::data(allowed)[i];
        if (!value.contains(name)) {
            return value_error(key, "missing key `" + std::string(name) + "`");
        }
    }
    return success();
}

// An object of exactly two numbers, such as {"width": 1, "height": 2}.
Result<std::pair<double, double>> read_number_pair(const json& value, std::string_view key,
                                                   std::string_view first,
                                                   std::string_view second) {
    if (auto status = check_object(value, key, {first, second}, 2); !status) {
        return Error{status.error()};
    }
    auto a = Reader<double>::read(value.at(first), key);
    if (!a) {
        return Error{a.error()};
    }
    auto b = Reader<double>::read(value.at(second), key);
    if (!b) {
        return Error{b.error()};
    }
    return std::pair{*a, *b};
}

template <> struct Reader<LogicalSize> {
    static Result<LogicalSize> read(const json& value, std::string_view key) {
        auto pair = read_number_pair(value, key, "width", "height");
        return pair ? Result<LogicalSize>(LogicalSize{pair->first, pair->second})
                    : Error{pair.error()};
    }
};

template <> struct Reader<LogicalPosition> {
    static Result<LogicalPosition> read(const json& value, std::string_view key) {
        auto pair = read_number_pair(value, key, "x", "y");
        return pair ? Result<LogicalPosition>(LogicalPosition{pair->first, pair->second})
                    : Error{pair.error()};
    }
};

template <> struct Reader<PreventOverflow> {
    static Result<PreventOverflow> read(const json& value, std::string_view key) {
        if (value.is_boolean()) {
            return PreventOverflow{value.get<bool>()};
        }
        // Tested here although Reader<LogicalSize> would refuse a non-object as well, because its
        // message would not mention the boolean form.
        if (!value.is_object()) {
            return type_error(key, "a boolean or an object with `width` and `height`", value);
        }
        auto margin = Reader<LogicalSize>::read(value, key);
        if (!margin) {
            return Error{margin.error()};
        }
        return PreventOverflow{*margin};
    }
};

// The parser stores non-negative integers as unsigned and negative ones as signed, and each is
// compared in its own type, so no conversion can wrap a value into range. A number such as 12.0 is
// stored as floating point, fits neither branch and is refused although it is whole.
Result<std::uint8_t> read_byte(const json& value, std::string_view key) {
    const bool in_range = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 255
                          : value.is_number_integer()
                              ? value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 255
                              : false;
    if (!in_range) {
        // A number is shown by value and anything else by type, so 256 ends in "found 256" and "1"
        // in "found string".
        return value_error(key, std::string("expected an integer from 0 to 255, found ") +
                                    (value.is_number() ? value.dump() : value.type_name()));
    }
    return static_cast<std::uint8_t>(value.get<std::uint64_t>());
}

// A colour is "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or an array of three or four bytes.
template <> struct Reader<Color> {
    static Result<Color> read(const json& value, std::string_view key) {
        std::vector<std::uint8_t> channels;
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            // For an empty string this wraps to the largest size_t, but the condition below is
            // settled by text.empty() before `digits` is compared.
            const std::size_t digits = text.size() - 1;
            if (text.empty() || text[0] != '#' ||
                (digits != 3 && digits != 4 && digits != 6 && digits != 8)) {
                return value_error(key, "expected a colour like \"#rrggbb\" or \"#rrggbbaa\"");
            }
            // Three or four digits mean one per channel, six or eight mean two, so the loop always
            // takes whole parts and yields three or four channels.
            const std::size_t width = digits <= 4 ? 1 : 2;
            for (std::size_t i = 1; i < text.size(); i += width) {
                const auto part = text.substr(i, width);
                // std::stoul would accept a sign or leading space and stop quietly at a bad digit,
                // so each part is checked first. With one or two hex digits left it cannot throw.
                if (part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                    return value_error(key, "\"" + text + "\" is not a hexadecimal colour");
                }
                const auto channel = std::stoul(part, nullptr, 16);
                // Repeating a hex digit equals multiplying it by 17: in "#1a2" the digits 1, 10
                // and 2 become 17, 170 and 34, the same as "#11aa22".
                channels.push_back(static_cast<std::uint8_t>(width == 1 ? channel * 17 : channel));
            }
        } else if (value.is_array()) {
            if (value.size() != 3 && value.size() != 4) {
                return value_error(key, "expected an array of 3 or 4 colour channels");
            }
            for (const auto& element : value) {
                auto channel = read_byte(element, key);
                if (!channel) {
                    return Error{channel.error()};
                }
                channels.push_back(*channel);
            }
        } else {
            return type_error(key, "a colour string or an array of channels", value);
        }
        // Both branches leave three or four channels, so the first three indexes exist. A missing
        // alpha becomes 255, fully opaque.
        return Color{channels[0], channels[1], channels[2],
                     channels.size() == 4 ? channels[3] : std::uint8_t{255}};
    }
};

template <> struct Reader<std::array<std::uint8_t, 16>> {
    static Result<std::array<std::uint8_t, 16>> read(const json& value, std::string_view key) {
        if (!value.is_array() || value.size() != 16) {
            return type_error(key, "an array of 16 bytes", value);
        }
        std::array<std::uint8_t, 16> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            auto byte = read_byte(value[i], key);
            if (!byte) {
                return Error{byte.error()};
            }
            bytes[i] = *byte;
        }
        return bytes;
    }
};

template <> struct Reader<WindowEffects> {
    static Result<WindowEffects> read(const json& value, std::string_view key) {
        if (auto status = check_object(value, key, {"effects", "state", "radius", "color"}, 1);
            !status) {
            return Error{status.error()};
        }
        WindowEffects effects;
        const json& names = value.at("effects");
        if (!names.is_array()) {
            return type_error(key, "`effects` as an array of strings", names);
        }
        for (const auto& name : names) {
            auto text = Reader<std::string>::read(name, key);
            if (!text) {
                return Error{text.error()};
            }
            // Effect names are kept as text and not compared with a list, so an unknown name
            // passes this reader.
            effects.effects.push_back(std::move(*text));
        }
        // The three optional members follow one pattern: a missing key leaves the default of
        // WindowEffects, while null is read as an empty optional.
        if (value.contains("state")) {
            auto state = Reader<std::optional<EffectState>>::read(value.at("state"), key);
            if (!state) {
                return Error{state.error()};
            }
            effects.state = *state;
        }
        if (value.contains("radius")) {
            auto radius = Reader<std::optional<double>>::read(value.at("radius"), key);
            if (!radius) {
                return Error{radius.error()};
            }
            effects.radius = *radius;
        }
        if (value.contains("color")) {
            auto color = Reader<std::optional<Color>>::read(value.at("color"), key);
            if (!color) {
                return Error{color.error()};
            }
            effects.color = *color;
        }
        return effects;
    }
};

// Text that parses as an absolute address is an external (http, https) or custom-scheme
// address; any other text is a path inside the application.
template <> struct Reader<WebviewAddress> {
    static Result<WebviewAddress> read(const json& value, std::string_view key) {
        if (!value.is_string()) {
            return type_error(key, "a string", value);
        }
        const auto& text = value.get_ref<const std::string&>();
        auto url = support::Url::parse(text);
        if (!url) {
            // A failed parse is no error here: "settings.html" has no scheme, so it becomes an
            // AppPath, which resolve_start_address later resolves against the frontend base.
            return WebviewAddress{AppPath{text}};
        }
        if (url->scheme() == "http" || url->scheme() == "https") {
            return WebviewAddress{ExternalUrl{std::move(*url)}};
        }
        // Other schemes land here, "data" included; resolve_start_address is where that one is
        // refused.
        return WebviewAddress{CustomSchemeUrl{std::move(*url)}};
    }
};

using FieldReader = Status (*)(const json& value, std::string_view key, WindowRecord& record);

// Gives each record field a function of one common signature, so that fields of different types
// fit in one table. Member is a pointer to member, from which the field's type and so its Reader
// are found at compile time. The record is written only after the value has been read in full.
template <auto Member>
Status assign(const json& value, std::string_view key, WindowRecord& record) {
    using Field = std::remove_cvref_t<decltype(record.*Member)>;
    auto parsed = Reader<Field>::read(value, key);
    if (!parsed) {
        return Error{parsed.error()};
    }
    record.*Member = std::move(*parsed);
    return success();
}

// Window labels, the window's own and its parent's, follow the label rule.
template <auto Member>
Status assign_label(const json& value, std::string_view key, WindowRecord& record) {
    // The label is stored before the rule is applied, so after a failed check `record` holds the
    // refused text; parse_window_definition then returns only the error.
    if (auto status = assign<Member>(value, key, record); !status) {
        return status;
    }
    const auto& label = record.*Member;
    // A plain string is always checked. An optional one is checked only when it holds text, so
    // null passes.
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(label)>, std::string>) {
        return check_label(label);
    } else {
        return label ? check_label(*label) : success();
    }
}

// One row of kKeys: the spellings under which a setting may be written and the function that reads
// and stores it.
struct KeyForms {
    std::string_view name;
    // Further accepted spellings, empty when there are none.
    std::array<std::string_view, 2> alternatives;
    FieldReader read;
};

using W = WindowRecord;

// Row order matters in two ways: window_definition_keys lists names in it, and a row's index is
// its slot in `given` during a parse. A spelling must belong to one row only, since find_key takes
// the first match. A row with one alternative leaves the second an empty view.
constexpr KeyForms kKeys[] = {
    {"label", {}, assign_label<&W::label>},
    {"create", {}, assign<&W::create>},
    {"url", {}, assign<&W::url>},
    {"userAgent", {"user-agent"}, assign<&W::user_agent>},
    {"dragDropEnabled", {"drag-drop-enabled"}, assign<&W::drag_drop_enabled>},
    {"center", {}, assign<&W::center>},
    {"x", {}, assign<&W::x>},
    {"y", {}, assign<&W::y>},
    {"width", {}, assign<&W::width>},
    {"height", {}, assign<&W::height>},
    {"minWidth", {"min-width"}, assign<&W::min_width>},
    {"minHeight", {"min-height"}, assign<&W::min_height>},
    {"maxWidth", {"max-width"}, assign<&W::max_width>},
    {"maxHeight", {"max-height"}, assign<&W::max_height>},
    {"preventOverflow", {"prevent-overflow"}, assign<&W::prevent_overflow>},
    {"resizable", {}, assign<&W::resizable>},
    {"maximizable", {}, assign<&W::maximizable>},
    {"minimizable", {}, assign<&W::minimizable>},
    {"closable", {}, assign<&W::closable>},
    {"title", {}, assign<&W::title>},
    {"fullscreen", {}, assign<&W::fullscreen>},
    {"focus", {}, assign<&W::focus>},
    {"focusable", {}, assign<&W::focusable>},
    {"transparent", {}, assign<&W::transparent>},
    {"maximized", {}, assign<&W::maximized>},
    {"visible", {}, assign<&W::visible>},
    {"decorations", {}, assign<&W::decorations>},
    {"alwaysOnBottom", {"always-on-bottom"}, assign<&W::always_on_bottom>},
    {"alwaysOnTop", {"always-on-top"}, assign<&W::always_on_top>},
    {"visibleOnAllWorkspaces",
     {"visible-on-all-workspaces"},
     assign<&W::visible_on_all_workspaces>},
    {"contentProtected", {"content-protected"}, assign<&W::content_protected>},
    {"skipTaskbar", {"skip-taskbar"}, assign<&W::skip_taskbar>},
    {"windowClassname", {}, assign<&W::window_classname>},
    {"theme", {}, assign<&W::theme>},
    {"titleBarStyle", {"title-bar-style"}, assign<&W::title_bar_style>},
    {"trafficLightPosition", {"traffic-light-position"}, assign<&W::traffic_light_position>},
    {"hiddenTitle", {"hidden-title"}, assign<&W::hidden_title>},
    {"acceptFirstMouse", {"accept-first-mouse"}, assign<&W::accept_first_mouse>},
    {"tabbingIdentifier", {"tabbing-identifier"}, assign<&W::tabbing_identifier>},
    {"additionalBrowserArgs", {"additional-browser-args"}, assign<&W::additional_browser_args>},
    {"shadow", {}, assign<&W::shadow>},
    {"windowEffects", {"window-effects"}, assign<&W::window_effects>},
    {"incognito", {}, assign<&W::incognito>},
    {"parent", {}, assign_label<&W::parent>},
    {"proxyUrl", {"proxy-url"}, assign<&W::proxy_url>},
    {"zoomHotkeysEnabled", {"zoom-hotkeys-enabled"}, assign<&W::zoom_hotkeys_enabled>},
    {"browserExtensionsEnabled",
     {"browser-extensions-enabled"},
     assign<&W::browser_extensions_enabled>},
    {"useHttpsScheme", {"use-https-scheme"}, assign<&W::use_https_scheme>},
    {"devtools", {}, assign<&W::devtools>},
    {"backgroundColor", {"background-color"}, assign<&W::background_color>},
    {"backgroundThrottling", {"background-throttling"}, assign<&W::background_throttling>},
    {"javascriptDisabled", {"javascript-disabled"}, assign<&W::javascript_disabled>},
    {"allowLinkPreview", {"allow-link-preview"}, assign<&W::allow_link_preview>},
    {"disableInputAccessoryView",
     {"disable-input-accessory-view", "disable_input_accessory_view"},
     assign<&W::disable_input_accessory_view>},
    {"dataDirectory", {"data-directory"}, assign<&W::data_directory>},
    {"dataStoreIdentifier", {"data-store-identifier"}, assign<&W::data_store_identifier>},
    {"scrollBarStyle", {"scroll-bar-style"}, assign<&W::scroll_bar_style>},
    {"activityName", {"activity-name"}, assign<&W::activity_name>},
    {"createdByActivityName", {"created-by-activity-name"}, assign<&W::created_by_activity_name>},
    {"requestedBySceneIdentifier",
     {"requested-by-scene-identifier"},
     assign<&W::requested_by_scene_identifier>},
    {"generalAutofillEnabled", {"general-autofill-enabled"}, assign<&W::general_autofill_enabled>},
};
constexpr std::size_t kKeyCount = std::size(kKeys);

// Returns a pointer into kKeys itself, not to a copy, because parse_window_definition subtracts
// kKeys from it to get the row's index. Null means that no row matched.
const KeyForms* find_key(std::string_view name) {
    for (const auto& key : kKeys) {
        if (key.name == name || key.alternatives[0] == name ||
            (!key.alternatives[1].empty() && key.alternatives[1] == name)) {
            return &key;
        }
    }
    return nullptr;
}

} // namespace

// The list is built on the first call and kept in a static, so the returned span stays valid after
// the call. Main names come first and alternatives after them: `label` opens the list, and
// `user-agent` follows `generalAutofillEnabled`.
std::span<const std::string_view> window_definition_keys() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const auto& key : kKeys) {
            all.push_back(key.name);
        }
        for (const auto& key : kKeys) {
            for (const auto alternative : key.alternatives) {
                if (!alternative.empty()) {
                    all.push_back(alternative);
                }
            }
        }
        return all;
    }();
    return names;
}

// No key is mandatory: "{}" gives a record with the defaults of WindowRecord, and the label rule
// is applied only to labels the text supplies.
Result<WindowRecord> parse_window_definition(std::string_view json_text) {
    DefinitionReader reader;
    // A false result comes with a message: parse_error sets one for malformed text, and key and
    // open set theirs before they refuse.
    if (!json::sax_parse(json_text, &reader)) {
        return Error{reader.error()};
    }
    // Top-level keys are recorded only for an object, so without this check "[]" would skip the
    // loop below and come back as a default record.
    if (!reader.root().is_object()) {
        return Error{std::string("a window definition must be a JSON object, found ") +
                     reader.root().type_name()};
    }

    WindowRecord record;
    // Which form each key was given in, to refuse a key given in two forms.
    std::array<std::string_view, kKeyCount> given{};
    for (const auto& name : reader.top_level_keys()) {
        const KeyForms* key = find_key(name);
        if (!key) {
            std::string message = "unknown window definition key `" + name + "`, expected one of ";
            const auto names = window_definition_keys();
            for (std::size_t i = 0; i < names.size(); ++i) {
                message += (i == 0 ? "`" : ", `") + std::string(names[i]) + "`";
            }
            return Error{std::move(message)};
        }
        // DefinitionReader sees `userAgent` and `user-agent` as different names and lets both
        // through. They lead to the same row and so the same slot, where the second is refused
        // whichever came first.
        auto& earlier = given[static_cast<std::size_t>(key - kKeys)];
        if (!earlier.empty()) {
            return Error{"duplicate window definition key `" + name + "` (also given as `" +
                         std::string(earlier) + "`)"};
        }
        earlier = name;
        // `name` is passed as the document spells it, so a bad value under `user-agent` is
        // reported under that spelling.
        if (auto status = key->read(reader.root().at(name), name, record); !status) {
            return Error{status.error()};
        }
    }
    return record;
}

} // namespace studio::context
