#include "platform/AddressRange.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

std::size_t hostPageSize() noexcept
{
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// An inaccessible mapping that the kernel keeps no memory or swap for until its pages are made
// writable and first written.
void* reserveAddressRange(std::size_t bytes) noexcept
{
    if (bytes == 0) {
        return nullptr;
    }
    void* start = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return start == MAP_FAILED ? nullptr : start;
}

void releaseAddressRange(void* start, std::size_t bytes) noexcept
{
    if (start != nullptr && bytes != 0) {
        munmap(start, bytes);
    }
}

bool commitPages(void* at, std::size_t bytes) noexcept
{
    return mprotect(at, bytes, PROT_READ | PROT_WRITE) == 0;
}

// The pages are dropped (a later commit finds them zero-filled) and closed again.
void decommitPages(void* at, std::size_t bytes) noexcept
{
    madvise(at, bytes, MADV_DONTNEED);
    mprotect(at, bytes, PROT_NONE);
}

} // namespace platform
