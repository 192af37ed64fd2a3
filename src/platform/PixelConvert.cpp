/*
 * Turns rows of 16-bit 5-5-5 pixels into 32-bit window pixels, either a whole row or just where it
 * differs from an earlier one. Widen defines the result for one pixel and Widen8 does the same for
 * eight at once, so a change to one needs the same change in the other. The AVX2 loops leave the
 * pixels that do not fill a block to the plain code. Both sets of loops are offered as
 * RowConversion tables, and BestConversion picks one by what the processor supports.
 */
#include "platform/PixelConvert.h"

#if TESSALY_SIMD
#include <immintrin.h>
#endif

namespace tessaly {

namespace {

// Repeating the top three bits below the five spreads 0..31 over the full 0..255: 16 (10000)
// becomes 10000100, which is 132.
inline uint32_t Widen(uint32_t v) {
    const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
}

void PlainAll(uint32_t* dst, const uint16_t* src, int count) {
    for (int i = 0; i < count; ++i)
        dst[i] = Widen(src[i]);
}

// Differences at pixels 3 and 7 give the span {3, 8}, though 4 to 6 are left unwritten. With no
// difference, or count 0, the span stays {0, 0}, which is empty.
RowSpan PlainChanged(uint32_t* dst, const uint16_t* src, const uint16_t* previous, int count) {
    RowSpan span;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (src[i] == previous[i]) continue;
        dst[i] = Widen(src[i]);
        if (!any) span.Left = i;
        span.Right = i + 1;
        any = true;
    }
    return span;
}

#if TESSALY_SIMD
// Shifts and masks on 32-bit lanes: the five bits of a channel go to the top of its byte and their
// top three repeat below them.
__attribute__((target("avx2"))) inline __m256i Widen8(__m128i pixels) {
    // Each pixel gets a 32-bit lane of its own, so shifting cannot carry bits into a neighbour.
    const __m256i v = _mm256_cvtepu16_epi32(pixels);
    // Red sits in bits 10..14: shifted by 9 it fills bits 19..23, and its top three, shifted by 4,
    // fill bits 16..18.
    const __m256i r = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(v, _mm256_set1_epi32(0x7C00)), 9),
                                      _mm256_slli_epi32(_mm256_and_si256(v, _mm256_set1_epi32(0x7000)), 4));
    const __m256i g = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(v, _mm256_set1_epi32(0x03E0)), 6),
                                      _mm256_slli_epi32(_mm256_and_si256(v, _mm256_set1_epi32(0x0380)), 1));
    const __m256i b = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(v, _mm256_set1_epi32(0x001F)), 3),
                                      _mm256_srli_epi32(_mm256_and_si256(v, _mm256_set1_epi32(0x001C)), 2));
    return _mm256_or_si256(_mm256_or_si256(r, g),
                           _mm256_or_si256(b, _mm256_set1_epi32(static_cast<int>(0xFF000000u))));
}

// The lowest and highest differing lanes of a 16-bit lane compare's byte mask, added to `at`.
inline void Extend(RowSpan& span, bool& any, int at, unsigned differ) {
    // Each 16-bit lane owns two mask bits, hence the halving. If lanes 2 and 5 differ, the lowest
    // set bit is 4 and the highest 11, giving low = at + 2 and high = at + 6. differ must not be
    // zero, as the bit counts are undefined for it.
    const int low = at + __builtin_ctz(differ) / 2, high = at + (31 - __builtin_clz(differ)) / 2 + 1;
    if (!any) span.Left = low;
    span.Right = high;
    any = true;
}

__attribute__((target("avx2"))) void ConvertAvx2(uint32_t* dst, const uint16_t* src, int count) {
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Widen8(_mm256_castsi256_si128(p)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), Widen8(_mm256_extracti128_si256(p, 1)));
    }
    // A remainder of 8 to 15 pixels takes one half step: 29 pixels go as 16, then 8, then 5
    // singly.
    if (i + 8 <= count) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            Widen8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))));
        i += 8;
    }
    for (; i < count; ++i)
        dst[i] = Widen(src[i]);
}

// Sixteen pixels at a time are compared and, where any of them differs, converted whole.
__attribute__((target("avx2"))) RowSpan ConvertChangedAvx2(uint32_t* dst, const uint16_t* src,
                                                           const uint16_t* previous, int count) {
    RowSpan span;
    bool any = false;
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(previous + i));
        // Equal lanes compare to all ones, so the complement leaves bits set just for the lanes
        // that differ.
        const unsigned differ = ~static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(p, q)));
        if (differ == 0) continue;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Widen8(_mm256_castsi256_si128(p)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), Widen8(_mm256_extracti128_si256(p, 1)));
        Extend(span, any, i, differ);
    }
    // The tail's span counts from i, so i is added back. Its Left matters only if no block before
    // it differed.
    const RowSpan tail = PlainChanged(dst + i, src + i, previous + i, count - i);
    if (!tail.Empty()) {
        if (!any) span.Left = i + tail.Left;
        span.Right = i + tail.Right;
    }
    return span;
}

constexpr RowConversion kAvx2 = {"avx2", ConvertAvx2, ConvertChangedAvx2};
#endif

constexpr RowConversion kPlain = {"plain", PlainAll, PlainChanged};

}  // namespace

const RowConversion& PlainConversion() {
    return kPlain;
}

const RowConversion* Avx2Conversion() {
#if TESSALY_SIMD
    // The processor is asked once, on the first call.
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &kAvx2 : nullptr;
#else
    return nullptr;
#endif
}

const RowConversion& BestConversion() {
    static const RowConversion& best = Avx2Conversion() ? *Avx2Conversion() : kPlain;
    return best;
}

}  // namespace tessaly
