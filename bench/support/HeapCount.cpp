// malloc, free and their kin as glibc's own, with the sizes they hand out counted (by the usable
// size of each block, which is what the block takes).
#include "support/HeapCount.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>

#include <cerrno>

extern "C" {
// The wrappers below take their blocks from these, since a call to malloc inside malloc would come
// back to itself.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> atMark{0};
std::atomic<std::size_t> peakInUse{0};
std::atomic<std::size_t> handedOut{0};

// A failed allocation arrives as null and leaves the figures alone.
void counted(void* block) {
  if (!block) return;
  const std::size_t size = malloc_usable_size(block);
  handedOut += size;
  const std::size_t now = inUse += size;
  std::size_t peak = peakInUse.load();
  // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
  // has stored one at least as high.
  while (now > peak && !peakInUse.compare_exchange_weak(peak, now)) {
  }
}

void uncounted(void* block) {
  if (block) inUse -= malloc_usable_size(block);
}

}  // namespace

extern "C" {
void* malloc(std::size_t size) {
  void* block = __libc_malloc(size);
  counted(block);
  return block;
}

void* calloc(std::size_t count, std::size_t size) {
  void* block = __libc_calloc(count, size);
  counted(block);
  return block;
}

void* realloc(void* block, std::size_t size) {
  // The old size has to be read first, because the block may be gone after the call.
  const std::size_t before = block ? malloc_usable_size(block) : 0;
  void* moved = __libc_realloc(block, size);
  // A failed resize to a non-zero size keeps the old block, so its bytes stay counted. A move from
  // 100 to 200 usable bytes takes off 100 and adds 200, and handedOut grows by the full 200.
  if (moved || size == 0) inUse -= before;
  counted(moved);
  return moved;
}

void* memalign(std::size_t alignment, std::size_t size) {
  void* block = __libc_memalign(alignment, size);
  counted(block);
  return block;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  void* block = memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}

void free(void* block) {
  // Counted before the release, while the block's size can still be read.
  uncounted(block);
  __libc_free(block);
}
}

namespace quillet::bench {

bool heapCounted() { return true; }

// The peak restarts at the present level: with 1000 bytes in use here, a rise to 1500 and a fall
// to 1200 give a peak of 500.
void markHeap() {
  const std::size_t now = inUse.load();
  atMark = now;
  peakInUse = now;
  handedOut = 0;
}

HeapUse heapSinceMark() { return {peakInUse.load() - atMark.load(), handedOut.load()}; }

}  // namespace quillet::bench

#else

namespace quillet::bench {

bool heapCounted() { return false; }
void markHeap() {}
HeapUse heapSinceMark() { return {}; }

}  // namespace quillet::bench

#endif
