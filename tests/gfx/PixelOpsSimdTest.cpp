// The SIMD tables against the plain loops, bit for bit, on seeded random composites.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gfx/PixelOps.h"

namespace tessaly {
namespace {

// A getter that yields null is left out, so a caller sees an empty vector when neither table
// exists and skips its test. When both exist, both are checked, not just the wider one.
std::vector<const PixelKernels*> SimdTables() {
    std::vector<const PixelKernels*> t;
    if (Sse4Kernels()) t.push_back(Sse4Kernels());
    if (Avx2Kernels()) t.push_back(Avx2Kernels());
    return t;
}

// A picture with its row stride kept apart from its width. The stride is counted in pixels, while
// the blits take it in bytes, hence rowBytes(); the zoom functions and pointer sums below use
// rowPixels directly.
struct Buffer {
    int width = 0, height = 0, rowPixels = 0;
    std::vector<uint16_t> pixels;
    int rowBytes() const { return rowPixels * 2; }
};

// Random pixels with long runs of the key and of equal values, so the SIMD loops' whole-run shortcuts
// are taken as well as their mixed paths; values include the unused top bit.
Buffer RandomBuffer(std::mt19937& rng, int w, int h, uint16_t key, bool maskLike) {
    // The stride is the width rounded up to even: 5 gives 6, 4 stays 4. The padding pixel is
    // filled at random like the rest, so a write that strays into it shows up when whole buffers
    // are compared.
    Buffer b{w, h, (w + 1) & ~1, {}};
    b.pixels.resize(static_cast<size_t>(b.rowPixels) * h);
    std::uniform_int_distribution<int> any(0, 0xFFFF), kind(0, 9), run(1, 40);
    const uint16_t greys[] = {0, 0x7FFF, 0x4210, 0x7C1F, 0x03E0, 0x0020};
    size_t i = 0;
    while (i < b.pixels.size()) {
        // One draw of 0 to 9 settles both value and run length. In a picture 0 to 2 give the key;
        // in a mask 0 to 3 pick the first four greys and 4 to 6 give 0x7FFF. The remaining draws
        // give a random value.
        int k = kind(rng);
        uint16_t v = maskLike ? (k < 4 ? greys[k % 6] : (k < 7 ? greys[1] : static_cast<uint16_t>(any(rng))))
                              : (k < 3 ? key : static_cast<uint16_t>(any(rng)));
        // Even kinds make a run of 1 to 40 pixels and odd ones a single pixel, so a picture gets
        // long key runs from 0 and 2 and lone key pixels from 1. Runs ignore row ends and may wrap
        // into the next row.
        int n = k % 2 == 0 ? run(rng) : 1;
        for (int j = 0; j < n && i < b.pixels.size(); ++j, ++i)
            b.pixels[i] = k == 9 ? static_cast<uint16_t>(any(rng)) : v;
    }
    return b;
}

// Each round draws one composite, runs it through the plain table on a copy of the destination,
// then through each SIMD table on a fresh copy, and compares the whole buffers.
TEST(PixelOpsSimd, BlitsMatchThePlainLoopsBitForBit) {
    const std::vector<const PixelKernels*> tables = SimdTables();
    if (tables.empty()) GTEST_SKIP() << "built without SIMD";
    // The fixed seed makes a run repeatable, so the round number in a failure message leads back
    // to the same composite. Adding or reordering draws changes every later round.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> size(1, 90), op(0, 7), pick(0, 9);
    // Indexed by pick, which gives 0 to 9, so the table must keep at least ten entries.
    const int amounts[] = {0, 1, 2, 64, 127, 128, 129, 200, 254, 255};
    int drawn = 0;
    for (int round = 0; round < 3000; ++round) {
        const uint16_t key = pick(rng) < 8 ? 0x7C1F : static_cast<uint16_t>(rng());
        Buffer dst = RandomBuffer(rng, size(rng), size(rng) / 2 + 1, key, false);
        Buffer src = RandomBuffer(rng, size(rng), size(rng) / 2 + 1, key, false);
        // Same size as the source, and so the same stride, because s.left and s.top address both
        // in the mask blit.
        Buffer mask = RandomBuffer(rng, src.width, src.height, key, true);
        // Right and bottom are inclusive here, hence the minus one, whereas the source rectangle
        // below ends one past its last pixel.
        ClipRecord clip{0, 0, dst.width - 1, dst.height - 1};
        if (pick(rng) < 3)
            clip = {dst.width / 4, dst.height / 3, dst.width - 1 - dst.width / 5, dst.height - 1};
        TargetRecord t;
        // Anywhere from just off the left or top edge to just off the right or bottom one.
        t.x = std::uniform_int_distribution<int>(-src.width, dst.width)(rng);
        t.y = std::uniform_int_distribution<int>(-src.height, dst.height)(rng);
        SourceRecord s{std::uniform_int_distribution<int>(0, src.width - 1)(rng),
                       std::uniform_int_distribution<int>(0, src.height - 1)(rng), src.width, src.height};
        // Trims t and s in place, and the blits below rely on the trimmed left, top, width and
        // height. Rounds where nothing is visible are dropped before an operation is drawn.
        if (!ClipperRect(clip, t, s)) continue;
        ++drawn;
        const int o = op(rng);
        const int amount = amounts[pick(rng)];
        const int level = std::uniform_int_distribution<int>(-1, 33)(rng);
        // No 16-bit pixel can equal -1, so in about one round in ten no source pixel matches the
        // key.
        const int useKey = pick(rng) == 0 ? -1 : key;
        // All random choices are made before this point and the lambda draws none, so each table
        // gets the same operation with the same arguments.
        auto run = [&](const PixelKernels& k, Buffer& d) {
            switch (o) {
                case 0:
                    GDIBlt_16(d.pixels.data(), d.rowBytes(), t, src.pixels.data(), src.rowBytes(), s.left,
                              s.top, useKey, k);
                    break;
                case 1:
                    GDIBltFast_16(d.pixels.data(), d.rowBytes(), t, src.pixels.data(), src.rowBytes(), s.left,
                                  s.top, k);
                    break;
                case 2:
                    GDIAlphaBlend_16(d.pixels.data(), d.rowBytes(), t, src.pixels.data(), src.rowBytes(),
                                     s.left, s.top, useKey, amount, k);
                    break;
                case 3:
                    GDIAdditive_16(d.pixels.data(), d.rowBytes(), t, src.pixels.data(), src.rowBytes(),
                                   s.left, s.top, useKey, amount, k);
                    break;
                case 4:
                    GDISubitive_16(d.pixels.data(), d.rowBytes(), t, src.pixels.data(), src.rowBytes(),
                                   s.left, s.top, useKey, amount, k);
                    break;
                case 5:
                    GDIAlphaBlendByAlphaChannel2_16(d.pixels.data(), d.rowBytes(), t, src.pixels.data(),
                                                    src.rowBytes(), s.left, s.top, mask.pixels.data(),
                                                    mask.rowBytes(), level, k);
                    break;
                case 6:
                    // Fills from the clipped corner to the end of the buffer, padding included.
                    // With a stride of 6, 4 rows and a corner at column 2 of row 1, it starts at
                    // pixel 8 and covers 24 - 6 - 2 = 16.
                    GDIMemset(d.pixels.data() + static_cast<size_t>(t.top) * d.rowPixels + t.left,
                              static_cast<size_t>(d.pixels.size()) -
                                  static_cast<size_t>(t.top) * d.rowPixels - t.left,
                              key, k);
                    break;
                default: {
                    // Straight through the row kernels, with amounts the blits never pass on.
                    uint16_t* row = d.pixels.data() + static_cast<size_t>(t.top) * d.rowPixels + t.left;
                    const uint16_t* from =
                        src.pixels.data() + static_cast<size_t>(s.top) * src.rowPixels + s.left;
                    // Both kernels work on the same single row, so Mask blends over what Alpha has
                    // just written and a difference in either one reaches the comparison.
                    k.Alpha(row, from, t.width, key, 255);
                    k.Mask(row, from, mask.pixels.data(), t.width, 32);
                }
            }
        };
        Buffer want = dst;
        run(PlainKernels(), want);
        for (const PixelKernels* k : tables) {
            // Starts again from the untouched destination, since the blending operations depend on
            // the pixels already there.
            Buffer got = dst;
            run(*k, got);
            // Only serves the failure message. It is an index into the buffer with padding, so
            // dividing by the destination's stride gives the row and the remainder the column.
            size_t first = 0;
            while (first < got.pixels.size() && got.pixels[first] == want.pixels[first])
                ++first;
            ASSERT_EQ(got.pixels, want.pixels)
                << "first difference at " << first << " " << k->Name << " round " << round << " op " << o
                << " amount " << amount << " level " << level << " at " << t.left << "," << t.top << " size "
                << t.width << "x" << t.height;
        }
    }
    // Guards against the check going hollow: if a change to the sizes or positions made most
    // rounds invisible, the loop would still pass while comparing little.
    EXPECT_GT(drawn, 1000);  // the composites that show something are most of the check
}

// Checks in two steps: the plain skipping zoom must equal a plain full zoom, and then each SIMD
// table must match the plain results in pixels and in reported stretches.
TEST(PixelOpsSimd, ZoomMatchesThePlainLoopsBitForBit) {
    const std::vector<const PixelKernels*> tables = SimdTables();
    if (tables.empty()) GTEST_SKIP() << "built without SIMD";
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> srcSize(1, 120), factor(50, 400), pick(0, 9);
    for (int round = 0; round < 400; ++round) {
        const int sw = srcSize(rng), sh = srcSize(rng) / 2 + 1;
        // Scales from half to four times the size, with up to 9 extra columns so the two
        // directions rarely share a ratio. A source width of 1 at 50 percent would come to 0,
        // which the max lifts to 1.
        const int dw = std::max(1, sw * factor(rng) / 100 + pick(rng)),
                  dh = std::max(1, sh * factor(rng) / 100);
        Buffer src = RandomBuffer(rng, sw, sh, 0x7C1F, false);
        Buffer prev = src;
        // Some rounds change nothing, some a few pixels, some everything.
        const int mode = pick(rng) % 3;
        for (size_t i = 0; i < prev.pixels.size(); ++i) {
            // The XOR constant is not zero, so each pixel it touches really differs. Mode 1
            // changes about one pixel in fifty.
            if (mode == 2 || (mode == 1 && rng() % 50 == 0)) prev.pixels[i] ^= 0x1234;
        }
        const int dstRow = (dw + 1) & ~1;
        std::vector<uint16_t> start(static_cast<size_t>(dstRow) * dh, 0xBEEF);
        // Puts the previous frame's scaled picture in place first. myZoomPD leaves unchanged parts
        // alone, so without this they would still hold 0xBEEF and could not match a full zoom.
        myZoom3(start.data(), prev.pixels.data(), dstRow, prev.rowPixels, sh, dh, sw, dw, PlainKernels());
        std::vector<uint16_t> want = start;
        std::vector<RowSpan> wantSpans(static_cast<size_t>(dh) * kSpansPerRow);
        myZoomPD(want.data(), src.pixels.data(), dstRow, src.rowPixels, sh, dh, sw, dw, prev.pixels.data(),
                 PlainKernels(), wantSpans.data());
        std::vector<uint16_t> full(start.size(), 0xBEEF);
        myZoom3(full.data(), src.pixels.data(), dstRow, src.rowPixels, sh, dh, sw, dw, PlainKernels());
        ASSERT_EQ(want, full) << "plain skipping, round " << round;
        // Outside its stretches a row is what the previous frame's scaling left there.
        for (int y = 0; y < dh; ++y) {
            for (int x = 0; x < dw; ++x) {
                bool inside = false;
                for (int k = 0; k < kSpansPerRow; ++k) {
                    // Each destination row owns kSpansPerRow consecutive slots. Right is
                    // exclusive, so an empty stretch contains no x and unused slots need no
                    // special case.
                    const RowSpan& span = wantSpans[static_cast<size_t>(y) * kSpansPerRow + k];
                    inside = inside || (x >= span.Left && x < span.Right);
                }
                if (inside) continue;
                const size_t at = static_cast<size_t>(y) * dstRow + x;
                // Compares the two full zooms, not the skipping one: a pixel outside the stretches
                // must be the same in both frames, or the report has missed a change.
                ASSERT_EQ(full[at], start[at])
                    << "outside the span at " << x << "," << y << " round " << round;
            }
        }
        for (const PixelKernels* k : tables) {
            std::vector<uint16_t> got = start;
            std::vector<RowSpan> spans(static_cast<size_t>(dh) * kSpansPerRow);
            myZoomPD(got.data(), src.pixels.data(), dstRow, src.rowPixels, sh, dh, sw, dw, prev.pixels.data(),
                     *k, spans.data());
            ASSERT_EQ(got, want) << k->Name << " " << sw << "x" << sh << " to " << dw << "x" << dh;
            ASSERT_EQ(spans, wantSpans) << k->Name << " " << sw << "x" << sh << " to " << dw << "x" << dh;
            // Begins with the same filler as full, so the padding column must be left alone by
            // both for the vectors to be equal.
            std::vector<uint16_t> fresh(start.size(), 0xBEEF);
            myZoom3(fresh.data(), src.pixels.data(), dstRow, src.rowPixels, sh, dh, sw, dw, *k);
            ASSERT_EQ(fresh, full) << k->Name << " " << sw << "x" << sh << " to " << dw << "x" << dh;
        }
    }
}

TEST(PixelOpsSimd, ChangedBlocksMatchThePlainLoops) {
    const std::vector<const PixelKernels*> tables = SimdTables();
    if (tables.empty()) GTEST_SKIP() << "built without SIMD";
    std::mt19937 rng(99);
    // Widths start at 0 for the empty row and pass 1024, where 64 blocks of 16 pixels fill the
    // first 64-bit word and a second one comes into use.
    std::uniform_int_distribution<int> width(0, 1100), count(0, 12);
    for (int round = 0; round < 3000; ++round) {
        const int w = width(rng);
        std::vector<uint16_t> a(static_cast<size_t>(w)), b;
        for (uint16_t& v : a)
            v = static_cast<uint16_t>(rng());
        b = a;
        // Flips single bits, the smallest change a kernel must notice. Two flips may cancel out,
        // which does no harm because the expected bits come from the plain loop. The width test
        // avoids a remainder by zero.
        for (int n = count(rng); n > 0 && w > 0; --n)
            b[rng() % w] ^= static_cast<uint16_t>(1u << (rng() % 16));
        ChangeBits want, got;
        PlainKernels().ChangedBlocks(a.data(), b.data(), w, want);
        for (const PixelKernels* k : tables) {
            // Setting all bits beforehand shows whether the kernel clears the words beyond the
            // row's last block, as the comparison covers the whole array.
            std::fill(std::begin(got), std::end(got), ~uint64_t{0});
            k->ChangedBlocks(a.data(), b.data(), w, got);
            ASSERT_TRUE(std::equal(std::begin(want), std::end(want), got))
                << k->Name << " width " << w << " round " << round;
        }
    }
}

// Every 24-bit colour (the top byte set or not) at every length around the vector widths.
TEST(PixelOpsSimd, PictureRowsConvertLikeThePlainLoop) {
    const std::vector<const PixelKernels*> tables = SimdTables();
    if (tables.empty()) GTEST_SKIP() << "built without SIMD";
    std::vector<uint32_t> colours(1 << 16);
    std::vector<uint16_t> want(colours.size()), got(colours.size());
    // Each pass fixes the red byte and runs through all 65536 green and blue pairs, 256 passes
    // covering the 24-bit colours. The top byte is set for odd values: red 0x12 with 0x3457
    // becomes 0xFF123457.
    for (uint32_t high = 0; high < 256; ++high) {
        for (uint32_t low = 0; low < colours.size(); ++low)
            colours[low] = (high << 16) | low | ((low & 1) ? 0xFF000000u : 0);
        PlainKernels().FromRgb32(want.data(), colours.data(), static_cast<int>(colours.size()));
        for (const PixelKernels* k : tables) {
            k->FromRgb32(got.data(), colours.data(), static_cast<int>(colours.size()));
            ASSERT_EQ(got, want) << k->Name << " red " << high;
        }
    }
    // Short rows exercise the leftover pixels after the last full vector, from starts shifted by
    // one and three elements. At most elements 1 to 40 of the 48 are written, so the 7s around
    // them reveal a write outside the row.
    for (const PixelKernels* k : tables) {
        for (int count = 0; count <= 40; ++count) {
            std::vector<uint16_t> a(48, 7), b(48, 7);
            PlainKernels().FromRgb32(a.data() + 1, colours.data() + 3, count);
            k->FromRgb32(b.data() + 1, colours.data() + 3, count);
            ASSERT_EQ(a, b) << k->Name << " count " << count;
        }
    }
}

}  // namespace
}  // namespace tessaly
