// What the real program tells on stderr: a missing --root folder, no sound device, a program folder
// it cannot write; and the version its main.ini carries.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "config/IniFile.h"
#include "support/Command.h"
#include "support/HeadlessRun.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::HeadlessRun;

// Counts newline characters, so a last line that lacks its '\n' is not counted. An expected 1
// therefore means exactly one newline in the whole output.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The runs share one copy of the program folder, and main.ini is changed only before the last of
// them, so the earlier ones see it as copied.
TEST(Messages, TheProgramSaysWhatIsWrongInOneLine) {
    HeadlessRun copy(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    const std::string program = copy.Root() + "tessaly";
    const test::CommandEnv env{{"XDG_RUNTIME_DIR=" + copy.RuntimeFolder(), "SDL_VIDEODRIVER=dummy"}, {}};
    fs::create_directories(copy.RuntimeFolder());
    // Replaces the whole mode, leaving nothing to group and others: a runtime folder has to be its
    // owner's alone.
    fs::permissions(copy.RuntimeFolder(), fs::perms::owner_all);

    const test::CommandResult missing =
        test::RunCommand({program, "--root", copy.Root() + "nothing-here"}, env);
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(Lines(missing.Output), 1) << missing.Output;
    EXPECT_NE(missing.Output.find("nothing-here does not exist"), std::string::npos) << missing.Output;
    // The wrong folder must be reported, not created by the run.
    EXPECT_FALSE(fs::exists(copy.Root() + "nothing-here"));

    // Changes a copy of the environment, so the version run below still uses the plain one. SDL
    // knows no driver of this name and cannot open its audio; the dummy video driver is
    // unaffected.
    test::CommandEnv noSound = env;
    noSound.Set.push_back("SDL_AUDIODRIVER=no-such-driver");
    const test::CommandResult silent =
        test::RunCommand({program, "--virtual-clock", "--frames", "5"}, noSound);
    // Missing sound costs one line and the program still ends with 0, where the missing root
    // folder above ends it with 2.
    EXPECT_EQ(silent.Status, 0);
    EXPECT_EQ(Lines(silent.Output), 1) << silent.Output;
    EXPECT_NE(silent.Output.find("tessaly: no sound ("), std::string::npos) << silent.Output;

    // A version made up here shows that --version reads the ini file. The output is compared
    // whole, so an extra line would fail too.
    classIniFile(copy.Root() + "main.ini").WriteIniKey("MainSetting", "Ver", "9.8.7");
    EXPECT_EQ(test::RunCommand({program, "--version"}, env).Output, "tessaly 9.8.7\n");
}

TEST(Messages, AProgramFolderThatCannotBeWrittenKeepsTheDataInThePlayersFolder) {
    HeadlessRun copy(TESSALY_GAME_DIR, HeadlessRun::Copy::Once);
    const std::string root = copy.Root();
    // The player cannot write the copy: a normal user (nobody, when the tests run as root).
    const bool asRoot = ::geteuid() == 0;
    const passwd* player = asRoot ? ::getpwnam("nobody") : nullptr;
    if (asRoot) {
        // Root may write whatever the mode bits say. Without this stop, a system that has no such
        // user would leave player null and run the game as root below.
        ASSERT_NE(player, nullptr);
    }
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::remove);
    }
    // The walk above visits what lies under root but not root itself. Left writable, it would
    // still let new files be made at its top level.
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::remove);
    const std::string home = copy.File("home/"), runtime = copy.File("run/");
    fs::create_directories(home);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    std::vector<std::string> args;
    if (player) {
        // The runtime folder has just been closed to all but its owner, so the other user can
        // enter it only by owning it.
        for (const std::string& folder : {copy.File(""), home, runtime})
            (void)!::chown(folder.c_str(), player->pw_uid, 0);
        // The "--" ends runuser's own options, so --headless and the rest reach the game. For a
        // normal user args stays empty and the game is started directly.
        args = {"runuser", "-u", "nobody", "--"};
    }
    const std::vector<std::string> game = {root + "tessaly", "--headless", "--frames", "3"};
    args.insert(args.end(), game.begin(), game.end());
    const test::CommandResult run =
        test::RunCommand(args, {{"XDG_DATA_HOME=" + home, "XDG_RUNTIME_DIR=" + runtime}, {}});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(Lines(run.Output), 1) << run.Output;
    EXPECT_NE(run.Output.find("cannot be written"), std::string::npos) << run.Output;
    EXPECT_TRUE(fs::exists(home + "tessaly/latin/Game_Settings.ini"));
    EXPECT_FALSE(fs::exists(root + "Game_Settings.ini"));
}

}  // namespace
}  // namespace tessaly
