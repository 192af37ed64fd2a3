#include "games/MyGame4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using Cell = MyGame4::Cell;

constexpr int kCountingGame = 4, kMemoryGame = 5;

// A scene harness for game 4 (the counting version) or 5 (from memory), on a stage of twelve
// 56-pixel tiles unless a case sets others.
struct Game4 {
    explicit Game4(int game, int level = 0, int themeValue = 11, int tileSize = 56) : h(level) {
        h.p.AltMode = game == kCountingGame;
        h.p.ThemeValue = themeValue;
        h.p.BoardX = tileSize, h.p.BoardY = tileSize;
    }
    MyGame4& Start() { return h.Start<MyGame4>(); }
    // A fresh question as if `rights` right answers had been booked so far.
    void AskAfter(MyGame4& g, int rights, uint64_t seed) {
        h.p.PlayState.Results.fill(0);
        for (int i = 0; i < rights; ++i)
            h.p.PlayState.Results[i] = 1;
        h.p.PlayState.ResultCount = rights;
        h.p.rng.Seed(seed);
        ClearEventTable(h.p);
        g.RubricInit();
    }
    // Frames until the choices take clicks; how many it took.
    int WaitForInput() {
        int n = 0;
        while (!h.p.InputOpen && n < 400)
            h.Frame(), ++n;
        return n;
    }
    void ClickChoice(int i) {
        auto [x, y] = MyGame4::ChoiceCentre(i);
        h.Click(x, y);
    }
    SceneHarness h;
};

// What a question must be, whatever the draws: the kinds distinct stage tiles, every kind on the
// board, the counts those of the board, four distinct positive choices around the right one.
void ExpectQuestionRules(const Program& p, const MyGame4& g) {
    const int kinds = g.KindLast() + 1;
    ASSERT_GE(kinds, 1);
    ASSERT_EQ(static_cast<int>(g.KindCount().size()), kinds);
    ASSERT_EQ(std::set<int>(g.Kind().begin(), g.Kind().end()).size(), size_t(kinds));
    for (int t : g.Kind()) {
        ASSERT_GE(t, 0);
        ASSERT_LE(t, std::clamp(p.ThemeValue, 0, 39));
    }
    std::vector<int> counted(kinds, 0);
    int visible = 0;
    for (const Cell& c : g.Cells()) {
        if (!c.Visible) {
            ASSERT_EQ(c.Tile, -1);
            continue;
        }
        ++visible;
        auto k = std::find(g.Kind().begin(), g.Kind().end(), c.Tile);
        ASSERT_NE(k, g.Kind().end()) << c.Tile;
        counted[k - g.Kind().begin()] += 1;
    }
    ASSERT_EQ(visible, g.PictureCount());
    ASSERT_EQ(counted, g.KindCount());
    for (int n : counted)
        ASSERT_GE(n, 1);
    ASSERT_GE(g.AskedKind(), 0);
    ASSERT_LT(g.AskedKind(), kinds);
    const int answer = g.KindCount()[g.AskedKind()];
    const auto& c = g.Choice();
    ASSERT_EQ(std::set<int>(c.begin(), c.end()).size(), 4u);
    ASSERT_EQ(std::count(c.begin(), c.end(), answer), 1);
    for (int v : c) {
        ASSERT_GT(v, 0);
        ASSERT_LE(std::abs(v - answer), 5);
    }
    ASSERT_GE(g.RightChoice(), 0);
    ASSERT_EQ(c[g.RightChoice()], answer);
}

TEST(MyGame4, QuestionsKeepTheirRulesOverManySeeds) {
    for (int game : {kCountingGame, kMemoryGame}) {
        for (int level = 0; level <= 2; ++level) {
            Game4 t(game, level);
            auto& g = t.Start();
            std::set<int> kindCounts, pictureCounts, rightAt, usedCells;
            for (int rights : {0, 5, 12}) {
                for (uint64_t seed = 1; seed <= 80; ++seed) {
                    t.AskAfter(g, rights, seed * 7919 + rights);
                    SCOPED_TRACE("game " + std::to_string(game) + " level " + std::to_string(level) +
                                 " rights " + std::to_string(rights) + " seed " + std::to_string(seed));
                    ExpectQuestionRules(t.h.p, g);
                    const int kinds = g.KindLast() + 1;
                    if (game == kCountingGame) {
                        ASSERT_GE(kinds, level + 3);
                        ASSERT_LE(kinds, level + 5);
                        ASSERT_EQ(g.PictureCount(), 20);
                    } else {
                        const int lowKinds[] = {2, 2, 4}, highKinds[] = {3, 4, 7};
                        ASSERT_GE(kinds, lowKinds[level]);
                        ASSERT_LE(kinds, highKinds[level]);
                        // (2 x Level + 10) less up to Level + 2, one more for every two right answers.
                        const int most = 2 * level + 10 + rights / 2;
                        ASSERT_LE(g.PictureCount(), std::min(most, 20));
                        ASSERT_GE(g.PictureCount(), std::min(most - level - 2, 20));
                        if (rights == 0) pictureCounts.insert(g.PictureCount());
                    }
                    kindCounts.insert(kinds);
                    rightAt.insert(g.RightChoice());
                    for (int i = 0; i < MyGame4::kCells; ++i) {
                        if (g.Cells()[i].Visible) usedCells.insert(i);
                    }
                }
            }
            // Every number of kinds and (from memory) of pictures the level allows turns up, the
            // right number in every place, and the shuffle puts pictures in every cell.
            const size_t kindVariety[] = {2, 3, 4};
            EXPECT_EQ(kindCounts.size(), game == kCountingGame ? 3u : kindVariety[level])
                << "game " << game << " level " << level;
            if (game == kMemoryGame) {
                EXPECT_EQ(pictureCounts.size(), size_t(level + 3));
            }
            EXPECT_EQ(rightAt.size(), 4u);
            EXPECT_EQ(usedCells.size(), size_t(MyGame4::kCells));
        }
    }
}

TEST(MyGame4, CellsSitOnTheGridAndTheCountingGameLosesASecondAtLevelTwo) {
    const int tileSizes[] = {48, 56, 61, 64};
    for (int size : tileSizes) {
        Game4 t(kCountingGame, 0, 11, size);
        auto& g = t.Start();
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 5; ++column) {
                const Cell& c = g.Cells()[column + 5 * row];
                EXPECT_EQ(c.X, 122 + 70 * column - size / 2);
                EXPECT_EQ(c.Y, 176 + 70 * row - size / 2);
            }
        }
    }
    const std::pair<int, int> levels[] = {{0, 6000}, {1, 5000}, {2, 5000}, {99, 30000}};
    for (int game : {kCountingGame, kMemoryGame}) {
        for (auto [level, limit] : levels) {
            Game4 t(game, level);
            t.Start();
            const int expected = game == kCountingGame && level == 2 ? 4000 : limit;
            EXPECT_EQ(t.h.p.PlayState.TimeLimit, expected) << game << " " << level;
        }
    }
}

TEST(MyGame4, SmallStagesAndOddLevelsStillGiveAQuestion) {
    struct Case {
        const char* Name;
        int Game, Level, ThemeValue;
        int MostKinds;
    };
    const Case cases[] = {
        {"three tiles for five to seven kinds", kCountingGame, 2, 2, 3},
        {"one tile", kMemoryGame, 2, 0, 1},
        {"a stage without tiles draws tile 0", kCountingGame, 0, -1, 1},
        {"more rows than the loader publishes", kCountingGame, 2, 50, 7},
        {"a level far above two", kMemoryGame, 40, 39, 20},
        {"a level far above two, counting", kCountingGame, 40, 39, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Game4 t(c.Game, c.Level, c.ThemeValue);
        auto& g = t.Start();
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            t.AskAfter(g, 3, seed);
            ExpectQuestionRules(t.h.p, g);
            EXPECT_LE(g.KindLast() + 1, c.MostKinds);
            EXPECT_LE(g.KindLast() + 1, g.PictureCount());
            EXPECT_LE(g.PictureCount(), 20);
        }
    }
}

TEST(MyGame4, CountingGameRightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    Game4 t(kCountingGame, 2);
    auto& g = t.Start();
    t.h.StartQuestions();
    PlayStateType& s = t.h.p.PlayState;
    // The question is asked at once: input and clock within a frame, the board in view.
    EXPECT_LE(t.WaitForInput(), 1);
    EXPECT_TRUE(g.BoardShown());
    EXPECT_TRUE(g.ChoicesShown());
    EXPECT_EQ(g.PictureCount(), 20);

    // Right: booked ten frames later, the next question ten frames after that.
    t.ClickChoice(g.RightChoice());
    EXPECT_FALSE(t.h.p.InputOpen);
    EXPECT_EQ(t.h.p.MarkState, 1);
    t.h.Frames(10);
    EXPECT_EQ(s.ResultCount, 0);
    t.h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    t.ClickChoice(g.RightChoice());  // input is closed: nothing more is booked
    t.h.Frames(10);
    EXPECT_EQ(s.ResultCount, 1);
    t.WaitForInput();

    // The right button does nothing; a wrong number books -1.
    const int wrong = (g.RightChoice() + 1) % 4;
    auto [wx, wy] = MyGame4::ChoiceCentre(wrong);
    t.h.Click(wx, wy, 2);
    EXPECT_TRUE(t.h.p.InputOpen);
    t.h.Click(wx, wy);
    EXPECT_EQ(t.h.p.MarkState, -1);
    t.h.Frames(11);
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    t.h.Frames(10);

    // Time-out after 4000 ms: "wrong" half a second later, exactly once.
    t.WaitForInput();
    t.h.ExpectTimeOutBooksWrong(4000);
    t.h.Frames(40);
    EXPECT_EQ(s.ResultCount, 3);
}

TEST(MyGame4, MemoryGameShowsTheBoardUnderACountdownThenAsksFromMemory) {
    Game4 t(kMemoryGame, 0);
    auto& g = t.Start();
    t.h.StartQuestions();
    EXPECT_FALSE(t.h.p.InputOpen);
    EXPECT_FALSE(g.ChoicesShown());
    EXPECT_TRUE(g.BoardShown());
    const auto [rx, ry] = MyGame4::ChoiceCentre(g.RightChoice());

    // Frame by frame (frame f ends f x 50 ms after the question began; each event may fire a frame
    // late, by the slot it found free), with a click on the right number in every frame.
    struct Seen {
        int Countdown, BigDigit;
        bool Board, Choices, Input;
    };
    std::vector<Seen> seen;
    std::map<int, int> fonts;  // height -> frame
    std::vector<std::pair<int, int>> ticks;
    int32_t clockStart = -1;
    for (int f = 1; f <= 150; ++f) {
        for (const G_Event& e : t.h.FrameEvents()) {
            if (e.EventType == 8) fonts[e.B] = f;
            if (e.EventType == 4 && e.EventValue == 17) ticks.emplace_back(f, 17);
        }
        seen.push_back({g.Countdown(), g.BigDigit(), g.BoardShown(), g.ChoicesShown(), t.h.p.InputOpen});
        if (t.h.p.InputOpen && clockStart < 0) {
            clockStart = static_cast<int32_t>(t.h.p.clock->TickMs()) - t.h.p.PlayTimer.QuestionStart;
        }
        if (!t.h.p.InputOpen) {
            t.h.Click(rx, ry);
            ASSERT_EQ(t.h.p.MarkState, 0) << f;
            ASSERT_EQ(t.h.p.CursorWanted, 0) << f;
        }
    }
    EXPECT_EQ(t.h.p.PlayState.ResultCount, 0);
    auto at = [&](int f) { return seen[f - 1]; };
    // The countdown shows 5 at once, one digit less every second, 1 after four seconds and nothing
    // from five seconds on; then the board is hidden and 2, 1 follow.
    for (int digit = 5; digit >= 1; --digit) {
        for (int f = (5 - digit) * 20 + 2; f <= (6 - digit) * 20 - 1; ++f) {
            EXPECT_EQ(at(f).Countdown, digit) << f;
            EXPECT_TRUE(at(f).Board) << f;
            EXPECT_EQ(at(f).BigDigit, 0) << f;
        }
    }
    for (int f = 102; f <= 150; ++f) {
        EXPECT_EQ(at(f).Countdown, 0) << f;
        EXPECT_FALSE(at(f).Board) << f;
    }
    for (int f = 102; f <= 119; ++f)
        EXPECT_EQ(at(f).BigDigit, 2) << f;
    for (int f = 122; f <= 138; ++f)
        EXPECT_EQ(at(f).BigDigit, 1) << f;
    // Seven seconds after the question began: the question, the choices and the clock, together.
    for (int f = 1; f <= 139; ++f) {
        EXPECT_FALSE(at(f).Input || at(f).Choices) << f;
    }
    for (int f = 142; f <= 150; ++f) {
        EXPECT_TRUE(at(f).Input && at(f).Choices) << f;
        EXPECT_EQ(at(f).BigDigit, 0) << f;
    }
    EXPECT_GE(clockStart, 0);
    EXPECT_LE(clockStart, 50);
    EXPECT_EQ(t.h.p.PlayTimer.ShownTime,
              6000 - (static_cast<int32_t>(t.h.p.clock->TickMs()) - t.h.p.PlayTimer.QuestionStart));
    // The fonts: 108 for the countdown, 164 for the second one, 64 for the choices; a tick with
    // each digit of the second countdown.
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_LE(fonts[108], 2);
    EXPECT_NEAR(fonts[164], 100, 1);
    EXPECT_NEAR(fonts[64], 141, 1);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0].first, 101, 1);
    EXPECT_NEAR(ticks[1].first, 121, 1);

    // Now the click answers; the time limit runs from the opening.
    t.h.Move(rx, ry);
    EXPECT_EQ(t.h.p.CursorWanted, 1);
    EXPECT_EQ(g.Hover(), g.RightChoice());
    t.h.Click(rx, ry);
    EXPECT_EQ(t.h.p.MarkState, 1);
    t.h.Frames(11);
    EXPECT_EQ(t.h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(t.h.p.PlayState.Results[0], 1);

    // The next question times out 7 + 6 seconds after it began.
    t.h.Frames(10);
    ASSERT_FALSE(t.h.p.InputOpen);
    int frames = 0;
    while (t.h.p.PlayState.ResultCount == 1 && frames < 400)
        t.h.Frame(), ++frames;
    EXPECT_NEAR(frames, (7000 + 6000 + 500) / 50, 2);
    EXPECT_EQ(t.h.p.PlayState.Results[1], -1);
}

TEST(MyGame4, TheMemoryGamesCountdownsWearTheCountdownFace) {
    // Each digit its own face of cd0.bmp through cd1.bmp, centred where the digit's text stands:
    // the memorising one's 88-pixel faces over the board's top edge, the second one's 160-pixel
    // faces over the hidden board. The counting game shows none.
    for (int game : {kMemoryGame, kCountingGame}) {
        SCOPED_TRACE(game);
        Game4 t(game, 0);
        auto& g = t.Start();
        t.h.StartQuestions();
        std::set<int> shown;
        for (int f = 1; f <= 150; ++f) {
            const int countdown = g.Countdown(), big = g.BigDigit();  // the frame draws these
            std::vector<G_Event> faces;
            for (const G_Event& e : t.h.FrameEvents()) {
                if (e.EventType == 2 && e.EventValue == 5 && e.B == 102) faces.push_back(e);
            }
            ASSERT_EQ(faces.size(), size_t(countdown > 0) + size_t(big > 0)) << f;
            for (const G_Event& e : faces) {
                EXPECT_EQ(std::make_pair(e.C, e.EventRemark), std::make_pair(103, std::string("32")));
                const bool small = e.Width == 88;  // for a frame both may show
                const int d = small ? countdown : big, size = small ? 88 : 160;
                const int top = small ? 88 * (d - 1) : 440 + 160 * (d - 1);
                EXPECT_EQ(std::make_tuple(e.Top, e.Height, e.Left, e.Width),
                          std::make_tuple(top, top + size, 0, size));
                const std::pair centre = small ? std::pair{263, 104} : std::pair{266, 278};
                EXPECT_EQ(std::pair(e.X + size / 2, e.Y + e.Top + size / 2), centre) << f;
                shown.insert(small ? d : 10 + d);
            }
        }
        const std::set<int> all = {1, 2, 3, 4, 5, 11, 12};
        EXPECT_EQ(shown, game == kMemoryGame ? all : std::set<int>());
    }
}

// The drawing events of type 2, operation 5 (a picture through a mask) in one frame.
std::vector<G_Event> MaskedBlits(const std::vector<G_Event>& events) {
    std::vector<G_Event> out;
    for (const G_Event& e : events) {
        if (e.EventType == 2 && e.EventValue == 5) out.push_back(e);
    }
    return out;
}

TEST(MyGame4, DrawsTheBoardTheAskedPictureAndTheChoices) {
    Game4 t(kCountingGame, 0, 11, 60);
    auto& g = t.Start();
    t.h.StartQuestions();
    t.WaitForInput();
    const Program& p = t.h.p;
    const int hovered = (g.RightChoice() + 2) % 4;
    const auto [hx, hy] = MyGame4::ChoiceCentre(hovered);
    t.h.Move(hx, hy);
    const std::vector<G_Event> events = t.h.FrameEvents();

    // Background, time, result icons, sound panel, then the pictures column by column.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0].EventType, 2);
    EXPECT_EQ(events[0].EventValue, 6);
    EXPECT_EQ(events[1].EventType, 11);
    EXPECT_EQ(events[2].EventType, 12);
    EXPECT_EQ(events[3].EventType, 10);
    const auto blits = MaskedBlits(events);
    ASSERT_EQ(blits.size(), 21u);
    size_t b = 0;
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 4; ++row) {
            const Cell& c = g.Cells()[column + 5 * row];
            const G_Event& e = blits[b++];
            EXPECT_EQ(std::make_pair(e.X, e.Y), std::make_pair(c.X, c.Y));
            EXPECT_EQ(e.B, 20 + c.Tile);
            EXPECT_EQ(e.C, 60 + c.Tile);
            EXPECT_EQ(e.Width, 60);
            EXPECT_EQ(e.Height, 60);
            EXPECT_EQ(e.EventRemark, "32");
        }
    }
    // The asked kind's picture centred in the box at (567, 137).
    const G_Event& asked = blits[20];
    EXPECT_EQ(std::make_pair(asked.X, asked.Y), std::make_pair(572, 142));
    EXPECT_EQ(asked.B, 20 + g.Kind()[g.AskedKind()]);

    // The choices: a grey shadow two pixels off, then the number; two-digit numbers 16 further left.
    std::vector<G_Event> texts;
    for (const G_Event& e : events) {
        if (e.EventType == 9) texts.push_back(e);
    }
    ASSERT_EQ(texts.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const int v = g.Choice()[i];
        const int x = (v < 10 ? 543 : 527) + 96 * (i / 2), y = 316 + 89 * (i % 2);
        const G_Event& shadow = texts[2 * i];
        const G_Event& number = texts[2 * i + 1];
        EXPECT_EQ(number.EventRemark, std::to_string(v));
        EXPECT_EQ(std::make_tuple(shadow.X, shadow.Y, shadow.EventValue),
                  std::make_tuple(x + 2, y + 2, 0x646464));
        EXPECT_EQ(std::make_tuple(number.X, number.Y), std::make_tuple(x, y));
        EXPECT_EQ(number.EventValue, i == hovered ? 0x1111F0 : 0xABFEFF);
    }
    EXPECT_EQ(p.CursorWanted, 1);
    // The hit boxes are strict on every edge.
    t.h.Move(525, hy);
    EXPECT_EQ(g.Hover(), -1);
    EXPECT_EQ(p.CursorWanted, 0);
    t.h.Move(526, 317);
    EXPECT_EQ(g.Hover(), 0);
}

TEST(MyGame4, TheAskedKindPulsesAfterTheAnswerUntilTheNextQuestion) {
    for (int game : {kMemoryGame, kCountingGame}) {
        SCOPED_TRACE(game);
        Game4 t(game, 1);
        auto& g = t.Start();
        t.h.StartQuestions();
        t.WaitForInput();
        const int tile = g.Kind()[g.AskedKind()];
        std::set<std::pair<int, int>> cells;
        for (const Cell& c : g.Cells()) {
            if (c.Tile == tile) cells.insert({c.X, c.Y});
        }
        ASSERT_EQ(cells.size(), size_t(g.KindCount()[g.AskedKind()]));
        t.ClickChoice((g.RightChoice() + 1) % 4);  // wrong, so every picture of the kind shows again
        std::set<std::string> levels;
        // The next question comes in the pass of frame 21.
        for (int f = 1; f <= 20; ++f) {
            auto blits = MaskedBlits(t.h.FrameEvents());
            const std::string level = std::to_string((t.h.p.FrameCount % 8) * 3 + 8);
            std::set<std::pair<int, int>> pulsing, glowing;
            for (const G_Event& e : blits) {
                if (e.EventRemark == level && e.B == 20 + tile && e.C == 60 + tile)
                    pulsing.insert({e.X, e.Y});
                if (e.B == 5 && e.C == 60 + tile) glowing.insert({e.X, e.Y});
            }
            EXPECT_EQ(pulsing, cells) << f;
            levels.insert(level);
            // On the hidden board only the pulsing pictures and the sample show; on a board in view
            // the stage's glow pulses over them, since a picture drawn over itself shows no change.
            if (game == kMemoryGame) {
                EXPECT_FALSE(g.BoardShown());
                EXPECT_EQ(blits.size(), cells.size() + 1) << f;
                EXPECT_TRUE(glowing.empty());
            } else {
                EXPECT_EQ(glowing, cells) << f;
            }
        }
        EXPECT_EQ(levels.size(), 8u);  // 8, 11, ..., 29
    }
}

TEST(MyGame4, AllRightReachesTheResultsWithFullScore) {
    for (int game : {kCountingGame, kMemoryGame}) {
        Game4 t(game, 2);
        auto& g = t.Start();
        t.h.StartQuestions();
        for (int q = 0; q <= t.h.p.PlayState.LastIndex; ++q) {
            ASSERT_EQ(t.h.p.PlayState.ResultCount, q);
            t.WaitForInput();
            t.ClickChoice(g.RightChoice());
            t.h.Frames(21);
        }
        EXPECT_EQ(t.h.p.SceneState, 3);
        EXPECT_EQ(ScorePercent(t.h.p), 100);
    }
}

TEST(MyGame4, PacksOfBothGamesAndEditionsHoldTheBoardAtItsSize) {
    struct Case {
        const char* Folder;
        int Game;
        const char* Name;
    };
    const Case cases[] = {
        {TESSALY_GAME_DIR, 4, "Picture Count"},
        {TESSALY_GAME_DIR, 5, "Memory Count"},
        {TESSALY_GAME_ZH_DIR, 4, "\xE5\x9B\xBE\xE7\x89\x87\xE8\xAE\xA1\xE6\x95\xB0"},
        {TESSALY_GAME_ZH_DIR, 5, "\xE8\xAE\xB0\xE5\xBF\x86\xE8\xAE\xA1\xE6\x95\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Folder) + " " + std::to_string(c.Game));
        // The game unpacks its pack next to it: work on a copy.
        test::TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        const std::string zip = "pic/game" + std::to_string(c.Game) + ".zip";
        std::filesystem::copy_file(std::string(c.Folder) + "/" + zip, dir / zip);
        Program p;
        p.EditionFlag = c.Folder == std::string(TESSALY_GAME_DIR) ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = c.Game;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_EQ(p.GameText[1], c.Name);
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        EXPECT_EQ(p.Surfaces[4].Height(), 540);
        std::set<std::string> files = {"Explain.bmp", "str.cfg", "bot0.bmp", "bot1.bmp"};
        if (c.Game == 5) files.insert({"cd0.bmp", "cd1.bmp"});
        EXPECT_EQ(test::ListTree(p.GameDir), files);
        if (c.Game == 5) {
            // The faces: 5 of 88 x 88, then 2 of 160 x 160, each opaque in its middle and clear at
            // its corners.
            CGDISurface faces, faceMask;
            ASSERT_TRUE(faces.Read(p.GameDir + "cd0.bmp"));
            ASSERT_TRUE(faceMask.Read(p.GameDir + "cd1.bmp"));
            EXPECT_EQ(std::pair(faces.Width(), faces.Height()), std::pair(160, 5 * 88 + 2 * 160));
            EXPECT_EQ(std::pair(faceMask.Width(), faceMask.Height()), std::pair(160, 5 * 88 + 2 * 160));
            for (int f = 0; f < 7; ++f) {
                const int size = f < 5 ? 88 : 160, top = f < 5 ? 88 * f : 440 + 160 * (f - 5);
                EXPECT_EQ(faceMask.mGDIGetPixel(size / 2, top + size / 2), 0x7FFF) << f;
                EXPECT_EQ(faceMask.mGDIGetPixel(1, top + 1), 0) << f;
                EXPECT_EQ(faceMask.mGDIGetPixel(size - 2, top + size - 2), 0) << f;
            }
        }
        CGDISurface board, mask;
        ASSERT_TRUE(board.Read(p.GameDir + "bot0.bmp"));
        ASSERT_TRUE(mask.Read(p.GameDir + "bot1.bmp"));
        for (const CGDISurface* s : {&board, &mask}) {
            EXPECT_EQ(s->Width(), 636);
            EXPECT_EQ(s->Height(), 444);
        }
        // Opaque under every cell, the asked picture and every choice (the board lies at (86, 62));
        // clear above the grid, where the countdown is drawn over the stage.
        auto opaque = [&](int x, int y) { return mask.mGDIGetPixel(x - 86, y - 62) == 0x7FFF; };
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(opaque(122 + 70 * (i % 5), 176 + 70 * (i / 5))) << i;
        EXPECT_TRUE(opaque(602, 172));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(opaque(MyGame4::ChoiceCentre(i).first, MyGame4::ChoiceCentre(i).second)) << i;
        EXPECT_EQ(mask.mGDIGetPixel(262 - 86, 100 - 62), 0);
    }
}

// ---------------------------------------------------------------- the real program

TEST(MyGame4, ABotCountsToFullScoreInTheRealProgram) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000040000", 10, 4);
}

TEST(MyGame4, ABotRemembersToFullScoreInTheChineseEditionAtLevelOne) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00010000050000", 15, 5);
}

}  // namespace
}  // namespace tessaly
