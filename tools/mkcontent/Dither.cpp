/*
 * Reduces each colour channel to 32 levels, spreading the rounding error over a repeating 4 by 4
 * threshold pattern and leaving alpha unchanged.
 */
#include "mkcontent/Dither.h"

#include <algorithm>
#include <cmath>

namespace tessaly::mkcontent {

Image DitherTo5Bits(const Image& img) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Image out = img;
    for (int y = 0; y < img.Height; ++y) {
        for (int x = 0; x < img.Width; ++x) {
            const uint32_t c = img.At(x, y);
            const double t = (kBayer[y % 4][x % 4] + 0.5) / 16.0;
            auto level = [t](int v) {
                // A value that is one of the 32 levels already (a flat colour) stays exactly as it is.
                const int exact = static_cast<int>(std::lround(v * 31 / 255.0));
                if (std::lround(exact * 255 / 31.0) == v) return v;
                // With v = 100, v * 31 / 255 is 12.16, so only the cells with kBayer 13, 14 or 15
                // go up to level 13 (107); the rest take level 12 (99).
                const int five = std::clamp(static_cast<int>(std::floor(v * 31 / 255.0 + t)), 0, 31);
                return static_cast<int>(std::lround(five * 255 / 31.0));
            };
            out.At(x, y) = Argb(A(c), level(R(c)), level(G(c)), level(B(c)));
        }
    }
    return out;
}

}  // namespace tessaly::mkcontent
