// Menu descriptions from a page: any JSON read as item descriptions, options, icon and image
// values and pop-up positions, every text as an accelerator; descriptions that decode are then
// made into menu objects against a table holding an image, a submenu and an item.
#include "bridge/json_body.h"
#include "commands/accelerator_text.h"
#include "commands/menu_builder.h"
#include "commands/menu_resources.h"
#include "commands/popup_position.h"
#include "platform/menu.h"
#include "tests/platform/fake_desktop.h"

using namespace studio;
using namespace studio::commands;

namespace {

// Recurses through arrays and objects; iterating an object yields its values, so its keys are not
// tried. For {"a": ["x", 1]} only "x" reaches the parser, and numbers, booleans and null end the
// descent.
void accelerators(const nlohmann::json& value) {
    if (value.is_string()) {
        (void)parse_accelerator(value.get_ref<const std::string&>());
    } else if (value.is_structured()) {
        for (const auto& element : value) {
            accelerators(element);
        }
    }
}

void build(const std::vector<ItemDescription>& descriptions) {
    std::uint32_t next = 0;
    // The callback holds a reference to the counter, so the counter has to outlive the table. Both
    // start afresh on each call, with 0 as the first number handed out, so small numbers in an
    // input can match entries.
    platform::ResourceTable table([&next]() -> Result<std::uint32_t> { return next++; });
    // The image's 16 zero bytes fit its 2 by 2 size at four bytes a pixel.
    auto edit = table.edit();
    (void)edit.add(std::make_shared<platform::Image>(std::vector<std::uint8_t>(16), 2, 2));
    // Kept in a variable because it is also the second parent that the descriptions are built
    // into, at position 0.
    auto submenu = platform::MenuItem::submenu({std::nullopt, "sub", true, std::nullopt});
    (void)add_item(edit, submenu);
    (void)add_item(edit, platform::MenuItem::check({std::nullopt, "c", true, std::nullopt}, false));
    MenuHandlers handlers;
    studio::testing::FakeDesktopParts parts;
    // Desktop holds only references, so the parts are declared first and destroyed after it.
    platform::Desktop desktop = parts.desktop();
    const bridge::Invocation call{.command = "new",
                                  .request = {},
                                  .source = {},
                                  .desktop = desktop,
                                  .parked = std::make_shared<bridge::ParkedMessages>()};
    MenuBuilder builder(edit, handlers, call, "app");
    auto menu = platform::Menu::create();
    (void)builder.add_items(*menu, descriptions, MenuBuilder::Placement::Append);
    (void)builder.add_items(*submenu, descriptions, MenuBuilder::Placement::Insert, 0);
    builder.keep_handlers();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)parse_accelerator(text);
    Result<nlohmann::json> json = bridge::parse_page_json(text);
    if (!json) {
        // Zero lets libFuzzer keep the input, so text that fails to parse can still add coverage
        // of the parser.
        return 0;
    }
    accelerators(*json);
    (void)decode_item_description(*json);
    (void)decode_icon_value(*json);
    (void)decode_image_value(*json);
    (void)decode_popup_position(*json);
    (void)decode_predefined_value(*json);
    (void)decode_menu_kind(*json);
    // The options are tested before their items are read, since either may be absent.
    if (auto options = decode_menu_options(*json); options && options->items) {
        build(*options->items);
    }
    if (auto descriptions = decode_item_descriptions(*json)) {
        build(*descriptions);
    }
    return 0;
}
