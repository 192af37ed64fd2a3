/*
 * Covers the start of the companion programs: picking the program from its name, reading the
 * edition's settings from a program folder, and giving up without a display. The first two tests
 * call the functions directly. The last runs the built timer as a child process, because its exit
 * status and error output are what matters.
 */
#include "companions/Companion.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace tessaly::companion {
namespace {

TEST(Companion, TheProgramFollowsTheNameItWasStartedBy) {
    EXPECT_EQ(KindFromName("scores"), Kind::Scores);
    EXPECT_EQ(KindFromName("/opt/tessaly/companions/timer"), Kind::Timer);
    EXPECT_EQ(KindFromName("companions/notes"), Kind::Notes);
    // Only the part after the last slash counts and it must match exactly, so a capital letter, an
    // extension or a trailing slash gives no program.
    for (const char* other : {"", "Notes", "notes.exe", "tessaly", "companions/"})
        EXPECT_FALSE(KindFromName(other));
}

TEST(Companion, EachProgramFolderGivesItsEditionAndIsLaidOut) {
    struct Case {
        const char* folder;
        int flag;
        const char* caption;
        const char* font;
    } cases[] = {{TESSALY_GAME_DIR, 1, "Timer - Tessaly", "Tahoma"},
                 {TESSALY_GAME_ZH_DIR, 0, "计时器 - Tessaly 脑力训练", "宋体"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Setting s;
        LoadSetting(s, std::string(c.folder) + "/");
        // Compares only whether the flags are zero, since zero alone marks the Chinese edition
        // here.
        EXPECT_EQ(s.EditionFlag == 0, c.flag == 0);
        EXPECT_EQ(s.Caption(Word::Timer), c.caption);
        EXPECT_EQ(s.Fonts.Slots[kTextSlot].Name, c.font);
        EXPECT_EQ(s.Fonts.Slots[kBoldSlot].Name, c.font);
        EXPECT_EQ(s.Fonts.Slots[kBoldSlot].Weight, 700);
        EXPECT_TRUE(std::filesystem::is_regular_file(s.PicturePath + "grade.bmp")) << s.PicturePath;
        EXPECT_FALSE(s.PlayerTypes[5].empty());
        for (const char* name : {"scores", "timer", "notes"}) {
            const std::string program = std::string(c.folder) + "/companions/" + name;
            EXPECT_EQ(::access(program.c_str(), X_OK), 0) << program;
        }
    }
    // No program folder at all: the game's own fall-back edition, and no pictures.
    test::TempFolder empty;
    Setting s;
    LoadSetting(s, empty.Path());
    EXPECT_EQ(s.EditionFlag, 0);
    EXPECT_EQ(s.Caption(Word::Notes), "记事本 - Tessaly");
}

TEST(Companion, WithoutADisplayItSaysSoInOneLine) {
    test::TempFolder dir;
    const std::string program = std::string(TESSALY_GAME_DIR) + "/companions/timer";
    const std::string errors = dir / "stderr.txt";
    // Copies the environment without the display variables. The SDL driver setting goes too, as it
    // could select a driver that needs no display.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") &&
            !v.starts_with("SDL_VIDEODRIVER="))
            env.push_back(v);
    }
    // Filled only once env is complete, because a growing vector would move the strings these
    // pointers refer to. The list must end in null.
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The first argument carries the path whose last part makes the program act as the timer.
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waiting for the child first guarantees that its error output is complete when it is read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    // Compares the whole output, so an extra line from a library would fail the test as well.
    EXPECT_EQ(test::ReadBytes(errors), "timer: no display found (DISPLAY is not set)\n");
}

}  // namespace
}  // namespace tessaly::companion
