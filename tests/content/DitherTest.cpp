// The two ways the generator brings pictures down to the game's 5-5-5 colour.
#include "mkcontent/Dither.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tessaly::mkcontent {
namespace {

bool OnALevel(int v) {
    return static_cast<int>(std::lround(std::lround(v * 31 / 255.0) * 255 / 31.0)) == v;
}

// A dark sky's gradient, 96 x 64, with a flat patch of an exact level, a see-through patch and a
// half-transparent edge.
Image Sky() {
    Image img(96, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x)
            img.At(x, y) = Argb(255, 46 + y * 40 / 64, 60 + y * 39 / 64, 104 + y * 50 / 64);
    }
    for (int y = 8; y < 16; ++y) {
        for (int x = 8; x < 24; ++x)
            img.At(x, y) = Argb(255, 66, 132, 33);  // all three on levels 8, 16 and 4
        for (int x = 40; x < 56; ++x)
            img.At(x, y) = 0;
        img.At(60, y) = Argb(128, 101, 77, 200);
    }
    return img;
}

double Luma(uint32_t c) {
    return 0.299 * R(c) + 0.587 * G(c) + 0.114 * B(c);
}

TEST(Dither, BothReachLevelsKeepFlatColoursAndLeaveWhatCannotBeSeen) {
    const Image sky = Sky();
    const std::pair<const char*, std::function<Image(const Image&)>> ways[] = {{"ordered", DitherTo5Bits},
                                                                               {"diffused", DiffuseTo5Bits}};
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        const Image out = way(sky);
        ASSERT_EQ(out.Pixels.size(), sky.Pixels.size());
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 96; ++x) {
                const uint32_t c = out.At(x, y), s = sky.At(x, y);
                ASSERT_EQ(A(c), A(s)) << x << "," << y;
                if (A(s) == 0) continue;
                ASSERT_TRUE(OnALevel(R(c)) && OnALevel(G(c)) && OnALevel(B(c))) << x << "," << y;
                // One level at most from the colour asked for; diffusion may go one more to keep
                // the brightness where another channel could not.
                for (auto [got, want] : {std::pair{R(c), R(s)}, {G(c), G(s)}, {B(c), B(s)}})
                    ASSERT_LE(std::abs(got - want), name[0] == 'o' ? 9 : 17) << x << "," << y;
            }
        }
        EXPECT_EQ(out.At(10, 10), sky.At(10, 10));
        EXPECT_EQ(out.At(50, 10), 0u);
    }
}

TEST(Dither, TheOrderedOneDependsOnlyOnThePixelAndItsPlace) {
    // What the game 13 buttons rely on: a piece cut from a picture after dithering it whole is the
    // same as that picture's own dithered pixels, whatever else the picture holds.
    Image a = Sky(), b = Sky();
    for (int x = 0; x < 96; ++x)
        b.At(x, 40) = Argb(255, 200, 10, 90);
    const Image da = DitherTo5Bits(a), db = DitherTo5Bits(b);
    for (int y = 0; y < 64; ++y) {
        if (y == 40) continue;
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ(da.At(x, y), db.At(x, y)) << x << "," << y;
    }
}

TEST(Dither, DiffusionKeepsTheSkysBrightnessWithLessGrainThanTheOrderedPattern) {
    Image sky(96, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x)
            sky.At(x, y) = Argb(255, 46 + y * 40 / 64, 60 + y * 39 / 64, 104 + y * 50 / 64);
    }
    // The brightness error per pixel, and that of each 8 x 8 block (what the eye averages).
    auto errors = [&](const Image& out) {
        double pixel = 0, block = 0;
        int blocks = 0;
        for (int by = 0; by < 64; by += 8) {
            for (int bx = 0; bx < 96; bx += 8) {
                double sum = 0;
                for (int y = by; y < by + 8; ++y) {
                    for (int x = bx; x < bx + 8; ++x) {
                        const double d = Luma(out.At(x, y)) - Luma(sky.At(x, y));
                        pixel += d * d;
                        sum += d;
                    }
                }
                block = std::max(block, std::abs(sum / 64));
                ++blocks;
            }
        }
        return std::pair{std::sqrt(pixel / (96 * 64)), block};
    };
    const auto [orderedPixel, orderedBlock] = errors(DitherTo5Bits(sky));
    const auto [diffusedPixel, diffusedBlock] = errors(DiffuseTo5Bits(sky));
    EXPECT_LT(diffusedBlock, 1.0);  // of 255
    EXPECT_LT(orderedBlock, 2.0);
    EXPECT_LT(diffusedPixel, orderedPixel * 0.8);
}

}  // namespace
}  // namespace tessaly::mkcontent
