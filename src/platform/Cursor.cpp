#include "platform/Cursor.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace tessaly {

namespace {

// Far above any real cursor file (a 256 x 256 32-bit picture with its mask is about 270 KB).
constexpr size_t kMaxCursorFileBytes = 4u << 20;

class Bytes {
public:
    explicit Bytes(std::span<const uint8_t> b) : b_(b) {}
    size_t Size() const { return b_.size(); }
    // Whether [offset, offset + length) lies inside; 64-bit sums, so no field can wrap around.
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= b_.size() && length <= b_.size() - offset;
    }
    uint32_t U8(size_t o) const { return b_[o]; }
    uint32_t U16(size_t o) const { return b_[o] | (b_[o + 1] << 8); }
    uint32_t U32(size_t o) const { return U16(o) | (U16(o + 2) << 16); }
    uint32_t U32Be(size_t o) const {
        return (U8(o) << 24) | (U8(o + 1) << 16) | (U8(o + 2) << 8) | U8(o + 3);
    }
    std::span<const uint8_t> Sub(size_t offset, size_t length) const { return b_.subspan(offset, length); }

private:
    std::span<const uint8_t> b_;
};

bool IsPng(const Bytes& d) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!d.Has(0, 8)) return false;
    for (size_t i = 0; i < 8; ++i) {
        if (d.U8(i) != kSignature[i]) return false;
    }
    return true;
}

std::optional<CursorImage> DecodePng(std::span<const uint8_t> data) {
    Bytes d(data);
    // Signature, then the IHDR chunk: length (4), "IHDR" (4), width and height big-endian at 16 and 20.
    if (!d.Has(0, 24)) return std::nullopt;
    uint32_t w = d.U32Be(16), h = d.U32Be(20);
    if (w == 0 || h == 0 || w > kMaxCursorSide || h > kMaxCursorSide) return std::nullopt;
    if (data.size() > kMaxCursorFileBytes) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    std::optional<CursorImage> out;
    if (argb->w == static_cast<int>(w) && argb->h == static_cast<int>(h)) {
        out.emplace();
        out->Width = argb->w;
        out->Height = argb->h;
        out->Pixels.resize(static_cast<size_t>(argb->w) * argb->h);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
            std::copy(row, row + argb->w, out->Pixels.begin() + static_cast<size_t>(y) * argb->w);
        }
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return out;
}

// A device-independent bitmap as icons and cursors store it: the header, the palette, the colour
// rows and then the 1-bit AND mask rows, both bottom row first, with the header's height counting
// both. Header fields: 0 size, 4 width, 8 height (i32), 12 planes, 14 bits per pixel,
// 16 compression, 20 image size, 24/28 resolution, 32 colours used, 36 colours important.
std::optional<CursorImage> DecodeDib(std::span<const uint8_t> data) {
    Bytes d(data);
    if (!d.Has(0, 40)) return std::nullopt;
    uint32_t headerSize = d.U32(0);
    int32_t width = static_cast<int32_t>(d.U32(4));
    int32_t doubleHeight = static_cast<int32_t>(d.U32(8));
    uint32_t bits = d.U16(14);
    uint32_t compression = d.U32(16);
    uint32_t coloursUsed = d.U32(32);
    if (headerSize < 40 || !d.Has(0, headerSize) || compression != 0) return std::nullopt;
    if (width <= 0 || width > kMaxCursorSide || doubleHeight < 2 || doubleHeight > 2 * kMaxCursorSide) {
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    int height = doubleHeight / 2;

    uint64_t paletteCount = 0;
    if (bits <= 8) {
        paletteCount = coloursUsed != 0 ? coloursUsed : (1u << bits);
        if (paletteCount > (1u << bits)) return std::nullopt;
    }
    uint64_t paletteOffset = headerSize;
    uint64_t colourStride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    uint64_t colourOffset = paletteOffset + paletteCount * 4;
    uint64_t maskStride = ((static_cast<uint64_t>(width) + 31) / 32) * 4;
    uint64_t maskOffset = colourOffset + colourStride * height;
    if (!d.Has(paletteOffset, paletteCount * 4) || !d.Has(colourOffset, colourStride * height))
        return std::nullopt;
    bool hasMask = d.Has(maskOffset, maskStride * height);

    auto colourAt = [&](int x, int row) -> uint32_t {
        size_t r = colourOffset + row * colourStride;
        if (bits == 32) return d.U32(r + x * 4);
        if (bits == 24)
            return 0xFF000000u | d.U8(r + x * 3) | (d.U8(r + x * 3 + 1) << 8) | (d.U8(r + x * 3 + 2) << 16);
        uint32_t index = 0;
        if (bits == 8) index = d.U8(r + x);
        if (bits == 4) index = (d.U8(r + x / 2) >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
        if (bits == 1) index = (d.U8(r + x / 8) >> (7 - x % 8)) & 1;
        if (index >= paletteCount) return 0xFF000000u;
        return 0xFF000000u | (d.U32(paletteOffset + index * 4) & 0x00FFFFFFu);
    };

    // A 32-bit picture whose alpha is all zero is an old-style one: its mask decides.
    bool useAlpha = false;
    if (bits == 32) {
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
    std::optional<CursorImage> img = IsPng(Bytes(data)) ? DecodePng(data) : DecodeDib(data);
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
