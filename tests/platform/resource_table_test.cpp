#include "platform/resource_table.h"
#include "probe_resource.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace studio::platform {
namespace {

// Empty types that exist only to be told apart by look-ups; Submenu derives from Menu so that
// asking for a base class can be tried.
class Picture : public Resource {};
class Menu : public Resource {};
class Submenu : public Menu {};

// Answers the listed draws in order and counts how many were taken; running out fails the
// test instead of looping.
struct ScriptedDraws {
    // Listed in the order in which the table will ask for them.
    std::vector<std::uint32_t> values;
    std::size_t taken = 0;

    ResourceTable::RandomSource source() {
        // Captures this, so the draws have to outlive the table; the tests declare them first.
        return [this]() -> Result<std::uint32_t> {
            // at() throws past the end, where an index would read beyond the vector.
            return values.at(taken++);
        };
    }
};

TEST(ResourceTable, IdsAreDistinctAndNameWhatWasAdded) {
    std::vector<std::string> log;
    ResourceTable table;
    std::vector<std::pair<ResourceId, std::shared_ptr<ProbeResource>>> added;
    for (int i = 0; i < 256; ++i) {
        auto probe = std::make_shared<ProbeResource>(std::to_string(i), log);
        Result<ResourceId> id = table.add(probe);
        ASSERT_TRUE(id.ok()) << id.error();
        // Keeps a second owner, so the look-up below can be compared with the very object that was
        // added.
        added.emplace_back(*id, probe);
    }
    std::set<ResourceId> ids;
    for (const auto& [id, probe] : added) {
        ids.insert(id);
        EXPECT_EQ(table.get<ProbeResource>(id), probe);
    }
    EXPECT_EQ(ids.size(), added.size());
}

TEST(ResourceTable, AnIdInUseIsDrawnAgain) {
    // The first add takes 7. The second draws 7 and 7 again, both in use, and settles on 9, which
    // makes four draws. The last 7 is left for the add after the close.
    ScriptedDraws draws{.values = {7, 7, 7, 9, 7}};
    ResourceTable table(draws.source());

    EXPECT_EQ(*table.add(std::make_shared<Picture>()), ResourceId{7});
    EXPECT_EQ(*table.add(std::make_shared<Picture>()), ResourceId{9});
    EXPECT_EQ(draws.taken, 4u);

    // Once closed, the id is free again.
    EXPECT_TRUE(table.close(ResourceId{7}));
    EXPECT_EQ(*table.add(std::make_shared<Picture>()), ResourceId{7});
    EXPECT_EQ(draws.taken, 5u);
}

TEST(ResourceTable, AFailedDrawAddsNothingAndReleasesTheResourceOnceTheEditCloses) {
    std::vector<std::string> log;
    ResourceTable table([]() -> Result<std::uint32_t> { return Error{"no random bytes"}; });
    {
        ResourceTable::Edit edit = table.edit();
        Result<ResourceId> id = edit.add(std::make_shared<ProbeResource>("image", log));
        ASSERT_FALSE(id.ok());
        EXPECT_EQ(id.error(), "no random bytes");
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, std::vector<std::string>{"image"});
}

// Together with finds, turns a type into a plain function pointer, so that the types can be listed
// as rows of a table.
template <typename T> std::shared_ptr<Resource> make() {
    return std::make_shared<T>();
}

template <typename T> bool finds(ResourceTable& table, ResourceId id) {
    return table.get<T>(id) != nullptr;
}

TEST(ResourceTable, LookUpAnswersOnlyTheTypeAsked) {
    struct Case {
        const char* name;
        std::shared_ptr<Resource> (*stored)();
        bool (*asked)(ResourceTable&, ResourceId);
        bool found;
    };
    // The look-up goes by the real type of the object: a Submenu answers as a Menu, but a plain
    // Menu does not answer as a Submenu.
    const Case cases[] = {
        {"picture as picture", make<Picture>, finds<Picture>, true},
        {"picture as menu", make<Picture>, finds<Menu>, false},
        {"menu as picture", make<Menu>, finds<Picture>, false},
        {"menu as submenu", make<Menu>, finds<Submenu>, false},
        {"submenu as its base class", make<Submenu>, finds<Menu>, true},
    };
    for (const Case& c : cases) {
        // A single draw is enough for the one resource per table, so 5 is present and 6 is known
        // to be absent.
        ScriptedDraws draws{.values = {5}};
        ResourceTable table(draws.source());
        ASSERT_TRUE(table.add(c.stored()).ok());
        EXPECT_EQ(c.asked(table, ResourceId{5}), c.found) << c.name;
        EXPECT_FALSE(c.asked(table, ResourceId{6})) << c.name << ", absent id";
    }
}

TEST(ResourceTable, CloseRemovesOneResourceAndReleasesItOutsideAnEdit) {
    ScriptedDraws draws{.values = {1, 2}};
    std::vector<std::string> log;
    ResourceTable table(draws.source());
    ASSERT_TRUE(table.add(std::make_shared<ProbeResource>("first", log)).ok());
    ASSERT_TRUE(table.add(std::make_shared<ProbeResource>("second", log)).ok());

    EXPECT_TRUE(table.close(ResourceId{1}));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(table.get<ProbeResource>(ResourceId{1}), nullptr);
    EXPECT_NE(table.get<ProbeResource>(ResourceId{2}), nullptr);

    EXPECT_FALSE(table.close(ResourceId{1}));
    EXPECT_FALSE(table.close(ResourceId{3}));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST(ResourceTable, ClearReleasesEveryResourceOutsideAnEdit) {
    std::vector<std::string> log;
    ResourceTable table;
    std::vector<ResourceId> ids;
    for (const char* name : {"a", "b", "c"}) {
        Result<ResourceId> id = table.add(std::make_shared<ProbeResource>(name, log));
        ASSERT_TRUE(id.ok()) << id.error();
        ids.push_back(*id);
    }

    table.clear();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    for (ResourceId id : ids) {
        EXPECT_FALSE(table.close(id));
    }
    EXPECT_TRUE(table.add(std::make_shared<Picture>()).ok());
}

TEST(ResourceTable, AdditionsOfAnEditAreVisibleAfterIt) {
    ResourceTable table;
    ResourceId menu{};
    ResourceId item{};
    {
        ResourceTable::Edit edit = table.edit();
        EXPECT_TRUE(ResourceTable::edit_open());
        Result<ResourceId> added = edit.add(std::make_shared<Menu>());
        ASSERT_TRUE(added.ok()) << added.error();
        menu = *added;
        std::shared_ptr<Menu> looked_up = edit.get<Menu>(menu);
        ASSERT_NE(looked_up, nullptr);
        added = edit.add(std::make_shared<Submenu>());
        ASSERT_TRUE(added.ok()) << added.error();
        item = *added;
    }
    EXPECT_FALSE(ResourceTable::edit_open());
    EXPECT_NE(table.get<Menu>(menu), nullptr);
    EXPECT_NE(table.get<Submenu>(item), nullptr);
}

using ResourceTableDeathTest = ::testing::Test;

TEST_F(ResourceTableDeathTest, UsingATableWhileAnEditIsOpenStopsTheProgram) {
    ResourceTable first;
    ResourceTable second;
    struct Case {
        const char* name;
        std::function<void()> use;
    };
    const Case cases[] = {
        {"a second edit of the same table",
         [&] {
             (void)first.edit();
         }},
        {"an edit of another table",
         [&] {
             (void)second.edit();
         }},
        {"closing an id of the same table",
         [&] {
             first.close(ResourceId{1});
         }},
        {"closing an id of another table",
         [&] {
             second.close(ResourceId{1});
         }},
        {"clearing another table",
         [&] {
             second.clear();
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                ResourceTable::Edit open = first.edit();
                c.use();
            },
            ::testing::ExitedWithCode(101),
            "^fatal error: a resource table was used while an edit was open\n$")
            << c.name;
    }
}

} // namespace
} // namespace studio::platform
