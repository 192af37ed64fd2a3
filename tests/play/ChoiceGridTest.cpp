/*
 * Checks the four-answer choice used by the games: DrawChoices picks and shuffles the numbers, and
 * ChoiceGrid maps the mouse position to a choice index. The random part is tested by collecting
 * results over many seeds, the grid by points on both sides of its edges.
 */
#include "play/ChoiceGrid.h"

#include <gtest/gtest.h>

#include <set>

#include "core/Program.h"

namespace tessaly {
namespace {

TEST(ChoiceGrid, WrongNumbersArePositiveDistinctAndNearTheAnswer) {
    struct Case {
        int answer, spread;
        std::set<int> possible;  // every value the four choices may take
    };
    // Values run from answer minus spread to answer plus spread, with wrong ones below 1 left out.
    // Answer 1 with spread 3 leaves just 2, 3 and 4 as wrong numbers, so all four values appear
    // each time; 0 is possible only as the answer itself.
    const Case cases[] = {
        {1, 3, {1, 2, 3, 4}},  // a heap of one cube: exactly 1 to 4
        {0, 5, {0, 1, 2, 3, 4, 5}},
        {9, 5, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {14, 3, {11, 12, 13, 14, 15, 16, 17}},
    };
    for (const Case& c : cases) {
        Program p;
        p.rng.SetFixed(true);
        std::set<int> seen;
        std::set<int> places;
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            p.rng.Seed(seed);
            const std::array<int, 4> choice = DrawChoices(p, c.answer, c.spread);
            ASSERT_EQ(std::set<int>(choice.begin(), choice.end()).size(), 4u) << c.answer << " " << seed;
            for (int i = 0; i < 4; ++i) {
                ASSERT_TRUE(c.possible.count(choice[i])) << c.answer << ": " << choice[i];
                seen.insert(choice[i]);
                if (choice[i] == c.answer) places.insert(i);
            }
        }
        // Equality works both ways: no value outside the range was drawn, and 300 seeds were
        // enough to meet each one inside it.
        EXPECT_EQ(seen, c.possible) << c.answer;
        EXPECT_EQ(places.size(), 4u) << c.answer;  // the shuffle puts the answer anywhere
    }
}

TEST(ChoiceGrid, ChoicesLieInColumnsAndRowsWithEveryEdgeOutside) {
    Program p;
    const ChoiceGrid grid, lower(316);
    struct Case {
        const ChoiceGrid& grid;
        int x, y, under;
    };
    // Indexes run down a column first: 0 and 1 share x 558, 2 and 3 share x 654. Choice 0 covers x
    // 526 to 591 and y 209 to 275, and the points one pixel further out give -1. The lower grid
    // moves only vertically.
    const Case cases[] = {
        {grid, 526, 209, 0},  {grid, 591, 275, 0},   {grid, 525, 240, -1},  {grid, 592, 240, -1},
        {grid, 558, 208, -1}, {grid, 558, 276, -1},  {grid, 558, 298, 1},   {grid, 654, 242, 2},
        {grid, 654, 331, 3},  {grid, 600, 242, -1},  {grid, 558, 280, -1},  {lower, 558, 350, 0},
        {lower, 654, 472, 3}, {lower, 558, 316, -1}, {lower, 558, 242, -1},
    };
    for (const Case& c : cases) {
        p.MouseX = c.x, p.MouseY = c.y;
        EXPECT_EQ(c.grid.Under(p), c.under) << c.x << " " << c.y;
        EXPECT_EQ(c.grid.Hover(p), c.under);
        EXPECT_EQ(p.CursorWanted, c.under >= 0 ? 1 : 0);
    }
    for (int i = 0; i < 4; ++i) {
        const auto [x, y] = grid.Centre(i);
        p.MouseX = x, p.MouseY = y;
        EXPECT_EQ(grid.Under(p), i);
    }
}

}  // namespace
}  // namespace tessaly
