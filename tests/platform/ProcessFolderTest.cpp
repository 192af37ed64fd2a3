#include "platform/ProcessFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Paths.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(ProcessFolder, EachOwnerHasItsOwnAndTakesItAlong) {
    test::TempFolder dir;
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path());
    std::string first, second;
    {
        ProcessFolder a, b;
        first = a.Path();
        second = b.Path();
        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, second);
        EXPECT_EQ(first.rfind(TempFolder(), 0), 0u) << first;
        EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(a.Path(), first);  // made once
        test::WriteBytes(first + "kept.txt", "x");
        fs::create_directories(first + "100/deeper");
        // A later start leaves folders whose owners still run alone.
        RemoveStaleProcessFolders();
        EXPECT_TRUE(fs::exists(first + "100/deeper"));
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::is_empty(TempFolder()));
}

TEST(ProcessFolder, FoldersOfProcessesThatEndedAreRemovedAtTheNextStart) {
    test::TempFolder dir;
    test::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path());
    const std::string temp = TempFolder();
    // What a process killed mid-game leaves: its folder, unlocked, with what it had unpacked.
    fs::create_directories(temp + "proc-4242-AbCdEf/214");
    test::WriteBytes(temp + "proc-4242-AbCdEf/214/back.ogg", "OggS");
    // Other things of the runtime folder are not ours to clean.
    test::WriteBytes(temp + "qorvel", "1.0.0");
    fs::create_directories(temp + "keep");
    RemoveStaleProcessFolders();
    EXPECT_EQ(test::ListTree(temp), (std::set<std::string>{"keep/", "qorvel"}));
}

}  // namespace
}  // namespace tessaly
