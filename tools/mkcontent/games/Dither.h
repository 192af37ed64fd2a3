#pragma once
// The game holds pictures in 5-5-5. A soft gradient rounded to those levels falls into bands; an
// ordered dither snaps each channel to one of the 32 levels so that the loader's rounding gives
// back that level and the gradient stays smooth.
#include <algorithm>
#include <cmath>

#include "mkcontent/Image.h"

namespace tessaly::mkcontent {

inline Image DitheredTo555(Image img) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < img.Height; ++y) {
        for (int x = 0; x < img.Width; ++x) {
            uint32_t& c = img.At(x, y);
            const double t = (kBayer[y % 4][x % 4] + 0.5) / 16.0;
            auto level = [t](int v) {
                const int five = std::clamp(static_cast<int>(std::floor(v * 31 / 255.0 + t)), 0, 31);
                return static_cast<int>(std::lround(five * 255 / 31.0));
            };
            c = Argb(A(c), level(R(c)), level(G(c)), level(B(c)));
        }
    }
    return img;
}

}  // namespace tessaly::mkcontent
