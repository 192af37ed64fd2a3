/*
 * Replaces the C library's allocation functions with versions that add one to a process-wide
 * counter and pass the request on under the library's internal names. Callers read the running
 * total before and after a stretch of work and take the difference.
 */
#include "alloc/CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's own allocator under its internal names.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

// The one counter of the process: what the allocator itself must be, a global.
std::atomic<uint64_t> allocations{0};

// Relaxed order is enough: only the total matters, and no other data is published through it.
inline void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}

// Frees are not counted, so the total only goes up and a freed block still counts.
void free(void* p) {
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    // The alignment must be a power of two no smaller than a pointer: 16 passes, 24 fails because
    // 24 & 23 is 16. A refused request is not counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p && size != 0) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

namespace tessaly::test {

uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace tessaly::test
