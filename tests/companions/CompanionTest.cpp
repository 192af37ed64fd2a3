/*
 * Tests the companion programs partly in-process and partly as real processes. KindFromName and
 * LoadSetting are called directly for the choice of program and the edition's captions and fonts.
 * The built executables are spawned to check what only a whole run shows: the message without a
 * display, the exit status and the picture written by --shot. The two edition folders must already
 * be built and laid out.
 */
#include "companions/Companion.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/PictureCodecs.h"
#include "support/TempFolder.h"

namespace tessaly::companion {
namespace {

TEST(Companion, TheProgramFollowsTheNameItWasStartedBy) {
    EXPECT_EQ(KindFromName("scores"), Kind::Scores);
    EXPECT_EQ(KindFromName("/opt/tessaly/companions/timer"), Kind::Timer);
    EXPECT_EQ(KindFromName("companions/notes"), Kind::Notes);
    // Only the part after the last slash counts, and it must match exactly: a capital, an
    // extension or an empty last part gives no kind.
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
        // Only zero against non-zero is compared, so any non-zero flag passes for the first
        // folder.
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
    // The fall-back caption is Chinese, but ends in the bare program name, unlike the caption that
    // the Chinese folder supplies.
    EXPECT_EQ(s.Caption(Word::Notes), "记事本 - Tessaly");
}

TEST(Companion, WithoutADisplayItSaysSoInOneLine) {
    test::TempFolder dir;
    const std::string program = std::string(TESSALY_GAME_DIR) + "/companions/timer";
    const std::string errors = dir / "stderr.txt";
    std::vector<std::string> env;
    // SDL_VIDEODRIVER is dropped along with the display variables, because a driver forced from
    // outside, such as the dummy one, could let the program start without a display.
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") &&
            !v.starts_with("SDL_VIDEODRIVER="))
            env.push_back(v);
    }
    // The pointers are taken only after env is complete, since a later push_back could move the
    // strings. The list must end in a null pointer.
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opens the file as descriptor 2 in the child only, so the test's own error output is
    // untouched.
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    // The whole output is compared, so one extra line from a library would fail the test too.
    EXPECT_EQ(test::ReadBytes(errors), "timer: no display found (DISPLAY is not set)\n");
}

// Runs a companion program of a program folder with arguments; its exit status, -1 when it did not end.
int RunCompanion(const std::string& program, std::vector<std::string> args) {
    // The program's path becomes argv[0]. It has to go in before the pointers are collected,
    // because inserting moves the strings.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Death by a signal also gives -1, so a crash cannot pass for an exit status.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(Companion, TheScoreBookDrawsItsPagesIntoAPicture) {
    test::TempFolder dir;
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        const std::string scores = std::string(folder) + "/companions/scores";
        for (const std::vector<std::string>& page : {std::vector<std::string>{}, {"--page", "2"}}) {
            const std::string png = dir / "book.png";
            // The same path serves each run, so the old picture is removed, or a run that wrote
            // nothing would pass on the last one's file.
            std::filesystem::remove(png);
            std::vector<std::string> args = {"--shot", png};
            args.insert(args.end(), page.begin(), page.end());
            ASSERT_EQ(RunCompanion(scores, args), 0);
            const std::string bytes = test::ReadBytes(png);
            // The span only points into bytes, which must stay alive until the decoding is done.
            const auto picture = DecodePng(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 4096);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->Width, 660);
            EXPECT_EQ(picture->Height, 520);
        }
        // Status 2 stands for arguments that cannot be used, here a page the book does not have
        // and a --shot without its file.
        EXPECT_EQ(RunCompanion(scores, {"--page", "4", "--shot", dir / "x.png"}), 2);
        EXPECT_EQ(RunCompanion(scores, {"--shot"}), 2);
        // The game's own run modes mean nothing here.
        EXPECT_EQ(RunCompanion(scores, {"--frames", "200", "--shot", dir / "x.png"}), 0);
    }
}

}  // namespace
}  // namespace tessaly::companion
