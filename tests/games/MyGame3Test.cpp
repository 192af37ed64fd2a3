#include "games/MyGame3.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <span>

#include "play/Results.h"
#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using Cell = MyGame3::Cell;

const char* const kStages[] = {"meadow", "seaside", "space", "toybox", "orchard", "winter"};

std::pair<int, int> Centre(const Program& p, const Cell& cell) {
    return {cell.X + p.BoardX / 2, cell.Y + p.BoardY / 2};
}

const Cell& At(const MyGame3& g, int board, int column, int row) {
    return g.Cells()[MyGame3::CellIndex(board, column, row)];
}

// A question as if `rights` right answers had been booked so far.
void AskAfter(SceneHarness& h, MyGame3& g, int rights, uint64_t seed) {
    h.p.PlayState.Results.fill(0);
    for (int i = 0; i < rights; ++i)
        h.p.PlayState.Results[i] = 1;
    h.p.PlayState.ResultCount = rights;
    h.p.rng.Seed(seed);
    g.RubricInit();
}

// The boards match cell for cell but for the differing one, which holds a picture on both boards,
// a different one on the right; the left board holds PictureCount pictures of the stage.
void ExpectOneDifference(const Program& p, const MyGame3& g) {
    ASSERT_GE(g.DiffCol(), 0);
    ASSERT_LT(g.DiffCol(), 4);
    ASSERT_GE(g.DiffRow(), 0);
    ASSERT_LT(g.DiffRow(), 5);
    int shown = 0;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 5; ++row) {
            const Cell& left = At(g, 0, column, row);
            const Cell& right = At(g, 1, column, row);
            shown += left.Visible;
            ASSERT_EQ(left.Visible, right.Visible) << column << " " << row;
            if (!left.Visible) continue;
            ASSERT_GE(left.Tile, 0);
            ASSERT_LE(left.Tile, std::min(p.ThemeValue, 39));
            ASSERT_GE(right.Tile, 0);
            ASSERT_LE(right.Tile, std::min(p.ThemeValue, 39));
            const bool diff = column == g.DiffCol() && row == g.DiffRow();
            ASSERT_EQ(left.Tile != right.Tile, diff) << column << " " << row;
        }
    }
    EXPECT_TRUE(At(g, 0, g.DiffCol(), g.DiffRow()).Visible);
    EXPECT_EQ(shown, g.PictureCount());
}

// Highlight events (type 2, operation 5, from the hover overlay) of one frame, by position.
std::map<std::pair<int, int>, int> Highlights(const std::vector<G_Event>& events) {
    std::map<std::pair<int, int>, int> out;
    for (const G_Event& e : events) {
        if (e.EventType == 2 && e.EventValue == 5 && e.B == 5) out[{e.X, e.Y}] = e.C;
    }
    return out;
}

TEST(MyGame3, QuestionsKeepTheirRulesOnEveryStageOverManySeeds) {
    for (const char* stage : kStages) {
        SceneHarness h(0);
        ASSERT_TRUE(h.LoadStage(TESSALY_GAME_DIR, stage)) << stage;
        ASSERT_GE(h.p.ThemeValue, 11);
        auto& g = h.Start<MyGame3>();
        std::set<int> diffCells, leftTiles, rightTiles;
        for (int level = 0; level <= 2; ++level) {
            h.p.PlayState.Level = level;
            for (int rights : {0, 1, 4, 9, 19}) {
                for (uint64_t seed = 1; seed <= 30; ++seed) {
                    SCOPED_TRACE(std::string(stage) + " level " + std::to_string(level) + " rights " +
                                 std::to_string(rights) + " seed " + std::to_string(seed));
                    AskAfter(h, g, rights, seed * 7919 + rights);
                    // 5, 7, 9 pictures at the start, one more for every two right answers, at most 20.
                    ASSERT_EQ(g.PictureCount(), std::min(rights / 2 + 2 * level + 5, 20));
                    ExpectOneDifference(h.p, g);
                    diffCells.insert(g.DiffRow() * 4 + g.DiffCol());
                    leftTiles.insert(At(g, 0, g.DiffCol(), g.DiffRow()).Tile);
                    rightTiles.insert(At(g, 1, g.DiffCol(), g.DiffRow()).Tile);
                    ASSERT_TRUE(h.p.InputOpen);
                }
            }
        }
        // The shuffle spreads the pictures, so the difference turns up anywhere, with any tile.
        EXPECT_EQ(diffCells.size(), 20u) << stage;
        EXPECT_EQ(leftTiles.size(), size_t(h.p.ThemeValue + 1)) << stage;
        EXPECT_EQ(rightTiles.size(), size_t(h.p.ThemeValue + 1)) << stage;
    }
}

// Both boards are centred on (177, 283) and (537, 283) whatever the tile size, their cells 6 pixels
// apart, inside the wells of the trays that bot0.bmp draws (x 29..325 and 389..685, y 100..466).
TEST(MyGame3, BoardsStandCentredInTheirTraysForEveryTileSize) {
    for (int side = 48; side <= 64; side += 4) {
        SCOPED_TRACE(side);
        SceneHarness h(0);
        h.p.ThemeValue = 11, h.p.BoardX = side, h.p.BoardY = side;
        auto& g = h.Start<MyGame3>();
        for (int board = 0; board < 2; ++board) {
            const Cell& first = At(g, board, 0, 0);
            const Cell& last = At(g, board, 3, 4);
            EXPECT_NEAR((first.X + last.X + side) / 2.0, board == 0 ? 177 : 537, 1);
            EXPECT_NEAR((first.Y + last.Y + side) / 2.0, 283, 1);
            EXPECT_GE(first.X, board == 0 ? 29 : 389);
            EXPECT_LE(last.X + side, board == 0 ? 325 : 685);
            EXPECT_GE(first.Y, 100);
            EXPECT_LE(last.Y + side, 466);
            for (int column = 0; column < 4; ++column) {
                for (int row = 0; row < 5; ++row) {
                    const Cell& c = At(g, board, column, row);
                    EXPECT_EQ(c.X, first.X + column * (side + 6));
                    EXPECT_EQ(c.Y, first.Y + row * (side + 6));
                    EXPECT_EQ(c.Y, At(g, 1 - board, column, row).Y);
                }
            }
        }
    }
    // The layout's own numbers for 56-pixel tiles.
    SceneHarness h(0);
    h.p.ThemeValue = 11, h.p.BoardX = 56, h.p.BoardY = 56;
    auto& g = h.Start<MyGame3>();
    EXPECT_EQ(std::make_pair(At(g, 0, 0, 0).X, At(g, 0, 0, 0).Y), std::make_pair(56, 131));
    EXPECT_EQ(At(g, 1, 0, 0).X, 416);
    EXPECT_EQ(std::make_pair(At(g, 1, 3, 4).X, At(g, 1, 3, 4).Y), std::make_pair(602, 379));
}

TEST(MyGame3, RightOnEitherBoardWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    SceneHarness h(1);
    h.p.ThemeValue = 11, h.p.BoardX = 56, h.p.BoardY = 56;
    auto& g = h.Start<MyGame3>();
    EXPECT_EQ(h.p.PlayState.TimeLimit, 5000);  // the common limit
    h.StartQuestions();
    ASSERT_TRUE(h.p.InputOpen);
    ASSERT_EQ(g.PictureCount(), 7);

    // Nothing answers: the right button, an empty cell, the gap between cells, the edge of a cell.
    const Cell& diffLeft = At(g, 0, g.DiffCol(), g.DiffRow());
    auto [lx, ly] = Centre(h.p, diffLeft);
    h.Click(lx, ly, 2);
    for (int i = 0; i < 20; ++i) {
        if (!g.Cells()[i].Visible) {
            auto [ex, ey] = Centre(h.p, g.Cells()[i]);
            h.Click(ex, ey);
            h.Click(Centre(h.p, g.Cells()[20 + i]).first, ey);
            break;
        }
    }
    h.Click(diffLeft.X + 56 + 3, ly);
    h.Click(diffLeft.X, ly);
    h.Click(lx, diffLeft.Y + 56);
    EXPECT_TRUE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 0);

    // The differing cell on the left board is right.
    h.Click(lx, ly);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Click(lx, ly);  // a second click finds the question closed
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 0);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(h.p.PlayState.Results[0], 1);
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();  // one second after the answer: the next question
    ASSERT_TRUE(h.p.InputOpen);

    // The same cell on the right board is right too.
    auto [rx, ry] = Centre(h.p, At(g, 1, g.DiffCol(), g.DiffRow()));
    h.Click(rx, ry);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Frames(21);
    EXPECT_EQ(h.p.PlayState.ResultCount, 2);
    EXPECT_EQ(h.p.PlayState.Results[1], 1);
    ASSERT_TRUE(h.p.InputOpen);

    // Another picture, on the right board: wrong.
    int other = -1;
    for (int i = 0; i < 20 && other < 0; ++i) {
        if (g.Cells()[i].Visible && i != MyGame3::CellIndex(0, g.DiffCol(), g.DiffRow())) other = i;
    }
    ASSERT_GE(other, 0);
    auto [ox, oy] = Centre(h.p, g.Cells()[20 + other]);
    h.Click(ox, oy);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 2);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 3);
    EXPECT_EQ(h.p.PlayState.Results[2], -1);
    h.Frames(10);
    ASSERT_TRUE(h.p.InputOpen);

    // The time-out after 5000 ms books "wrong" half a second later, once.
    h.ExpectTimeOutBooksWrong(5000);
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 4);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame3, AllRightReachesTheResultsWithFullScoreAndMorePictures) {
    SceneHarness h(2);
    h.p.ThemeValue = 13, h.p.BoardX = 52, h.p.BoardY = 52;
    auto& g = h.Start<MyGame3>();
    h.StartQuestions();
    for (int q = 0; q <= h.p.PlayState.LastIndex; ++q) {
        ASSERT_EQ(h.p.PlayState.ResultCount, q);
        ASSERT_TRUE(h.p.InputOpen);
        EXPECT_EQ(g.PictureCount(), std::min(q / 2 + 9, 20));
        auto [x, y] = Centre(h.p, At(g, q % 2, g.DiffCol(), g.DiffRow()));
        h.Click(x, y);
        h.Frames(21);
    }
    EXPECT_EQ(h.p.SceneState, 3);
    EXPECT_EQ(CountCorrect(h.p), 20);
    EXPECT_EQ(ScorePercent(h.p), 100);
}

TEST(MyGame3, DrawsTilesWithHoverAndFlashesTheDifferenceAfterAWrongAnswer) {
    SceneHarness h(0);
    ASSERT_TRUE(h.LoadStage(TESSALY_GAME_DIR, "orchard"));
    auto& g = h.Start<MyGame3>();
    h.StartQuestions();
    const Program& p = h.p;
    const int diff = MyGame3::CellIndex(0, g.DiffCol(), g.DiffRow());
    int other = -1;
    for (int i = 0; i < 20 && other < 0; ++i) {
        if (g.Cells()[i].Visible && i != diff) other = i;
    }
    ASSERT_GE(other, 0);

    // Board by board, column by column, row by row, each picture through its own mask; the one
    // under the mouse (on the right board here) lit through the same mask.
    const Cell& hovered = g.Cells()[20 + other];
    h.Move(Centre(p, hovered).first, Centre(p, hovered).second);
    std::vector<G_Event> events = h.FrameEvents();
    std::erase_if(events, [](const G_Event& e) { return e.EventType != 2 || e.EventValue != 5; });
    size_t e = 0;
    for (int board = 0; board < 2; ++board) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 5; ++row) {
                const Cell& cell = At(g, board, column, row);
                if (!cell.Visible) continue;
                ASSERT_LT(e, events.size());
                const G_Event& tile = events[e++];
                EXPECT_EQ(tile.EventRemark, "32");
                EXPECT_EQ(std::make_pair(tile.X, tile.Y), std::make_pair(cell.X, cell.Y));
                EXPECT_EQ(std::make_pair(tile.Top, tile.Left), std::make_pair(0, 0));
                EXPECT_EQ(std::make_pair(tile.Height, tile.Width), std::make_pair(p.BoardY, p.BoardX));
                EXPECT_EQ(tile.B, 20 + cell.Tile);
                EXPECT_EQ(tile.C, 60 + cell.Tile);
                if (&cell != &hovered) continue;
                ASSERT_LT(e, events.size());
                const G_Event& lit = events[e++];
                EXPECT_EQ(lit.EventRemark, "16");
                EXPECT_EQ(lit.B, 5);
                EXPECT_EQ(lit.C, 60 + cell.Tile);
                EXPECT_EQ(std::make_pair(lit.X, lit.Y), std::make_pair(cell.X, cell.Y));
            }
        }
    }
    EXPECT_EQ(e, events.size());

    // A wrong click: the two differing cells flash in the odd frames until the next question.
    h.Click(Centre(p, hovered).first, Centre(p, hovered).second);
    h.Move(10, 300);  // away from every cell
    const Cell a = g.Cells()[diff], b = g.Cells()[20 + diff];
    for (int f = 1; f <= 21; ++f) {  // the next question comes in the pass of frame 21
        ASSERT_LT(p.MarkState, 0);
        auto lit = Highlights(h.FrameEvents());
        const bool odd = p.FrameCount % 2 == 1;
        ASSERT_EQ(lit.size(), odd ? 2u : 0u) << f;
        if (odd) {
            EXPECT_EQ(lit[std::make_pair(a.X, a.Y)], 60 + a.Tile);
            EXPECT_EQ(lit[std::make_pair(b.X, b.Y)], 60 + b.Tile);
        }
    }
    ASSERT_TRUE(p.InputOpen);
    EXPECT_TRUE(Highlights(h.FrameEvents()).empty());
    EXPECT_TRUE(Highlights(h.FrameEvents()).empty());

    // A time-out flashes them as well.
    while (p.InputOpen)
        h.Frame();
    int flashes = 0;
    for (int f = 0; f < 4; ++f)
        flashes += static_cast<int>(Highlights(h.FrameEvents()).size());
    EXPECT_EQ(flashes, 4);
}

TEST(MyGame3, StagesWithOneTileNoTilesOrDamagedSizesStillAskSafely) {
    struct Case {
        const char* name;
        int themeValue, boardX, boardY;
    };
    const Case cases[] = {
        {"one tile: the right board shows the cell empty", 0, 56, 56},
        {"two tiles: the right cell takes the other one", 1, 56, 56},
        {"more rows than the loader publishes", 50, 56, 56},
        {"a pack without tiles", -1, 56, 56},
        {"sizes far beyond the screen", 11, INT_MAX, INT_MAX},
        {"tiles of no size", 11, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h(2);
        h.p.ThemeValue = c.themeValue, h.p.BoardX = c.boardX, h.p.BoardY = c.boardY;
        auto& g = h.Start<MyGame3>();
        h.p.SceneState = 2;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            AskAfter(h, g, 6, seed);
            ASSERT_TRUE(h.p.InputOpen);  // the question opens and can time out as any other
            h.Frame();
            if (c.themeValue < 0) {
                EXPECT_EQ(g.DiffCol(), -1);
                for (const Cell& cell : g.Cells())
                    EXPECT_FALSE(cell.Visible);
                continue;
            }
            const Cell& left = At(g, 0, g.DiffCol(), g.DiffRow());
            const Cell& right = At(g, 1, g.DiffCol(), g.DiffRow());
            ASSERT_TRUE(left.Visible);
            for (const Cell& cell : g.Cells())
                ASSERT_LE(cell.Tile, std::min(c.themeValue, 39));
            if (c.themeValue == 0) {
                EXPECT_FALSE(right.Visible);
                EXPECT_EQ(left.Tile, 0);
            } else {
                ExpectOneDifference(h.p, g);
            }
        }
        // The left cell answers wherever there is one to click.
        if (c.themeValue >= 0 && c.boardX > 0 && c.boardX < 720) {
            auto [x, y] = Centre(h.p, At(g, 0, g.DiffCol(), g.DiffRow()));
            h.Click(x, y);
            EXPECT_EQ(h.p.MarkState, 1);
        }
        // Clicks anywhere else are safe.
        h.Click(360, 283);
        h.Click(0, 0);
    }
}

TEST(MyGame3, TheLevelSetsThePictureCountEvenOutsideItsRange) {
    const std::pair<int, int> expected[] = {{0, 5}, {1, 7}, {2, 9}, {-3, 1}, {-9, 1}, {9, 20}};
    for (auto [level, count] : expected) {
        SceneHarness h(0);
        h.p.ThemeValue = 11, h.p.BoardX = 56, h.p.BoardY = 56;
        auto& g = h.Start<MyGame3>();
        h.p.PlayState.Level = level;
        AskAfter(h, g, 0, 3);
        EXPECT_EQ(g.PictureCount(), count) << level;
        ExpectOneDifference(h.p, g);
    }
}

TEST(MyGame3, BothEditionsShipTheNameTheExplanationAndTheTrays) {
    const std::pair<const char*, const char*> editions[] = {
        {TESSALY_GAME_DIR, "Spot the Difference"},
        {TESSALY_GAME_ZH_DIR, "\xE6\x89\xBE\xE4\xB8\x8D\xE5\x90\x8C"}};
    for (auto [folder, name] : editions) {
        // The game unpacks its pack next to it: work on a copy.
        test::TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game3.zip", dir / "pic/game3.zip");
        Program p;
        p.EditionFlag = name[0] == 'S' ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 3;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u) << folder;
        EXPECT_EQ(p.GameText[1], name);
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        EXPECT_EQ(p.Surfaces[4].Height(), 540);
        EXPECT_EQ(test::ListTree(p.GameDir),
                  (std::set<std::string>{"Explain.bmp", "bot0.bmp", "bot1.bmp", "str.cfg"}));
        for (const char* picture : {"bot0.bmp", "bot1.bmp"}) {
            CGDISurface s;
            ASSERT_TRUE(s.Read(p.GameDir + picture)) << picture;
            EXPECT_EQ(std::make_pair(s.Width(), s.Height()), std::make_pair(708, 436)) << picture;
        }
    }
}

// GameInit composes the trays into the scene background through their mask: the frames cover the
// stage picture, the space between the trays and the badge keeps it.
TEST(MyGame3, GameInitComposesTheTraysIntoTheSceneBackground) {
    SceneHarness h(0);
    ASSERT_TRUE(h.LoadStage(TESSALY_GAME_DIR, "space"));
    test::TempFolder pack;
    ASSERT_TRUE(test::ExtractGamePack(TESSALY_GAME_DIR, 3, pack.Path()));
    h.p.GameDir = pack.Path() + "/";
    const std::pair<int, int> frames[] = {{24, 283}, {690, 283}, {177, 95}, {537, 471}};
    const std::pair<int, int> outside[] = {{357, 150}, {357, 420}, {5, 283}, {715, 300}};
    std::map<std::pair<int, int>, uint16_t> before;
    for (const auto& points : {std::span(frames), std::span(outside)}) {
        for (auto [x, y] : points)
            before[{x, y}] = h.p.Surfaces[6].mGDIGetPixel(x, y);
    }
    h.Start<MyGame3>();
    const CGDISurface& after = h.p.Surfaces[6];
    auto bright = [](uint16_t c) { return ((c >> 10) & 31) + ((c >> 5) & 31) + (c & 31); };
    for (auto [x, y] : frames) {
        EXPECT_NE(after.mGDIGetPixel(x, y), (before[{x, y}])) << x << " " << y;
        EXPECT_GT(bright(after.mGDIGetPixel(x, y)), 75) << x << " " << y;  // the paper frame
    }
    for (auto [x, y] : outside)
        EXPECT_EQ(after.mGDIGetPixel(x, y), (before[{x, y}])) << x << " " << y;
}

// ---------------------------------------------------------------- the real program

TEST(MyGame3, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000030000", 10, 3);
}

TEST(MyGame3, ABotPlaysTheChineseEditionAtLevelOneToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00010000030000", 15, 8);
}

}  // namespace
}  // namespace tessaly
