// The player's data folder: beside a portable program, in the player's own folder for an installed
// copy or a program folder that cannot be written, and the one place every writer of the game and
// its companion programs uses.
#include "app/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "companions/Companion.h"
#include "companions/ScoreBook.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/Program.h"
#include "play/AnswerTimes.h"
#include "play/History.h"
#include "play/Profiles.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, PortableInstalledAndUnwritableFolders) {
    struct Case {
        const char* name;
        const char* mainIni;   // nullptr: no main.ini
        bool writable;         // a program folder below a plain file cannot be written, not even by root
        const char* dataHome;  // XDG_DATA_HOME below the test folder; nullptr: unset (HOME counts)
        int edition;
        const char* expected;  // relative to the test folder; "prog/" is the program folder
        bool note;
    } cases[] = {
        {"portable", "[MainSetting]\r\nVer=1\r\n", true, "data", 1, "prog/", false},
        {"portable, installed switched off", "[MainSetting]\r\nInstalled=False\r\n", true, "data", 1, "prog/",
         false},
        {"installed", "[MainSetting]\r\nInstalled=1\r\n", true, "data", 1, "data/tessaly/latin/", false},
        {"installed, Chinese-text edition", "[MainSetting]\r\nInstalled=True\r\n", true, "data", 0,
         "data/tessaly/chinese/", false},
        {"installed, no XDG_DATA_HOME", "[MainSetting]\r\nInstalled=1\r\n", true, nullptr, 1,
         "home/.local/share/tessaly/latin/", false},
        {"portable, cannot be written", nullptr, false, "data", 1, "data/tessaly/latin/", true},
        {"installed, no own folder can be made", "[MainSetting]\r\nInstalled=1\r\n", true, "file/data", 1,
         "prog/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        test::WriteBytes(dir / "file", "a plain file");
        const std::string prog = c.writable ? dir / "prog/" : dir / "file/prog/";
        fs::create_directories(dir / "prog");
        if (c.mainIni) test::WriteBytes(prog + "main.ini", c.mainIni);
        test::ScopedEnv home("HOME", dir / "home");
        test::ScopedEnv data("XDG_DATA_HOME", c.dataHome ? dir / c.dataHome : "");
        const DataFolderChoice choice = ChooseDataFolder(prog, classIniFile(prog + "main.ini"), c.edition);
        const std::string expected = std::string(c.expected) == "prog/" ? prog : dir / c.expected;
        EXPECT_EQ(choice.Folder, expected);
        EXPECT_EQ(!choice.Note.empty(), c.note) << choice.Note;
        EXPECT_EQ(choice.Note.find('\n'), std::string::npos);
        if (expected != prog) {
            EXPECT_TRUE(fs::is_directory(expected));
        } else {
            // Nothing of the player's own folder is made for a portable folder that keeps its data.
            EXPECT_FALSE(fs::exists(dir / "data"));
        }
    }
}

TEST(DataFolder, EveryWriterOfTheGameAndItsCompanionsUsesIt) {
    test::TempFolder dir;
    fs::create_directories(dir / "prog/sounds");
    test::WriteBytes(dir / "prog/main.ini", "[MainSetting]\r\nInstalled=1\r\n");
    test::WriteBytes(dir / "prog/sounds/mylng.cfg", "1\r\n");  // the Latin-text edition
    test::ScopedEnv data("XDG_DATA_HOME", dir / "data");
    Program p;
    p.EditionFlag = 1;
    p.ProgramFolder = dir / "prog/";
    p.MainIni = classIniFile(p.ProgramFolder + "main.ini");
    p.DataFolder = ChooseDataFolder(p.ProgramFolder, p.MainIni, p.EditionFlag).Folder;
    LoadPlayerRecords(p);
    p.PlayerRecords[2].InUse = true;
    p.PlayerRecords[2].Name = "Ada";
    SavePlayerRecords(p);
    LoadSettings(p);
    SaveSettings(p);
    // A practice of game 6 played to its end goes into the player's history.
    p.PlayerSlot = 2;
    p.SceneId = 6;
    p.PlanGames = {6};
    p.PlanScores = {0};
    ResetAnswerTimes(p);
    p.PlayState.ResultCount = p.PlayState.LastIndex + 1;
    RecordPlayedGame(p);
    EXPECT_EQ(test::ListTree(dir / "prog"),
              (std::set<std::string>{"main.ini", "sounds/", "sounds/mylng.cfg"}));
    EXPECT_EQ(test::ListTree(dir / "data/tessaly/latin"),
              (std::set<std::string>{"Game_Settings.ini", "savedata/", "savedata/savedata2.data",
                                     "savedata/history2.csv"}));

    // The score book finds the profile the game wrote.
    companion::Setting setting;
    EXPECT_EQ(companion::LoadSetting(setting, p.ProgramFolder), "");
    EXPECT_EQ(setting.DataFolder, p.DataFolder);
    const auto profiles = companion::ReadProfiles(setting);
    ASSERT_TRUE(profiles[2]);
    EXPECT_EQ(profiles[2]->Name, "Ada");
    EXPECT_EQ(setting.DataPath("savedata/notes.txt"), dir / "data/tessaly/latin/savedata/notes.txt");
    EXPECT_EQ(companion::ReadHistories(setting)[2].size(), 1u);
}

}  // namespace
}  // namespace tessaly
