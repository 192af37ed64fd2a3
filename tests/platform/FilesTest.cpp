// Whole-file reads and replacement: only regular files within the limit are read, and a save
// killed half way leaves the old bytes, and the next save of the file removes what it left.
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace tessaly {
namespace {

// A data file's name may stand for anything on disk; only a regular file within the limit is read,
// and a pipe nobody writes to is refused at once instead of holding the reader.
TEST(ReadFileBytes, ReadsOnlyRegularFilesWithinTheLimit) {
    test::TempFolder dir;
    const std::string file = dir / "file", pipe = dir / "pipe", folder = dir / "folder";
    ASSERT_TRUE(ReplaceFile(file, "12345", false));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);

    EXPECT_EQ(ReadFileBytes(file, 5), "12345");
    EXPECT_EQ(ReadFileBytes(file, 4), std::nullopt);
    EXPECT_EQ(ReadFileBytes(pipe, 100), std::nullopt);
    EXPECT_EQ(ReadFileBytes(folder, 100), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir / "missing", 100), std::nullopt);
}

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
