/*
 * Checks font slots, text measuring and text drawing on small in-memory surfaces. For measuring
 * and drawing, InitFonts fills a table for edition 0 or 1, Create gives the surface its pixels and
 * SelectFont puts a slot at a pixel size on it, before any text call. Drawing is judged from the
 * resulting 16-bit pixels through Ink, so no reference picture is needed.
 */
#include "gfx/Text.h"

#include <gtest/gtest.h>

#include "platform/Font.h"

namespace tessaly {
namespace {

struct Box {
    // The edges start inverted, so the first inked pixel sets all four; a blank surface leaves
    // right and bottom at -1. Edges are inclusive: ink in columns 5 to 8 gives left 5 and right 8.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The bounding box of the pixels that differ from the fill.
Box Ink(const CGDISurface& s, uint16_t background) {
    Box b;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.mGDIGetPixel(x, y) == background) continue;
            b.left = std::min(b.left, x), b.right = std::max(b.right, x);
            b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

TEST(Text, SlotsFollowTheEdition) {
    FontTable chinese, latin;
    InitFonts(chinese, 0);
    InitFonts(latin, 1);
    EXPECT_EQ(chinese.Slots[2].Name, "\xE5\xAE\x8B\xE4\xBD\x93");
    EXPECT_EQ(chinese.Slots[2].CharSet, 134);
    EXPECT_EQ(latin.Slots[2].Name, "Tahoma");
    EXPECT_EQ(latin.Slots[2].CharSet, 0);
    for (int slot : {0, 1, 3})
        EXPECT_EQ(latin.Slots[slot].Weight, 400);
}

TEST(Text, ChineseInterfaceTextIsDrawnInTheSansFaceOfThePictures) {
    for (const char* name : {"\xE5\xAE\x8B\xE4\xBD\x93", "SimSun"}) {
        auto font = Font::Open({name, 15, 400, false, false, false, 134});
        ASSERT_TRUE(font) << name;
        // The assertion above ends the test before a null font could be dereferenced here.
        EXPECT_NE(font->FaceFile().find("NotoSansCJK"), std::string::npos)
            << name << ": " << font->FaceFile();
    }
}

TEST(Text, MeasureStacksLinesAndEmptyTextIsNothing) {
    FontTable fonts;
    InitFonts(fonts, 1);
    CGDISurface s;
    s.Create(200, 100);
    SelectFont(fonts, s, 2, 15);
    TextRect one = MeasureText("Tessaly", s);
    TextRect two = MeasureText("Tessaly\r\nab", s);
    EXPECT_GT(one.right, 20);
    EXPECT_EQ(one.bottom, 15);
    // The width is that of the widest line, so the short second line adds nothing, while the
    // height grows by the font size per line: 2 * 15 = 30.
    EXPECT_EQ(two.right, one.right);
    EXPECT_EQ(two.bottom, 30);
    EXPECT_EQ(MeasureText("", s).right, 0);
    EXPECT_LT(MeasureText("ab", s).right, MeasureText("abab", s).right);
}

TEST(Text, DrawsInsideItsCellInTheGivenColour) {
    for (int edition : {0, 1}) {
        FontTable fonts;
        InitFonts(fonts, edition);
        CGDISurface s;
        s.Create(300, 80);
        s.FillColor(255, 255, 255);
        SelectFont(fonts, s, 2, 18);
        // Latin and Chinese characters (the Chinese ones in the Latin edition come from a fall-back face).
        const std::string text = "Ag \xE4\xBD\xA0\xE5\xA5\xBD";
        const TextRect size = MeasureText(text, s);
        ASSERT_TRUE(DrawTextAt(s, text, 10, 20, 0x0000FF));  // red as 0x00BBGGRR
        // White keeps five bits per channel: 255 becomes 31, and three of those make 0x7FFF. Red
        // sits in the top five bits, so full red is 31 << 10, or 0x7C00.
        const Box ink = Ink(s, 0x7FFF);
        EXPECT_GE(ink.left, 9) << edition;
        EXPECT_LE(ink.right, 10 + size.right + 1) << edition;
        EXPECT_GE(ink.top, 18) << edition;
        EXPECT_LE(ink.bottom, 20 + 18 + 1) << edition;
        // Without this lower bound, a text that lost most of its glyphs would still pass the four
        // edge checks.
        EXPECT_GT(ink.right - ink.left, size.right / 2) << edition;
        // Somewhere the glyphs cover pixels fully: pure red.
        bool red = false;
        for (int y = 0; y < s.Height() && !red; ++y)
            for (int x = 0; x < s.Width() && !red; ++x)
                red = s.mGDIGetPixel(x, y) == 0x7C00;
        EXPECT_TRUE(red) << edition;
    }
}

TEST(Text, NothingToDrawOnWithoutPixelsOrFont) {
    FontTable fonts;
    InitFonts(fonts, 1);
    CGDISurface empty;
    SelectFont(fonts, empty, 2, 15);
    // This surface has a font but no pixels, the next one pixels but no font; either lack makes
    // DrawTextAt return false.
    EXPECT_FALSE(DrawTextAt(empty, "x", 0, 0, 0));
    CGDISurface noFont;
    noFont.Create(10, 10);
    EXPECT_FALSE(DrawTextAt(noFont, "x", 0, 0, 0));
    // Drawing past every edge stays inside the surface.
    CGDISurface small;
    small.Create(8, 8);
    SelectFont(fonts, small, 0, 40);
    EXPECT_TRUE(DrawTextAt(small, "WWW", -20, -10, 0xFFFFFF));
    EXPECT_TRUE(DrawTextAt(small, "WWW", 6, 6, 0xFFFFFF));
}

}  // namespace
}  // namespace tessaly
