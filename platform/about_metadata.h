#pragma once

#include "platform/image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace studio::platform {

// The record an About item carries; every field is optional.
struct AboutMetadata {
    std::optional<std::string> name;
    std::optional<std::string> version;
    std::optional<std::string> short_version;
    std::optional<std::vector<std::string>> authors;
    std::optional<std::string> comments;
    std::optional<std::string> copyright;
    std::optional<std::string> license;
    std::optional<std::string> website;
    std::optional<std::string> website_label;
    std::optional<std::string> credits;
    // Pixels that fill their size, like a menu icon's.
    std::shared_ptr<const Image> icon;
};

} // namespace studio::platform
