// The game as a player gets it: installed into a prefix by `cmake --install` or unpacked from the
// Debian package, nothing of it writable, run as a normal user (nobody, when the tests run as root)
// whose data lives in a folder of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/CodePage.h"
#include "play/Profiles.h"
#include "support/Command.h"
#include "support/HeadlessRun.h"
#include "support/TempFolder.h"
#include "support/TraceBot.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::HeadlessRun;

const std::string kPractice =
    "00000000"
    "06000"
    "0";  // game 6 alone, level 0, no profile change

// The player the installed game runs as: a normal user, never the root the tests may run as.
std::string Player() {
    return ::geteuid() == 0 ? "nobody" : "";
}

// Nobody may write anything of the copy; links are left as they are.
void MakeReadOnly(const std::string& folder) {
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_symlink()) fs::permissions(it->path(), writable, fs::perm_options::remove, ec);
    }
    fs::permissions(folder, writable, fs::perm_options::remove, ec);
}

enum class From { Build, Package };

// The installed prefix (ending with '/') inside dir, or "" with the reason in `error`.
std::string InstallInto(const test::TempFolder& dir, From from, std::string& error) {
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    std::string prefix;
    test::CommandResult done;
    if (from == From::Build) {
        prefix = dir / "usr/";
        done = test::RunCommand({TESSALY_CMAKE_COMMAND, "--install", TESSALY_BUILD_DIR, "--prefix", prefix});
    } else {
        std::string package;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(TESSALY_PACKAGE_DIR, ec)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("tessaly_" TESSALY_VERSION "_") && name.ends_with(".deb"))
                package = e.path();
        }
        if (package.empty()) {
            error = "no package in " TESSALY_PACKAGE_DIR;
            return {};
        }
        prefix = dir / "root/usr/";
        done = test::RunCommand({"dpkg-deb", "-x", package, dir / "root"});
    }
    if (done.Status != 0) {
        error = done.Output;
        return {};
    }
    MakeReadOnly(prefix);
    return prefix;
}

// A fresh start of the title: the first click shows the profiles when there are any (state -2),
// else the name entry (state -4).
bool TitleShowsProfiles(HeadlessRun& player) {
    EXPECT_EQ(player.Run(31, 60, HeadlessRun::Click(25, 360, 312), ""), 0);
    bool profiles = false;
    for (const auto& t : player.Lines("state"))
        profiles = profiles || t.Details == std::vector<std::string>{"-2"};
    return profiles;
}

TEST(InstalledGame, PlaysWithEveryPictureAndKeepsTheProfileInThePlayersFolder) {
    for (From from : {From::Build, From::Package}) {
        SCOPED_TRACE(from == From::Build ? "cmake --install" : "the Debian package");
        test::TempFolder dir;
        std::string error;
        const std::string prefix = InstallInto(dir, from, error);
        ASSERT_FALSE(prefix.empty()) << error;
        for (const char* file : {"bin/tessaly", "bin/tessaly-zh", "share/tessaly/latin/main.ini",
                                 "share/tessaly/chinese/companions/notes", "share/man/man6/tessaly.6.gz",
                                 "share/metainfo/" TESSALY_APP_ID ".metainfo.xml",
                                 "share/applications/" TESSALY_APP_ID ".chinese.desktop",
                                 "share/icons/hicolor/256x256/apps/" TESSALY_APP_ID ".png",
                                 "share/icons/hicolor/scalable/apps/" TESSALY_APP_ID ".svg"}) {
            EXPECT_TRUE(fs::exists(prefix + file)) << file;
        }
        EXPECT_EQ(test::RunCommand({prefix + "bin/tessaly-zh", "--version"}).Output,
                  "tessaly " TESSALY_VERSION "\n");

        // A practice game played to the end, every answer right.
        HeadlessRun player(HeadlessRun::Installed{prefix + "bin/tessaly", Player(), {}, {}});
        test::PlaysToFullScoreFromTrace(player, kPractice, 10, 1);
        // Its question looks exactly as in the build tree's program folder: no picture is missing.
        const std::vector<std::string> shot = {"--shot", "100:" + player.File("shot.png")};
        ASSERT_EQ(player.Run(1, 110, HeadlessRun::Click(20, 360, 270), kPractice, shot), 0);
        HeadlessRun portable(TESSALY_GAME_DIR);
        ASSERT_EQ(portable.Run(1, 110, HeadlessRun::Click(20, 360, 270), kPractice,
                               {"--shot", "100:" + portable.File("shot.png")}),
                  0);
        const std::string picture = test::ReadBytes(player.File("shot.png"));
        EXPECT_GT(picture.size(), 10000u);
        EXPECT_TRUE(picture == test::ReadBytes(portable.File("shot.png")))
            << "the installed game draws otherwise";
        EXPECT_EQ(player.Lines("question").size(), 1u);

        // A new profile, then the next start finds it.
        EXPECT_FALSE(TitleShowsProfiles(player));
        // Start, the name, a figure, OK, then a series at the easy level.
        const std::string input = HeadlessRun::Click(25, 360, 312) + "35 text Mira\n" +
                                  HeadlessRun::Click(40, 470, 360) + "45 key enter\n" +
                                  HeadlessRun::Click(60, 510, 64) + HeadlessRun::Click(70, 160, 475);
        ASSERT_EQ(player.Run(31, 200, input, ""), 0);
        ASSERT_EQ(player.LaunchLog().size(), 1u);  // the series it started
        const auto profile = ReadPlayerRecordFile(player.DataHome() + "tessaly/latin/savedata/savedata0.data",
                                                  CodePage::Cp1252);
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->Name, "Mira");
        EXPECT_TRUE(fs::exists(player.DataHome() + "tessaly/latin/Game_Settings.ini"));
        EXPECT_TRUE(TitleShowsProfiles(player));

        // Nothing stays behind in the runtime folder.
        EXPECT_EQ(test::ListTree(player.RuntimeFolder() + "tessaly"), std::set<std::string>{});
    }
}

TEST(InstalledGame, BothEditionsFiftyTimesSideBySideShareNothingTheyUnpack) {
    test::TempFolder dir;
    std::string error;
    const std::string prefix = InstallInto(dir, From::Build, error);
    ASSERT_FALSE(prefix.empty()) << error;
    // Game 0 draws its board from both the game pack and a stage pack: each run unpacks both.
    const std::string plan =
        "00000000"
        "00000"
        "0";
    const std::string input = HeadlessRun::Click(20, 360, 270);
    struct Edition {
        std::string launcher;
        int frame = 0;  // a frame with the first question on the board
        std::string picture;
    } editions[] = {{prefix + "bin/tessaly", 0, {}}, {prefix + "bin/tessaly-zh", 0, {}}};
    for (Edition& e : editions) {
        HeadlessRun alone(HeadlessRun::Installed{e.launcher, Player(), {}, {}});
        ASSERT_EQ(alone.Run(7, 150, input, plan), 0);
        const auto questions = alone.Lines("question");
        ASSERT_FALSE(questions.empty()) << e.launcher;
        e.frame = questions[0].Frame + 5;
        ASSERT_EQ(alone.Run(7, e.frame + 2, input, plan,
                            {"--shot", std::to_string(e.frame) + ":" + alone.File("a.png")}),
                  0);
        e.picture = test::ReadBytes(alone.File("a.png"));
        ASSERT_GT(e.picture.size(), 10000u);
    }

    // All at once, with one runtime folder and one data folder between them, as one player's are.
    HeadlessRun shared(HeadlessRun::Installed{editions[0].launcher, Player(), {}, {}});
    std::vector<std::unique_ptr<HeadlessRun>> runs;
    std::vector<pid_t> started;
    for (int n = 0; n < 100; ++n) {
        const Edition& e = editions[n % 2];
        runs.push_back(std::make_unique<HeadlessRun>(
            HeadlessRun::Installed{e.launcher, Player(), shared.RuntimeFolder(), shared.DataHome()}));
        started.push_back(
            runs.back()->Start(7, e.frame + 2, input, plan,
                               {"--shot", std::to_string(e.frame) + ":" + runs.back()->File("a.png")}));
    }
    int emptyBoards = 0;
    for (int n = 0; n < 100; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(HeadlessRun::Wait(started[n]), 0);
        EXPECT_EQ(runs[n]->Lines("question").size(), 1u);
        emptyBoards += test::ReadBytes(runs[n]->File("a.png")) != editions[n % 2].picture;
    }
    EXPECT_EQ(emptyBoards, 0) << "questions drawn otherwise than by a copy running alone";
    EXPECT_EQ(test::ListTree(shared.RuntimeFolder() + "tessaly"), std::set<std::string>{});
}

}  // namespace
}  // namespace tessaly
