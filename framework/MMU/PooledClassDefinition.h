/*
 * Generates the operator new and operator delete that route a class's objects through one pool per
 * class. A new-expression reaches operator new, which checks the size before it touches the pool;
 * a delete hands back the bare address, and the pool finds the block from it. The two forms differ
 * in the life of their pool: the fixed one is a namespace-scope object, constructed with the other
 * statics of its .cpp and destroyed at exit, while the paged one is built inside the first call. A
 * class with a fixed pool must therefore not be allocated before the statics of its .cpp have been
 * initialised.
 */
#pragma once
// The definition halves of MMU_POOLED_CLASS and MMU_PAGED_POOLED_CLASS (PooledClass.h): the
// class's pool and its allocation operators. Used in the class's .cpp, inside the class's
// namespace.
#include "framework/MMU/CPagedPool.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstddef>

// Needs the complete class, for sizeof, and namespace scope, for the unnamed namespace it opens.
// Class must be a plain identifier, because it is pasted into a variable name and turned into a
// string: evXYZDone gives g_evXYZDonePool and the pool name "evXYZDone". That literal lasts for
// the whole run, which the pool relies on as it keeps only the pointer. With a count of 8, a ninth
// object alive at the same time comes from the heap; operator delete needs no case for it, since
// deallocate tells the two kinds of block apart. A derived class inherits these operators, and a
// larger size fails the assertion.
#define MMU_DEFINE_POOLED_CLASS(Class, count)                                                                          \
    namespace {                                                                                                        \
    ::MMU::CUntypedMemPool g_##Class##Pool(count, sizeof(Class), #Class);                                              \
    }                                                                                                                  \
    void* Class::operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        TCSI_ASSERT(size == sizeof(Class));                                                                            \
        return g_##Class##Pool.allocate();                                                                             \
    }                                                                                                                  \
    void Class::operator delete(void* block)                                                                           \
    {                                                                                                                  \
        g_##Class##Pool.deallocate(block);                                                                             \
    }                                                                                                                  \
    ::MMU::CUntypedMemPool& Class::getPool()                                                                           \
    {                                                                                                                  \
        return g_##Class##Pool;                                                                                        \
    }

// The paged pool is made on first use and never destroyed: objects may be released while the
// process exits. An allocation of another size than the class's stops the program with the
// report of the given line.
#define MMU_DEFINE_PAGED_POOLED_CLASS(Class, line)                                                                     \
    namespace {                                                                                                        \
    ::MMU::CPagedPool& Class##PagedPool()                                                                              \
    {                                                                                                                  \
        static ::MMU::CPagedPool* pool = new ::MMU::CPagedPool(sizeof(Class));                                         \
        return *pool;                                                                                                  \
    }                                                                                                                  \
    }                                                                                                                  \
    void* Class::operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        TCSI_ASSERT_AT(size == sizeof(Class), line);                                                                   \
        return Class##PagedPool().allocate();                                                                          \
    }                                                                                                                  \
    void Class::operator delete(void* block)                                                                           \
    {                                                                                                                  \
        Class##PagedPool().deallocate(block);                                                                          \
    }
