#include "games/MyGame10.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/Random.h"
#include "games/MyGame10E.h"
#include "games/SceneFactory.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"
#include "platform/Font.h"
#include "play/PackTexts.h"
#include "support/SceneHarness.h"
#include "support/TempFolder.h"
#include "support/TraceBot.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using test::TempFolder;

// A GD<level>.cfg: each word as a 16-bit byte count and its CP936 bytes.
std::string WordFile(const std::vector<std::string>& words) {
    std::string bytes;
    for (const auto& w : words) {
        const std::string text = FromUtf8(w, CodePage::Cp936).value_or("?");
        bytes += static_cast<char>(text.size() & 0xFF);
        bytes += static_cast<char>(text.size() >> 8);
        bytes += text;
    }
    return bytes;
}

// A game-10 process of the Chinese-text edition on the virtual clock: its GameDir holds the built
// pack, or only the given words (as GD<level>.cfg, its count in GameText(level + 2)) and other words.
struct Game10 {
    explicit Game10(int level) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(TESSALY_GAME_ZH_DIR, 10, folder.Path()));
        h.p.EditionFlag = 0;
        h.p.GameDir = folder.Path();
        h.p.GameText = ReadGameTexts(folder / "str.cfg", 0);
    }
    Game10(int level, const std::vector<std::string>& words, const std::string& others) : h(level) {
        const int l = h.p.PlayState.Level;
        test::WriteBytes(folder / ("GD" + std::to_string(l) + ".cfg"), WordFile(words));
        h.p.EditionFlag = 0;
        h.p.GameDir = folder.Path();
        h.p.GameText.assign(6, "");
        h.p.GameText[l + 2] = std::to_string(static_cast<int>(words.size()) - 1);
        h.p.GameText[5] = others;
    }
    MyGame10& Start() { return h.Start<MyGame10>(); }

    TempFolder folder;
    SceneHarness h;
};

// Clicks the cells that spell `word` (each cell once), in order.
void Spell(SceneHarness& h, const MyGame10& g, const std::string& word) {
    std::array<bool, 4> taken{};
    for (const std::string& c : Utf8Characters(word)) {
        for (int k = 0; k < 4; ++k) {
            if (taken[k] || g.Letters()[k] != c) continue;
            taken[k] = true;
            const auto [x, y] = MyGame10::CellCentre(k);
            h.Click(x, y);
            break;
        }
    }
}

std::string Joined(const std::array<std::string, 4>& letters) {
    return letters[0] + letters[1] + letters[2] + letters[3];
}

TEST(MyGame10, ReadsAsManyWordsAsTheCountNamesAndTheFileHolds) {
    struct Case {
        const char* Name;
        std::vector<std::string> Texts;  // GameText(2..4) for levels 0..2
        int Level;
        std::string File;
        std::vector<std::string> Expected;
    };
    const std::vector<std::string> three = {"一心一意", "千山万水", "画蛇添足"};
    const std::string whole = WordFile(three);
    const Case cases[] = {
        {"count 2, three words", {"2"}, 0, whole, three},
        {"count 1 reads two", {"1"}, 0, whole, {"一心一意", "千山万水"}},
        {"spaces round the count", {" 2 "}, 0, whole, three},
        {"a count past the file ends with it", {"5"}, 0, whole, three},
        {"a huge count ends with the file", {"2147483647"}, 0, whole, three},
        {"no number, no words", {"two"}, 0, whole, {}},
        {"a negative count, no words", {"-1"}, 0, whole, {}},
        {"level 2 reads GD2 with text 4", {"0", "0", "2"}, 2, whole, three},
        {"a word cut short is not taken",
         {"2"},
         0,
         whole.substr(0, whole.size() - 3),
         {"一心一意", "千山万水"}},
        {"an empty file", {"2"}, 0, "", {}},
    };
    for (const Case& c : cases) {
        SceneHarness h(c.Level);
        TempFolder dir;
        test::WriteBytes(dir / ("GD" + std::to_string(c.Level) + ".cfg"), c.File);
        h.p.GameDir = dir.Path();
        h.p.GameText = {"", "name"};
        for (const auto& t : c.Texts)
            h.p.GameText.push_back(t);
        auto& g = h.Start<MyGame10>();
        EXPECT_EQ(g.Words(), c.Expected) << c.Name;
        // A question without words is posed empty and simply times out.
        h.StartQuestions();
        if (c.Expected.empty()) {
            EXPECT_EQ(g.Answer(), "") << c.Name;
        }
    }
    // The time limit is the framework's.
    for (auto [level, limit] : {std::pair{0, 6000}, {1, 5000}, {2, 5000}, {99, 30000}}) {
        SceneHarness h(level);
        h.Start<MyGame10>();
        EXPECT_EQ(h.p.PlayState.TimeLimit, limit) << level;
    }
}

TEST(MyGame10, QuestionsShuffleAWordOfTheLevelOverManySeeds) {
    const std::vector<std::string> words = {"一心一意", "千山万水", "画蛇添足"};
    std::set<std::string> answers;
    std::set<std::pair<int, long>> placed;  // (cell, position of its character in the word)
    int inOrder = 0, draws = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Game10 t(0, words, "");
        t.h.p.rng.Seed(seed);
        MyGame10& g = t.Start();
        for (int q = 0; q < 20; ++q) {
            ClearEventTable(t.h.p);
            g.RubricInit();
            ++draws;
            ASSERT_NE(std::find(words.begin(), words.end(), g.Answer()), words.end());
            answers.insert(g.Answer());
            std::vector<std::string> shown(g.Letters().begin(), g.Letters().end());
            const std::vector<std::string> chars = Utf8Characters(g.Answer());
            inOrder += shown == chars;
            // 画蛇添足 has four different characters: which one stands in which cell.
            if (g.Answer() == words[2]) {
                for (int k = 0; k < 4; ++k)
                    placed.emplace(k, std::find(chars.begin(), chars.end(), shown[k]) - chars.begin());
            }
            std::vector<std::string> sortedChars = chars;
            std::sort(shown.begin(), shown.end());
            std::sort(sortedChars.begin(), sortedChars.end());
            ASSERT_EQ(shown, sortedChars) << g.Answer();
            ASSERT_TRUE(g.Typed().empty() && g.TypedCells().empty());
            ASSERT_EQ(g.CellUsed(), (std::array<bool, 4>{}));
        }
    }
    EXPECT_EQ(answers.size(), 3u);  // the first and the last word are drawn too
    EXPECT_EQ(placed.size(), 16u);  // every character turns up in every cell
    EXPECT_GT(inOrder, 0);          // a shuffle may leave the word in order
    EXPECT_LT(inOrder, draws / 4);
}

TEST(MyGame10, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    Game10 t(0);
    MyGame10& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    PlayStateType& s = h.p.PlayState;
    ASSERT_TRUE(h.p.InputOpen);
    ASSERT_EQ(Utf8Length(g.Answer()), 4u);

    // Right: the word typed in order, booked half a second after the fourth click, the next word a
    // second after it.
    Spell(h, g, g.Answer());
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    EXPECT_EQ(g.Typed(), g.Answer());
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 0);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();
    ASSERT_TRUE(h.p.InputOpen);

    // Wrong: an order of the cells that spells neither the word nor an accepted one.
    std::array<int, 4> order = {0, 1, 2, 3};
    bool found = false;
    do {
        std::string typed;
        for (int k : order)
            typed += g.Letters()[k];
        found = !MyGame10::Accepted(typed, g.Answer(), GameTextAt(h.p, 5));
    } while (!found && std::next_permutation(order.begin(), order.end()));
    ASSERT_TRUE(found) << g.Answer();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(h.p.InputOpen);
        const auto [x, y] = MyGame10::CellCentre(order[i]);
        h.Click(x, y);
    }
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 1);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    h.Frames(10);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 6 s for the whole word, even with three characters typed; "wrong" half a second
    // later, exactly once.
    Spell(h, g,
          Utf8Characters(g.Answer())[0] + Utf8Characters(g.Answer())[1] + Utf8Characters(g.Answer())[2]);
    EXPECT_TRUE(h.p.InputOpen);
    h.ExpectTimeOutBooksWrong(6000);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame10, AnotherListedOrderCountsAndIsShownAsTheAnswer) {
    Game10 t(0, {"千山万水"}, "千山万水 万水千山");
    MyGame10& g = t.Start();
    t.h.StartQuestions();
    Spell(t.h, g, "万水千山");
    EXPECT_EQ(t.h.p.MarkState, 1);
    EXPECT_EQ(g.Answer(), "万水千山");
    // The answer row shows the typed word: after the common four and the grid's eight, four shadows
    // and four characters of the typed row, then those of the answer row.
    std::vector<G_Event> events = t.h.FrameEvents();
    std::erase_if(events, [](const G_Event& e) { return e.EventType != 9; });
    ASSERT_EQ(events.size(), 8u + 8u + 8u);
    const std::vector<std::string> chars = Utf8Characters("万水千山");
    for (int i = 1; i <= 4; ++i) {
        const G_Event& shadow = events[16 + 2 * (i - 1)];
        const G_Event& text = events[17 + 2 * (i - 1)];
        EXPECT_EQ(std::tuple(shadow.EventRemark, shadow.X, shadow.Y, shadow.EventValue),
                  std::tuple(chars[i - 1], 70 * i + 2, 186, 0));
        EXPECT_EQ(std::tuple(text.EventRemark, text.X, text.Y, text.EventValue),
                  std::tuple(chars[i - 1], 70 * i, 184, 0xABFEFF));
    }

    // An order that is no word is wrong, and the answer row keeps the chosen word.
    Game10 w(0, {"千山万水"}, "千山万水 万水千山");
    MyGame10& gw = w.Start();
    w.h.StartQuestions();
    Spell(w.h, gw, "山千水万");
    EXPECT_EQ(w.h.p.MarkState, -1);
    EXPECT_EQ(gw.Answer(), "千山万水");
}

TEST(MyGame10, TheOtherWordsAreSearchedAsOneText) {
    // Four characters across the end of one listed word and the start of the next count as well;
    // the pack keeps its words apart with spaces, so that this never happens with its list.
    EXPECT_TRUE(MyGame10::Accepted("三四一二", "一二三四", "五六三四一二七八"));
    EXPECT_FALSE(MyGame10::Accepted("三四一二", "一二三四", "五六三四 一二七八"));
    EXPECT_TRUE(MyGame10::Accepted("一二三四", "一二三四", ""));
    EXPECT_FALSE(MyGame10::Accepted("", "一二三四", "一二三四"));

    Game10 t(0, {"一二三四"}, "五六三四一二七八");
    MyGame10& g = t.Start();
    t.h.StartQuestions();
    Spell(t.h, g, "三四一二");
    EXPECT_EQ(t.h.p.MarkState, 1);
    EXPECT_EQ(g.Answer(), "三四一二");
}

TEST(MyGame10, UsedCellsRightClicksAndTakingBack) {
    Game10 t(0, {"画蛇添足"}, "");
    MyGame10& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    auto click = [&](int k, int16_t button = 1) {
        const auto [x, y] = MyGame10::CellCentre(k);
        h.Click(x, y, button);
    };
    // A right click with nothing typed does nothing.
    click(0, 2);
    EXPECT_EQ(g.Typed(), "");
    EXPECT_EQ(g.CellUsed(), (std::array<bool, 4>{}));

    click(2);
    click(2);  // a used cell again: nothing
    EXPECT_EQ(g.Typed(), g.Letters()[2]);
    EXPECT_EQ(g.TypedCells(), "2");
    click(0);
    EXPECT_EQ(g.Typed(), g.Letters()[2] + g.Letters()[0]);
    EXPECT_EQ(g.TypedCells(), "20");
    EXPECT_EQ(g.CellUsed(), (std::array<bool, 4>{true, false, true, false}));

    // Taking back frees the cell of the last character, wherever the mouse is.
    h.Click(100, 100, 2);
    EXPECT_EQ(g.Typed(), g.Letters()[2]);
    EXPECT_EQ(g.TypedCells(), "2");
    EXPECT_EQ(g.CellUsed(), (std::array<bool, 4>{false, false, true, false}));
    click(3);
    click(0);
    EXPECT_EQ(g.Typed(), g.Letters()[2] + g.Letters()[3] + g.Letters()[0]);
    EXPECT_EQ(g.TypedCells(), "230");
    EXPECT_TRUE(h.p.InputOpen);
    // Other buttons and clicks beside the cells do nothing.
    click(1, 4);
    for (auto [x, y] : {std::pair{491, 277}, {563, 277}, {527, 241}, {527, 313}, {572, 277}, {617, 322}}) {
        h.Click(x, y);
        EXPECT_EQ(g.TypedCells(), "230") << x << "," << y;
    }
    click(1);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(g.Typed(), Joined({g.Letters()[2], g.Letters()[3], g.Letters()[0], g.Letters()[1]}));
}

TEST(MyGame10, CellsCountColumnFirstWhileTheHoverCodeCountsRowFirst) {
    Game10 t(0, {"画蛇添足"}, "");
    MyGame10& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    // Column 1, row 0: hover code 1, character Letters(2).
    struct Case {
        int X, Y, Hover;
    };
    const Case cases[] = {{617, 277, 1}, {527, 367, 2},  {527, 277, 0},  {617, 367, 3},  {492, 242, 0},
                          {562, 312, 0}, {491, 277, -1}, {527, 313, -1}, {572, 300, -1}, {300, 300, -1}};
    for (const Case& c : cases) {
        h.Move(c.X, c.Y);
        EXPECT_EQ(g.HoverCell(), c.Hover) << c.X << "," << c.Y;
        EXPECT_EQ(h.p.CursorWanted, c.Hover >= 0 ? 1 : 0) << c.X << "," << c.Y;
    }
    h.Click(617, 277);
    EXPECT_EQ(g.Typed(), g.Letters()[2]);
    EXPECT_TRUE(g.CellUsed()[2]);

    // The grid: per cell (column by column) a grey shadow 2 pixels off, then the character: grey
    // once used (cell (1, 0) here, still under the mouse, so used wins), red under the mouse,
    // cream otherwise. Then the typed row with black shadows.
    h.Move(527, 367);  // cell (0, 1): hover code 2
    std::vector<G_Event> events = h.FrameEvents();
    std::erase_if(events, [](const G_Event& e) { return e.EventType != 9; });
    ASSERT_EQ(events.size(), 8u + 2u);
    const uint32_t colours[4] = {0xABFEFF, 0x0000FF, 0xCCCCCC, 0xABFEFF};  // cells 0..3 = Letters(2 c + r)
    for (int k = 0; k < 4; ++k) {
        const int c = k / 2, r = k % 2;
        const G_Event& shadow = events[2 * k];
        const G_Event& text = events[2 * k + 1];
        EXPECT_EQ(std::tuple(shadow.EventRemark, shadow.X, shadow.Y, shadow.EventValue),
                  std::tuple(g.Letters()[k], 504 + 90 * c, 254 + 90 * r, 0x646464))
            << k;
        EXPECT_EQ(std::tuple(text.EventRemark, text.X, text.Y, static_cast<uint32_t>(text.EventValue)),
                  std::tuple(g.Letters()[k], 502 + 90 * c, 252 + 90 * r, colours[k]))
            << k;
    }
    EXPECT_EQ(std::tuple(events[8].EventRemark, events[8].X, events[8].Y, events[8].EventValue),
              std::tuple(g.Letters()[2], 72, 311, 0));
    EXPECT_EQ(std::tuple(events[9].EventRemark, events[9].X, events[9].Y, events[9].EventValue),
              std::tuple(g.Letters()[2], 70, 309, 0xABFEFF));
}

TEST(MyGame10, EachQuestionSelectsTheSongFaceAt48Pixels) {
    Game10 t(0, {"画蛇添足"}, "");
    t.Start();
    SceneHarness& h = t.h;
    ScheduleStartSequence(h.p);
    while (h.p.SceneState != 2)
        h.Frame();
    // The question starts in the pass that turns the state to 2; its font event is due with it.
    bool selected = false;
    for (const G_Event& e : h.p.EventTable) {
        if (e.EventType == 8) selected = e.EventValue == 2 && e.B == 48 && (e.A == 0 || e.A == h.p.BackIndex);
    }
    EXPECT_TRUE(selected);
}

TEST(MyGame10, ThePackHoldsTheListsAndEveryCharacterFitsItsCell) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "pic");
    std::filesystem::copy_file(std::string(TESSALY_GAME_ZH_DIR) + "/pic/game10.zip", dir / "pic/game10.zip");
    Program p;
    p.EditionFlag = 0;
    p.PicturePath = dir / "pic/";
    p.SceneId = 10;
    LoadGamePack(p);
    ASSERT_GE(p.GameText.size(), 6u);
    EXPECT_EQ(p.GameText[1], "\xE6\x88\x90\xE8\xAF\xAD\xE9\x87\x8D\xE7\xBB\x84");  // 成语重组
    EXPECT_EQ(p.Surfaces[4].Width(), 720);
    EXPECT_EQ(p.Surfaces[4].Height(), 540);
    for (const char* name : {"bot0.bmp", "bot1.bmp"}) {
        CGDISurface s;
        ASSERT_TRUE(s.Read(p.GameDir + name)) << name;
        EXPECT_EQ(std::pair(s.Width(), s.Height()), std::pair(672, 444)) << name;
    }
    std::set<std::string> characters;
    std::set<std::string> all;
    for (int level = 0; level < 3; ++level) {
        const auto last = GameTextNumber(p, level + 2);
        ASSERT_TRUE(last.has_value()) << level;
        EXPECT_GE(*last, 299) << "several hundred words at level " << level;
        const std::string path = p.GameDir + "GD" + std::to_string(level) + ".cfg";
        const auto words = MyGame10::ReadWords(path, *last, CodePage::Cp936);
        ASSERT_EQ(static_cast<int>(words.size()), *last + 1) << level;
        // The file holds exactly those words.
        EXPECT_EQ(MyGame10::ReadWords(path, *last + 1, CodePage::Cp936).size(), words.size());
        for (const auto& w : words) {
            ASSERT_EQ(Utf8Length(w), 4u) << w;
            EXPECT_TRUE(all.insert(w).second) << "twice: " << w;
            for (const auto& c : Utf8Characters(w))
                characters.insert(c);
        }
    }
    // The other accepted words: four characters each, apart, every one of them of a listed word's
    // characters.
    const std::string others = p.GameText[5];
    std::set<std::string> sortedListed;
    for (const auto& w : all) {
        auto c = Utf8Characters(w);
        std::sort(c.begin(), c.end());
        sortedListed.insert(c[0] + c[1] + c[2] + c[3]);
    }
    std::istringstream in(others);
    std::string other;
    int count = 0;
    while (in >> other) {
        ++count;
        auto c = Utf8Characters(other);
        ASSERT_EQ(c.size(), 4u) << other;
        std::sort(c.begin(), c.end());
        EXPECT_TRUE(sortedListed.count(c[0] + c[1] + c[2] + c[3])) << other;
    }
    EXPECT_GT(count, 100);

    // Every character in the Song face at 48 pixels: drawn (not left blank) and no wider than the
    // room its cell leaves right of x 502 (the click square ends at 563), which also keeps the typed
    // row's characters 70 pixels apart.
    InitFonts(p.Fonts, 0);
    CGDISurface s;
    s.Create(80, 80);
    SelectFont(p.Fonts, s, 2, 48);
    ASSERT_NE(s.SelectedFont, nullptr);
    EXPECT_NE(s.SelectedFont->FaceFile().find("CJK"), std::string::npos) << s.SelectedFont->FaceFile();
    for (const auto& c : characters) {
        const int width = MeasureText(c, s).right;
        EXPECT_GE(width, 30) << c;
        EXPECT_LE(width, 563 - 502) << c;
        s.FillColor(0, 0, 0);
        DrawTextAt(s, c, 10, 10, 0xFFFFFF);
        int ink = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                ink += s.mGDIGetPixel(x, y) != 0;
        EXPECT_GT(ink, 20) << c;
    }
}

TEST(MyGame10, DamagedWordFilesNeverStallOrReadOutside) {
    // Random bytes as the level's words (texts of any length, cut anywhere, characters that do not
    // decode), random clicks of both buttons: the questions go on and every one is booked once.
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        Random r(seed);
        std::string bytes(static_cast<size_t>(r.Rnd() * 400), '\0');
        for (char& b : bytes)
            b = static_cast<char>(static_cast<int>(r.Rnd() * 256));
        SceneHarness h(0);
        TempFolder dir;
        test::WriteBytes(dir / "GD0.cfg", bytes);
        h.p.GameDir = dir.Path();
        h.p.GameText = {"", "name", std::to_string(static_cast<int>(r.Rnd() * 40) - 2), "", "", "x"};
        h.Start<MyGame10>();
        h.StartQuestions();
        for (int step = 0; step < 400 && h.p.SceneState == 2; ++step) {
            const int k = static_cast<int>(r.Rnd() * 4);
            const auto [x, y] = MyGame10::CellCentre(k);
            h.Click(x, y, r.Rnd() < 0.3f ? 2 : 1);
            h.Frame();
        }
        while (h.p.SceneState == 2)
            h.Frame();
        EXPECT_EQ(h.p.PlayState.ResultCount, h.p.PlayState.LastIndex + 1) << seed;
    }
}

TEST(MyGame10, TheEditionPicksTheForm) {
    for (int edition : {0, 1}) {
        Program p;
        p.EditionFlag = edition;
        auto scene = CreateGameScene(p, 10);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(dynamic_cast<MyGame10*>(scene.get()) != nullptr, edition == 0);
        EXPECT_EQ(dynamic_cast<MyGame10E*>(scene.get()) != nullptr, edition != 0);
        EXPECT_FALSE(p.AltMode);
    }
}

TEST(MyGame10, ABotPlaysTheChineseEditionToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00000000100000", 10, 4);
}

}  // namespace
}  // namespace tessaly
