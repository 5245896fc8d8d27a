/*
 * Turns decoded menu item descriptions into platform menu items and attaches them to a menu node.
 * add_items() and item() call each other, so a submenu's children are built and attached to it
 * before the submenu joins its own parent. Images and existing items named by resource id are
 * looked up in the shared resource table edit. Handlers gather in a pending list as items are
 * made, and reach the handler registry only when keep_handlers() runs, so a refused item leaves
 * none behind.
 */
#include "commands/menu_builder.h"

#include "commands/accelerator_text.h"
#include "commands/menu_resources.h"

#include <limits>

namespace studio::commands {

namespace {

using platform::MenuItem;

// Absent text and text that does not parse both give none, so a bad shortcut never stops its item
// from being made.
std::optional<platform::Accelerator> accelerator(const std::optional<std::string>& text) {
    return text ? parse_accelerator(*text) : std::nullopt;
}

// Pixels are drawn only when their count fills the size; anything else would read past the
// end or show garbage. Width times height always fits 64 bits but four bytes a pixel may not,
// so the bytes are compared by division, which cannot wrap round to a count that matches.
Status check_size(const platform::Image& image) {
    // Widened before multiplying: in 32 bits, 65536 by 65536 would come out as 0.
    const std::uint64_t pixels = std::uint64_t{image.width()} * image.height();
    const std::uint64_t bytes = image.rgba().size();
    // The remainder test is needed because division truncates: for 2 by 3 pixels, 24 bytes pass,
    // but 25 would also divide to 6. A size of zero with no bytes passes.
    if (bytes % 4 == 0 && bytes / 4 == pixels)
        return success();
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // For 2^31 by 2^31 there are 2^62 pixels, whose byte count would wrap to 0, so the text names
    // the 64-bit limit instead.
    const std::string expected =
        pixels <= most / 4 ? std::to_string(pixels * 4) : "more than " + std::to_string(most);
    return Error{"expected RGBA image data of " + std::to_string(image.width()) + " by " +
                 std::to_string(image.height()) + " pixels (" + expected + " bytes), found " +
                 std::to_string(bytes) + " bytes"};
}

} // namespace

MenuBuilder::MenuBuilder(platform::ResourceTable::Edit& table, MenuHandlers& handlers,
                         const bridge::Invocation& call, std::string app_name)
    : m_table(table), m_handlers(handlers), m_call(call), m_app_name(std::move(app_name)) {}

// A resource is shared with the table, while inline RGBA data becomes a new image. Both go through
// the same size check, so a stored image is checked again at each use.
Result<std::shared_ptr<const platform::Image>> MenuBuilder::pixels(const ImageValue& value) {
    std::shared_ptr<const platform::Image> image;
    if (std::holds_alternative<ImagePath>(value))
        return Error{"expected RGBA image data, found a file path"};
    if (std::holds_alternative<EncodedImage>(value))
        return Error{"expected RGBA image data, found raw bytes"};
    if (const auto* resource = std::get_if<ImageResource>(&value)) {
        const platform::ResourceId id{resource->rid};
        image = m_table.get<platform::Image>(id);
        if (!image)
            return platform::invalid_resource_id(id);
    } else {
        const auto& rgba = std::get<RgbaImage>(value);
        image = std::make_shared<platform::Image>(rgba.rgba, rgba.width, rgba.height);
    }
    TRY(check_size(*image));
    return image;
}

Result<platform::MenuIcon> MenuBuilder::icon(const IconValue& value) {
    if (const auto* native = std::get_if<platform::NativeIcon>(&value))
        return platform::MenuIcon{*native};
    auto image = TRY(pixels(std::get<ImageValue>(value)));
    return platform::MenuIcon{std::move(image)};
}

Result<platform::AboutMetadata> MenuBuilder::about(const AboutDescription& about) {
    platform::AboutMetadata metadata = about.metadata;
    if (about.icon) {
        metadata.icon = TRY(pixels(*about.icon));
    }
    return metadata;
}

Result<std::shared_ptr<MenuItem>> MenuBuilder::existing(const ExistingItemDescription& existing) {
    // A whole menu is refused before the lookup, even when its id is valid, because only items can
    // be placed in a node.
    if (existing.kind == platform::MenuKind::Menu)
        return Error{"unexpected menu item kind"};
    const platform::ResourceId id{existing.rid};
    auto item = find_item(m_table, id, existing.kind);
    if (!item)
        return platform::invalid_resource_id(id);
    return item;
}

Result<std::shared_ptr<MenuItem>> MenuBuilder::item(const ItemDescription& description) {
    const auto& form = description.form;
    if (const auto* found = std::get_if<ExistingItemDescription>(&form))
        return existing(*found);
    if (const auto* predefined = std::get_if<PredefinedDescription>(&form)) {
        std::optional<platform::AboutMetadata> metadata;
        if (predefined->item.about) {
            metadata = TRY(about(*predefined->item.about));
        }
        // A predefined item takes its text from its role, the app name and the optional override,
        // and never queues a handler.
        return MenuItem::predefined(predefined->item.role, m_app_name, predefined->text,
                                    std::move(metadata));
    }
    if (const auto* check = std::get_if<CheckDescription>(&form)) {
        auto item = MenuItem::check(
            {check->id, check->text, check->enabled, accelerator(check->accelerator)},
            check->checked);
        // Queued under the id the finished item reports rather than the one in the description, so
        // the two cannot differ.
        if (check->handler)
            handle(item->id(), *check->handler);
        return item;
    }
    if (const auto* icon_item = std::get_if<IconDescription>(&form)) {
        auto shown = TRY(icon(icon_item->icon));
        auto item = MenuItem::icon({icon_item->id, icon_item->text, icon_item->enabled,
                                    accelerator(icon_item->accelerator)},
                                   std::move(shown));
        if (icon_item->handler)
            handle(item->id(), *icon_item->handler);
        return item;
    }
    if (const auto* submenu = std::get_if<SubmenuDescription>(&form)) {
        std::optional<platform::MenuIcon> shown;
        if (submenu->icon) {
            shown = TRY(icon(*submenu->icon));
        }
        auto item = MenuItem::submenu({submenu->id, submenu->text, submenu->enabled, std::nullopt});
        item->set_icon(std::move(shown));
        // A child that fails makes the whole submenu fail, and the caller gets the error instead
        // of a partly filled submenu.
        TRY(add_items(*item, submenu->items, Placement::Append));
        return item;
    }
    // The last form left: std::get throws for any other, so a new form needs its own branch above.
    const auto& normal = std::get<NormalDescription>(form);
    auto item =
        MenuItem::normal({normal.id, normal.text, normal.enabled, accelerator(normal.accelerator)});
    if (normal.handler)
        handle(item->id(), *normal.handler);
    return item;
}

Status MenuBuilder::add_items(platform::MenuNode& node,
                              const std::vector<ItemDescription>& descriptions, Placement placement,
                              std::size_t position) {
    // Lives until the function returns, early errors included, so it spans every change made to
    // this node here.
    platform::MenuNode::ChangeBatch batch(node);
    for (const auto& description : descriptions) {
        // The handlers of an item that is not added are not registered either.
        const std::size_t pending = m_pending.size();
        auto made = item(description);
        // An existing item may be the node itself or one of its ancestors, so this is asked before
        // anything is attached. The test of `made` must come first, since a failed result has no
        // item to look at.
        if (made && !node.can_hold(**made))
            made = Error{"menu error: a submenu cannot hold itself or a menu that holds it"};
        else if (made && !node.can_hold_within_depth_limit(**made))
            made = Error{too_deep_error()};
        if (!made) {
            // Also drops what nested calls queued. With 2 handlers pending, a submenu whose first
            // two children queue one each and whose third fails goes from 4 back to 2, while
            // handlers of siblings already added stay.
            m_pending.resize(pending);
            return Error{made.error()};
        }
        // Given A, B, C, Append keeps that order, Prepend leaves C, B, A at the front, and Insert
        // at 2 puts them at 2, 3 and 4. Only Insert reads `position`.
        switch (placement) {
        case Placement::Append:
            node.append(std::move(*made));
            break;
        case Placement::Prepend:
            node.insert(0, std::move(*made));
            break;
        case Placement::Insert:
            node.insert(position++, std::move(*made));
            break;
        }
    }
    return success();
}

void MenuBuilder::handle(const std::string& id, bridge::ChannelReference handler) {
    m_pending.emplace_back(id, handler);
}

// Building never calls this, so the caller must once its items are in place. The list is emptied
// before the loop, so a second call does not open the same channels again.
void MenuBuilder::keep_handlers() {
    for (auto& [id, handler] : std::exchange(m_pending, {}))
        m_handlers.set(id, m_call.open_channel(handler));
}

} // namespace studio::commands
