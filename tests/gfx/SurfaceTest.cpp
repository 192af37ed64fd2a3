/*
 * Checks the surface class from creation and file loading to copies, blends and scaled drawing.
 * Make builds small surfaces from a function of x and y, a drawing call changes one of them, and
 * the result is read back through Row, Pixels or mGDIGetPixel. Copies are compared with a
 * per-pixel model or with the same copy from a separate surface, blends with literal colours. The
 * file tests write their own bitmaps into a temporary folder that the fixture creates before and
 * removes after each test.
 */
#include "gfx/Surface.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "gfx/PixelOps.h"
#include "support/Bmp.h"

namespace tessaly {
namespace {

using PixelAt = std::function<uint16_t(int x, int y)>;

// EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. Padding at the end of a row is not filled from the function.
CGDISurface Make(int w, int h, const PixelAt& at) {
    CGDISurface s;
    EXPECT_TRUE(s.Create(w, h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            s.Row(y)[x] = at(x, y);
    }
    return s;
}

// Distinct, never the key: 1 + x + 64 y.
uint16_t Numbered(int x, int y) {
    // Values are distinct for widths up to 64: one step right adds 1, one step down adds 64, so
    // (10, 10) holds 651.
    return static_cast<uint16_t>(1 + x + 64 * y);
}

// Goes row by row and leaves out the padding, so surfaces can be compared by their visible pixels.
// An empty surface gives an empty list.
std::vector<uint16_t> Pixels(const CGDISurface& s) {
    std::vector<uint16_t> out;
    for (int y = 0; y < s.Height(); ++y)
        out.insert(out.end(), s.Row(y), s.Row(y) + s.Width());
    return out;
}

// The stream is a temporary, so the file is flushed and closed before the function returns and the
// test can read it at once. Binary mode keeps newline bytes as they are.
void WriteBmp(const std::string& path, int w, int h, const std::function<uint32_t(int, int)>& rgbAt) {
    std::ofstream(path, std::ios::binary) << test::EncodeBmp(w, h, rgbAt);
}

class SurfaceFiles : public ::testing::Test {
protected:
    // The test's name is part of the folder name, so file tests running side by side do not delete
    // each other's files.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tessaly-surface-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

// The pitch is in bytes: two per pixel, rounded up to a multiple of 4, so width 5 needs 10 and
// gets 12. Create must also reset the key colour, the font and the clip rectangle, whose right and
// bottom edges are inclusive.
TEST(Surface, CreateGivesPitchBlackPixelsAndDefaults) {
    struct Case {
        int w, h, pitch;
    } cases[] = {{5, 4, 12}, {6, 4, 12}, {1, 1, 4}, {2, 3, 4}, {7, 2, 16}, {724, 544, 1448}};
    for (const Case& c : cases) {
        CGDISurface s;
        s.TranColor = 5;
        auto owner = std::make_shared<int>(0);
        // The aliasing constructor makes a non-null font pointer without building a font. It
        // really points to an int and must not be dereferenced; it is there to show that Create
        // clears it.
        s.SelectedFont = std::shared_ptr<const Font>(owner, reinterpret_cast<const Font*>(owner.get()));
        ASSERT_TRUE(s.Create(c.w, c.h));
        EXPECT_EQ(s.pitch(), c.pitch) << c.w;
        EXPECT_EQ(s.Width(), c.w);
        EXPECT_EQ(s.Height(), c.h);
        EXPECT_EQ(s.TranColor, 0x7C1F);
        EXPECT_EQ(s.SelectedFont, nullptr);
        EXPECT_EQ(s.Clipper().right, c.w - 1);
        EXPECT_EQ(s.Clipper().bottom, c.h - 1);
        for (int y = 0; y < c.h; ++y) {
            // Runs to the pitch rather than the width, so the padding has to be black too.
            for (int x = 0; x < s.pitch() / 2; ++x)
                ASSERT_EQ(s.Row(y)[x], 0);
        }
    }
}

// One surface was never created and the other failed to be created with width 0. Both must be
// harmless as source, as mask and, for the first, as target. A released surface has to behave in
// the same way.
TEST(Surface, EmptySurfacesDrawNothing) {
    CGDISurface empty, zero, dst = Make(8, 8, Numbered);
    EXPECT_FALSE(zero.Create(0, 5));
    EXPECT_TRUE(zero.empty());
    CGDISurface src = Make(4, 4, [](int, int) { return uint16_t{7}; });
    const auto before = Pixels(dst);
    for (const CGDISurface* from : {&empty, &zero}) {
        dst.Blt(*from, 0, 0);
        dst.FastBlt(*from, 0, 0);
        dst.BltZoom(*from, 0, 0, 4, 4, 2.0f);
        dst.EffectBlt(*from, 0, 0, 0, 128);
        dst.EffectBltClipAlpha(src, 0, 0, 0, 0, 4, 4, *from, 32);
        dst.EffectBltClipAlpha(*from, 0, 0, 0, 0, 4, 4, src, 32);
    }
    EXPECT_EQ(Pixels(dst), before);
    // Drawing into an empty surface, and reading it, touch no memory.
    empty.Blt(src, 0, 0);
    empty.FillColor(255, 255, 255);
    empty.Clear();
    EXPECT_EQ(empty.mGDIGetPixel(0, 0), 0);
    CGDISurface released = Make(4, 4, Numbered);
    released.Release();
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(released.Width(), 0);
    dst.Blt(released, 0, 0);
    EXPECT_EQ(Pixels(dst), before);
}

// Keyed and opaque copies of a 30 x 30 source (top, left, bottom, right edges) at many places,
// against a pixel-by-pixel model: destination (X, Y) inside the clip shows source (X - x, Y - y)
// when that lies inside the source rectangle.
TEST(Surface, BlitsClipAtEveryEdge) {
    struct Case {
        const char* what;
        int x, y, top, left, bottom, right;
        int clipL, clipT, clipR, clipB;
    } cases[] = {
        {"inside", 10, 12, 0, 0, 30, 30, 0, 0, 79, 59},
        {"negative position", -10, -10, 0, 0, 30, 30, 0, 0, 79, 59},
        {"past the right", 65, 5, 0, 0, 30, 30, 0, 0, 79, 59},
        {"past the bottom", 5, 45, 0, 0, 30, 30, 0, 0, 79, 59},
        {"past the left only", -25, 20, 0, 0, 30, 30, 0, 0, 79, 59},
        {"past the top only", 20, -29, 0, 0, 30, 30, 0, 0, 79, 59},
        {"fully right", 80, 0, 0, 0, 30, 30, 0, 0, 79, 59},
        {"fully below", 0, 60, 0, 0, 30, 30, 0, 0, 79, 59},
        {"fully left", -30, 0, 0, 0, 30, 30, 0, 0, 79, 59},
        {"fully above", 0, -30, 0, 0, 30, 30, 0, 0, 79, 59},
        {"sub-rectangle", 3, 4, 5, 6, 17, 20, 0, 0, 79, 59},
        {"sub-rectangle partly out", -8, -9, 5, 6, 17, 20, 0, 0, 79, 59},
        {"edges beyond the source", 0, 0, -5, -5, 50, 50, 0, 0, 79, 59},
        {"empty edges", 0, 0, 10, 10, 10, 20, 0, 0, 79, 59},
        {"small clip", 15, 10, 0, 0, 30, 30, 20, 15, 35, 25},
        {"clip beyond the surface", -5, 40, 0, 0, 30, 30, -100, -100, 1000, 1000},
        {"inverted clip", 5, 5, 0, 0, 30, 30, 30, 30, 10, 10},
    };
    // Source numbers stay below 1900 and the background starts at 0x4000, so a wrong pixel cannot
    // pass for the right one. The keyed diagonals run through the whole source and meet each
    // clipped edge.
    const CGDISurface src = Make(30, 30, [](int x, int y) {
        return (x + y) % 7 == 0 ? uint16_t{0x7C1F} : Numbered(x, y);  // keyed diagonals
    });
    const PixelAt background = [](int x, int y) { return static_cast<uint16_t>(0x4000 + x + 100 * y); };
    for (const Case& c : cases) {
        for (bool keyed : {false, true}) {
            // A fresh target for each run, so that pixels from an earlier copy cannot hide a
            // missing one.
            CGDISurface dst = Make(80, 60, background);
            dst.SetClipper(c.clipL, c.clipT, c.clipR, c.clipB);
            if (keyed) {
                dst.BltClip(src, c.x, c.y, c.top, c.left, c.bottom, c.right);
            } else {
                dst.FastBltClip(src, c.x, c.y, c.top, c.left, c.bottom, c.right);
            }
            for (int Y = 0; Y < 60; ++Y) {
                for (int X = 0; X < 80; ++X) {
                    uint16_t want = background(X, Y);
                    int sx = X - c.x, sy = Y - c.y;
                    // Clip edges include their last column and row, while the source's right and
                    // bottom edges do not. An inverted clip contains no point, so nothing is
                    // expected to change.
                    bool inClip = X >= c.clipL && X <= c.clipR && Y >= c.clipT && Y <= c.clipB;
                    // Edges outside the source are cut back to it, so -5..50 behaves like 0..30.
                    bool inRect = sx >= std::max(c.left, 0) && sx < std::min(c.right, 30) &&
                                  sy >= std::max(c.top, 0) && sy < std::min(c.bottom, 30);
                    if (inClip && inRect && (!keyed || src.Row(sy)[sx] != 0x7C1F)) want = src.Row(sy)[sx];
                    ASSERT_EQ(dst.Row(Y)[X], want)
                        << c.what << (keyed ? " keyed" : " opaque") << " at " << X << "," << Y;
                }
            }
        }
    }
}

TEST(Surface, DestinationPointIsWhereTheSourceOriginLands) {
    // A 40-row band (rows 40..59) drawn with its top edge at y = 100 passes y = 100 - 40.
    CGDISurface src = Make(50, 80, Numbered), dst;
    ASSERT_TRUE(dst.Create(200, 200));
    dst.FastBltClip(src, 42, 100 - 40, 40, 0, 60, 50);
    // Source row 40 lands at 60 + 40 = 100 and row 59 at 119; column 49 lands at 42 + 49 = 91.
    // Rows 99 and 120 stay black.
    EXPECT_EQ(dst.mGDIGetPixel(42, 100), src.mGDIGetPixel(0, 40));
    EXPECT_EQ(dst.mGDIGetPixel(91, 119), src.mGDIGetPixel(49, 59));
    EXPECT_EQ(dst.mGDIGetPixel(42, 99), 0);
    EXPECT_EQ(dst.mGDIGetPixel(42, 120), 0);
    // A 30 x 30 source at (720, 0) of a 720-wide surface draws nothing; at (-10, -10) its lower right
    // 20 x 20 part.
    CGDISurface wide, small = Make(30, 30, Numbered);
    ASSERT_TRUE(wide.Create(720, 40));
    wide.Blt(small, 720, 0);
    for (uint16_t p : Pixels(wide))
        ASSERT_EQ(p, 0);
    wide.Blt(small, -10, -10);
    EXPECT_EQ(wide.mGDIGetPixel(0, 0), small.mGDIGetPixel(10, 10));
    EXPECT_EQ(wide.mGDIGetPixel(19, 19), small.mGDIGetPixel(29, 29));
    EXPECT_EQ(wide.mGDIGetPixel(20, 0), 0);
    EXPECT_EQ(wide.mGDIGetPixel(0, 20), 0);
}

// A plain top-down copy would fail for the shift (0, 2): row 2 would overwrite row 4 before row 4
// was read. A shift of (3, 0) has the same problem within a row. The expected picture comes from
// an untouched second surface, where no overlap is possible.
TEST(Surface, CopyWithinOneSurfaceReadsBeforeItWrites) {
    // Shifted right, left, down and up by less than the copied size, so rows and runs overlap.
    const int shifts[][2] = {{3, 0}, {-5, 0}, {0, 2}, {0, -3}, {7, 1}, {-1, -1}};
    for (auto [dx, dy] : shifts) {
        CGDISurface s = Make(150, 12, Numbered);
        const CGDISurface before = Make(150, 12, Numbered);
        s.FastBltClip(s, dx, dy, 2, 10, 9, 140);
        CGDISurface want = Make(150, 12, Numbered);
        want.FastBltClip(before, dx, dy, 2, 10, 9, 140);
        EXPECT_EQ(Pixels(s), Pixels(want)) << dx << "," << dy;
    }
}

TEST(Surface, KeyColourIsTheSourcesOwn) {
    CGDISurface src = Make(4, 1, [](int x, int) { return std::array<uint16_t, 4>{0x7C1F, 1, 2, 0x1234}[x]; });
    CGDISurface dst = Make(4, 1, [](int, int) { return uint16_t{9}; });
    dst.Blt(src, 0, 0);
    EXPECT_EQ(Pixels(dst), (std::vector<uint16_t>{9, 1, 2, 0x1234}));
    // With another key the magenta pixel becomes an ordinary colour and is copied. The last pixel
    // already holds 0x1234 from the first copy, so the blend below, on a fresh target, is what
    // shows it being skipped.
    src.TranColor = 0x1234;
    dst.Blt(src, 0, 0);
    EXPECT_EQ(Pixels(dst), (std::vector<uint16_t>{0x7C1F, 1, 2, 0x1234}));
    // The key holds for the blends as well, not for the opaque copy.
    dst = Make(4, 1, [](int, int) { return uint16_t{9}; });
    dst.EffectBlt(src, 0, 0, 0, 255);
    EXPECT_EQ(Pixels(dst), (std::vector<uint16_t>{0x7C1F, 1, 2, 9}));
    dst.FastBlt(src, 0, 0);
    EXPECT_EQ(Pixels(dst), (std::vector<uint16_t>{0x7C1F, 1, 2, 0x1234}));
}

uint16_t Rgb(int r, int g, int b) {
    return static_cast<uint16_t>((r << 10) | (g << 5) | b);
}

// Each channel is worked out separately and fractions are dropped. Alpha 64 from 31 towards 0
// leaves 31 * 191 / 255 = 23.2, so 23. In the additive and subtractive modes the scaled source is
// cut down first: 31 * 128 / 255 is 15.6, becomes 15, and 31 - 15 gives 16. Sums stop at 31 and
// differences at 0, so channels never spill into each other.
TEST(Surface, BlendsAtExtremesAndMidValues) {
    struct Case {
        const char* what;
        int mode, amount;
        uint16_t src, dst, want;
    } cases[] = {
        {"alpha 0 keeps the destination", 0, 0, Rgb(31, 31, 31), Rgb(3, 4, 5), Rgb(3, 4, 5)},
        {"alpha 255 is the source", 0, 255, Rgb(31, 7, 0), Rgb(3, 4, 5), Rgb(31, 7, 0)},
        {"alpha 128", 0, 128, Rgb(31, 31, 31), Rgb(0, 0, 0), Rgb(15, 15, 15)},
        {"alpha 128 downwards", 0, 128, Rgb(0, 0, 0), Rgb(31, 31, 31), Rgb(15, 15, 15)},
        {"alpha 64", 0, 64, Rgb(31, 0, 16), Rgb(0, 31, 16), Rgb(7, 23, 16)},
        {"additive 0", 1, 0, Rgb(31, 31, 31), Rgb(3, 4, 5), Rgb(3, 4, 5)},
        {"additive 255 saturates", 1, 255, Rgb(10, 20, 31), Rgb(30, 5, 0), Rgb(31, 25, 31)},
        {"additive 128", 1, 128, Rgb(10, 20, 31), Rgb(30, 5, 0), Rgb(31, 15, 15)},
        {"subtractive 0", 2, 0, Rgb(31, 31, 31), Rgb(3, 4, 5), Rgb(3, 4, 5)},
        {"subtractive 255 stops at black", 2, 255, Rgb(10, 20, 31), Rgb(30, 5, 31), Rgb(20, 0, 0)},
        {"subtractive 128", 2, 128, Rgb(10, 20, 31), Rgb(30, 5, 31), Rgb(25, 0, 16)},
        {"mode 3 draws nothing", 3, 255, Rgb(31, 31, 31), Rgb(3, 4, 5), Rgb(3, 4, 5)},
        {"mode -1 draws nothing", -1, 255, Rgb(31, 31, 31), Rgb(3, 4, 5), Rgb(3, 4, 5)},
    };
    for (const Case& c : cases) {
        // Odd width so the SIMD loops' tails are covered as well as their bodies.
        CGDISurface src = Make(21, 3, [&](int, int) { return c.src; });
        CGDISurface dst = Make(21, 3, [&](int, int) { return c.dst; });
        dst.EffectBlt(src, c.mode, 0, 0, c.amount);
        for (uint16_t p : Pixels(dst))
            ASSERT_EQ(p, c.want) << c.what;
        CGDISurface clipped = Make(21, 3, [&](int, int) { return c.dst; });
        // The four edges come as top, left, bottom, right: row 1, columns 2 to 18. The neighbours
        // to the left and above must keep the target colour.
        clipped.EffectBltClip(src, 0, 0, c.amount, 1, 2, 2, 19, c.mode);
        EXPECT_EQ(clipped.mGDIGetPixel(2, 1), c.want) << c.what;
        EXPECT_EQ(clipped.mGDIGetPixel(1, 1), c.dst) << c.what;
        EXPECT_EQ(clipped.mGDIGetPixel(2, 0), c.dst) << c.what;
    }
}

// The mask's brightness, up to 31, and the level, up to 32, both scale the blend. A white mask at
// level 16 gives 31 * 16 / 32 = 15.5, so 15; a grey mask of 16 at full level gives 31 * 16 / 31 =
// 16. Levels outside 0..32 act like the nearer end.
TEST(Surface, MaskBlendFollowsMaskAndLevel) {
    struct Case {
        const char* what;
        uint16_t mask;
        int level;
        uint16_t want;  // source white, destination black
    } cases[] = {
        {"white at full level is the source", Rgb(31, 31, 31), 32, Rgb(31, 31, 31)},
        {"white at half level", Rgb(31, 31, 31), 16, Rgb(15, 15, 15)},
        {"white at level 0", Rgb(31, 31, 31), 0, 0},
        {"black mask", 0, 32, 0},
        {"grey 16", Rgb(16, 16, 16), 32, Rgb(16, 16, 16)},
        {"magenta counts as clear", 0x7C1F, 32, 0},
        {"levels past 32 are full", Rgb(31, 31, 31), 40, Rgb(31, 31, 31)},
        {"negative levels draw nothing", Rgb(31, 31, 31), -3, 0},
    };
    CGDISurface src = Make(19, 2, [](int, int) { return Rgb(31, 31, 31); });
    for (const Case& c : cases) {
        CGDISurface mask = Make(19, 2, [&](int, int) { return c.mask; });
        CGDISurface dst;
        ASSERT_TRUE(dst.Create(19, 2));
        dst.EffectBltClipAlpha(src, 0, 0, 0, 0, 2, 19, mask, c.level);
        for (uint16_t p : Pixels(dst))
            ASSERT_EQ(p, c.want) << c.what;
    }
    // EffectBltClipAlpha2 is level 32, and a mask smaller than the source limits the blend.
    CGDISurface smallMask = Make(5, 1, [](int, int) { return Rgb(31, 31, 31); });
    CGDISurface dst;
    ASSERT_TRUE(dst.Create(19, 2));
    // The mask is 5 x 1 and the source lands at x = 3, so only columns 3 to 7 of row 0 may change.
    dst.EffectBltClipAlpha2(src, 3, 0, 0, 0, 2, 19, smallMask);
    EXPECT_EQ(dst.mGDIGetPixel(3, 0), Rgb(31, 31, 31));
    EXPECT_EQ(dst.mGDIGetPixel(7, 0), Rgb(31, 31, 31));
    EXPECT_EQ(dst.mGDIGetPixel(8, 0), 0);
    EXPECT_EQ(dst.mGDIGetPixel(3, 1), 0);
}

TEST(Surface, FillColorCoversEveryPixel) {
    CGDISurface s;
    ASSERT_TRUE(s.Create(7, 5));
    s.FillColor(255, 255, 255);
    for (int y = 0; y < 5; ++y) {
        // Filling includes the padding: width 7 has a pitch of 16 bytes, so eight pixels per row
        // are checked.
        for (int x = 0; x < s.pitch() / 2; ++x)
            ASSERT_EQ(s.Row(y)[x], 0x7FFF) << x << "," << y;
    }
    s.FillColor(255, 0, 255);
    EXPECT_EQ(s.mGDIGetPixel(6, 4), 0x7C1F);
    s.Clear();
    EXPECT_EQ(s.mGDIGetPixel(6, 4), 0);
    EXPECT_EQ(s.mGDIGetPixel(7, 0), 0);  // outside reads black
    EXPECT_EQ(s.mGDIGetPixel(-1, 0), 0);
}

TEST(Surface, BltZoomScalesAndClipsWithTheScale) {
    CGDISurface src =
        Make(2, 2, [](int x, int y) { return x == 1 && y == 1 ? uint16_t{0x7C1F} : Numbered(x, y); });
    CGDISurface dst;
    ASSERT_TRUE(dst.Create(8, 8));
    // The last two integers are the bottom and right edges of the source rectangle, in that order.
    // Source (1, 1) holds the key, so its 2 x 2 block at (3, 3) stays black.
    dst.BltZoom(src, 1, 1, 2, 2, 2.0f);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint16_t want = 0;
            if (x >= 1 && x < 5 && y >= 1 && y < 5) {
                int sx = (x - 1) / 2, sy = (y - 1) / 2;
                want = sx == 1 && sy == 1 ? 0 : Numbered(sx, sy);
            }
            ASSERT_EQ(dst.mGDIGetPixel(x, y), want) << x << "," << y;
        }
    }
    // Partly left of the surface: the visible part keeps its scaled place.
    CGDISurface left;
    ASSERT_TRUE(left.Create(8, 8));
    CGDISurface wide = Make(4, 1, Numbered);
    // The four source pixels cover target columns -3 to 4. Column 0 shows source (0 + 3) / 2 = 1,
    // its second half, so column 1 must already show source 2. Restarting the scale at the surface
    // edge would show source 1 twice.
    left.BltZoom(wide, -3, 0, 1, 4, 2.0f);
    EXPECT_EQ(left.mGDIGetPixel(0, 0), Numbered(1, 0));
    EXPECT_EQ(left.mGDIGetPixel(1, 0), Numbered(2, 0));
    EXPECT_EQ(left.mGDIGetPixel(4, 0), Numbered(3, 0));
    EXPECT_EQ(left.mGDIGetPixel(5, 0), 0);
    // Scale 1 is the keyed copy of the rectangle; a scale of 0 or below draws nothing.
    CGDISurface one, none;
    ASSERT_TRUE(one.Create(4, 4));
    ASSERT_TRUE(none.Create(4, 4));
    one.BltZoom(src, 0, 0, 2, 1, 1.0f);
    EXPECT_EQ(one.mGDIGetPixel(0, 1), Numbered(0, 1));
    EXPECT_EQ(one.mGDIGetPixel(1, 0), 0);
    none.BltZoom(src, 0, 0, 2, 2, 0.0f);
    none.BltZoom(src, 0, 0, 2, 2, -1.0f);
    for (uint16_t p : Pixels(none))
        ASSERT_EQ(p, 0);
    // Half size takes every other pixel.
    CGDISurface big = Make(8, 8, Numbered), half;
    ASSERT_TRUE(half.Create(4, 4));
    // Column 1 reads source column 1 / 0.5 = 2, the first of the two it stands for. The
    // centre-aligned myZoom3 would read (2 * 1 + 1) * 8 / 8 = 3, so the two kinds of scaling are
    // not interchangeable.
    half.BltZoom(big, 0, 0, 8, 8, 0.5f);
    EXPECT_EQ(half.mGDIGetPixel(1, 2), Numbered(2, 4));
    EXPECT_EQ(half.mGDIGetPixel(3, 3), Numbered(6, 6));
}

// The full colours must come out exact, because the key is compared for equality: a magenta that
// was one step off would be drawn instead of skipped.
TEST_F(SurfaceFiles, ReadConvertsPureColoursExactly) {
    const uint32_t colours[] = {0xFFFFFF, 0x000000, 0xFF00FF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    const uint16_t want[] = {0x7FFF, 0, 0x7C1F, 0x7C00, 0x03E0, 0x001F, Rgb(16, 16, 16)};
    WriteBmp(Path("pure.bmp"), 7, 2, [&](int x, int) { return colours[x]; });
    CGDISurface s;
    ASSERT_TRUE(s.Read(Path("pure.bmp")));
    EXPECT_EQ(s.Width(), 7);
    EXPECT_EQ(s.Height(), 2);
    EXPECT_EQ(s.pitch(), 16);
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(s.mGDIGetPixel(x, 1), want[x]) << x;
    // The loaded magenta is the default key: a keyed copy skips it.
    CGDISurface dst = Make(7, 2, [](int, int) { return uint16_t{5}; });
    dst.Blt(s, 0, 0);
    EXPECT_EQ(dst.mGDIGetPixel(2, 0), 5);
    EXPECT_EQ(dst.mGDIGetPixel(3, 0), 0x7C00);
    // A missing or damaged file leaves the surface as it was.
    std::ofstream(Path("bad.bmp")) << "BM not a picture";
    // The bad file starts with the right two letters, so checking the signature alone is not
    // enough. The size and a pixel of the earlier picture are read afterwards to show that a
    // failed Read does not clear the surface.
    EXPECT_FALSE(s.Read(Path("missing.bmp")));
    EXPECT_FALSE(s.Read(Path("bad.bmp")));
    EXPECT_EQ(s.Width(), 7);
    EXPECT_EQ(s.mGDIGetPixel(0, 0), 0x7FFF);
}

// The band height is the file height divided by n, rounded down, and leftover rows at the bottom
// belong to no band: 81 rows in two bands give 40 each and drop row 80.
TEST_F(SurfaceFiles, LoadImageBandsCutsStackedBands) {
    struct Case {
        int n, height, bandHeight;
    } cases[] = {{2, 81, 40}, {2, 4, 2}, {3, 10, 3}, {3, 9, 3}, {4, 11, 2}, {4, 3, 0}};
    for (const Case& c : cases) {
        // Row y of the file is red 3 y and blue 255 - 3 y, so every row tells which it is.
        std::string file = Path("bands" + std::to_string(c.n) + "_" + std::to_string(c.height) + ".bmp");
        WriteBmp(file, 5, c.height,
                 [](int, int y) { return static_cast<uint32_t>((3 * y) << 16 | (255 - 3 * y)); });
        CGDISurface s[4];
        s[3] = Make(3, 3, Numbered);  // stays as it is when n < 4
        ASSERT_TRUE(LoadImageBands(file, &s[0], &s[1], &s[2], &s[3], c.n)) << c.n;
        for (int b = 0; b < 4; ++b) {
            // Surfaces beyond n are not touched: the fourth keeps its 3 x 3 picture and the others
            // stay empty.
            if (b >= c.n) {
                EXPECT_EQ(s[b].Width(), b == 3 ? 3 : 0) << "band " << b << " of " << c.n;
                continue;
            }
            // Three rows cannot fill four bands. The call still succeeds, but each band becomes
            // empty, including the fourth, which held a picture before.
            if (c.bandHeight == 0) {
                EXPECT_TRUE(s[b].empty());
                continue;
            }
            ASSERT_EQ(s[b].Width(), 5);
            ASSERT_EQ(s[b].Height(), c.bandHeight);
            for (int y = 0; y < c.bandHeight; ++y) {
                int fileRow = b * c.bandHeight + y;
                uint16_t want = color32_16(3 * fileRow, 0, 255 - 3 * fileRow);
                ASSERT_EQ(s[b].mGDIGetPixel(4, y), want) << "n " << c.n << " band " << b << " row " << y;
            }
        }
    }
    CGDISurface a, b;
    EXPECT_FALSE(LoadImageBands(Path("missing.bmp"), &a, &b, nullptr, nullptr, 2));
    WriteBmp(Path("five.bmp"), 2, 10, [](int, int) { return 0u; });
    // Five bands are refused although the file is readable. Neither failed call may put anything
    // into a.
    EXPECT_FALSE(LoadImageBands(Path("five.bmp"), &a, &b, nullptr, nullptr, 5));
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(
        LoadImageBands(Path("five.bmp"), &a, nullptr, nullptr, nullptr, 2));  // a missing band is skipped
    EXPECT_EQ(a.Height(), 5);
}

}  // namespace
}  // namespace tessaly
