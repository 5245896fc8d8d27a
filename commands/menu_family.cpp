#include "commands/menu_family.h"

#include "bridge/table_family.h"
#include "commands/accelerator_text.h"
#include "commands/menu_builder.h"
#include "commands/menu_resources.h"
#include "commands/popup_position.h"

#include <algorithm>
#include <array>
#include <functional>

namespace studio::commands {

namespace {

using nlohmann::json;
using platform::MenuKind;

constexpr std::string_view unexpected_kind = "unexpected menu item kind";

// The value a description decoder gives.
template <typename Decode>
using Decoded = std::remove_cvref_t<decltype(*std::declval<Decode>()(json()))>;

// One command while it runs: its arguments, the edit of the calling web view's table, and
// what it makes.
class MenuCall {
  public:
    MenuCall(const bridge::Invocation& invocation, MenuHandlers& handlers)
        : m_invocation(invocation), m_arguments(invocation.arguments()),
          m_table_owner(
              invocation.desktop.resources.web_view(invocation.source.page.document().web_view)),
          m_table(m_table_owner->edit()),
          m_builder(m_table, handlers, invocation, invocation.desktop.menus.application_name()) {}

    platform::Desktop& desktop() const { return m_invocation.desktop; }
    const bridge::CommandArguments& arguments() const { return m_arguments; }
    platform::ResourceTable::Edit& table() { return m_table; }
    MenuBuilder& builder() { return m_builder; }

    // An argument decoded by one of the description decoders, failing as an argument error.
    template <typename Decode>
    Result<Decoded<Decode>> decoded(std::string_view key, Decode decode) {
        const json raw = TRY(m_arguments.required<json>(key));
        auto value = decode(raw);
        if (!value)
            return m_arguments.invalid(key, value.error());
        return value;
    }
    template <typename Decode>
    Result<std::optional<Decoded<Decode>>> decoded_optional(std::string_view key, Decode decode) {
        const std::optional<json> raw = TRY(m_arguments.optional<json>(key));
        if (!raw)
            return std::optional<Decoded<Decode>>();
        auto value = decode(*raw);
        if (!value)
            return m_arguments.invalid(key, value.error());
        return std::optional<Decoded<Decode>>(std::move(*value));
    }

    Result<std::shared_ptr<platform::MenuNode>> container(std::uint32_t rid, MenuKind kind) {
        const platform::ResourceId id{rid};
        std::shared_ptr<platform::MenuNode> node;
        if (kind == MenuKind::Menu)
            node = find_menu(m_table, id);
        else if (kind == MenuKind::Submenu)
            node = find_item(m_table, id, MenuKind::Submenu);
        else
            return Error{std::string(unexpected_kind)};
        if (!node)
            return platform::invalid_resource_id(id);
        return node;
    }

    Result<std::shared_ptr<platform::MenuItem>> item(std::uint32_t rid, MenuKind kind,
                                                     std::initializer_list<MenuKind> served) {
        if (std::ranges::find(served, kind) == served.end())
            return Error{std::string(unexpected_kind)};
        const platform::ResourceId id{rid};
        auto found = find_item(m_table, id, kind);
        if (!found)
            return platform::invalid_resource_id(id);
        return found;
    }

    Result<std::shared_ptr<platform::Menu>> menu(std::uint32_t rid) {
        const platform::ResourceId id{rid};
        auto found = find_menu(m_table, id);
        if (!found)
            return platform::invalid_resource_id(id);
        return found;
    }

    // [resource id, identifier] of a new reference to the menu.
    Result<json> answer_menu(std::shared_ptr<platform::Menu> menu) {
        std::string id = menu->id();
        auto rid = TRY(add_menu(m_table, std::move(menu)));
        return json::array({static_cast<std::uint32_t>(rid), id});
    }
    // [resource id, identifier, kind] of a new reference to the item.
    Result<json> answer_item(std::shared_ptr<platform::MenuItem> item) {
        std::string id = item->id();
        const MenuKind kind = item->kind();
        auto rid = TRY(add_item(m_table, std::move(item)));
        return json::array({static_cast<std::uint32_t>(rid), id, menu_kind_name(kind)});
    }

    // The window a pop-up or window menu is for: the one named, else the caller's.
    Result<std::string> window_label() {
        // A `window` argument of the wrong type is an error; only an absent one falls back to the
        // caller. Whether the window exists is left for the commands to ask.
        auto named = TRY(m_arguments.optional<std::string>("window"));
        return named.value_or(m_invocation.source.window_label);
    }

  private:
    const bridge::Invocation& m_invocation;
    bridge::CommandArguments m_arguments;
    std::shared_ptr<platform::ResourceTable> m_table_owner;
    platform::ResourceTable::Edit m_table;
    MenuBuilder m_builder;
};

// The commands never make a chain of submenus deeper than the limit, and no menu made some
// other way is shown either: showing it walks every level.
Status within_depth_limit(const platform::MenuNode& node) {
    if (node.height() > platform::menu_depth_limit)
        return Error{too_deep_error()};
    return success();
}

// The order of steps matters: arguments are decoded first, then the object is made, then it enters
// the table, and only after that are handlers registered. An error on the way therefore stores no
// new object and drops the queued handlers with the call.
Result<json> new_object(MenuCall& call) {
    auto kind = TRY(call.decoded("kind", decode_menu_kind));
    auto given = TRY(call.decoded_optional("options", decode_menu_options));
    auto handler = TRY(call.arguments().required<bridge::ChannelReference>("handler"));
    // Moved, not copied: the items of one call may number many thousands.
    MenuOptions options = std::move(given).value_or(MenuOptions{});
    auto& builder = call.builder();
    const auto accelerator =
        options.accelerator ? parse_accelerator(*options.accelerator) : std::nullopt;
    // Shared by the kinds made directly from it. A menu takes only the id and the items from the
    // options, and a predefined item goes without these fields.
    const platform::MenuItemFields fields{options.id, options.text.value_or(""),
                                          options.enabled.value_or(true), accelerator};
    const auto items = std::move(options.items).value_or(std::vector<ItemDescription>{});

    std::shared_ptr<platform::Menu> menu;
    std::shared_ptr<platform::MenuItem> item;
    switch (kind) {
    case MenuKind::Menu:
        menu = platform::Menu::create(options.id);
        TRY(builder.add_items(*menu, items, MenuBuilder::Placement::Append));
        break;
    case MenuKind::Submenu: {
        std::optional<platform::MenuIcon> icon;
        if (options.icon) {
            icon = TRY(builder.icon(*options.icon));
        }
        item = platform::MenuItem::submenu(fields);
        item->set_icon(std::move(icon));
        TRY(builder.add_items(*item, items, MenuBuilder::Placement::Append));
        break;
    }
    case MenuKind::MenuItem:
        item = platform::MenuItem::normal(fields);
        break;
    case MenuKind::Predefined: {
        if (!options.item)
            return call.arguments().invalid("options",
                                            "missing field `item` for kind `Predefined`");
        // Goes through the builder, which resolves About metadata and supplies the application
        // name. The id in the options is not passed on; the answer carries the one the item
        // reports.
        ItemDescription description{PredefinedDescription{*options.item, options.text}};
        item = TRY(builder.item(description));
        break;
    }
    case MenuKind::Check:
        item = platform::MenuItem::check(fields, options.checked.value_or(false));
        break;
    case MenuKind::Icon: {
        platform::MenuIcon icon = platform::NativeIcon{"User"};
        if (options.icon) {
            icon = TRY(builder.icon(*options.icon));
        }
        item = platform::MenuItem::icon(fields, std::move(icon));
        break;
    }
    }
    // Exactly one of `menu` and `item` is set by the switch. The id is taken now because the next
    // statement moves the pointer into the table.
    const std::string id = menu ? menu->id() : item->id();
    auto rid = TRY(menu ? add_menu(call.table(), std::move(menu))
                        : add_item(call.table(), std::move(item)));
    // The object's own handler joins those of its children, which `add_items` queued, and all are
    // registered together now that the table has accepted the object.
    builder.handle(id, handler);
    builder.keep_handlers();
    return json::array({static_cast<std::uint32_t>(rid), id});
}

Result<json> create_default(MenuCall& call) {
    return call.answer_menu(call.desktop().menus.create_default());
}

Result<json> add_items(MenuCall& call, MenuBuilder::Placement placement) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto kind = TRY(call.decoded("kind", decode_menu_kind));
    auto items = TRY(call.decoded("items", decode_item_descriptions));
    std::size_t position = 0;
    if (placement == MenuBuilder::Placement::Insert) {
        position = TRY(call.arguments().required<std::uint32_t>("position"));
    }
    auto node = TRY(call.container(rid, kind));
    // The builder does not check the position, so it is done here. A position equal to the count
    // is allowed and means the end: a menu of 3 takes 0 to 3 and refuses 4. Append and prepend
    // pass with 0.
    if (position > node->children().size())
        return Error{"menu error: position " + std::to_string(position) +
                     " is past the end of a menu of " + std::to_string(node->children().size()) +
                     " items"};
    // Not wrapped in TRY, because the handlers must be kept even on failure: if the second of
    // three items fails, the first is already in the menu and would stay there without its
    // handler.
    auto added = call.builder().add_items(*node, items, placement, position);
    call.builder().keep_handlers();
    if (!added)
        return Error{added.error()};
    return json(nullptr);
}

Result<json> remove(MenuCall& call) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto kind = TRY(call.decoded("kind", decode_menu_kind));
    // The general decoder reads the argument, and then the array form of id and kind is the only
    // one let through; a full description names no object that could be a child already.
    auto item = TRY(call.decoded("item", [](const json& value) -> Result<ExistingItemDescription> {
        auto decoded = TRY(decode_item_description(value));
        if (const auto* existing = std::get_if<ExistingItemDescription>(&decoded.form))
            return *existing;
        return Error{"invalid type: expected a resource id and a kind"};
    }));
    auto node = TRY(call.container(rid, kind));
    auto child = TRY(call.item(item.rid, item.kind,
                               {MenuKind::MenuItem, MenuKind::Predefined, MenuKind::Submenu,
                                MenuKind::Check, MenuKind::Icon}));
    // Only the link to the parent is cut. The table is left alone, so the page can go on using the
    // item by its resource id.
    if (!node->remove(*child))
        return Error{"menu error: This menu item is not a child of this `Menu` or `Submenu`"};
    return json(nullptr);
}

Result<json> remove_at(MenuCall& call) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto kind = TRY(call.decoded("kind", decode_menu_kind));
    auto position = TRY(call.arguments().required<std::uint32_t>("position"));
    auto node = TRY(call.container(rid, kind));
    // A position past the end answers null rather than an error: in a menu of 3, position 2 is the
    // last that removes and 3 gives null.
    if (position >= node->children().size())
        return json(nullptr);
    // The item that came out gets a table entry of its own, by which the page can keep using it.
    return call.answer_item(node->remove_at(position));
}

Result<json> items(MenuCall& call) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto kind = TRY(call.decoded("kind", decode_menu_kind));
    auto node = TRY(call.container(rid, kind));
    json answer = json::array();
    for (const auto& child : node->children()) {
        auto entry = TRY(call.answer_item(child));
        answer.push_back(std::move(entry));
    }
    return answer;
}

// Looks at direct children only, not inside submenus, and the first match wins when several share
// an id. No match answers null.
Result<json> get(MenuCall& call) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto kind = TRY(call.decoded("kind", decode_menu_kind));
    auto id = TRY(call.arguments().required<std::string>("id"));
    auto node = TRY(call.container(rid, kind));
    for (const auto& child : node->children())
        if (child->id() == id)
            return call.answer_item(child);
    return json(nullptr);
}

// The menu that was replaced goes back to the page as a new reference, so it can be put back
// later; the answer is null when there was none.
Result<json> set_as_app_menu(MenuCall& call) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto menu = TRY(call.menu(rid));
    TRY(within_depth_limit(*menu));
    auto replaced = call.desktop().menus.set_app_menu(menu);
    return replaced ? call.answer_menu(std::move(replaced)) : json(nullptr);
}

Result<json> set_as_window_menu(MenuCall& call) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto label = TRY(call.window_label());
    // Asked before the menu is looked up, so without such a window the answer is null even if
    // `rid` names no menu.
    auto state = TRY(call.desktop().windows.state(label, platform::WindowPlacement::Omitted));
    if (!state)
        return json(nullptr);
    auto menu = TRY(call.menu(rid));
    TRY(within_depth_limit(*menu));
    auto replaced = call.desktop().menus.set_window_menu(label, menu);
    return replaced && *replaced ? call.answer_menu(std::move(*replaced)) : json(nullptr);
}

// One body for the two commands that differ only in the `platform::Menus` member called through
// `assign`. The page sends no kind, as only a submenu will do, and hears nothing of what was
// replaced.
Result<json>
set_system_submenu(MenuCall& call,
                   void (platform::Menus::*assign)(std::shared_ptr<platform::MenuItem>)) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto submenu = TRY(call.item(rid, MenuKind::Submenu, {MenuKind::Submenu}));
    TRY(within_depth_limit(*submenu));
    (call.desktop().menus.*assign)(submenu);
    return json(nullptr);
}

// Each list is what one group of commands passes as `served`. A predefined item appears in the
// first alone: its text can be read and set, but not its enabled state, accelerator or icon. An
// initializer_list only points at its elements; at namespace scope those live for the whole run,
// so the lists can be passed by value.
constexpr std::initializer_list<MenuKind> text_kinds = {
    MenuKind::MenuItem, MenuKind::Submenu, MenuKind::Predefined, MenuKind::Check, MenuKind::Icon};
constexpr std::initializer_list<MenuKind> enabled_kinds = {MenuKind::MenuItem, MenuKind::Check,
                                                           MenuKind::Submenu, MenuKind::Icon};
constexpr std::initializer_list<MenuKind> accelerator_kinds = {MenuKind::Check, MenuKind::Icon,
                                                               MenuKind::MenuItem};
constexpr std::initializer_list<MenuKind> icon_kinds = {MenuKind::Submenu, MenuKind::Icon};

// The item named by `rid` and `kind`, when `kind` is one the command serves.
Result<std::shared_ptr<platform::MenuItem>> target(MenuCall& call,
                                                   std::initializer_list<MenuKind> served) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto kind = TRY(call.decoded("kind", decode_menu_kind));
    return call.item(rid, kind, served);
}

// The commands for the checked state take no `kind` argument, since they serve check items alone.
Result<std::shared_ptr<platform::MenuItem>> check_target(MenuCall& call) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    return call.item(rid, MenuKind::Check, {MenuKind::Check});
}

Result<json> text(MenuCall& call) {
    auto item = TRY(target(call, text_kinds));
    return json(item->text());
}

Result<json> set_text(MenuCall& call) {
    auto item = TRY(target(call, text_kinds));
    auto text = TRY(call.arguments().required<std::string>("text"));
    item->set_text(text);
    return json(nullptr);
}

Result<json> is_enabled(MenuCall& call) {
    auto item = TRY(target(call, enabled_kinds));
    return json(item->enabled());
}

Result<json> set_enabled(MenuCall& call) {
    auto item = TRY(target(call, enabled_kinds));
    auto enabled = TRY(call.arguments().required<bool>("enabled"));
    item->set_enabled(enabled);
    return json(nullptr);
}

Result<json> is_checked(MenuCall& call) {
    auto item = TRY(check_target(call));
    return json(item->checked());
}

Result<json> set_checked(MenuCall& call) {
    auto item = TRY(check_target(call));
    auto checked = TRY(call.arguments().required<bool>("checked"));
    item->set_checked(checked);
    return json(nullptr);
}

Result<json> set_accelerator(MenuCall& call) {
    auto item = TRY(target(call, accelerator_kinds));
    auto text = TRY(call.arguments().optional<std::string>("accelerator"));
    // An invalid text removes the shortcut like null does; neither is an error.
    item->set_accelerator(text ? parse_accelerator(*text) : std::nullopt);
    return json(nullptr);
}

Result<json> set_icon(MenuCall& call) {
    auto item = TRY(target(call, icon_kinds));
    auto value = TRY(call.decoded_optional("icon", decode_icon_value));
    if (!value) {
        item->set_icon(std::nullopt);
        return json(nullptr);
    }
    // Resolved before the item is touched, so an image that fails leaves the old icon in place.
    auto icon = TRY(call.builder().icon(*value));
    item->set_icon(std::move(icon));
    return json(nullptr);
}

// The pop-up to show once the edit of the table has closed; none when there is nothing to show.
struct PopupRequest {
    std::string window;
    // Shared ownership keeps the menu alive after the unlock, even if the page drops its resource
    // id meanwhile.
    std::shared_ptr<platform::MenuNode> items;
    std::optional<platform::LogicalPoint> at;
};

Result<std::optional<PopupRequest>> popup_request(MenuCall& call) {
    auto rid = TRY(call.arguments().required<std::uint32_t>("rid"));
    auto kind = TRY(call.decoded("kind", decode_menu_kind));
    auto label = TRY(call.window_label());
    auto position = TRY(call.decoded_optional("at", decode_popup_position));
    // No such window gives an empty request, not an error, and the page then gets null.
    auto state = TRY(call.desktop().windows.state(label, platform::WindowPlacement::Omitted));
    if (!state)
        return std::optional<PopupRequest>();
    auto node = TRY(call.container(rid, kind));
    TRY(within_depth_limit(*node));
    std::optional<platform::LogicalPoint> at;
    if (position) {
        // The pop-up takes logical points, so physical ones are divided by the window's scale: 300
        // by 150 at a scale of 2 becomes 150 by 75. Logical positions are divided by 1.
        const double scale =
            position->unit == PopupPosition::Unit::Physical ? (*state).scale_factor : 1.0;
        at = platform::LogicalPoint{position->x / scale, position->y / scale};
    }
    return std::optional<PopupRequest>(PopupRequest{label, node, at});
}

using Command = std::function<Result<json>(MenuCall&)>;

const std::array<std::pair<std::string_view, Command>, 21>& immediate_commands() {
    using Placement = MenuBuilder::Placement;
    // Static because `table_commands` keeps references to these entries in its lambdas. The size
    // is written both in the return type and here, and `popup` is absent because it answers later.
    static const std::array<std::pair<std::string_view, Command>, 21> commands = {{
        {"new", new_object},
        {"create_default", create_default},
        {"append",
         [](MenuCall& call) {
             return add_items(call, Placement::Append);
         }},
        {"prepend",
         [](MenuCall& call) {
             return add_items(call, Placement::Prepend);
         }},
        {"insert",
         [](MenuCall& call) {
             return add_items(call, Placement::Insert);
         }},
        {"remove", remove},
        {"remove_at", remove_at},
        {"items", items},
        {"get", get},
        {"set_as_app_menu", set_as_app_menu},
        {"set_as_window_menu", set_as_window_menu},
        {"set_as_windows_menu_for_nsapp",
         [](MenuCall& call) {
             return set_system_submenu(call, &platform::Menus::set_windows_menu);
         }},
        {"set_as_help_menu_for_nsapp",
         [](MenuCall& call) {
             return set_system_submenu(call, &platform::Menus::set_help_menu);
         }},
        {"text", text},
        {"set_text", set_text},
        {"is_enabled", is_enabled},
        {"set_enabled", set_enabled},
        {"is_checked", is_checked},
        {"set_checked", set_checked},
        {"set_accelerator", set_accelerator},
        {"set_icon", set_icon},
    }};
    return commands;
}

// Answers once the pop-up has closed; the answer reaches the page only if it still shows the
// document that asked.
void popup(MenuHandlers& handlers, const bridge::Invocation& invocation,
           bridge::Responder responder) {
    Result<std::optional<PopupRequest>> request = [&] {
        MenuCall call(invocation, handlers);
        return popup_request(call);
    }();
    if (!request) {
        responder.respond(bridge::error_reply(request.error()));
        return;
    }
    if (!*request) {
        responder.respond(bridge::json_reply(nullptr));
        return;
    }
    auto waiting = std::make_shared<bridge::Responder>(std::move(responder));
    const bool shown = invocation.desktop.menus.popup(
        (*request)->window, (*request)->items, (*request)->at,
        [waiting] { waiting->respond(bridge::json_reply(nullptr)); });
    if (!shown)
        waiting->respond(bridge::json_reply(nullptr));
}

// The table of the family: each command runs over a MenuCall, which holds the calling web
// view's table open for editing until the command has returned, before its answer goes out.
std::vector<std::pair<std::string, bridge::TableFamily::Command>>
table_commands(const std::shared_ptr<MenuHandlers>& handlers) {
    std::vector<std::pair<std::string, bridge::TableFamily::Command>> table;
    // Named members, not a structured binding: clang before 16 cannot capture one.
    for (const auto& entry : immediate_commands()) {
        const auto& command = entry.second;
        table.emplace_back(std::string(entry.first),
                           [handlers, &command](const bridge::Invocation& invocation)
                               -> Result<bridge::InvokeResponse> {
                               MenuCall call(invocation, *handlers);
                               return bridge::json_reply(TRY(command(call)));
                           });
    }
    return table;
}

class MenuFamily final : public bridge::TableFamily {
  public:
    MenuFamily(platform::WebViews& web_views, std::shared_ptr<MenuHandlers> handlers)
        : TableFamily("menu", table_commands(handlers),
                      {.scope = bridge::CommandScope::Plugin,
                       .page_script = {},
                       .later_commands = {{"popup",
                                           [handlers](const bridge::Invocation& invocation,
                                                      bridge::Responder responder) {
                                               popup(*handlers, invocation, std::move(responder));
                                           }}}}),
          m_handlers(std::move(handlers)) {
        // The capture reads `m_handlers` because the `handlers` parameter has been moved from by
        // now.
        web_views.on_document_gone([handlers = m_handlers](const platform::DocumentHandle& gone) {
            handlers->release(gone);
        });
    }

    void on_run_event(const platform::RunEvent& event) override {
        // The id is the one under which `keep_handlers` registered the handler; other events are
        // passed over.
        if (const auto* menu = std::get_if<platform::MenuEvent>(&event))
            m_handlers->deliver(menu->id);
    }

  private:
    // Shared with the commands and the web views' document-gone watcher, which may outlive
    // the family.
    std::shared_ptr<MenuHandlers> m_handlers;
};

} // namespace

std::unique_ptr<bridge::CommandFamily> make_menu_family(platform::WebViews& web_views) {
    return std::make_unique<MenuFamily>(web_views, std::make_shared<MenuHandlers>());
}

} // namespace studio::commands
