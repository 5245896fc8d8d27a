#pragma once

#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace studio::support {

// A MIME type parsed by the WHATWG MIME Sniffing rules, as read from a Content-Type
// header. Type, subtype and parameter names are lowercased; parameter values keep their
// case, with the quoting of quoted values removed.
class MediaType {
  public:
    // The input is a header value taken byte for byte (each byte one code point).
    // Fails when the type or subtype is missing or not an HTTP token.
    static Result<MediaType> parse(std::string_view input);

    const std::string& type() const { return m_type; }
    const std::string& subtype() const { return m_subtype; }
    // "type/subtype", without parameters.
    std::string essence() const { return m_type + "/" + m_subtype; }

    // Parameters in the order they first appeared; a repeated name keeps its first value.
    const std::vector<std::pair<std::string, std::string>>& parameters() const {
        return m_parameters;
    }
    // Looks a parameter up by its lowercased name.
    std::optional<std::string_view> parameter(std::string_view name) const;

  private:
    std::string m_type;
    std::string m_subtype;
    std::vector<std::pair<std::string, std::string>> m_parameters;
};

} // namespace studio::support
