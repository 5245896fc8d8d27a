#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace studio::context {

// The body of a scheme answer, text or bytes, owned and handed on as it was made: a reply of
// megabytes is never copied into another buffer on its way to the engine.
class ResponseBody {
  public:
    ResponseBody() = default;
    ResponseBody(std::string text) : m_storage(std::move(text)) {}
    ResponseBody(std::vector<std::uint8_t> bytes) : m_storage(std::move(bytes)) {}

    std::string_view view() const;
    std::size_t size() const { return view().size(); }

  private:
    std::variant<std::string, std::vector<std::uint8_t>> m_storage;
};

} // namespace studio::context
