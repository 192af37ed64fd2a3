#include "play/TurnedPictures.h"

#include <gtest/gtest.h>

#include "core/Program.h"
#include "gfx/Surface.h"
#include "ui/EventQueue.h"

namespace tessaly {
namespace {

// A 9 x 9 arrow pointing down from the centre: the column x = 4 below it.
void DrawDownArrow(CGDISurface& s) {
    s.Create(9, 9);
    for (int y = 4; y < 9; ++y)
        s.Row(y)[4] = 0x7FFF;
}

TEST(TurnedPictures, TurnsInGetAngleSense) {
    CGDISurface src, dst;
    DrawDownArrow(src);
    dst.Create(9, 9);
    ASSERT_TRUE(TurnSurface(src, dst, 90.0f, 9));
    // GetAngle 90 is straight right: the arrow now runs from the centre to the right edge.
    for (int x = 4; x < 9; ++x)
        EXPECT_EQ(dst.Row(4)[x], 0x7FFF) << x;
    EXPECT_EQ(dst.Row(8)[4], 0);
    ASSERT_TRUE(TurnSurface(src, dst, 180.0f, 9));
    EXPECT_EQ(dst.Row(0)[4], 0x7FFF);
}

TEST(TurnedPictures, RefusesPicturesOfAnotherLayout) {
    CGDISurface src, dst, wide, shortOne;
    DrawDownArrow(src);
    dst.Create(9, 9);
    wide.Create(12, 9);
    shortOne.Create(9, 5);
    EXPECT_FALSE(TurnSurface(CGDISurface(), dst, 90.0f, 9));  // a picture that did not load
    EXPECT_FALSE(TurnSurface(wide, dst, 90.0f, 9));           // rows of another length
    EXPECT_FALSE(TurnSurface(shortOne, dst, 90.0f, 9));       // fewer rows than turned
    EXPECT_FALSE(TurnSurface(src, wide, 90.0f, 9));
    EXPECT_FALSE(TurnSurface(src, src, 90.0f, 9));  // in place
    EXPECT_EQ(dst.Row(4)[8], 0);                    // nothing was drawn

    Program p;
    EventSurface(p, 100) = std::move(wide);
    EXPECT_FALSE(MakeTurnedSeries(p, 100, 110, 0, 90, 4, 9));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(EventSurface(p, 110 + k).Width(), 9);  // made all the same, black
        EXPECT_EQ(EventSurface(p, 110 + k).Row(0)[0], 0);
    }
    DrawDownArrow(EventSurface(p, 100));
    EXPECT_TRUE(MakeTurnedSeries(p, 100, 110, 0, 90, 4, 9));
    EXPECT_EQ(EventSurface(p, 110).Row(8)[4], 0x7FFF);  // 0: as drawn
    EXPECT_EQ(EventSurface(p, 111).Row(4)[8], 0x7FFF);  // 90: right
    EXPECT_EQ(EventSurface(p, 112).Row(0)[4], 0x7FFF);  // 180: up
    EXPECT_EQ(EventSurface(p, 113).Row(4)[0], 0x7FFF);  // 270: left
}

}  // namespace
}  // namespace tessaly
