/*
 * Tests the picture game in which two of the shown stage tiles are the same and have to be clicked
 * one after the other. The helpers check one question's geometry and its single pair, and AskAfter
 * builds a question straight through RubricInit with a chosen score and seed, so that many layouts
 * can be tried without running frames. The behaviour tests go through SceneHarness instead: a
 * click changes the game at once and queues its sounds, and the frames that follow empty the
 * queue, draw, and bring the booking and the next question. Where no real pictures are needed, a
 * test just sets ThemeValue, BoardX and BoardY before Start.
 */
#include "games/MyGame0.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/HeadlessRun.h"
#include "support/SceneHarness.h"
#include "support/TraceBot.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

using test::SceneHarness;
using Item = MyGame0::Item;

const char* const kStages[] = {"meadow", "seaside", "space", "toybox", "orchard", "winter"};

// BoardX and BoardY are the size of one tile, not of the board, and an item's X and Y are its top
// left corner.
std::pair<int, int> Centre(const Program& p, const Item& item) {
    return {item.X + p.BoardX / 2, item.Y + p.BoardY / 2};
}

// The visible pictures lie inside the board and never touch: on some axis they are strictly more
// than a tile apart.
void ExpectPlacedApart(const Program& p, const MyGame0& g) {
    // The ASSERT macros return from the function they stand in, so this helper has to be void, and
    // a failure ends this check but not the calling test.
    const auto& items = g.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        if (!a.Visible) continue;
        ASSERT_GE(a.X, 17);
        ASSERT_GE(a.Y, 81);
        // The right limit can be asked only of a tile that fits at all: from x 17 a width of 687
        // ends exactly at 704. In the same way a height of 411 from y 81 ends at 492. Larger
        // tiles, as in the 700 x 500 case, are let off.
        if (p.BoardX < 688) {
            ASSERT_LE(a.X + p.BoardX, 704) << a.X;
        }
        if (p.BoardY < 412) {
            ASSERT_LE(a.Y + p.BoardY, 492) << a.Y;
        }
        for (size_t j = 0; j < i; ++j) {
            const Item& b = items[j];
            if (!b.Visible) continue;
            // Tiles 56 wide at x 100 and 156 would touch edge to edge and fail on this axis; 157
            // leaves one pixel between them.
            ASSERT_TRUE(std::abs(a.X - b.X) > p.BoardX || std::abs(a.Y - b.Y) > p.BoardY)
                << "items " << j << " and " << i << " overlap";
        }
    }
}

// Items 0..Last carry distinct stage tiles; item Count is a copy of exactly one of them.
void ExpectOnePair(const Program& p, const MyGame0& g) {
    const auto& items = g.Items();
    ASSERT_EQ(items.size(), size_t(g.Count() + 1));
    std::set<int> tiles;
    for (int i = 0; i <= g.Last(); ++i) {
        ASSERT_GE(items[i].Tile, 0);
        // Tile 39 is the highest even when a stage claims more: the drawing test expects pictures
        // at 20 + Tile and masks at 60 + Tile, so a tile 40 would run into the mask of tile 0.
        ASSERT_LE(items[i].Tile, std::min(p.ThemeValue, 39));
        ASSERT_TRUE(items[i].Visible);
        tiles.insert(items[i].Tile);
    }
    // The set swallows repeats, so it reaches this size only if no tile was dealt twice.
    ASSERT_EQ(tiles.size(), size_t(g.Last() + 1));
    EXPECT_EQ(items[g.Count()].Tile, g.Answer());
    EXPECT_TRUE(tiles.count(g.Answer()));
    EXPECT_EQ(g.Selected(), -1);
}

// A question as if `rights` right answers had been booked so far.
void AskAfter(SceneHarness& h, MyGame0& g, int rights, uint64_t seed) {
    // The score decides how many pictures the question gets, so it is set before RubricInit, and
    // old results are wiped because a call with 19 rights may come before one with none. Seeding
    // right before the question makes the layout repeatable from stage, level, score and seed.
    h.p.PlayState.Results.fill(0);
    for (int i = 0; i < rights; ++i)
        h.p.PlayState.Results[i] = 1;
    h.p.PlayState.ResultCount = rights;
    h.p.rng.Seed(seed);
    g.RubricInit();
}

// Sound events stay in the table until a frame runs, so a test that wants just the latest click's
// sounds runs a frame before that click.
std::vector<int> QueuedSounds(const Program& p) {
    std::vector<int> out;
    for (const G_Event& e : p.EventTable) {
        if (e.EventEnable && e.EventType == 4) out.push_back(e.EventValue);
    }
    return out;
}

// Highlight events (type 2, operation 5, from overlay 4 or 5) of one frame, by position.
std::map<std::pair<int, int>, int> Highlights(const std::vector<G_Event>& events) {
    std::map<std::pair<int, int>, int> out;
    for (const G_Event& e : events) {
        // Overlay 4 marks the selected picture; overlay 5 marks the one under the pointer and the
        // twins that flash after a wrong answer.
        if (e.EventType == 2 && e.EventValue == 5 && (e.B == 4 || e.B == 5)) out[{e.X, e.Y}] = e.B;
    }
    return out;
}

TEST(MyGame0, QuestionsKeepTheirRulesOnEveryStageOverManySeeds) {
    for (const char* stage : kStages) {
        SceneHarness h(0);
        ASSERT_TRUE(h.LoadStage(TESSALY_GAME_DIR, stage)) << stage;
        ASSERT_GE(h.p.ThemeValue, 11);
        ASSERT_GE(h.p.BoardX, 48);
        auto& g = h.Start<MyGame0>();
        int minX = 720, maxRight = 0, minY = 540, maxBottom = 0;
        std::set<int> originals;
        for (int level = 0; level <= 2; ++level) {
            h.p.PlayState.Level = level;
            // With 19 right at level 2 the formula below gives 9 + 4 + 3 = 16, which a stage with
            // ThemeValue 11 would cut to 11. The scores 0 and 1 give the same count, because the
            // division drops the half.
            for (int rights : {0, 1, 3, 8, 19}) {
                for (uint64_t seed = 1; seed <= 30; ++seed) {
                    AskAfter(h, g, rights, seed * 7919 + rights);
                    SCOPED_TRACE(std::string(stage) + " level " + std::to_string(level) + " rights " +
                                 std::to_string(rights) + " seed " + std::to_string(seed));
                    // 5, 7, 9 pictures at the start, one more for every two right answers, at most
                    // ThemeValue + 2.
                    ASSERT_EQ(g.Last(), std::min(rights / 2 + level * 2 + 3, h.p.ThemeValue));
                    // On the real stages even the fullest of these questions must find a place for
                    // its pictures; the test after this one covers the cramped boards.
                    ASSERT_EQ(g.Unplaced(), 0);
                    ExpectOnePair(h.p, g);
                    ExpectPlacedApart(h.p, g);
                    originals.insert(g.Original());
                    for (const Item& item : g.Items()) {
                        minX = std::min(minX, item.X), maxRight = std::max(maxRight, item.X + h.p.BoardX);
                        minY = std::min(minY, item.Y), maxBottom = std::max(maxBottom, item.Y + h.p.BoardY);
                    }
                }
            }
        }
        // The whole board is used, and the twin copies any of the distinct pictures.
        EXPECT_LT(minX, 30);
        EXPECT_GT(maxRight, 690);
        EXPECT_LT(minY, 95);
        EXPECT_GT(maxBottom, 478);
        EXPECT_GE(originals.size(), 8u) << stage;
    }
}

TEST(MyGame0, StagesWithFewTilesOrLittleRoomStillGiveAQuestion) {
    struct Case {
        const char* name;
        int themeValue, boardX, boardY, level, rights;
    };
    // With 19 right at level 2, Last should be 16. A ThemeValue of 3 cuts it to 3, which makes
    // four distinct pictures and the twin; a ThemeValue of 50 is held at 39 and leaves the 16
    // alone.
    const Case cases[] = {
        {"three tiles cap every question at five pictures", 3, 56, 56, 2, 19},
        {"more rows than the loader publishes", 50, 50, 50, 2, 19},
        {"tiles too big for all the pictures", 39, 200, 200, 2, 10},
        {"room for one picture only", 39, 700, 500, 0, 0},
        {"a pack without tiles", -1, 56, 56, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness h(0);
        h.p.ThemeValue = c.themeValue, h.p.BoardX = c.boardX, h.p.BoardY = c.boardY;
        auto& g = h.Start<MyGame0>();
        h.p.PlayState.Level = c.level;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            AskAfter(h, g, c.rights, seed);
            ASSERT_TRUE(h.p.InputOpen);  // the question opens and can time out as any other
            ExpectPlacedApart(h.p, g);
            // Without tiles there is no picture to index, so the checks below, which read the last
            // item, have to be skipped.
            if (c.themeValue < 0) {
                EXPECT_TRUE(g.Items().empty());
                continue;
            }
            ExpectOnePair(h.p, g);
            const int wanted = std::min(c.rights / 2 + c.level * 2 + 3, std::min(c.themeValue, 39));
            // A picture that finds no place lowers Last and is counted in Unplaced. With tiles of
            // 700 x 500, Last should be 3 but is 0, and the twin is hidden, so Unplaced has to be
            // 4: three originals and the twin.
            EXPECT_EQ(g.Last() + g.Unplaced(), wanted + (g.Items().back().Visible ? 0 : 1));
            if (c.boardX == 700) {
                EXPECT_EQ(g.Last(), 0);
                EXPECT_FALSE(g.Items()[1].Visible);  // no second place: nothing to pair
                EXPECT_EQ(g.Items()[0].X, 17);
                EXPECT_EQ(g.Items()[0].Y, 81);
            } else if (c.boardX == 200) {
                // Between x 17 and 704 and y 81 and 492 at most three by two tiles of 200 fit,
                // while a Last of 12 would need 14 pictures.
                EXPECT_GT(g.Unplaced(), 0);
                EXPECT_TRUE(g.Items().back().Visible);  // the pair is always there to be found
            } else {
                EXPECT_EQ(g.Unplaced(), 0);
                EXPECT_EQ(g.Last(), wanted);
            }
        }
    }
}

TEST(MyGame0, TimeLimitDropsASecondAtLevelTwo) {
    // Level 99 does not follow the one-second steps; it has a long limit of its own.
    const std::pair<int, int> expected[] = {{0, 6000}, {1, 5000}, {2, 4000}, {99, 30000}};
    for (auto [level, limit] : expected) {
        SceneHarness h(level);
        h.Start<MyGame0>();
        EXPECT_EQ(h.p.PlayState.TimeLimit, limit) << level;
    }
}

TEST(MyGame0, SelectCancelRightWrongAndTimeOutThroughTheFramework) {
    SceneHarness h(2);
    // No stage is loaded, since these numbers are enough for placing and clicking. Level 2 without
    // right answers gives Last = 4 + 3 = 7, below the cap of 11, so the twin sits at index 8.
    h.p.ThemeValue = 11, h.p.BoardX = 56, h.p.BoardY = 56;
    auto& g = h.Start<MyGame0>();
    h.StartQuestions();
    ASSERT_TRUE(h.p.InputOpen);
    ASSERT_EQ(g.Count(), 8);  // level 2: nine pictures

    // Selecting, clicking the selection again, cancelling with the right button.
    const Item orig = g.Items()[g.Original()], twin = g.Items()[g.Count()];
    auto [ox, oy] = Centre(h.p, orig);
    auto [tx, ty] = Centre(h.p, twin);
    h.Click(ox, oy);
    EXPECT_EQ(g.Selected(), g.Original());
    EXPECT_EQ(QueuedSounds(h.p), std::vector<int>{1});
    h.Frame();
    h.Click(ox, oy);
    EXPECT_EQ(g.Selected(), g.Original());
    // The frame before this click has emptied the queue, so the empty list shows that clicking the
    // selection again makes no sound.
    EXPECT_TRUE(QueuedSounds(h.p).empty());
    h.Click(ox, oy, 2);
    EXPECT_EQ(g.Selected(), -1);
    EXPECT_EQ(QueuedSounds(h.p), std::vector<int>{0});
    h.Frame();
    h.Click(ox, oy, 2);   // nothing selected: no sound
    h.Click(orig.X, oy);  // on the edge: strictly outside
    h.Click(10, 300);
    EXPECT_TRUE(QueuedSounds(h.p).empty());
    EXPECT_EQ(g.Selected(), -1);
    EXPECT_TRUE(h.p.InputOpen);

    // The twin solves the question: both disappear, "right" is booked half a second later.
    h.Click(tx, ty);
    h.Frame();
    h.Click(ox, oy);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    EXPECT_FALSE(g.Items()[g.Original()].Visible);
    EXPECT_FALSE(g.Items()[g.Count()].Visible);
    EXPECT_EQ(QueuedSounds(h.p), std::vector<int>{16});
    // Counted from the answer, ten frames pass with nothing booked, the eleventh books the result
    // and the twenty-first opens the next question.
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 0);
    h.Frame();
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);
    EXPECT_EQ(h.p.PlayState.Results[0], 1);
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();  // one second after the answer: the next question
    ASSERT_TRUE(h.p.InputOpen);
    EXPECT_EQ(h.p.PlayState.ResultCount, 1);

    // Two different pictures: "wrong", and the twins flash every other frame until the next question.
    const int original = g.Original();
    // Takes index 0, or 1 if 0 is the original, so the picture is neither the original nor its
    // twin, which sits at Count.
    int other = 0;
    while (other == original)
        ++other;
    // Copies, because the loop below may still compare these places after the next question has
    // replaced the items.
    const Item a = g.Items()[original], b = g.Items()[g.Count()], c = g.Items()[other];
    auto [cx, cy] = Centre(h.p, c);
    h.Click(cx, cy);
    h.Click(Centre(h.p, a).first, Centre(h.p, a).second);
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, -1);
    EXPECT_EQ(g.Selected(), -1);
    EXPECT_TRUE(g.Items()[original].Visible && g.Items()[other].Visible);
    // No frame runs between the two clicks, so both sounds are still queued: 1 for the selection
    // and 4 for the wrong pair.
    EXPECT_EQ(QueuedSounds(h.p), (std::vector<int>{1, 4}));
    // A picture under the pointer would be lit with overlay 5 too and spoil the count of
    // highlights below.
    h.p.MouseX = 10, h.p.MouseY = 300;  // away from every picture
    for (int f = 1; f <= 21; ++f) {     // the next question comes in the pass of frame 21
        ASSERT_LT(h.p.MarkState, 0);
        auto lit = Highlights(h.FrameEvents());
        const bool even = h.p.FrameCount % 2 == 0;
        EXPECT_EQ(lit.size(), even ? 2u : 0u) << f;
        if (even) {
            EXPECT_EQ(lit[std::make_pair(a.X, a.Y)], 5);
            EXPECT_EQ(lit[std::make_pair(b.X, b.Y)], 5);
        }
        // The wrong answer is booked in the eleventh pass, so the count goes from 1 to 2 between f
        // = 10 and f = 11.
        EXPECT_EQ(h.p.PlayState.ResultCount, f <= 10 ? 1 : 2) << f;
    }
    EXPECT_EQ(h.p.PlayState.Results[1], -1);
    ASSERT_TRUE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 0);
    // Asked twice in a row to cover an even and an odd frame, since a flash left running would
    // show on the even ones only.
    EXPECT_TRUE(Highlights(h.FrameEvents()).empty());
    EXPECT_TRUE(Highlights(h.FrameEvents()).empty());

    // The time-out after 4000 ms books "wrong" half a second later, once.
    h.ExpectTimeOutBooksWrong(4000);
    // The three results are the right answer, the wrong one and the time-out; ten more frames must
    // not add a fourth.
    h.Frames(10);
    EXPECT_EQ(h.p.PlayState.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame0, DrawsStageTilesThroughTheirMasksWithSelectionAndHoverOverlays) {
    SceneHarness h(0);
    ASSERT_TRUE(h.LoadStage(TESSALY_GAME_DIR, "space"));
    auto& g = h.Start<MyGame0>();
    h.StartQuestions();
    const Program& p = h.p;
    // The next distinct picture, going back to 0 after Last, so it is neither the one to be
    // selected nor its twin.
    const int original = g.Original(), hovered = (original + 1) % (g.Last() + 1);
    auto [ox, oy] = Centre(p, g.Items()[original]);
    auto [hx, hy] = Centre(p, g.Items()[hovered]);

    // The pointer: the hand over a picture, the arrow elsewhere.
    int16_t none = 0;
    int state = 2;
    h.p.MouseX = hx, h.p.MouseY = hy;
    h.p.CurrentScene->MouseMove(state, none, hx, hy);
    EXPECT_EQ(p.CursorWanted, 1);
    h.p.MouseX = 10, h.p.MouseY = 300;
    h.p.CurrentScene->MouseMove(state, none, h.p.MouseX, h.p.MouseY);
    EXPECT_EQ(p.CursorWanted, 0);

    h.Frame();
    // This frame was drawn with nothing selected and the pointer away from the pictures. Its
    // pixels are copied out because the comparison comes only after further drawing.
    const CGDISurface& plain = p.Surfaces[3 + p.BackIndex];
    const Item& sel = g.Items()[original];
    std::vector<uint16_t> before;
    for (int y = 0; y < p.BoardY; ++y)
        for (int x = 0; x < p.BoardX; ++x)
            before.push_back(plain.mGDIGetPixel(sel.X + x, sel.Y + y));

    h.Click(ox, oy);
    h.p.MouseX = hx, h.p.MouseY = hy;
    std::vector<G_Event> events = h.FrameEvents();
    std::erase_if(events,
                  [](const G_Event& ev) { return ev.EventType == 4 || ev.EventType == 5; });  // sounds
    // Background, time, result icons, sound panel; then each picture and its highlight.
    ASSERT_GE(events.size(), 4u + g.Items().size() + 2);
    // The index e starts behind the four fixed events and moves on by one for each picture and
    // once more for a lit one, so it meets the end of the list only if nothing else was drawn.
    size_t e = 4;
    for (int k = 0; k < static_cast<int>(g.Items().size()); ++k) {
        const Item& item = g.Items()[k];
        const G_Event& tile = events[e++];
        EXPECT_EQ(tile.EventType, 2);
        EXPECT_EQ(tile.EventValue, 5);
        EXPECT_EQ(tile.EventRemark, "32");
        EXPECT_EQ(std::make_pair(tile.X, tile.Y), std::make_pair(item.X, item.Y));
        EXPECT_EQ(tile.Top, 0);
        EXPECT_EQ(tile.Left, 0);
        EXPECT_EQ(tile.Height, p.BoardY);
        EXPECT_EQ(tile.Width, p.BoardX);
        EXPECT_EQ(tile.A, 0);
        EXPECT_EQ(tile.B, 20 + item.Tile);
        EXPECT_EQ(tile.C, 60 + item.Tile);
        if (k != original && k != hovered) continue;
        const G_Event& lit = events[e++];
        EXPECT_EQ(lit.EventRemark, "16");
        EXPECT_EQ(lit.B, k == original ? 4 : 5);
        // The highlight uses the same mask as the tile below it, which keeps it to the picture's
        // shape.
        EXPECT_EQ(lit.C, 60 + item.Tile);
        EXPECT_EQ(std::make_pair(lit.X, lit.Y), std::make_pair(item.X, item.Y));
    }
    EXPECT_EQ(e, events.size());

    // The selection really shows: the stage's overlay changes the selected picture's pixels.
    const CGDISurface& shown = p.Surfaces[3 + p.BackIndex];
    // The index i runs through the saved pixels in the order they were stored, row by row, and
    // each difference adds 1.
    int changed = 0, i = 0;
    for (int y = 0; y < p.BoardY; ++y)
        for (int x = 0; x < p.BoardX; ++x)
            changed += shown.mGDIGetPixel(sel.X + x, sel.Y + y) != before[i++];
    // For a tile of 56 x 56 this asks for more than 392 changed pixels, so a few stray ones do not
    // count as a visible selection.
    EXPECT_GT(changed, p.BoardX * p.BoardY / 8);
}

TEST(MyGame0, BothEditionsShipAPackWithTheNameAndTheExplanation) {
    const std::pair<const char*, const char*> editions[] = {
        {TESSALY_GAME_DIR, "Find the Pair"}, {TESSALY_GAME_ZH_DIR, "\xE6\x89\xBE\xE7\x9B\xB8\xE5\x90\x8C"}};
    for (auto [folder, name] : editions) {
        // The game unpacks its pack next to it: work on a copy.
        test::TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        std::filesystem::copy_file(std::string(folder) + "/pic/game0.zip", dir / "pic/game0.zip");
        Program p;
        // The expected name tells the editions apart: a leading F means the Latin texts and flag
        // 1.
        p.EditionFlag = name[0] == 'F' ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 0;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u) << folder;
        EXPECT_EQ(p.GameText[1], name);
        EXPECT_EQ(p.Surfaces[4].Width(), 720);
        EXPECT_EQ(p.Surfaces[4].Height(), 540);
        // The board the stage tiles lie on, 710 x 439 at (7, 69): opaque under every place a picture can
        // take.
        EXPECT_EQ(test::ListTree(p.GameDir),
                  (std::set<std::string>{"Explain.bmp", "bot0.bmp", "bot1.bmp", "str.cfg"}));
        CGDISurface board, mask;
        ASSERT_TRUE(board.Read(p.GameDir + "bot0.bmp"));
        ASSERT_TRUE(mask.Read(p.GameDir + "bot1.bmp"));
        EXPECT_EQ(std::pair(board.Width(), board.Height()), std::pair(710, 439));
        EXPECT_EQ(std::pair(mask.Width(), mask.Height()), std::pair(710, 439));
        // The corners are the outermost pixels a picture can cover, as it starts no earlier than
        // 17, 81 and ends before 704, 492. Taking off 7 and 69 turns screen places into mask
        // places: 703, 491 becomes 696, 422, inside 710 x 439.
        for (auto [x, y] : {std::pair{17, 81}, {703, 81}, {17, 491}, {703, 491}, {360, 286}})
            EXPECT_EQ(mask.mGDIGetPixel(x - 7, y - 69), 0x7FFF) << x << "," << y;
    }
}

// ---------------------------------------------------------------- the real program

TEST(MyGame0, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000000000", 10, 5);
}

TEST(MyGame0, ABotPlaysTheChineseEditionAtLevelOneToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00010000000000", 15, 2);
}

}  // namespace
}  // namespace tessaly
