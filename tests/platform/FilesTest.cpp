// Whole-file replacement when a save is killed half way: the file keeps its old bytes, and the
// next save of it removes the temporary file the killed one left.
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace tessaly {
namespace {

// Saves `bytes` over `path` in a child process that the system kills part way through the write
// (the file size limit: SIGXFSZ); the child's pid once it is gone.
pid_t KilledSave(const std::string& path, const std::string& bytes) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{4096, 4096}, noCore{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::setrlimit(RLIMIT_CORE, &noCore);
        ReplaceFile(path, bytes, true);
        ::_exit(0);  // not reached: the write past the limit kills the process
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    return pid;
}

TEST(Files, AKilledSaveLeavesTheOldFileAndTheNextSaveClearsItsRemains) {
    test::TempFolder dir;
    const std::string path = dir / "savedata0.data";
    ASSERT_TRUE(ReplaceFile(path, "old", false));
    auto remainsOf = [](const std::string& file, pid_t pid) {
        return "." + file + ".tmp-" + std::to_string(pid) + "-0";
    };
    const pid_t first = KilledSave(path, std::string(100000, 'n'));
    EXPECT_EQ(test::ReadBytes(path), "old");
    EXPECT_EQ(test::ListTree(dir.Path()),
              (std::set<std::string>{"savedata0.data", remainsOf("savedata0.data", first)}));
    // The next save, killed as well, still clears what the first left.
    const pid_t second = KilledSave(path, std::string(100000, 'm'));
    EXPECT_EQ(test::ListTree(dir.Path()),
              (std::set<std::string>{"savedata0.data", remainsOf("savedata0.data", second)}));

    // A save under way in a process that runs keeps its temporary file, and another file's remains
    // wait for that file's next save.
    const std::string running = remainsOf("savedata0.data", ::getppid());
    test::WriteBytes(dir / running, "being written");
    const std::string other =
        remainsOf("savedata1.data", KilledSave(dir / "savedata1.data", std::string(100000, 'o')));
    ASSERT_TRUE(ReplaceFile(path, "new", false));
    EXPECT_EQ(test::ReadBytes(path), "new");
    EXPECT_EQ(test::ListTree(dir.Path()), (std::set<std::string>{"savedata0.data", running, other}));
}

}  // namespace
}  // namespace tessaly
