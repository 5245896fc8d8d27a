/*
 * Keeps resource tables in two maps, by web view and by window label, beside one application table
 * made at construction. Asking for a web view's or a window's table creates it when needed,
 * closing an id only looks tables up, and releasing takes tables out of their map before clearing
 * them.
 */
#include "platform/resource_tables.h"

#include "platform/main_thread.h"

#include <utility>

namespace studio::platform {

namespace {

template <typename Tables, typename Key>
std::shared_ptr<ResourceTable> find_table(const Tables& tables, const Key& key) {
    auto entry = tables.find(key);
    return entry == tables.end() ? nullptr : entry->second;
}

// Looks up before building anything, so a known key costs no new table; the explicit key_type
// conversion turns a window's string_view into the std::string the map owns.
template <typename Tables, typename Key>
std::shared_ptr<ResourceTable> table_for(Tables& tables, const Key& key,
                                         const ResourceTable::RandomSource& random) {
    auto entry = tables.find(key);
    if (entry == tables.end()) {
        entry =
            tables.emplace(typename Tables::key_type(key), std::make_shared<ResourceTable>(random))
                .first;
    }
    return entry->second;
}

// The table leaves the map before its resources are released, so nothing a resource's
// destructor does can reach a table that is half released.
template <typename Tables, typename Key> void release_table(Tables& tables, const Key& key) {
    auto entry = tables.find(key);
    if (entry == tables.end()) {
        return;
    }
    // Other holders of the shared pointer may keep the table alive, so clear() releases the
    // resources now rather than when the last holder lets go.
    std::shared_ptr<ResourceTable> table = std::move(entry->second);
    tables.erase(entry);
    table->clear();
}

// The exchange leaves the member map empty and the loop walks the old one, so a destructor that
// asks for a table again adds to the new map and cannot disturb the iteration.
template <typename Tables> void release_tables(Tables& tables) {
    for (auto& [key, table] : std::exchange(tables, {})) {
        table->clear();
    }
}

} // namespace

// m_application is built from m_random, not from the parameter, which has been moved from by then;
// this relies on m_random being declared first.
ResourceTables::ResourceTables(ResourceTable::RandomSource random)
    : m_random(std::move(random)), m_application(std::make_shared<ResourceTable>(m_random)) {}

std::shared_ptr<ResourceTable> ResourceTables::web_view(WebViewId id) {
    expect_main_thread("ResourceTables::web_view");
    return table_for(m_web_views, id, m_random);
}

std::shared_ptr<ResourceTable> ResourceTables::window(std::string_view label) {
    expect_main_thread("ResourceTables::window");
    return table_for(m_windows, label, m_random);
}

bool ResourceTables::close(WebViewId web_view, std::string_view window_label, ResourceId id) {
    expect_main_thread("ResourceTables::close");
    const std::shared_ptr<ResourceTable> in_order[] = {
        find_table(m_web_views, web_view), find_table(m_windows, window_label), m_application};
    for (const std::shared_ptr<ResourceTable>& table : in_order) {
        if (table && table->close(id)) {
            return true;
        }
    }
    return false;
}

void ResourceTables::release_web_view(WebViewId id) {
    expect_main_thread("ResourceTables::release_web_view");
    release_table(m_web_views, id);
}

void ResourceTables::release_window(std::string_view label) {
    expect_main_thread("ResourceTables::release_window");
    release_table(m_windows, label);
}

void ResourceTables::release_all() {
    expect_main_thread("ResourceTables::release_all");
    m_application->clear();
    release_tables(m_windows);
    release_tables(m_web_views);
}

} // namespace studio::platform
