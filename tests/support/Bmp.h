/*
 * Builds an uncompressed BMP image in memory as a string, 54 header bytes first and then the
 * pixels, each taken from a callback.
 */
#pragma once
// A small 24-bit BMP writer for test fixtures (bottom-up rows padded to four bytes).
#include <cstdint>
#include <functional>
#include <string>

namespace tessaly::test {

inline std::string EncodeBmp(int w, int h, const std::function<uint32_t(int x, int y)>& rgbAt) {
    // Rounds the row up to a multiple of four: w = 3 gives 9 bytes, stored as 12, while w = 4
    // needs exactly 12.
    const int rowBytes = (3 * w + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * h);
    std::string f;
    auto u16 = [&](uint32_t v) {
        f.push_back(static_cast<char>(v & 0xFF));
        f.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    f += "BM";
    u32(54 + dataSize);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<uint32_t>(w));
    u32(static_cast<uint32_t>(h));
    u16(1);
    u16(24);
    u32(0);
    u32(dataSize);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            // y counts from the top of the picture, and the value is 0xRRGGBB: its low byte, blue,
            // goes out first, as BMP wants.
            const uint32_t c = rgbAt(x, y);
            f.push_back(static_cast<char>(c & 0xFF));
            f.push_back(static_cast<char>((c >> 8) & 0xFF));
            f.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        for (int pad = 3 * w; pad < rowBytes; ++pad) f.push_back(0);
    }
    return f;
}

}  // namespace tessaly::test
