#pragma once
// Display memory: the pixels of the host's desktop windows (a window's frame buffer, the video
// thread's copies of it). On the machine the frame buffer lives in the display controller's own
// memory, not in the heap the machine budgets; here it is taken from the host's pages directly, so
// it stays out of the program's counted heap (the counting operator new never sees it). Blocks
// come zero-filled, in whole pages that the host commits as they are first written.
// Thread: any.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// A zero-filled block of the size, or null when the host refuses it (or for a size of 0).
void* allocateDisplayMemory(std::size_t bytes) noexcept;
// Gives back a block of allocateDisplayMemory with the size it was asked for; null is ignored.
void releaseDisplayMemory(void* block, std::size_t bytes) noexcept;
// Has a thread of its own commit the pages of one block of the size ahead, for a frame buffer that
// the program will ask for later (its first drawing would otherwise commit them one by one). The
// next allocateDisplayMemory of exactly that size takes the block, zero-filled as any other, even
// while its pages are still being committed. Only the first call per process does anything.
void prepareDisplayMemory(std::size_t bytes) noexcept;

// A standard allocator over display memory, for containers of pixels.
template <class T>
struct DisplayAllocator {
    using value_type = T;

    DisplayAllocator() = default;
    template <class U>
    DisplayAllocator(const DisplayAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > SIZE_MAX / sizeof(T)) {
            throw std::bad_alloc();
        }
        void* block = allocateDisplayMemory(count * sizeof(T));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t count) noexcept { releaseDisplayMemory(block, count * sizeof(T)); }
    // The blocks come zero-filled, so an element made without a value is left as its page holds it:
    // a new container of n pixels commits its pages only as they are drawn, not all at once for
    // zeros they hold already. A container that grew back within its capacity would keep what the
    // elements held before; the pixel containers are made anew instead (a new size, a new block).
    template <class U>
    void construct(U*) noexcept
    {
    }
    template <class U, class... Arguments>
    void construct(U* element, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(element)) U(std::forward<Arguments>(arguments)...);
    }

    friend bool operator==(const DisplayAllocator&, const DisplayAllocator&) { return true; }
};

// Rows of 0x00RRGGBB pixels in display memory.
using DisplayPixels = std::vector<std::uint32_t, DisplayAllocator<std::uint32_t>>;

} // namespace platform
