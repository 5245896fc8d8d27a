/*
 * Keeps resources under drawn ids and lets one edit at a time work on them. Opening an edit sets a
 * flag shared by all tables, and its destructor clears it. The table's own add, close and clear
 * each open a short edit, so they too need the flag to be clear when called.
 */
#include "platform/resource_table.h"

#include "platform/main_thread.h"
#include "support/fatal_error.h"

#include <utility>

namespace studio::platform {

namespace {

bool g_edit_open = false;

} // namespace

ResourceTable::ResourceTable(RandomSource random) : m_random(std::move(random)) {}

ResourceTable::Edit::Edit(ResourceTable& table) : m_table(table) {
    expect_main_thread("ResourceTable::edit");
    if (g_edit_open)
        support::fatal_error("a resource table was used while an edit was open");
    g_edit_open = true;
}

ResourceTable::Edit::~Edit() {
    g_edit_open = false;
}

Result<ResourceId> ResourceTable::Edit::add(std::shared_ptr<Resource> resource) {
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
    return edit().add(std::move(resource));
}

bool ResourceTable::close(ResourceId id) {
    // Declared outside the block so that it outlives the guard: the resource is released after the
    // flag is cleared, and its destructor may then open an edit itself.
    Resources::node_type closed;
    {
        const Edit guard(*this);
        closed = m_resources.extract(id);
    }
    return !closed.empty();
}

void ResourceTable::clear() {
    Resources cleared;
    {
        const Edit guard(*this);
        // The table is already empty when the first resource is released, which happens after the
        // guard has gone.
        cleared.swap(m_resources);
    }
}

bool ResourceTable::edit_open() {
    return g_edit_open;
}

} // namespace studio::platform
