#pragma once

#include <optional>
#include <string>

namespace studio::context {

// Who the program is: the identity section of the configuration record.
struct Identity {
    std::optional<std::string> product_name;
    std::optional<std::string> version;
    // Reverse-domain form; names the per-application directories.
    std::string identifier;
    std::optional<std::string> schema_reference;
    std::optional<std::string> executable_name;
};

// The compiled-in identity ("tolvenique-studio", "1.0.3", "com.tolvenique.studio").
Identity make_identity();

} // namespace studio::context
