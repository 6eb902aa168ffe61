#pragma once
// A standard-library allocator that takes its memory from the framework memory manager, so that
// the framework's lists and arrays allocate where its objects do.
#include "framework/statecharts/FwMemoryManager.h"

#include <cstddef>
#include <new>

template <typename T>
class FwAllocator {
public:
    using value_type = T;

    FwAllocator() noexcept = default;
    template <typename U>
    FwAllocator(const FwAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        void* memory = FwMemoryManager::getMemoryManager()->allocate(count * sizeof(T));
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t count) noexcept
    {
        FwMemoryManager::getMemoryManager()->deallocate(memory, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const FwAllocator<U>&) const noexcept
    {
        return true;
    }
};
