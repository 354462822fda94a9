#include "StartupHeap.h"

// Included before the test for the GNU C library, whose headers are what define __GLIBC__: without them
// (a build without precompiled headers) the heap would silently not be prepared.
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kq {

void prepareStartupHeap() {
#if defined(__linux__) && defined(__GLIBC__)
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    constexpr int kHeapStep = 16 << 20;
    constexpr int kLargestHeapBlock = 32 << 20;
    mallopt(M_TOP_PAD, kHeapStep);
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    // A block larger than what is left at the heap's top makes it grow by a whole step at once; that step
    // is what gets advised.
    void* probe = std::malloc(mallinfo2().keepcost + 4096);
    if (probe == nullptr) {
        return;
    }
    const std::uintptr_t begin =
        (reinterpret_cast<std::uintptr_t>(probe) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Under a replacement allocator the block is not in the program break's heap: nothing to advise.
    if (end > begin + kLargePage) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
    std::free(probe);
#endif
}

} // namespace kq
