/*
 * Turns pictures and sound samples into the bytes of BMP, GIF, JPEG, CUR and WAV files, and writes
 * a PNG straight to disk. The BMP, CUR and WAV writers lay out their headers by hand, appending
 * each field in file order through the two little-endian helpers, so sizes and offsets are worked
 * out before the data follows. GIF and JPEG go through giflib and libjpeg, which deliver into
 * memory. A GIF first needs a palette: colours are counted, reduced when there are more than 256,
 * and each pixel is then matched to its nearest entry.
 */
#include "mkcontent/Formats.h"

#include <cairo.h>
#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>

namespace tessaly::mkcontent {

// Keeps only the low 16 bits, low byte first whatever the machine's byte order: 0x1234 is appended
// as 34 12. Negative values passed in come out as two's complement.
void PutU16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first, so 0x12345678 becomes 78 56 34 12.
void PutU32(std::string& s, uint32_t v) {
    PutU16(s, v & 0xFFFF);
    PutU16(s, v >> 16);
}

std::string EncodeBmp(const Image& img, bool alpha) {
    // BITMAPFILEHEADER (14 bytes) + BITMAPINFOHEADER (40 bytes), rows bottom-up padded to 4 bytes.
    const uint32_t pixelBytes = alpha ? 4 : 3;
    // Rounds up to a multiple of 4: a 24-bit row 5 pixels wide takes 15 bytes, (15 + 3) & ~3 = 16.
    // At 32 bits the row is already a multiple.
    const uint32_t rowBytes = (static_cast<uint32_t>(img.Width) * pixelBytes + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * img.Height;
    std::string s;
    s.reserve(54 + dataBytes);
    s += "BM";
    PutU32(s, 54 + dataBytes);  // file size
    PutU32(s, 0);               // reserved
    PutU32(s, 54);              // pixel data offset
    PutU32(s, 40);              // header size
    PutU32(s, img.Width);
    PutU32(s, img.Height);  // positive: bottom-up
    PutU16(s, 1);           // planes
    PutU16(s, pixelBytes * 8);  // bits per pixel
    PutU32(s, 0);           // BI_RGB
    PutU32(s, dataBytes);
    PutU32(s, 2835);  // 72 dpi
    PutU32(s, 2835);
    PutU32(s, 0);  // palette colours
    PutU32(s, 0);  // important colours
    // A positive height in the header means the last row comes first, so the loop runs from the
    // bottom up.
    for (int y = img.Height - 1; y >= 0; --y) {
        size_t start = s.size();
        for (int x = 0; x < img.Width; ++x) {
            uint32_t c = img.At(x, y);
            s += static_cast<char>(B(c));
            s += static_cast<char>(G(c));
            s += static_cast<char>(R(c));
            if (alpha) s += static_cast<char>(A(c));
        }
        // Fills up to the row size computed above, one zero byte for the 5-pixel row of 15 bytes.
        // The total then agrees with the sizes already written in the header.
        s.append(start + rowBytes - s.size(), '\0');
    }
    return s;
}

namespace {

// One group of colours that will share a palette entry. The two vectors run in parallel, so a
// colour and its count must be moved together.
struct Box {
    std::vector<uint32_t> colours;  // distinct colours, with their counts alongside
    std::vector<uint32_t> counts;
};

// Median cut over the distinct colours, weighted by how often each occurs. Deterministic: colours
// are kept sorted and ties are broken by channel order.
std::vector<uint32_t> MedianCut(const std::map<uint32_t, uint32_t>& histogram, size_t maxColours) {
    // Starts with everything in one box. The map hands the colours over in ascending order, which
    // makes the result repeatable.
    std::vector<Box> boxes(1);
    for (const auto& [c, n] : histogram) {
        boxes[0].colours.push_back(c);
        boxes[0].counts.push_back(n);
    }
    auto range = [](const Box& b, int shift) {
        int lo = 255, hi = 0;
        for (uint32_t c : b.colours) {
            int v = (c >> shift) & 0xFF;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    // Each round splits the box with the widest spread in a single channel, adding one box, until
    // the limit is reached or no box can be split.
    while (boxes.size() < maxColours) {
        int best = -1, bestRange = 0, bestShift = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2) continue;
            for (int shift : {16, 8, 0}) {
                int r = range(boxes[i], shift);
                // Strictly greater, so on a tie the earlier box wins, and within a box the channel
                // at shift 16, then 8, then 0.
                if (r > bestRange) {
                    best = static_cast<int>(i);
                    bestRange = r;
                    bestShift = shift;
                }
            }
        }
        // Only boxes of one colour are left: distinct colours of equal alpha differ in some
        // channel, so a box of two or more always has a range above 0.
        if (best < 0) break;
        Box& b = boxes[best];
        std::vector<size_t> order(b.colours.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorts positions instead of colours, so that the same order can be applied to both
        // vectors. Equal channel values keep their earlier order.
        std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
            return ((b.colours[l] >> bestShift) & 0xFF) < ((b.colours[r] >> bestShift) & 0xFF);
        });
        uint64_t total = 0;
        for (uint32_t n : b.counts)
            total += n;
        uint64_t acc = 0;
        size_t cut = 1;
        // Cuts where the running count reaches half of the pixels. Counts 5, 1, 1 give 5 * 2 >= 7
        // at once, so the cut is 1. Counts 1, 1, 10 never get there and stop at cut 2, because the
        // loop leaves out the last colour; neither half can be empty.
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            acc += b.counts[order[i]];
            cut = i + 1;
            if (acc * 2 >= total) break;
        }
        Box lo, hi;
        for (size_t i = 0; i < order.size(); ++i) {
            Box& t = i < cut ? lo : hi;
            t.colours.push_back(b.colours[order[i]]);
            t.counts.push_back(b.counts[order[i]]);
        }
        // The lower half replaces the box in place before the upper one is appended. The order
        // matters: push_back may reallocate the vector and leave b dangling.
        b = std::move(lo);
        boxes.push_back(std::move(hi));
    }
    std::vector<uint32_t> palette;
    for (const Box& b : boxes) {
        uint64_t r = 0, g = 0, bl = 0, n = 0;
        for (size_t i = 0; i < b.colours.size(); ++i) {
            r += uint64_t{R(b.colours[i])} * b.counts[i];
            g += uint64_t{G(b.colours[i])} * b.counts[i];
            bl += uint64_t{B(b.colours[i])} * b.counts[i];
            n += b.counts[i];
        }
        if (n == 0) continue;
        // A box of one colour keeps it exactly (pure colours must survive).
        if (b.colours.size() == 1) {
            palette.push_back(b.colours[0] | 0xFF000000u);
        } else {
            // Average weighted by count; adding n / 2 rounds to nearest. One pixel each of 10 and
            // 11 gives (21 + 1) / 2 = 11.
            palette.push_back(Rgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                                  static_cast<int>((bl + n / 2) / n)));
        }
    }
    return palette;
}

// Index of the entry with the smallest weighted squared distance. Green counts most and blue
// least: a difference of 10 costs 400 in green, 300 in red and 200 in blue. The first entry wins a
// tie, and an exact match has distance 0.
int Nearest(const std::vector<uint32_t>& palette, uint32_t c) {
    int best = 0;
    long bestD = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long dr = R(c) - R(palette[i]), dg = G(c) - G(palette[i]), db = B(c) - B(palette[i]);
        long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Output callback for giflib: UserData is the string given to EGifOpen. Returning the full length
// tells the library that everything was written.
int GifWriteToString(GifFileType* gif, const GifByteType* data, int len) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), len);
    return len;
}

}  // namespace

std::string EncodeGif(const Image& img, bool keyTransparent) {
    // Alpha is forced to opaque in the keys, so pixels that differ only in opacity count as one
    // colour. The pixel loop below must do the same for its lookups to match.
    std::map<uint32_t, uint32_t> histogram;
    for (uint32_t c : img.Pixels)
        ++histogram[c | 0xFF000000u];
    std::vector<uint32_t> palette;
    if (histogram.size() <= 256) {
        for (const auto& [c, n] : histogram)
            palette.push_back(c);
    } else {
        // When the key colour is to be transparent and occurs in the picture, one of the 256
        // places is held back for it, since averaging may have blended it into another entry.
        palette = MedianCut(histogram, keyTransparent && histogram.count(kKeyColour) ? 255 : 256);
        if (keyTransparent && histogram.count(kKeyColour) &&
            std::find(palette.begin(), palette.end(), kKeyColour) == palette.end()) {
            palette.push_back(kKeyColour);
        }
    }
    // Remembers the entry found for each colour, so the search through the palette runs once per
    // distinct colour and not once per pixel.
    std::map<uint32_t, int> index;
    std::vector<GifByteType> raster(img.Pixels.size());
    for (size_t i = 0; i < img.Pixels.size(); ++i) {
        uint32_t c = img.Pixels[i] | 0xFF000000u;
        auto it = index.find(c);
        if (it == index.end()) it = index.emplace(c, Nearest(palette, c)).first;
        raster[i] = static_cast<GifByteType>(it->second);
    }
    // A GIF colour table must have a power of two entries, at least 2. Five colours need 3 bits, a
    // table of 8; the 3 spare entries stay black and no pixel refers to them.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size()))
        ++bits;
    std::vector<GifColorType> colours(1u << bits);
    for (size_t i = 0; i < palette.size(); ++i) {
        colours[i] = GifColorType{R(palette[i]), G(palette[i]), B(palette[i])};
    }
    std::string out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, GifWriteToString, &err);
    if (!gif) return {};
    // Selects GIF89a, which the graphics control extension requires. It has to come before the
    // screen descriptor, because the file's signature is written along with that.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    bool ok = EGifPutScreenDesc(gif, img.Width, img.Height, bits, 0, map) == GIF_OK;
    if (ok && keyTransparent) {
        // A picture that doesn't contain the key colour gets no transparent index at all.
        auto key = std::find(palette.begin(), palette.end(), kKeyColour);
        if (key != palette.end()) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
            gcb.DelayTime = 0;
            gcb.TransparentColor = static_cast<int>(key - palette.begin());
            GifByteType ext[4];
            size_t n = EGifGCBToExtension(&gcb, ext);
            // The extension applies to the image that follows it, so it must go out before the
            // image descriptor.
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_OK;
        }
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, img.Width, img.Height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < img.Height; ++y) {
        ok = EGifPutLine(gif, raster.data() + static_cast<size_t>(y) * img.Width, img.Width) == GIF_OK;
    }
    // Closing also appends the trailer to `out`, so the string is complete only after this. It
    // runs after a failed step too, to release the handle; the colour map made above is freed
    // separately.
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return ok ? out : std::string{};
}

std::string EncodeJpeg(const Image& img, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = img.Width;
    cinfo.image_height = img.Height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Takes its defaults from the input colour space, so that must be set first; the quality and
    // sampling changes must come after, or they would be overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The default halves the colour resolution in both directions. Factors of 1 for every
    // component give 4:4:4, which keeps coloured edges sharp.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    cinfo.write_JFIF_header = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(img.Width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < img.Width; ++x) {
            uint32_t c = img.At(x, static_cast<int>(cinfo.next_scanline));
            row[x * 3] = R(c);
            row[x * 3 + 1] = G(c);
            row[x * 3 + 2] = B(c);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Flushes the last data and sets `buffer` and `size` to their final values, so the copy has to
    // wait for it.
    jpeg_finish_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    // The memory destination allocates this with malloc and leaves it to the caller; destroying
    // the compressor doesn't release it.
    free(buffer);
    return out;
}

std::string EncodeCur(const Image& img, int hotX, int hotY) {
    // ICONDIR (6 bytes, type 2 = cursor), one ICONDIRENTRY (16 bytes: the hotspot takes the place of
    // planes and bit count), then a BITMAPINFOHEADER with doubled height, BGRA rows bottom-up and
    // the 1-bit AND mask (rows padded to 4 bytes).
    const int w = img.Width, h = img.Height;
    // One bit a pixel, padded to whole 32-bit words: 32 pixels take 4 bytes, 33 take 8.
    const uint32_t maskRow = ((w + 31) / 32) * 4;
    // Info header, colour rows and mask together: 40 + 4096 + 128 = 4264 for a 32 x 32 cursor.
    const uint32_t bytes = 40 + w * h * 4 + maskRow * h;
    std::string s;
    PutU16(s, 0);
    PutU16(s, 2);
    PutU16(s, 1);
    // The size fields are single bytes, and 0 stands for 256.
    s += static_cast<char>(w >= 256 ? 0 : w);
    s += static_cast<char>(h >= 256 ? 0 : h);
    s += '\0';  // colour count
    s += '\0';  // reserved
    PutU16(s, hotX);
    PutU16(s, hotY);
    PutU32(s, bytes);
    PutU32(s, 22);  // image offset
    PutU32(s, 40);
    PutU32(s, w);
    // Doubled because the height covers the colour rows and the mask rows stacked after them.
    PutU32(s, h * 2);
    PutU16(s, 1);
    PutU16(s, 32);
    PutU32(s, 0);
    PutU32(s, w * h * 4 + maskRow * h);
    PutU32(s, 0);
    PutU32(s, 0);
    PutU32(s, 0);
    PutU32(s, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = img.At(x, y);
            s += static_cast<char>(B(c));
            s += static_cast<char>(G(c));
            s += static_cast<char>(R(c));
            s += static_cast<char>(A(c));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < w; ++x) {
            // A set bit leaves the screen showing through, and only fully transparent pixels get
            // one; partly opaque ones rely on their alpha. The leftmost pixel is the highest bit:
            // x = 10 sets 0x20 in byte 1.
            if (A(img.At(x, y)) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        s += row;
    }
    return s;
}

std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string s;
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header minus 8 is 36.
    PutU32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    PutU32(s, 16);
    PutU16(s, 1);  // PCM
    PutU16(s, channels);
    PutU32(s, rate);
    // Bytes per second, then below it bytes per frame over all channels: 44100 Hz stereo gives
    // 176400 and 4.
    PutU32(s, rate * channels * 2);
    PutU16(s, channels * 2);
    PutU16(s, 16);
    s += "data";
    PutU32(s, dataBytes);
    for (int16_t v : samples)
        PutU16(s, static_cast<uint16_t>(v));
    return s;
}

bool SavePng(const Image& img, const std::string& path) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.Width, img.Height);
    unsigned char* data = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    cairo_surface_flush(surf);
    for (int y = 0; y < img.Height; ++y) {
        // Rows are found by cairo's stride, which may be larger than the width times 4. Pixels are
        // copied as whole integers, since cairo's layout in native byte order matches that of
        // Image.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < img.Width; ++x)
            row[x] = img.At(x, y) | 0xFF000000u;
    }
    // Cairo must be told that the pixels were changed behind its back before the surface is used
    // again.
    cairo_surface_mark_dirty(surf);
    bool ok = cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surf);
    return ok;
}

}  // namespace tessaly::mkcontent
