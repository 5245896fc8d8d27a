#pragma once

#include "platform/resource_id.h"
#include "platform/resource_table.h"
#include "platform/web_view_id.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace studio::platform {

// Every resource table of the run: one per web view, one per window and one for the
// application. Pages create their resources in their web view's table; the other two are
// searched when a page closes an id.
//
// A command holds its table by the shared pointer, which keeps the table alive even if its
// owner goes away first; a table released that way is emptied and no longer listed.
class ResourceTables {
  public:
    explicit ResourceTables(ResourceTable::RandomSource random = support::random_u32);

    // Each table is created on first use.
    std::shared_ptr<ResourceTable> web_view(WebViewId id);
    std::shared_ptr<ResourceTable> window(std::string_view label);
    std::shared_ptr<ResourceTable> application() const { return m_application; }

    // Closes the id in the web view's table, else in its window's, else in the application's;
    // answers whether one of them held it.
    bool close(WebViewId web_view, std::string_view window_label, ResourceId id);

    // The web view went away for good; a reload keeps its table.
    void release_web_view(WebViewId id);
    void release_window(std::string_view label);
    // Before exit: the application's table, then each window's, then each web view's.
    void release_all();

  private:
    ResourceTable::RandomSource m_random;
    std::shared_ptr<ResourceTable> m_application;
    std::map<std::string, std::shared_ptr<ResourceTable>, std::less<>> m_windows;
    std::map<WebViewId, std::shared_ptr<ResourceTable>> m_web_views;
};

} // namespace studio::platform
