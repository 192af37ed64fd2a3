#include "platform/Cursor.h"

#include <algorithm>
#include <cstdio>

#include "platform/Bytes.h"
#include "platform/Dib.h"
#include "platform/PictureCodecs.h"

namespace tessaly {

namespace {

// Far above any real cursor file (a 256 x 256 32-bit picture with its mask is about 270 KB).
constexpr size_t kMaxCursorFileBytes = 4u << 20;

bool IsPng(const Bytes& d) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return d.StartsWith(kSignature);
}

std::optional<CursorImage> DecodePngCursor(std::span<const uint8_t> data) {
    std::optional<Picture> pic = DecodePng(data, kMaxCursorSide);
    if (!pic) return std::nullopt;
    CursorImage img;
    img.Width = pic->Width;
    img.Height = pic->Height;
    img.Pixels = std::move(pic->Pixels);
    return img;
}

// A device-independent bitmap as icons and cursors store it: the header (counting the colour rows
// and the mask rows in its height), the palette, the colour rows and then the 1-bit AND mask rows,
// both bottom row first.
std::optional<CursorImage> DecodeDib(std::span<const uint8_t> data) {
    const Bytes d(data);
    const std::optional<DibHeader> h = ReadDibHeader(d, 0);
    if (!h || h->HeaderBytes < 40 || h->Compression != kDibRgb || h->TopDown || h->Bits == 16)
        return std::nullopt;
    if (h->Width > kMaxCursorSide || h->Height < 2 || h->Height > 2 * kMaxCursorSide) return std::nullopt;
    const int width = h->Width, height = h->Height / 2;
    const uint64_t colourOffset = h->PaletteOffset + uint64_t{h->PaletteCount} * h->PaletteEntryBytes;
    const uint64_t maskStride = ((static_cast<uint64_t>(width) + 31) / 32) * 4;
    const uint64_t maskOffset = colourOffset + h->RowBytes * height;
    if (!d.Has(colourOffset, h->RowBytes * height)) return std::nullopt;
    const bool hasMask = d.Has(maskOffset, maskStride * height);
    auto colourAt = [&](int x, int row) { return DibPixel(d, *h, colourOffset + row * h->RowBytes, x); };

    // A 32-bit picture whose alpha is all zero is an old-style one: its mask decides.
    bool useAlpha = false;
    if (h->Bits == 32) {
        for (int row = 0; row < height && !useAlpha; ++row) {
            for (int x = 0; x < width && !useAlpha; ++x)
                useAlpha = (colourAt(x, row) >> 24) != 0;
        }
    }
    if (!useAlpha && !hasMask) return std::nullopt;

    CursorImage img;
    img.Width = width;
    img.Height = height;
    img.Pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        int row = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            uint32_t c = colourAt(x, row);
            if (!useAlpha) {
                bool screenKept = (d.U8(maskOffset + row * maskStride + x / 8) >> (7 - x % 8)) & 1;
                // Where the mask keeps the screen, a colour would invert it; a colour cursor cannot
                // invert, so those pixels turn black (the I-beam pointer stays visible).
                if (!screenKept)
                    c |= 0xFF000000u;
                else
                    c = (c & 0x00FFFFFFu) != 0 ? 0xFF000000u : 0;
            }
            img.Pixels[static_cast<size_t>(y) * width + x] = c;
        }
    }
    return img;
}

}  // namespace

// The directory: 0 reserved (0), 2 type (2 = cursor), 4 entry count, then 16 bytes per entry:
// 0 width, 1 height (0 means 256), 2 colour count, 3 reserved, 4 hotspot x, 6 hotspot y,
// 8 image size, 12 image offset from the start of the file.
std::optional<CursorImage> ParseCursor(std::span<const uint8_t> bytes) {
    Bytes b(bytes);
    if (!b.Has(0, 6) || b.U16(0) != 0 || b.U16(2) != 2) return std::nullopt;
    uint32_t count = b.U16(4);
    if (count == 0 || !b.Has(6, count * 16ull)) return std::nullopt;
    // The standard pointer size when the file offers it, as Windows picks; the first one otherwise.
    size_t entry = 6;
    for (uint32_t i = 0; i < count; ++i) {
        if (b.U8(6 + i * 16) == 32 && b.U8(7 + i * 16) == 32) {
            entry = 6 + i * 16;
            break;
        }
    }
    uint32_t size = b.U32(entry + 8), offset = b.U32(entry + 12);
    if (!b.Has(offset, size)) return std::nullopt;
    std::span<const uint8_t> data = b.Sub(offset, size);
    std::optional<CursorImage> img = IsPng(Bytes(data)) ? DecodePngCursor(data) : DecodeDib(data);
    if (!img) return std::nullopt;
    img->HotX = std::min<int>(b.U16(entry + 4), img->Width - 1);
    img->HotY = std::min<int>(b.U16(entry + 6), img->Height - 1);
    return img;
}

std::optional<CursorImage> LoadCursorFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kMaxCursorFileBytes) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || bytes.size() > kMaxCursorFileBytes) return std::nullopt;
    return ParseCursor(bytes);
}

}  // namespace tessaly
