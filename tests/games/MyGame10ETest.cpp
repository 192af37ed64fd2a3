/*
 * Tests the word game in which one letter of a word is shown one step off in the alphabet and one
 * of two arrows puts it right. Game10E prepares a Program either from the shipped pack or from
 * records written by RecordFile; the record count and the labels must be in place before Start,
 * when the game reads them. A question then picks a word and alters a letter, and a click on an
 * arrow moves that letter on and closes the input, after which the frames book the result.
 * Expected places on screen follow from the word's length in steps of 40 pixels. Further tests
 * cover the pack's pictures and clues, and damaged record files.
 */
#include "games/MyGame10E.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/Random.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"
#include "play/PackTexts.h"
#include "support/SceneHarness.h"
#include "support/TempFolder.h"
#include "support/TraceBot.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using test::TempFolder;
using Record = MyGame10E::WordRecord;

// A GameDate<level>.cfg: per record the counted word, the kind byte and the counted hint, in CP1252.
std::string RecordFile(const std::vector<Record>& records) {
    // A count is two bytes, low byte first, and is taken after the conversion, so it counts bytes
    // of the file: the accented word café is 5 bytes in UTF-8 but 4 here. The record of house,
    // kind 0 and a home takes 2 + 5 + 1 + 2 + 6 = 16 bytes, a number that one of the cut files
    // below relies on.
    std::string bytes;
    auto text = [&](const std::string& utf8) {
        // Text that CP1252 cannot hold is written as a single question mark.
        const std::string t = FromUtf8(utf8, CodePage::Cp1252).value_or("?");
        bytes += static_cast<char>(t.size() & 0xFF);
        bytes += static_cast<char>(t.size() >> 8);
        bytes += t;
    };
    for (const Record& r : records) {
        text(r.Word);
        bytes += static_cast<char>(r.WordKind);
        text(r.Hint);
    }
    return bytes;
}

// Indexed by a record's kind byte; in the game's texts the four labels stand at places 5 to 8.
const std::vector<std::string> kLabels = {"Noun:", "Verb:", "Adjective:", "Adverb:"};

// A game-10 process of the Latin-text edition on the virtual clock: its GameDir holds the built pack,
// or only the given records (as GameDate<level>.cfg, the count in GameText(level + 2)) and labels.
struct Game10E {
    // EXPECT rather than ASSERT, because ASSERT contains a return that a constructor does not
    // allow.
    explicit Game10E(int level) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(TESSALY_GAME_DIR, 10, folder.Path()));
        h.p.EditionFlag = 1;
        h.p.GameDir = folder.Path();
        h.p.GameText = ReadGameTexts(folder / "str.cfg", 1);
    }
    Game10E(int level, const std::vector<Record>& records, uint64_t seed = 1234) : h(level) {
        // Read back from the harness, since it names the file and picks the place of the count:
        // levels 0, 1 and 2 use the texts 2, 3 and 4, just before the labels.
        const int l = h.p.PlayState.Level;
        test::WriteBytes(folder / ("GameDate" + std::to_string(l) + ".cfg"), RecordFile(records));
        h.p.EditionFlag = 1;
        h.p.GameDir = folder.Path();
        h.p.GameText.assign(9, "");
        // The game expects the index of the last record, not the number of records, so a single
        // record is written as 0.
        h.p.GameText[l + 2] = std::to_string(static_cast<int>(records.size()) - 1);
        for (int i = 0; i < 4; ++i)
            h.p.GameText[5 + i] = kLabels[i];
        h.p.rng.Seed(seed);
    }
    MyGame10E& Start() { return h.Start<MyGame10E>(); }

    // Declared before the harness and therefore destroyed after it, so the folder outlives the
    // Program whose GameDir names it.
    TempFolder folder;
    SceneHarness h;
};

// The centre of the arrow that repairs the shown letter, and of the other one.
std::pair<int, int> ArrowCentre(const MyGame10E& g, bool upper) {
    // An arrow is 24 pixels wide and 16 high. The upper one spans y 288 to 304 and the lower one
    // 346 to 362, which puts their middles at 296 and 354.
    return {g.ArrowLeft() + 12, upper ? 296 : 354};
}
// The upper arrow steps back in the alphabet, so it is the right one when the shown letter comes
// after the true one, as b does for a. Comparing the first bytes is enough because the altered
// character is a plain letter.
bool UpperIsRight(const MyGame10E& g) {
    const std::string& word = g.WordRecords()[g.WordIndex()].Word;
    return g.Chars()[g.WrongPos() - 1][0] > Utf8Characters(word)[g.WrongPos() - 1][0];
}

TEST(MyGame10E, GlyphsOfTheLetterStrips) {
    // The strips hold a glyph every 44 rows, small letters as 0 to 25 and capitals as 26 to 51.
    // Whatever is no plain letter gets offset 0, including the direct neighbours of the two
    // ranges, { after z and @ before A.
    const std::pair<std::string, int> cases[] = {{"a", 0},        {"b", 44}, {"z", 25 * 44}, {"A", 26 * 44},
                                                 {"Z", 51 * 44},  {"-", 0},  {" ", 0},       {"'", 0},
                                                 {"\xC3\xA9", 0}, {"", 0},   {"{", 0},       {"@", 0}};
    for (const auto& [c, offset] : cases)
        EXPECT_EQ(MyGame10E::GlyphOffset(c), offset) << c;
}

TEST(MyGame10E, ReadsTheRecordsTheCountNamesAndTheFileHolds) {
    const std::vector<Record> three = {
        {"house", 0, "a home"}, {"run", 1, "move fast"}, {"caf\xC3\xA9", 0, "a small \xE2\x82\xAC shop"}};
    const std::string whole = RecordFile(three);
    struct Case {
        const char* Name;
        std::string Count;
        std::string File;
        std::vector<std::string> Words;
    };
    // The end of the file wins over the count, and a record is kept only if it is complete: the
    // cut at 16 + 6 leaves the first record whole but ends the second one after its kind byte. As
    // for width, 18 letters start at (680 - 40 * 17) / 2 = 0, while 19 would start at -20, off the
    // screen.
    const Case cases[] = {
        {"all three", "2", whole, {"house", "run", "caf\xC3\xA9"}},
        {"count 0 reads one", "0", whole, {"house"}},
        {"a count past the file", "9", whole, {"house", "run", "caf\xC3\xA9"}},
        {"a huge count", "2147483647", whole, {"house", "run", "caf\xC3\xA9"}},
        {"no number", "", whole, {}},
        {"a record without its hint's last byte", "2", whole.substr(0, whole.size() - 1), {"house", "run"}},
        {"a record cut after the kind", "2", whole.substr(0, 16 + 6), {"house"}},
        {"a word without a letter is left out",
         "2",
         RecordFile({{"--", 0, "dashes"}, {"it's", 3, "it is"}, {"42", 0, "a number"}}),
         {"it's"}},
        {"words longer than the screen holds are left out",
         "2",
         RecordFile({{std::string(19, 'w'), 0, "too wide"}, {std::string(189, 'w'), 0, "far too wide"},
                     {std::string(18, 'w'), 0, "as wide as the screen"}}),
         {std::string(18, 'w')}},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        test::WriteBytes(dir / "GameDate0.cfg", c.File);
        SceneHarness h(0);
        h.p.EditionFlag = 1;
        h.p.GameDir = dir.Path();
        h.p.GameText = {"", "name", c.Count, "", "", "N", "V", "A", "D"};
        auto& g = h.Start<MyGame10E>();
        std::vector<std::string> words;
        for (const Record& r : g.WordRecords())
            words.push_back(r.Word);
        EXPECT_EQ(words, c.Words) << c.Name;
        // An empty list gives -1, in keeping with a count that names the last index.
        EXPECT_EQ(g.WordMax(), static_cast<int>(c.Words.size()) - 1) << c.Name;
        EXPECT_EQ(g.KindLabels(), (std::array<std::string, 4>{"N", "V", "A", "D"})) << c.Name;
        // Without words the question shows nothing to click and times out.
        h.StartQuestions();
        if (c.Words.empty()) {
            EXPECT_TRUE(g.Chars().empty()) << c.Name;
            // This is where the upper arrow would be; the input staying open shows that a click
            // there is not judged without a word.
            h.Click(g.ArrowLeft() + 12, 296);
            EXPECT_TRUE(h.p.InputOpen) << c.Name;
        }
    }
    // The hint and the kind come along, decoded from CP1252; a kind without a label shows none.
    TempFolder dir;
    test::WriteBytes(dir / "GameDate0.cfg", RecordFile({{"cafe", 7, "a small \xE2\x82\xAC shop"}}));
    SceneHarness h(0);
    h.p.GameDir = dir.Path();
    h.p.GameText = {"", "name", "0", "", "", "N", "V", "A", "D"};
    auto& g = h.Start<MyGame10E>();
    ASSERT_EQ(g.WordRecords().size(), 1u);
    // The kind is kept as it was read, although there are labels for 0 to 3 only.
    EXPECT_EQ(g.WordRecords()[0].WordKind, 7);
    EXPECT_EQ(g.WordRecords()[0].Hint, "a small \xE2\x82\xAC shop");
    h.StartQuestions();
    // The clue is the label, a space and the hint, so an empty label leaves the space in front.
    EXPECT_EQ(g.ClueLine(), " a small \xE2\x82\xAC shop");
}

TEST(MyGame10E, TimeLimitsShortenWithTheLevel) {
    // The limit falls by 2000 ms and then by 1000 ms; level 99 stands apart with 29000 ms.
    for (auto [level, limit] : {std::pair{0, 5000}, {1, 3000}, {2, 2000}, {99, 29000}}) {
        Game10E t(level, {{"house", 0, "a home"}});
        t.Start();
        EXPECT_EQ(t.h.p.PlayState.TimeLimit, limit) << level;
    }
}

TEST(MyGame10E, OneLetterMovesOneStepAndStaysInsideTheAlphabet) {
    // The pack's words over many seeds: one letter altered by one step into b..y or B..Y.
    std::map<int, int> steps;
    std::set<int> positions;
    for (int level = 0; level <= 2; ++level) {
        Game10E t(level);
        MyGame10E& g = t.Start();
        ASSERT_GT(g.WordMax(), 150) << level;
        for (int q = 0; q < 400; ++q) {
            // No frame runs between these questions to empty the event table, so it is cleared by
            // hand.
            ClearEventTable(t.h.p);
            g.RubricInit();
            const std::vector<std::string> word = Utf8Characters(g.WordRecords()[g.WordIndex()].Word);
            ASSERT_EQ(g.Chars().size(), word.size());
            ASSERT_GE(g.WrongPos(), 1);
            ASSERT_LE(g.WrongPos(), static_cast<int>(word.size()));
            positions.insert(g.WrongPos());
            for (size_t a = 0; a < word.size(); ++a) {
                if (static_cast<int>(a) == g.WrongPos() - 1) {
                    const int shown = static_cast<unsigned char>(g.Chars()[a][0]);
                    const int step = shown - static_cast<unsigned char>(word[a][0]);
                    ASSERT_TRUE(step == 1 || step == -1) << word[a] << " shown as " << g.Chars()[a];
                    // A shown a or z would leave one of the arrows without a letter to step to,
                    // which is why the range stops at b and y.
                    ASSERT_TRUE((shown >= 'b' && shown <= 'y') || (shown >= 'B' && shown <= 'Y'));
                    steps[step] += 1;
                } else {
                    ASSERT_EQ(g.Chars()[a], word[a]);
                }
            }
        }
    }
    // Of the 1200 questions more than a third must go each way, which a lopsided draw would miss.
    EXPECT_GT(steps[1], 400);
    EXPECT_GT(steps[-1], 400);
    EXPECT_GE(positions.size(), 10u);

    // The edges of the alphabet, and characters that are no letters.
    struct Case {
        std::string Word;
        std::set<std::string> Shown;  // what the altered character can become
    };
    // Keeping the shown letter within b to y leaves one choice near the ends: b may not become a,
    // so it becomes c, and y becomes x. In it's the apostrophe is passed over, while i gives h or
    // j, t gives s or u, and s gives r or t.
    const Case cases[] = {{"a", {"b"}},
                          {"z", {"y"}},
                          {"A", {"B"}},
                          {"Z", {"Y"}},
                          {"y", {"x"}},
                          {"Y", {"X"}},
                          {"b", {"c"}},
                          {"B", {"C"}},
                          {"m", {"l", "n"}},
                          {"-a-", {"b"}},
                          {"it's", {"h", "j", "s", "u", "r", "t"}}};
    for (const Case& c : cases) {
        std::set<std::string> shown;
        // The sets are compared whole, so the 40 seeds have to bring up each possible letter and
        // not merely avoid the wrong ones.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            Game10E t(0, {{c.Word, 0, "hint"}}, seed);
            MyGame10E& g = t.Start();
            t.h.StartQuestions();
            ASSERT_TRUE(MyGame10E::IsLetter(Utf8Characters(c.Word)[g.WrongPos() - 1])) << c.Word;
            shown.insert(g.Chars()[g.WrongPos() - 1]);
        }
        EXPECT_EQ(shown, c.Shown) << c.Word;
    }
}

TEST(MyGame10E, ApplesAIsShownAsBAndTheUpperArrowRepairsIt) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Game10E t(0, {{"apple", 0, "a fruit"}}, seed);
        MyGame10E& g = t.Start();
        t.h.StartQuestions();
        // The game draws the letter to alter, so seeds are tried until the first letter is hit.
        // The test returns at that seed, and the FAIL at the end is reached only if none of the 30
        // hits it.
        if (g.WrongPos() != 1) continue;
        EXPECT_EQ(g.Chars()[0], "b");
        auto [x, y] = ArrowCentre(g, true);
        t.h.Click(x, y);
        EXPECT_EQ(t.h.p.MarkState, 1);
        EXPECT_EQ(g.Chars()[0], "a");  // repaired
        return;
    }
    FAIL() << "the a of apple was never chosen";
}

TEST(MyGame10E, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    Game10E t(0);
    MyGame10E& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    PlayStateType& s = h.p.PlayState;
    ASSERT_TRUE(h.p.InputOpen);

    // Right, with a right-button click and a second click changing nothing.
    auto [rx, ry] = ArrowCentre(g, UpperIsRight(g));
    h.Click(rx, ry, 2);
    EXPECT_TRUE(h.p.InputOpen);
    const std::string word = g.WordRecords()[g.WordIndex()].Word;
    h.Click(rx, ry);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    EXPECT_EQ(g.Chars()[g.WrongPos() - 1], Utf8Characters(word)[g.WrongPos() - 1]);
    h.Click(rx, ry);
    // The delay counted in frames: ten without a result, the booking in the eleventh, and ten more
    // until the next question opens.
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 0);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();
    ASSERT_TRUE(h.p.InputOpen);

    // Wrong: the other arrow; the letter moves on, two steps off.
    const std::string word2 = g.WordRecords()[g.WordIndex()].Word;
    const bool upper = UpperIsRight(g);
    auto [wx, wy] = ArrowCentre(g, !upper);
    h.Click(wx, wy);
    EXPECT_EQ(h.p.MarkState, -1);
    // If m is shown as n, the upper arrow is right and the lower one makes an o, so the letter
    // ends 2 off. If m is shown as l, the upper arrow makes a k, which is -2.
    const int off = static_cast<unsigned char>(g.Chars()[g.WrongPos() - 1][0]) -
                    static_cast<unsigned char>(Utf8Characters(word2)[g.WrongPos() - 1][0]);
    EXPECT_EQ(off, upper ? 2 : -2);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 1);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    h.Frames(10);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 5 s, "wrong" half a second later, exactly once.
    h.ExpectTimeOutBooksWrong(5000);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame10E, OnlyTheTwoArrowsAnswerStrictlyInside) {
    Game10E t(0, {{"thunderstorm", 0, "a storm"}}, 7);
    MyGame10E& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    // Twelve letters: U = 11, B = (680 - 440) / 2.
    EXPECT_EQ(g.WordLeft(), 120);
    const int ax = g.ArrowLeft();
    // The arrows start 6 pixels inside the altered letter's 40 pixel place. WrongPos counts from
    // 1, so for the first letter, at 120, they stand at 120 + 40 - 34 = 126.
    EXPECT_EQ(ax, 120 + 40 * g.WrongPos() - 34);
    // The first letter has no left neighbour, so for it the right one is taken.
    const int other = g.WrongPos() == 1 ? ax + 40 : ax - 40;  // the same place over a plain letter
    // The first six points lie exactly on edges of the two arrows, which must not count as hits.
    // The others are the gap between the arrows, the neighbouring letter at both heights, the clue
    // line and the space above the word.
    const std::pair<int, int> misses[] = {
        {ax, 296},      {ax + 24, 296},    {ax + 12, 288},    {ax + 12, 304}, {ax + 12, 346}, {ax + 12, 362},
        {ax + 12, 325}, {other + 12, 296}, {other + 12, 354}, {360, 470},     {ax + 12, 200}};
    for (auto [x, y] : misses) {
        h.Click(x, y);
        EXPECT_TRUE(h.p.InputOpen) << x << "," << y;
        EXPECT_EQ(g.HoverArrow(), -1) << x << "," << y;
        EXPECT_EQ(h.p.CursorWanted, 0) << x << "," << y;
    }
    // One pixel in from two opposite corners of each arrow is already a hit. HoverArrow gives 0
    // for the upper arrow and 1 for the lower.
    for (auto [x, y, hover] :
         {std::tuple{ax + 1, 289, 0}, {ax + 23, 303, 0}, {ax + 1, 347, 1}, {ax + 23, 361, 1}}) {
        h.Move(x, y);
        EXPECT_EQ(g.HoverArrow(), hover) << x << "," << y;
        EXPECT_EQ(h.p.CursorWanted, 1);
    }
    // A one-letter word stands at B = 340.
    Game10E one(0, {{"a", 0, "the first letter"}});
    MyGame10E& g1 = one.Start();
    one.h.StartQuestions();
    EXPECT_EQ(g1.WordLeft(), 340);
    // The same sum as for the long word: 340 + 40 - 34.
    EXPECT_EQ(g1.ArrowLeft(), 346);
}

TEST(MyGame10E, DrawsTheWordTheArrowsTheClueAndTheRepairedWord) {
    Game10E t(0, {{"it's", 3, "it is"}}, 3);
    MyGame10E& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    h.Move(g.ArrowLeft() + 12, 354);  // the lower arrow lit
    // Dropping the other event types, such as sounds, lets the fixed indexes below stand for the
    // background, the letters, the arrows and the clue.
    auto frame = [&] {
        std::vector<G_Event> events = h.FrameEvents();
        std::erase_if(events, [](const G_Event& e) { return e.EventType != 2 && e.EventType != 9; });
        return events;
    };
    std::vector<G_Event> events = frame();
    const int b = (680 - 40 * 3) / 2, wp = g.WrongPos();
    // One background, four plain letters, the altered letter once more, two arrows, and the clue
    // as shadow and text. The word starts at b = (680 - 120) / 2 = 280.
    ASSERT_EQ(events.size(), 1u + 4u + 1u + 2u + 2u);
    EXPECT_EQ(std::pair(events[0].EventValue, events[0].B), std::pair(6, 3));  // the background
    // The letters: the apostrophe with glyph 0, each landing at (B + 40 a, 304).
    for (int a = 0; a < 4; ++a) {
        const G_Event& e = events[1 + a];
        const int glyph = MyGame10E::GlyphOffset(g.Chars()[a]);
        EXPECT_EQ(std::tuple(e.EventValue, e.B, e.C, e.EventRemark), std::tuple(5, 103, 105, "32")) << a;
        // Height and Width hold the far edges of the source area, not its size, hence glyph + 44.
        // The screen place is X + Left and Y + Top: the letter t has glyph offset 19 * 44 = 836,
        // so its event must carry Y = 304 - 836 = -532 to land at 304.
        EXPECT_EQ(std::tuple(e.Top, e.Left, e.Height, e.Width), std::tuple(glyph, 0, glyph + 44, 40)) << a;
        EXPECT_EQ(std::pair(e.X, e.Y + glyph), std::pair(b + 40 * a, 304)) << a;
    }
    EXPECT_EQ(MyGame10E::GlyphOffset(g.Chars()[2]), 0);
    // The altered letter comes from a strip of its own, 104 instead of 103, and is drawn after the
    // plain letters at the same place, so it covers the plain tile.
    const G_Event& altered = events[5];
    EXPECT_EQ(std::pair(altered.B, altered.C), std::pair(104, 105));
    EXPECT_EQ(std::pair(altered.X, altered.Y + altered.Top), std::pair(b + 40 * (wp - 1), 304));
    // The arrows: the upper plain, the lower lit; each lands at the arrows' x.
    const G_Event& up = events[6];
    const G_Event& down = events[7];
    const int ax = b + 40 * wp - 34;
    EXPECT_EQ(std::tuple(up.EventValue, up.B, up.Top, up.Left, up.Height, up.Width),
              std::tuple(1, 102, 0, 0, 16, 24));
    EXPECT_EQ(std::pair(up.X + up.Left, up.Y + up.Top), std::pair(ax, 288));
    // In the 48 x 32 arrow picture Left chooses plain (0) or lit (24) and Top chooses upper (0) or
    // lower (16).
    EXPECT_EQ(std::tuple(down.EventValue, down.B, down.Top, down.Left, down.Height, down.Width),
              std::tuple(1, 102, 16, 24, 32, 48));
    EXPECT_EQ(std::pair(down.X + down.Left, down.Y + down.Top), std::pair(ax, 346));
    // The clue: the kind's label and the hint, centred, black one pixel off under yellow.
    // Measured in the question's font, which the back buffers hold from the first frame's pass on.
    const int width = MeasureText("Adverb: it is", h.p.PreviousBackBuffer()).right;
    // A text measured as empty would still satisfy the centring sums below, so the width is
    // checked first.
    ASSERT_GT(width, 40);
    // A width of 100 gives x = 310 and an end at 410, centred on 360, the middle of the 720 pixel
    // screen.
    const int x = (700 - width) / 2 + 10;
    EXPECT_EQ(std::tuple(events[8].EventRemark, events[8].X, events[8].Y, events[8].EventValue),
              std::tuple("Adverb: it is", x + 1, 471, 0));
    EXPECT_EQ(std::tuple(events[9].EventRemark, events[9].X, events[9].Y, events[9].EventValue),
              std::tuple("Adverb: it is", x, 470, 0x10FFFF));

    // After the answer the correct word, in plain letters at y 177, after the clue.
    h.Click(g.ArrowLeft() + 12, UpperIsRight(g) ? 296 : 354);
    events = frame();
    // The ten events of the open question stay as they were, and the four letters of the correct
    // word are added behind them.
    ASSERT_EQ(events.size(), 10u + 4u);
    for (int a = 0; a < 4; ++a) {
        const G_Event& e = events[10 + a];
        const int glyph = MyGame10E::GlyphOffset(std::string(1, "it's"[a]));
        EXPECT_EQ(std::tuple(e.B, e.C, e.Top), std::tuple(103, 105, glyph)) << a;
        EXPECT_EQ(std::pair(e.X, e.Y + glyph), std::pair(b + 40 * a, 177)) << a;
    }
}

TEST(MyGame10E, ThePackHoldsEveryPictureAtItsSizeAndEveryClueFits) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "pic");
    std::filesystem::copy_file(std::string(TESSALY_GAME_DIR) + "/pic/game10.zip", dir / "pic/game10.zip");
    Program p;
    p.EditionFlag = 1;
    p.PicturePath = dir / "pic/";
    p.SceneId = 10;
    LoadGamePack(p);
    ASSERT_GE(p.GameText.size(), 9u);
    EXPECT_EQ(p.GameText[1], "Word Repair");
    EXPECT_EQ(std::vector<std::string>(p.GameText.begin() + 5, p.GameText.begin() + 9), kLabels);
    EXPECT_EQ(std::pair(p.Surfaces[4].Width(), p.Surfaces[4].Height()), std::pair(720, 540));
    // A letter strip is 52 glyphs of 44 rows, 2288 in all, and the arrow picture holds four arrows
    // of 24 x 16.
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"bot0.bmp", {720, 420}}, {"bot1.bmp", {720, 420}}, {"jt.bmp", {48, 32}},
        {"num0.bmp", {40, 2288}}, {"num1.bmp", {40, 2288}}, {"num2.bmp", {40, 2288}}};
    std::map<std::string, CGDISurface> pictures;
    for (const auto& [name, size] : sizes) {
        ASSERT_TRUE(pictures[name].Read(p.GameDir + name)) << name;
        EXPECT_EQ(std::pair(pictures[name].Width(), pictures[name].Height()), size) << name;
    }
    // Each glyph is a tile of its own: opaque where the arrows point (x 18), clear at its corners;
    // the arrows' corners are keyed away.
    const CGDISurface& mask = pictures["num2.bmp"];
    for (int glyph = 0; glyph < 52; ++glyph) {
        // An arrow starts 6 pixels inside the letter's tile and is 24 wide, so its middle is at x
        // 18. The shift and the 31 take the five green bits of the 15-bit pixel, where 31 is full.
        EXPECT_EQ(mask.mGDIGetPixel(18, 44 * glyph + 20) >> 5 & 31, 31) << glyph;
        for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 43}, {39, 43}})
            EXPECT_EQ(mask.mGDIGetPixel(x, 44 * glyph + y), 0) << glyph << " " << x << "," << y;
    }
    // Every letter stands on one baseline: the lowest row of its ink (dark on the plain tile) is the
    // same for all letters without a descender (round ones may dip a pixel below), and lower for
    // those with one.
    const CGDISurface& plain = pictures["num0.bmp"];
    // Gives the lowest dark row of a glyph, or -1 if it has none. Dark means that the three
    // five-bit channels add up to less than 42 out of a possible 93.
    auto inkBottom = [&](int glyph) {
        int bottom = -1;
        for (int y = 4; y < 36; ++y) {  // inside the tile's outline
            for (int x = 5; x < 31; ++x) {
                const uint16_t c = plain.mGDIGetPixel(x, 44 * glyph + y);
                if ((c >> 10 & 31) + (c >> 5 & 31) + (c & 31) < 3 * 14) bottom = y;
            }
        }
        return bottom;
    };
    // The foot of the x serves as the baseline. Dividing by 44 turns the offset back into the
    // glyph's number.
    const int base = inkBottom(MyGame10E::GlyphOffset("x") / 44);
    for (char c : std::string("abcdefhiklmnorstuvwxzABCDEFGHIKLMNOPRSTUVWXYZ")) {
        const int bottom = inkBottom(MyGame10E::GlyphOffset(std::string(1, c)) / 44);
        EXPECT_GE(bottom, base) << c;
        EXPECT_LE(bottom, base + 1) << c;
    }
    for (char c : std::string("gjpqyJ"))  // the face's J comes down below the line too
        EXPECT_GT(inkBottom(MyGame10E::GlyphOffset(std::string(1, c)) / 44), base + 3) << c;
    // The value 0x7C1F is full red and blue without green, the key colour. The second list takes a
    // point well inside each of the four arrows, which must have a colour of its own.
    const CGDISurface& arrows = pictures["jt.bmp"];
    for (auto [x, y] : {std::pair{0, 15}, {23, 15}, {24, 0}, {47, 16}, {0, 31}})
        EXPECT_EQ(arrows.mGDIGetPixel(x, y), 0x7C1F) << x << "," << y;
    for (auto [x, y] : {std::pair{12, 10}, {36, 10}, {12, 21}, {36, 21}})
        EXPECT_NE(arrows.mGDIGetPixel(x, y), 0x7C1F) << x << "," << y;

    // Every record: the word of letters within the screen, and its clue line in the game's clue font
    // inside the clue band (x 20..700).
    InitFonts(p.Fonts, 1);
    CGDISurface s;
    s.Create(724, 544);
    // The font has to be selected before anything is measured. Using the game's own constants
    // keeps this check in step if the clue font is changed.
    SelectFont(p.Fonts, s, MyGame10E::kClueFont, MyGame10E::kClueFontHeight);
    int widest = 0;
    for (int level = 0; level < 3; ++level) {
        const auto last = GameTextNumber(p, level + 2);
        ASSERT_TRUE(last.has_value());
        const std::string path = p.GameDir + "GameDate" + std::to_string(level) + ".cfg";
        const auto records = MyGame10E::ReadWordRecords(path, *last, CodePage::Cp1252);
        // The reader leaves out words it cannot use, so getting the full number back shows that
        // the pack has none of those. Asking for one more then shows that no usable record lies
        // beyond the count.
        ASSERT_EQ(static_cast<int>(records.size()), *last + 1) << level;
        EXPECT_EQ(MyGame10E::ReadWordRecords(path, *last + 1, CodePage::Cp1252).size(), records.size());
        for (const Record& r : records) {
            ASSERT_LT(r.WordKind, 4) << r.Word;
            for (const auto& c : Utf8Characters(r.Word))
                ASSERT_TRUE(MyGame10E::IsLetter(c)) << r.Word;
            const int u = static_cast<int>(r.Word.size()) - 1;
            // This is stricter than the reader: a start of at least 20 allows 17 letters, (680 -
            // 640) / 2 = 20, while the reader still takes 18.
            EXPECT_GE((680 - 40 * u) / 2, 20) << r.Word;
            const std::string clue = kLabels[r.WordKind] + " " + r.Hint;
            const int width = MeasureText(clue, s).right;
            widest = std::max(widest, width);
            const int x = (700 - width) / 2 + 10;
            // For a centred line the two limits come to the same: the widest clue allowed, 652
            // pixels, runs from 34 to 686.
            EXPECT_GE(x, 34) << clue;
            EXPECT_LE(x + width, 686) << clue;
        }
    }
    // Clues measured as zero would pass the limits above, so at least one must be wider than 200.
    EXPECT_GT(widest, 200);
}

TEST(MyGame10E, DamagedRecordFilesNeverStallOrReadOutside) {
    // Random bytes as the level's records (words of any length and any bytes, kinds past the labels,
    // cut anywhere) and random clicks round the arrows: the questions go on, each booked once.
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        // The test draws from a generator of its own, so the bytes and clicks of a seed do not
        // depend on how often the game draws.
        Random r(seed);
        std::string bytes(static_cast<size_t>(r.Rnd() * 400), '\0');
        // About half the bytes are small letters, so that usable words can turn up among the
        // noise.
        for (char& b : bytes)
            b = static_cast<char>(static_cast<int>(r.Rnd() < 0.5f ? 'a' + r.Rnd() * 26 : r.Rnd() * 256));
        SceneHarness h(2);
        TempFolder dir;
        test::WriteBytes(dir / "GameDate2.cfg", bytes);
        h.p.EditionFlag = 1;
        h.p.GameDir = dir.Path();
        // The count for level 2 stands at place 4. It can come out negative, empty the list or go
        // far past the file. The texts end after one label, so kinds 1 to 3 have no label here
        // either.
        h.p.GameText = {"", "name", "", "", std::to_string(static_cast<int>(r.Rnd() * 40) - 2), "N"};
        auto& g = h.Start<MyGame10E>();
        h.StartQuestions();
        for (int step = 0; step < 400 && h.p.SceneState == 2; ++step) {
            // The clicks spread from 8 pixels left of the arrows to a little past their 24, and in
            // y round both of them, so they land inside, beside and on the edges.
            const int x = g.ArrowLeft() + static_cast<int>(r.Rnd() * 40) - 8;
            const int y =
                r.Rnd() < 0.5f ? 280 + static_cast<int>(r.Rnd() * 30) : 340 + static_cast<int>(r.Rnd() * 30);
            h.Click(x, y);
            h.Frame();
        }
        // If no usable word was read, no click can answer and the questions have to run out by
        // time, so the frames go on until the last one has ended.
        while (h.p.SceneState == 2)
            h.Frame();
        // LastIndex is the index of the last question, so one result for each question makes
        // LastIndex + 1.
        EXPECT_EQ(h.p.PlayState.ResultCount, h.p.PlayState.LastIndex + 1) << seed;
    }
}

TEST(MyGame10E, ABotPlaysTheLatinEditionAtLevelTwoToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00020000100000", 20, 6);
}

}  // namespace
}  // namespace tessaly
