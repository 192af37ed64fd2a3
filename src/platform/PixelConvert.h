#pragma once
// 5-5-5 pixels (the top bit ignored) to the 32-bit X8R8G8B8 pixels of a window, each channel
// widened by repeating its top bits (31 gives 255) and the top byte 0xFF: a plain loop and an AVX2
// one (where the processor has it) that give the same bits.
#include <cstdint>

#include "platform/RowSpan.h"

namespace tessaly {

struct RowConversion {
    const char* Name;
    // Every pixel.
    void (*All)(uint32_t* dst, const uint16_t* src, int count);
    // Only where src differs from previous, the picture dst shows now (it then shows src); the span
    // from the first to the last pixel that differed. Pixels that did not differ may be written again
    // with the value they hold.
    RowSpan (*Changed)(uint32_t* dst, const uint16_t* src, const uint16_t* previous, int count);
};

const RowConversion& PlainConversion();
// Null when the processor has no AVX2 (or the build has no SIMD).
const RowConversion* Avx2Conversion();
// The fastest this processor runs.
const RowConversion& BestConversion();

}  // namespace tessaly
