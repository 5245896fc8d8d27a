/*
 * Lets pages keep images made from raw pixels and read them back by number. Creating an image
 * stores it in the resource table of the sender's web view and replies with its id; the reading
 * commands pass that id through one shared lookup in the same table. An id is therefore resolved
 * only among the resources of the web view that asks. The commands that would need a decoder
 * answer with an error.
 */
#include "commands/image_family.h"

#include "bridge/byte_array_json.h"
#include "bridge/table_family.h"
#include "commands/desktop_target.h"
#include "platform/image.h"

#include <utility>
#include <vector>

namespace studio::commands {

namespace {

using bridge::Invocation;

// The sender's web view's table, where its images live.
Result<std::shared_ptr<platform::ResourceTable>> own_table(const Invocation& invocation) {
    platform::Desktop& desktop = invocation.desktop;
    return desktop.resources.web_view(invocation.source.page.document().web_view);
}

Result<bridge::InvokeResponse> new_image(const Invocation& invocation) {
    bridge::CommandArguments arguments = invocation.arguments();
    bridge::Bytes rgba = TRY(arguments.required<bridge::Bytes>("rgba"));
    std::uint32_t width = TRY(arguments.required<std::uint32_t>("width"));
    std::uint32_t height = TRY(arguments.required<std::uint32_t>("height"));
    std::shared_ptr<platform::ResourceTable> table = TRY(own_table(invocation));
    // The pixels are moved into the image, so `rgba` must not be used after this. If the table
    // refuses the image, its error is returned and the page gets no id.
    platform::ResourceId id =
        TRY(table->add(std::make_shared<platform::Image>(std::move(rgba), width, height)));
    // The page gets the id as a plain number, the form in which it later sends it as "rid".
    return bridge::json_reply(nlohmann::json(static_cast<std::uint32_t>(id)));
}

// The image the call's "rid" names in the sender's table.
Result<std::shared_ptr<platform::Image>> image_of(const Invocation& invocation) {
    std::uint32_t rid = TRY(invocation.arguments().required<std::uint32_t>("rid"));
    std::shared_ptr<platform::ResourceTable> table = TRY(own_table(invocation));
    const platform::ResourceId id{rid};
    std::shared_ptr<platform::Image> image = table->get<platform::Image>(id);
    // Turning a null result into an error here means that callers of this function need no null
    // test of their own.
    if (!image) {
        return platform::invalid_resource_id(id);
    }
    return image;
}

// The shared pointer keeps the pixels alive while they are written out, even if the table lets go
// of the image meanwhile. The bytes are appended directly to the reply's JSON text, with no JSON
// value built here.
Result<bridge::InvokeResponse> rgba(const Invocation& invocation) {
    std::shared_ptr<platform::Image> image = TRY(image_of(invocation));
    bridge::JsonReply reply;
    bridge::append_byte_array_json(reply.json_text, image->rgba());
    return bridge::InvokeResponse(std::move(reply));
}

Result<bridge::InvokeResponse> size(const Invocation& invocation) {
    std::shared_ptr<platform::Image> image = TRY(image_of(invocation));
    // Ordered JSON keeps "width" ahead of "height"; the plain type would sort the keys.
    return bridge::ordered_json_reply(
        nlohmann::ordered_json{{"width", image->width()}, {"height", image->height()}});
}

// This build decodes no image format, so images come only as raw pixels.
bridge::TableFamily::Command not_built_in(std::string command) {
    return [command = std::move(command)](const Invocation&) {
        return bridge::error_reply(
            "image decoding is not built in: `" + command +
            "` needs image format support (PNG or ICO) that this program was built without");
    };
}

} // namespace

std::unique_ptr<bridge::CommandFamily> make_image_family() {
    return std::make_unique<bridge::TableFamily>(
        "image", std::vector<std::pair<std::string, bridge::TableFamily::Command>>{
                     {"new", new_image},
                     {"rgba", rgba},
                     {"size", size},
                     {"from_bytes", not_built_in("from_bytes")},
                     {"from_path", not_built_in("from_path")},
                 });
}

} // namespace studio::commands
