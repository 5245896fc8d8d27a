#include "commands/menu_descriptions.h"

#include "bridge/json_conversion.h"
#include "commands/json_member.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace studio::commands {

namespace {

using platform::MenuKind;

// "`key`: why", the error of a member that does not decode. Appended rather than written as
// `"`" + key + ...`: GCC 12 at -O3 wrongly reports that form's insertion at the front as an
// overlapping copy (-Wrestrict, its bug 105651).
std::string member_error(std::string_view key, std::string_view why) {
    std::string error;
    // The 4 counts two backticks, the colon and the space: the key `text` with the reason `bad`
    // takes 4 + 3 + 4 = 11 characters.
    error.reserve(key.size() + why.size() + 4);
    error.append("`").append(key).append("`: ").append(why);
    return error;
}

// Read in both directions, by `decode_menu_kind` and `menu_kind_name`. The error text in
// `decode_menu_kind` spells the names out again, so a change here has to be made there too.
constexpr std::array<std::pair<MenuKind, std::string_view>, 6> kind_names = {{
    {MenuKind::Menu, "Menu"},
    {MenuKind::MenuItem, "MenuItem"},
    {MenuKind::Predefined, "Predefined"},
    {MenuKind::Submenu, "Submenu"},
    {MenuKind::Check, "Check"},
    {MenuKind::Icon, "Icon"},
}};

// The members of one form of a description. The first member that is missing (when required)
// or does not decode spoils the form, and the next form is tried.
class Members {
  public:
    // Only a reference to the object is kept, so it must outlive this reader. Reads go on after a
    // failure, and nothing sets `m_ok` back to true, so a form reads its members and asks `ok`
    // once at the end.
    explicit Members(const nlohmann::json& object) : m_object(object) {}

    bool ok() const { return m_ok; }

    template <typename T, typename Decode>
    std::optional<T> optional(std::string_view key, Decode decode) {
        // Two layers come back: the outer one fails when the member does not decode, the inner one
        // is empty when it is absent. Only the outer failure spoils the form here, though the
        // caller gets an empty optional either way.
        auto value = optional_member(m_object, key, decode);
        if (!value) {
            m_ok = false;
            return std::nullopt;
        }
        return std::move(*value);
    }
    template <typename T> std::optional<T> optional(std::string_view key) {
        return optional<T>(key, bridge::from_json<T>);
    }

    template <typename T, typename Decode> T required(std::string_view key, Decode decode) {
        auto value = optional<T>(key, decode);
        if (!value) {
            m_ok = false;
            // A missing `checked` comes back as false, which looks like an answer from the page;
            // the description is usable only once `ok` has been asked.
            return T{};
        }
        return std::move(*value);
    }
    template <typename T> T required(std::string_view key) {
        return required<T>(key, bridge::from_json<T>);
    }

  private:
    const nlohmann::json& m_object;
    bool m_ok = true;
};

Result<std::vector<std::string>> authors(const nlohmann::json& value) {
    return bridge::from_json<std::vector<std::string>>(value);
}

// Both forms are first brought into one object keyed by name, so the rest reads them alike:
// `["App", "1.0"]` becomes name App and version 1.0, and the members past the end of a short array
// count as absent.
Result<AboutDescription> decode_about(const nlohmann::json& value) {
    // The object form by member name, the array form by position, in the same order.
    constexpr std::array<std::string_view, 11> keys = {
        "name",    "version", "shortVersion", "authors", "comments", "copyright",
        "license", "website", "websiteLabel", "credits", "icon"};
    nlohmann::json object = nlohmann::json::object();
    if (value.is_array()) {
        // Without this limit a longer array would read past the end of `keys` in the loop below.
        if (value.size() > keys.size())
            return Error{"invalid length " + std::to_string(value.size()) +
                         ", expected at most 11 About metadata fields"};
        for (std::size_t i = 0; i < value.size(); ++i)
            object[std::string(keys[i])] = value[i];
    } else if (value.is_object()) {
        object = value;
    } else {
        return Error{"invalid type: expected About metadata as an object or an array"};
    }
    AboutDescription about;
    platform::AboutMetadata& metadata = about.metadata;
    // Runs parallel to the first ten entries of `keys`. The null at index 3 holds the place of
    // `authors`, a list decoded separately; without it `comments` and the fields after it would
    // each take the value of the key before their own.
    std::optional<std::string>* texts[] = {
        &metadata.name,          &metadata.version,   &metadata.short_version, nullptr,
        &metadata.comments,      &metadata.copyright, &metadata.license,       &metadata.website,
        &metadata.website_label, &metadata.credits};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        if (texts[i] == nullptr)
            continue;
        auto text = optional_member<std::string>(object, keys[i]);
        if (!text)
            return Error{member_error(keys[i], text.error())};
        *texts[i] = std::move(*text);
    }
    auto list = optional_member(object, "authors", authors);
    if (!list)
        return Error{"`authors`: " + list.error()};
    metadata.authors = std::move(*list);
    auto icon = optional_member(object, "icon", decode_image_value);
    if (!icon)
        return Error{"`icon`: " + icon.error()};
    about.icon = std::move(*icon);
    return about;
}

// Takes an array of exactly a resource id and a kind, such as `[7, "Check"]`. `[7, "Menu"]`
// decodes too, since only the name is checked; whether the kind fits is settled where the
// description is used.
std::optional<ExistingItemDescription> existing(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2)
        return std::nullopt;
    auto rid = bridge::from_json<std::uint32_t>(value[0]);
    auto kind = decode_menu_kind(value[1]);
    if (!rid || !kind)
        return std::nullopt;
    return ExistingItemDescription{*rid, *kind};
}

std::optional<PredefinedDescription> predefined(const nlohmann::json& object) {
    Members members(object);
    PredefinedDescription description;
    description.item = members.required<PredefinedValue>("item", decode_predefined_value);
    description.text = members.optional<std::string>("text");
    return members.ok() ? std::optional(std::move(description)) : std::nullopt;
}

std::optional<CheckDescription> check(const nlohmann::json& object) {
    Members members(object);
    CheckDescription description;
    description.text = members.required<std::string>("text");
    description.checked = members.required<bool>("checked");
    description.handler = members.optional<bridge::ChannelReference>("handler");
    description.id = members.optional<std::string>("id");
    // Absent means enabled. An `enabled` that does not decode also gives true here, but it has
    // already spoiled the form.
    description.enabled = members.optional<bool>("enabled").value_or(true);
    description.accelerator = members.optional<std::string>("accelerator");
    return members.ok() ? std::optional(std::move(description)) : std::nullopt;
}

std::optional<IconDescription> icon(const nlohmann::json& object) {
    Members members(object);
    IconDescription description;
    description.text = members.required<std::string>("text");
    description.icon = members.required<IconValue>("icon", decode_icon_value);
    description.handler = members.optional<bridge::ChannelReference>("handler");
    description.id = members.optional<std::string>("id");
    description.enabled = members.optional<bool>("enabled").value_or(true);
    description.accelerator = members.optional<std::string>("accelerator");
    return members.ok() ? std::optional(std::move(description)) : std::nullopt;
}

// How many more levels of submenus the descriptions being decoded may open, and whether one
// went deeper. Going deeper fails the whole value rather than one form of it, so that a
// submenu too deep cannot pass as a normal item; and it stops the decoding before it recurses
// any further.
struct Nesting {
    std::size_t levels_left = platform::menu_depth_limit;
    bool exceeded = false;
};

Result<std::vector<ItemDescription>> decode_descriptions(const nlohmann::json& value,
                                                         Nesting& nesting);

std::optional<SubmenuDescription> submenu(const nlohmann::json& object, Nesting& nesting) {
    // With a limit of 2, the outermost submenu sees 2, the one inside it 1, and a third sees 0 and
    // is refused, so exactly as many levels as the limit can open.
    if (nesting.levels_left == 0) {
        nesting.exceeded = true;
        return std::nullopt;
    }
    Members members(object);
    SubmenuDescription description;
    description.text = members.required<std::string>("text");
    // A separate count for the children leaves `nesting` as it was, so submenus side by side each
    // get the same number of levels.
    Nesting inner{nesting.levels_left - 1};
    description.items = members.required<std::vector<ItemDescription>>(
        "items",
        [&inner](const nlohmann::json& items) { return decode_descriptions(items, inner); });
    // Members drops the error text of `items`, so the flag is the one sign of excess depth that
    // gets out. Plain assignment loses nothing: decoding stops at the first submenu that goes too
    // deep, so the flag was still false on entry.
    nesting.exceeded = inner.exceeded;
    description.id = members.optional<std::string>("id");
    description.enabled = members.optional<bool>("enabled").value_or(true);
    description.icon = members.optional<IconValue>("icon", decode_icon_value);
    return members.ok() ? std::optional(std::move(description)) : std::nullopt;
}

std::optional<NormalDescription> normal(const nlohmann::json& object) {
    Members members(object);
    NormalDescription description;
    description.text = members.required<std::string>("text");
    description.handler = members.optional<bridge::ChannelReference>("handler");
    description.id = members.optional<std::string>("id");
    description.enabled = members.optional<bool>("enabled").value_or(true);
    description.accelerator = members.optional<std::string>("accelerator");
    return members.ok() ? std::optional(std::move(description)) : std::nullopt;
}

// Tries one form; a form whose required members are not all there (missing or null) fails
// without decoding anything, which saves decoding most of an ordinary item four times.
template <typename Form, typename Decode>
bool try_form(const nlohmann::json& value, std::initializer_list<std::string_view> required,
              Decode decode, std::optional<ItemDescription>& out) {
    if (out)
        return true;
    for (std::string_view key : required) {
        const auto found = value.find(key);
        if (found == value.end() || found->is_null())
            return false;
    }
    if (std::optional<Form> form = decode(value))
        out = ItemDescription{std::move(*form)};
    return out.has_value();
}

// An array can only be an existing item, the other forms are objects, and the order of trying
// decides between those. An item with `text` and a `checked` that does not decode is not refused
// for it: the check form fails, and the normal form takes the item by its text if its other
// members decode.
Result<ItemDescription> decode_description(const nlohmann::json& value, Nesting& nesting) {
    std::optional<ItemDescription> description;
    if (auto found = existing(value))
        return ItemDescription{*found};
    const auto nested = [&nesting](const nlohmann::json& object) {
        return submenu(object, nesting);
    };
    // The flag is asked even after a match, because a submenu nested too deep still has a `text`
    // and so can match the normal form.
    if (value.is_object() &&
        (try_form<PredefinedDescription>(value, {"item"}, predefined, description) ||
         try_form<CheckDescription>(value, {"text", "checked"}, check, description) ||
         try_form<IconDescription>(value, {"text", "icon"}, icon, description) ||
         try_form<SubmenuDescription>(value, {"text", "items"}, nested, description) ||
         try_form<NormalDescription>(value, {"text"}, normal, description)) &&
        !nesting.exceeded)
        return std::move(*description);
    if (nesting.exceeded)
        return Error{too_deep_error()};
    return Error{"data did not match any variant of untagged enum MenuItemDescription"};
}

Result<std::vector<ItemDescription>> decode_descriptions(const nlohmann::json& value,
                                                         Nesting& nesting) {
    if (!value.is_array())
        return Error{"invalid type: expected a sequence of item descriptions"};
    std::vector<ItemDescription> descriptions;
    descriptions.reserve(value.size());
    for (const auto& element : value) {
        auto description = TRY(decode_description(element, nesting));
        descriptions.push_back(std::move(description));
    }
    return descriptions;
}
} // namespace

// The comparison is exact, so `menu` is an unknown variant.
Result<MenuKind> decode_menu_kind(const nlohmann::json& value) {
    auto name = TRY(bridge::from_json<std::string>(value));
    for (const auto& [kind, candidate] : kind_names)
        if (candidate == name)
            return kind;
    return Error{"unknown variant `" + name +
                 "`, expected one of `Menu`, `MenuItem`, `Predefined`, `Submenu`, `Check`, "
                 "`Icon`"};
}

std::string_view menu_kind_name(MenuKind kind) {
    for (const auto& [candidate, name] : kind_names)
        if (candidate == kind)
            return name;
    return {};
}

std::string too_deep_error() {
    return "menu error: submenus nest at most " + std::to_string(platform::menu_depth_limit) +
           " levels deep";
}

Result<PredefinedValue> decode_predefined_value(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        auto role = platform::role_from_name(name);
        // An unknown name leaves `role` empty, which does not equal About, so it falls through to
        // the next test.
        if (role == platform::PredefinedRole::About)
            return Error{"invalid type: unit variant, expected newtype variant `About`"};
        if (!role)
            return Error{"unknown variant `" + name + "`, expected a predefined item name"};
        return PredefinedValue{*role, std::nullopt};
    }
    if (value.is_object() && value.size() == 1 && value.contains("About")) {
        const auto& metadata = value["About"];
        if (metadata.is_null())
            return PredefinedValue{platform::PredefinedRole::About, std::nullopt};
        auto about = TRY(decode_about(metadata));
        return PredefinedValue{platform::PredefinedRole::About, std::move(about)};
    }
    return Error{"expected a predefined item name or an object with the one member `About`"};
}

Result<ItemDescription> decode_item_description(const nlohmann::json& value) {
    Nesting nesting;
    return decode_description(value, nesting);
}

// The levels are counted from the list itself, not from the menu it will go into; that depth is
// tested when the items are added.
Result<std::vector<ItemDescription>> decode_item_descriptions(const nlohmann::json& value) {
    Nesting nesting;
    return decode_descriptions(value, nesting);
}

// The kind of object is not known here, so each member present has to decode even if that kind has
// no use for it: a bad `icon` fails a plain item too.
Result<MenuOptions> decode_menu_options(const nlohmann::json& value) {
    if (!value.is_object())
        return Error{"invalid type: expected an options object"};
    MenuOptions options;
    // The first member that does not decode fails the whole object, named in the error.
    std::optional<std::string> failure;
    // Once a member has failed the remaining reads do nothing, so the order of the calls below
    // decides which of several bad members is reported.
    const auto read = [&](std::string_view key, auto& field, auto decode) {
        if (failure)
            return;
        auto member = optional_member(value, key, decode);
        if (!member)
            failure = member_error(key, member.error());
        else
            field = std::move(*member);
    };
    read("id", options.id, bridge::from_json<std::string>);
    read("text", options.text, bridge::from_json<std::string>);
    read("enabled", options.enabled, bridge::from_json<bool>);
    read("checked", options.checked, bridge::from_json<bool>);
    read("accelerator", options.accelerator, bridge::from_json<std::string>);
    read("item", options.item, decode_predefined_value);
    read("icon", options.icon, decode_icon_value);
    read("items", options.items, decode_item_descriptions);
    if (failure)
        return Error{*failure};
    return options;
}

} // namespace studio::commands
