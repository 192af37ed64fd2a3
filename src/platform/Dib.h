#pragma once
// Device-independent bitmaps as BMP files and cursor files store them: the header, the palette and
// the rows of colour. Used by the picture and the cursor readers of this folder only.
#include <cstdint>
#include <optional>

#include "platform/Bytes.h"

namespace tessaly {

inline constexpr uint32_t kDibRgb = 0;
inline constexpr uint32_t kDibRle8 = 1;
inline constexpr uint32_t kDibRle4 = 2;
inline constexpr uint32_t kDibBitFields = 3;
inline constexpr uint32_t kDibAlphaBitFields = 6;

struct DibHeader {
    uint32_t HeaderBytes = 0;
    int Width = 0;
    int Height = 0;  // rows as the header counts them, always positive
    bool TopDown = false;
    int Bits = 0;
    uint32_t Compression = kDibRgb;
    uint32_t Masks[4] = {};      // red, green, blue, alpha of 16- and 32-bit pixels; alpha 0: none
    uint64_t PaletteOffset = 0;  // from the start of the bytes
    uint32_t PaletteCount = 0;
    uint32_t PaletteEntryBytes = 4;  // 3 in the oldest (12-byte) header
    uint64_t RowBytes = 0;           // one uncompressed row, padded to four bytes
};

// The header that starts at `at`, with its palette and masks inside the bytes; nullopt when it is
// damaged or of a kind no reader here knows. Sizes are only checked to be positive: each reader
// applies its own limits.
std::optional<DibHeader> ReadDibHeader(const Bytes& d, uint64_t at);

// Colour number `index` of the palette, 0xFFRRGGBB; black for a number past the palette.
uint32_t DibPaletteColour(const Bytes& d, const DibHeader& h, uint32_t index);

// Pixel x of the uncompressed row that starts at rowStart (inside the bytes, RowBytes long), as
// 0xAARRGGBB: the alpha a 32-bit pixel carries (0 when it has none of its own), else 0xFF.
uint32_t DibPixel(const Bytes& d, const DibHeader& h, uint64_t rowStart, int x);

}  // namespace tessaly
