#include "mkcontent/Dither.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessaly::mkcontent {

Image DitherTo5Bits(const Image& img) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Image out = img;
    for (int y = 0; y < img.Height; ++y) {
        for (int x = 0; x < img.Width; ++x) {
            const uint32_t c = img.At(x, y);
            // Green, which carries most of the brightness, steps up where red and blue step down:
            // the three channels never all jump at the same pixel, so a dark gradient shows far
            // less of the pattern.
            const double t = (kBayer[y % 4][x % 4] + 0.5) / 16.0, mirrored = 1 - t;
            auto level = [](int v, double t) {
                // A value that is one of the 32 levels already (a flat colour) stays exactly as it is.
                const int exact = static_cast<int>(std::lround(v * 31 / 255.0));
                if (std::lround(exact * 255 / 31.0) == v) return v;
                const int five = std::clamp(static_cast<int>(std::floor(v * 31 / 255.0 + t)), 0, 31);
                return static_cast<int>(std::lround(five * 255 / 31.0));
            };
            out.At(x, y) = Argb(A(c), level(R(c), mirrored), level(G(c), t), level(B(c), mirrored));
        }
    }
    return out;
}

namespace {

constexpr double kLevel = 255 / 31.0;

int FiveBitValue(int level) {
    return static_cast<int>(std::lround(level * 255 / 31.0));
}

bool IsFiveBitValue(int v) {
    return FiveBitValue(static_cast<int>(std::lround(v * 31 / 255.0))) == v;
}

}  // namespace

Image DiffuseTo5Bits(const Image& img) {
    Image out = img;
    const int w = img.Width;
    // The error still to place, for this row and the next (one pixel of margin on either side).
    std::vector<double> err(2 * 3 * static_cast<size_t>(w + 2), 0.0);
    auto error = [&](int y, int x, int ch) -> double& {
        return err[(static_cast<size_t>(y & 1) * (w + 2) + static_cast<size_t>(x + 1)) * 3 + ch];
    };
    for (int y = 0; y < img.Height; ++y) {
        for (int x = -1; x <= w; ++x) {
            for (int ch = 0; ch < 3; ++ch)
                error(y + 1, x, ch) = 0;
        }
        // Serpentine, so that no direction of its own shows.
        const bool rightward = y % 2 == 0;
        const int dir = rightward ? 1 : -1;
        for (int i = 0; i < w; ++i) {
            const int x = rightward ? i : w - 1 - i;
            const uint32_t c = img.At(x, y);
            if (A(c) == 0) continue;  // nothing shows there, and nothing is carried across it
            const int in[3] = {R(c), G(c), B(c)};
            double want[3];
            int low[3];
            bool fixed[3];
            for (int ch = 0; ch < 3; ++ch) {
                // A channel already on one of the levels (a flat colour) stays exactly as it is.
                fixed[ch] = IsFiveBitValue(in[ch]);
                want[ch] = fixed[ch] ? in[ch] : in[ch] + error(y, x, ch);
                low[ch] = fixed[ch] ? static_cast<int>(std::lround(in[ch] * 31 / 255.0))
                                    : std::clamp(static_cast<int>(std::floor(want[ch] * 31 / 255.0)), 0, 30);
            }
            // Of the (at most) eight combinations of the levels below and above, the one whose
            // brightness is nearest, with a small weight on the colour so it does not drift.
            double best = 0;
            int pick[3] = {low[0], low[1], low[2]};
            for (int m = 0; m < 8; ++m) {
                int lv[3];
                double d[3];
                bool allowed = true;
                for (int ch = 0; ch < 3; ++ch) {
                    const int up = (m >> ch) & 1;
                    if (fixed[ch] && up) allowed = false;
                    lv[ch] = low[ch] + up;
                    d[ch] = FiveBitValue(lv[ch]) - want[ch];
                }
                if (!allowed) continue;
                const double luma = 0.299 * d[0] + 0.587 * d[1] + 0.114 * d[2];
                const double cost = 4 * luma * luma + 0.25 * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                if (m == 0 || cost < best) {
                    best = cost;
                    for (int ch = 0; ch < 3; ++ch)
                        pick[ch] = lv[ch];
                }
            }
            int v[3];
            for (int ch = 0; ch < 3; ++ch) {
                v[ch] = FiveBitValue(pick[ch]);
                if (fixed[ch]) continue;
                // What one pixel passes on stays within a level, so no error runs away.
                const double e = std::clamp(want[ch] - v[ch], -kLevel, kLevel);
                error(y, x + dir, ch) += e * 7 / 16;
                error(y + 1, x - dir, ch) += e * 3 / 16;
                error(y + 1, x, ch) += e * 5 / 16;
                error(y + 1, x + dir, ch) += e * 1 / 16;
            }
            out.At(x, y) = Argb(A(c), v[0], v[1], v[2]);
        }
    }
    return out;
}

}  // namespace tessaly::mkcontent
