/*
 * Checks how two copies of the program notice each other: a lock per installation folder tells
 * whether one is running, and a channel carries a pair of numbers to its window. Both are tested
 * within one process.
 */
#include "platform/Instance.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempFolder.h"

namespace tessaly {
namespace {

// Points the runtime folder at a fresh temporary one, so locks of a real running copy cannot
// interfere.
struct InstanceFixture : ::testing::Test {
    InstanceFixture() { setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1); }
    ~InstanceFixture() override { unsetenv("XDG_RUNTIME_DIR"); }
    test::TempFolder dir;
};

TEST_F(InstanceFixture, ASecondCopyFindsTheFirstAndWakesItsWindow) {
    EXPECT_FALSE(InstanceLock::AnotherRunning("/games/a/"));
    InstanceLock first;
    ASSERT_TRUE(first.Hold("/games/a/"));
    EXPECT_TRUE(InstanceLock::AnotherRunning("/games/a/"));
    EXPECT_FALSE(InstanceLock::AnotherRunning("/games/b/"));  // another installation

    InstanceChannel window;
    ASSERT_TRUE(window.Listen("Tessaly", "/games/a/"));
    EXPECT_FALSE(InstanceChannel::Send("Other caption", "/games/a/", 888, 8888));  // no such window
    EXPECT_TRUE(InstanceChannel::Send("Tessaly", "/games/a/", 888, 8888));
    std::vector<std::pair<int, int>> got;
    window.Poll(got);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{888, 8888}}));
    // Emptied first, so the next Poll shows that a message is delivered only once.
    got.clear();
    window.Poll(got);
    EXPECT_TRUE(got.empty());
}

TEST_F(InstanceFixture, TheLockEndsWithItsLastHolderAndLeavesNoFile) {
    {
        InstanceLock held;
        ASSERT_TRUE(held.Hold("/games/a/"));
        {
            InstanceLock second;  // the next game of a series starts before this one ends
            // Holding is shared: a second holder succeeds, and its end must not release the first
            // one's lock.
            ASSERT_TRUE(second.Hold("/games/a/"));
        }
        EXPECT_TRUE(InstanceLock::AnotherRunning("/games/a/"));
    }
    EXPECT_FALSE(InstanceLock::AnotherRunning("/games/a/"));
    // The folder stays behind; only the lock file goes.
    EXPECT_TRUE(test::ListTree(dir.Path()).count("tessaly/"));
    EXPECT_EQ(test::ListTree(dir / "tessaly").size(), 0u);
}

}  // namespace
}  // namespace tessaly
