#pragma once
// Per-pixel rules shared by the plain loops and the SIMD tails, so both give the same bits.
#include <cstdint>

#include "platform/RowSpan.h"

namespace tessaly::pixel {
inline constexpr int kMaxChangeBlocksInternal = 256;  // kMaxChangeBlocks of PixelOps.h
}

namespace tessaly::pixel {

// Amount 0..255 as a weight 0..256, so that 255 reaches the whole source.
inline int Weight(int amount) {
    return amount + (amount >> 7);
}

inline uint16_t Pack(int r, int g, int b) {
    return static_cast<uint16_t>((r << 10) | (g << 5) | b);
}

// An 8-bit channel to 5 bits, rounded, so pure colours land on 0 and 31.
inline int FiveBits(uint32_t c) {
    return static_cast<int>((c * 31 + 127) / 255);
}

inline uint16_t FromRgb32(uint32_t p) {
    return Pack(FiveBits((p >> 16) & 0xFF), FiveBits((p >> 8) & 0xFF), FiveBits(p & 0xFF));
}

inline uint16_t AlphaPixel(uint16_t s, uint16_t d, int weight) {
    int sr = (s >> 10) & 31, sg = (s >> 5) & 31, sb = s & 31;
    int dr = (d >> 10) & 31, dg = (d >> 5) & 31, db = d & 31;
    return Pack(dr + (((sr - dr) * weight) >> 8), dg + (((sg - dg) * weight) >> 8),
                db + (((sb - db) * weight) >> 8));
}

inline int Min31(int v) {
    return v < 31 ? v : 31;
}
inline int Max0(int v) {
    return v > 0 ? v : 0;
}

inline uint16_t AddPixel(uint16_t s, uint16_t d, int weight) {
    int sr = (s >> 10) & 31, sg = (s >> 5) & 31, sb = s & 31;
    int dr = (d >> 10) & 31, dg = (d >> 5) & 31, db = d & 31;
    return Pack(Min31(dr + ((sr * weight) >> 8)), Min31(dg + ((sg * weight) >> 8)),
                Min31(db + ((sb * weight) >> 8)));
}

inline uint16_t SubPixel(uint16_t s, uint16_t d, int weight) {
    int sr = (s >> 10) & 31, sg = (s >> 5) & 31, sb = s & 31;
    int dr = (d >> 10) & 31, dg = (d >> 5) & 31, db = d & 31;
    return Pack(Max0(dr - ((sr * weight) >> 8)), Max0(dg - ((sg * weight) >> 8)),
                Max0(db - ((sb * weight) >> 8)));
}

// The mask's green channel (0..31) stretched to 0..32, times the level: 0..1024.
inline int MaskWeight(uint16_t m, int level) {
    int g = (m >> 5) & 31;
    return (g + (g >> 4)) * level;
}

inline uint16_t MaskPixel(uint16_t s, uint16_t d, int weight) {
    int sr = (s >> 10) & 31, sg = (s >> 5) & 31, sb = s & 31;
    int dr = (d >> 10) & 31, dg = (d >> 5) & 31, db = d & 31;
    return Pack(dr + (((sr - dr) * weight) >> 10), dg + (((sg - dg) * weight) >> 10),
                db + (((sb - db) * weight) >> 10));
}

// Nearest sample of destination index i among dstSize for a source of srcSize: centres line up.
inline int ZoomIndex(int i, int srcSize, int dstSize) {
    return static_cast<int>((static_cast<int64_t>(2 * i + 1) * srcSize) /
                            (2 * static_cast<int64_t>(dstSize)));
}

// ZoomIndex for i = 0, 1, 2 ... in turn, by steps instead of divisions.
class ZoomWalk {
public:
    // Starting at index `from`.
    ZoomWalk(int srcSize, int dstSize, int from = 0)
        : den_(2 * static_cast<int64_t>(dstSize)),
          stepQ_(2 * static_cast<int64_t>(srcSize) / den_),
          stepR_(2 * static_cast<int64_t>(srcSize) % den_),
          q_((2 * static_cast<int64_t>(from) + 1) * srcSize / den_),
          r_((2 * static_cast<int64_t>(from) + 1) * srcSize % den_) {}
    int Index() const { return static_cast<int>(q_); }
    void Next() {
        q_ += stepQ_;
        r_ += stepR_;
        if (r_ >= den_) {
            r_ -= den_;
            ++q_;
        }
    }

private:
    int64_t den_, stepQ_, stepR_, q_, r_;
};

// The first destination index whose sample is source index s or later (dstSize for s = srcSize), so
// that source pixels [a, b) are sampled exactly by destination pixels [FirstSampling(a), FirstSampling(b)).
inline int FirstSampling(int s, int srcSize, int dstSize) {
    const int64_t num = 2 * static_cast<int64_t>(dstSize) * s - srcSize,
                  den = 2 * static_cast<int64_t>(srcSize);
    if (num <= 0) return 0;
    return static_cast<int>((num + den - 1) / den);
}

void ChangedBlocksPlain(const uint16_t* a, const uint16_t* b, int count, uint64_t* bits);

// For one zoom: the first destination pixel that samples each block's first source pixel, and the
// destination width after the last block, so that a row's blocks map to destination pixels without
// dividing.
struct BlockSamples {
    int start[kMaxChangeBlocksInternal + 1];
    int blocks = 0;  // 0: the source is too long to be compared in blocks
    BlockSamples(int srcWidth, int dstWidth);
};

// The stretches of destination pixels a row must be drawn in: the changed blocks of source row s
// against p (every pixel without p, or for a source too long to be compared in blocks), widened to
// the destination pixels that sample them. Fills out[0 .. kSpansPerRow). throughoutRows carries,
// from one row of a zoom to the next, how many rows in a row changed from end to end.
void ChangedSamples(void (*changedBlocks)(const uint16_t*, const uint16_t*, int, uint64_t*),
                    const BlockSamples& map, const uint16_t* s, const uint16_t* p, int srcWidth, int dstWidth,
                    int& throughoutRows, RowSpan* out);

// The zoom of any sizes in plain loops; the SIMD tables use it for the shapes they do not cover.
void ZoomGeneric(uint16_t* dst, const uint16_t* src, int dstRowPixels, int srcRowPixels, int srcHeight,
                 int dstHeight, int srcWidth, int dstWidth, const uint16_t* previous, RowSpan* changed);

}  // namespace tessaly::pixel
