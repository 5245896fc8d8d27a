/*
 * Decodes JSON from a page into an image or icon value. The JSON type alone picks the shape: text
 * is a path, an array is encoded bytes, a number is a resource id and an object is raw pixels.
 * Once a shape is picked, a failed conversion ends the attempt, and no other shape is tried.
 */
#include "commands/image_value.h"

#include "bridge/json_conversion.h"

namespace studio::commands {

namespace {

std::optional<ImageValue> image(const nlohmann::json& value) {
    if (value.is_string())
        return ImagePath{value.get<std::string>()};
    if (value.is_array()) {
        auto bytes = bridge::from_json<bridge::Bytes>(value);
        return bytes ? std::optional<ImageValue>(EncodedImage{std::move(*bytes)}) : std::nullopt;
    }
    if (value.is_number()) {
        auto rid = bridge::from_json<std::uint32_t>(value);
        return rid ? std::optional<ImageValue>(ImageResource{*rid}) : std::nullopt;
    }
    if (!value.is_object())
        return std::nullopt;
    const auto rgba = value.find("rgba");
    const auto width = value.find("width");
    const auto height = value.find("height");
    // All three members are required; any others in the object are ignored.
    if (rgba == value.end() || width == value.end() || height == value.end())
        return std::nullopt;
    auto pixels = bridge::from_json<bridge::Bytes>(*rgba);
    auto w = bridge::from_json<std::uint32_t>(*width);
    auto h = bridge::from_json<std::uint32_t>(*height);
    if (!pixels || !w || !h)
        return std::nullopt;
    return RgbaImage{std::move(*pixels), *w, *h};
}

} // namespace

Result<ImageValue> decode_image_value(const nlohmann::json& value) {
    if (auto decoded = image(value))
        return std::move(*decoded);
    return Error{"data did not match any variant of untagged enum ImageValue"};
}

Result<IconValue> decode_icon_value(const nlohmann::json& value) {
    // Native names must be tested first: image() accepts any string as a path, so after it no
    // native icon would ever be found.
    if (value.is_string() && platform::is_native_icon_name(value.get_ref<const std::string&>()))
        return IconValue{platform::NativeIcon{value.get<std::string>()}};
    if (auto decoded = image(value))
        return IconValue{std::move(*decoded)};
    return Error{"data did not match any variant of untagged enum IconValue"};
}

} // namespace studio::commands
