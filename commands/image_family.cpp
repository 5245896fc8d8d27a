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
    Result<platform::Desktop*> desktop = desktop_of(invocation);
    if (!desktop) {
        return Error{desktop.error()};
    }
    return (*desktop)->resources.web_view(invocation.page.document().web_view);
}

bridge::InvokeResponse new_image(const Invocation& invocation) {
    bridge::CommandArguments arguments = invocation.arguments();
    Result<bridge::Bytes> rgba = arguments.required<bridge::Bytes>("rgba");
    if (!rgba) {
        return bridge::error_reply(rgba.error());
    }
    Result<std::uint32_t> width = arguments.required<std::uint32_t>("width");
    if (!width) {
        return bridge::error_reply(width.error());
    }
    Result<std::uint32_t> height = arguments.required<std::uint32_t>("height");
    if (!height) {
        return bridge::error_reply(height.error());
    }
    Result<std::shared_ptr<platform::ResourceTable>> table = own_table(invocation);
    if (!table) {
        return bridge::error_reply(table.error());
    }
    Result<platform::ResourceId> id =
        (*table)->add(std::make_shared<platform::Image>(std::move(*rgba), *width, *height));
    if (!id) {
        return bridge::error_reply(id.error());
    }
    return bridge::json_reply(nlohmann::json(static_cast<std::uint32_t>(*id)));
}

// The image the call's "rid" names in the sender's table.
Result<std::shared_ptr<platform::Image>> image_of(const Invocation& invocation) {
    Result<std::uint32_t> rid = invocation.arguments().required<std::uint32_t>("rid");
    if (!rid) {
        return Error{rid.error()};
    }
    Result<std::shared_ptr<platform::ResourceTable>> table = own_table(invocation);
    if (!table) {
        return Error{table.error()};
    }
    const platform::ResourceId id{*rid};
    std::shared_ptr<platform::Image> image = (*table)->get<platform::Image>(id);
    if (!image) {
        return platform::invalid_resource_id(id);
    }
    return image;
}

bridge::InvokeResponse rgba(const Invocation& invocation) {
    Result<std::shared_ptr<platform::Image>> image = image_of(invocation);
    if (!image) {
        return bridge::error_reply(image.error());
    }
    bridge::JsonReply reply;
    bridge::append_byte_array_json(reply.json_text, (*image)->rgba());
    return reply;
}

bridge::InvokeResponse size(const Invocation& invocation) {
    Result<std::shared_ptr<platform::Image>> image = image_of(invocation);
    if (!image) {
        return bridge::error_reply(image.error());
    }
    return bridge::ordered_json_reply(
        nlohmann::ordered_json{{"width", (*image)->width()}, {"height", (*image)->height()}});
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
