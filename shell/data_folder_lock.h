#pragma once

#include "support/result.h"

#include <filesystem>

namespace studio::shell {

// This process's claim on the website data folder, so that no two web engines ever write one
// store at once. The lock is the kernel's (`flock` on `instance.lock` in the folder): it holds
// until the process ends however it ends, and no child process inherits it.
class DataFolderLock {
  public:
    // Fails only when another process holds the folder. A folder that cannot be created or
    // written gives a lock that holds nothing: no engine can store anything there either.
    static Result<DataFolderLock> take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    bool held() const { return m_descriptor >= 0; }

  private:
    explicit DataFolderLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor = -1;
};

} // namespace studio::shell
