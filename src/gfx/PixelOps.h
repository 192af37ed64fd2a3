#pragma once
// The pixel-operations library: clipping, blits, blends, zooming, rotation, lines and polygon fill on
// 16-bit 5-5-5 pixels (top bit ignored, then red, green, blue), rows top to bottom.
//
// Blend rules, per 5-bit channel (s source, d destination; shifts floor):
//   alpha        d + ((s - d) * a') >> 8, a' = a + a / 128 (0..256); 255 copies the source, 0 keeps d
//   additive     min(31, d + (s * a') >> 8);  subtractive  max(0, d - (s * a') >> 8)
//   mask         d + ((s - d) * w) >> 10, w = (m + m / 16) * level, m = the mask pixel's green (0..31)
//                and level 0..32: a white mask at level 32 gives the source, 16 half of it, 0 nothing.
// Keyed operations skip source pixels equal to the key; a key outside 0..0xFFFF matches nothing.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/RowSpan.h"

namespace tessaly {

// The change of a row is looked for in blocks of this many pixels.
inline constexpr int kChangeBlock = 16;
// Rows as long as this at most are compared in blocks (a longer source is drawn whole).
inline constexpr int kMaxChangeBlocks = 256;

// A row's changed blocks, one bit each (block k: bit k % 64 of word k / 64).
inline constexpr int kChangeWords = kMaxChangeBlocks / 64;
using ChangeBits = uint64_t[kChangeWords];

// The stretches of a row where the flagged blocks lie (count pixels, (count + 15) / 16 flags), at
// most kSpansPerRow of them: when there are more, the narrowest gaps between them are closed first.
// Fills spans[0 .. kSpansPerRow) and returns how many are not empty.
int SpansOfBlocks(const uint64_t* bits, int count, RowSpan* spans);

// Clip rectangle of a destination, inclusive on every side.
struct ClipRecord {
    int left = 0, top = 0, right = -1, bottom = -1;
};

// Source rectangle: right and bottom exclusive.
struct SourceRecord {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Where a blit lands: (x, y) is where the source's origin (its pixel 0, 0) lands in the destination.
// ClipperRect fills the rest for the blit that follows.
struct TargetRecord {
    int x = 0, y = 0;
    int left = 0, top = 0, width = 0, height = 0;  // the visible destination rectangle
    int stepX = 0x10000, stepY = 0x10000;          // source pixels per destination pixel, 16.16
};

// Per-row kernels. Plain loops and SIMD versions share these signatures so that one can be checked
// against the other; every blit below draws through the table it is given.
struct PixelKernels {
    const char* Name;
    void (*Fill)(uint16_t* dst, size_t count, uint16_t colour);
    void (*Copy)(uint16_t* dst, const uint16_t* src, int count);
    void (*CopyKeyed)(uint16_t* dst, const uint16_t* src, int count, uint16_t key);
    // amount 1..254 (callers handle 0 and 255); key > 0xFFFF: no key
    void (*Alpha)(uint16_t* dst, const uint16_t* src, int count, uint32_t key, int amount);
    void (*Additive)(uint16_t* dst, const uint16_t* src, int count, uint32_t key, int amount);
    void (*Subtractive)(uint16_t* dst, const uint16_t* src, int count, uint32_t key, int amount);
    void (*Mask)(uint16_t* dst, const uint16_t* src, const uint16_t* mask, int count, int level);  // 1..32
    // Whole-frame nearest scaling; previous may be null (then every pixel is drawn). changed, when
    // given, receives kSpansPerRow stretches for each destination row: where it may differ from the
    // previous frame's.
    void (*Zoom)(uint16_t* dst, const uint16_t* src, int dstRowPixels, int srcRowPixels, int srcHeight,
                 int dstHeight, int srcWidth, int dstWidth, const uint16_t* previous, RowSpan* changed);
    // One bit for each block of kChangeBlock pixels of the rows (the last one may be short): set where
    // a and b differ in it; count at most kMaxChangeBlocks blocks long, the words past it cleared.
    void (*ChangedBlocks)(const uint16_t* a, const uint16_t* b, int count, uint64_t* bits);
    // 0xAARRGGBB pictures to 5-5-5, each channel rounded to five bits (255 gives 31).
    void (*FromRgb32)(uint16_t* dst, const uint32_t* src, int count);
};

const PixelKernels& PlainKernels();
// The SIMD tables, null when not built in or not supported by this processor.
const PixelKernels* Sse4Kernels();
const PixelKernels* Avx2Kernels();
// What the build option selects: the best SIMD table with TESSALY_SIMD, otherwise the plain one.
const PixelKernels& ActiveKernels();

// Trims target and source to the clip (source already within its own surface). With scale 1 the
// visible rectangle starts at (x + source.left, y + source.top); other scales draw source column c
// at the destination columns x + X with (X * step) >> 16 == c. True when something remains visible.
bool ClipperRect(const ClipRecord& clip, TargetRecord& target, SourceRecord& source, float scale = 1.0f);

void GDIBlt_16(uint16_t* dst, int dstRowBytes, const TargetRecord& target, const uint16_t* src,
               int srcRowBytes, int srcLeft, int srcTop, int key, const PixelKernels& k = ActiveKernels());
void GDIBltFast_16(uint16_t* dst, int dstRowBytes, const TargetRecord& target, const uint16_t* src,
                   int srcRowBytes, int srcLeft, int srcTop, const PixelKernels& k = ActiveKernels());
void GDIBltZoom_16(uint16_t* dst, int dstRowBytes, const TargetRecord& target, const uint16_t* src,
                   int srcRowBytes, const SourceRecord& source, int key);
void GDIAlphaBlend_16(uint16_t* dst, int dstRowBytes, const TargetRecord& target, const uint16_t* src,
                      int srcRowBytes, int srcLeft, int srcTop, int key, int amount,
                      const PixelKernels& k = ActiveKernels());
void GDIAdditive_16(uint16_t* dst, int dstRowBytes, const TargetRecord& target, const uint16_t* src,
                    int srcRowBytes, int srcLeft, int srcTop, int key, int amount,
                    const PixelKernels& k = ActiveKernels());
void GDISubitive_16(uint16_t* dst, int dstRowBytes, const TargetRecord& target, const uint16_t* src,
                    int srcRowBytes, int srcLeft, int srcTop, int key, int amount,
                    const PixelKernels& k = ActiveKernels());
// The mask is addressed like the source (same left and top) with its own row length.
void GDIAlphaBlendByAlphaChannel2_16(uint16_t* dst, int dstRowBytes, const TargetRecord& target,
                                     const uint16_t* src, int srcRowBytes, int srcLeft, int srcTop,
                                     const uint16_t* mask, int maskRowBytes, int level,
                                     const PixelKernels& k = ActiveKernels());
void GDIAlphaBlendByAlphaChannel1_16(uint16_t* dst, int dstRowBytes, const TargetRecord& target,
                                     const uint16_t* src, int srcRowBytes, int srcLeft, int srcTop,
                                     const uint16_t* mask, int maskRowBytes,
                                     const PixelKernels& k = ActiveKernels());

void GDIMemset(uint16_t* dst, size_t count, uint16_t colour, const PixelKernels& k = ActiveKernels());
uint16_t GDIGetPixel(const uint16_t* src, int rowBytes, int x, int y);
// Rounds each byte to five bits, so 255 gives 31 and 0 gives 0.
uint16_t color32_16(int red, int green, int blue);

// Nearest scaling of srcWidth x srcHeight onto dstWidth x dstHeight. Source pixels equal in src and
// previous (same layout) may be skipped: the destination keeps what it holds there, which is right
// when it holds the scaled previous frame. The test for change is made once per source pixel, in
// blocks of kChangeBlock, and changed (dstHeight x kSpansPerRow entries, when given) receives each
// destination row's stretches that were drawn: outside them the row is what the previous frame's
// scaling gave (the whole row without previous).
void myZoomPD(uint16_t* dst, const uint16_t* src, int dstRowPixels, int srcRowPixels, int srcHeight,
              int dstHeight, int srcWidth, int dstWidth, const uint16_t* previous,
              const PixelKernels& k = ActiveKernels(), RowSpan* changed = nullptr);
void myZoom3(uint16_t* dst, const uint16_t* src, int dstRowPixels, int srcRowPixels, int srcHeight,
             int dstHeight, int srcWidth, int dstWidth, const PixelKernels& k = ActiveKernels());

inline constexpr uint16_t kLineColour = 0x294A;  // dark grey (10, 10, 10)

// One-pixel line from (x1, y1) to (x2, y2), both ends included, clipped to width x height.
void myLine(uint16_t* dst, int rowPixels, int x1, int x2, int y1, int y2, int width, int height);

// Turns the n x n picture src about (maxX / 2, maxY / 2) into the n x n dst, nearest sampling; rows are
// n rounded up to even pixels, as surfaces have them. Destination pixels from outside the source get
// the default key colour. The sense matches GetAngle: a picture pointing along GetAngle 0 (straight
// down) points along GetAngle a once turned by a, so -a turns clockwise by a on screen.
void Rotation(const uint16_t* src, uint16_t* dst, int maxX, int maxY, float angle, int n);

// Direction of (dx, dy), dy counting up, in whole degrees 0..359: 0 straight down, 90 right, 180
// straight up, 270 left. (0, 0) gives 0.
int GetAngle(int dx, int dy);

struct PolygonPoint {
    int x = 0, y = 0;
};
inline constexpr size_t kMaxPolygonPoints = 64;

// Fills the polygon by the alternate (even-odd) rule: pixels whose centres lie inside, clipped to
// width x height. Vertices past kMaxPolygonPoints are ignored.
void FillPolygon(uint16_t* dst, int rowPixels, int width, int height, std::span<const PolygonPoint> points,
                 uint16_t colour);

}  // namespace tessaly
