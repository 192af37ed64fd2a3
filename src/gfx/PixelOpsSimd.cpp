// The SIMD tables of the pixel library: SSE4.1 for every x86-64-v2 processor, AVX2 where the
// processor has it (chosen at run time). Built only with TESSALY_SIMD; the plain table stays the
// reference that tests compare these with.
#include "gfx/PixelOps.h"

#if TESSALY_SIMD
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gfx/PixelOpsInternal.h"

namespace tessaly {

namespace {

namespace sse4 {
#define TESSALY_VECTOR_BITS 128
#define TESSALY_VECTOR_NAME "sse4"
#include "gfx/PixelOpsKernels.inc"
#undef TESSALY_VECTOR_BITS
#undef TESSALY_VECTOR_NAME
}  // namespace sse4

// Only this file's own functions follow the target switch; nothing from the standard library is
// defined under it, so no AVX2 copy of a shared inline function can reach other code.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
#define TESSALY_VECTOR_BITS 256
#define TESSALY_VECTOR_NAME "avx2"
#include "gfx/PixelOpsKernels.inc"
#undef TESSALY_VECTOR_BITS
#undef TESSALY_VECTOR_NAME
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace

const PixelKernels* Sse4Kernels() {
    return &sse4::kKernels;
}

const PixelKernels* Avx2Kernels() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported ? &avx2::kKernels : nullptr;
}

}  // namespace tessaly
#endif
