#include "mkcontent/Backdrops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessaly::mkcontent {

namespace {

constexpr int kW = 720, kH = 540;

// A deterministic hash of a few integers to [0, 1).
double Hash(uint32_t seed, int a, int b = 0) {
    uint32_t h =
        seed * 0x9E3779B1u ^ static_cast<uint32_t>(a) * 0x85EBCA77u ^ static_cast<uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0x1000000);
}

double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

// Smooth value noise in -1..1 with cells of `scale` pixels.
double ValueNoise(uint32_t seed, double x, double y, double scale) {
    const double fx = x / scale, fy = y / scale;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    auto v = [&](int a, int b) { return Hash(seed, a, b) * 2 - 1; };
    const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// One-dimensional noise in -1..1 along a line coordinate, cells of `scale` pixels.
double LineNoise(uint32_t seed, double u, double scale) {
    const double f = u / scale;
    const int i = static_cast<int>(std::floor(f));
    const double t = Smooth(f - i);
    const double a = Hash(seed, i) * 2 - 1, b = Hash(seed, i + 1) * 2 - 1;
    return a + (b - a) * t;
}

// The fine texture at a pixel, about -1..1: threads, grain or strokes, never a shape.
double Texture(const std::string& kind, uint32_t seed, int x, int y) {
    const double grain = Hash(seed + 7, x, y) * 2 - 1;
    if (kind == "linen") {
        // Threads across and along, each a little lighter or darker, slubs along their length.
        const double across = LineNoise(seed + 1, y, 1.6) * (0.6 + 0.4 * ValueNoise(seed + 2, x, y, 23));
        const double along = LineNoise(seed + 3, x, 1.6) * (0.6 + 0.4 * ValueNoise(seed + 4, x, y, 29));
        return 0.45 * across + 0.45 * along + 0.25 * grain;
    }
    if (kind == "hatch") {
        // Fine strokes on the diagonal, in short runs.
        const double u = (x + y) * 0.7071, v = (x - y) * 0.7071;
        const double stroke = LineNoise(seed + 1, v, 1.8) * (0.5 + 0.5 * ValueNoise(seed + 2, u, v, 17));
        return 0.75 * stroke + 0.3 * grain;
    }
    if (kind == "weave") {
        // A basket weave of 6-pixel squares, threads alternating direction, each softly rounded.
        const int cx = x / 6, cy = y / 6;
        const bool acrossThread = (cx + cy) % 2 == 0;
        const double along = acrossThread ? (y % 6) / 5.0 : (x % 6) / 5.0;
        const double round = std::sin(along * 3.14159) * 2 - 1.2;
        return 0.45 * round + 0.3 * grain + 0.25 * (Hash(seed + 5, cx, cy) * 2 - 1);
    }
    if (kind == "streak") {
        // Long, soft horizontal streaks, as brushed or combed.
        const double streak = LineNoise(seed + 1, y + 9 * ValueNoise(seed + 2, x, y, 140), 2.2) *
                              (0.5 + 0.5 * ValueNoise(seed + 3, x, y * 4, 90));
        return 0.7 * streak + 0.35 * grain;
    }
    // grain
    const double fine = 0.5 * (grain + (Hash(seed + 8, x / 2, y / 2) * 2 - 1));
    return 0.8 * fine + 0.3 * ValueNoise(seed + 9, x, y, 5);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool ParseHex(const std::string& s, uint32_t& out) {
    if (s.size() != 6) return false;
    out = 0;
    for (char c : s) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        out = out * 16 + static_cast<uint32_t>(d);
    }
    return true;
}

// The 5-bit level the program keeps of an 8-bit channel.
int FiveBits(int c) {
    return (c * 31 + 127) / 255;
}

// The level a 5-bit channel keeps after the half-level blend onto black.
int Halved(int five) {
    return (five * 129) >> 8;
}

}  // namespace

std::string ParseBackdrop(const std::vector<std::string>& f, BackdropSpec& spec) {
    if (f.size() != 5) return "five fields expected: top, bottom, texture, strength, seed";
    if (!ParseHex(f[0], spec.Top) || !ParseHex(f[1], spec.Bottom)) return "colours are six hex digits";
    static const char* kKinds[] = {"linen", "grain", "hatch", "weave", "streak"};
    if (std::find(std::begin(kKinds), std::end(kKinds), f[2]) == std::end(kKinds))
        return "unknown texture " + f[2];
    spec.Texture = f[2];
    spec.Strength = std::atof(f[3].c_str());
    spec.Seed = static_cast<uint32_t>(std::strtoul(f[4].c_str(), nullptr, 10));
    if (spec.Strength < 0 || spec.Strength > 3) return "strength is 0..3 screen levels";
    // What the player sees is the picture at half level: no channel can be lighter than that.
    for (uint32_t c : {spec.Top, spec.Bottom}) {
        for (int shift : {16, 8, 0}) {
            if (static_cast<int>((c >> shift) & 0xFF) > 0x78)
                return "a channel above 78 cannot be shown at half level";
        }
    }
    return {};
}

Image DrawBackdrop(const BackdropSpec& spec) {
    // The wanted picture in screen levels (0..15.5 per channel, as the player will see it), then
    // error-diffused to whole levels, each written as the 8-bit value in the middle of the two
    // 5-bit levels that halve to it, so that neither the JPEG's small errors nor the rounding of
    // the program move it.
    std::vector<double> want(static_cast<size_t>(kW) * kH * 3);
    const double toLevels = 31.0 / 255.0;
    for (int y = 0; y < kH; ++y) {
        const double t = static_cast<double>(y) / (kH - 1);
        for (int x = 0; x < kW; ++x) {
            // A very slow drift keeps large areas from looking printed.
            const double drift =
                0.35 * ValueNoise(spec.Seed + 11, x, y, 210) + 0.2 * ValueNoise(spec.Seed + 12, x, y, 70);
            const double tex = Texture(spec.Texture, spec.Seed, x, y) * spec.Strength + drift;
            for (int ch = 0; ch < 3; ++ch) {
                const int shift = 16 - 8 * ch;
                const double top = ((spec.Top >> shift) & 0xFF) * toLevels;
                const double bottom = ((spec.Bottom >> shift) & 0xFF) * toLevels;
                want[(static_cast<size_t>(y) * kW + x) * 3 + ch] = top + (bottom - top) * t + tex;
            }
        }
    }
    Image out(kW, kH);
    std::vector<int> level(want.size());
    for (int y = 0; y < kH; ++y) {
        // Serpentine Floyd-Steinberg: no direction of its own shows.
        const bool right = y % 2 == 0;
        for (int k = 0; k < kW; ++k) {
            const int x = right ? k : kW - 1 - k;
            for (int ch = 0; ch < 3; ++ch) {
                const size_t i = (static_cast<size_t>(y) * kW + x) * 3 + ch;
                const int l = std::clamp(static_cast<int>(std::lround(want[i])), 0, 15);
                level[i] = l;
                const double err = want[i] - l;
                auto spread = [&](int dx, int dy, double w) {
                    const int nx = x + (right ? dx : -dx), ny = y + dy;
                    if (nx < 0 || nx >= kW || ny >= kH) return;
                    want[(static_cast<size_t>(ny) * kW + nx) * 3 + ch] += err * w;
                };
                spread(1, 0, 7 / 16.0);
                spread(-1, 1, 3 / 16.0);
                spread(0, 1, 5 / 16.0);
                spread(1, 1, 1 / 16.0);
            }
        }
    }
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            int c[3];
            for (int ch = 0; ch < 3; ++ch) {
                const int l = level[(static_cast<size_t>(y) * kW + x) * 3 + ch];
                c[ch] = std::clamp(static_cast<int>(std::lround((2 * l + 0.5) * 255.0 / 31.0)), 0, 255);
            }
            out.At(x, y) = Rgb(c[0], c[1], c[2]);
        }
    }
    return out;
}

Image ComposedBackdrop(const Image& gameback) {
    Image out(gameback.Width, gameback.Height);
    for (size_t i = 0; i < out.Pixels.size(); ++i) {
        const uint32_t p = gameback.Pixels[i];
        auto ch = [&](int v) {
            const int five = Halved(FiveBits(v));
            return (five << 3) | (five >> 2);
        };
        out.Pixels[i] = Rgb(ch(R(p)), ch(G(p)), ch(B(p)));
    }
    return out;
}

}  // namespace tessaly::mkcontent
