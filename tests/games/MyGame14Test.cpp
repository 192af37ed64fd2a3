/*
 * Tests the MyGame14 puzzle, in which the player points at the lightest item shown on a set of
 * seesaws: its rules, timing, painting, layout data and complete runs by a bot. Game14 prepares a
 * temporary folder and a process; Start then creates the game, and StartQuestions or a direct
 * RubricInit puts up a question. BlockAt, AnswerBlocks and Deducible work from the game's public
 * state to find where blocks stand and which answer follows, so the expectations do not lean on
 * the game's own narrowing or hover code. Frame counts assume 50 ms a frame, so half a second is
 * ten frames.
 */
#include "games/MyGame14.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
using Items = MyGame14::Items;
using Clue = MyGame14::Clue;
using ClueTable = MyGame14::ClueTable;
using Candidates = MyGame14::Candidates;
using Places = MyGame14::Places;

const char* const kStages[] = {"meadow", "seaside", "space", "toybox", "orchard", "winter"};

// The built pack's layouts: seesaw i of a question of k + 1 seesaws.
struct Layout {
    int X, Y;
};

// A game-14 process on the virtual clock whose GameDir holds the built pack (or only the given
// GameDate.cfg bytes), on a stage of twelve 56-pixel tiles unless a real stage is loaded.
struct Game14 {
    explicit Game14(int level, const char* stage = nullptr) : h(level) {
        EXPECT_TRUE(test::ExtractGamePack(TESSALY_GAME_DIR, 14, folder.Path()));
        h.p.GameDir = folder.Path();
        if (stage) {
            EXPECT_TRUE(h.LoadStage(TESSALY_GAME_DIR, stage)) << stage;
        } else {
            // ThemeValue is the last tile's index, not a count, so 11 means tiles 0 to 11.
            h.p.ThemeValue = 11, h.p.BoardX = 56, h.p.BoardY = 56;
        }
    }
    // Chosen when the second argument is a std::string. A string literal such as "space" prefers
    // the const char* constructor and is taken as a stage name, so raw file bytes must be passed
    // as a std::string. No pack is extracted here, so GameDate.cfg is the one file this
    // constructor puts in the folder.
    Game14(int level, const std::string& gameDate) : h(level) {
        test::WriteBytes(folder / "GameDate.cfg", gameDate);
        h.p.GameDir = folder.Path();
        h.p.ThemeValue = 11, h.p.BoardX = 56, h.p.BoardY = 56;
    }
    MyGame14& Start() { return h.Start<MyGame14>(); }

    // Declared before h, so it is constructed first and destroyed last: the folder object outlives
    // the process state whose GameDir names its path.
    TempFolder folder;
    SceneHarness h;
};

// The block of clue i's left (side 0) or right item: left, top (72 x 72).
std::pair<int, int> BlockAt(const MyGame14& g, int i, int side) {
    const auto [x, y] = g.SeesawAt(i);
    // The tilt is a signed pixel offset, positive when the left end is the heavier one. Screen y
    // grows downwards, so adding it lowers the left block while subtracting it raises the right. A
    // seesaw at (100, 200) with tilt 12 has its left block at (117, 165) and its right block at
    // (247, 141).
    const int s = MyGame14::TiltOf(g.WeighItems(), g.Clues()[i]);
    return side == 0 ? std::pair{x + 17, y - 47 + s} : std::pair{x + 147, y - 47 - s};
}

std::pair<int, int> BlockCentre(const MyGame14& g, int i, int side) {
    const auto [x, y] = BlockAt(g, i, side);
    return {x + 36, y + 36};
}

int ItemOn(const MyGame14& g, int i, int side) {
    return side == 0 ? g.Clues()[i].LeftItem : g.Clues()[i].RightItem;
}

// Every place where the lightest item stands: clue, side.
std::vector<std::pair<int, int>> AnswerBlocks(const MyGame14& g) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i <= g.ClueMax(); ++i) {
        for (int side = 0; side < 2; ++side) {
            if (ItemOn(g, i, side) == g.AnswerItem()) out.emplace_back(i, side);
        }
    }
    return out;
}

// What the seesaws let a player conclude, worked out apart from the game: an item heavier than
// another is not the lightest, nor one level with an item that is not; repeated until nothing
// changes. The items that may still be the lightest.
std::set<int> Deducible(const MyGame14& g) {
    const Items& w = g.WeighItems();
    std::set<int> open;
    for (int d = 0; d <= g.ItemMax(); ++d)
        open.insert(d);
    // Repeats whole passes because a later seesaw can rule out an item that an earlier level one
    // depends on. With weights 2, 2, 2, 0 and seesaws 0-1, 1-2, 2-3, the first pass drops item 2,
    // the second item 1 and the third item 0, and a fourth finds nothing more. Each further pass
    // needs a removal in the one before, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i <= g.ClueMax(); ++i) {
            const int a = g.Clues()[i].LeftItem, b = g.Clues()[i].RightItem;
            // Both directions are tried, since either end may be the one that is ruled out.
            for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
                const bool out = w[x].Weight > w[y].Weight || (w[x].Weight == w[y].Weight && !open.count(y));
                // erase returns 1 just when the item was still open. Without that test an item
                // already ruled out would set changed again on each pass and the loop would not
                // end.
                if (out && open.erase(x)) changed = true;
            }
        }
    }
    return open;
}

// Checks one finished question. It returns void because the ASSERT macros need that, and a failed
// one leaves this function alone: the caller goes on after the call.
void ExpectAQuestionThatDecides(const Program& p, const MyGame14& g, int level) {
    // ItemMax is the last index, so a level has level + 2 or level + 3 items: two or three at
    // level 0, four or five at level 2.
    ASSERT_GE(g.ItemMax(), level + 1);
    ASSERT_LE(g.ItemMax(), level + 2);
    std::set<int> tiles;
    int lightest = 0;
    for (int d = 0; d <= g.ItemMax(); ++d) {
        const auto& item = g.WeighItems()[d];
        ASSERT_GE(item.TileNo, 0);
        ASSERT_LE(item.TileNo, std::min(p.ThemeValue, 39));
        tiles.insert(item.TileNo);
        ASSERT_GE(item.Weight, 0);
        ASSERT_LE(item.Weight, 6);
        lightest += item.Weight == 0;
    }
    ASSERT_EQ(tiles.size(), size_t(g.ItemMax() + 1)) << "two items share a tile";
    ASSERT_EQ(lightest, 1);
    ASSERT_GE(g.ClueMax(), 0);
    ASSERT_LE(g.ClueMax(), level + 3);
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i <= g.ClueMax(); ++i) {
        const Clue& c = g.Clues()[i];
        ASSERT_NE(c.LeftItem, c.RightItem);
        ASSERT_GE(std::min(c.LeftItem, c.RightItem), 0);
        ASSERT_LE(std::max(c.LeftItem, c.RightItem), g.ItemMax());
        // minmax puts the smaller index first, so a seesaw 2-0 and a seesaw 0-2 give the same pair
        // and the second insert fails.
        ASSERT_TRUE(pairs.insert(std::minmax(c.LeftItem, c.RightItem)).second) << "two seesaws join one pair";
        const bool flat = MyGame14::TiltOf(g.WeighItems(), c) == 0;
        if (flat) {
            // One item alone weighs 0, so any seesaw that carries it has to tip.
            ASSERT_TRUE(c.LeftItem != g.AnswerItem() && c.RightItem != g.AnswerItem());
        }
    }
    // Deducible can never drop the item of weight 0: nothing is lighter and nothing else is level
    // with it. A single remaining item is therefore that one, which also proves that AnswerItem
    // names it.
    ASSERT_EQ(Deducible(g), std::set<int>{g.AnswerItem()}) << "the seesaws do not single out the lightest";
    ASSERT_FALSE(AnswerBlocks(g).empty());
}

TEST(MyGame14, QuestionsSingleOutTheLightestOnEveryStageOverManySeeds) {
    for (const char* stage : kStages) {
        for (int level = 0; level <= 2; ++level) {
            Game14 t(level, stage);
            MyGame14& g = t.Start();
            t.h.p.SceneState = 2;  // the questions' state, for the pointer
            std::set<int> itemCounts, clueCounts;
            bool sawLevel = false;
            for (uint64_t seed = 1; seed <= 150; ++seed) {
                SCOPED_TRACE(std::string(stage) + " level " + std::to_string(level) + " seed " +
                             std::to_string(seed));
                // Seeding right before RubricInit ties each question to the seed in the failure
                // message, so one that fails can be produced again on its own.
                t.h.p.rng.Seed(seed * 7919);
                // RubricInit is called directly here, not by the running scene, so the table is
                // emptied first to keep events of the question before out of the new one.
                ClearEventTable(t.h.p);
                g.RubricInit();
                ExpectAQuestionThatDecides(t.h.p, g, level);
                ASSERT_TRUE(t.h.p.InputOpen);
                itemCounts.insert(g.ItemMax() + 1);
                clueCounts.insert(g.ClueMax() + 1);
                for (int i = 0; i <= g.ClueMax(); ++i)
                    sawLevel |= MyGame14::TiltOf(g.WeighItems(), g.Clues()[i]) == 0;
                // The trace's point is the lightest item's block: pointing there picks it.
                const auto [i, side] = AnswerBlocks(g).front();
                const auto [cx, cy] = BlockCentre(g, i, side);
                t.h.Move(cx, cy);
                ASSERT_EQ(g.HoverTileNo(), g.WeighItems()[g.AnswerItem()].TileNo);
            }
            // Both sizes must turn up within the 150 seeds, not merely stay inside the range.
            EXPECT_EQ(itemCounts, (std::set<int>{level + 2, level + 3}));
            // Three items have three pairs; from four items on the level's last seesaw is reached.
            EXPECT_EQ(*clueCounts.rbegin(), level == 0 ? 3 : level + 4);
            EXPECT_TRUE(sawLevel) << "equal weights never met on a seesaw";
        }
    }
}

TEST(MyGame14, CandidatesNarrowByTippedSeesawsAndThroughLevelOnes) {
    struct Case {
        const char* Name;
        std::vector<int> Weights;
        std::vector<std::pair<int, int>> Clues;
        std::vector<int> Sums;  // after each clue
        std::vector<int> Left;  // the candidates at the end
    };
    const Case cases[] = {
        {"two items, one tipped seesaw decides at once", {4, 0}, {{0, 1}}, {1}, {1}},
        {"the right end heavier rules out the right item", {0, 4, 2}, {{0, 1}, {2, 0}}, {2, 1}, {0}},
        {"a level seesaw alone tells nothing", {3, 3, 0}, {{0, 1}}, {3}, {0, 1, 2}},
        {"a level seesaw passes a ruled-out right item on", {0, 3, 3}, {{1, 2}, {0, 2}}, {3, 1}, {0}},
        {"and a ruled-out left item", {0, 3, 3}, {{2, 1}, {2, 0}}, {3, 1}, {0}},
        // One pass over the level seesaws in their order: 1 = 2 is looked at before 0 = 1 learns of it.
        {"a chain in order is followed", {2, 2, 2, 0}, {{1, 2}, {0, 1}, {2, 3}}, {4, 4, 1}, {3}},
        {"a chain against the order is not", {2, 2, 2, 0}, {{0, 1}, {1, 2}, {2, 3}}, {4, 4, 2}, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Items items{};
        // Tile numbers start at 10, so they differ from the item indexes 0 to 3 and mixing the two
        // up would show.
        for (size_t d = 0; d < c.Weights.size(); ++d)
            items[d] = {int32_t(10 + d), c.Weights[d]};
        ClueTable clues{};
        Candidates cand{};
        // Slots beyond the case's items stay 0; set to 1 they would be counted in the sums as
        // candidates.
        for (size_t d = 0; d < c.Weights.size(); ++d)
            cand[d] = 1;
        // Seesaws are added one at a time and cand carries over from call to call, with k as the
        // index of the newest. In the last two cases the third seesaw rules out item 2. With 1-2
        // stored before 0-1, that call drops item 1 and then item 0, leaving one candidate; with
        // 0-1 stored first, item 1 is still open when 0-1 is looked at, so item 0 stays and two
        // remain.
        for (size_t k = 0; k < c.Clues.size(); ++k) {
            clues[k] = {c.Clues[k].first, c.Clues[k].second};
            EXPECT_EQ(MyGame14::NarrowCandidates(items, clues, int(k), cand), c.Sums[k]) << "clue " << k;
        }
        std::vector<int> left;
        for (int d = 0; d < MyGame14::kItemSlots; ++d)
            if (cand[d]) left.push_back(d);
        EXPECT_EQ(left, c.Left);
    }
    // The tilt: the heavier end goes down.
    Items items{};
    items[0].Weight = 5, items[1].Weight = 2, items[2].Weight = 5;
    EXPECT_EQ(MyGame14::TiltOf(items, {0, 1}), 12);
    EXPECT_EQ(MyGame14::TiltOf(items, {1, 0}), -12);
    EXPECT_EQ(MyGame14::TiltOf(items, {0, 2}), 0);
}

TEST(MyGame14, RightWrongAndTimeOutAreEachBookedOnceHalfASecondLater) {
    Game14 t(1);
    MyGame14& g = t.Start();
    SceneHarness& h = t.h;
    EXPECT_EQ(h.p.PlayState.TimeLimit, 5000);  // the common limit
    h.StartQuestions();
    PlayStateType& s = h.p.PlayState;
    ASSERT_TRUE(h.p.InputOpen);

    // A block's edge, just outside it, the gap between the blocks, the stand, and the right button.
    const auto [i, side] = AnswerBlocks(g).front();
    const auto [bx, by] = BlockAt(g, i, side);
    const auto [sx, sy] = g.SeesawAt(i);
    // The block's borders do not count: bx and bx + 72 both miss, as do by and by + 72, so the
    // clickable part runs from 1 to 71 each way. The x of sx + 118 is midway between the left
    // block's end at sx + 89 and the right block's start at sx + 147.
    const std::pair<int, int> misses[] = {{bx, by + 36},      {bx + 72, by + 36},  {bx + 36, by},
                                          {bx + 36, by + 72}, {sx + 118, sy - 20}, {sx + 118, sy + 70}};
    for (auto [x, y] : misses) {
        h.Click(x, y);
        EXPECT_EQ(g.HoverTileNo(), -1) << x << "," << y;
        EXPECT_EQ(h.p.CursorWanted, 0) << x << "," << y;
    }
    // The right button still moves the pointer onto the block, so the cursor changes, but the
    // question stays open.
    h.Click(bx + 36, by + 36, 2);
    EXPECT_EQ(h.p.CursorWanted, 1);
    EXPECT_TRUE(h.p.InputOpen);

    h.Click(bx + 1, by + 71);  // the block's last pixels inside
    EXPECT_FALSE(h.p.InputOpen);
    EXPECT_EQ(h.p.MarkState, 1);
    h.Click(bx + 36, by + 36);  // a closed question takes no second answer
    // The click falls between frames, so ten frames pass with nothing booked and the eleventh
    // books the result.
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 0);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 1);
    EXPECT_EQ(s.Results[0], 1);
    // Ten more frames after the booking bring the next question, 21 frames after the click in all.
    h.Frames(9);
    EXPECT_FALSE(h.p.InputOpen);
    h.Frame();
    ASSERT_TRUE(h.p.InputOpen);

    // Wrong: an item that is not the lightest.
    int wi = -1, ws = 0;
    // The two items of a seesaw differ, so at most one of them is the answer and the search
    // already ends on the first seesaw.
    for (int c = 0; c <= g.ClueMax() && wi < 0; ++c)
        for (int e = 0; e < 2 && wi < 0; ++e)
            if (ItemOn(g, c, e) != g.AnswerItem()) wi = c, ws = e;
    ASSERT_GE(wi, 0);
    h.Click(BlockCentre(g, wi, ws).first, BlockCentre(g, wi, ws).second);
    EXPECT_EQ(h.p.MarkState, -1);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 1);
    h.Frame();
    ASSERT_EQ(s.ResultCount, 2);
    EXPECT_EQ(s.Results[1], -1);
    h.Frames(10);
    ASSERT_TRUE(h.p.InputOpen);

    // Time-out after 5 s, "wrong" half a second later, exactly once.
    h.Move(0, 0);
    h.ExpectTimeOutBooksWrong(5000);
    h.Frames(10);
    EXPECT_EQ(s.ResultCount, 3);
    EXPECT_TRUE(h.p.InputOpen);
}

TEST(MyGame14, EveryOccurrenceOfTheLightestIsRightAndTheHoverFollowsNewSeesaws) {
    Game14 t(2);
    MyGame14& g = t.Start();
    SceneHarness& h = t.h;
    h.StartQuestions();
    // A question where the lightest stands on two seesaws: its second block answers as well.
    uint64_t seed = 1;
    // Tries new seeds until the lightest item has two blocks. The limit of 500 keeps the loop
    // finite, and the assertion after it reports when no such question was found.
    while (AnswerBlocks(g).size() < 2 && seed < 500) {
        h.p.rng.Seed(++seed);
        ClearEventTable(h.p);
        g.RubricInit();
    }
    ASSERT_GE(AnswerBlocks(g).size(), 2u);
    // Takes the last block where other tests take the first, so an answer tied to one particular
    // occurrence would fail here.
    const auto [i, side] = AnswerBlocks(g).back();
    const auto [x, y] = BlockCentre(g, i, side);
    h.Move(x, y);
    ASSERT_EQ(g.HoverTileNo(), g.WeighItems()[g.AnswerItem()].TileNo);
    h.Click(x, y);
    EXPECT_EQ(h.p.MarkState, 1);

    // The next question stands other seesaws under the resting mouse: a click without a move answers
    // for what is under it now, not for the item pointed at before.
    h.Frames(21);
    ASSERT_TRUE(h.p.InputOpen);
    // Stays -1 when no block of the new question lies under the resting mouse, which is also what
    // HoverTileNo gives for no hover.
    int under = -1;
    for (int c = 0; c <= g.ClueMax(); ++c) {
        for (int e = 0; e < 2; ++e) {
            const auto [bx, by] = BlockAt(g, c, e);
            if (bx < x && x < bx + 72 && by < y && y < by + 72)
                under = g.WeighItems()[ItemOn(g, c, e)].TileNo;
        }
    }
    EXPECT_EQ(g.HoverTileNo(), under);
    EXPECT_EQ(h.p.CursorWanted, under >= 0 ? 1 : 0);
}

TEST(MyGame14, EachSeesawIsPaintedWithItsBandBlocksTilesAndTheGlow) {
    Game14 t(2, "space");  // 64-pixel tiles
    MyGame14& g = t.Start();
    SceneHarness& h = t.h;
    const Program& p = h.p;
    h.StartQuestions();
    const auto [ai, aside] = AnswerBlocks(g).front();
    const int lit = g.WeighItems()[g.AnswerItem()].TileNo;
    // Centres a 64-pixel tile in its 72-pixel block, leaving 4 pixels on each side.
    const int off = (72 - 64) / 2;
    for (bool hovered : {false, true}) {
        SCOPED_TRACE(hovered ? "hovered" : "not hovered");
        // The point (5, 530) lies below the seesaws, so nothing is lit in the first round.
        const auto [mx, my] = hovered ? BlockCentre(g, ai, aside) : std::pair{5, 530};
        h.Move(mx, my);
        std::vector<G_Event> events = h.FrameEvents();
        // Types 4 and 5 are dropped before counting, because next takes the remaining events
        // strictly by position.
        std::erase_if(events, [](const G_Event& e) { return e.EventType == 4 || e.EventType == 5; });
        size_t e = 4;  // background, time, result icons, sound panel
        // Compares the next event and moves on, so the order of painting is checked as well as the
        // content; something painted later covers what came before. Its ASSERT_LT leaves just the
        // lambda, and guards the access when there are too few events.
        auto next = [&](int op, int x, int y, std::tuple<int, int, int, int> edges, int src, int mask,
                        const std::string& level) {
            ASSERT_LT(e, events.size());
            const G_Event& ev = events[e++];
            EXPECT_EQ(std::pair(ev.EventType, ev.EventValue), std::pair(2, op));
            EXPECT_EQ(std::pair(ev.X, ev.Y), std::pair(x, y));
            // Height and Width hold the bottom and right edges of the source rectangle, not its
            // size: the band at 92 is expected as top 92, left 0, bottom 184, right 232.
            EXPECT_EQ(std::tuple(ev.Top, ev.Left, ev.Height, ev.Width), edges);
            EXPECT_EQ(std::tuple(ev.A, ev.B), std::tuple(0, src));
            if (op == 5) {
                EXPECT_EQ(std::pair(ev.C, ev.EventRemark), std::pair(mask, level));
            }
        };
        for (int i = 0; i <= g.ClueMax(); ++i) {
            const auto [x, y] = g.SeesawAt(i);
            const int s = MyGame14::TiltOf(g.WeighItems(), g.Clues()[i]);
            // The picture stacks three bands of 92 rows: level at 0, right end down at 92, left
            // end down at 184. An event's position is where the picture's own corner would land,
            // hence the y - band below: for band 184 the picture starts at y - 184 and its visible
            // strip at y.
            const int band = s == 12 ? 184 : s == -12 ? 92 : 0;
            // The band's top-left lands on the seesaw's place.
            next(5, x, y - band, {band, 0, band + 92, 232}, 102, 103, "32");
            for (int side = 0; side < 2; ++side) {
                const auto [bx, by] = BlockAt(g, i, side);
                next(1, bx, by, {0, 0, 72, 72}, 104, 0, "");
            }
            // The glow belongs to the tile, not to the block pointed at, so each seesaw that
            // carries the lit tile gets one. Items have different tiles, so one side at most
            // matches. It is painted after both tiles, with the lit tile's own mask.
            int glow = -1;
            for (int side = 0; side < 2; ++side) {
                const auto [bx, by] = BlockAt(g, i, side);
                const int tile = g.WeighItems()[ItemOn(g, i, side)].TileNo;
                next(5, bx + off, by + off, {0, 0, 64, 64}, 20 + tile, 60 + tile, "32");
                if (hovered && tile == lit && glow < 0) glow = side;
            }
            if (glow >= 0) {
                const auto [bx, by] = BlockAt(g, i, glow);
                next(5, bx + off, by + off, {0, 0, 64, 64}, 5, 60 + lit, "16");
            }
        }
        // Nothing may be painted after the last seesaw.
        EXPECT_EQ(e, events.size());
    }
    // The glow shows on the screen, over the lit tile.
    const auto [bx, by] = BlockAt(g, ai, aside);
    // Hashes the tile's pixels in order, so that a change in any place counts; unsigned overflow
    // simply wraps. p is captured by reference, so BackIndex is read anew at each call and follows
    // the buffer drawn last.
    auto tileArea = [&, bx = bx, by = by] {  // named: clang 14 cannot capture bindings
        uint64_t sum = 0;
        for (int y = by + off; y < by + off + 64; ++y)
            for (int x = bx + off; x < bx + off + 64; ++x)
                sum = sum * 31 + p.Surfaces[3 + p.BackIndex].mGDIGetPixel(x, y);
        return sum;
    };
    h.Move(5, 530);
    h.Frame();
    const uint64_t plain = tileArea();
    h.Move(bx + 36, by + 36);
    h.Frame();
    EXPECT_NE(tileArea(), plain);
}

TEST(MyGame14, PlacesReadSeventyTwoNumbersAndKeepDamagedOnesInRange) {
    // Writes each number as four bytes, lowest first, independent of the machine's byte order.
    auto le = [](std::initializer_list<int32_t> values) {
        std::string out;
        for (int32_t v : values)
            for (int b = 0; b < 4; ++b)
                out += char((uint32_t(v) >> (8 * b)) & 0xFF);
        return out;
    };
    std::string exact;
    // The 36 x values come first, 100 to 135, and then the 36 y values, -1 to -36, so a reader
    // that swapped or interleaved them would be caught.
    for (int i = 0; i < 72; ++i)
        exact += le({i < 36 ? 100 + i : -(i - 35)});
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Whole;
        int32_t X0, X35, Y0, Y35;
    };
    // The lengths decide what survives. 150 bytes hold 37 whole numbers, so the first y is read
    // and the last is not. 143 bytes hold 35, so the last x is lost with its missing byte. The
    // huge case has 144 bytes, all the x values and no y, with both extremes limited to 4096
    // either way.
    const Case cases[] = {
        {"exact", exact, true, 100, 135, -1, -36},
        {"longer", exact + "tail", true, 100, 135, -1, -36},
        {"short: the places it lacks stay 0", exact.substr(0, 150), false, 100, 135, -1, 0},
        {"cut inside a number", exact.substr(0, 143), false, 100, 0, 0, 0},
        {"empty", "", false, 0, 0, 0, 0},
        {"huge values", le({INT32_MAX}) + exact.substr(4, 136) + le({INT32_MIN}), false, 4096, -4096, 0, 0},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::WriteBytes(dir / "GameDate.cfg", c.Bytes);
        Places x, y;
        // Filled with 7 beforehand, so the expected zeros must be written by ReadGameDate and
        // cannot be left over from the start.
        x.fill(7), y.fill(7);
        EXPECT_EQ(MyGame14::ReadGameDate(dir / "GameDate.cfg", x, y), c.Whole);
        EXPECT_EQ(std::tuple(x[0], x[35], y[0], y[35]), std::tuple(c.X0, c.X35, c.Y0, c.Y35));
    }
    Places x, y;
    EXPECT_FALSE(MyGame14::ReadGameDate(dir / "missing.cfg", x, y));

    // Seesaws from a damaged file stand out of sight, and the questions still run and time out.
    Game14 t(2, le({INT32_MAX, INT32_MIN, -5000, 2000000000}));
    MyGame14& g = t.Start();
    t.h.StartQuestions();
    for (int q = 0; q < 3; ++q) {
        t.h.Move(100, 100);
        // No click is made, so the loop ends when the time limit closes the question.
        while (t.h.p.InputOpen)
            t.h.Frame();
        // Ten frames after the time-out the result is booked and ten later the next question
        // opens, so the loop above starts again on open input.
        t.h.Frames(20);
    }
    EXPECT_EQ(t.h.p.PlayState.ResultCount, 3);
    EXPECT_GE(g.ClueMax(), 0);
}

TEST(MyGame14, StagesWithTooFewTilesGiveFewerItems) {
    struct Case {
        const char* Name;
        int ThemeValue, Level, MostItems;  // 0: no question
    };
    // ThemeValue is the last tile index, so 0 is one tile and -1 none. Level 2 asks for four or
    // five items, which two or three tiles cut down; with 50 the level's own five is the bound.
    const Case cases[] = {
        {"a single tile: no seesaw can carry two", 0, 2, 0},
        {"no tiles at all", -1, 0, 0},
        {"two tiles at level two", 1, 2, 2},
        {"three tiles at level two", 2, 2, 3},
        {"more rows than the loader publishes", 50, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Game14 t(c.Level);
        // Replaces the constructor's 11, and has to come before Start so that the game begins with
        // the small stage.
        t.h.p.ThemeValue = c.ThemeValue;
        MyGame14& g = t.Start();
        t.h.StartQuestions();
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            t.h.p.rng.Seed(seed);
            ClearEventTable(t.h.p);
            g.RubricInit();
            ASSERT_TRUE(t.h.p.InputOpen);
            if (c.MostItems == 0) {
                // Without two tiles all three indexes are -1, yet input is open, so the question
                // still runs its time.
                EXPECT_EQ(g.ItemMax(), -1);
                EXPECT_EQ(g.ClueMax(), -1);
                EXPECT_EQ(g.AnswerItem(), -1);
                continue;
            }
            ASSERT_LE(g.ItemMax() + 1, c.MostItems);
            ASSERT_GE(g.ItemMax(), 1);
            ASSERT_EQ(Deducible(g), std::set<int>{g.AnswerItem()});
            for (int d = 0; d <= g.ItemMax(); ++d)
                ASSERT_LE(g.WeighItems()[d].TileNo, std::min(c.ThemeValue, 39));
        }
        // With nothing to click the question times out as any other.
        if (c.MostItems == 0) {
            // One frame more than the limit holds: 5000 ms would give 101 frames.
            t.h.Frames(t.h.p.PlayState.TimeLimit / 50 + 1);
            EXPECT_FALSE(t.h.p.InputOpen);
        }
    }
}

TEST(MyGame14, PacksOfBothEditionsHoldEveryPictureAtItsDrawnSizeAndSixLayouts) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"bot0.bmp", {700, 420}}, {"bot1.bmp", {700, 420}}, {"tp0.bmp", {232, 276}},
        {"tp1.bmp", {232, 276}},  {"bk.bmp", {72, 72}},     {"Explain.bmp", {720, 540}}};
    for (const char* folder : {TESSALY_GAME_DIR, TESSALY_GAME_ZH_DIR}) {
        SCOPED_TRACE(folder);
        TempFolder dir;
        std::filesystem::create_directories(dir / "pic");
        // Just the archive is copied, so the files checked below have to come out of it through
        // LoadGamePack, which also provides the GameDir they are read from.
        std::filesystem::copy_file(std::string(folder) + "/pic/game14.zip", dir / "pic/game14.zip");
        Program p;
        const bool latin = std::string(folder) == TESSALY_GAME_DIR;
        p.EditionFlag = latin ? 1 : 0;
        p.PicturePath = dir / "pic/";
        p.SceneId = 14;
        LoadGamePack(p);
        ASSERT_GE(p.GameText.size(), 2u);
        EXPECT_EQ(p.GameText[1], latin ? "Lightest One" : "\xE6\x89\xBE\xE6\x9C\x80\xE8\xBD\xBB");
        for (const auto& [name, size] : sizes) {
            CGDISurface s;
            ASSERT_TRUE(s.Read(p.GameDir + name)) << name;
            EXPECT_EQ(std::pair(s.Width(), s.Height()), size) << name;
        }
        // The block is keyed round its corners and opaque inside.
        CGDISurface block;
        ASSERT_TRUE(block.Read(p.GameDir + "bk.bmp"));
        EXPECT_EQ(block.mGDIGetPixel(0, 0), 0x7C1F);
        EXPECT_NE(block.mGDIGetPixel(36, 36), 0x7C1F);

        // Every layout keeps its seesaws on the playfield and apart from one another.
        EXPECT_EQ(test::ReadBytes(p.GameDir + "GameDate.cfg").size(), 288u);
        Places xs, ys;
        ASSERT_TRUE(MyGame14::ReadGameDate(p.GameDir + "GameDate.cfg", xs, ys));
        // Each layout has six slots but layout k uses k + 1 of them; the rest are not checked.
        // Seesaw 1 of layout 2 is at index 13.
        for (int k = 0; k < 6; ++k) {
            for (int i = 0; i <= k; ++i) {
                const int x = xs[6 * k + i], y = ys[6 * k + i];
                SCOPED_TRACE("layout " + std::to_string(k) + " seesaw " + std::to_string(i));
                EXPECT_GE(x, 0);
                EXPECT_LE(x + 232, 720);
                // A raised block starts 47 + 12 pixels above the seesaw's y, which makes 59.
                EXPECT_GE(y - 59, 75);  // a raised block, below the playfield's top
                EXPECT_LE(y + 92, 495);
                for (int j = 0; j < i; ++j) {
                    const int ox = xs[6 * k + j], oy = ys[6 * k + j];
                    // Two seesaws are apart when one lies wholly left, right, above or below the
                    // other. Each takes up 232 pixels across and reaches from y - 59 to y + 92,
                    // whichever way it tips.
                    EXPECT_TRUE(x + 232 <= ox || ox + 232 <= x || y + 92 <= oy - 59 || oy + 92 <= y - 59)
                        << "overlaps seesaw " << j;
                }
            }
        }
    }
}

TEST(MyGame14, ABotPlaysTheRealProgramToFullScoreFromTheTrace) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_DIR, "00000000140000", 10, 14);
}

TEST(MyGame14, ABotPlaysTheChineseEditionAtLevelTwoToFullScore) {
    test::PlaysToFullScoreFromTrace(TESSALY_GAME_ZH_DIR, "00020000140000", 20, 4);
}

}  // namespace
}  // namespace tessaly
