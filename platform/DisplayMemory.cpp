#include "platform/DisplayMemory.h"

#include <sys/mman.h>

namespace platform {

// Anonymous private mappings: zero pages that the kernel backs as they are first written, and that
// go back to it whole when released, so a window's buffers leave nothing behind in the C
// library's heaps either.
void* allocateDisplayMemory(std::size_t bytes) noexcept
{
    if (bytes == 0) {
        return nullptr;
    }
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void releaseDisplayMemory(void* block, std::size_t bytes) noexcept
{
    if (block != nullptr && bytes != 0) {
        munmap(block, bytes);
    }
}

} // namespace platform
