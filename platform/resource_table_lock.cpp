/*
 * Pairs a table's mutex with a per-thread flag, so that a thread asking for a second table lock
 * stops with a fatal error before it can deadlock.
 */
#include "platform/resource_table_lock.h"

#include "support/fatal_error.h"

namespace studio::platform {

namespace {

thread_local bool t_holds_table_lock = false;

} // namespace

ResourceTableLock::ResourceTableLock(std::mutex& mutex) {
    if (t_holds_table_lock)
        support::fatal_error("a thread asked for a second resource table lock");
    m_lock = std::unique_lock(mutex);
    // Set only once the mutex is held, so a failed lock leaves the flag clear.
    t_holds_table_lock = true;
}

ResourceTableLock::~ResourceTableLock() {
    t_holds_table_lock = false;
}

bool holds_resource_table_lock() {
    return t_holds_table_lock;
}

} // namespace studio::platform
