#pragma once

#include <mutex>

namespace studio::platform {

// Holds one resource table's lock. A thread holds at most one table lock at a time: a second
// one, on another table or the same, could deadlock against a thread that takes them in the
// other order (or against itself), so asking for it stops the program at once instead.
class ResourceTableLock {
  public:
    explicit ResourceTableLock(std::mutex& mutex);
    ResourceTableLock(const ResourceTableLock&) = delete;
    ResourceTableLock& operator=(const ResourceTableLock&) = delete;
    ~ResourceTableLock();

  private:
    std::unique_lock<std::mutex> m_lock;
};

// Whether this thread holds a resource table's lock now.
bool holds_resource_table_lock();

} // namespace studio::platform
