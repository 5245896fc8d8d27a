/*
 * Gives text and bytes one borrowed character view, valid while the body stays alive and
 * unchanged.
 */
#include "context/response_body.h"

namespace studio::context {

std::string_view ResponseBody::view() const {
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&m_storage)) {
        return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
    }
    return std::get<std::string>(m_storage);
}

} // namespace studio::context
