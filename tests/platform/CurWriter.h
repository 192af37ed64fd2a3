#pragma once
// Writes small Windows cursor files for the tests, field by field.
#include <cstdint>
#include <vector>

namespace tessaly::curwriter {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

inline std::vector<uint8_t> DibHeader(int width, int height, int bits, uint32_t coloursUsed = 0) {
    std::vector<uint8_t> b;
    Put32(b, 40);
    Put32(b, width);
    Put32(b, height * 2);  // colour rows and mask rows
    Put16(b, 1);
    Put16(b, bits);
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);  // compression, image size, resolution
    Put32(b, coloursUsed);
    Put32(b, 0);
    return b;
}

// maskTopDown: one 0/1 per pixel, top row first (1 keeps the screen); empty writes no mask.
inline void PutMask(std::vector<uint8_t>& b, int width, int height, const std::vector<int>& maskTopDown) {
    if (maskTopDown.empty()) return;
    int stride = (width + 31) / 32 * 4;
    for (int row = height - 1; row >= 0; --row) {
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < width; ++x) {
            if (maskTopDown[row * width + x]) line[x / 8] |= 0x80 >> (x % 8);
        }
        b.insert(b.end(), line.begin(), line.end());
    }
}

inline std::vector<uint8_t> Dib32(int width, int height, const std::vector<uint32_t>& argbTopDown,
                                  const std::vector<int>& maskTopDown) {
    std::vector<uint8_t> b = DibHeader(width, height, 32);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x)
            Put32(b, argbTopDown[row * width + x]);
    }
    PutMask(b, width, height, maskTopDown);
    return b;
}

// A black-and-white picture: palette 0 black, 1 white.
inline std::vector<uint8_t> Dib1(int width, int height, const std::vector<int>& colourTopDown,
                                 const std::vector<int>& maskTopDown) {
    std::vector<uint8_t> b = DibHeader(width, height, 1, 2);
    Put32(b, 0x000000);
    Put32(b, 0xFFFFFF);
    PutMask(b, width, height, colourTopDown);  // one bit per pixel, the same row layout as the mask
    PutMask(b, width, height, maskTopDown);
    return b;
}

struct Entry {
    std::vector<uint8_t> image;
    int hotX = 0, hotY = 0;
    int width = 0, height = 0;  // as the directory states them
};

inline std::vector<uint8_t> Cur(const std::vector<Entry>& entries) {
    std::vector<uint8_t> b;
    Put16(b, 0);
    Put16(b, 2);
    Put16(b, static_cast<uint32_t>(entries.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (const Entry& e : entries) {
        b.push_back(static_cast<uint8_t>(e.width));
        b.push_back(static_cast<uint8_t>(e.height));
        b.push_back(0);
        b.push_back(0);
        Put16(b, e.hotX);
        Put16(b, e.hotY);
        Put32(b, static_cast<uint32_t>(e.image.size()));
        Put32(b, offset);
        offset += static_cast<uint32_t>(e.image.size());
    }
    for (const Entry& e : entries)
        b.insert(b.end(), e.image.begin(), e.image.end());
    return b;
}

}  // namespace tessaly::curwriter
