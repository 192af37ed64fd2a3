/*
 * Checks how saved player records become score cards and when the score window reads them from
 * disk. The first test needs no files: it hands DescribeProfile a slot number and an optional
 * record and compares the card's fields with a table. The second writes records into a temporary
 * savedata folder, builds a ScoreBookScreen on it and shows that the cards keep what was read at
 * construction until an Activated event arrives. Edition and Profile build the settings and
 * records that both tests share.
 */
#include "companions/ScoreBook.h"

#include <gtest/gtest.h>

#include "companions/ScoreBookScreen.h"
#include "platform/Window.h"
#include "play/Profiles.h"
#include "support/TempFolder.h"

namespace tessaly::companion {
namespace {

// The order of PlayerTypes matters: the table expects the type found at the card's figure row, so
// row 2 gives T2, row 5 Newcomer and row 6 All-rounder.
Setting Edition(int flag, const std::string& folder = {}) {
    Setting s;
    s.EditionFlag = flag;
    s.ProgramFolder = folder;
    s.PlayerTypes = {"T0", "T1", "T2", "T3", "T4", "Newcomer", "All-rounder"};
    return s;
}

// The age travels in GameLevel[99]; the other levels stay at -1.
PlayerRecord Profile(const std::string& name, int series, std::array<int32_t, 5> bests, int age) {
    PlayerRecord r;
    r.InUse = true;
    r.Name = name;
    r.SeriesCount = series;
    r.CategoryBest = bests;
    r.GameLevel.fill(-1);
    r.GameLevel[99] = age;
    r.GameExtra.fill(-1);
    r.FigureChoice = true;
    return r;
}

TEST(ScoreBook, CardTextsForATableOfProfiles) {
    // A filled record with InUse off must give the same card as no record at all, so neither its
    // name nor its numbers may show through.
    PlayerRecord unused = Profile("Gone", 3, {50, 50, 50, 50, 50}, 40);
    unused.InUse = false;
    struct Case {
        std::optional<PlayerRecord> record;
        int slot;
        bool inUse;
        std::string name, type, series, age;
        std::array<int, 5> bests;
        int row, column;
    } cases[] = {
        {std::nullopt, 0, false, "Empty slot", "", "", "", {}, 5, 0},
        {unused, 1, false, "Empty slot", "", "", "", {}, 5, 0},
        {Profile("Maja", 7, {62, 48, 85, 30, 71}, 34),
         0,
         true,
         "Maja",
         "T2",
         "Series played: 7",
         "Brain age: 34",
         {62, 48, 85, 30, 71},
         2,
         1},
        // Below 10 the age test was never taken; an imported profile's numbers are kept in range.
        {Profile("Theo", 0, {5, -3, 9, 19, 1}, 9),
         2,
         true,
         "Theo",
         "Newcomer",
         "Series played: 0",
         "Age test not taken yet",
         {5, 0, 9, 19, 1},
         5,
         1},
        {Profile("", -4, {250, 91, 95, 100, 91}, 10),
         1,
         true,
         "Player 2",
         "All-rounder",
         "Series played: 0",
         "Brain age: 10",
         {100, 91, 95, 100, 91},
         6,
         1},
    };
    const Setting latin = Edition(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " in slot " + std::to_string(c.slot));
        const ScoreCard card = DescribeProfile(latin, c.slot, c.record);
        EXPECT_EQ(card.InUse, c.inUse);
        EXPECT_EQ(card.Label, "Profile " + std::to_string(c.slot + 1));
        EXPECT_EQ(card.Name, c.name);
        EXPECT_EQ(card.Type, c.type);
        EXPECT_EQ(card.Series, c.series);
        EXPECT_EQ(card.Age, c.age);
        // Derived from the expected text: "Brain age: 34" means the age is known, while "Age test
        // not taken yet" and the empty text of an unused slot mean it is not.
        EXPECT_EQ(card.AgeKnown, c.inUse && c.age.starts_with("Brain"));
        EXPECT_EQ(card.Hint.empty(), c.inUse);
        EXPECT_EQ(card.Bests, c.bests);
        EXPECT_EQ(card.FigureRow, c.row);
        EXPECT_EQ(card.FigureColumn, c.inUse ? c.column : 0);
    }

    const Setting chinese = Edition(0);
    const ScoreCard aged = DescribeProfile(chinese, 0, Profile("小明", 5, {55, 90, 40, 66, 20}, 28));
    EXPECT_EQ(aged.Series, "系列训练：5 次");
    EXPECT_EQ(aged.Age, "脑龄：28 岁");
    EXPECT_EQ(DescribeProfile(chinese, 0, Profile("小明", 5, {}, 0)).Age, "尚未进行脑龄测试");
    EXPECT_EQ(DescribeProfile(chinese, 2, std::nullopt).Name, "空档案");
    EXPECT_EQ(DescribeProfile(chinese, 2, std::nullopt).Label, "档案 3");
}

TEST(ScoreBook, ReadsTheProfileFilesAgainWhenTheWindowComesBack) {
    test::TempFolder dir;
    Setting setting = Edition(1, dir.Path());
    InitFonts(setting.Fonts, 1);
    std::filesystem::create_directories(dir / "savedata");
    ASSERT_TRUE(
        WritePlayerRecordFile(dir / "savedata/savedata1.data", Profile("Maja", 1, {}, 0), CodePage::Cp1252));
    test::WriteBytes(dir / "savedata/savedata2.data", "not a profile");
    ScoreBookScreen book(setting);
    EXPECT_FALSE(book.Cards()[0].InUse);
    EXPECT_EQ(book.Cards()[1].Name, "Maja");
    EXPECT_FALSE(book.Cards()[2].InUse);  // damaged: the slot stays empty

    // A series played meanwhile, in another slot.
    ASSERT_TRUE(
        WritePlayerRecordFile(dir / "savedata/savedata0.data", Profile("Zoë", 2, {}, 31), CodePage::Cp1252));
    // An unrelated event is neither handled nor a reason to read again: slot 0 still shows empty
    // although its file is already on disk.
    WindowEvent other;
    other.type = WindowEvent::Type::MouseMove;
    EXPECT_FALSE(book.OnEvent(other));
    EXPECT_FALSE(book.Cards()[0].InUse);
    WindowEvent back;
    back.type = WindowEvent::Type::Activated;
    EXPECT_TRUE(book.OnEvent(back));
    EXPECT_EQ(book.Cards()[0].Name, "Zoë");
    EXPECT_EQ(book.Cards()[0].Age, "Brain age: 31");

    // Drawn without the game's pictures (no pic folder here): the figures' places stay plain.
    CGDISurface canvas;
    canvas.Create(540, 420);
    book.Layout(540, 420);
    book.Draw(canvas);
}

}  // namespace
}  // namespace tessaly::companion
