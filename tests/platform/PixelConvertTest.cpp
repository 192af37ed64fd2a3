/*
 * Holds the plain conversion from 16-bit to 32-bit pixels to written-out results, then uses it as
 * the reference for the AVX2 one. A wrong plain loop would therefore mislead the AVX2 comparison,
 * so its own tests matter first. Both conversions are run over whole rows and over rows compared
 * with a previous picture.
 */
#include "platform/PixelConvert.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tessaly {
namespace {

TEST(PixelConvert, ChannelsWidenByRepeatingTheirTopBits) {
    // Five bits become eight as (v << 3) | (v >> 2): 1 gives 0x08, 16 gives 0x84 and 31 gives
    // 0xFF. The source's top bit has no effect, so 0x8000 is opaque black like 0x0000.
    const std::pair<uint16_t, uint32_t> cases[] = {
        {0x0000, 0xFF000000}, {0x7FFF, 0xFFFFFFFF}, {0x7C00, 0xFFFF0000}, {0x03E0, 0xFF00FF00},
        {0x001F, 0xFF0000FF}, {0x0421, 0xFF080808}, {0x4210, 0xFF848484}, {0x8000, 0xFF000000},
    };
    for (auto [in, out] : cases) {
        uint32_t got = 0;
        PlainConversion().All(&got, &in, 1);
        EXPECT_EQ(got, out) << std::hex << in;
    }
}

// Only the pixels that differ are written, and the span says from where to where they differ.
TEST(PixelConvert, ChangedWritesOnlyWhereThePicturesDiffer) {
    std::vector<uint16_t> previous(40, 0x1234), now = previous;
    now[5] = 0x7FFF;
    now[31] = 0x0000;
    // The 7 marks pixels never written: those between 5 and 31 keep it although the span covers
    // them. The span's end is exclusive, hence 32.
    std::vector<uint32_t> shown(40, 7);
    EXPECT_EQ(PlainConversion().Changed(shown.data(), now.data(), previous.data(), 40), (RowSpan{5, 32}));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(shown[i], i == 5 ? 0xFFFFFFFFu : i == 31 ? 0xFF000000u : 7u) << i;
    EXPECT_TRUE(PlainConversion().Changed(shown.data(), previous.data(), previous.data(), 40).Empty());
}

// Every value, top bit set or not, at every start and length around the vector widths; the changed
// conversion on random differences, from a window that shows the previous picture.
TEST(PixelConvert, Avx2MatchesThePlainLoopBitForBit) {
    const RowConversion* avx2 = Avx2Conversion();
    if (!avx2) GTEST_SKIP() << "no AVX2 here";
    const RowConversion& plain = PlainConversion();
    std::vector<uint16_t> all(65536 + 40);
    // The multiplier is odd, so the first 65536 products modulo 65536 hit each 16-bit value
    // exactly once, in scattered order.
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint16_t>(i * 40503u);
    std::vector<uint32_t> want(all.size()), got(all.size());
    plain.All(want.data(), all.data(), static_cast<int>(all.size()));
    avx2->All(got.data(), all.data(), static_cast<int>(all.size()));
    ASSERT_EQ(got, want);
    for (int start = 0; start < 3; ++start) {
        for (int count = 0; count <= 40; ++count) {
            // Whole buffers are compared, so a write before start or past start + count shows up
            // as a lost 7.
            std::vector<uint32_t> a(64, 7), b(64, 7);
            plain.All(a.data() + start, all.data() + start, count);
            avx2->All(b.data() + start, all.data() + start, count);
            ASSERT_EQ(a, b) << "start " << start << " count " << count;
        }
    }
    std::mt19937 rng(5);
    for (int round = 0; round < 2000; ++round) {
        const int count = static_cast<int>(rng() % 100);
        std::vector<uint16_t> previous(static_cast<size_t>(count)), now;
        for (uint16_t& v : previous)
            v = static_cast<uint16_t>(rng());
        now = previous;
        // Up to three single-bit flips; two on the same bit cancel out, and count 0 must skip the
        // modulo.
        for (int n = static_cast<int>(rng() % 4); n > 0 && count > 0; --n)
            now[rng() % count] ^= static_cast<uint16_t>(1u << (rng() % 16));
        std::vector<uint32_t> a(static_cast<size_t>(count)), b;
        plain.All(a.data(), previous.data(), count);
        b = a;
        const RowSpan spanA = plain.Changed(a.data(), now.data(), previous.data(), count);
        const RowSpan spanB = avx2->Changed(b.data(), now.data(), previous.data(), count);
        ASSERT_EQ(spanA, spanB) << "round " << round;
        ASSERT_EQ(a, b) << "round " << round;
    }
}

}  // namespace
}  // namespace tessaly
