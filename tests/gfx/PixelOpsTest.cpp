#include "gfx/PixelOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tessaly {
namespace {

// Full red and blue without green, (31 << 10) | 31. Rotation must put it where the turned square
// has no source pixel.
constexpr uint16_t kKey = 0x7C1F;

// Packing rounds instead of shifting: 5 * 31 / 255 is 0.61 and becomes 1, where 5 >> 3 would be 0,
// while 4 gives 0.49 and becomes 0. Red sits in bits 10 to 14, green in 5 to 9, blue in 0 to 4.
TEST(PixelOps, Color32To16RoundsToFiveBits) {
    EXPECT_EQ(color32_16(255, 255, 255), 0x7FFF);
    EXPECT_EQ(color32_16(0, 0, 0), 0);
    EXPECT_EQ(color32_16(255, 0, 255), 0x7C1F);
    EXPECT_EQ(color32_16(255, 0, 0), 0x7C00);
    EXPECT_EQ(color32_16(0, 255, 0), 0x03E0);
    EXPECT_EQ(color32_16(128, 128, 128), (16 << 10) | (16 << 5) | 16);
    EXPECT_EQ(color32_16(4, 3, 5), (0 << 10) | (0 << 5) | 1);
}

// dy counts upwards, and the angle grows from down (0) through right (90) and up (180) to left
// (270). (-1, -1000) is 359.94 degrees, which rounds to 360 and must wrap to 0. The zero vector,
// which has no direction, gives 0.
TEST(PixelOps, GetAngleCountsFromStraightDown) {
    struct Case {
        int dx, dy, angle;
    } cases[] = {{0, 1, 180}, {0, -1, 0},     {1, 0, 90},      {-1, 0, 270},  {5, 5, 135},    {-5, 5, 225},
                 {0, 0, 0},   {100, 58, 120}, {-100, 58, 240}, {1, -1000, 0}, {-1, -1000, 0}, {-5, -5, 315}};
    for (const Case& c : cases)
        EXPECT_EQ(GetAngle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

// A picture of a gun: key colour all round, a barrel from the centre straight down (GetAngle 0) and a
// 3 x 3 muzzle mark at its end.
constexpr uint16_t kBarrel = 0x1111, kMuzzle = 0x2222;

// Nothing is clipped here, so n / 2 + muzzleDistance + 1 must stay below n. For n = 152 and a
// distance of 64 the muzzle covers rows 139 to 141.
std::vector<uint16_t> GunPicture(int n, int muzzleDistance) {
    std::vector<uint16_t> p(static_cast<size_t>(n) * n, kKey);
    int c = n / 2;
    for (int y = c; y < c + muzzleDistance; ++y) {
        for (int x = c - 2; x <= c + 2; ++x)
            p[static_cast<size_t>(y) * n + x] = kBarrel;
    }
    // Drawn after the barrel because its first row overlaps the barrel's last one.
    for (int y = c + muzzleDistance - 1; y <= c + muzzleDistance + 1; ++y) {
        for (int x = c - 1; x <= c + 1; ++x)
            p[static_cast<size_t>(y) * n + x] = kMuzzle;
    }
    return p;
}

// Centre of the muzzle pixels in the turned picture.
bool FindMuzzle(const std::vector<uint16_t>& p, int n, double& mx, double& my) {
    // Averaging gives a centre finer than one pixel, even if the turn drops or doubles a muzzle
    // pixel.
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (p[static_cast<size_t>(y) * n + x] == kMuzzle) {
                sx += x;
                sy += y;
                ++count;
            }
        }
    }
    if (count == 0) return false;
    mx = sx / count;
    my = sy / count;
    return true;
}

TEST(PixelOps, TurnedPicturePointsWhereGetAngleSaysItsAngle) {
    for (int n : {188, 152}) {
        const std::vector<uint16_t> gun = GunPicture(n, n / 2 - 12);
        for (float a : {0.0f, 30.0f, 90.0f, 120.0f, 124.0f, 150.0f, 180.0f, 212.0f, 240.0f, 270.0f, 333.0f,
                        -45.0f, -119.0f}) {
            std::vector<uint16_t> turned(gun.size(), 0);
            Rotation(gun.data(), turned.data(), n - 1, n - 1, a, n);
            double mx = 0, my = 0;
            ASSERT_TRUE(FindMuzzle(turned, n, mx, my)) << "angle " << a;
            // With n even the centre falls between two pixels, 75.5 for n = 152, while the barrel
            // is centred on column 76. That half pixel at 64.5 pixels from the centre is 0.44
            // degrees, which the 1.5 degree limit has to absorb.
            double c = (n - 1) / 2.0;
            // The same ray as GetAngle names, measured with dy up.
            double seen = std::atan2(mx - c, -(c - my)) * 180.0 / std::numbers::pi;
            // fmod keeps the sign of its first argument, so 720 is added first: -45 becomes 675
            // and then 315.
            double want = std::fmod(a + 720.0, 360.0);
            // Folds the difference into -180..180. Seen -179 against wanted 180 is -359, plus 540
            // is 181, less 180 is 1 degree, not 359.
            double diff = std::fmod(seen - want + 540.0, 360.0) - 180.0;
            EXPECT_LT(std::abs(diff), 1.5) << "n " << n << " angle " << a << " seen " << seen;
            int reported =
                GetAngle(static_cast<int>(std::lround(mx - c)), static_cast<int>(std::lround(c - my)));
            EXPECT_LE(std::abs((reported - static_cast<int>(want) + 540) % 360 - 180), 2) << "angle " << a;
        }
    }
}

TEST(PixelOps, RotationTurnsAboutTheCentre) {
    const int n = 152;
    std::vector<uint16_t> src(static_cast<size_t>(n) * n);
    // 152 * 152 is 23104, below 30000, so no two source pixels are equal and none is the key
    // (31775). Equal pictures therefore prove that each pixel is in its place.
    for (int i = 0; i < n * n; ++i)
        src[i] = static_cast<uint16_t>(i % 30000 + 1);
    std::vector<uint16_t> dst(src.size(), 0);
    Rotation(src.data(), dst.data(), n - 1, n - 1, 0.0f, n);
    EXPECT_EQ(dst, src);
    Rotation(src.data(), dst.data(), n - 1, n - 1, 180.0f, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            ASSERT_EQ(dst[static_cast<size_t>(y) * n + x],
                      src[static_cast<size_t>(n - 1 - y) * n + (n - 1 - x)]);
        }
    }
    // A clock hand pointing at 12 turned by -90 (clockwise by 90) points at 3; the corners that the
    // turned square leaves uncovered are the key colour.
    std::vector<uint16_t> hand(src.size(), kKey);
    for (int y = 10; y < n / 2; ++y)
        hand[static_cast<size_t>(y) * n + n / 2] = 1;
    Rotation(hand.data(), dst.data(), n - 1, n - 1, -90.0f, n);
    // The turn takes (x, y) to (n - 1 - y, x), so the hand's tip (76, 10) lands at (141, 76).
    // Column n - 12 = 140 lies just inside it.
    EXPECT_EQ(dst[static_cast<size_t>(n / 2) * n + n - 12], 1);
    EXPECT_EQ(dst[static_cast<size_t>(n / 2) * n + 12], kKey);
    Rotation(src.data(), dst.data(), n - 1, n - 1, 45.0f, n);
    // At 45 degrees a corner looks back about 107 pixels along an axis from the centre, well past
    // the half width of 76.
    EXPECT_EQ(dst[0], kKey);
    EXPECT_EQ(dst[static_cast<size_t>(n) * n - 1], kKey);
}

TEST(PixelOps, ZoomSamplesNearestWithCentresAligned) {
    const uint16_t row[] = {1, 2, 3, 4};
    uint16_t wide[8] = {};
    // The numbers are target pitch, source pitch, source height, target height, source width and
    // target width, with pitches in pixels. Target column x reads source column (2x + 1) * 3 / 12,
    // so column 3 reads 21 / 12 = 1, which holds 2.
    myZoom3(wide, row, 8, 4, 1, 1, 3, 6);
    EXPECT_EQ(std::vector<uint16_t>(wide, wide + 6), (std::vector<uint16_t>{1, 1, 2, 2, 3, 3}));
    uint16_t narrow[2] = {};
    myZoom3(narrow, row, 2, 4, 1, 1, 4, 2);
    EXPECT_EQ(std::vector<uint16_t>(narrow, narrow + 2), (std::vector<uint16_t>{2, 4}));
    // 2 x 2 to 4 x 4 repeats each pixel in a 2 x 2 block; the padding of each row is left alone.
    const uint16_t square[] = {5, 6, 7, 8};
    std::vector<uint16_t> big(4 * 6, 9);
    myZoom3(big.data(), square, 6, 2, 2, 4, 2, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint16_t want = x < 4 ? square[(y / 2) * 2 + x / 2] : 9;
            EXPECT_EQ(big[y * 6 + x], want) << x << "," << y;
        }
    }
}

// A row's change as kSpansPerRow stretches: the first one, the rest empty.
std::vector<RowSpan> OneSpanARow(int rows, RowSpan span) {
    std::vector<RowSpan> spans(static_cast<size_t>(rows) * kSpansPerRow);
    for (int y = 0; y < rows; ++y)
        spans[static_cast<size_t>(y) * kSpansPerRow] = span;
    return spans;
}

// myZoomPD against myZoom3 for every table: with nothing in common with the previous frame it is
// myZoom3 exactly; with nothing changed it writes nothing; with some pixels of one row changed, it
// draws at least the destination pixels that sample their blocks and nothing of other rows, and it
// says which stretches of each destination row it drew.
TEST(PixelOps, ZoomSkipsWhatDidNotChange) {
    std::vector<const PixelKernels*> tables = {&PlainKernels()};
    if (Sse4Kernels()) tables.push_back(Sse4Kernels());
    if (Avx2Kernels()) tables.push_back(Avx2Kernels());
    const int sw = 72, sh = 54, dw = 133, dh = 100;
    std::vector<uint16_t> src(static_cast<size_t>(sw) * sh), prev(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        src[i] = static_cast<uint16_t>(i * 7 + 1);
        prev[i] = static_cast<uint16_t>(~src[i]);
    }
    auto sampleX = [&](int x) { return (2 * x + 1) * sw / (2 * dw); };
    auto sampleY = [&](int y) { return (2 * y + 1) * sh / (2 * dh); };
    // Source columns 30..39 lie in the blocks of columns 16..47: the destination columns that sample
    // those.
    RowSpan sampling{dw, dw};
    for (int x = dw - 1; x >= 0; --x) {
        if (sampleX(x) >= 16) sampling.Left = x;
        if (sampleX(x) >= 48) sampling.Right = x;
    }
    ASSERT_FALSE(sampling.Empty());
    std::vector<uint16_t> want(static_cast<size_t>(dw) * dh);
    myZoom3(want.data(), src.data(), dw, sw, sh, dh, sw, dw, PlainKernels());
    for (const PixelKernels* k : tables) {
        std::vector<RowSpan> spans(static_cast<size_t>(dh) * kSpansPerRow, RowSpan{-1, -1});
        std::vector<uint16_t> dst(want.size(), 0xBEEF);
        myZoomPD(dst.data(), src.data(), dw, sw, sh, dh, sw, dw, prev.data(), *k, spans.data());
        EXPECT_EQ(dst, want) << k->Name;
        EXPECT_EQ(spans, OneSpanARow(dh, {0, dw})) << k->Name;
        std::vector<uint16_t> untouched(want.size(), 0xBEEF);
        myZoomPD(untouched.data(), src.data(), dw, sw, sh, dh, sw, dw, src.data(), *k, spans.data());
        EXPECT_EQ(untouched, std::vector<uint16_t>(want.size(), 0xBEEF)) << k->Name;
        EXPECT_EQ(spans, OneSpanARow(dh, {})) << k->Name;
        // Change source row 20 only.
        std::vector<uint16_t> next = src;
        for (int x = 30; x < 40; ++x)
            next[20 * sw + x] ^= 0x0421;
        std::vector<uint16_t> partly(want.size(), 0xBEEF);
        myZoomPD(partly.data(), next.data(), dw, sw, sh, dh, sw, dw, src.data(), *k, spans.data());
        std::vector<uint16_t> full(want.size());
        myZoom3(full.data(), next.data(), dw, sw, sh, dh, sw, dw, PlainKernels());
        for (int y = 0; y < dh; ++y) {
            const bool fromRow20 = sampleY(y) == 20;
            EXPECT_EQ(spans[static_cast<size_t>(y) * kSpansPerRow], fromRow20 ? sampling : RowSpan{})
                << k->Name << " row " << y;
            for (int x = 0; x < dw; ++x) {
                uint16_t got = partly[static_cast<size_t>(y) * dw + x];
                if (!fromRow20) {
                    ASSERT_EQ(got, 0xBEEF) << k->Name << " " << x << "," << y;
                } else if (got != 0xBEEF || (x >= sampling.Left && x < sampling.Right)) {
                    ASSERT_EQ(got, full[static_cast<size_t>(y) * dw + x]) << k->Name << " " << x << "," << y;
                }
            }
        }
    }
}

// Channels round to five bits: pure colours land on 0 and 31, the rest to the nearest step.
TEST(PixelOps, PictureChannelsRoundToFiveBits) {
    const std::pair<uint32_t, uint16_t> cases[] = {
        {0xFF000000, 0x0000}, {0x00FFFFFF, 0x7FFF}, {0xFFFF0000, 0x7C00}, {0x0000FF00, 0x03E0},
        {0x000000FF, 0x001F}, {0x00040404, 0x0000}, {0x00050505, 0x0421}, {0x00808080, 0x4210},
        {0x00FBFBFB, 0x7FFF}, {0x00FAFAFA, 0x7BDE},
    };
    for (auto [in, out] : cases) {
        uint16_t got = 0;
        PlainKernels().FromRgb32(&got, &in, 1);
        EXPECT_EQ(got, out) << std::hex << in;
    }
}

// A row's change by blocks of 16 pixels, for every table, and the stretches made of them: as many
// as the runs of changed blocks up to kSpansPerRow, the narrowest gaps closed first beyond that
// (the leftmost of equal ones), the last block as short as the row.
TEST(PixelOps, ChangedBlocksMakeAtMostEightStretches) {
    std::vector<const PixelKernels*> tables = {&PlainKernels()};
    if (Sse4Kernels()) tables.push_back(Sse4Kernels());
    if (Avx2Kernels()) tables.push_back(Avx2Kernels());
    struct Case {
        int width;
        std::vector<int> differ;  // pixels
        std::vector<RowSpan> want;
    } cases[] = {
        {0, {}, {}},
        {5, {4}, {{0, 5}}},
        {40, {}, {}},
        {40, {0}, {{0, 16}}},
        {40, {39}, {{32, 40}}},
        {40, {15, 16}, {{0, 32}}},
        {40, {0, 39}, {{0, 16}, {32, 40}}},
        {720, {3, 700}, {{0, 16}, {688, 704}}},
        // Across the first word of bits, and a run to the end of a long row.
        {2000, {1000, 1008, 1024}, {{992, 1040}}},
        {4096, {4095, 4000}, {{4000, 4016}, {4080, 4096}}},
        // Ten runs of one block, gaps of 1 to 9 blocks from the left: the two narrowest close.
        {1000,
         {0, 32, 80, 144, 224, 320, 432, 560, 704, 864},
         {{0, 96}, {144, 160}, {224, 240}, {320, 336}, {432, 448}, {560, 576}, {704, 720}, {864, 880}}},
        // Nine runs with equal gaps: the leftmost gap closes.
        {600,
         {0, 32, 64, 96, 128, 160, 192, 224, 256},
         {{0, 48}, {64, 80}, {96, 112}, {128, 144}, {160, 176}, {192, 208}, {224, 240}, {256, 272}}},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> a(static_cast<size_t>(c.width) + 1, 0x1234), b = a;
        for (int x : c.differ)
            b[x] ^= 0x8000;  // the unused top bit counts as a change too
        std::vector<RowSpan> want = c.want;
        want.resize(kSpansPerRow);
        for (const PixelKernels* k : tables) {
            ChangeBits bits;
            std::fill(std::begin(bits), std::end(bits), ~uint64_t{0});  // all cleared by the kernel
            k->ChangedBlocks(a.data(), b.data(), c.width, bits);
            std::vector<RowSpan> got(kSpansPerRow, RowSpan{-1, -1});
            EXPECT_EQ(SpansOfBlocks(bits, c.width, got.data()), static_cast<int>(c.want.size()));
            EXPECT_EQ(got, want) << k->Name << " width " << c.width;
        }
    }
}

TEST(PixelOps, LineDrawsBothEndsAndStaysInside) {
    const int w = 12, h = 9, rp = 14;
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> on;
    } cases[] = {
        {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {2, 5, 2, 3, {{2, 3}, {2, 4}, {2, 5}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {7, 7, 7, 7, {{7, 7}}},
        {-3, 4, 1, 4, {{0, 4}, {1, 4}}},
        {10, 8, 14, 8, {{10, 8}, {11, 8}}},  // past the right edge: not into the row padding
        {5, 7, 5, 12, {{5, 7}, {5, 8}}},
        {100000, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // Two padding columns and one spare row catch writes just past the right and bottom edges,
        // because lit pixels are counted over the whole buffer.
        std::vector<uint16_t> buf(static_cast<size_t>(rp) * (h + 1), 0);
        // myLine takes both x values before both y values, unlike the order in Case.
        myLine(buf.data(), rp, c.x1, c.x2, c.y1, c.y2, w, h);
        size_t lit = 0;
        for (uint16_t p : buf)
            lit += p == kLineColour;
        EXPECT_EQ(lit, c.on.size()) << c.x1 << "," << c.y1;
        for (auto [x, y] : c.on)
            EXPECT_EQ(buf[static_cast<size_t>(y) * rp + x], kLineColour) << x << "," << y;
    }
}

TEST(PixelOps, PolygonFillUsesTheAlternateRule) {
    const int w = 20, h = 20;
    auto fill = [&](std::vector<PolygonPoint> pts) {
        std::vector<uint16_t> buf(static_cast<size_t>(w) * h, 0);
        FillPolygon(buf.data(), w, w, h, pts, 7);
        return buf;
    };
    auto at = [&](const std::vector<uint16_t>& b, int x, int y) { return b[static_cast<size_t>(y) * w + x]; };
    // A square from (2, 2) to (6, 6) covers the pixels 2..5 both ways.
    std::vector<uint16_t> sq = fill({{2, 2}, {6, 2}, {6, 6}, {2, 6}});
    int count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 5;
            EXPECT_EQ(at(sq, x, y), inside ? 7 : 0) << x << "," << y;
            count += at(sq, x, y) == 7;
        }
    }
    EXPECT_EQ(count, 16);
    // A five-pointed star drawn in one stroke: its points are filled, its inner pentagon is not.
    std::vector<PolygonPoint> star;
    // Steps of 144 degrees visit every second point of the star, so the outline crosses itself and
    // encloses the centre twice. The alternate rule leaves such a region empty.
    for (int i = 0; i < 5; ++i) {
        double a = (-90 + 144 * i) * std::numbers::pi / 180;
        star.push_back({static_cast<int>(std::lround(10 + 9 * std::cos(a))),
                        static_cast<int>(std::lround(10 + 9 * std::sin(a)))});
    }
    std::vector<uint16_t> st = fill(star);
    EXPECT_EQ(at(st, 10, 10), 0);
    EXPECT_EQ(at(st, 10, 3), 7);
    // Partly outside: clipped, no writes past the buffer; fewer than three points fill nothing.
    std::vector<uint16_t> big = fill({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
    for (uint16_t p : big)
        ASSERT_EQ(p, 7);
    std::vector<uint16_t> line = fill({{1, 1}, {8, 8}});
    for (uint16_t p : line)
        ASSERT_EQ(p, 0);
}

// Clip edges are inclusive, source right and bottom exclusive. The target starts 5 left of and
// above the clip, so 5 is cut from the source and 30 - 5 = 25 remains. An x of 50 is one past the
// last clip column, 49, and nothing is visible.
TEST(PixelOps, ClipperRectTrimsTargetAndSource) {
    ClipRecord clip{10, 20, 49, 59};
    TargetRecord t;
    t.x = 5;
    t.y = 15;
    SourceRecord s{0, 0, 30, 30};
    ASSERT_TRUE(ClipperRect(clip, t, s));
    EXPECT_EQ(s.left, 5);
    EXPECT_EQ(s.top, 5);
    EXPECT_EQ(s.right, 30);
    EXPECT_EQ(s.bottom, 30);
    EXPECT_EQ(t.left, 10);
    EXPECT_EQ(t.top, 20);
    EXPECT_EQ(t.width, 25);
    EXPECT_EQ(t.height, 25);
    TargetRecord far;
    far.x = 50;
    SourceRecord s2{0, 0, 30, 30};
    EXPECT_FALSE(ClipperRect(clip, far, s2));
    // Scaled by 3, source columns 0..9 cover destination columns 0..29 from the origin.
    TargetRecord z;
    z.x = 0;
    z.y = 30;
    SourceRecord s3{0, 0, 10, 10};
    ASSERT_TRUE(ClipperRect(clip, z, s3, 3.0f));
    // Clipping cuts 10 of 30 target columns. Source column 10 / 3 = 3 is the first one still
    // partly visible, so the source edge is rounded down while the target width stays exact.
    EXPECT_EQ(z.left, 10);
    EXPECT_EQ(z.width, 20);
    EXPECT_EQ(s3.left, 3);
    EXPECT_EQ(s3.right, 10);
    EXPECT_EQ(z.top, 30);
    EXPECT_EQ(z.height, 30);
}

}  // namespace
}  // namespace tessaly
