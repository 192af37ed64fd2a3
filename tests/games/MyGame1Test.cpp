/*
 * Drives the MyGame1 scene through a headless harness and checks what it asks, books and draws.
 * The first group reseeds the generator and opens question after question, then counts tiles on
 * the 8 by 5 grid. The second group steps frames, clicks and moves the pointer, then reads the
 * results and draw events out of the shared Program. Level and tile settings have to be in place
 * before Start, and StartQuestions follows it wherever frames are played. The last tests look at
 * the shipped packs and let a bot play the whole program.
 */
#include "games/MyGame1.h"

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
using Cell = MyGame1::Cell;

const char* const kStages[] = {"meadow", "seaside", "space", "toybox", "orchard", "winter"};

// Integer halves are enough here, since the point only has to lie well inside the cell: a click on
// the edge itself counts as a miss.
std::pair<int, int> Centre(const Program& p, const Cell& cell) {
    return {cell.X + p.BoardX / 2, cell.Y + p.BoardY / 2};
}

// A question as if `rights` right answers had been booked so far.
void AskAfter(SceneHarness& h, MyGame1& g, int rights, uint64_t seed) {
    // One harness serves several levels, so the count can drop from 70 back to 0; without the
    // clearing, old marks would stay behind the new ones.
    h.p.PlayState.Results.fill(0);
    for (int i = 0; i < rights; ++i)
        h.p.PlayState.Results[i] = 1;
    h.p.PlayState.ResultCount = rights;
    // Seeding comes directly before RubricInit so that the question draws from a known state and a
    // failing seed can be replayed.
    h.p.rng.Seed(seed);
    g.RubricInit();
}

// The grid holds exactly Pictures() visible cells, each of one of the distinct kinds, the counts
// match, and the answer's kind is strictly ahead of every other.
void ExpectOneLeadingKind(const Program& p, const MyGame1& g) {
    // A failing ASSERT leaves this helper only, not the test that called it. KindLast is the index
    // of the last kind, hence the + 1.
    const auto& kinds = g.Kind();
    ASSERT_EQ(kinds.size(), size_t(g.KindLast() + 1));
    ASSERT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), kinds.size()) << "kinds repeat a tile";
    for (int tile : kinds) {
        ASSERT_GE(tile, 0);
        // ThemeValue is the highest tile number, not a count: 11 allows tiles 0 to 11, and 50 is
        // capped at 39.
        ASSERT_LE(tile, std::min(p.ThemeValue, 39));
    }
    // A kind that has no picture on the grid reads as 0 from the map, so its KindCount must be 0
    // as well.
    std::map<int, int> seen;
    for (const Cell& cell : g.Cells()) {
        if (cell.Visible) ++seen[cell.Tile];
    }
    int visible = 0, answerCount = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
        ASSERT_EQ(g.KindCount()[k], seen[kinds[k]]) << "kind " << k;
        // Only tiles of listed kinds are summed. With 10 pictures of which one shows a foreign
        // tile, the sum is 9 and the comparison with Pictures() fails.
        visible += seen[kinds[k]];
        if (kinds[k] == g.Answer()) answerCount = seen[kinds[k]];
    }
    ASSERT_EQ(visible, g.Pictures()) << "a visible cell shows a tile of no kind";
    // Also fails when the answer is not among the kinds, because answerCount then keeps its 0.
    ASSERT_GT(answerCount, 0);
    for (int tile : kinds) {
        if (tile != g.Answer()) {
            // Strictly less: counts of 4, 3, 3 give one answer, while 4, 4, 2 would leave two.
            ASSERT_LT(seen[tile], answerCount) << "tile " << tile << " ties with or beats the answer";
        }
    }
}

// Collects the values of the enabled type 4 events in table order, so comparing with a one-element
// vector also proves that no second sound is queued.
std::vector<int> QueuedSounds(const Program& p) {
    std::vector<int> out;
    for (const G_Event& e : p.EventTable) {
        if (e.EventEnable && e.EventType == 4) out.push_back(e.EventValue);
    }
    return out;
}

TEST(MyGame1, QuestionsKeepTheirRulesOnEveryStageOverManySeeds) {
    for (const char* stage : kStages) {
        SceneHarness h(0);
        ASSERT_TRUE(h.LoadStage(TESSALY_GAME_DIR, stage)) << stage;
        for (int level = 0; level <= 2; ++level) {
            // The harness was built for level 0, so the level is overwritten before Start, which
            // settles the number of kinds: level 0 gives KindLast 3, four kinds.
            h.p.PlayState.Level = level;
            auto& g = h.Start<MyGame1>();
            ASSERT_EQ(g.KindLast(), level + 3);
            // Cells sit on the fixed grid, clear of the header and the footer.
            const int left = (672 - 8 * h.p.BoardX) / 2, top = (510 - 5 * h.p.BoardY) / 2 + 16;
            // For 56-pixel tiles the grid starts at (112, 131) and the last cell at (546, 379).
            // The 672 is 720 less eight gaps of 6, though only seven lie between columns, so the
            // right margin is 6 wider than the left.
            for (int column = 0; column < 8; ++column) {
                for (int row = 0; row < 5; ++row) {
                    // Cells are stored row by row: column 3 of row 2 is index 19.
                    const Cell& cell = g.Cells()[column + 8 * row];
                    ASSERT_EQ(cell.X, left + column * (h.p.BoardX + 6));
                    ASSERT_EQ(cell.Y, top + row * (h.p.BoardY + 6));
                    ASSERT_GE(cell.X, 0);
                    ASSERT_LE(cell.X + h.p.BoardX, 720);
                    ASSERT_GE(cell.Y, 64);
                    ASSERT_LE(cell.Y + h.p.BoardY, 508);
                }
            }
            std::set<int> usedCells, answerKinds;
            // Odd counts check that halves are rounded down: 19 right at level 1 gives 9 + 4 + 10
            // = 23 pictures. At level 2, 44 reaches 40 exactly, and 70 passes the cap at every
            // level.
            for (int rights : {0, 1, 3, 8, 19, 44, 70}) {
                for (uint64_t seed = 1; seed <= 25; ++seed) {
                    SCOPED_TRACE(std::string(stage) + " level " + std::to_string(level) + " rights " +
                                 std::to_string(rights) + " seed " + std::to_string(seed));
                    // The factor is larger than any count of right answers used, so no two pairs
                    // of seed and count share a generator seed.
                    AskAfter(h, g, rights, seed * 7919 + rights);
                    // 10, 14, 18 pictures at the start of the levels, one more for every two right
                    // answers, the grid full at 40.
                    ASSERT_EQ(g.Pictures(), std::min(rights / 2 + 4 * level + 10, 40));
                    ExpectOneLeadingKind(h.p, g);
                    ASSERT_TRUE(h.p.InputOpen);
                    // Full grids are left out, as a single one would put all 40 cells in the set
                    // and prove nothing about the shuffle.
                    for (int c = 0; c < 40 && g.Pictures() < 40; ++c)
                        if (g.Cells()[c].Visible) usedCells.insert(c);
                    const auto& kinds = g.Kind();
                    // The position in the kind list is recorded, not the tile, because the tiles
                    // may differ from question to question.
                    answerKinds.insert(
                        int(std::find(kinds.begin(), kinds.end(), g.Answer()) - kinds.begin()));
                }
            }
            // The shuffle spreads a part-filled grid over all cells; any kind may lead.
            EXPECT_EQ(usedCells.size(), 40u);
            EXPECT_EQ(answerKinds.size(), size_t(level + 4));
        }
    }
}

TEST(MyGame1, StagesWithFewTilesOrOddSizesStillGiveAQuestion) {
    struct Case {
        const char* name;
        int themeValue, boardX, boardY, level;
        int kindLast;  // -1: an empty grid
    };
    // The number of kinds is limited by the tiles at hand: level 2 wants KindLast 5, but
    // ThemeValue 2 offers only tiles 0 to 2.
    const Case cases[] = {
        {"one tile: a single kind fills the grid", 0, 56, 56, 2, 0},
        {"three tiles cap the kinds at level two", 2, 56, 56, 2, 2},
        {"more rows than the loader publishes", 50, 50, 50, 2, 5},
        {"a pack without tiles", -1, 56, 56, 0, -1},
        {"no tile size", 11, 0, 56, 0, -1},
        {"a tile size no stage cuts", 11, 56, 100000, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h(c.level);
        // Set before Start, since KindLast is checked right after it.
        h.p.ThemeValue = c.themeValue, h.p.BoardX = c.boardX, h.p.BoardY = c.boardY;
        auto& g = h.Start<MyGame1>();
        ASSERT_EQ(g.KindLast(), c.kindLast);
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            AskAfter(h, g, 3, seed);
            ASSERT_TRUE(h.p.InputOpen);  // the question opens and can time out as any other
            // Without kinds there is no answer to lead, so the shared check, which demands at
            // least one picture of the answer, cannot be applied.
            if (c.kindLast < 0) {
                EXPECT_EQ(g.Pictures(), 0);
                EXPECT_EQ(g.Answer(), -1);
                EXPECT_TRUE(std::none_of(g.Cells().begin(), g.Cells().end(),
                                         [](const Cell& x) { return x.Visible; }));
                continue;
            }
            // The count follows the kinds really available: with three right answers at level 2,
            // KindLast 0, 2 and 5 give 9, 13 and 19 pictures. With KindLast at level + 3 this
            // equals the formula of the previous test.
            EXPECT_EQ(g.Pictures(), 3 / 2 + 2 * c.kindLast + 2 * c.level + 4);
            ExpectOneLeadingKind(h.p, g);
        }
    }
}

TEST(MyGame1, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    SceneHarness h(0);
    h.p.ThemeValue = 11, h.p.BoardX = 56, h.p.BoardY = 56;
    auto& g = h.Start<MyGame1>();
    EXPECT_EQ(h.p.PlayState.TimeLimit, 6000);  // the common limit
    h.StartQuestions();
    ASSERT_TRUE(h.p.InputOpen);
    ASSERT_EQ(g.KindLast(), 3);
    ASSERT_EQ(g.Pictures(), 10);

    const Cell* right = nullptr;
    const Cell* wrong = nullptr;
    const Cell* empty = nullptr;
    for (const Cell& cell : g.Cells()) {
        if (!cell.Visible) {
            // Keeps the first match; later cells leave the pointer alone.
            empty = empty ? empty : &cell;
        } else if (cell.Tile == g.Answer()) {
            right = right ? right : &cell;
        } else {
            wrong = wrong ? wrong : &cell;
        }
    }
    ASSERT_TRUE(right && wrong && empty);

    // An empty cell, the gap between cells, a cell's edge and the right button do nothing.
    auto [rx, ry] = Centre(h.p, *right);
    h.Click(Centre(h.p, *empty).first, Centre(h.p, *empty).second);
    // Three pixels past the tile is the middle of the six-pixel gap.
    h.Click(right->X + h.p.BoardX + 3, ry);
    h.Click(right->X, ry);
    h.Click(rx, ry, 2);
    EXPECT_TRUE(h.p.InputOpen);
    EXPECT_TRUE(QueuedSounds(h.p).empty());

    h.Click(rx, ry);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    EXPECT_EQ(QueuedSounds(h.p), std::vector<int>{16});
    h.Click(rx, ry);  // input is closed: no second booking
    // Ten frames are still too early; the eleventh books the result.
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 0);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(h.p.PlayState.Results[0], 1);
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();  // one second after the answer: the next question
    ASSERT_TRUE(h.p.InputOpen);

    // The new question has dealt the tiles again, so the earlier wrong cell may now hold the
    // answer.
    for (const Cell& cell : g.Cells()) {
        if (cell.Visible && cell.Tile != g.Answer()) wrong = &cell;
    }
    h.Click(Centre(h.p, *wrong).first, Centre(h.p, *wrong).second);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, -1);
    EXPECT_EQ(QueuedSounds(h.p), std::vector<int>{4});
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 2);
    EXPECT_EQ(h.p.PlayState.Results[1], -1);
    h.Frames(10);
    ASSERT_TRUE(h.p.InputOpen);

    // The time-out after 6000 ms books "wrong" half a second later, once.
    h.ExpectTimeOutBooksWrong(6000);
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame1, AllRightReachesTheResultsWithFullScore) {
    SceneHarness h(2);
    h.p.ThemeValue = 11, h.p.BoardX = 56, h.p.BoardY = 56;
    auto& g = h.Start<MyGame1>();
    h.StartQuestions();
    // LastIndex is inclusive. Each round takes 21 frames, 11 to the booking and 10 more to the
    // next question, and the last one leads to the results instead.
    for (int q = 0; q <= h.p.PlayState.LastIndex; ++q) {
        ASSERT_EQ(h.p.PlayState.ResultCount, q);
        ASSERT_EQ(g.Pictures(), q / 2 + 18);
        const auto answer = std::find_if(g.Cells().begin(), g.Cells().end(),
                                         [&](const Cell& c) { return c.Visible && c.Tile == g.Answer(); });
        ASSERT_NE(answer, g.Cells().end());
        h.Click(Centre(h.p, *answer).first, Centre(h.p, *answer).second);
        h.Frames(21);
    }
    EXPECT_EQ(h.p.SceneState, 3);
    EXPECT_EQ(CountCorrect(h.p), 20);
    EXPECT_EQ(ScorePercent(h.p), 100);
}

TEST(MyGame1, PointingAtAPictureLightsEveryPictureOfItsKind) {
    SceneHarness h(1);
    ASSERT_TRUE(h.LoadStage(TESSALY_GAME_DIR, "toybox"));
    auto& g = h.Start<MyGame1>();
    h.StartQuestions();
    const Program& p = h.p;

    // Sounds and type 5 events are dropped so that the drawing events keep fixed positions in the
    // list.
    auto paint = [&] {
        std::vector<G_Event> events = h.FrameEvents();
        std::erase_if(events, [](const G_Event& e) { return e.EventType == 4 || e.EventType == 5; });
        return events;
    };
    // Every visible cell in column-major order through its own mask; `lit` are the cells whose
    // highlight follows, in the same order.
    auto expectFrame = [&](const std::vector<G_Event>& events, int litTile) {
        size_t e = 4;  // background, time, result icons, sound panel
        // All pictures come first, then the highlights, so a highlight is never covered by a
        // neighbour's picture.
        for (int pass = 0; pass < 2; ++pass) {
            for (int column = 0; column < 8; ++column) {
                for (int row = 0; row < 5; ++row) {
                    const Cell& cell = g.Cells()[column + 8 * row];
                    // A litTile of -1 matches no visible tile, so the second pass then expects
                    // nothing.
                    if (!cell.Visible || (pass == 1 && cell.Tile != litTile)) continue;
                    ASSERT_LT(e, events.size());
                    const G_Event& ev = events[e++];
                    EXPECT_EQ(ev.EventType, 2);
                    EXPECT_EQ(ev.EventValue, 5);
                    EXPECT_EQ(ev.EventRemark, pass == 0 ? "32" : "16");
                    EXPECT_EQ(std::make_pair(ev.X, ev.Y), std::make_pair(cell.X, cell.Y));
                    EXPECT_EQ(ev.Top, 0);
                    EXPECT_EQ(ev.Left, 0);
                    EXPECT_EQ(ev.Height, p.BoardY);
                    EXPECT_EQ(ev.Width, p.BoardX);
                    EXPECT_EQ(ev.A, 0);
                    // Tile 7 is drawn from surface 27 through mask 67; its highlight takes surface
                    // 5 but keeps mask 67, and so has the picture's outline.
                    EXPECT_EQ(ev.B, pass == 0 ? 20 + cell.Tile : 5);
                    EXPECT_EQ(ev.C, 60 + cell.Tile);
                }
            }
        }
        // Any event left over, such as a highlight that should have gone out, fails here.
        EXPECT_EQ(e, events.size());
    };

    // A kind with at least two pictures, pointed at on its last one.
    const Cell* pointed = nullptr;
    // Such a kind exists: level 1 starts with 14 pictures in 5 kinds, so the leading one has at
    // least 3.
    for (int tile : g.Kind()) {
        const auto n = std::count_if(g.Cells().begin(), g.Cells().end(),
                                     [&](const Cell& c) { return c.Visible && c.Tile == tile; });
        if (n < 2) continue;
        for (const Cell& c : g.Cells())
            if (c.Visible && c.Tile == tile) pointed = &c;
        break;
    }
    ASSERT_NE(pointed, nullptr);
    h.Frame();
    // The index depends on BackIndex, so it is worked out afresh after the next frame instead of
    // reusing this reference.
    const CGDISurface& shown = p.Surfaces[3 + p.BackIndex];
    const auto [px, py] = Centre(p, *pointed);
    const uint16_t plain = shown.mGDIGetPixel(px, py);

    h.Move(px, py);
    EXPECT_EQ(p.CursorWanted, 0);  // the pointer keeps its shape
    expectFrame(paint(), pointed->Tile);
    EXPECT_NE(p.Surfaces[3 + p.BackIndex].mGDIGetPixel(px, py), plain) << "the highlight shows";

    // On a cell's edge, in a gap and over an empty cell nothing is lit.
    const auto empty =
        std::find_if(g.Cells().begin(), g.Cells().end(), [](const Cell& c) { return !c.Visible; });
    ASSERT_NE(empty, g.Cells().end());
    for (auto [x, y] : {std::pair{pointed->X, py}, std::pair{pointed->X - 3, py}, Centre(p, *empty)}) {
        h.Move(x, y);
        expectFrame(paint(), -1);
    }
}

TEST(MyGame1, BothEditionsShipAPackWithTheNameAndTheExplanation) {
    const std::pair<const char*, const char*> editions[] = {
        {TESSALY_GAME_DIR, "Most Common"},
        {TESSALY_GAME_ZH_DIR, "\xE5\x93\xAA\xE7\xA7\x8D\xE6\x9C\x80\xE5\xA4\x9A"}};
    for (auto [folder, name] : editions) {
        // The game unpacks its pack next to it: work on a copy.
        test::TempFolder dir;
        // copy_file does not create missing folders.
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game1.zip", dir / "pic/game1.zip");
        Program p;
        // The flag must match the folder, as it decides which name is expected in GameText; only
        // the English name begins with M.
        p.EditionFlag = name[0] == 'M' ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 1;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u) << folder;
        EXPECT_EQ(p.GameText[1], name);
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        EXPECT_EQ(p.Surfaces[4].Height(), 540);
        // The board the stage tiles lie on, 604 x 398 at (56, 86): opaque under the grid of every tile size
        // (48 to 64 pixels).
        EXPECT_EQ(test::ListTree(p.GameDir),
                  (std::set<std::string>{"Explain.bmp", "bot0.bmp", "bot1.bmp", "str.cfg"}));
        CGDISurface board, mask;
        ASSERT_TRUE(board.Read(p.GameDir + "bot0.bmp"));
        ASSERT_TRUE(mask.Read(p.GameDir + "bot1.bmp"));
        EXPECT_EQ(std::pair(board.Width(), board.Height()), std::pair(604, 398));
        EXPECT_EQ(std::pair(mask.Width(), mask.Height()), std::pair(604, 398));
        // The first four points are the corner pixels of the grid at 64-pixel tiles, the widest
        // one: it starts at (80, 111) and ends at (633, 454). Subtracting (56, 86) turns screen
        // positions into mask positions.
        for (auto [x, y] : {std::pair{80, 111}, {633, 111}, {80, 454}, {633, 454}, {357, 283}})
            EXPECT_EQ(mask.mGDIGetPixel(x - 56, y - 86), 0x7FFF) << x << "," << y;
    }
}

TEST(MyGame1, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000010000", 10, 5);
}

TEST(MyGame1, ABotPlaysTheChineseEditionAtLevelOneToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00010000010000", 15, 2);
}

}  // namespace
}  // namespace tessaly
