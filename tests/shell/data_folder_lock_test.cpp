/*
 * Checks that the website data folder has one lock holder at a time. DataFolderLock::take returns
 * either a lock or an error text, and a returned lock can still report held() as false when the
 * folder could not be made. The fixture gives each test a fresh directory under /tmp and removes
 * it afterwards.
 */
#include "shell/data_folder_lock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <stdlib.h>

namespace studio::shell {
namespace {

class DataFolderLockTest : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/data-folder-lock-XXXXXX";
        // mkdtemp writes the final name into the array itself, so the path is copied to m_root
        // only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path m_root;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeUntilItLetsGo) {
    const auto folder = m_root / "share" / "com.tolvenique.studio";
    std::optional<DataFolderLock> first;
    {
        auto taken = DataFolderLock::take(folder);
        ASSERT_TRUE(taken) << taken.error();
        EXPECT_TRUE(taken->held());
        // The emptied lock dies at the closing brace; the refusal below shows that this does not
        // release the folder.
        first.emplace(std::move(*taken));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    auto second = DataFolderLock::take(folder);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error(), "another instance of the program is running and uses the website "
                              "data folder " +
                                  folder.string());

    first.reset();
    auto third = DataFolderLock::take(folder);
    ASSERT_TRUE(third) << third.error();
    EXPECT_TRUE(third->held());
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeHoldsNothingAndStopsNobody) {
    // A plain file where the folder should be: nothing can be stored there.
    std::ofstream(m_root / "share") << "not a folder";
    const auto folder = m_root / "share" / "com.tolvenique.studio";
    for (int launch = 0; launch < 2; ++launch) {
        auto lock = DataFolderLock::take(folder);
        ASSERT_TRUE(lock) << lock.error();
        EXPECT_FALSE(lock->held());
    }
}

} // namespace
} // namespace studio::shell
