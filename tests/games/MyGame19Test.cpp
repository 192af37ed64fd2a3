/*
 * Checks a game in which a large pattern is shown turned by a quarter and the one of four small
 * boards that matches it must be clicked. One group of tests looks only at the event table and the
 * boards and needs no pictures; another unpacks them through Game19 and looks at the pixels.
 * GameInit sets the grid and composes the background, RubricInit then fills the boards, and a
 * click is answered against TargetBoard until its result is booked and the next question replaces
 * it. Further tests check the packs and let a bot play.
 */
#include "games/MyGame19.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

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

// The centre of board b's frame, where a click answers for it.
std::pair<int, int> BoardCentre(int b) {
    // Boards run row by row: 0 and 1 on top, 2 and 3 below. A frame is 185 x 170, so 92 and 85 are
    // its half sizes; board 3 gives 276 + 220 + 92 = 588 and 122 + 188 + 85 = 395.
    return {276 + 220 * (b % 2) + 92, 122 + 188 * (b / 2) + 85};
}

// Cells in which board b differs from the target.
int Differences(const MyGame19& g, int b) {
    // GridMax is the last index and not the count, hence <=. The board number is the third index,
    // after column and row, and each unequal pair of cells adds one.
    int n = 0;
    for (int c = 0; c <= g.GridMax(); ++c)
        for (int r = 0; r <= g.GridMax(); ++r)
            n += g.Boards()[c][r][b] != g.Boards()[c][r][g.TargetBoard()];
    return n;
}

// Drawing events of one frame, without the sounds and the music.
std::vector<G_Event> Drawing(SceneHarness& h) {
    // Callers check the events by their position in this list, so a sound that happened to start
    // in the frame would shift everything after it.
    std::vector<G_Event> events = h.FrameEvents();
    std::erase_if(events, [](const G_Event& e) { return e.EventType == 4 || e.EventType == 5; });
    return events;
}

// A game-19 process on the virtual clock whose GameDir holds the built pack and whose scene
// background is a plain mid grey, as a stage would leave it.
struct Game19 {
    // Painted before Start, because GameInit draws the strip, the panel and the four frames on top
    // of this surface.
    explicit Game19(int level, const std::string& programFolder = TESSALY_GAME_DIR) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(programFolder, 19, folder.Path()));
        h.p.GameDir = folder.Path();
        h.p.Surfaces[6].Create(720, 540);
        h.p.Surfaces[6].FillColor(130, 140, 150);
    }
    MyGame19& Start() { return h.Start<MyGame19>(); }

    // Declared before h and so destroyed after it, which keeps the folder in place while the
    // harness exists.
    TempFolder folder;
    SceneHarness h;
};

TEST(MyGame19, GameInitComposesTheBackgroundAndSizesTheBoardsByLevel) {
    struct Case {
        int SeriesLevel, TimeLimit, GridMax, Pitch, Size;
    };
    const Case cases[] = {
        {0, 6000, 2, 19, 16}, {1, 4000, 3, 14, 12}, {2, 3000, 4, 11, 12}, {99, 30000, 2, 19, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("series level " + std::to_string(c.SeriesLevel));
        // The game is built by hand and GameInit called directly, so the table still holds the
        // loading events unprocessed. The path needs only to turn up in the file names.
        SceneHarness h(c.SeriesLevel);
        h.p.GameDir = "/pack/";
        MyGame19 g(h.p);
        g.GameInit();
        EXPECT_EQ(h.p.PlayState.TimeLimit, c.TimeLimit);
        EXPECT_EQ(std::tuple(g.GridMax(), g.CellPitch(), g.CellSize()),
                  std::tuple(c.GridMax, c.Pitch, c.Size));
        EXPECT_EQ(g.HoverBoard(), -1);

        // The loading events in their order: operation, file or remark, position, surfaces, edges.
        using Row = std::tuple<int, std::string, int, int, int, int, int, int, int>;
        std::vector<Row> rows;
        for (const G_Event& e : h.p.EventTable) {
            // Slots that are not enabled are skipped, so the rows list just the booked events, in
            // table order. All must be due at time 0.
            if (!e.EventEnable) continue;
            ASSERT_EQ(e.EventType, 2);
            ASSERT_EQ(e.EventTime, 0);
            rows.emplace_back(e.EventValue, e.EventRemark, e.X, e.Y, e.A, e.B, e.C, e.Height, e.Width);
        }
        // Level 99 plays with the pictures and the grid of level 0; only its time limit differs.
        const std::string n = std::to_string(c.SeriesLevel == 99 ? 0 : c.SeriesLevel);
        // The order is part of the check, because surfaces 104 and 105 are used several times
        // over: the strip is loaded and drawn, then the panel, then the frame, and at last 104
        // takes the large dark cell. A load moved ahead of the draw before it would put the wrong
        // picture on the background.
        const std::vector<Row> expected = {
            {12, "", 0, 0, 102, 0, 0, 170, 185},
            {14, "102", 0, 0, 255, 255, 255, 0, 0},
            {13, "/pack/txt0.bmp", 0, 0, 104, 0, 0, 0, 0},
            {13, "/pack/txt1.bmp", 0, 0, 105, 0, 0, 0, 0},
            {5, "32", 144, 80, 3, 104, 105, 32, 496},
            {13, "/pack/r20.bmp", 0, 0, 104, 0, 0, 0, 0},
            {13, "/pack/r21.bmp", 0, 0, 105, 0, 0, 0, 0},
            {5, "32", 24, 120, 3, 104, 105, 340, 240},
            {13, "/pack/border.bmp", 0, 0, 104, 0, 0, 0, 0},
            {0, "", 276, 122, 3, 104, 0, 0, 0},
            {0, "", 496, 122, 3, 104, 0, 0, 0},
            {0, "", 276, 310, 3, 104, 0, 0, 0},
            {0, "", 496, 310, 3, 104, 0, 0, 0},
            {13, "/pack/square" + n + ".bmp", 0, 0, 100, 0, 0, 0, 0},
            {13, "/pack/dissquare" + n + ".bmp", 0, 0, 101, 0, 0, 0, 0},
            {13, "/pack/bigsquare" + n + ".bmp", 0, 0, 103, 0, 0, 0, 0},
            {13, "/pack/bigdissquare" + n + ".bmp", 0, 0, 104, 0, 0, 0, 0},
        };
        EXPECT_EQ(rows, expected);

        // The veil is a white 185 x 170 surface once the events have run.
        ProcessEvents(h.p);
        const CGDISurface& veil = EventSurface(h.p, 102);
        ASSERT_EQ(std::pair(veil.Width(), veil.Height()), std::pair(185, 170));
        EXPECT_EQ(veil.mGDIGetPixel(0, 0), 0x7FFF);
        EXPECT_EQ(veil.mGDIGetPixel(184, 169), 0x7FFF);
    }
}

TEST(MyGame19, QuestionsKeepTheirRulesOverManySeeds) {
    for (int level = 0; level <= 2; ++level) {
        SceneHarness h(level);
        auto& g = h.Start<MyGame19>();
        const int side = level + 3;
        std::set<int> targets, differences;
        int lit = 0, cells = 0;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            h.p.rng.Seed(seed);
            // RubricInit is called here outside the normal course of frames, so the table is
            // emptied first and nothing from the previous seed carries over.
            ClearEventTable(h.p);
            g.RubricInit();
            ASSERT_TRUE(h.p.InputOpen);
            ASSERT_EQ(g.HoverBoard(), -1);
            ASSERT_GE(g.TargetBoard(), 0);
            ASSERT_LE(g.TargetBoard(), 3);
            targets.insert(g.TargetBoard());
            // The loops cover the whole array, not just the level's grid, so a write beyond a 3 x
            // 3 board at level 0 is noticed as well.
            for (int c = 0; c < MyGame19::kMaxSide; ++c) {
                for (int r = 0; r < MyGame19::kMaxSide; ++r) {
                    for (int b = 0; b < 4; ++b) {
                        const int v = g.Boards()[c][r][b];
                        if (c >= side || r >= side) {
                            ASSERT_EQ(v, 0);  // outside the level's boards nothing is written
                        } else {
                            ASSERT_TRUE(v == 0 || v == 1);
                        }
                    }
                    // The comma joins both steps under the one if. Only the target is counted, as
                    // the other boards are altered copies of it.
                    if (c < side && r < side) lit += g.Boards()[c][r][g.TargetBoard()], cells += 1;
                }
            }
            // The target is the only board that matches it. A pass flips Level + 3 cells with
            // replacement, so the cells left changed have the parity of Level + 3 and are no more.
            for (int b = 0; b < 4; ++b) {
                ASSERT_EQ(g.BalanceMain(b), b == g.TargetBoard()) << "board " << b;
                if (b == g.TargetBoard()) continue;
                // Flipping the same cell twice undoes it. Four flips at level 1 leave 4 or 2 cells
                // changed, or 0 if they pair off completely, and that last case must never reach
                // the player. Three or five flips cannot cancel out entirely.
                const int d = Differences(g, b);
                ASSERT_GE(d, 1);
                ASSERT_LE(d, level + 3);
                ASSERT_EQ(d % 2, (level + 3) % 2);
                differences.insert(d);
            }
        }
        EXPECT_EQ(targets.size(), 4u);
        // Level 0 has the fewest samples, 300 * 9 = 2700 cells. For even draws the spread of the
        // share is then about 0.01, so 0.04 leaves room for chance and still shows a lopsided
        // draw.
        EXPECT_NEAR(double(lit) / cells, 0.5, 0.04);
        // Level 0: 1 or 3 cells; level 1: 2 or 4; level 2: 1, 3 or 5.
        EXPECT_EQ(differences.size(), level == 2 ? 3u : 2u) << level;
    }
}

TEST(MyGame19, LargeCellsLieOneAndAHalfPitchesApartWithHalvesToEven) {
    // A start is the origin plus 1.5 * pitch * index. Pitch 19 at index 1 gives 102 + 28.5 =
    // 130.5, which goes to 130; pitch 11 at index 3 gives 151.5, which goes to 152. Rounding
    // halves up would give 131 in the first case, and cutting them off 151 in the second.
    const std::tuple<int, int, std::vector<int>, std::vector<int>> cases[] = {
        {19, 16, {102, 130, 159}, {210, 238, 267}},
        {14, 12, {102, 123, 144, 165}, {210, 231, 252, 273}},
        {11, 12, {102, 118, 135, 152, 168}, {210, 226, 243, 260, 276}},
    };
    for (const auto& [pitch, size, xs, ys] : cases) {
        for (int i = 0; i < static_cast<int>(xs.size()); ++i) {
            EXPECT_EQ(MyGame19::LargeCellStart(pitch, i, 102), xs[i]) << pitch << " " << i;
            // Both origins are even, so a half falls the same way across and down and the large
            // picture stays square.
            EXPECT_EQ(MyGame19::LargeCellStart(pitch, i, 210), ys[i]) << pitch << " " << i;
        }
        EXPECT_EQ(MyGame19::LargeCellSize(size), size == 16 ? 24 : 18);
    }
}

TEST(MyGame19, DrawsEveryCellAdditivelyTheVeilOverTheHoveredBoardAndTheTargetTurned) {
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        SceneHarness h(level);
        auto& g = h.Start<MyGame19>();
        h.StartQuestions();
        const int gm = g.GridMax(), pitch = g.CellPitch(), size = g.CellSize();
        for (int hovered : {-1, 0, 3}) {
            if (hovered >= 0) {
                h.Move(BoardCentre(hovered).first, BoardCentre(hovered).second);
            } else {
                // Frames end at x = 461 and y = 292 and start again at 496 and 310, so this point
                // lies in both gaps.
                h.Move(470, 300);  // between the frames
            }
            ASSERT_EQ(g.HoverBoard(), hovered);
            const std::vector<G_Event> events = Drawing(h);
            size_t e = 4;  // background, time, result icons, sound panel
            // Takes the next event from the list and moves e on, so the calls must come in drawing
            // order. An ASSERT in here leaves only the lambda, not the test.
            auto expectCell = [&](int x, int y, int s, bool lit, int litSurface, int darkSurface) {
                ASSERT_LT(e, events.size());
                const G_Event& ev = events[e++];
                EXPECT_EQ(std::tuple(ev.EventType, ev.EventValue, ev.A, ev.C), std::tuple(2, 4, 0, 1));
                EXPECT_EQ(std::tuple(ev.X, ev.Y, ev.Top, ev.Left, ev.Height, ev.Width),
                          std::tuple(x, y, 0, 0, s, s));
                // Lit and dark cells differ in both the source surface and the remark, and both
                // must agree with the board's value.
                EXPECT_EQ(ev.B, lit ? litSurface : darkSurface);
                EXPECT_EQ(ev.EventRemark, lit ? "223" : "64");
            };
            for (int b = 0; b < 4; ++b) {
                // Columns are the outer loop, so a board is drawn top to bottom, then left to
                // right. Its first cell lies 63 pixels across and 57 down from the frame's corner:
                // 276 + 63 = 339, 122 + 57 = 179.
                for (int c = 0; c <= gm; ++c)
                    for (int r = 0; r <= gm; ++r)
                        expectCell(339 + 220 * (b % 2) + pitch * c, 179 + 188 * (b / 2) + pitch * r, size,
                                   g.Boards()[c][r][b] == 1, 100, 101);
                // The veil comes after all the cells of its board and before the next board, so it
                // lies over the pattern too.
                if (b != hovered) continue;
                ASSERT_LT(e, events.size());
                const G_Event& veil = events[e++];
                EXPECT_EQ(std::tuple(veil.EventValue, veil.B, veil.EventRemark), std::tuple(3, 102, "64"));
                EXPECT_EQ(std::pair(veil.X, veil.Y), std::pair(276 + 220 * (b % 2), 122 + 188 * (b / 2)));
            }
            // Screen cell (c, r) shows pattern cell (GridMax - r, c).
            for (int c = 0; c <= gm; ++c)
                for (int r = 0; r <= gm; ++r)
                    expectCell(MyGame19::LargeCellStart(pitch, c, 102),
                               MyGame19::LargeCellStart(pitch, r, 210), MyGame19::LargeCellSize(size),
                               g.Boards()[gm - r][c][g.TargetBoard()] == 1, 103, 104);
            EXPECT_EQ(e, events.size());
        }
    }
}

TEST(MyGame19, OnScreenTheLitCellsAreWhereTheBoardsSayAndTheLargePictureIsTheTargetTurned) {
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Game19 t(level);
        MyGame19& g = t.Start();
        SceneHarness& h = t.h;
        h.StartQuestions();
        // The pointer is parked away from every board, so no veil brightens the pixels measured
        // first.
        h.Move(10, 500);
        h.Frame();
        // The back index is looked up at each call, so after another frame the lambda reads the
        // surface that is current then.
        auto shown = [&](int x, int y) { return h.p.Surfaces[3 + h.p.BackIndex].mGDIGetPixel(x, y); };
        auto sum = [](uint16_t px) { return (px >> 10 & 31) + (px >> 5 & 31) + (px & 31); };
        // At level 2 the cell pictures are 12 wide but light only their first 10 pixels, so the
        // middle is taken from 10.
        const int gm = g.GridMax(), pitch = g.CellPitch(), tile = level == 2 ? 10 : g.CellSize();
        // Lit cells glow in every level's colour, dark ones stay dim.
        auto expectLit = [&](int x, int y, bool lit) {
            // The three channels sum to at most 93. Sums from 37 to 49 fail either way, which
            // keeps lit and dark cells clearly apart.
            if (lit) {
                EXPECT_GE(sum(shown(x, y)), 50) << x << "," << y;
            } else {
                EXPECT_LE(sum(shown(x, y)), 36) << x << "," << y;
            }
        };
        for (int b = 0; b < 4; ++b)
            for (int c = 0; c <= gm; ++c)
                for (int r = 0; r <= gm; ++r)
                    expectLit(339 + 220 * (b % 2) + pitch * c + tile / 2,
                              179 + 188 * (b / 2) + pitch * r + tile / 2, g.Boards()[c][r][b] == 1);
        const int big = MyGame19::LargeCellSize(level == 2 ? 10 : g.CellSize());
        // The turn is a quarter to the left. With GridMax 2, pattern cell (0, 0) at the top left
        // shows at column 0, row 2, the bottom left, and cell (2, 0) at the top right moves to the
        // top left.
        for (int c = 0; c <= gm; ++c)
            for (int r = 0; r <= gm; ++r)
                expectLit(MyGame19::LargeCellStart(pitch, c, 102) + big / 2,
                          MyGame19::LargeCellStart(pitch, r, 210) + big / 2,
                          g.Boards()[gm - r][c][g.TargetBoard()] == 1);

        // The veil lightens the hovered board's screen and no other.
        const int sx = 276 + 92 - 40, sy = 122 + 85;  // on the screen, left of the cells
        // Kept as numbers, since the lambda will read the new frame after the move. Adding 220
        // gives the same spot on board 1.
        const int plain = sum(shown(sx, sy)), other = sum(shown(sx + 220, sy));
        h.Move(BoardCentre(0).first, BoardCentre(0).second);
        h.Frame();
        EXPECT_GT(sum(shown(sx, sy)), plain + 6);
        EXPECT_EQ(sum(shown(sx + 220, sy)), other);
    }
}

TEST(MyGame19, RightWrongAndTimeOutAreEachBookedOnceAtTheirDelay) {
    SceneHarness h(1);
    auto& g = h.Start<MyGame19>();
    h.StartQuestions();
    PlayStateType& s = h.p.PlayState;
    ASSERT_TRUE(h.p.InputOpen);

    // Between the frames, on their edges (MouseInRect is strict), beside them, or the right button:
    // nothing.
    auto [rx, ry] = BoardCentre(g.TargetBoard());
    // Board 0 covers 276 to 461 and 122 to 292, and those four edges must miss, as must the right
    // and bottom edges of board 3 at 681 and 480. The point (144, 250) lies on the large picture,
    // which takes no answer either.
    const std::pair<int, int> misses[] = {{470, 207}, {368, 300}, {276, 207}, {461, 207}, {368, 122},
                                          {368, 292}, {681, 395}, {588, 480}, {144, 250}, {700, 100}};
    for (auto [x, y] : misses) {
        h.Click(x, y);
        EXPECT_EQ(g.HoverBoard(), -1) << x << "," << y;
        EXPECT_EQ(h.p.CursorWanted, 0) << x << "," << y;
    }
    h.Click(rx, ry, 2);
    EXPECT_EQ(h.p.CursorWanted, 1);
    EXPECT_TRUE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 0);

    // Right: booked one second later, together with the next question.
    h.Click(rx, ry);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Click(rx, ry);  // a closed question takes no second answer
    // The result has to appear on the 21st frame, not earlier, and the ignored second click must
    // not add one of its own.
    h.Frames(20);
    EXPECT_EQ(s.ResultCount, 0);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    ASSERT_TRUE(h.p.InputOpen);

    // Wrong: any other board, even one that happens to equal another distractor.
    const int wrong = (g.TargetBoard() + 1) % 4;
    // The target was read again for this question; rx and ry belong to the one before.
    h.Click(BoardCentre(wrong).first, BoardCentre(wrong).second);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(20);
    EXPECT_EQ(s.ResultCount, 1);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 4 s: "wrong" half a second later, exactly once.
    h.ExpectTimeOutBooksWrong(4000);
    // The extra frames would reveal a time-out booked twice; they are too few for the next
    // question to run out.
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame19, AllRightReachesTheResultsWithFullScore) {
    SceneHarness h(2);
    auto& g = h.Start<MyGame19>();
    h.StartQuestions();
    // LastIndex is the index of the last question, so the loop includes it. Counting the results
    // at the top of each turn proves that every answer was booked once before the next click.
    for (int q = 0; q <= h.p.PlayState.LastIndex; ++q) {
        ASSERT_EQ(h.p.PlayState.ResultCount, q);
        h.Click(BoardCentre(g.TargetBoard()).first, BoardCentre(g.TargetBoard()).second);
        // 21 frames take the play just past the booking, so TargetBoard names the new question's
        // board on the next turn.
        h.Frames(21);
    }
    EXPECT_EQ(h.p.SceneState, 3);
    EXPECT_EQ(ScorePercent(h.p), 100);
}

TEST(MyGame19, PacksOfBothEditionsHoldEveryPictureAtItsDrawnSize) {
    std::map<std::string, std::pair<int, int>> sizes = {
        {"Explain.bmp", {720, 540}}, {"txt0.bmp", {496, 32}}, {"txt1.bmp", {496, 32}},
        {"r20.bmp", {240, 340}},     {"r21.bmp", {240, 340}}, {"border.bmp", {185, 170}},
    };
    for (int level = 0; level <= 2; ++level) {
        const std::string n = std::to_string(level);
        // The large cell is one and a half times the small one: 16 gives 24 and 12 gives 18, as in
        // LargeCellSize.
        const int small = level == 0 ? 16 : 12, big = level == 0 ? 24 : 18;
        sizes["square" + n + ".bmp"] = sizes["dissquare" + n + ".bmp"] = {small, small};
        sizes["bigsquare" + n + ".bmp"] = sizes["bigdissquare" + n + ".bmp"] = {big, big};
    }
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game19.zip", dir / "pic/game19.zip");
        Program p;
        p.EditionFlag = std::string(folder) == TESSALY_GAME_DIR ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 19;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_EQ(p.GameText[1],
                  p.EditionFlag ? "Turned Pattern" : "\xE6\x97\x8B\xE8\xBD\xAC\xE5\x9B\xBE\xE6\xA1\x88");
        EXPECT_EQ(std::pair(p.Surfaces[4].Width(), p.Surfaces[4].Height()), std::pair(720, 540));
        // Starts with the one file that is not a picture. Each picture name is added below, and
        // the folder must then hold exactly this set, so a leftover file fails as much as a
        // missing one.
        std::set<std::string> names = {"str.cfg"};
        for (const auto& [name, size] : sizes) {
            names.insert(name);
            CGDISurface s;
            ASSERT_TRUE(s.Read(p.GameDir + name)) << name;
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << name;
        }
        EXPECT_EQ(test::ListTree(p.GameDir), names);

        // Where the pitch is shorter than the cell, the picture's last rows and columns add nothing,
        // so neighbouring cells never overlap.
        for (const auto& [name, tile] : {std::pair{"square2.bmp", 10},
                                         {"dissquare2.bmp", 10},
                                         {"bigsquare2.bmp", 15},
                                         {"bigdissquare2.bmp", 15}}) {
            CGDISurface s;
            ASSERT_TRUE(s.Read(p.GameDir + name));
            // Swapping i and j checks the last rows and the last columns in one pass, which works
            // because the pictures are square. For square2.bmp j takes 10 and 11, for
            // bigsquare2.bmp 15 to 17. Black adds nothing when cells are drawn additively, so a 12
            // pixel cell fits a pitch of 11.
            for (int i = 0; i < s.Width(); ++i) {
                for (int j = tile; j < s.Height(); ++j) {
                    EXPECT_EQ(s.mGDIGetPixel(i, j), 0) << name << " " << i << "," << j;
                    EXPECT_EQ(s.mGDIGetPixel(j, i), 0) << name << " " << j << "," << i;
                }
            }
        }
        // Under the cells the frame and the panel are one flat colour, so the added cells come out
        // alike on every board and on the large picture.
        CGDISurface frame, panel;
        ASSERT_TRUE(frame.Read(p.GameDir + "border.bmp"));
        ASSERT_TRUE(panel.Read(p.GameDir + "r20.bmp"));
        const uint16_t screen = frame.mGDIGetPixel(63, 57);
        // 54 is the lit span of a board at each level: 2 * 19 + 16, 3 * 14 + 12 and 4 * 11 + 10.
        // The start (63, 57) is where the first cell falls inside the frame.
        for (int y = 0; y < 54; ++y)
            for (int x = 0; x < 54; ++x)
                ASSERT_EQ(frame.mGDIGetPixel(63 + x, 57 + y), screen) << x << "," << y;
        // The large picture spans 81 at each level: 57 + 24, 63 + 18 and 66 + 15. The panel is
        // drawn at (24, 120), so the first cell at (102, 210) is its pixel (78, 90).
        for (int y = 0; y < 81; ++y)
            for (int x = 0; x < 81; ++x)
                ASSERT_EQ(panel.mGDIGetPixel(78 + x, 90 + y), screen) << x << "," << y;
    }
}

// Works from the program folder through the shared helper, without the BoardCentre and TargetBoard
// that the harness tests use to find the right click.
TEST(MyGame19, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000190000", 10, 3, {.ClickDelay = 3});
}

TEST(MyGame19, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000190000", 20, 8, {.ClickDelay = 3});
}

}  // namespace
}  // namespace tessaly
