#include "play/KeyChoice.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/PixelOps.h"
#include "gfx/Surface.h"
#include "platform/Window.h"
#include "play/ChoiceGrid.h"

namespace tessaly {
namespace {

using Step = KeyChoice::Step;

std::vector<int> Ids(const KeyTargets& targets) {
    std::vector<int> ids;
    for (const KeyTarget& t : targets)
        ids.push_back(t.Id);
    return ids;
}

// The four answers of a choice grid, index = column * 2 + row, in reading order.
KeyTargets Grid() {
    KeyTargets targets;
    ChoiceGrid().Offer(targets);
    SortReadingOrder(targets);
    return targets;
}

TEST(KeyChoice, ReadingOrderGoesByRowsThenFromTheLeft) {
    EXPECT_EQ(Ids(Grid()), (std::vector<int>{0, 2, 1, 3}));
    // A row is what lies within the height of its highest target: the small one beside the tall
    // one is in its row although lower, and the two below make the next row, left one first.
    KeyTargets scattered;
    AddKeyTarget(scattered, 3, 100, 140, 120, 160);
    AddKeyTarget(scattered, 2, 200, 240, 60, 80);
    AddKeyTarget(scattered, 4, 10, 50, 130, 170);
    AddKeyTarget(scattered, 1, 0, 100, 0, 100);
    SortReadingOrder(scattered);
    EXPECT_EQ(Ids(scattered), (std::vector<int>{1, 2, 4, 3}));
    // Places count from 1 and every edge is outside.
    EXPECT_EQ(PlaceOfPoint(scattered, 220, 70), 2);
    EXPECT_EQ(PlaceOfPoint(scattered, 200, 70), 0);
    EXPECT_EQ(PlaceOfPoint(scattered, 400, 400), 0);
}

TEST(KeyChoice, KeysMoveAndPressOverAGrid) {
    const KeyTargets grid = Grid();
    KeyChoice keys;
    int x = 0, y = 0;  // the pointer, away from every target
    struct Case {
        int key;
        bool shift;
        Step step;
        int id;
    };
    const Case cases[] = {
        {keycode::kRight, false, Step::Move, 0},  // the first key only shows the focus, on the first
        {keycode::kRight, false, Step::Move, 2},
        {keycode::kRight, false, Step::Move, 2},  // nothing further right: it stays
        {keycode::kDown, false, Step::Move, 3},
        {keycode::kLeft, false, Step::Move, 1},
        {keycode::kUp, false, Step::Move, 0},
        {keycode::kUp, false, Step::Move, 0},
        {keycode::kEnter, false, Step::Press, 0},
        {keycode::kTab, false, Step::Move, 2},  // reading order, round the end
        {keycode::kTab, false, Step::Move, 1},
        {keycode::kTab, false, Step::Move, 3},
        {keycode::kTab, false, Step::Move, 0},
        {keycode::kTab, true, Step::Move, 3},
        {'2', false, Step::Press, 2},  // number keys press at once, in reading order
        {'4', false, Step::Press, 3},
        {'5', false, Step::None, 0},  // no fifth answer
        {keycode::kLetterA, false, Step::None, 0},
        {keycode::kEnter, false, Step::Press, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const KeyChoice::Result r = keys.Key(c.key, c.shift, grid, 0, x, y);
        ASSERT_EQ(r.step, c.step);
        if (r.step == Step::None) continue;
        EXPECT_EQ(r.target.Id, c.id);
        // The scene puts the pointer on the target, as it does for every key it uses.
        x = r.target.X, y = r.target.Y;
        keys.PointerPlaced(x, y);
        EXPECT_EQ(keys.Focused(grid, 0)->Id, c.id);
    }
}

TEST(KeyChoice, TheMouseTakesTheLeadUntilAKeyIsPressed) {
    const KeyTargets grid = Grid();
    KeyChoice keys;
    const KeyTarget& topRight = grid[1];
    ASSERT_EQ(keys.Key(keycode::kTab, false, grid, 0, 0, 0).target.Id, 0);
    keys.PointerPlaced(grid[0].X, grid[0].Y);
    EXPECT_TRUE(keys.Leading(grid[0].X, grid[0].Y));
    // The mouse moved onto another answer: no ring, and the next key starts from there.
    EXPECT_FALSE(keys.Leading(topRight.X + 1, topRight.Y));
    const KeyChoice::Result r = keys.Key(keycode::kDown, false, grid, 0, topRight.X + 1, topRight.Y);
    EXPECT_EQ(r.step, Step::Move);
    EXPECT_EQ(r.target.Id, topRight.Id);
    // Off every answer, Enter shows the focus where it was instead of pressing.
    keys.PointerPlaced(r.target.X, r.target.Y);
    EXPECT_EQ(keys.Key(keycode::kEnter, false, grid, 0, 700, 10).step, Step::Move);
    EXPECT_EQ(keys.Key(keycode::kEnter, false, {}, 0, 700, 10).step, Step::None);
}

TEST(KeyChoice, AFocusThatWentAwayMovesToTheNearestOnTheSameScreenOrTheFirstOnANew) {
    KeyTargets row;
    for (int i = 0; i < 4; ++i)
        AddKeyTarget(row, i, 100 * i, 100 * i + 80, 0, 80);
    KeyChoice keys;
    keys.Key('3', false, row, 7, 0, 0);  // target 2, on screen 7
    KeyTargets fewer = row;
    fewer.erase(fewer.begin() + 2);
    EXPECT_EQ(keys.Focused(fewer, 7)->Id, 1);  // 1 and 3 are as near: the first of them
    fewer.erase(fewer.begin() + 1);            // now 0 and 3 are left
    EXPECT_EQ(keys.Focused(fewer, 7)->Id, 3);
    EXPECT_EQ(keys.Focused(fewer, 8)->Id, 0);
    EXPECT_EQ(keys.Focused({}, 7), nullptr);
}

TEST(KeyChoice, RingLiesRoundTheTargetWithRoundCornersAndStaysOnTheSurface) {
    const uint16_t white = color32_16(255, 255, 255);
    CGDISurface s;
    s.Create(60, 60);
    s.FillColor(255, 255, 255);
    // The target: pixels 20..39 both ways (its edges 19 and 40 lie outside).
    DrawFocusRing(s, 19, 40, 19, 40);
    auto at = [&](int x, int y) { return s.mGDIGetPixel(x, y); };
    const uint16_t dark = at(15, 30), light = at(14, 30);
    EXPECT_NE(dark, white);
    EXPECT_NE(light, white);
    EXPECT_NE(dark, light);
    struct Case {
        int x, y;
        uint16_t want;
    };
    const Case cases[] = {
        {30, 30, white}, {20, 20, white},                   // the target itself
        {19, 30, white}, {16, 30, white},                   // the gap of four pixels
        {15, 30, dark},  {14, 30, light}, {11, 30, light},  // left: dark line, light band
        {10, 30, dark},  {9, 30, white},                    // outer dark line, then nothing
        {30, 44, dark},  {30, 49, dark},  {30, 50, white},  // below, the same
        {10, 10, white}, {12, 12, dark},  {13, 13, light},  // a round corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.x, c.y), c.want) << c.x << " " << c.y;
    // A target at the corner of the surface draws what fits, and nothing outside.
    CGDISurface small;
    small.Create(8, 8);
    DrawFocusRing(small, -20, 2, -20, 2);
    DrawFocusRing(small, 100, 200, 100, 200);
}

}  // namespace
}  // namespace tessaly
