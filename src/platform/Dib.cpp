/*
 * Turns the header of a bitmap held in memory into a checked DibHeader, then reads single pixels
 * through it. ReadDibHeader comes first: it rejects damaged or unknown layouts and settles the
 * channel masks, palette position and row length that the other two functions rely on. DibPixel
 * takes pixels of up to 8 bits through DibPaletteColour and cuts 16- and 32-bit ones apart with
 * the masks. Neither checks the row's bounds, so the caller must first make sure the rows lie
 * inside the bytes.
 */
#include "platform/Dib.h"

#include <bit>

namespace tessaly {

namespace {

// One channel through its mask, widened to 8 bits.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    // An absent channel reads as 0, which also keeps the division below from dividing by zero.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask >> shift);
    // 64 bits because a mask may be 32 bits wide. With mask 0x7C00 the shift is 10 and top is 31,
    // so a field of 16 becomes 16 * 255 / 31 = 131.
    const uint64_t top = (uint64_t{1} << width) - 1;
    const uint64_t v = ((pixel & mask) >> shift) & top;
    return static_cast<uint32_t>(v * 255 / top);
}

// Channel takes the count of set bits as the field's width, which holds only for an unbroken run.
// 0x03E0 shifts down to 0x1F, and 0x1F & 0x20 is 0; a gap as in 0x5 leaves 0x5 & 0x6 = 4.
bool ContiguousMask(uint32_t mask) {
    if (mask == 0) return true;
    const uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

}  // namespace

// Header fields: 0 size; in the 12-byte form 4 width (u16), 6 height (u16), 8 planes, 10 bits;
// otherwise 4 width (i32), 8 height (i32, negative: top row first), 12 planes, 14 bits,
// 16 compression, 20 image size, 24/28 resolution, 32 colours used, 36 colours important, and from
// 40 on (52 bytes and more) the red, green, blue and alpha masks.
std::optional<DibHeader> ReadDibHeader(const Bytes& d, uint64_t at) {
    if (!d.Has(at, 12)) return std::nullopt;
    DibHeader h;
    h.HeaderBytes = d.U32(at);
    int64_t width = 0, height = 0;
    uint32_t coloursUsed = 0;
    if (h.HeaderBytes == 12) {
        width = d.U16(at + 4);
        height = d.U16(at + 6);
        h.Bits = static_cast<int>(d.U16(at + 10));
        h.PaletteEntryBytes = 3;
    } else {
        if (h.HeaderBytes < 40 || h.HeaderBytes > 1024 || !d.Has(at, h.HeaderBytes)) return std::nullopt;
        width = d.I32(at + 4);
        height = d.I32(at + 8);
        h.Bits = static_cast<int>(d.U16(at + 14));
        h.Compression = d.U32(at + 16);
        coloursUsed = d.U32(at + 32);
    }
    // Negated in 64 bits, so even the lowest 32-bit height cannot overflow; it becomes 2147483648
    // and fails the range check below.
    if (height < 0) {
        h.TopDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    h.Width = static_cast<int>(width);
    h.Height = static_cast<int>(height);

    uint64_t after = at + h.HeaderBytes;  // where the masks (40-byte header) or the palette start
    switch (h.Compression) {
        case kDibRgb:
            if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 16 && h.Bits != 24 && h.Bits != 32)
                return std::nullopt;
            if (h.Bits == 16) {
                h.Masks[0] = 0x7C00, h.Masks[1] = 0x03E0, h.Masks[2] = 0x001F;
            } else if (h.Bits == 32) {
                h.Masks[0] = 0xFF0000, h.Masks[1] = 0xFF00, h.Masks[2] = 0xFF, h.Masks[3] = 0xFF000000u;
            }
            break;
        case kDibRle8:
        case kDibRle4:
            if (h.Bits != (h.Compression == kDibRle8 ? 8 : 4) || h.TopDown) return std::nullopt;
            break;
        case kDibBitFields:
        case kDibAlphaBitFields: {
            if (h.Bits != 16 && h.Bits != 32) return std::nullopt;
            const int count = h.Compression == kDibAlphaBitFields ? 4 : 3;
            uint64_t masksAt = at + 40;
            // A 40-byte header has its masks right behind it, which pushes the palette back by 12
            // or 16 bytes; a longer one holds them at the same offset, inside itself.
            if (h.HeaderBytes == 40) {
                if (!d.Has(after, 4ull * count)) return std::nullopt;
                after += 4ull * count;
            } else if (h.HeaderBytes < 40 + 4ull * count) {
                return std::nullopt;
            }
            for (int i = 0; i < count; ++i) {
                h.Masks[i] = d.U32(masksAt + 4 * i);
                if (!ContiguousMask(h.Masks[i])) return std::nullopt;
            }
            if (h.HeaderBytes >= 56 && count == 3) {
                h.Masks[3] = d.U32(at + 52);
                if (!ContiguousMask(h.Masks[3])) return std::nullopt;
            }
            break;
        }
        default:
            return std::nullopt;
    }

    // Deeper pixels keep PaletteCount 0, whatever number of colours the header states.
    if (h.Bits <= 8) {
        const uint32_t most = 1u << h.Bits;
        h.PaletteCount = coloursUsed != 0 ? coloursUsed : most;
        if (h.PaletteCount > most) return std::nullopt;
    }
    h.PaletteOffset = after;
    if (!d.Has(h.PaletteOffset, uint64_t{h.PaletteCount} * h.PaletteEntryBytes)) return std::nullopt;
    // Three 24-bit pixels take 72 bits, rounded up to three 32-bit words: 12 bytes.
    h.RowBytes = ((static_cast<uint64_t>(h.Width) * h.Bits + 31) / 32) * 4;
    return h;
}

uint32_t DibPaletteColour(const Bytes& d, const DibHeader& h, uint32_t index) {
    if (index >= h.PaletteCount) return 0xFF000000u;
    const uint64_t o = h.PaletteOffset + uint64_t{index} * h.PaletteEntryBytes;
    return 0xFF000000u | (d.U8(o + 2) << 16) | (d.U8(o + 1) << 8) | d.U8(o);
}

uint32_t DibPixel(const Bytes& d, const DibHeader& h, uint64_t rowStart, int x) {
    const uint64_t r = rowStart;
    const uint64_t ux = static_cast<uint64_t>(x);
    switch (h.Bits) {
        case 1:
            // The leftmost pixel sits in the highest bit: x = 10 is bit 5 of byte 1.
            return DibPaletteColour(d, h, (d.U8(r + ux / 8) >> (7 - ux % 8)) & 1);
        case 4:
            return DibPaletteColour(d, h, (d.U8(r + ux / 2) >> (ux % 2 == 0 ? 4 : 0)) & 0x0F);
        case 8:
            return DibPaletteColour(d, h, d.U8(r + ux));
        case 24:
            return 0xFF000000u | (d.U8(r + ux * 3 + 2) << 16) | (d.U8(r + ux * 3 + 1) << 8) |
                   d.U8(r + ux * 3);
        default: {
            const uint32_t v = h.Bits == 16 ? d.U16(r + ux * 2) : d.U32(r + ux * 4);
            const uint32_t alpha = h.Bits == 16 ? 0xFF : Channel(v, h.Masks[3]);
            return (alpha << 24) | (Channel(v, h.Masks[0]) << 16) | (Channel(v, h.Masks[1]) << 8) |
                   Channel(v, h.Masks[2]);
        }
    }
}

}  // namespace tessaly
