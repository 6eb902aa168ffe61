#include "framework/OSSI/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

// This file is linked into every executable as an object file (see kvd_link_program), so that
// its operator new and delete replace those of the C++ run time everywhere.

namespace OSSI {

namespace {

std::atomic<std::uint32_t> g_total{0};
std::atomic<MemoryLimitCallback> g_callback{nullptr};

// Each block starts with a header holding the requested size. The header is 16 bytes so that
// the object behind it keeps the 16-byte alignment of the host's allocator.
constexpr std::size_t kHeaderSize = 16;

void* allocateCounted(std::size_t size) noexcept
{
    auto counted = static_cast<std::uint32_t>(size);
    std::uint32_t total = g_total.fetch_add(counted, std::memory_order_relaxed) + counted;
    if (total > kMemoryNoticeThreshold) {
        if (MemoryLimitCallback callback = g_callback.load(std::memory_order_relaxed)) {
            callback(kMemoryLimit, total);
        }
    }
    void* block = std::calloc(1, size + kHeaderSize);
    if (block == nullptr) {
        g_total.fetch_sub(counted, std::memory_order_relaxed);
        return nullptr;
    }
    std::memcpy(block, &counted, sizeof counted);
    return static_cast<char*>(block) + kHeaderSize;
}

void releaseCounted(void* object) noexcept
{
    if (object == nullptr) {
        return;
    }
    void* block = static_cast<char*>(object) - kHeaderSize;
    std::uint32_t counted;
    std::memcpy(&counted, block, sizeof counted);
    g_total.fetch_sub(counted, std::memory_order_relaxed);
    std::free(block);
}

// Blocks of over-aligned types: the header takes a whole alignment unit.
void* allocateAligned(std::size_t size, std::size_t alignment) noexcept
{
    std::size_t header = alignment < kHeaderSize ? kHeaderSize : alignment;
    auto counted = static_cast<std::uint32_t>(size);
    std::uint32_t total = g_total.fetch_add(counted, std::memory_order_relaxed) + counted;
    if (total > kMemoryNoticeThreshold) {
        if (MemoryLimitCallback callback = g_callback.load(std::memory_order_relaxed)) {
            callback(kMemoryLimit, total);
        }
    }
    std::size_t whole = (size + header + alignment - 1) / alignment * alignment;
    void* block = std::aligned_alloc(alignment, whole);
    if (block == nullptr) {
        g_total.fetch_sub(counted, std::memory_order_relaxed);
        return nullptr;
    }
    std::memset(block, 0, whole);
    char* object = static_cast<char*>(block) + header;
    std::memcpy(object - kHeaderSize, &counted, sizeof counted);
    std::memcpy(object - kHeaderSize + 8, &header, sizeof header);
    return object;
}

void releaseAligned(void* object) noexcept
{
    if (object == nullptr) {
        return;
    }
    std::uint32_t counted;
    std::size_t header;
    std::memcpy(&counted, static_cast<char*>(object) - kHeaderSize, sizeof counted);
    std::memcpy(&header, static_cast<char*>(object) - kHeaderSize + 8, sizeof header);
    g_total.fetch_sub(counted, std::memory_order_relaxed);
    std::free(static_cast<char*>(object) - header);
}

void* allocateOrThrow(std::size_t size)
{
    // A zero-byte request still yields a distinct block (its header).
    void* object = allocateCounted(size);
    if (object == nullptr) {
        throw std::bad_alloc();
    }
    return object;
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    void* object = allocateAligned(size, static_cast<std::size_t>(alignment));
    if (object == nullptr) {
        throw std::bad_alloc();
    }
    return object;
}

} // namespace

void setMemoryLimitCallback(MemoryLimitCallback callback)
{
    g_callback.store(callback);
}

std::uint32_t getAllocatedBytes()
{
    return g_total.load(std::memory_order_relaxed);
}

} // namespace OSSI

void* operator new(std::size_t size) { return OSSI::allocateOrThrow(size); }
void* operator new[](std::size_t size) { return OSSI::allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return OSSI::allocateCounted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return OSSI::allocateCounted(size); }
void operator delete(void* object) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object) noexcept { OSSI::releaseCounted(object); }
void operator delete(void* object, std::size_t) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object, std::size_t) noexcept { OSSI::releaseCounted(object); }
void operator delete(void* object, const std::nothrow_t&) noexcept { OSSI::releaseCounted(object); }
void operator delete[](void* object, const std::nothrow_t&) noexcept { OSSI::releaseCounted(object); }

void* operator new(std::size_t size, std::align_val_t alignment) { return OSSI::allocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OSSI::allocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return OSSI::allocateAligned(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return OSSI::allocateAligned(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* object, std::align_val_t) noexcept { OSSI::releaseAligned(object); }
void operator delete[](void* object, std::align_val_t) noexcept { OSSI::releaseAligned(object); }
void operator delete(void* object, std::size_t, std::align_val_t) noexcept { OSSI::releaseAligned(object); }
void operator delete[](void* object, std::size_t, std::align_val_t) noexcept { OSSI::releaseAligned(object); }
void operator delete(void* object, std::align_val_t, const std::nothrow_t&) noexcept { OSSI::releaseAligned(object); }
void operator delete[](void* object, std::align_val_t, const std::nothrow_t&) noexcept { OSSI::releaseAligned(object); }
