// The real program unpacks into a folder of its own process and leaves nothing behind in the runtime
// folder or the program folder, also when a signal ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/HeadlessRun.h"
#include "support/Spawn.h"


namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::HeadlessRun;

// With the error code, a folder that does not exist yet gives an empty walk and the answer false,
// where the plain constructor would throw. The polling below relies on this, as it may look before
// the program has made the folder. A name counts only if it begins with "proc-".
bool HasProcessFolder(const std::string& temp) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(temp, ec)) {
        if (e.path().filename().string().rfind("proc-", 0) == 0) return true;
    }
    return false;
}

TEST(PrivateFolders, AGameLeavesNothingInTheRuntimeOrTheProgramFolder) {
    HeadlessRun run(TESSALY_GAME_DIR);
    ASSERT_EQ(run.Run(1, 120, HeadlessRun::Click(20, 360, 270),
                      "00000000"
                      "06000"
                      "0"),
              0);
    // Shows that the game got as far as asking; an empty folder after a run that never played
    // would prove nothing.
    EXPECT_FALSE(run.Lines("question").empty());
    EXPECT_EQ(test::ListTree(run.RuntimeFolder() + "tessaly"), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(run.Path("pic/game6")));
}

TEST(PrivateFolders, ASignalEndsTheGameTheOrdinaryWay) {
    // Each of these signals kills a process by default, so an ordinary exit shows that the program
    // handles it. Every round gets a fresh run and folders.
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        HeadlessRun run(TESSALY_GAME_DIR);
        const std::string runtime = run.RuntimeFolder();
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        // Started by hand because the signal needs the process id while the game is still running.
        // The last three literals have no commas between them and join into one argument,
        // "00000000060000".
        std::vector<std::string> args = {run.Root() + "tessaly",
                                         "--root",
                                         run.Root(),
                                         "--headless",
                                         "--virtual-clock",
                                         "--seed",
                                         "1",
                                         "--trace",
                                         run.TraceFile(),
                                         "--launch-log",
                                         run.LaunchFile(),
                                         "00000000"
                                         "06000"
                                         "0"};
        const pid_t pid = test::SpawnProgram(args, {"XDG_RUNTIME_DIR=" + runtime}, {"XDG_RUNTIME_DIR="});
        ASSERT_GT(pid, 0);
        // Once the game pack is unpacked, the signal comes.
        for (int waited = 0; waited < 3000 && !HasProcessFolder(runtime + "tessaly"); ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The loop also ends when time runs out, hence the second look. A failure here does not
        // leave the test, so the child is still signalled and waited for.
        EXPECT_TRUE(HasProcessFolder(runtime + "tessaly"));
        kill(pid, number);
        int status = 0;
        // Blocks until the child has ended, so the checks below see what it finally left behind.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // False if the signal itself killed the process. The exit status on the next line has a
        // meaning only after this holds.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_FALSE(run.Lines("exit").empty());  // saved on the way out, as a normal end does
        EXPECT_EQ(test::ListTree(runtime + "tessaly"), std::set<std::string>{});
    }
}

}  // namespace
}  // namespace tessaly
