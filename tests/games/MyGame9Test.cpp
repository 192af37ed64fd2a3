#include "games/MyGame9.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using ItemSpot = MyGame9::ItemSpot;

const char* const kStages[] = {"meadow", "seaside", "space", "toybox", "orchard", "winter"};
constexpr int kSmallStrip = 168;  // width of the 54 % countdown strip the interface pictures give

// A scene harness on a real stage with the game's built pack as its GameDir, as the loader leaves
// them (the stage's background, overlays and tiles, and the small countdown strip).
class Game9 {
public:
    explicit Game9(int level, const char* stage = "meadow", const std::string& folder = TESSALY_GAME_DIR)
        : h(level) {
        loaded = h.LoadStage(folder, stage) && test::ExtractGamePack(folder, 9, pack.Path());
        h.p.GameDir = pack.Path();
    }
    MyGame9& Start() { return h.Start<MyGame9>(); }

    // Frames until the grid takes clicks; how many it took.
    int WaitForInput(const MyGame9& g) {
        int n = 0;
        while (!(h.p.InputOpen && g.AllShown()) && n < 400)
            h.Frame(), ++n;
        return n;
    }
    void ClickItem(const ItemSpot& item) { h.Click(item.X + h.p.BoardX / 2, item.Y + h.p.BoardY / 2); }

    bool loaded = false;
    test::TempFolder pack;
    SceneHarness h;
};

// A question as if `rights` right answers had been booked so far, with only its own events queued.
void AskAfter(SceneHarness& h, MyGame9& g, int rights, uint64_t seed) {
    PlayStateType& s = h.p.PlayState;
    s.Results.fill(0);
    for (int i = 0; i < rights; ++i)
        s.Results[i] = 1;
    s.ResultCount = rights;
    h.p.rng.Seed(seed);
    ClearEventTable(h.p);
    g.RubricInit();
}

// The queued events of the game's own types and the tick sound, as (type, value, time).
std::multiset<std::tuple<int, int, int>> Schedule(const Program& p) {
    std::multiset<std::tuple<int, int, int>> out;
    for (const G_Event& e : p.EventTable) {
        if (!e.EventEnable) continue;
        if (e.EventType >= 50 || (e.EventType == 4 && e.EventValue == 17))
            out.insert({e.EventType, e.EventValue, e.EventTime});
    }
    return out;
}

// Glows of one frame (operation 5 from the stage's hover overlay), by position.
std::set<std::pair<int, int>> Glows(const std::vector<G_Event>& events) {
    std::set<std::pair<int, int>> out;
    for (const G_Event& e : events) {
        if (e.EventType == 2 && e.EventValue == 5 && e.B == 5) out.insert({e.X, e.Y});
    }
    return out;
}

int CellOf(const Program& p, const ItemSpot& item) {
    for (int c = 0; c < MyGame9::kCells; ++c) {
        auto [cx, cy] = MyGame9::CellCentre(c);
        if (item.X == cx - p.BoardX / 2 && item.Y == cy - p.BoardY / 2) return c;
    }
    return -1;
}

TEST(MyGame9, TilesShowOneASecondThenTheCountdownThenTheGridOpensWithTheClock) {
    Game9 t(0);
    ASSERT_TRUE(t.loaded);
    auto& g = t.Start();
    t.h.StartQuestions();
    ASSERT_EQ(g.ItemMax(), 2);  // level 0, nothing right yet: two tiles shown, three in the grid
    const int newcomer = g.Newcomer().TileNo;
    EXPECT_EQ(g.ShownTile(), newcomer);  // the window starts empty
    EXPECT_FALSE(t.h.p.InputOpen);

    // One phase per frame: what the window shows, the countdown square, the grid.
    enum Kind { kEmpty, kTile0, kTile1, kTwo, kOne, kBlank, kGrid, kOther };
    std::vector<std::pair<Kind, int>> runs;
    const ItemSpot first = g.ItemSpots()[0];
    int wantedBefore = -1;
    for (int f = 0; f < 110; ++f) {
        t.h.Frame();
        const bool window = g.ShownTile() != newcomer;
        Kind k = kOther;
        if (window) {
            if (g.ShownTile() == g.ItemSpots()[0].TileNo) k = kTile0;
            if (g.ShownTile() == g.ItemSpots()[1].TileNo) k = kTile1;
        } else if (g.CountdownRow() == kSmallStrip + 1) {
            k = kTwo;
        } else if (g.CountdownRow() == 1) {
            k = kOne;
        } else if (g.AllShown() && t.h.p.InputOpen) {
            k = kGrid;
        } else if (!g.AllShown()) {
            k = !runs.empty() && (runs.back().first == kOne || runs.back().first == kBlank) ? kBlank : kEmpty;
        }
        if (k != kGrid) {
            EXPECT_EQ(t.h.p.PlayTimer.ShownTime, 6000);  // the full limit while the tiles show
            EXPECT_FALSE(t.h.p.InputOpen);
        }
        if (k == kTile0 && wantedBefore < 0) {
            // Moves and clicks before the grid opens change nothing.
            t.h.Click(first.X + 20, first.Y + 20);
            wantedBefore = t.h.p.CursorWanted;
            EXPECT_EQ(t.h.p.MarkState, 0);
        }
        if (runs.empty() || runs.back().first != k) runs.push_back({k, 0});
        runs.back().second += 1;
    }
    EXPECT_EQ(wantedBefore, 0);
    // The countdown ends a frame before the grid comes, unless its event found a later slot.
    if (runs.size() > 6 && runs[6].first == kBlank) {
        EXPECT_LE(runs[6].second, 1);
        runs.erase(runs.begin() + 6);
    }
    const std::pair<Kind, int> expected[] = {{kEmpty, 10}, {kTile0, 20}, {kTile1, 20}, {kEmpty, 10},
                                             {kTwo, 20},   {kOne, 19},   {kGrid, 0}};
    ASSERT_EQ(runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, expected[i].first) << i;
        // An event may fire a frame early, by the slot it found free.
        if (expected[i].second > 0) {
            EXPECT_NEAR(runs[i].second, expected[i].second, 1) << i;
        }
    }

    // The clock starts with the grid, not before.
    const int32_t sinceStart = static_cast<int32_t>(t.h.p.clock->TickMs()) - t.h.p.PlayTimer.QuestionStart;
    EXPECT_LE(sinceStart, 10 * 50 + 50);
    EXPECT_LT(t.h.p.PlayTimer.ShownTime, 6000);
    // Over an item the hand cursor, between cells the arrow.
    t.h.Move(first.X + 20, first.Y + 20);
    EXPECT_EQ(t.h.p.CursorWanted, 1);
    t.h.Move(first.X - 3, first.Y - 3);
    EXPECT_EQ(t.h.p.CursorWanted, 0);
}

TEST(MyGame9, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    Game9 t(0, "space");
    ASSERT_TRUE(t.loaded);
    auto& g = t.Start();
    t.h.StartQuestions();
    PlayStateType& s = t.h.p.PlayState;

    // Right: the newcomer. The right button and a click between cells do nothing.
    t.WaitForInput(g);
    const auto [nx, ny] = g.RightClick();
    t.h.Click(nx, ny, 2);
    t.h.Click(g.Newcomer().X, ny);  // on the edge: strictly outside
    EXPECT_TRUE(t.h.p.InputOpen);
    t.h.Click(nx, ny);
    EXPECT_FALSE(t.h.p.InputOpen);
    EXPECT_EQ(t.h.p.MarkState, 1);
    t.h.Click(nx, ny);  // input is closed: no second answer
    t.h.Frames(10);
    EXPECT_EQ(s.ResultCount, 0);
    t.h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);

    // Wrong: a presented tile. The newcomer blinks every other frame while the mark shows, and the
    // glow under the mouse keeps following it with input closed.
    t.WaitForInput(g);
    const ItemSpot wrong = g.ItemSpots()[0], other = g.ItemSpots()[1], newcomer = g.Newcomer();
    t.ClickItem(wrong);
    EXPECT_FALSE(t.h.p.InputOpen);
    EXPECT_EQ(t.h.p.MarkState, -1);
    t.h.Move(other.X + t.h.p.BoardX / 2, other.Y + t.h.p.BoardY / 2);
    EXPECT_EQ(t.h.p.CursorWanted, 1);
    int blinks = 0;
    for (int f = 1; f <= 20; ++f) {  // the next question comes in the pass of frame 21
        ASSERT_LT(t.h.p.MarkState, 0);
        const auto glows = Glows(t.h.FrameEvents());
        const bool even = t.h.p.FrameCount % 2 == 0;
        EXPECT_EQ(glows.count({newcomer.X, newcomer.Y}), even ? 1u : 0u) << f;
        EXPECT_EQ(glows.count({other.X, other.Y}), 1u) << f;
        EXPECT_EQ(glows.size(), even ? 2u : 1u) << f;
        blinks += even;
        EXPECT_EQ(s.ResultCount, f <= 10 ? 1 : 2) << f;
    }
    EXPECT_EQ(blinks, 10);
    EXPECT_EQ(s.Results[1], -1);

    // Time-out: the limit after the clock started, then "wrong" half a second later, exactly once.
    t.WaitForInput(g);
    t.h.ExpectTimeOutBooksWrong(6000);
    t.h.Frames(100);
    EXPECT_EQ(s.ResultCount, 3);  // the next question is still being shown
}

TEST(MyGame9, TimeLimitDropsASecondAtLevelTwo) {
    const std::pair<int, int> expected[] = {{0, 6000}, {1, 5000}, {2, 4000}, {99, 30000}};
    for (auto [level, limit] : expected) {
        SceneHarness h(level);
        h.Start<MyGame9>();
        EXPECT_EQ(h.p.PlayState.TimeLimit, limit) << level;
    }
}

TEST(MyGame9, MoreTilesWithEveryThreeRightAnswersAndTheLevelUpToAFullGrid) {
    SceneHarness h(0);
    h.p.ThemeValue = 15, h.p.BoardX = 56, h.p.BoardY = 56;
    auto& g = h.Start<MyGame9>();
    for (int level = 0; level <= 2; ++level) {
        h.p.PlayState.Level = level;
        for (int rights = 0; rights <= 30; ++rights) {
            AskAfter(h, g, rights, rights + 1);
            EXPECT_EQ(g.ItemMax(), std::min(rights / 3 + 2 * level + 2, 11)) << level << " " << rights;
        }
    }

    // Through the framework: the fourth item comes with the third booked right answer.
    Game9 t(0, "toybox");
    ASSERT_TRUE(t.loaded);
    auto& game = t.Start();
    t.h.StartQuestions();
    std::vector<int> items;
    for (int q = 0; q < 4; ++q) {
        t.WaitForInput(game);
        items.push_back(game.ItemMax() + 1);
        const auto [x, y] = game.RightClick();
        t.h.Click(x, y);
        t.h.Frames(21);
    }
    EXPECT_EQ(items, (std::vector<int>{3, 3, 3, 4}));
}

TEST(MyGame9, QuestionsKeepTheirRulesOnEveryStageOverManySeeds) {
    for (const char* stage : kStages) {
        Game9 t(0, stage);
        ASSERT_TRUE(t.loaded) << stage;
        Program& p = t.h.p;
        ASSERT_GE(p.ThemeValue, 11);
        auto& g = t.Start();
        const int f = p.GameFPS, w = kSmallStrip;
        std::set<int> newcomerCells, newcomerTiles;
        for (int level = 0; level <= 2; ++level) {
            p.PlayState.Level = level;
            for (int rights : {0, 3, 8, 27}) {
                for (uint64_t seed = 1; seed <= 25; ++seed) {
                    AskAfter(t.h, g, rights, seed * 7919 + rights);
                    SCOPED_TRACE(std::string(stage) + " level " + std::to_string(level) + " rights " +
                                 std::to_string(rights) + " seed " + std::to_string(seed));
                    const int n = g.ItemMax();
                    ASSERT_EQ(n, std::min(rights / 3 + 2 * level + 2, 11));
                    // Distinct stage tiles in distinct cells, each centred on its cell.
                    std::set<int> tiles, cells;
                    for (int i = 0; i <= n; ++i) {
                        const ItemSpot& item = g.ItemSpots()[i];
                        ASSERT_GE(item.TileNo, 0);
                        ASSERT_LE(item.TileNo, p.ThemeValue);
                        tiles.insert(item.TileNo);
                        const int cell = CellOf(p, item);
                        ASSERT_GE(cell, 0) << item.X << "," << item.Y;
                        cells.insert(cell);
                    }
                    ASSERT_EQ(tiles.size(), size_t(n + 1));
                    ASSERT_EQ(cells.size(), size_t(n + 1));
                    newcomerCells.insert(CellOf(p, g.Newcomer()));
                    newcomerTiles.insert(g.Newcomer().TileNo);
                    // The window shows items 0 .. n - 1 one a second and then empties; the countdown,
                    // the grid, input and the clock follow.
                    std::multiset<std::tuple<int, int, int>> want;
                    for (int b = 0; b <= n; ++b)
                        want.insert({57, g.ItemSpots()[b].TileNo, f * (b + 1) - f / 2});
                    want.insert({53, w + 1, f * (n + 1)});
                    want.insert({4, 17, f * (n + 1)});
                    want.insert({53, 1, f * (n + 2)});
                    want.insert({4, 17, f * (n + 2)});
                    want.insert({53, 0, f * (n + 3) - 1});
                    want.insert({50, -1, f * (n + 3)});
                    want.insert({55, -1, f * (n + 3)});
                    want.insert({52, 0, f * (n + 3)});
                    ASSERT_EQ(Schedule(p), want);
                    ASSERT_EQ(g.ShownTile(), g.Newcomer().TileNo);
                    ASSERT_FALSE(g.AllShown());
                    ASSERT_FALSE(p.InputOpen);
                }
            }
        }
        // Any cell may hold the newcomer, and any of the stage's tiles may be it.
        EXPECT_EQ(newcomerCells.size(), 12u) << stage;
        EXPECT_EQ(newcomerTiles.size(), size_t(std::min(p.ThemeValue, 39) + 1)) << stage;
    }
}

TEST(MyGame9, StagesWithFewTilesOrWideTilesStillGiveAQuestion) {
    struct Case {
        const char* Name;
        int ThemeValue, Board, Level, Rights;
        int ItemMax;
    };
    const Case cases[] = {
        {"four tiles: three shown and the newcomer", 3, 56, 2, 20, 3},
        {"one tile: only the newcomer", 0, 56, 0, 0, 0},
        {"more rows than the loader publishes", 50, 56, 2, 30, 11},
        {"no tiles at all", -1, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneHarness h(0);
        h.p.ThemeValue = c.ThemeValue, h.p.BoardX = c.Board, h.p.BoardY = c.Board;
        auto& g = h.Start<MyGame9>();
        h.p.PlayState.Level = c.Level;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            AskAfter(h, g, c.Rights, seed);
            ASSERT_EQ(g.ItemMax(), c.ItemMax);
            std::set<int> tiles;
            for (int i = 0; i <= g.ItemMax(); ++i) {
                ASSERT_LE(g.ItemSpots()[i].TileNo, std::min(c.ThemeValue, 39));
                tiles.insert(g.ItemSpots()[i].TileNo);
            }
            ASSERT_EQ(tiles.size(), size_t(g.ItemMax() + 1));
        }
    }

    // Without tiles the question still opens after the countdown and times out, once.
    SceneHarness h(0);
    h.p.ThemeValue = -1;
    auto& g = h.Start<MyGame9>();
    h.StartQuestions();
    int frames = 0;
    while (!h.p.InputOpen && frames < 100)
        h.Frame(), ++frames;
    EXPECT_NEAR(frames, 40, 1);
    EXPECT_TRUE(g.AllShown());
    h.Click(467, 218);
    EXPECT_TRUE(h.p.InputOpen);
    h.Frames(6000 / 50 + 15);  // the next question opens only seconds later
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(h.p.PlayState.Results[0], -1);

    // Tiles wider than a cell overlap their neighbours: a click on both answers once.
    SceneHarness wide(0);
    wide.p.ThemeValue = 15, wide.p.BoardX = 150, wide.p.BoardY = 150;
    auto& game = wide.Start<MyGame9>();
    wide.p.PlayState.Level = 2;
    wide.p.SceneState = 2;
    AskAfter(wide, game, 0, 3);
    for (int f = 0; f < 200 && !(wide.p.InputOpen && game.AllShown()); ++f)
        wide.Frame();
    ASSERT_TRUE(wide.p.InputOpen);
    const auto [x, y] = MyGame9::CellCentre(4);  // the middle of the grid lies under several tiles
    wide.Click(x, y);
    int bookings = 0;
    for (const G_Event& e : wide.p.EventTable)
        bookings += e.EventEnable && e.EventType == 3;
    EXPECT_EQ(bookings, 1);
}

TEST(MyGame9, DrawsTheWindowTheCountdownAndTheGridFromTheStage) {
    Game9 t(1, "orchard");
    ASSERT_TRUE(t.loaded);
    const Program& p = t.h.p;
    const auto [cx, cy] = MyGame9::CellCentre(7);
    const uint16_t plainTray = p.Surfaces[6].mGDIGetPixel(cx, cy);
    auto& g = t.Start();
    // The playfield is composed into the scene background once: the tray's wells show there.
    EXPECT_EQ(p.Surfaces[103].Width(), 636);
    EXPECT_EQ(p.Surfaces[103].Height(), 444);
    EXPECT_NE(p.Surfaces[6].mGDIGetPixel(cx, cy), plainTray);
    t.h.StartQuestions();

    auto ownEvents = [&](std::vector<G_Event> events) {
        // After the background, the time, the result icons and the sound panel; sounds aside.
        std::erase_if(events, [](const G_Event& e) { return e.EventType != 2; });
        events.erase(events.begin());
        return events;
    };
    // Under the window one dot for each presented tile: to come (row 0 of the dot strip), in the
    // window now (row 16) or seen (row 32), in a row centred on (184, 350) that fits the card.
    auto checkDots = [&](const std::vector<G_Event>& dots, int showing, int seen) {
        ASSERT_EQ(dots.size(), size_t(g.ItemMax()));
        int step = 0;
        for (int b = 0; b < g.ItemMax(); ++b) {
            const G_Event& d = dots[b];
            const int want = b < seen ? 32 : b == showing ? 16 : 0;
            EXPECT_EQ(std::make_tuple(d.EventValue, d.C, d.Top, d.Height, d.Width, d.EventRemark),
                      std::make_tuple(5, 103, want, want + 16, 16, std::string("32")))
                << b;
            const int x = d.X + 8, y = d.Y + d.Top + 8;
            EXPECT_EQ(y, 350) << b;
            if (b == 1) step = x - (dots[0].X + 8);
            if (b > 0) {
                EXPECT_EQ(x - (dots[b - 1].X + 8), step) << b;
            }
            EXPECT_GE(x - 6, 100 + 12) << b;
            EXPECT_LE(x + 6, 268 - 12) << b;
        }
        EXPECT_LE(step, 20);
        EXPECT_GE(step, 12);
        EXPECT_NEAR((dots.front().X + dots.back().X) / 2.0 + 8, 184, 1);
    };
    bool sawWindow = false, sawCountdown = false;
    int presented = 0, lastShown = g.Newcomer().TileNo;
    while (!g.AllShown()) {
        // The frame is drawn from the state before its event pass.
        const bool window = g.ShownTile() != g.Newcomer().TileNo;
        if (g.ShownTile() != lastShown && window) ++presented;
        if (!window && lastShown != g.Newcomer().TileNo) presented = g.ItemMax() + 1;
        lastShown = g.ShownTile();
        const int row = g.CountdownRow();
        auto events = ownEvents(t.h.FrameEvents());
        std::vector<G_Event> dots;
        for (const G_Event& e : events) {
            if (e.B == 102) dots.push_back(e);
        }
        std::erase_if(events, [](const G_Event& e) { return e.B == 102; });
        if (presented > g.ItemMax()) {
            checkDots(dots, -1, g.ItemMax());
        } else {
            checkDots(dots, window ? presented - 1 : -1, window ? presented - 1 : 0);
        }
        ASSERT_EQ(events.size(), size_t(window) + (row != 0 ? 2 : 0));
        if (window) {
            const G_Event& e = events[0];
            EXPECT_EQ(e.EventValue, 5);
            EXPECT_EQ(e.EventRemark, "32");
            EXPECT_EQ(std::make_pair(e.X, e.Y),
                      std::make_pair((70 - p.BoardX) / 2 + 149, (70 - p.BoardY) / 2 + 236));
            EXPECT_EQ(std::make_tuple(e.Top, e.Left, e.Height, e.Width),
                      std::make_tuple(0, 0, p.BoardY, p.BoardX));
            sawWindow = true;
        }
        if (row != 0) {
            EXPECT_TRUE(row == 1 || row == kSmallStrip + 1) << row;
            const std::tuple<int, int, int, std::string> want[] = {{456, 234, 1, "216"},
                                                                   {454, 232, 2, "255"}};
            for (int k = 0; k < 2; ++k) {
                const G_Event& e = events[size_t(window) + k];
                EXPECT_EQ(e.EventValue, 4);
                EXPECT_EQ(e.B, -3);
                // The square's own top-left lands on the place: the strip's is moved up by its row.
                EXPECT_EQ(std::make_tuple(e.X, e.Y + e.Top, e.C, e.EventRemark), want[k]);
                EXPECT_EQ(std::make_tuple(e.Top, e.Left, e.Width, e.Height),
                          std::make_tuple(row, 0, kSmallStrip, row + kSmallStrip));
            }
            sawCountdown = true;
        }
    }
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(sawCountdown);

    // The grid: every item through its own mask, the hovered one with the stage's glow over it.
    const int hovered = 1;
    const ItemSpot& over = g.ItemSpots()[hovered];
    t.h.Move(over.X + 5, over.Y + 5);
    auto events = ownEvents(t.h.FrameEvents());
    // With every presented tile's dot shown as seen.
    std::vector<G_Event> dots;
    for (const G_Event& e : events) {
        if (e.B == 102) dots.push_back(e);
    }
    std::erase_if(events, [](const G_Event& e) { return e.B == 102; });
    checkDots(dots, -1, g.ItemMax());
    ASSERT_EQ(events.size(), size_t(g.ItemMax() + 2));
    size_t e = 0;
    for (int i = 0; i <= g.ItemMax(); ++i) {
        const ItemSpot& item = g.ItemSpots()[i];
        const G_Event& tile = events[e++];
        EXPECT_EQ(std::make_tuple(tile.EventValue, tile.EventRemark, tile.X, tile.Y, tile.B, tile.C),
                  std::make_tuple(5, std::string("32"), item.X, item.Y, 20 + item.TileNo, 60 + item.TileNo));
        if (i != hovered) continue;
        const G_Event& glow = events[e++];
        EXPECT_EQ(std::make_tuple(glow.EventValue, glow.EventRemark, glow.X, glow.Y, glow.B, glow.C),
                  std::make_tuple(5, std::string("16"), item.X, item.Y, 5, 60 + item.TileNo));
        EXPECT_EQ(std::make_tuple(glow.Height, glow.Width), std::make_tuple(p.BoardY, p.BoardX));
    }
}

TEST(MyGame9, ElevenPresentedTilesStillGetDotsApartInsideTheCard) {
    Game9 t(2);
    ASSERT_TRUE(t.loaded);
    auto& g = t.Start();
    AskAfter(t.h, g, 19, 5);
    ASSERT_EQ(g.ItemMax(), MyGame9::kHighestItemMax);
    const auto first = g.DotCentre(0), last = g.DotCentre(g.ItemMax() - 1);
    // The largest dot reaches 6 pixels from its centre; the card's groove spans x 112..256.
    EXPECT_GE(first.first - 6, 100 + 12);
    EXPECT_LE(last.first + 6, 268 - 12);
    EXPECT_GE(g.DotCentre(1).first - first.first, 12);  // the dot in the window is 11 wide
}

TEST(MyGame9, BothEditionsShipTheNameTheExplanationAndThePlayfield) {
    const std::pair<const char*, const char*> editions[] = {
        {TESSALY_GAME_DIR, "New Face"}, {TESSALY_GAME_ZH_DIR, "\xE6\x96\xB0\xE9\x9D\xA2\xE5\xAD\x94"}};
    for (auto [folder, name] : editions) {
        SCOPED_TRACE(folder);
        // The game unpacks its pack next to it: work on a copy.
        test::TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game9.zip", dir / "pic/game9.zip");
        Program p;
        p.EditionFlag = name[0] == 'N' ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 9;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_EQ(p.GameText[1], name);
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        EXPECT_EQ(p.Surfaces[4].Height(), 540);
        EXPECT_EQ(test::ListTree(p.GameDir),
                  (std::set<std::string>{"Explain.bmp", "bot0.bmp", "bot1.bmp", "dot0.bmp", "dot1.bmp",
                                         "str.cfg"}));
        CGDISurface field, mask;
        ASSERT_TRUE(field.Read(p.GameDir + "bot0.bmp"));
        ASSERT_TRUE(mask.Read(p.GameDir + "bot1.bmp"));
        EXPECT_EQ(std::make_pair(field.Width(), field.Height()), std::make_pair(636, 444));
        EXPECT_EQ(std::make_pair(mask.Width(), mask.Height()), std::make_pair(636, 444));
        // Opaque where the game shows tiles, the window and every cell; the stage shows round them.
        auto opaque = [&](int x, int y) { return mask.mGDIGetPixel(x - 86, y - 62) == 0x7FFF; };
        EXPECT_TRUE(opaque(149 + 35, 236 + 35));
        for (int c = 0; c < MyGame9::kCells; ++c) {
            const auto [x, y] = MyGame9::CellCentre(c);
            EXPECT_TRUE(opaque(x, y)) << c;
            EXPECT_TRUE(opaque(x - 31, y - 31) && opaque(x + 31, y + 31)) << c;  // the largest tile fits
        }
        EXPECT_EQ(mask.mGDIGetPixel(0, 0), 0);
        EXPECT_EQ(mask.mGDIGetPixel(635, 443), 0);
    }
}

// ---------------------------------------------------------------- the real program

TEST(MyGame9, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000090000", 10, 9, {.ClickDelay = 1});
}

TEST(MyGame9, ABotPlaysTheChineseEditionAtLevelOneToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00010000090000", 15, 4, {.ClickDelay = 1});
}

}  // namespace
}  // namespace tessaly
