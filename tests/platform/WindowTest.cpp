#include "platform/Window.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/PixelConvert.h"
#include "support/ScopedEnv.h"

namespace tessaly {
namespace {

// The SDL window on SDL's dummy display: what it shows after whole, compared and spanned presents
// is every time exactly the last picture, with black around it.
TEST(SdlWindow, PartialPresentsShowExactlyTheLastPicture) {
    test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::string error;
    std::unique_ptr<Window> window = CreateSdlWindow(80, 61, error);
    ASSERT_TRUE(window) << error;
    const int w = 72, h = 50, rowPixels = 74, left = 4, top = 5;
    std::mt19937 rng(3);
    std::vector<uint16_t> picture(static_cast<size_t>(rowPixels) * h);
    for (uint16_t& v : picture)
        v = static_cast<uint16_t>(rng());
    auto expectShown = [&](const std::vector<uint16_t>& pic, const char* what) {
        std::vector<uint32_t> shown;
        int sw = 0, sh = 0;
        ASSERT_TRUE(window->ReadShown(shown, sw, sh));
        ASSERT_EQ(sw, 80);
        ASSERT_EQ(sh, 61);
        for (int y = 0; y < sh; ++y) {
            for (int x = 0; x < sw; ++x) {
                uint32_t want = 0xFF000000;  // black (the top byte is not looked at)
                if (x >= left && x < left + w && y >= top && y < top + h) {
                    PlainConversion().All(&want, &pic[static_cast<size_t>(y - top) * rowPixels + x - left],
                                          1);
                }
                ASSERT_EQ(shown[static_cast<size_t>(y) * sw + x] & 0xFFFFFF, want & 0xFFFFFF)
                    << what << " at " << x << "," << y;
            }
        }
    };
    window->Present(picture.data(), w, h, rowPixels, left, top, {});
    expectShown(picture, "whole");

    // Against the previous picture: a block, single pixels at the row ends, the top bit alone.
    std::vector<uint16_t> next = picture;
    for (int y = 10; y < 20; ++y) {
        for (int x = 30; x < 47; ++x)
            next[static_cast<size_t>(y) * rowPixels + x] ^= 0x1111;
    }
    next[0] ^= 0x0001;
    next[static_cast<size_t>(h - 1) * rowPixels + w - 1] ^= 0x7C00;
    next[static_cast<size_t>(3) * rowPixels + 7] ^= 0x8000;
    PresentChanges changes;
    changes.previous = picture.data();
    window->Present(next.data(), w, h, rowPixels, left, top, changes);
    expectShown(next, "compared");

    // By stretches: the whole of row 2 and two parts of row 40.
    std::vector<uint16_t> third = next;
    for (int x = 0; x < w; ++x)
        third[static_cast<size_t>(2) * rowPixels + x] = static_cast<uint16_t>(x * 300);
    third[static_cast<size_t>(40) * rowPixels + 60] = 0x7FFF;
    third[static_cast<size_t>(40) * rowPixels + 66] = 0x001F;
    std::vector<RowSpan> rows(static_cast<size_t>(h) * kSpansPerRow);
    rows[2 * kSpansPerRow] = {0, w};
    rows[40 * kSpansPerRow] = {55, 61};
    rows[40 * kSpansPerRow + 3] = {64, 70};
    changes = {};
    changes.rows = rows.data();
    window->Present(third.data(), w, h, rowPixels, left, top, changes);
    expectShown(third, "spanned");

    // A new place for the picture redraws everything, whatever the caller says changed.
    changes = {};
    changes.previous = third.data();
    window->Present(third.data(), w, h, rowPixels, 0, 0, changes);
    std::vector<uint32_t> shown;
    int sw = 0, sh = 0;
    ASSERT_TRUE(window->ReadShown(shown, sw, sh));
    uint32_t corner = 0;
    PlainConversion().All(&corner, &third[0], 1);
    EXPECT_EQ(shown[0] & 0xFFFFFF, corner & 0xFFFFFF);
    EXPECT_EQ(shown[static_cast<size_t>(60) * sw + 79] & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace tessaly
