#include "platform/resource_table.h"

#include <utility>

namespace studio::platform {

ResourceTable::ResourceTable(RandomSource random) : m_random(std::move(random)) {}

Result<ResourceId> ResourceTable::Locked::add(std::shared_ptr<Resource> resource) {
    // An id already used in this table is drawn again; another table may use the same one.
    for (;;) {
        Result<std::uint32_t> drawn = m_table.m_random();
        if (!drawn) {
            m_not_added.push_back(std::move(resource));
            return Error{drawn.error()};
        }
        // try_emplace leaves the resource alone when the id is taken.
        auto [entry, added] =
            m_table.m_resources.try_emplace(ResourceId{*drawn}, std::move(resource));
        if (added) {
            return entry->first;
        }
    }
}

Result<ResourceId> ResourceTable::add(std::shared_ptr<Resource> resource) {
    return lock().add(std::move(resource));
}

bool ResourceTable::close(ResourceId id) {
    Resources::node_type closed;
    {
        ResourceTableLock lock(m_mutex);
        closed = m_resources.extract(id);
    }
    return !closed.empty();
}

void ResourceTable::clear() {
    Resources cleared;
    {
        ResourceTableLock lock(m_mutex);
        cleared.swap(m_resources);
    }
}

} // namespace studio::platform
