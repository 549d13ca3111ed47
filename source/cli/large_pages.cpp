#include "cli/large_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {
constexpr size_t kMmapThreshold = size_t(32) << 20;  // the most glibc allows
constexpr size_t kHeapGrowth = size_t(16) << 20;
constexpr size_t kProbe = size_t(64) << 10;  // too large for the bins of small freed blocks
constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
constexpr uintptr_t kHeaderRoom = 64;  // for the heap's own header of the block after

uintptr_t heap_top()
{
    return reinterpret_cast<uintptr_t>(sbrk(0));
}

uintptr_t address(const void* block)
{
    return reinterpret_cast<uintptr_t>(block);
}

uintptr_t round_up(uintptr_t at)
{
    return (at + kLargePage - 1) & ~(kLargePage - 1);
}

// Where the next block of the heap will start: a probe taken from the top and given back.
uintptr_t next_block()
{
    void* probe = std::malloc(kProbe);
    const uintptr_t at = address(probe);
    std::free(probe);
    return at;
}

// Takes the heap up to just below the next large-page boundary in one block that is kept for
// the run and never written, so that the compilation's blocks start on the boundary. The heap
// writes its header of the next block below the boundary too: a page written above it before
// the range is marked would keep the range in small pages. Returns the boundary, or 0 when the
// heap is not the program break's (a checker's own allocator).
uintptr_t fill_to_boundary()
{
    const uintptr_t at = next_block();
    const uintptr_t boundary = round_up(at + 2 * kHeaderRoom);
    if (at == 0 || at > heap_top() || boundary - at > kLargePage) return 0;
    static void* const below_boundary = std::malloc(boundary - at - kHeaderRoom);
    return address(below_boundary) == at ? boundary : 0;
}
}  // namespace

void use_large_heap_pages()
{
    // Every block comes from the heap rather than a mapping of its own, and the heap, once grown,
    // is kept for the run: the one process assembles one source and ends.
    mallopt(M_MMAP_THRESHOLD, int(kMmapThreshold));
    mallopt(M_TRIM_THRESHOLD, int(kMmapThreshold));
    const uintptr_t start = fill_to_boundary();
    if (start == 0) return;
    void* block = std::malloc(kHeapGrowth);
    const uintptr_t end = heap_top() & ~(kLargePage - 1);
    // Untouched pages cost nothing: the kernel fills each 2 MiB page when it is first written.
    if (block && end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
}
