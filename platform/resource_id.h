#pragma once

#include "support/result.h"

#include <cstdint>

namespace studio::platform {

// Names one resource inside one resource table. Ids are random, so a page cannot guess the id
// of a resource it was never given; the same number may name different resources in
// different tables.
enum class ResourceId : std::uint32_t {};

// The failure every family gives for an id that is absent from the tables it searched or that
// names a resource of another type: "The resource id 7 is invalid."
Error invalid_resource_id(ResourceId id);

} // namespace studio::platform
