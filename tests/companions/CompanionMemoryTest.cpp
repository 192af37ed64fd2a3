// The three companion programs under valgrind, each from its start until its window shows and it
// is asked to close: no read of freed or undefined memory anywhere on that road.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/Display.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(CompanionMemory, EachProgramStartsAndClosesWithoutAMemoryError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "valgrind cannot run a program built with AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "valgrind cannot run a program built with AddressSanitizer";
#endif
#endif
    if (::access("/usr/bin/valgrind", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "valgrind or xdotool is not installed";
    test::TestDisplay display;
    if (!display.Available()) GTEST_SKIP() << "no display: " << display.Reason();
    // A copy of the program folder, so that what the programs save stays out of the build.
    test::TempFolder dir;
    std::error_code ec;
    fs::copy(TESSALY_GAME_DIR, dir / "game", fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    for (const char* name : {"scores", "timer", "notes"}) {
        SCOPED_TRACE(name);
        const std::string log = dir / (std::string(name) + ".log");
        const pid_t pid =
            Spawn({"valgrind", "--error-exitcode=99", "--log-file=" + log,
                   std::string("--suppressions=") + TESSALY_SOURCE_DIR + "/scripts/valgrind.supp",
                   dir / ("game/companions/" + std::string(name))});
        ASSERT_GT(pid, 0);
        // Its window is up once the start is done; the guard only ends a hang.
        const int shown = Wait(Spawn({"timeout", "300", "xdotool", "search", "--sync", "--onlyvisible",
                                      "--pid", std::to_string(pid)}));
        ::kill(pid, SIGTERM);
        EXPECT_EQ(shown, 0) << "no window";
        EXPECT_EQ(Wait(pid), 0) << test::ReadBytes(log);
    }
}

}  // namespace
}  // namespace tessaly
