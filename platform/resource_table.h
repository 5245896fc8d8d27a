#pragma once

#include "platform/resource.h"
#include "platform/resource_id.h"
#include "platform/resource_table_lock.h"
#include "support/random.h"
#include "support/result.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace studio::platform {

// The resources that one owner (a web view, a window or the application) holds for its pages,
// by id. The table has a lock of its own because a family's asynchronous work may reach it
// from the task pool while the main thread serves other requests.
//
// No resource is destroyed while the lock is held: releasing a menu may release objects that
// other tables name, and a thread that holds one table lock may not take another. Whatever
// leaves the table is therefore released only after the lock is.
class ResourceTable {
  public:
    // Where ids come from. Tests script the draws; the program always uses the system's
    // cryptographic source, so a page cannot guess an id it was never given.
    using RandomSource = std::function<Result<std::uint32_t>()>;

    explicit ResourceTable(RandomSource random = support::random_u32);
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;

    // The table held locked for one command, from its first look-up to its last addition, so
    // that nothing it looked up is closed under it and nobody sees half of its additions.
    // What the command looked up stays in the table while the view lives, so dropping it
    // releases nothing; an object the command makes itself is best made before the view is
    // taken and handed to add, which keeps it until the lock is released even when it fails.
    class Locked {
      public:
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

        // Fails only when the random source does; the resource is then released once the
        // lock is.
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
        explicit Locked(ResourceTable& table) : m_table(table), m_lock(table.m_mutex) {}

        ResourceTable& m_table;
        // Declared before the lock, so destroyed after it is released.
        std::vector<std::shared_ptr<Resource>> m_not_added;
        ResourceTableLock m_lock;
    };

    [[nodiscard]] Locked lock() { return Locked(*this); }

    Result<ResourceId> add(std::shared_ptr<Resource> resource);
    template <std::derived_from<Resource> T> std::shared_ptr<T> get(ResourceId id) {
        return lock().get<T>(id);
    }
    // Removes the resource and answers whether the table held the id.
    bool close(ResourceId id);
    void clear();

  private:
    using Resources = std::unordered_map<ResourceId, std::shared_ptr<Resource>>;

    RandomSource m_random;
    std::mutex m_mutex;
    Resources m_resources;
};

} // namespace studio::platform
