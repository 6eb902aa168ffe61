#pragma once
// The definition half of MMU_POOLED_CLASS (PooledClass.h): the class's pool of count blocks and
// its allocation operators. Used in the class's .cpp, inside the class's namespace.
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstddef>

#define MMU_DEFINE_POOLED_CLASS(Class, count)                               \
    namespace {                                                             \
    ::MMU::CUntypedMemPool g_##Class##Pool(count, sizeof(Class), #Class);   \
    }                                                                       \
    void* Class::operator new(std::size_t size)                             \
    {                                                                       \
        TCSI_ASSERT(size == sizeof(Class));                                 \
        return g_##Class##Pool.allocate();                                  \
    }                                                                       \
    void Class::operator delete(void* block)                                \
    {                                                                       \
        g_##Class##Pool.deallocate(block);                                  \
    }                                                                       \
    ::MMU::CUntypedMemPool& Class::getPool()                                \
    {                                                                       \
        return g_##Class##Pool;                                             \
    }
