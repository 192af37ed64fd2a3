/*
 * Checks the score book from stored profile and history records up to the screen that shows them.
 * Three tests turn records straight into cards, history pages and CSV text; two write files under
 * savedata in a temporary folder and drive a ScoreBookScreen with window events and a virtual
 * clock. Profile, Game and SeriesEnd build the records, and the card that DescribeProfile makes is
 * in turn an input of DescribeHistory and CombinedHistoryCsv. The screen keeps what it has read
 * until an Activated event makes it read the files again, so the order of file writes and events
 * matters throughout.
 */
#include "companions/ScoreBook.h"

#include <gtest/gtest.h>

#include "companions/ScoreBookScreen.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "play/History.h"
#include "play/Profiles.h"
#include "support/HistoryFixture.h"
#include "support/TempFolder.h"

namespace tessaly::companion {
namespace {

// Flag 1 selects the Latin texts and flag 0 the Chinese ones. PlayerTypes is indexed like
// FigureRow: entries 0 to 4 stand for the five categories, 5 for a newcomer and 6 for an
// all-rounder.
Setting Edition(int flag, const std::string& folder = {}) {
    Setting s;
    s.EditionFlag = flag;
    s.ProgramFolder = folder;
    s.PlayerTypes = {"T0", "T1", "T2", "T3", "T4", "Newcomer", "All-rounder"};
    return s;
}

// Every game level except number 99 is left at -1, so a card built from this record can take its
// age from that one entry only.
PlayerRecord Profile(const std::string& name, int series, std::array<int32_t, 5> bests, int age) {
    PlayerRecord r;
    r.InUse = true;
    r.Name = name;
    r.SeriesCount = series;
    r.CategoryBest = bests;
    r.GameLevel.fill(-1);
    // The brain age is kept as the level of game 99, the same number under which the history files
    // the age test.
    r.GameLevel[99] = age;
    r.GameExtra.fill(-1);
    r.FigureChoice = true;
    return r;
}

TEST(ScoreBook, CardTextsForATableOfProfiles) {
    // Keeps a name, scores and an age, so its case shows that InUse alone decides: the card must
    // equal the one for no record at all.
    PlayerRecord unused = Profile("Gone", 3, {50, 50, 50, 50, 50}, 40);
    unused.InUse = false;
    struct Case {
        std::optional<PlayerRecord> record;
        int slot;
        bool inUse;
        std::string name, type, series, age;
        std::array<int, 5> bests;
        // Maja's highest best, 85 at index 2, gives row 2 and type T2. Theo's bests, none above
        // 19, give row 5, which an empty slot uses too. Five bests above 90 give row 6.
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
        // Out-of-range numbers are clamped on the way into the card: -3 becomes 0, 250 becomes 100
        // and a series count of -4 becomes 0. An empty name falls back to the slot counted from
        // one, so slot 1 gives "Player 2".
        const ScoreCard card = DescribeProfile(latin, c.slot, c.record);
        EXPECT_EQ(card.InUse, c.inUse);
        EXPECT_EQ(card.Label, "Profile " + std::to_string(c.slot + 1));
        EXPECT_EQ(card.Name, c.name);
        EXPECT_EQ(card.Type, c.type);
        EXPECT_EQ(card.Series, c.series);
        EXPECT_EQ(card.Age, c.age);
        // Derived from the expected text, so the flag and the wording cannot drift apart: an age
        // of 10 counts as known, 9 does not.
        EXPECT_EQ(card.AgeKnown, c.inUse && c.age.starts_with("Brain"));
        // The hint is the reverse of the other texts: an empty slot must have one and a used slot
        // must not.
        EXPECT_EQ(card.Hint.empty(), c.inUse);
        EXPECT_EQ(card.Bests, c.bests);
        EXPECT_EQ(card.FigureRow, c.row);
        EXPECT_EQ(card.FigureColumn, c.inUse ? c.column : 0);
    }

    const Setting chinese = Edition(0);
    const ScoreCard aged = DescribeProfile(chinese, 0, Profile("小明", 5, {55, 90, 40, 66, 20}, 28));
    EXPECT_EQ(aged.Series, "系列训练：5 次");
    EXPECT_EQ(aged.Age, "脑龄：28 岁");
    // An age of 0 falls under the same lower limit as the 9 in the table, so no number is shown.
    EXPECT_EQ(DescribeProfile(chinese, 0, Profile("小明", 5, {}, 0)).Age, "尚未进行脑龄测试");
    EXPECT_EQ(DescribeProfile(chinese, 2, std::nullopt).Name, "空档案");
    EXPECT_EQ(DescribeProfile(chinese, 2, std::nullopt).Label, "档案 3");
}

TEST(ScoreBook, ReadsTheProfileFilesAgainWhenTheWindowComesBack) {
    test::TempFolder dir;
    Setting setting = Edition(1, dir.Path());
    InitFonts(setting.Fonts, 1);
    std::filesystem::create_directories(dir / "savedata");
    // File numbers count from 0 like the slots, so savedata1.data fills Cards()[1] and leaves its
    // neighbours alone.
    ASSERT_TRUE(
        WritePlayerRecordFile(dir / "savedata/savedata1.data", Profile("Maja", 1, {}, 0), CodePage::Cp1252));
    test::WriteBytes(dir / "savedata/savedata2.data", "not a profile");
    VirtualClock clock;
    ScoreBookScreen book(setting, clock);
    EXPECT_FALSE(book.Cards()[0].InUse);
    EXPECT_EQ(book.Cards()[1].Name, "Maja");
    EXPECT_FALSE(book.Cards()[2].InUse);  // damaged: the slot stays empty

    // A series played meanwhile, in another slot.
    ASSERT_TRUE(
        WritePlayerRecordFile(dir / "savedata/savedata0.data", Profile("Zoë", 2, {}, 31), CodePage::Cp1252));
    // An unrelated event must not trigger a reread: OnEvent returns false and the profile just
    // written to slot 0 stays unseen.
    WindowEvent other;
    other.type = WindowEvent::Type::MouseMove;
    EXPECT_FALSE(book.OnEvent(other));
    EXPECT_FALSE(book.Cards()[0].InUse);
    WindowEvent back;
    back.type = WindowEvent::Type::Activated;
    EXPECT_TRUE(book.OnEvent(back));
    // The name went to disk in Cp1252 and has to come back equal to the literal here, so this
    // covers the conversion both ways.
    EXPECT_EQ(book.Cards()[0].Name, "Zoë");
    EXPECT_EQ(book.Cards()[0].Age, "Brain age: 31");

    // Drawn without the game's pictures (no pic folder here): the figures' places stay plain.
    CGDISurface canvas;
    // Nothing is compared from here on; the test passes when Layout and Draw get through without
    // pictures to load.
    canvas.Create(540, 420);
    book.Layout(540, 420);
    book.Draw(canvas);
}

// An answer pairs a letter, R for right, W for wrong or T for a time-out, with its time in
// milliseconds.
HistoryRecord Game(int game, std::vector<HistoryAnswer> answers) {
    return test::SampleRecord(50, std::move(answers), game);
}

// Derives the five category results from one value, so a record can be recognised later: 35 gives
// 35, 65, 0, 50 and 17, the last by integer division.
HistoryRecord SeriesEnd(int value) {
    return test::SeriesEndRecord({value, 100 - value, 0, 50, value / 2});
}

TEST(ScoreBook, AHistoryPageFromTheRecords) {
    Setting latin = Edition(1);
    // Spreads the 21 games over the five categories by remainder, which is where the expected
    // categories below come from: game 6 falls in 1, game 12 in 2 and game 3 in 3.
    for (int g = 0; g < 21; ++g) {
        latin.GameNames[g] = "Game " + std::to_string(g);
        latin.GameCategories[g] = g % 5;
    }
    // Thirty-five series ends are more than the chart holds, so the five oldest must drop out and
    // the sixth becomes the first one charted.
    std::vector<HistoryRecord> records;
    for (int i = 1; i <= 35; ++i)
        records.push_back(SeriesEnd(i));
    // Only right answers count: a wrong answer or a time-out may be quick or slow for other reasons.
    records.push_back(Game(6, {{'R', 800}, {'W', 100}, {'T', 5000}, {'R', 400}}));
    // A second record of game 6. Its time is pooled with the right answers of the first, giving
    // 400, 600 and 800, hence a best of 400 and a median of 600.
    records.push_back(Game(6, {{'R', 600}}));
    records.push_back(Game(3, {{'R', 500}, {'R', 300}}));
    records.push_back(Game(99, {{'R', 1000}, {'R', 1200}, {'R', 900}}));
    records.push_back(Game(12, {{'W', 700}, {'T', 5000}}));
    const HistoryPage page =
        DescribeHistory(latin, DescribeProfile(latin, 0, Profile("Maja", 35, {}, 30)), records);
    EXPECT_EQ(page.Name, "Maja");
    // The count covers all the series ends in the records and is not limited to the charted ones.
    EXPECT_EQ(page.SeriesPlayed, 35);
    ASSERT_EQ(page.Series.size(), kChartedSeries);
    EXPECT_EQ(page.Series.front()[0], 6);  // the oldest of the last thirty
    EXPECT_EQ(page.Series.back(), (std::array<int, 5>{35, 65, 0, 50, 17}));
    // One entry for each of the 21 games, played or not, and a last one for the age test. That
    // entry has index 21 but game number 99, so index and game are separate columns below.
    ASSERT_EQ(page.Games.size(), 22u);
    // A -1 means there is nothing to show: no category for the age test, and no best or median for
    // a game without a right answer, even if wrong answers were recorded.
    struct Row {
        int index, game, category, answers, best, median;
        std::string name;
    } rows[] = {
        {6, 6, 1, 3, 400, 600, "Game 6"},
        {3, 3, 3, 2, 300, 400, "Game 3"},  // an even count: the middle two's mean
        {12, 12, 2, 0, -1, -1, "Game 12"},
        {0, 0, 0, 0, -1, -1, "Game 0"},
        {21, 99, -1, 3, 900, 1000, "Age test"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const GameTimes& g = page.Games[r.index];
        EXPECT_EQ(g.Game, r.game);
        EXPECT_EQ(g.Name, r.name);
        EXPECT_EQ(g.Category, r.category);
        EXPECT_EQ(g.Answers, r.answers);
        EXPECT_EQ(g.BestMs, r.best);
        EXPECT_EQ(g.MedianMs, r.median);
    }
    EXPECT_TRUE(DescribeHistory(latin, ScoreCard{}, {}).Series.empty());

    // Below ten seconds two decimals are shown, from there on one. The switch looks at the rounded
    // value: 9994 ms stays "9.99 s", but 9995 would round to 10.00 and so becomes "10.0 s".
    struct Shown {
        int ms;
        const char *latin, *chinese;
    } durations[] = {{0, "0.00 s", "0.00 秒"},    {844, "0.84 s", "0.84 秒"},  {995, "1.00 s", "1.00 秒"},
                     {9994, "9.99 s", "9.99 秒"}, {9995, "10.0 s", "10.0 秒"}, {61234, "61.2 s", "61.2 秒"}};
    for (const Shown& d : durations) {
        EXPECT_EQ(AnswerDuration(latin, d.ms), d.latin);
        EXPECT_EQ(AnswerDuration(Edition(0), d.ms), d.chinese);
    }
}

TEST(ScoreBook, OneCsvOfTheProfilesInUse) {
    const Setting latin = Edition(1);
    // The comma and the quotes in this name force a quoted CSV field with the inner quotes
    // doubled, while plain Jo must stay unquoted.
    std::array<ScoreCard, 3> cards = {DescribeProfile(latin, 0, Profile("Mira, \"the\" 1st", 1, {}, 0)),
                                      DescribeProfile(latin, 1, std::nullopt),
                                      DescribeProfile(latin, 2, Profile("Jo", 1, {}, 0))};
    // Histories are matched to cards by position, so the middle one belongs to the empty slot and
    // is dropped although it has a record.
    std::array<std::vector<HistoryRecord>, 3> histories = {
        std::vector<HistoryRecord>{Game(6, {{'R', 800}}), SeriesEnd(40)},
        std::vector<HistoryRecord>{Game(7, {})},  // a slot without a profile: left out
        std::vector<HistoryRecord>{Game(99, {{'R', 1000}})}};
    const std::string csv = CombinedHistoryCsv(cards, histories);
    // Rows go by slot and then in record order. The profile column is the slot counted from one,
    // so Jo is 3 and not 2 after the skipped slot.
    const std::string expected =
        "profile,player,date,edition,game,name,category,level,mode,series_game,questions,right,score,age,"
        "finished,results,times_ms,series_result\n"
        "1,\"Mira, \"\"the\"\" 1st\"," +
        EncodeHistoryFields(histories[0][0]) + "\n" + "1,\"Mira, \"\"the\"\" 1st\"," +
        EncodeHistoryFields(histories[0][1]) + "\n" + "3,Jo," + EncodeHistoryFields(histories[2][0]) + "\n";
    EXPECT_EQ(csv, expected);
}

// Answers a save dialog with the paths a test gives, and keeps what it was asked.
class ScriptedSave final : public FileDialog {
public:
    // Both vectors are held by reference, because the screen takes ownership of the dialog and the
    // test still has to refill the answers and read the requests. They must therefore outlive the
    // screen.
    explicit ScriptedSave(std::vector<std::optional<std::string>>& answers,
                          std::vector<FileDialogRequest>& asked)
        : answers_(answers), asked_(asked) {}
    std::optional<std::string> Run(const FileDialogRequest& request) override {
        asked_.push_back(request);
        // Running out of answers acts like a cancelled dialog.
        if (answers_.empty()) return std::nullopt;
        // Copied before the erase, which would otherwise overwrite or destroy the element a
        // reference points to.
        auto a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }

private:
    std::vector<std::optional<std::string>>& answers_;
    std::vector<FileDialogRequest>& asked_;
};

// Aims at the middle of the box, so tests need no coordinates of their own and follow whatever
// Layout decided.
WindowEvent Pointer(WindowEvent::Type type, Box at, int button = 1) {
    WindowEvent e;
    e.type = type;
    e.x = at.x + at.w / 2;
    e.y = at.y + at.h / 2;
    e.button = button;
    return e;
}

TEST(ScoreBook, CardsOpenTheirHistoryAndTheButtonSavesEveryHistory) {
    test::TempFolder dir;
    Setting setting = Edition(1, dir.Path());
    InitFonts(setting.Fonts, 1);
    std::filesystem::create_directories(dir / "savedata");
    ASSERT_TRUE(
        WritePlayerRecordFile(dir / "savedata/savedata1.data", Profile("Maja", 2, {}, 0), CodePage::Cp1252));
    ASSERT_TRUE(AppendHistoryRecord(HistoryPath(setting, 1), SeriesEnd(40)));
    ASSERT_TRUE(AppendHistoryRecord(HistoryPath(setting, 1), Game(6, {{'R', 700}})));
    std::vector<std::optional<std::string>> answers;
    std::vector<FileDialogRequest> asked;
    VirtualClock clock;
    ScoreBookScreen book(setting, clock, std::make_unique<ScriptedSave>(answers, asked));
    book.Layout(660, 520);
    // The profile says two series but the history holds one series end, so this number comes from
    // the history.
    EXPECT_EQ(book.Pages()[1].SeriesPlayed, 1);
    EXPECT_EQ(book.Pages()[1].Games[6].BestMs, 700);

    // An empty slot's card opens nothing; a profile's card opens its page; Esc and Back return.
    using T = WindowEvent::Type;
    EXPECT_FALSE(book.OnEvent(Pointer(T::MouseUp, book.CardBox(0))));
    EXPECT_EQ(book.Shown(), -1);
    EXPECT_TRUE(book.OnEvent(Pointer(T::MouseMove, book.CardBox(1))));
    book.OnEvent(Pointer(T::MouseUp, book.CardBox(1), 2));  // the right button
    EXPECT_EQ(book.Shown(), -1);
    EXPECT_TRUE(book.OnEvent(Pointer(T::MouseUp, book.CardBox(1))));
    EXPECT_EQ(book.Shown(), 1);
    WindowEvent escape;
    escape.type = T::Key;
    escape.key = 27;
    EXPECT_TRUE(book.OnEvent(escape));
    EXPECT_EQ(book.Shown(), -1);
    book.Show(1);
    // The Back and Save areas get a press before the release, whereas the cards above opened on a
    // release alone.
    book.OnEvent(Pointer(T::MouseDown, book.BackArea()));
    EXPECT_TRUE(book.OnEvent(Pointer(T::MouseUp, book.BackArea())));
    EXPECT_EQ(book.Shown(), -1);

    // Saved through the dialog; the status shows for a while.
    const std::string out = dir / "all.csv";
    answers = {out};
    book.OnEvent(Pointer(T::MouseDown, book.SaveArea()));
    EXPECT_TRUE(book.OnEvent(Pointer(T::MouseUp, book.SaveArea())));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].Save);
    EXPECT_EQ(asked[0].DefaultExtension, "csv");
    EXPECT_EQ(asked[0].FileName, "tessaly-history.csv");
    // The expected text is built from the same cards and from histories read anew from disk, so
    // the file must match it byte for byte.
    EXPECT_EQ(test::ReadBytes(out), CombinedHistoryCsv(book.Cards(), ReadHistories(setting)));
    EXPECT_EQ(book.Status(), Word::Saved);
    // Pins the limit to the millisecond: one before kStatusMs the status still stands and Update
    // reports no change, and at kStatusMs it is cleared.
    clock.SleepMs(ScoreBookScreen::kStatusMs - 1);
    EXPECT_FALSE(book.Update());
    clock.SleepMs(1);
    EXPECT_TRUE(book.Update());
    EXPECT_FALSE(book.Status());
    // A place that cannot be written says so; a cancelled dialog says nothing.
    answers = {dir / "missing/all.csv"};
    // The missing folder is not created for the user; the save fails instead.
    book.SaveHistories();
    EXPECT_EQ(book.Status(), Word::SaveFailed);
    // The failure status has to run out first, or the check after the cancelled dialog would find
    // it still standing.
    clock.SleepMs(ScoreBookScreen::kStatusMs);
    book.Update();
    answers = {std::nullopt};
    book.SaveHistories();
    EXPECT_FALSE(book.Status());

    // Both pages draw in both editions; a profile deleted meanwhile closes its page.
    CGDISurface canvas;
    canvas.Create(660, 520);
    for (int flag : {1, 0}) {
        setting.EditionFlag = flag;
        InitFonts(setting.Fonts, flag);
        // The order matters: the last pass leaves the page of slot 1 open, and that is the page
        // the deletion below has to close.
        for (int shown : {-1, 1}) {
            book.Show(shown);
            book.Draw(canvas);
        }
    }
    std::filesystem::remove(dir / "savedata/savedata1.data");
    WindowEvent back;
    back.type = T::Activated;
    EXPECT_TRUE(book.OnEvent(back));
    EXPECT_EQ(book.Shown(), -1);
}

}  // namespace
}  // namespace tessaly::companion
