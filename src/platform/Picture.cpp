#include "platform/Picture.h"

#include <algorithm>
#include <new>

#include "platform/Bytes.h"
#include "platform/Dib.h"
#include "platform/Files.h"
#include "platform/PictureCodecs.h"

namespace tessaly {

bool PictureFits(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::optional<Picture> AllocatePicture(int width, int height, uint32_t fill) {
    if (!PictureFits(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) return std::nullopt;
    Picture pic;
    try {
        pic.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    pic.Width = width;
    pic.Height = height;
    return pic;
}

std::optional<Picture> DecodePicture(std::span<const uint8_t> bytes) {
    // By the signature alone: a name can say anything, and no other decoder ever sees the bytes.
    static constexpr uint8_t kBmp[] = {'B', 'M'};
    static constexpr uint8_t kGif87[] = {'G', 'I', 'F', '8', '7', 'a'};
    static constexpr uint8_t kGif89[] = {'G', 'I', 'F', '8', '9', 'a'};
    static constexpr uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    const Bytes d(bytes);
    if (d.StartsWith(kBmp)) return DecodeBmp(bytes);
    if (d.StartsWith(kGif87) || d.StartsWith(kGif89)) return DecodeGif(bytes);
    if (d.StartsWith(kJpeg)) return DecodeJpeg(bytes);
    return std::nullopt;
}

std::optional<Picture> LoadPicture(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadFileBytes(path, kMaxPictureFileBytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (!bytes) return std::nullopt;
    return DecodePicture(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

// ---------------------------------------------------------------- BMP

namespace {

// The run-length forms: pairs (count, colour) paint runs; (0, 0) ends a row, (0, 1) the picture,
// (0, 2, dx, dy) moves on, (0, n) is followed by n plain pixels padded to two bytes. Rows run bottom
// up; pixels a file places outside the picture are dropped.
bool DecodeRle(const Bytes& d, const DibHeader& h, uint64_t at, Picture& pic) {
    const bool four = h.Compression == kDibRle4;
    const uint64_t w = static_cast<uint64_t>(h.Width), rows = static_cast<uint64_t>(h.Height);
    uint64_t x = 0, row = 0;
    auto put = [&](uint64_t px, uint32_t index) {
        if (px < w && row < rows) pic.Pixels[(rows - 1 - row) * w + px] = DibPaletteColour(d, h, index);
    };
    while (row < rows) {
        if (!d.Has(at, 2)) return false;
        const uint32_t n = d.U8(at), c = d.U8(at + 1);
        at += 2;
        if (n > 0) {
            const uint64_t end = std::min(x + n, w);
            for (uint64_t px = x; px < end; ++px)
                put(px, four ? ((px - x) % 2 == 0 ? c >> 4 : c & 0x0F) : c);
            x += n;
            continue;
        }
        if (c == 0) {
            x = 0;
            ++row;
        } else if (c == 1) {
            return true;
        } else if (c == 2) {
            if (!d.Has(at, 2)) return false;
            x += d.U8(at);
            row += d.U8(at + 1);
            at += 2;
        } else {
            const uint64_t bytes = four ? (c + 1) / 2 : c;
            const uint64_t padded = (bytes + 1) & ~uint64_t{1};
            if (!d.Has(at, padded)) return false;
            for (uint32_t i = 0; i < c; ++i)
                put(x + i, four ? (d.U8(at + i / 2) >> (i % 2 == 0 ? 4 : 0)) & 0x0F : d.U8(at + i));
            x += c;
            at += padded;
        }
    }
    return true;
}

}  // namespace

// File header: 0 "BM", 2 file size, 6 reserved, 10 offset of the pixel rows; the bitmap header at 14.
std::optional<Picture> DecodeBmp(std::span<const uint8_t> bytes) {
    const Bytes d(bytes);
    if (!d.Has(0, 14) || d.U8(0) != 'B' || d.U8(1) != 'M') return std::nullopt;
    const std::optional<DibHeader> h = ReadDibHeader(d, 14);
    if (!h || !PictureFits(static_cast<uint64_t>(h->Width), static_cast<uint64_t>(h->Height)))
        return std::nullopt;
    const uint64_t rowsAt = d.U32(10);
    const bool rle = h->Compression == kDibRle8 || h->Compression == kDibRle4;
    if (!rle && !d.Has(rowsAt, h->RowBytes * static_cast<uint64_t>(h->Height))) return std::nullopt;
    std::optional<Picture> pic =
        AllocatePicture(h->Width, h->Height, rle ? DibPaletteColour(d, *h, 0) : 0xFF000000u);
    if (!pic) return std::nullopt;
    if (rle) {
        if (!DecodeRle(d, *h, rowsAt, *pic)) return std::nullopt;
        return pic;
    }
    // A 32-bit picture keeps its alpha (the window icon has one), unless every pixel's is 0: then
    // the fourth byte is mere padding.
    const uint32_t opaque = h->Bits == 32 ? 0 : 0xFF000000u;
    uint32_t anyAlpha = 0;
    for (int y = 0; y < h->Height; ++y) {
        const uint64_t row = static_cast<uint64_t>(h->TopDown ? y : h->Height - 1 - y);
        const uint64_t start = rowsAt + row * h->RowBytes;
        uint32_t* out = pic->Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(h->Width);
        for (int x = 0; x < h->Width; ++x) {
            out[x] = DibPixel(d, *h, start, x) | opaque;
            anyAlpha |= out[x];
        }
    }
    if ((anyAlpha >> 24) == 0) {
        for (uint32_t& px : pic->Pixels) px |= 0xFF000000u;
    }
    return pic;
}

}  // namespace tessaly
