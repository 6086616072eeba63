// Counts the heap: the bytes in use, the most in use since a mark, and the bytes handed out
// since it, over every allocation of the process (C and C++, the Qt libraries included). Linking
// HeapCount.cpp into a program replaces malloc and its kin with counting versions (glibc only).
#pragma once
#include <cstddef>

namespace quillet::bench {

struct HeapUse {
  std::size_t peak = 0;       // most bytes in use at once since the mark, less those in use at it
  std::size_t allocated = 0;  // bytes handed out since the mark
};

// False where the counting allocator is not built (outside glibc): HeapUse stays zero.
bool heapCounted();
// Starts a measurement; heapSinceMark() reads it.
void markHeap();
HeapUse heapSinceMark();

}  // namespace quillet::bench
