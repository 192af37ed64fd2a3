// The title's commands and screens on the built content, driven through the main window's input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "play/History.h"
#include "support/HistoryFixture.h"
#include "title/ProfileTransfer.h"
#include "title/TitleFixture.h"
#include "title/TitleSetup.h"
#include "ui/MsgBox.h"

namespace tessaly {
namespace {

using test::TitleProcess;
using V = std::vector<int>;
namespace fs = std::filesystem;

std::string SlotFile(const TitleProcess& t, int slot) {
    return t.folder / ("savedata/savedata" + std::to_string(slot) + ".data");
}

TEST(TitleCommands, FirstProfileGoesToItsMenuAndASecondBackToTheSlots) {
    TitleProcess t;
    t.Enter();
    EXPECT_EQ(t.p.SceneState, -1);
    EXPECT_EQ(t.VisibleButtons(), (V{0, 1, 2, 28}));
    t.Frames(20);

    // No profile yet: start leads straight to the name of slot 0, without a cancel button.
    t.ClickButton(title::kStart);
    EXPECT_EQ(t.p.SceneState, -4);
    EXPECT_EQ(t.VisibleButtons(), (V{17}));
    EXPECT_TRUE(t.p.Text1.Visible && t.p.Text1.Focused);
    // Over the name box the pointer is the text cursor.
    t.window.OnMouseMove(300, 280, 0);
    EXPECT_EQ(t.p.CursorShown, 3);
    t.window.OnMouseMove(300, 240, 0);
    EXPECT_EQ(t.p.CursorShown, 0);
    // An empty name is refused with message 8 and the box keeps its place.
    t.window.OnKeyPress(13);
    EXPECT_TRUE(t.p.MsgBoxOpen);
    EXPECT_FALSE(t.p.Text1.Visible);
    t.window.OnKeyPress(13);
    EXPECT_FALSE(t.p.MsgBoxOpen);
    EXPECT_TRUE(t.p.Text1.Visible);
    // The right figure, a name, Enter: the player menu of the new profile.
    t.Click(470, 360);
    EXPECT_FALSE(t.p.PlayerRecords[0].FigureChoice);
    t.window.OnText("Mira");
    t.window.OnKeyPress(13);
    EXPECT_EQ(t.p.SceneState, -3);
    EXPECT_EQ(t.VisibleButtons(), (V{3, 16, 22, 27, 30}));
    EXPECT_TRUE(t.p.PlayerRecords[0].InUse);
    EXPECT_EQ(t.p.PlayerRecords[0].Name, "Mira");
    EXPECT_FALSE(t.p.Text1.Visible);

    // Back to the slots; the empty slot 1 asks for a name with cancel; OK returns to the slots.
    t.ClickButton(title::kBack);
    EXPECT_EQ(t.p.SceneState, -2);
    const int slot0 = t.Title().SaveSlotEntry(0);
    EXPECT_EQ(t.VisibleButtons(), (V{3, 4, 5, 6, 7, slot0, slot0 + 1, slot0 + 2}));
    t.Frames(10);
    t.ClickButton(slot0 + 1);
    EXPECT_EQ(t.p.SceneState, -4);
    EXPECT_EQ(t.VisibleButtons(), (V{17, 18}));
    t.window.OnText("Jo");
    t.ClickButton(title::kConfirmName);
    EXPECT_EQ(t.p.SceneState, -2);
    EXPECT_EQ(t.VisibleButtons(), (V{3, 4, 5, 6, 7, 8, 9, 10, 11, slot0, slot0 + 1, slot0 + 2}));
    // Back from the slots: the first screen; "more" swaps its buttons, back returns them.
    t.ClickButton(title::kBack);
    EXPECT_EQ(t.p.SceneState, -1);
    t.ClickButton(title::kMore);
    EXPECT_EQ(t.VisibleButtons(), (V{1, 3, 23, 25, 26, 29, 31}));
    t.ClickButton(title::kBack);
    EXPECT_EQ(t.VisibleButtons(), (V{0, 1, 2, 28}));
}

TEST(TitleCommands, LevelButtonsFollowTheLevelsReached) {
    TitleProcess t;
    t.Enter();
    t.CreateProfile(0, "Mira");
    PlayerRecord& r = t.p.PlayerRecords[0];
    ASSERT_EQ(t.p.SceneState, -3);
    for (auto [maxLevel, visible] :
         {std::pair{-1, V{3, 19, 32}}, {0, V{3, 19, 20, 32}}, {1, V{3, 19, 20, 21, 32}}}) {
        r.MaxLevel = maxLevel;
        t.Command(title::kSeries);
        EXPECT_EQ(t.p.SceneState, -5);
        EXPECT_EQ(t.VisibleButtons(), visible) << "MaxLevel " << maxLevel;
        EXPECT_EQ(t.p.PlanLast, 4);
        t.Command(title::kBack);
        EXPECT_EQ(t.p.SceneState, -3);
    }
    // Practice: the first game of the current page, by the level it reached in a series.
    const int game = t.Title().GameOfCategory(t.Title().Page, 0);
    t.Title().SelectedRow = 0;
    for (auto [level, visible] :
         {std::pair{0, V{3, 19, 32}}, {1, V{3, 19, 20, 32}}, {2, V{3, 19, 20, 21, 32}}}) {
        r.GameLevel[game] = level;
        t.Command(title::kPractise);
        EXPECT_EQ(t.VisibleButtons(), visible) << "GameLevel " << level;
        EXPECT_EQ(t.p.PlanGames, V{game});
        t.Command(title::kBack);
    }
    // Never met in a series: message 12. No row: message 9 while some game is open, and while none
    // is, how games open. The screen stays.
    const std::string trace = t.folder / "trace.txt";
    ASSERT_TRUE(t.p.trace.Open(trace));
    const int other = t.Title().GameOfCategory((t.Title().Page + 1) % 5, 0);
    struct Answer {
        int row, levelOfGame, levelOfOther, message;
    };
    for (const Answer a :
         {Answer{0, -1, 0, 12}, Answer{-1, -1, 0, 9}, Answer{-1, -1, -1, kTextNothingToPractise}}) {
        r.GameLevel[game] = a.levelOfGame;
        r.GameLevel[other] = a.levelOfOther;
        t.Title().SelectedRow = a.row;
        t.Command(title::kPractise);
        EXPECT_TRUE(t.p.MsgBoxOpen);
        EXPECT_EQ(t.p.SceneState, -3);
        RunMsgBoxCommand(t.p, "");
        t.p.trace.Close();
        const std::string lines = test::ReadBytes(trace);
        EXPECT_TRUE(lines.ends_with(" msgbox " + t.p.LangText[a.message] + "\n"))
            << a.message << ": " << lines;
        ASSERT_TRUE(t.p.trace.Open(trace));
    }
    t.p.trace.Close();

    // A level starts the next process with the plan and the level.
    r.GameLevel[game] = 1;
    t.Title().SelectedRow = 0;
    t.Command(title::kPractise);
    t.Command(title::kLevel1);
    EXPECT_EQ(test::ReadBytes(t.folder / "launch.log"),
              "00010000" + std::string(game < 10 ? "0" : "") + std::to_string(game) + "0000\n");
}

TEST(TitleCommands, PlayerMenuIconsRowsAndDoubleClick) {
    TitleProcess t;
    t.Enter();
    t.CreateProfile(0, "Mira");
    GameTitle& title = t.Title();
    t.Frames(2);
    // An icon of another page: the list turns to it and nothing is selected.
    title.SelectedRow = 2;
    const auto [ix, iy] = title.IconPos[3];
    t.Click(ix + 30, iy + 30);
    EXPECT_EQ(title.Page, 3);
    EXPECT_EQ(title.SelectedRow, -1);
    // Rows that hold a game can be picked; the row under the last game cannot.
    const int games = title.GamesInCategory(3);
    t.Click(480, 317 + 28 * (games - 1) + 10);
    EXPECT_EQ(title.SelectedRow, games - 1);
    t.Click(480, 317 + 28 * games + 10);
    EXPECT_EQ(title.SelectedRow, games - 1);
    // A double click on the selected row practises its game; the click's release that follows
    // lands on the level screen and must not start a level there.
    t.p.PlayerRecords[0].GameLevel[title.GameOfCategory(3, games - 1)] = 0;
    const int y = 317 + 28 * (games - 1) + 10;
    t.Click(540, y);
    t.window.OnMouseMove(540, y, 1);
    t.window.OnDblClick();
    t.window.OnMouseUp(1);
    EXPECT_EQ(t.p.SceneState, -5);
    EXPECT_FALSE(fs::exists(t.folder / "launch.log"));
}

TEST(TitleCommands, RenameAndDelete) {
    TitleProcess t;
    t.Enter();
    t.CreateProfile(0, "Mira");
    t.CreateProfile(1, "Jo");
    SavePlayerRecords(t.p);
    t.p.AvatarUrl[1] = "https://example.org/jo.gif";
    ASSERT_EQ(t.p.SceneState, -2);

    t.ClickButton(4 + 4 * 1 + 0);  // rename slot 1
    EXPECT_EQ(t.p.SceneState, -4);
    EXPECT_EQ(t.p.Text1.Text, "Jo");
    t.window.OnKeyPress(8);
    t.window.OnText("ack");
    t.window.OnKeyPress(13);
    EXPECT_EQ(t.p.PlayerRecords[1].Name, "Jack");
    EXPECT_EQ(t.p.SceneState, -2);

    t.ClickButton(4 + 4 * 1 + 1);  // delete slot 1: No keeps it, Yes removes it
    ASSERT_TRUE(t.p.MsgBoxOpen);
    t.window.OnKeyPress(27);
    EXPECT_TRUE(t.p.PlayerRecords[1].InUse);
    t.ClickButton(4 + 4 * 1 + 1);
    t.window.OnKeyPress(13);
    EXPECT_FALSE(t.p.PlayerRecords[1].InUse);
    EXPECT_FALSE(fs::exists(SlotFile(t, 1)));
    EXPECT_TRUE(fs::exists(SlotFile(t, 0)));
    EXPECT_EQ(t.p.AvatarUrl[1], "");
    EXPECT_EQ(t.VisibleButtons(), (V{3, 4, 5, 6, 7, 33, 34, 35}));
}

TEST(TitleCommands, ExportWritesTheRecordAndOnlyAProfileImports) {
    TitleProcess t;
    t.Enter();
    t.CreateProfile(0, "Mira");
    PlayerRecord& r = t.p.PlayerRecords[0];
    r.SeriesCount = 4;
    r.CategoryBest = {10, 20, 30, 40, 50};
    r.GameLevel[6] = 1;
    r.MaxLevel = 1;
    t.Command(title::kBack);

    // Export: the dialog gets the name and the filter; the file holds the record.
    const std::string exported = t.folder / "mira.save";
    t.dialog->answers = {exported};
    t.Command(4 + 2);
    ASSERT_EQ(t.dialog->requests.size(), 1u);
    EXPECT_TRUE(t.dialog->requests[0].Save);
    EXPECT_EQ(t.dialog->requests[0].FileName, "Mira");
    EXPECT_EQ(t.dialog->requests[0].Title, t.p.LangText[55]);
    EXPECT_EQ(t.dialog->requests[0].Filter, t.p.LangText[112]);
    EXPECT_TRUE(t.p.MsgBoxOpen);
    RunMsgBoxCommand(t.p, "");
    const std::vector<uint8_t> before = EncodePlayerRecord(r, t.p.Cp());
    EXPECT_TRUE(test::ReadBytes(exported) == std::string(before.begin(), before.end()));

    // Files that hold no profile change nothing and say nothing.
    const std::string good = test::ReadBytes(exported);
    std::string notInUse = good;
    notInUse[0] = notInUse[1] = 0;
    std::string badBest = good;
    badBest[24 + 4] = 101;  // CategoryBest(0) = 101
    struct Bad {
        const char* name;
        std::string bytes;
    };
    const Bad bads[] = {{"empty", ""},
                        {"short", good.substr(0, 849)},
                        {"text", std::string(3000, 'x')},
                        {"picture", test::ReadBytes(std::string(TESSALY_GAME_DIR) + "/pic/wm.bmp")},
                        {"slot not in use", notInUse},
                        {"impossible score", badBest}};
    for (const Bad& b : bads) {
        const std::string path = t.folder / (std::string(b.name) + ".save");
        test::WriteBytes(path, b.bytes);
        t.dialog->answers = {path};
        t.Command(4 + 3);
        EXPECT_FALSE(t.p.MsgBoxOpen) << b.name;
        EXPECT_TRUE(EncodePlayerRecord(r, t.p.Cp()) == before) << b.name;
    }
    t.dialog->answers = {t.folder / "missing.save"};
    t.Command(4 + 3);
    t.dialog->answers = {std::nullopt};  // cancelled
    t.Command(4 + 3);
    EXPECT_TRUE(EncodePlayerRecord(r, t.p.Cp()) == before);

    // A profile of the older layout (no MaxLevel) imports; its highest level stands in.
    PlayerRecord old = r;
    old.Name = "Old";
    old.GameLevel[8] = 2;
    std::vector<uint8_t> oldBytes = EncodePlayerRecord(old, t.p.Cp());
    oldBytes.resize(846 + 3);
    test::WriteBytes(t.folder / "old.save", std::string(oldBytes.begin(), oldBytes.end()));
    t.dialog->answers = {t.folder / "old.save"};
    t.Command(4 + 3);
    EXPECT_TRUE(t.p.MsgBoxOpen);
    EXPECT_EQ(r.Name, "Old");
    EXPECT_EQ(r.MaxLevel, 2);
    EXPECT_EQ(r.GameLevel[8], 2);
}

std::vector<int> Scores(const std::string& path) {
    std::vector<int> scores;
    for (const HistoryRecord& r : ReadHistoryFile(path))
        scores.push_back(r.Score);
    return scores;
}

TEST(TitleCommands, ExportImportAndDeleteCarryTheHistory) {
    TitleProcess t;
    t.Enter();
    t.CreateProfile(0, "Mira");
    t.CreateProfile(1, "Jo");
    t.Command(title::kBack);
    const std::string mira = HistoryPath(t.p, 0), jo = HistoryPath(t.p, 1);
    for (int score : {10, 20})
        ASSERT_TRUE(AppendHistoryRecord(mira, test::SampleRecord(score)));
    test::WriteBytes(mira, test::ReadBytes(mira) + "2025-03-14T1");  // a line cut short
    ASSERT_TRUE(AppendHistoryRecord(jo, test::SampleRecord(90)));

    // Export writes the history's records beside the profile; a .csv name keeps the profile whole.
    struct Export {
        std::string file, history;
    } exports[] = {{"mira.save", "mira.csv"}, {"mira-copy", "mira-copy.csv"}, {"odd.csv", "odd.csv.csv"}};
    for (const Export& e : exports) {
        t.dialog->answers = {t.folder / e.file};
        t.Command(4 + 2);
        EXPECT_TRUE(t.p.MsgBoxOpen) << e.file;
        RunMsgBoxCommand(t.p, "");
        EXPECT_TRUE(ReadImportedProfile(t.folder / e.file, t.p.Cp())) << e.file;
        EXPECT_EQ(Scores(t.folder / e.history), (V{10, 20})) << e.file;
    }

    // Import into slot 1 brings the history with it, replacing the slot's own.
    t.dialog->answers = {t.folder / "mira.save"};
    t.Command(4 + 4 + 3);
    EXPECT_TRUE(t.p.MsgBoxOpen);
    RunMsgBoxCommand(t.p, "");
    EXPECT_EQ(t.p.PlayerRecords[1].Name, "Mira");
    EXPECT_EQ(Scores(jo), (V{10, 20}));
    // A profile with no history beside it leaves the slot's history as it is.
    fs::remove(t.folder / "mira-copy.csv");
    ASSERT_TRUE(AppendHistoryRecord(jo, test::SampleRecord(30)));
    t.dialog->answers = {t.folder / "mira-copy"};
    t.Command(4 + 4 + 3);
    EXPECT_TRUE(t.p.MsgBoxOpen);
    RunMsgBoxCommand(t.p, "");
    EXPECT_EQ(Scores(jo), (V{10, 20, 30}));
    // A file that holds no profile brings no history either.
    test::WriteBytes(t.folder / "junk.save", "junk");
    fs::copy_file(t.folder / "mira.csv", t.folder / "junk.csv");
    ASSERT_TRUE(AppendHistoryRecord(t.folder / "junk.csv", test::SampleRecord(99)));
    t.dialog->answers = {t.folder / "junk.save"};
    t.Command(4 + 4 + 3);
    EXPECT_FALSE(t.p.MsgBoxOpen);
    EXPECT_EQ(Scores(jo), (V{10, 20, 30}));

    // Deleting a profile deletes its history; the other profile keeps its own.
    t.Command(4 + 4 + 1);
    t.window.OnKeyPress(13);
    EXPECT_FALSE(t.p.PlayerRecords[1].InUse);
    EXPECT_FALSE(fs::exists(jo));
    EXPECT_EQ(Scores(mira), (V{10, 20}));
}

TEST(TitleCommands, ChineseNameOfTenCharactersRoundTrips) {
    TitleProcess t(TESSALY_GAME_ZH_DIR);
    ASSERT_EQ(t.p.EditionFlag, 0);
    t.Enter();
    t.Command(title::kStart);
    // Eleven characters typed, ten kept; a character the code page lacks is refused.
    t.window.OnText(
        "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xF0\x9F\x98\x80"  // 王小明 and an emoji
        "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD\xE4\xB8\x83"
        "\xE5\x85\xAB");
    const std::string name =
        "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B"
        "\xE4\xBA\x94\xE5\x85\xAD\xE4\xB8\x83";
    EXPECT_EQ(t.p.Text1.Text, name);
    t.window.OnKeyPress(13);
    ASSERT_EQ(t.p.SceneState, -3);
    SavePlayerRecords(t.p);
    const std::string bytes = test::ReadBytes(SlotFile(t, 0));
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 20);  // ten characters, twenty bytes
    EXPECT_EQ(ReadPlayerRecordFile(SlotFile(t, 0), t.p.Cp())->Name, name);
    t.Frames(3);
}

TEST(TitleCommands, MainIniWithoutTitleButtonsGivesNoButtons) {
    TitleProcess probe;
    std::ifstream in(std::string(TESSALY_GAME_DIR) + "/main.ini", std::ios::binary);
    std::string ini((std::istreambuf_iterator<char>(in)), {});
    ini = ini.substr(0, ini.find("[TitleButton]"));
    test::WriteBytes(probe.folder / "main.ini", ini);

    TitleProcess t(TESSALY_GAME_DIR, probe.folder / "main.ini");
    t.Enter();
    EXPECT_TRUE(t.p.ButtonTable.empty());
    EXPECT_EQ(t.Title().SaveSlotEntry(0), -1);
    for (int state : {-1, -2, -3, -4, -5}) {
        t.p.SceneState = state;
        t.Frames(2);
        t.Click(360, 312);
        t.Click(40, 100);
    }
    for (int n = 0; n <= 40; ++n) {
        if (n == title::kWebPage) continue;  // it would open the desktop's browser
        t.Command(n);
        RunMsgBoxCommand(t.p, "");
    }
    t.Frames(2);
}

TEST(TitleCommands, AvatarsThatAreMissingOrNoPictureShowTheFigure) {
    // The card of a profile without an avatar, for comparison.
    auto card = [](TitleProcess& t) {
        std::vector<uint16_t> pixels;
        const CGDISurface& s = t.p.Surfaces[101];
        for (int y = 0; y < s.Height(); ++y)
            pixels.insert(pixels.end(), s.Row(y), s.Row(y) + s.Width());
        return pixels;
    };
    auto start = [](TitleProcess& t, const std::string& avatar) {
        fs::create_directories(t.folder / "savedata");
        std::string settings = "[MainSetting]\r\nuser0=https://example.org/a.gif\r\n";
        test::WriteBytes(t.folder / "Game_Settings.ini", settings);
        if (!avatar.empty()) test::WriteBytes(t.folder / "savedata/user0.gif", avatar);
        PlayerRecord r;
        r.InUse = true;
        r.Name = "Mira";
        r.GameLevel.fill(-1);
        WritePlayerRecordFile(t.folder / "savedata/savedata0.data", r, t.p.Cp());
        LoadPlayerRecords(t.p);
        t.Enter();
        t.Command(t.Title().SaveSlotEntry(0));
    };
    TitleProcess plain;
    start(plain, "");
    EXPECT_EQ(plain.p.AvatarUrl[0], "");  // the file is missing: the address is forgotten
    TitleProcess broken;
    start(broken, "GIF89a not really a picture");
    EXPECT_EQ(broken.p.AvatarUrl[0], "https://example.org/a.gif");
    EXPECT_TRUE(broken.p.Surfaces[103].empty());
    EXPECT_EQ(card(broken), card(plain));
    TitleProcess real;
    start(real, test::ReadBytes(std::string(TESSALY_GAME_DIR) + "/pic/wm.bmp"));
    EXPECT_FALSE(real.p.Surfaces[103].empty());
    EXPECT_NE(card(real), card(plain));
    EXPECT_EQ(real.p.Surfaces[101].mGDIGetPixel(20, 30), real.p.Surfaces[103].mGDIGetPixel(5, 5));
}

TEST(TitleCommands, CompanionProgramsStartOnlyInsideTheProgramFolder) {
    TitleProcess probe;
    test::WriteBytes(probe.folder / "main.ini",
                     "[MainSetting]\r\nCompanionPath1=tools\\scores\r\nCompanionPath2=..\\outside\r\n");
    TitleProcess t(TESSALY_GAME_DIR, probe.folder / "main.ini");
    t.Enter();
    t.p.ProgramFolder = t.folder / "prog/";
    fs::create_directories(t.folder / "prog/tools");
    const std::string script = "#!/bin/sh\ntouch \"$0.ran\"\n";
    for (const std::string& path : {t.folder / "prog/tools/scores", t.folder / "outside"}) {
        test::WriteBytes(path, script);
        fs::permissions(path, fs::perms::owner_all);
    }
    t.Command(title::kCompanion1);
    t.Command(title::kCompanion2);  // leads out of the program folder: refused
    t.Command(title::kCompanion3);  // missing: nothing
    for (int i = 0; i < 200 && !fs::exists(t.folder / "prog/tools/scores.ran"); ++i)
        usleep(10000);
    EXPECT_TRUE(fs::exists(t.folder / "prog/tools/scores.ran"));
    EXPECT_FALSE(fs::exists(t.folder / "outside.ran"));
}

TEST(TitleCommands, AfterASeriesTheMenuOfThatPlayerOpens) {
    for (bool inUse : {true, false}) {
        TitleProcess t;
        t.p.PlayerRecords[2].InUse = inUse;
        t.p.PlayerRecords[2].Name = "Kai";
        t.p.PlayerSlot = 2;
        t.p.SceneId = 9998;
        t.p.SeriesCategoryScore = {30, 0, 0, 0, 0};
        EnterTitleScene(t.p);
        EXPECT_EQ(t.p.SceneState, inUse ? -3 : -1);
        EXPECT_EQ(t.VisibleButtons(), (inUse ? V{3, 16, 22, 27, 30} : V{0, 1, 2, 28}));
        t.Frames(40);
        EXPECT_EQ(t.Title().BarValue[0], inUse ? 30 : 0);
    }
}

TEST(TitleCommands, ThePreviousSeriesComesFromTheHistory) {
    using Values = std::array<int, 5>;
    const Values a{10, 20, 30, 40, 50}, b{60, 50, 40, 30, 20};
    const auto seriesEnd = test::SeriesEndRecord;
    // How the player menu opens: from the profile selection, or after a series or a practice.
    enum class Opened { FromSlots, AfterSeries, AfterPractice };
    struct Case {
        const char* what;
        Opened opened;
        std::vector<HistoryRecord> history;
        bool cutLine;  // a last line cut short by a kill
        std::optional<Values> expected;
    } cases[] = {
        {"no history", Opened::FromSlots, {}, false, std::nullopt},
        {"the last series",
         Opened::FromSlots,
         {seriesEnd(a), test::SampleRecord(30), seriesEnd(b), test::SampleRecord(40)},
         false,
         b},
        {"the series before the one just played", Opened::AfterSeries, {seriesEnd(a), seriesEnd(b)}, true, a},
        {"the first series ever has none before it",
         Opened::AfterSeries,
         {seriesEnd(a)},
         false,
         std::nullopt},
        // A series whose end could not be written leaves the last one in the history the previous.
        {"the series just played is not in the history",
         Opened::AfterSeries,
         {seriesEnd(a), test::SampleRecord(30)},
         false,
         a},
        {"after a practice",
         Opened::AfterPractice,
         {seriesEnd(a), seriesEnd(b), test::SampleRecord(30)},
         false,
         b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TitleProcess t;
        PlayerRecord& r = t.p.PlayerRecords[1];
        r.InUse = true;
        r.Name = "Kai";
        const std::string path = HistoryPath(t.p, 1);
        for (const HistoryRecord& h : c.history)
            ASSERT_TRUE(AppendHistoryRecord(path, h));
        if (c.cutLine)
            test::WriteBytes(path, test::ReadBytes(path) + EncodeHistoryLine(seriesEnd(a)).substr(0, 40));
        if (c.opened == Opened::FromSlots) {
            t.Enter();
            t.Title().SaveSlotCommand(1);
        } else {
            t.p.PlayerSlot = 1;
            t.p.SceneId = 9998;
            t.p.PlanLast = c.opened == Opened::AfterSeries ? 4 : 0;
            EnterTitleScene(t.p);
        }
        ASSERT_EQ(t.p.SceneState, -3);
        EXPECT_EQ(t.Title().PreviousSeries, c.expected);
    }

    // Drawn as a dashed outline: where no series is growing, its corners show in the outline's colour.
    TitleProcess t;
    t.p.PlayerRecords[0].InUse = true;
    ASSERT_TRUE(AppendHistoryRecord(HistoryPath(t.p, 0), seriesEnd({50, 50, 50, 50, 50})));
    t.Enter();
    t.Title().SaveSlotCommand(0);
    t.Frames(1);
    GameTitle& title = t.Title();
    const int cx = title.ChartX + 100, cy = title.ChartY + 100;
    const double angle = title.Angle * 3.14159265358979 / 180;
    const int x = static_cast<int>(std::nearbyint(cx + 50 * std::cos(angle)));
    const int y = static_cast<int>(std::nearbyint(cy + 50 * std::sin(angle)));
    const CGDISurface& back = t.p.CurrentBackBuffer();
    EXPECT_EQ(back.Row(y)[x], (6 << 10) | (9 << 5) | 17);
    t.Frames(2);
}

}  // namespace
}  // namespace tessaly
