#pragma once

namespace studio::platform {

// Anything a page holds by resource id: images, menus and menu items. A family derives one
// class per kind of object and looks ids up by that class; a look-up by a base class answers
// every class derived from it, so kinds that pages must tell apart do not derive from each
// other.
class Resource {
  public:
    Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource() = default;
};

} // namespace studio::platform
