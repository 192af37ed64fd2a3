/*
 * Checks the picture game in which two groups of up to twelve pieces are shown and the group with
 * the larger total must be clicked. The tests start the game in a headless process with a virtual
 * clock, then either call RubricInit directly to pose many questions fast, or send clicks and
 * frames and read the booked results and the drawing events. The game and the process share one
 * state, so the game folder and the random seed must be set before Start. Expected values are
 * recomputed from the piece table and the kind values rather than taken from the game's own
 * totals. The last tests open the real packs and let a bot play the whole program.
 */
#include "games/MyGame12.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "gfx/Surface.h"
#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using test::TempFolder;
using Values = MyGame12::Values;

// The centre of group s, where a click answers for it.
std::pair<int, int> GroupCentre(int s) {
    // The veil of group s starts at (10 + 360 * s, 70) and measures 340 by 428, so its centre is
    // 10 + 170 = 180 across, plus 360 for the right group, and 70 + 214 = 284 down.
    return {180 + 360 * s, 284};
}

// The places of group s that hold a piece.
int PieceCount(const MyGame12& g, int s) {
    int n = 0;
    // A table row has six columns: 0 to 2 belong to the left group, 3 to 5 to the right. A
    // negative entry is an empty place, while 0 is a real kind.
    for (const auto& row : g.Pieces())
        n += static_cast<int>(
            std::count_if(row.begin() + 3 * s, row.begin() + 3 * s + 3, [](int k) { return k >= 0; }));
    return n;
}

// A tie would give 0, so the answer only means something while the two totals differ, which the
// tests assert separately.
int RightSide(const MyGame12& g) {
    return g.SideTotal()[1] > g.SideTotal()[0] ? 1 : 0;
}

// A game-12 process on the virtual clock whose GameDir holds the built pack, or only a GameDate.cfg
// of the given bytes.
struct Game12 {
    explicit Game12(int level, const std::string& programFolder = TESSALY_GAME_DIR) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(programFolder, 12, folder.Path()));
        h.p.GameDir = folder.Path();
    }
    // Writes only the value table, no pictures, and seeds the generator before Start so that each
    // seed gives a repeatable run of questions.
    Game12(int level, const std::string& gameDate, uint64_t seed) : h(level) {
        test::WriteBytes(folder / "GameDate.cfg", gameDate);
        h.p.GameDir = folder.Path();
        h.p.rng.Seed(seed);
    }
    MyGame12& Start() { return h.Start<MyGame12>(); }

    // Declared before the harness, so it is destroyed after it: the process in h keeps this
    // folder's path in GameDir.
    TempFolder folder;
    SceneHarness h;
};

TEST(MyGame12, GameInitLoadsThePackMakesTheVeilAndSetsTheTimeLimit) {
    // Level 99 lies outside the three playable levels and must still yield a time limit.
    for (auto [level, limit] : {std::pair{0, 6000}, {1, 4000}, {2, 3000}, {99, 30000}}) {
        Game12 t(level);
        MyGame12& g = t.Start();
        EXPECT_EQ(t.h.p.PlayState.TimeLimit, limit) << level;
        EXPECT_EQ(g.PieceValue(), (Values{1, 2, 5, 10, 20, 50}));
        EXPECT_EQ(g.HoverSide(), -1);
        const CGDISurface& veil = EventSurface(t.h.p, 104);
        ASSERT_EQ(std::pair(veil.Width(), veil.Height()), std::pair(340, 428));
        // A sparse grid is enough to show that the veil is black: rows 0, 61 and so on to 427, the
        // last one, and columns 0 to 333.
        for (int y = 0; y < 428; y += 61)
            for (int x = 0; x < 340; x += 37)
                ASSERT_EQ(veil.mGDIGetPixel(x, y), 0);
        EXPECT_EQ(EventSurface(t.h.p, 100).Width(), 708);
        EXPECT_EQ(EventSurface(t.h.p, 102).Height(), 600);
        EXPECT_EQ(EventSurface(t.h.p, 103).Height(), 600);
    }
}

TEST(MyGame12, GroupsKeepTheirRulesOverManySeeds) {
    // The lengths are given explicitly because a string built from a bare literal would stop at
    // the first zero byte, which is where the third table starts.
    const std::pair<const char*, std::string> tables[] = {
        {"the pack's", std::string("\x01\x02\x05\x0A\x14\x32", 6)},
        {"all equal", std::string(6, '\x03')},
        {"kind 0 worth nothing", std::string("\x00\x04\x04\x04\x04\x04", 6)},
    };
    // Collected over all tables and levels, since the kinds drawn should follow the same weights
    // everywhere; the set of group sizes below starts afresh for each level.
    std::map<int, int> kinds;
    for (const auto& [name, bytes] : tables) {
        for (int level = 0; level <= 2; ++level) {
            std::set<int> counts;
            for (uint64_t seed = 1; seed <= 50; ++seed) {
                Game12 t(level, bytes, seed);
                MyGame12& g = t.Start();
                const Values values = g.PieceValue();
                for (int q = 0; q < 20; ++q) {
                    SCOPED_TRACE(std::string(name) + " level " + std::to_string(level) + " seed " +
                                 std::to_string(seed) + " question " + std::to_string(q));
                    // Must be read before RubricInit, which replaces both totals.
                    const int32_t lastRight = g.SideTotal()[1];
                    ClearEventTable(t.h.p);
                    g.RubricInit();
                    for (int s = 0; s < 2; ++s) {
                        // Places fill row by row, three a row: the first n hold pieces, the rest none.
                        const int n = PieceCount(g, s);
                        counts.insert(n);
                        // The size range moves with the level: 1 to 7 pieces at level 0, 3 to 9 at
                        // level 1, 5 to 11 at level 2.
                        ASSERT_GE(n, 1 + 2 * level);
                        ASSERT_LE(n, 7 + 2 * level);
                        int32_t total = 0;
                        for (int i = 0; i < 12; ++i) {
                            // Place 7, for example, is row 2 and the second column of its group:
                            // column 1 on the left, column 4 on the right.
                            const int k = g.Pieces()[i / 3][3 * s + i % 3];
                            ASSERT_EQ(k >= 0, i < n) << "place " << i;
                            if (k < 0) continue;
                            ASSERT_LT(k, 6);
                            total += values[k];
                            kinds[k] += 1;
                        }
                        ASSERT_EQ(g.SideTotal()[s], total);
                    }
                    // The left group differs from the right one of the last question (0 at the first).
                    ASSERT_NE(g.SideTotal()[0], q == 0 ? 0 : lastRight);
                    ASSERT_NE(g.SideTotal()[0], g.SideTotal()[1]);
                    // Only the "all equal" table passes this test; the others have 1 against 50
                    // and 0 against 4.
                    if (values[0] == values[5]) {
                        // Equal values: the group with more pieces is the larger.
                        ASSERT_EQ(PieceCount(g, RightSide(g)) > PieceCount(g, 1 - RightSide(g)), true);
                    }
                }
            }
            // Every size of the level turns up; twelve places are never all taken.
            EXPECT_EQ(counts.size(), 7u) << name << " level " << level;
        }
    }
    // Cheap kinds come more often, by the weights 35, 30, 25, 20, 15, 10.
    int all = 0;
    for (auto [k, n] : kinds)
        all += n;
    // The weights add up to 135, so kind 0 should take about 0.259 of the pieces and kind 5 about
    // 0.074. The tolerance leaves room for chance and for groups drawn again because their totals
    // clashed.
    const double weights[] = {35, 30, 25, 20, 15, 10};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(kinds[k] / double(all), weights[k] / 135, 0.015) << "kind " << k;
}

TEST(MyGame12, KindsFollowTheDrawsBoundaries) {
    // The first and last draw of each kind, counted from 1. The upper ends are the running sums of
    // the weights: 35, 65, 90, 110, 125, 135.
    const std::pair<int, int> cases[] = {{1, 0},  {35, 0},  {36, 1},  {65, 1},  {66, 2},  {90, 2},
                                         {91, 3}, {110, 3}, {111, 4}, {125, 4}, {126, 5}, {135, 5}};
    for (auto [v, kind] : cases)
        EXPECT_EQ(MyGame12::KindOf(v), kind) << v;
}

TEST(MyGame12, GameDateReadsSixBytesAndNeverLeavesAllValuesZero) {
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Whole;
        Values Expected;
    };
    const Case cases[] = {
        {"exact", std::string("\x01\x02\x05\x0A\x14\xFF", 6), true, {1, 2, 5, 10, 20, 255}},
        {"longer", std::string("\x01\x02\x05\x0A\x14\x32trailing", 14), true, {1, 2, 5, 10, 20, 50}},
        {"short: the rest stay 0", std::string("\x07\x00\x09", 3), false, {7, 0, 9, 0, 0, 0}},
        {"a zero and one value", std::string("\x00\x00\x00\x00\x00\x07", 6), true, {0, 0, 0, 0, 0, 7}},
        {"all zero: each kind counts one", std::string(6, '\0'), true, {1, 1, 1, 1, 1, 1}},
        {"empty: each kind counts one", "", false, {1, 1, 1, 1, 1, 1}},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        test::WriteBytes(dir / "GameDate.cfg", c.Bytes);
        Values v;
        // No case expects 99, so an entry that ReadGameDate leaves untouched shows up as a
        // mismatch.
        v.fill(99);
        // The result tells only whether six bytes were there. After false the values can still be
        // used: a short file keeps what it had, an empty one falls back to ones.
        EXPECT_EQ(MyGame12::ReadGameDate(dir / "GameDate.cfg", v), c.Whole) << c.Name;
        EXPECT_EQ(v, c.Expected) << c.Name;
    }
    Values v{};
    EXPECT_FALSE(MyGame12::ReadGameDate(dir / "missing.cfg", v));
    EXPECT_EQ(v, (Values{1, 1, 1, 1, 1, 1}));

    // Without a pack the game still poses questions that can be answered.
    SceneHarness h(0);
    // No GameDir is set here, so each kind counts one and a group's total equals its number of
    // pieces, which the last check relies on.
    auto& g = h.Start<MyGame12>();
    h.StartQuestions();
    EXPECT_NE(g.SideTotal()[0], g.SideTotal()[1]);
    EXPECT_EQ(g.SideTotal()[RightSide(g)], PieceCount(g, RightSide(g)));
}

TEST(MyGame12, DrawingAGroupEndsEvenWhenNoDrawCanDiffer) {
    Program p;
    p.rng.Seed(5);
    MyGame12::PieceTable pieces{};
    // No value above 0 (ReadGameDate never leaves it so): every total is 0, the bound ends the draws.
    EXPECT_EQ(MyGame12::DrawGroup(p, 0, Values{}, 1, pieces, 0), 0);
    // A level beyond the table fills all twelve places and no more.
    MyGame12::PieceTable full{};
    // A zeroed table would look full of kind 0, so a negative filler is needed to show which
    // places were really written.
    for (auto& row : full)
        row.fill(-7);
    // By the size rule, level 6 would ask for at least 1 + 2 * 6 = 13 pieces, one more than a
    // group has room for.
    EXPECT_EQ(MyGame12::DrawGroup(p, 6, Values{1, 1, 1, 1, 1, 1}, 0, full, 0), 12);
    for (const auto& row : full) {
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(row[c] >= 0, c < 3) << c;
    }
}

TEST(MyGame12, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    Game12 t(0);
    MyGame12& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    PlayStateType& s = h.p.PlayState;
    ASSERT_TRUE(h.p.InputOpen);

    // Between the groups, on their edges, outside them, or with the right button: nothing.
    const std::pair<int, int> misses[] = {{350, 284}, {360, 284}, {370, 284}, {10, 284}, {180, 70},
                                          {180, 498}, {540, 500}, {710, 284}, {715, 60}};
    // The clickable areas match the veils, with strict edges: x between 10 and 350 or between 370
    // and 710, y between 70 and 498. A point exactly on an edge belongs to no group.
    for (auto [x, y] : misses) {
        h.Click(x, y);
        EXPECT_EQ(g.HoverSide(), -1) << x << "," << y;
        EXPECT_EQ(h.p.CursorWanted, 0) << x << "," << y;
    }
    auto [rx, ry] = GroupCentre(RightSide(g));
    // The right button still moves the pointer, so the cursor changes, but the question stays open
    // and unmarked.
    h.Click(rx, ry, 2);
    EXPECT_EQ(h.p.CursorWanted, 1);
    EXPECT_TRUE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 0);

    // Right: booked half a second later, the next question one second after the click.
    h.Click(rx, ry);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Click(rx, ry);  // a second click on a closed question changes nothing
    // Counted from the click, the eleventh frame books the result and the twenty-first opens the
    // next question.
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 0);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();
    ASSERT_TRUE(h.p.InputOpen);

    // Wrong: the smaller group.
    auto [wx, wy] = GroupCentre(1 - RightSide(g));
    // The larger side is drawn anew for each question, so the target is worked out again instead
    // of reusing the earlier centre.
    h.Click(wx, wy);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 1);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    h.Frames(10);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 6 s, "wrong" half a second later, exactly once.
    h.ExpectTimeOutBooksWrong(6000);
    // Enough further frames for a second booking to show; the count must stay at 3 while the next
    // question opens.
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame12, VeilGoesUnderTheHoveredGroupAndEveryPieceOnItsPlace) {
    // Level 2 gives at most eleven pieces, so the twelfth place of each group is empty, which the
    // brightness check at the end needs.
    Game12 t(2);
    MyGame12& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    // The unhovered case comes last so that the frame left behind has no veil; the brightness
    // check takes it as its plain reference.
    for (int side : {0, 1, -1}) {
        SCOPED_TRACE("hovered " + std::to_string(side));
        if (side >= 0) {
            h.Move(GroupCentre(side).first, GroupCentre(side).second);
        } else {
            h.Move(360, 284);
        }
        EXPECT_EQ(g.HoverSide(), side);
        EXPECT_EQ(h.p.CursorWanted, side >= 0 ? 1 : 0);
        std::vector<G_Event> events = h.FrameEvents();
        // Events of these two types are dropped so that the rest can be checked by position.
        std::erase_if(events, [](const G_Event& e) { return e.EventType == 4 || e.EventType == 5; });
        ASSERT_GE(events.size(), 4u);
        size_t e = 4;  // background, time, result icons, sound panel
        if (side >= 0) {
            // The veil has to come before the pieces in the list; drawn after them, it would cover
            // them as well.
            const G_Event& veil = events[e++];
            EXPECT_EQ(veil.EventType, 2);
            EXPECT_EQ(veil.EventValue, 3);
            EXPECT_EQ(veil.B, 104);
            EXPECT_EQ(veil.EventRemark, "128");
            EXPECT_EQ(std::pair(veil.X, veil.Y), std::pair(10 + 360 * side, 70));
        }
        for (int s = 0; s < 2; ++s) {
            for (int r = 0; r < 4; ++r) {
                for (int j = 0; j < 3; ++j) {
                    const int k = g.Pieces()[r][3 * s + j];
                    // An empty place produces no event, so the position in the list must not
                    // advance.
                    if (k < 0) continue;
                    ASSERT_LT(e, events.size());
                    const G_Event& piece = events[e++];
                    EXPECT_EQ(piece.EventValue, 5);
                    EXPECT_EQ(std::tuple(piece.B, piece.C, piece.EventRemark), std::tuple(102, 103, "32"));
                    // Kind k is the k-th cell of 100 by 100 in a vertical strip, and X and Y place
                    // the strip's origin, not the cell's. For kind 3 in row 1 the place is at y =
                    // 177, so Y is 177 - 300 = -123.
                    EXPECT_EQ(std::tuple(piece.Top, piece.Left, piece.Height, piece.Width),
                              std::tuple(100 * k, 0, 100 * k + 100, 100));
                    // The cell's top-left lands on the place.
                    EXPECT_EQ(std::pair(piece.X, piece.Y + 100 * k),
                              std::pair(10 + 360 * s + 110 * j, 72 + 105 * r));
                }
            }
        }
        // Nothing may be drawn beyond the pieces, so a stray or doubled event fails here.
        EXPECT_EQ(e, events.size());
    }

    // The veil really dims the tray it covers, and only that one.
    auto shown = [&](int x, int y) { return h.p.Surfaces[3 + h.p.BackIndex].mGDIGetPixel(x, y); };
    // Adds the three five-bit channels of a pixel, giving 0 to 93.
    auto brightness = [](uint16_t c) { return (c >> 10 & 31) + (c >> 5 & 31) + (c & 31); };
    const int wx = 10 + 110 * 2 + 58, wy = 72 + 105 * 3 + 54;  // the last well of the left group, empty
    // A coin here would hide the bare tray, so the comparison is only valid while this place is
    // empty.
    ASSERT_LT(g.Pieces()[3][2], 0);
    const int plain = brightness(shown(wx, wy)), other = brightness(shown(wx + 360, wy));
    h.Move(GroupCentre(0).first, GroupCentre(0).second);
    h.Frame();
    // With a plain brightness of 60, the veiled pixel may reach 40 at most.
    EXPECT_LT(brightness(shown(wx, wy)), plain * 2 / 3 + 1);
    EXPECT_EQ(brightness(shown(wx + 360, wy)), other);
}

TEST(MyGame12, PacksOfBothEditionsHoldEveryPictureAtItsDrawnSize) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {{"bot0.bmp", {708, 436}},
                                                                 {"bot1.bmp", {708, 436}},
                                                                 {"m0.bmp", {100, 600}},
                                                                 {"m1.bmp", {100, 600}},
                                                                 {"Explain.bmp", {720, 540}}};
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        TempFolder dir;
        // The pack is copied into a temporary folder, and PicturePath points there, so loading
        // works on the copy and not on the built program folder.
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game12.zip", dir / "pic/game12.zip");
        Program p;
        p.EditionFlag = std::string(folder) == TESSALY_GAME_DIR ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 12;
        // Edition, picture path and scene number must be set before this call. GameDir is not set
        // by the test; the reads below depend on the load having filled it.
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_FALSE(p.GameText[1].empty());
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        for (const auto& [name, size] : sizes) {
            CGDISurface s;
            ASSERT_TRUE(s.Read(p.GameDir + name)) << name;
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << name;
        }
        EXPECT_EQ(test::ReadBytes(p.GameDir + "GameDate.cfg"), std::string("\x01\x02\x05\x0A\x14\x32", 6));
        // Each coin stands in its own cell: opaque at its centre, clear at the cell's corners.
        CGDISurface mask;
        ASSERT_TRUE(mask.Read(p.GameDir + "m1.bmp"));
        for (int k = 0; k < 6; ++k) {
            // Takes the middle five bits of the mask pixel; 31 is the full value, meaning opaque.
            EXPECT_EQ(mask.mGDIGetPixel(58, 100 * k + 54) >> 5 & 31, 31) << k;
            for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}})
                EXPECT_EQ(mask.mGDIGetPixel(x, 100 * k + y), 0) << k << " " << x << "," << y;
        }
    }
}

// Runs the program as a whole, with the bot choosing its answers from the trace, instead of
// calling the game's methods.
TEST(MyGame12, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000120000", 10, 12);
}

TEST(MyGame12, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000120000", 20, 3);
}

}  // namespace
}  // namespace tessaly
