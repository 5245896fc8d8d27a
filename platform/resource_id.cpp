/*
 * Words the error for a rejected id, cast first because std::to_string takes no scoped enum.
 */
#include "platform/resource_id.h"

#include <string>

namespace studio::platform {

Error invalid_resource_id(ResourceId id) {
    return Error{"The resource id " + std::to_string(static_cast<std::uint32_t>(id)) +
                 " is invalid."};
}

} // namespace studio::platform
