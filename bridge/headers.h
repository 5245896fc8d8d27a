#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace studio::bridge {

// Request headers by name, compared without regard to ASCII letter case as HTTP does.
class Headers {
  public:
    // Sets a header; a later value for the same name replaces the earlier one.
    void set(std::string_view name, std::string value);
    std::optional<std::string_view> get(std::string_view name) const;
    std::size_t size() const { return m_values.size(); }

  private:
    std::map<std::string, std::string> m_values;
};

// Visible ASCII as the bridge understands it: bytes 32 to 126 and the tab.
bool is_visible_ascii(std::string_view text);

// Whether a header name and value may travel in a request, as HTTP allows them.
bool is_valid_header_name(std::string_view name);
bool is_valid_header_value(std::string_view value);

} // namespace studio::bridge
