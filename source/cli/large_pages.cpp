#include "cli/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {
constexpr size_t kMmapThreshold = size_t(32) << 20;  // the most glibc allows
constexpr size_t kHeapGrowth = size_t(16) << 20;
constexpr uintptr_t kLargePage = uintptr_t(2) << 20;

uintptr_t heap_top()
{
    return reinterpret_cast<uintptr_t>(sbrk(0));
}
}  // namespace

void use_large_heap_pages()
{
    // Every block comes from the heap rather than a mapping of its own, and the heap, once grown,
    // is kept for the run: the one process assembles one source and ends.
    mallopt(M_MMAP_THRESHOLD, int(kMmapThreshold));
    mallopt(M_TRIM_THRESHOLD, int(kMmapThreshold));
    const uintptr_t before = heap_top();
    void* block = std::malloc(kHeapGrowth);
    const uintptr_t after = heap_top();
    const uintptr_t start = (before + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = after & ~(kLargePage - 1);
    // Untouched pages cost nothing: the kernel fills each 2 MiB page when it is first written.
    if (block && end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
}
