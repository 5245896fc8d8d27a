/*
 * Claims a folder by holding an flock on an open descriptor; the object owns that descriptor, a
 * move hands it on, and closing it gives the claim up.
 */
#include "shell/data_folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace studio::shell {

Result<DataFolderLock> DataFolderLock::take(const std::filesystem::path& folder) {
    std::error_code failure;
    // The error code is not read: if the folder is still missing, the open below fails and yields
    // the lock that holds nothing.
    std::filesystem::create_directories(folder, failure);
    const auto path = folder / "instance.lock";
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return DataFolderLock(-1);
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return DataFolderLock(descriptor);
    // close() may overwrite errno, so it is saved first. EWOULDBLOCK is the one reason that means
    // the lock is already taken.
    const int reason = errno;
    ::close(descriptor);
    if (reason != EWOULDBLOCK)
        return DataFolderLock(-1);
    return Error{"another instance of the program is running and uses the website data folder " +
                 folder.string()};
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace studio::shell
