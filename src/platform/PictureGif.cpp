// GIF pictures through giflib; only the first image is decoded, as the game shows no animation.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Bytes.h"
#include "platform/PictureCodecs.h"

namespace tessaly {

namespace {

// Far beyond any real animation; giflib keeps a small record of every image it has seen.
constexpr int kMaxImages = 4096;

struct ImageBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Skips a chain of data sub-blocks (length byte, bytes ... , 0).
bool SkipSubBlocks(const Bytes& d, uint64_t& at) {
    for (;;) {
        if (!d.Has(at, 1)) return false;
        const uint32_t n = d.U8(at++);
        if (n == 0) return true;
        if (!d.Has(at, n)) return false;
        at += n;
    }
}

// Walks every block of the file before anything is decoded: the screen at 6 (width, height u16, flags
// at 10: bit 7 a global colour table of 2 << (flags & 7) entries), then images (0x2C: left, top,
// width, height u16, flags like the screen's, the code size, the code sub-blocks), extensions (0x21,
// a label, sub-blocks) and the trailer (0x3B). The first image's box, or nullopt when any image is
// empty or larger than a picture may be, or a block is cut or unknown before the first image ends.
std::optional<ImageBox> FirstImage(const Bytes& d) {
    if (!d.Has(0, 13)) return std::nullopt;
    uint64_t at = 13;
    if (d.U8(10) & 0x80) at += 3ull * (2u << (d.U8(10) & 7));
    std::optional<ImageBox> first;
    int images = 0;
    for (;;) {
        // A file cut after its first whole image still shows that image.
        if (!d.Has(at, 1)) return first;
        const uint32_t kind = d.U8(at++);
        if (kind == 0x3B) return first;
        if (kind == 0x21) {
            if (!d.Has(at, 1)) return first;
            ++at;
            if (!SkipSubBlocks(d, at)) return first;
            continue;
        }
        if (kind != 0x2C || !d.Has(at, 9)) return std::nullopt;
        const ImageBox box{static_cast<int>(d.U16(at)), static_cast<int>(d.U16(at + 2)),
                           static_cast<int>(d.U16(at + 4)), static_cast<int>(d.U16(at + 6))};
        const uint32_t flags = d.U8(at + 8);
        if (!PictureFits(static_cast<uint64_t>(box.Width), static_cast<uint64_t>(box.Height)))
            return std::nullopt;
        if (++images > kMaxImages) return std::nullopt;
        at += 9;
        if (flags & 0x80) at += 3ull * (2u << (flags & 7));
        if (!d.Has(at, 1)) return first;
        ++at;  // the code size
        const bool whole = SkipSubBlocks(d, at);
        if (!first) {
            if (!whole) return std::nullopt;
            first = box;
        } else if (!whole) {
            return first;
        }
    }
}

struct Source {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

int ReadSource(GifFileType* gif, GifByteType* out, int wanted) {
    auto* s = static_cast<Source*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), s->bytes.size() - s->at);
    std::memcpy(out, s->bytes.data() + s->at, n);
    s->at += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

uint32_t Colour(const ColorMapObject* map, int index) {
    if (!map || index < 0 || index >= map->ColorCount) return 0xFF000000u;
    const GifColorType& c = map->Colors[index];
    return 0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
}

}  // namespace

std::optional<Picture> DecodeGif(std::span<const uint8_t> bytes) {
    const Bytes d(bytes);
    const std::optional<ImageBox> box = FirstImage(d);
    if (!box) return std::nullopt;
    // The picture is the screen; a file with an empty screen gets the first image's extent. Parts of
    // the image outside the screen are dropped.
    int width = static_cast<int>(d.U16(6)), height = static_cast<int>(d.U16(8));
    if (width == 0 || height == 0) {
        width = box->Left + box->Width;
        height = box->Top + box->Height;
    }
    if (!PictureFits(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) return std::nullopt;

    Source source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, &ReadSource, &error));
    if (!gif) return std::nullopt;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) return std::nullopt;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return std::nullopt;
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return std::nullopt;
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) return std::nullopt;
        if (DGifGetImageDesc(gif.get()) != GIF_OK) return std::nullopt;
        break;
    }
    const GifImageDesc& image = gif->Image;
    if (image.Left != box->Left || image.Top != box->Top || image.Width != box->Width ||
        image.Height != box->Height) {
        return std::nullopt;
    }
    const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!map) return std::nullopt;
    std::optional<Picture> pic =
        AllocatePicture(width, height, Colour(gif->SColorMap, gif->SBackGroundColor));
    if (!pic) return std::nullopt;
    std::vector<GifPixelType> line(static_cast<size_t>(image.Width));
    auto drawRow = [&](int row) {
        const int y = image.Top + row;
        if (y >= height) return;
        uint32_t* out = pic->Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        const int end = std::min(image.Width, width - image.Left);
        for (int x = 0; x < end; ++x)
            out[image.Left + x] = Colour(map, line[static_cast<size_t>(x)]);
    };
    if (image.Interlace) {
        // Four passes: every eighth row from 0, every eighth from 4, every fourth from 2, every second
        // from 1.
        static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int row = kStart[pass]; row < image.Height; row += kStep[pass]) {
                if (DGifGetLine(gif.get(), line.data(), image.Width) != GIF_OK) return std::nullopt;
                drawRow(row);
            }
        }
    } else {
        for (int row = 0; row < image.Height; ++row) {
            if (DGifGetLine(gif.get(), line.data(), image.Width) != GIF_OK) return std::nullopt;
            drawRow(row);
        }
    }
    return pic;
}

}  // namespace tessaly
