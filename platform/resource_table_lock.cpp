#include "platform/resource_table_lock.h"

#include <cstdio>
#include <cstdlib>

namespace studio::platform {

namespace {

thread_local bool t_holds_table_lock = false;

} // namespace

ResourceTableLock::ResourceTableLock(std::mutex& mutex) {
    if (t_holds_table_lock) {
        std::fputs("a thread asked for a second resource table lock\n", stderr);
        std::abort();
    }
    m_lock = std::unique_lock(mutex);
    t_holds_table_lock = true;
}

ResourceTableLock::~ResourceTableLock() {
    t_holds_table_lock = false;
}

bool holds_resource_table_lock() {
    return t_holds_table_lock;
}

} // namespace studio::platform
