#include "play/SmallCountdown.h"

#include <gtest/gtest.h>

#include "support/SceneHarness.h"

namespace tessaly {
namespace {

// The square drawn from strip row `row` lands with its top-left at the given point, whatever row
// of the strip it starts at.
TEST(SmallCountdown, SquareLandsAtItsPointFromAnyRow) {
    test::SceneHarness h;
    CGDISurface& strip = h.p.Surfaces[0];
    const int w = 4;
    ASSERT_TRUE(strip.Create(w, 3 * w));
    for (int y = 0; y < 3 * w; ++y) {
        for (int x = 0; x < w; ++x)
            strip.Row(y)[x] = static_cast<uint16_t>(y + 1);  // blue = row + 1
    }
    EXPECT_EQ(SmallCountdownWidth(h.p), w);
    for (int row : {1, w + 1}) {
        CGDISurface& back = EventSurface(h.p, h.p.BackIndex);
        back.Clear();
        DrawSmallCountdown(h.p, row, 30, 40, 1, 255);  // additive at full strength onto black: a copy
        ProcessEvents(h.p);
        for (int y = 0; y < w; ++y)
            EXPECT_EQ(back.mGDIGetPixel(31, 40 + y), row + y + 1) << row;
        EXPECT_EQ(back.mGDIGetPixel(30, 39), 0);
        EXPECT_EQ(back.mGDIGetPixel(30, 40 + w), 0);
        EXPECT_EQ(back.mGDIGetPixel(30 + w, 40), 0);
    }
}

}  // namespace
}  // namespace tessaly
