#include "platform/system/blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kPage = 4096;

size_t PageRound(size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }

}  // namespace

// Smaller blocks come from the heap, whose pages are mostly warm already.
void* AllocateBlock(size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes);
  // Map a 2 MB page more than asked for and cut the ends off, so the block
  // starts on a 2 MB boundary: only whole aligned 2 MB pages are huge.
  const size_t span = PageRound(bytes) + kHugePage;
  void* m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t from = reinterpret_cast<uintptr_t>(m);
  const uintptr_t start = (from + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
  const uintptr_t end = start + PageRound(bytes);
  if (start > from) munmap(m, start - from);
  if (from + span > end) munmap(reinterpret_cast<void*>(end), from + span - end);
  void* block = reinterpret_cast<void*>(start);
  madvise(block, PageRound(bytes), MADV_HUGEPAGE);  // a hint: 4 KB pages still work without it
  return block;
}

void FreeBlock(void* block, size_t bytes) {
  if (!block) return;
  if (bytes < kHugePage) {
    ::operator delete(block);
  } else {
    munmap(block, PageRound(bytes));
  }
}
