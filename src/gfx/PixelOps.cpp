/*
 * Software drawing on 16-bit pixel surfaces: clipped and keyed copies, blends, scaling, lines,
 * rotation and polygon fills. ClipperRect comes first for a blit; it turns a wanted rectangle into
 * a clipped target and the source pixels that fill it, and the blits trust those numbers without
 * testing surface bounds again. The unscaled blits walk rows and hand each one to a kernel from a
 * PixelKernels table, so a faster table can replace the plain one without touching the clipping or
 * the row order. The screen zoom compares the new picture with the previous one in blocks, turns
 * the changed blocks into a few spans per row and rewrites just those. Row lengths arrive in bytes
 * for the blits but in pixels for the zoom, line and polygon code.
 */
#include "gfx/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "gfx/PixelOpsInternal.h"

namespace tessaly {

namespace {

// Rotation writes this where the turned square has no source pixel, so a later keyed draw with
// this key leaves those corners alone.
constexpr uint16_t kRotationBackground = 0x7C1F;  // the default key colour

// --- plain row kernels -------------------------------------------------------------------------

void PlainFill(uint16_t* dst, size_t count, uint16_t colour) {
    for (size_t i = 0; i < count; ++i)
        dst[i] = colour;
}

// memmove, not memcpy: a sideways copy within one surface has source and destination overlapping
// in the same row.
void PlainCopy(uint16_t* dst, const uint16_t* src, int count) {
    std::memmove(dst, src, static_cast<size_t>(count) * 2);
}

// The key is 16 bits wide here, so it cannot express "no key" as the 32-bit key of the blend
// kernels can; GDIBlt_16 sends that case elsewhere.
void PlainCopyKeyed(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
    for (int i = 0; i < count; ++i) {
        if (src[i] != key) dst[i] = src[i];
    }
}

// The amount becomes a weight once per row, outside the pixel loop. A key of 0x10000 matches no
// 16-bit pixel, so the same loop also serves pictures without a key.
void PlainAlpha(uint16_t* dst, const uint16_t* src, int count, uint32_t key, int amount) {
    int w = pixel::Weight(amount);
    for (int i = 0; i < count; ++i) {
        if (src[i] != key) dst[i] = pixel::AlphaPixel(src[i], dst[i], w);
    }
}

void PlainAdditive(uint16_t* dst, const uint16_t* src, int count, uint32_t key, int amount) {
    int w = pixel::Weight(amount);
    for (int i = 0; i < count; ++i) {
        if (src[i] != key) dst[i] = pixel::AddPixel(src[i], dst[i], w);
    }
}

void PlainSubtractive(uint16_t* dst, const uint16_t* src, int count, uint32_t key, int amount) {
    int w = pixel::Weight(amount);
    for (int i = 0; i < count; ++i) {
        if (src[i] != key) dst[i] = pixel::SubPixel(src[i], dst[i], w);
    }
}

// The mask takes the place of a colour key: where the weight comes out 0 the destination is not
// written at all.
void PlainMask(uint16_t* dst, const uint16_t* src, const uint16_t* mask, int count, int level) {
    for (int i = 0; i < count; ++i) {
        int w = pixel::MaskWeight(mask[i], level);
        if (w != 0) dst[i] = pixel::MaskPixel(src[i], dst[i], w);
    }
}

void PlainFromRgb32(uint16_t* dst, const uint32_t* src, int count) {
    for (int i = 0; i < count; ++i)
        dst[i] = pixel::FromRgb32(src[i]);
}

// Filled by position, so the order must follow the members of PixelKernels. The alpha, additive
// and subtractive kernels have the same signature, and swapping two of them would still compile.
constexpr PixelKernels kPlain = {
    "plain",        PlainFill,        PlainCopy, PlainCopyKeyed,     PlainAlpha,
    PlainAdditive,  PlainSubtractive, PlainMask, pixel::ZoomGeneric, pixel::ChangedBlocksPlain,
    PlainFromRgb32,
};

// Row pointers of a clipped blit.
struct Rows {
    uint16_t* dst;
    const uint16_t* src;
    size_t dstStep, srcStep;
};

// Row bytes are halved into pixel steps, since pointer arithmetic here counts 16-bit pixels. dst
// and src are the first pixels of whole surfaces; the clipped offsets are added here, once, and
// the callers then just add a step per row.
Rows StartRows(uint16_t* dst, int dstRowBytes, const TargetRecord& t, const uint16_t* src, int srcRowBytes,
               int srcLeft, int srcTop) {
    size_t dstStep = static_cast<size_t>(dstRowBytes / 2), srcStep = static_cast<size_t>(srcRowBytes / 2);
    return {dst + static_cast<size_t>(t.top) * dstStep + t.left,
            src + static_cast<size_t>(srcTop) * srcStep + srcLeft, dstStep, srcStep};
}

bool Drawable(const uint16_t* dst, const uint16_t* src, const TargetRecord& t) {
    return dst && src && t.width > 0 && t.height > 0;
}

// Any key outside 0..0xFFFF, such as -1, becomes 0x10000. No 16-bit pixel equals that, so
// comparisons with it never skip a pixel.
uint32_t KeyOf(int key) {
    return key >= 0 && key <= 0xFFFF ? static_cast<uint32_t>(key) : 0x10000u;
}

using BlendRow = void (*)(uint16_t*, const uint16_t*, int, uint32_t, int);

void BlendRows(BlendRow row, uint16_t* dst, int dstRowBytes, const TargetRecord& t, const uint16_t* src,
               int srcRowBytes, int srcLeft, int srcTop, int key, int amount) {
    Rows r = StartRows(dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop);
    uint32_t k = KeyOf(key);
    for (int y = 0; y < t.height; ++y, r.dst += r.dstStep, r.src += r.srcStep)
        row(r.dst, r.src, t.width, k, amount);
}

// The first destination offset whose sample (offset * step) >> 16 reaches source pixel c, which is
// c * 65536 / step rounded up. With step 32768 (double size) source pixel 3 starts at offset 6.
// The rounding up holds for c >= 0, which ClipperRect ensures by trimming first.
int64_t FirstCovering(int64_t c, int64_t step) {
    return (c * 65536 + step - 1) / step;
}

}  // namespace

const PixelKernels& PlainKernels() {
    return kPlain;
}

// The choice is made on the first call and kept, so later calls cost one pointer read. A null
// table means that set is not available, and the next slower one is tried.
const PixelKernels& ActiveKernels() {
#if TESSALY_SIMD
    static const PixelKernels* const active = Avx2Kernels()   ? Avx2Kernels()
                                              : Sse4Kernels() ? Sse4Kernels()
                                                              : &kPlain;
    return *active;
#else
    return kPlain;
#endif
}

// t.x, t.y is where source pixel (0, 0) would land, not the corner of the visible part: at scale
// 1, source column 16 lands at t.x + 16. Source rectangles are half-open, while the clip's right
// and bottom are inclusive, hence the + 1 below. On false there is nothing to draw and t is
// unchanged, but s may already have been trimmed.
bool ClipperRect(const ClipRecord& clip, TargetRecord& t, SourceRecord& s, float scale) {
    if (s.right <= s.left || s.bottom <= s.top) return false;
    if (clip.right < clip.left || clip.bottom < clip.top) return false;
    int64_t step = 0x10000;
    int64_t xl = s.left, xr = s.right, yt = s.top, yb = s.bottom;  // destination, relative to the origin
    if (scale != 1.0f) {
        // Written as a negated comparison so that a NaN scale is refused too. The clamp on the
        // step below then keeps it at 1 or more, for the divisions, and within an int, for
        // t.stepX.
        if (!(scale > 0.0f) || !std::isfinite(scale)) return false;
        // Rounded up, so that n source pixels never cover more than n * scale destination pixels.
        step = static_cast<int64_t>(std::clamp(std::ceil(65536.0 / scale), 1.0, 1073741824.0));
        s.left = std::max(s.left, 0);
        s.top = std::max(s.top, 0);
        if (s.right <= s.left || s.bottom <= s.top) return false;
        // Example at scale 1.5: the step is 43691, and two source pixels end at offset 3. A step
        // rounded down to 43690 would give 4, one column too many.
        xl = FirstCovering(s.left, step);
        xr = FirstCovering(s.right, step);
        yt = FirstCovering(s.top, step);
        yb = FirstCovering(s.bottom, step);
    }
    int64_t left = std::max<int64_t>(t.x + xl, clip.left),
            right = std::min<int64_t>(t.x + xr, int64_t{clip.right} + 1);
    int64_t top = std::max<int64_t>(t.y + yt, clip.top),
            bottom = std::min<int64_t>(t.y + yb, int64_t{clip.bottom} + 1);
    if (left >= right || top >= bottom) return false;
    // Back from the clipped target to the source pixels it samples. The right edge comes from the
    // last visible column plus one, not from the column after it, which might sample a pixel
    // beyond the picture. At double size, offsets 6..9 give source 3 up to but not including 5.
    s.left = static_cast<int>(((left - t.x) * step) >> 16);
    s.right = static_cast<int>((((right - 1 - t.x) * step) >> 16) + 1);
    s.top = static_cast<int>(((top - t.y) * step) >> 16);
    s.bottom = static_cast<int>((((bottom - 1 - t.y) * step) >> 16) + 1);
    t.left = static_cast<int>(left);
    t.top = static_cast<int>(top);
    t.width = static_cast<int>(right - left);
    t.height = static_cast<int>(bottom - top);
    t.stepX = t.stepY = static_cast<int>(step);
    return true;
}

void GDIBlt_16(uint16_t* dst, int dstRowBytes, const TargetRecord& t, const uint16_t* src, int srcRowBytes,
               int srcLeft, int srcTop, int key, const PixelKernels& k) {
    if (!Drawable(dst, src, t)) return;
    uint32_t kk = KeyOf(key);
    // Without a key the plain copy must take over: cast to 16 bits, 0x10000 would become 0 and
    // pixels of value 0 would be skipped.
    if (kk > 0xFFFF) {
        GDIBltFast_16(dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop, k);
        return;
    }
    Rows r = StartRows(dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop);
    for (int y = 0; y < t.height; ++y, r.dst += r.dstStep, r.src += r.srcStep) {
        k.CopyKeyed(r.dst, r.src, t.width, static_cast<uint16_t>(kk));
    }
}

void GDIBltFast_16(uint16_t* dst, int dstRowBytes, const TargetRecord& t, const uint16_t* src,
                   int srcRowBytes, int srcLeft, int srcTop, const PixelKernels& k) {
    if (!Drawable(dst, src, t)) return;
    Rows r = StartRows(dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop);
    // True when the destination starts inside the source block. Moving a picture one row down from
    // the top would overwrite source row 1 before it had been read, and the first row would then
    // repeat all the way down.
    if (r.dst > r.src && r.dst < r.src + static_cast<size_t>(t.height) * r.srcStep) {
        // A copy within one surface downwards: go bottom-up so rows are read before they are written.
        for (int y = t.height - 1; y >= 0; --y) {
            k.Copy(r.dst + static_cast<size_t>(y) * r.dstStep, r.src + static_cast<size_t>(y) * r.srcStep,
                   t.width);
        }
        return;
    }
    for (int y = 0; y < t.height; ++y, r.dst += r.dstStep, r.src += r.srcStep)
        k.Copy(r.dst, r.src, t.width);
}

void GDIBltZoom_16(uint16_t* dst, int dstRowBytes, const TargetRecord& t, const uint16_t* src,
                   int srcRowBytes, const SourceRecord& source, int key) {
    if (!Drawable(dst, src, t)) return;
    uint32_t kk = KeyOf(key);
    size_t dstStep = static_cast<size_t>(dstRowBytes / 2), srcStep = static_cast<size_t>(srcRowBytes / 2);
    // Sampling counts from the unclipped origin t.x, so a picture cut off at the left keeps the
    // same pixels in the same places. With t.x 10, t.left 13 and step 32768 the first samples are
    // source columns 1 and 2.
    int64_t startX = static_cast<int64_t>(t.left - t.x) * t.stepX;
    for (int y = 0; y < t.height; ++y) {
        int sy = static_cast<int>((static_cast<int64_t>(t.top + y - t.y) * t.stepY) >> 16);
        sy = std::clamp(sy, source.top, source.bottom - 1);
        const uint16_t* s = src + static_cast<size_t>(sy) * srcStep;
        uint16_t* d = dst + static_cast<size_t>(t.top + y) * dstStep + t.left;
        int64_t acc = startX;
        for (int x = 0; x < t.width; ++x, acc += t.stepX) {
            // Columns are limited on the right only, so t.left must not lie left of t.x.
            // ClipperRect guarantees that when it scales, because it trims the source rectangle to
            // start at 0 or later.
            int sx = std::min(static_cast<int>(acc >> 16), source.right - 1);
            uint16_t p = s[sx];
            if (p != kk) d[x] = p;
        }
    }
}

void GDIAlphaBlend_16(uint16_t* dst, int dstRowBytes, const TargetRecord& t, const uint16_t* src,
                      int srcRowBytes, int srcLeft, int srcTop, int key, int amount, const PixelKernels& k) {
    // Clamped before the two shortcuts, so an amount of 300 counts as opaque and a negative one as
    // nothing. Opaque drawing goes to GDIBlt_16, which does not need to mix with the destination
    // and makes its own Drawable test.
    amount = std::clamp(amount, 0, 255);
    if (amount == 0) return;
    if (amount == 255) {
        GDIBlt_16(dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop, key, k);
        return;
    }
    if (!Drawable(dst, src, t)) return;
    BlendRows(k.Alpha, dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop, key, amount);
}

void GDIAdditive_16(uint16_t* dst, int dstRowBytes, const TargetRecord& t, const uint16_t* src,
                    int srcRowBytes, int srcLeft, int srcTop, int key, int amount, const PixelKernels& k) {
    // Unlike the alpha blend, 255 has no shortcut to a plain copy, because a sum at full strength
    // still depends on the destination pixel.
    amount = std::clamp(amount, 0, 255);
    if (amount == 0 || !Drawable(dst, src, t)) return;
    BlendRows(k.Additive, dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop, key, amount);
}

void GDISubitive_16(uint16_t* dst, int dstRowBytes, const TargetRecord& t, const uint16_t* src,
                    int srcRowBytes, int srcLeft, int srcTop, int key, int amount, const PixelKernels& k) {
    amount = std::clamp(amount, 0, 255);
    if (amount == 0 || !Drawable(dst, src, t)) return;
    BlendRows(k.Subtractive, dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop, key, amount);
}

void GDIAlphaBlendByAlphaChannel2_16(uint16_t* dst, int dstRowBytes, const TargetRecord& t,
                                     const uint16_t* src, int srcRowBytes, int srcLeft, int srcTop,
                                     const uint16_t* mask, int maskRowBytes, int level,
                                     const PixelKernels& k) {
    level = std::clamp(level, 0, 32);
    if (level == 0 || !mask || !Drawable(dst, src, t)) return;
    Rows r = StartRows(dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop);
    size_t maskStep = static_cast<size_t>(maskRowBytes / 2);
    // The mask is read at the same source offset as the picture, so it must be laid out alike and
    // cover the same rectangle, though its rows may have a different length.
    const uint16_t* m = mask + static_cast<size_t>(srcTop) * maskStep + srcLeft;
    for (int y = 0; y < t.height; ++y, r.dst += r.dstStep, r.src += r.srcStep, m += maskStep) {
        k.Mask(r.dst, r.src, m, t.width, level);
    }
}

void GDIAlphaBlendByAlphaChannel1_16(uint16_t* dst, int dstRowBytes, const TargetRecord& t,
                                     const uint16_t* src, int srcRowBytes, int srcLeft, int srcTop,
                                     const uint16_t* mask, int maskRowBytes, const PixelKernels& k) {
    GDIAlphaBlendByAlphaChannel2_16(dst, dstRowBytes, t, src, srcRowBytes, srcLeft, srcTop, mask,
                                    maskRowBytes, 32, k);
}

void GDIMemset(uint16_t* dst, size_t count, uint16_t colour, const PixelKernels& k) {
    if (dst && count > 0) k.Fill(dst, count, colour);
}

// Makes no null or bounds test; the caller must pass a position inside the surface.
uint16_t GDIGetPixel(const uint16_t* src, int rowBytes, int x, int y) {
    return src[static_cast<size_t>(y) * static_cast<size_t>(rowBytes / 2) + x];
}

uint16_t color32_16(int red, int green, int blue) {
    // Scales 0..255 to 0..31, rounding to the nearest: 128 gives 4095 / 255 = 16 and 255 gives 31,
    // while 4 still gives 0 and 5 gives 1. Only the low eight bits count, so 256 is taken as 0.
    auto five = [](int c) { return ((c & 0xFF) * 31 + 127) / 255; };
    return pixel::Pack(five(red), five(green), five(blue));
}

// Bit k % 64 of word k / 64 stands for block k, so block 70 is bit 6 of word 1. The words are
// cleared first, as the caller's array may be uninitialised. The last block may be shorter than
// the others, and blocks past kMaxChangeBlocks are not reported.
void pixel::ChangedBlocksPlain(const uint16_t* a, const uint16_t* b, int count, uint64_t* bits) {
    std::fill(bits, bits + kChangeWords, uint64_t{0});
    for (int at = 0, k = 0; at < count && k < kMaxChangeBlocks; at += kChangeBlock, ++k) {
        const int n = std::min(kChangeBlock, count - at);
        if (std::memcmp(a + at, b + at, static_cast<size_t>(n) * 2) != 0)
            bits[k / 64] |= uint64_t{1} << (k % 64);
    }
}

// Turns changed-block bits into at most kSpansPerRow pixel spans, left to right, and returns how
// many are in use; the remaining entries are set empty. When there are too many runs, neighbours
// are joined across unchanged blocks. Spans may therefore cover unchanged pixels but never leave
// out a changed block.
int SpansOfBlocks(const uint64_t* bits, int count, RowSpan* spans) {
    const int n = std::clamp((count + kChangeBlock - 1) / kChangeBlock, 0, kMaxChangeBlocks);
    // Runs of set bits, in block numbers (left as they are until written: this runs for every row of
    // every frame), found a word at a time.
    struct Run {
        int Left, Right;
    };
    // Two runs have at least one clear block between them, so n blocks hold at most (n + 1) / 2
    // runs, which bounds this array and the gap arrays below.
    Run runs[kMaxChangeBlocks / 2 + 1];
    int r = 0;
    for (int k = 0; k < n;) {
        // The next set bit from k, then the next clear one from there.
        int w = k / 64;
        // Bits below k are masked off so the lowest set bit found is at or after k. With blocks 2,
        // 3 and 7 set, the passes start at 0, 4 and 8 and yield the runs [2, 4) and [7, 8). The
        // zero tests matter because __builtin_ctzll is undefined for 0.
        uint64_t word = bits[w] & (~uint64_t{0} << (k % 64));
        while (word == 0 && ++w < kChangeWords)
            word = bits[w];
        if (word == 0) break;
        const int start = w * 64 + __builtin_ctzll(word);
        if (start >= n) break;
        w = start / 64;
        uint64_t clear = ~bits[w] & (~uint64_t{0} << (start % 64));
        while (clear == 0 && ++w < kChangeWords)
            clear = ~bits[w];
        // No clear bit in the remaining words means the run reaches the end. The min cuts off a
        // run that continues in bits beyond the row's own blocks.
        const int end = clear == 0 ? n : std::min(n, w * 64 + __builtin_ctzll(clear));
        runs[r++] = {start, end};
        k = end;
    }
    if (r > kSpansPerRow) {
        // The narrowest gaps close, the leftmost first among equal ones.
        struct Gap {
            int width, at;
        };
        Gap gaps[kMaxChangeBlocks / 2];
        for (int i = 0; i + 1 < r; ++i)
            gaps[i] = {runs[i + 1].Left - runs[i].Right, i};
        const int close = r - kSpansPerRow;
        // Only the set of the narrowest gaps is needed, not their order, so a partial sort does.
        // The tie on position makes the choice the same every time.
        std::nth_element(gaps, gaps + close - 1, gaps + r - 1,
                         [](Gap x, Gap y) { return x.width != y.width ? x.width < y.width : x.at < y.at; });
        bool closed[kMaxChangeBlocks / 2] = {};
        for (int i = 0; i < close; ++i)
            closed[gaps[i].at] = true;
        int kept = 0;
        for (int i = 0; i < r; ++i) {
            // Gap i - 1 lies between runs i - 1 and i. Closing it extends the last kept run, which
            // already holds any runs joined before it, so several closed gaps in a row merge
            // correctly.
            if (kept > 0 && closed[i - 1]) {
                runs[kept - 1].Right = runs[i].Right;
            } else {
                runs[kept++] = runs[i];
            }
        }
        r = kept;
    }
    // The last block may be partial, so its right edge is cut to the row's pixel count.
    for (int i = 0; i < kSpansPerRow; ++i) {
        spans[i] = i < r ? RowSpan{runs[i].Left * kChangeBlock, std::min(count, runs[i].Right * kChangeBlock)}
                         : RowSpan{};
    }
    return r;
}

static_assert(pixel::kMaxChangeBlocksInternal == kMaxChangeBlocks);

// Every this many blocks one is looked at before a row's blocks are all compared.
constexpr int kSampledBlockStep = 4;
// Four 16-bit pixels fill exactly the 64-bit words that sampleChanged copies into; a larger number
// would write past them.
constexpr int kSampledPixels = 4;  // of each, as one 64-bit word

// Records the destination column where each source block begins, so blocks [first, end) cover
// columns start[first] up to start[end]. The extra entry at the end closes the last block.
// ChangedSamples draws rows whole when blocks is 0.
pixel::BlockSamples::BlockSamples(int srcWidth, int dstWidth) {
    if (srcWidth <= 0 || srcWidth > kMaxChangeBlocks * kChangeBlock) return;
    blocks = (srcWidth + kChangeBlock - 1) / kChangeBlock;
    for (int b = 0; b < blocks; ++b)
        start[b] = FirstSampling(b * kChangeBlock, srcWidth, dstWidth);
    start[blocks] = dstWidth;
}

// Compares in source pixels but returns spans in destination pixels. throughoutRows carries over
// from row to row: it counts the rows just before this one that were taken as changed from end to
// end, so the caller must start it at 0 and pass the same variable down the picture.
void pixel::ChangedSamples(void (*changedBlocks)(const uint16_t*, const uint16_t*, int, uint64_t*),
                           const BlockSamples& map, const uint16_t* s, const uint16_t* p, int srcWidth,
                           int dstWidth, int& throughoutRows, RowSpan* out) {
    std::fill(out, out + kSpansPerRow, RowSpan{});
    if (!p || map.blocks == 0) {
        out[0] = {0, dstWidth};
        return;
    }
    // Most rows of a frame do not change at all, and the library's memcmp says so fastest.
    if (std::memcmp(s, p, static_cast<size_t>(srcWidth) * 2) == 0) {
        throughoutRows = 0;
        return;
    }
    // A row changed from end to end (a new screen) is drawn whole: the first pixels of every fourth
    // block say so without reading all of the previous row, and right after such a row those of the
    // first and the last block alone. (A few unchanged pixels drawn again cost less than comparing
    // them; a row that fails the test is compared block by block.)
    auto sampleChanged = [&](int b) {
        const int at = b * kChangeBlock, n = std::min(kSampledPixels, srcWidth - at);
        // Zeroed first, so that when the last block has fewer than four pixels the unread bytes
        // compare equal.
        uint64_t x = 0, y = 0;
        std::memcpy(&x, s + at, static_cast<size_t>(n) * 2);
        std::memcpy(&y, p + at, static_cast<size_t>(n) * 2);
        return x != y;
    };
    // The last multiple of four among the block numbers: 46 blocks give 44. With four blocks or
    // fewer it is 0, and block 0 alone decides.
    const int lastSampled = (map.blocks - 1) / kSampledBlockStep * kSampledBlockStep;
    bool throughout = sampleChanged(0) && sampleChanged(lastSampled);
    for (int b = kSampledBlockStep; throughout && throughoutRows == 0 && b < lastSampled;
         b += kSampledBlockStep)
        throughout = sampleChanged(b);
    if (throughout) {
        ++throughoutRows;
        out[0] = {0, dstWidth};
        return;
    }
    throughoutRows = 0;
    ChangeBits bits;
    changedBlocks(s, p, srcWidth, bits);
    RowSpan from[kSpansPerRow];
    SpansOfBlocks(bits, srcWidth, from);
    // SpansOfBlocks packs its spans at the front, so the first empty one ends the list. A right
    // edge inside a partial last block is rounded up to that block's end.
    for (int k = 0; k < kSpansPerRow && !from[k].Empty(); ++k) {
        const int first = from[k].Left / kChangeBlock,
                  end = (from[k].Right + kChangeBlock - 1) / kChangeBlock;
        out[k] = {map.start[first], map.start[end]};
    }
}

// With a previous picture, dst must still hold that picture at the same zoom, because unchanged
// columns are not written. With null, every row is drawn whole.
void pixel::ZoomGeneric(uint16_t* dst, const uint16_t* src, int dstRowPixels, int srcRowPixels, int srcHeight,
                        int dstHeight, int srcWidth, int dstWidth, const uint16_t* previous,
                        RowSpan* changed) {
    if (!dst || !src || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    const BlockSamples map(srcWidth, dstWidth);
    int throughoutRows = 0;
    ZoomWalk rows(srcHeight, dstHeight);
    for (int y = 0; y < dstHeight;) {
        // The destination rows [y, end) all sample source row sy.
        const int sy = rows.Index();
        int end = y;
        // The first test is true by definition, so end moves at least one row and the outer loop
        // always advances. Each group is scaled once into its first row, and the others are copied
        // from it.
        while (end < dstHeight && rows.Index() == sy) {
            rows.Next();
            ++end;
        }
        const uint16_t* s = src + static_cast<size_t>(sy) * srcRowPixels;
        RowSpan spans[kSpansPerRow];
        ChangedSamples(ChangedBlocksPlain, map, s,
                       previous ? previous + static_cast<size_t>(sy) * srcRowPixels : nullptr, srcWidth,
                       dstWidth, throughoutRows, spans);
        uint16_t* first = dst + static_cast<size_t>(y) * dstRowPixels;
        for (const RowSpan& span : spans) {
            // Skips rather than stops: when shrinking, a changed block can map to no destination
            // column at all while a later span still has some.
            if (span.Empty()) continue;
            ZoomWalk cols(srcWidth, dstWidth, span.Left);
            for (int x = span.Left; x < span.Right; ++x, cols.Next())
                first[x] = s[cols.Index()];
            for (int k = y + 1; k < end; ++k) {
                std::memcpy(dst + static_cast<size_t>(k) * dstRowPixels + span.Left, first + span.Left,
                            static_cast<size_t>(span.Right - span.Left) * 2);
            }
        }
        if (changed) {
            for (int k = y; k < end; ++k)
                std::copy(spans, spans + kSpansPerRow, changed + static_cast<size_t>(k) * kSpansPerRow);
        }
        y = end;
    }
}

// Refuses rows shorter than the picture's width, which would make neighbouring rows overlap. On
// refusal neither dst nor changed is written.
void myZoomPD(uint16_t* dst, const uint16_t* src, int dstRowPixels, int srcRowPixels, int srcHeight,
              int dstHeight, int srcWidth, int dstWidth, const uint16_t* previous, const PixelKernels& k,
              RowSpan* changed) {
    if (!dst || !src || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    if (srcRowPixels < srcWidth || dstRowPixels < dstWidth) return;
    k.Zoom(dst, src, dstRowPixels, srcRowPixels, srcHeight, dstHeight, srcWidth, dstWidth, previous, changed);
}

void myZoom3(uint16_t* dst, const uint16_t* src, int dstRowPixels, int srcRowPixels, int srcHeight,
             int dstHeight, int srcWidth, int dstWidth, const PixelKernels& k) {
    myZoomPD(dst, src, dstRowPixels, srcRowPixels, srcHeight, dstHeight, srcWidth, dstWidth, nullptr, k,
             nullptr);
}

// Note the argument order, both x values before both y values. Clipping is done pixel by pixel, so
// a line partly outside keeps its slope, and both end points are drawn.
void myLine(uint16_t* dst, int rowPixels, int x1, int x2, int y1, int y2, int width, int height) {
    if (!dst || width <= 0 || height <= 0) return;
    width = std::min(width, rowPixels);
    constexpr int kFar = 1 << 15;  // keeps the walk short whatever the caller passes
    if (std::abs(x1) > kFar || std::abs(x2) > kFar || std::abs(y1) > kFar || std::abs(y2) > kFar) return;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            dst[static_cast<size_t>(y) * rowPixels + x] = kLineColour;
        if (x == x2 && y == y2) break;
        // Both tests use the same e2, so one pass can move diagonally. From (0, 0) to (2, 1), err
        // starts at 1, the first pass moves both ways and the second only x, giving (0, 0), (1,
        // 1), (2, 1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Rotation(const uint16_t* src, uint16_t* dst, int maxX, int maxY, float angle, int n) {
    if (!src || !dst || n <= 0 || n > 0x7FFF || !std::isfinite(angle)) return;
    // Rows are padded to an even pixel count in both buffers: n = 35 uses 36 per row. src and dst
    // must be separate, since pixels are read from all over the source while dst is being written.
    const int rowPixels = (n + 1) & ~1;
    const double rad = static_cast<double>(angle) * std::numbers::pi / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const double cx = maxX / 2.0, cy = maxY / 2.0;
    // Destination (X, Y) samples source (cx + u c - v s, cy + u s + v c) with (u, v) = (X - cx, Y - cy):
    // on screen, where y grows downwards, that turns the picture counter-clockwise by the angle.
    const int64_t cq = std::llround(c * 65536.0), sq = std::llround(s * 65536.0);
    for (int y = 0; y < n; ++y) {
        const double v = y - cy;
        // The source position for X = 0, worked out afresh for each row so that the rounding of cq
        // and sq cannot build up down the picture. The 0.5 makes the shift below round to the
        // nearest pixel; at angle 0 column x then samples exactly x.
        int64_t su = std::llround((cx - cx * c - v * s + 0.5) * 65536.0);
        int64_t sv = std::llround((cy - cx * s + v * c + 0.5) * 65536.0);
        uint16_t* d = dst + static_cast<size_t>(y) * rowPixels;
        for (int x = 0; x < n; ++x, su += cq, sv += sq) {
            int64_t px = su >> 16, py = sv >> 16;
            d[x] = px >= 0 && px < n && py >= 0 && py < n ? src[static_cast<size_t>(py) * rowPixels + px]
                                                          : kRotationBackground;
        }
    }
}

// Whole degrees clockwise from straight up, with y growing downwards: (1, 0) gives 90, (0, 1)
// gives 180 and (-1, 0) gives 270. A zero vector has no direction and gives 0.
int GetAngle(int dx, int dy) {
    if (dx == 0 && dy == 0) return 0;
    double degrees = std::atan2(static_cast<double>(dx), -static_cast<double>(dy)) * 180.0 / std::numbers::pi;
    int a = static_cast<int>(std::lround(degrees));
    if (a < 0) a += 360;
    if (a >= 360) a -= 360;
    return a;
}

// Even-odd fill: on each row, edge crossings are sorted and the pixels between each pair are
// filled. Points beyond kMaxPolygonPoints are ignored, and the last point used joins back to the
// first.
void FillPolygon(uint16_t* dst, int rowPixels, int width, int height, std::span<const PolygonPoint> points,
                 uint16_t colour) {
    const size_t n = std::min(points.size(), kMaxPolygonPoints);
    if (!dst || n < 3 || width <= 0 || height <= 0) return;
    width = std::min(width, rowPixels);
    int minY = points[0].y, maxY = points[0].y;
    for (size_t i = 1; i < n; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    minY = std::max(minY, 0);
    maxY = std::min(maxY, height - 1);
    double xs[kMaxPolygonPoints];
    for (int y = minY; y <= maxY; ++y) {
        const double yc = y + 0.5;
        size_t count = 0;
        for (size_t i = 0; i < n; ++i) {
            const PolygonPoint& a = points[i];
            const PolygonPoint& b = points[(i + 1) % n];
            // Vertices have whole y values and yc always ends in .5, so no row passes exactly
            // through a vertex. Horizontal edges are skipped here, which also keeps the division
            // below from dividing by zero.
            if ((a.y <= yc) == (b.y <= yc)) continue;
            double x = a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
            size_t j = count++;
            for (; j > 0 && xs[j - 1] > x; --j)
                xs[j] = xs[j - 1];
            xs[j] = x;
        }
        uint16_t* row = dst + static_cast<size_t>(y) * rowPixels;
        for (size_t i = 0; i + 1 < count; i += 2) {
            // Pixel x is inside when its centre x + 0.5 lies in [xs[i], xs[i + 1]).
            double from = std::clamp(std::ceil(xs[i] - 0.5), 0.0, static_cast<double>(width));
            // Crossings at 2 and 6 fill pixels 2 to 5, so a neighbouring shape that starts at 6
            // does not overlap. Clamping before the cast to int keeps far-off crossings within the
            // row.
            double to = std::clamp(std::ceil(xs[i + 1] - 0.5), 0.0, static_cast<double>(width));
            for (int x = static_cast<int>(from); x < static_cast<int>(to); ++x)
                row[x] = colour;
        }
    }
}

#if !TESSALY_SIMD
// Without SIMD support these still exist, so callers can ask for either table in any build; null
// means not available.
const PixelKernels* Sse4Kernels() {
    return nullptr;
}
const PixelKernels* Avx2Kernels() {
    return nullptr;
}
#endif

}  // namespace tessaly
