/*
 * Checks the set of tables kept for web views, windows and the application as a whole. Owner names
 * five places a resource can be put; table_of turns one into its table and name_of into the name
 * its probe logs, so the log tells which owner let go and in what order. The tests use this to
 * follow an id through the search order of close, to see that releasing one owner spares the
 * others, and to check the order of release_all. Logs are declared before the tables, because
 * probes left over are released with the tables and still write to them.
 */
#include "platform/resource_tables.h"
#include "probe_resource.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace studio::platform {
namespace {

// The view that close starts from in these tests; second_view stands for a neighbour whose
// resources must stay put.
constexpr WebViewId first_view{1};
constexpr WebViewId second_view{2};

// Every table draws the same id, so one id can stand in several tables at once. Only one
// resource may be added to each table, or the redraw would never end.
ResourceTable::RandomSource always(std::uint32_t value) {
    return [value]() -> Result<std::uint32_t> {
        return value;
    };
}

// The first three are what close(first_view, "main", id) searches; the other two lie outside that
// search.
enum class Owner { WebView, Window, Application, OtherWebView, OtherWindow };

// The text doubles as the probe's name, so expected logs are written with these same words.
const char* name_of(Owner owner) {
    switch (owner) {
    case Owner::WebView:
        return "web view";
    case Owner::Window:
        return "window";
    case Owner::Application:
        return "application";
    case Owner::OtherWebView:
        return "other web view";
    case Owner::OtherWindow:
        return "other window";
    }
    // Not reached for a listed owner; it gives the function a value after a switch without a
    // default, which lets a compiler point out an owner that was added but not handled.
    return "";
}

// Asks for the table in the ordinary way, so it also makes one where the owner has none yet.
std::shared_ptr<ResourceTable> table_of(ResourceTables& tables, Owner owner) {
    switch (owner) {
    case Owner::WebView:
        return tables.web_view(first_view);
    case Owner::Window:
        return tables.window("main");
    case Owner::Application:
        return tables.application();
    case Owner::OtherWebView:
        return tables.web_view(second_view);
    case Owner::OtherWindow:
        return tables.window("other");
    }
    return nullptr;
}

TEST(ResourceTables, EachOwnerHasOneTableMadeOnFirstUse) {
    ResourceTables tables;
    // Compares the pointers, so this asks for the same table and not merely for equal contents.
    EXPECT_EQ(tables.web_view(first_view), tables.web_view(first_view));
    EXPECT_NE(tables.web_view(first_view), tables.web_view(second_view));
    EXPECT_EQ(tables.window("main"), tables.window("main"));
    EXPECT_NE(tables.window("main"), tables.window("other"));
    EXPECT_EQ(tables.application(), tables.application());

    // Puts a resource in one table only; the same id must then find nothing in the three others.
    Result<ResourceId> id = tables.web_view(first_view)->add(std::make_shared<Resource>());
    ASSERT_TRUE(id.ok()) << id.error();
    EXPECT_EQ(tables.web_view(second_view)->get<Resource>(*id), nullptr);
    EXPECT_EQ(tables.window("main")->get<Resource>(*id), nullptr);
    EXPECT_EQ(tables.application()->get<Resource>(*id), nullptr);
}

TEST(ResourceTables, CloseTriesTheWebViewThenItsWindowThenTheApplication) {
    struct Case {
        std::vector<Owner> holders;
        // What each close of the id releases, until one answers that nothing held it.
        std::vector<std::string> closed;
    };
    const Case cases[] = {
        {{Owner::Application, Owner::Window, Owner::WebView},
         {"web view", "window", "application"}},
        {{Owner::Application, Owner::Window}, {"window", "application"}},
        {{Owner::Application, Owner::OtherWebView}, {"application"}},
        {{Owner::OtherWebView, Owner::OtherWindow}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        // Each table built by this set draws 7, so the close below meets the same id at several
        // owners.
        ResourceTables tables(always(7));
        for (Owner holder : c.holders) {
            ASSERT_TRUE(table_of(tables, holder)
                            ->add(std::make_shared<ProbeResource>(name_of(holder), log))
                            .ok());
        }
        // One close releases at most one resource, so the loop peels off the holders one by one
        // and stops at the first false.
        while (tables.close(first_view, "main", ResourceId{7})) {
        }
        // Holders are added with the application first, yet the web view's resource goes first:
        // the order comes from the search and not from when something was added. With only the
        // other web view and other window as holders, the first close is already false and the log
        // stays empty.
        EXPECT_EQ(log, c.closed) << "first holder: "
                                 << (c.holders.empty() ? "none" : name_of(c.holders.front()));
    }
}

// Releasing this resource closes another in a different table, as releasing a menu may.
class ClosesOnRelease : public Resource {
  public:
    ClosesOnRelease(std::shared_ptr<ResourceTable> table, ResourceId id)
        : m_table(std::move(table)), m_id(id) {}
    // Asks for a table lock, so it may only run once the table that held this object has let go of
    // its own.
    ~ClosesOnRelease() override { m_table->close(m_id); }

  private:
    // Shared ownership keeps the other table alive until this destructor has used it.
    std::shared_ptr<ResourceTable> m_table;
    ResourceId m_id;
};

TEST(ResourceTables, ReleasingAResourceMayCloseOneInAnotherTable) {
    std::vector<std::string> log;
    ResourceTables tables;
    // Added first, since the outer resource needs its id.
    Result<ResourceId> inner =
        tables.application()->add(std::make_shared<ProbeResource>("application", log));
    ASSERT_TRUE(inner.ok()) << inner.error();
    Result<ResourceId> outer =
        tables.web_view(first_view)
            ->add(std::make_shared<ClosesOnRelease>(tables.application(), *inner));
    ASSERT_TRUE(outer.ok()) << outer.error();

    // Closing the outer resource in the web view's table runs its destructor, which closes the
    // inner one in the application's table. If the first lock were still held, the program would
    // stop here.
    EXPECT_TRUE(tables.close(first_view, "main", *outer));
    EXPECT_EQ(log, std::vector<std::string>{"application"});
}

TEST(ResourceTables, ReleasingOneOwnerLeavesTheOthers) {
    struct Case {
        const char* name;
        std::function<void(ResourceTables&)> release;
        std::vector<std::string> released;
    };
    // The last two rows release owners that never had a table, which must do nothing at all.
    const Case cases[] = {
        {"web view", [](ResourceTables& t) { t.release_web_view(first_view); }, {"web view"}},
        {"window", [](ResourceTables& t) { t.release_window("main"); }, {"window"}},
        {"unknown web view", [](ResourceTables& t) { t.release_web_view(WebViewId{9}); }, {}},
        {"unknown window", [](ResourceTables& t) { t.release_window("gone"); }, {}},
    };
    const Owner owners[] = {Owner::WebView, Owner::Window, Owner::Application, Owner::OtherWebView,
                            Owner::OtherWindow};
    for (const Case& c : cases) {
        std::vector<std::string> log;
        ResourceTables tables;
        std::vector<std::pair<Owner, ResourceId>> added;
        // All five owners get a resource in every case, so one released by mistake shows up in the
        // log.
        for (Owner owner : owners) {
            Result<ResourceId> id =
                table_of(tables, owner)->add(std::make_shared<ProbeResource>(name_of(owner), log));
            ASSERT_TRUE(id.ok()) << id.error();
            added.emplace_back(owner, *id);
        }

        c.release(tables);
        EXPECT_EQ(log, c.released) << c.name;
        for (const auto& [owner, id] : added) {
            bool was_released =
                std::find(c.released.begin(), c.released.end(), name_of(owner)) != c.released.end();
            // For a released owner table_of makes a new, empty table, so the old id finds nothing;
            // for the others the probe must still be there.
            EXPECT_EQ(table_of(tables, owner)->get<ProbeResource>(id) == nullptr, was_released)
                << c.name << ": " << name_of(owner);
        }
    }
}

TEST(ResourceTables, ReleaseAllGoesApplicationThenWindowsThenWebViews) {
    std::vector<std::string> log;
    ResourceTables tables;
    // The order of adding is mixed on purpose, so that the expected order cannot come from it.
    for (Owner owner : {Owner::WebView, Owner::OtherWindow, Owner::OtherWebView, Owner::Window,
                        Owner::Application}) {
        ASSERT_TRUE(table_of(tables, owner)
                        ->add(std::make_shared<ProbeResource>(name_of(owner), log))
                        .ok());
    }

    tables.release_all();
    // Stops here if an entry is missing, since the sorting below reaches into the log by position.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "application");
    // Windows among themselves, and web views among themselves, go in no promised order.
    std::sort(log.begin() + 1, log.begin() + 3);
    // Sorts within the group only: a window released among the web views would stay on the wrong
    // side and fail the comparison.
    std::sort(log.begin() + 3, log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"application", "other window", "window",
                                             "other web view", "web view"}));
}

TEST(ResourceTables, ATableHeldPastItsReleaseIsEmptiedAndNoLongerListed) {
    std::vector<std::string> log;
    ResourceTables tables;
    // A second owner, so the table itself lives on after its release.
    std::shared_ptr<ResourceTable> held = tables.web_view(first_view);
    Result<ResourceId> id = held->add(std::make_shared<ProbeResource>("image", log));
    ASSERT_TRUE(id.ok()) << id.error();

    tables.release_web_view(first_view);
    EXPECT_EQ(log, std::vector<std::string>{"image"});
    // The old table still takes resources, but only whoever holds it can reach them.
    EXPECT_TRUE(held->add(std::make_shared<Resource>()).ok());
    // held is still alive, so the new table cannot happen to sit at the same address.
    EXPECT_NE(tables.web_view(first_view), held);
}

} // namespace
} // namespace studio::platform
