#pragma once

#include "platform/resource.h"
#include "platform/resource_id.h"
#include "support/random.h"
#include "support/result.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace studio::platform {

// The resources that one owner (a web view, a window or the application) holds for its pages,
// by id.
//
// A command's look-ups and additions form one edit of its table. No resource is destroyed while
// an edit is open: releasing a menu may release objects that other tables name, and a release in
// the middle of a command would change tables under it. Whatever leaves a table is therefore
// released only once no edit is open, and one edit is open at a time, across all tables:
// opening another, or closing or clearing any table, while one is open stops the program.
class ResourceTable {
  public:
    // Where ids come from. Tests script the draws; the program always uses the system's
    // cryptographic source, so a page cannot guess an id it was never given.
    using RandomSource = std::function<Result<std::uint32_t>()>;

    explicit ResourceTable(RandomSource random = support::random_u32);
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;

    // The table open for one command, from its first look-up to its last addition, so that
    // nothing it looked up is closed under it. What the command looked up stays in the table
    // while the edit is open, so dropping it releases nothing; an object the command makes
    // itself is best made before the edit is opened and handed to add, which keeps it until the
    // edit closes even when it fails.
    class Edit {
      public:
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        ~Edit();

        // Fails only when the random source does; the resource is then released once the
        // edit closes.
        Result<ResourceId> add(std::shared_ptr<Resource> resource);

        // Nothing when the id is absent or names a resource that is not a T.
        template <std::derived_from<Resource> T> std::shared_ptr<T> get(ResourceId id) const {
            auto entry = m_table.m_resources.find(id);
            if (entry == m_table.m_resources.end()) {
                return nullptr;
            }
            return std::dynamic_pointer_cast<T>(entry->second);
        }

      private:
        friend class ResourceTable;
        explicit Edit(ResourceTable& table);

        ResourceTable& m_table;
        // Released after the destructor's body has closed the edit.
        std::vector<std::shared_ptr<Resource>> m_not_added;
    };

    [[nodiscard]] Edit edit() { return Edit(*this); }

    Result<ResourceId> add(std::shared_ptr<Resource> resource);
    template <std::derived_from<Resource> T> std::shared_ptr<T> get(ResourceId id) {
        return edit().get<T>(id);
    }
    // Removes the resource and answers whether the table held the id.
    bool close(ResourceId id);
    void clear();

    // Whether an edit of some table is open now.
    static bool edit_open();

  private:
    using Resources = std::unordered_map<ResourceId, std::shared_ptr<Resource>>;

    RandomSource m_random;
    Resources m_resources;
};

} // namespace studio::platform
