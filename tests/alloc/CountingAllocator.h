#pragma once
// Counts every heap allocation of the process (malloc, calloc, realloc, the aligned ones, and so
// operator new and every library's allocations), by standing in for the C library's allocator in
// the executable it is linked into.
#include <cstdint>

namespace tessaly::test {

// Allocations since the process started.
uint64_t AllocationCount();

}  // namespace tessaly::test
