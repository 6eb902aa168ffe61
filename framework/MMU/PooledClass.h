#pragma once
// Class-level allocation from a fixed-block pool of the class's own, named after the class, as
// events and other small objects of the machine use it. In the class body:
//
//     class evXYZDone : public FwEvent {
//         MMU_POOLED_CLASS
//         ...
//     };
//
// and in its .cpp, inside the class's namespace: MMU_DEFINE_POOLED_CLASS(evXYZDone, 8). An
// allocation of another size than the class's (a derived class) stops the program; an empty pool
// serves from the heap.
//
// Classes without a fixed limit, such as the trace writers that every thread makes, use
// MMU_PAGED_POOLED_CLASS in the class body and MMU_DEFINE_PAGED_POOLED_CLASS(Class, line) in the
// .cpp: the blocks come from a paged pool (CPagedPool) of the class's own size.
#include <cstddef>

namespace MMU {
class CUntypedMemPool;
}

// Leaves the class body in the public section.
#define MMU_POOLED_CLASS                                                                                               \
public:                                                                                                                \
    static void* operator new(std::size_t size);                                                                       \
    static void operator delete(void* block);                                                                          \
    static ::MMU::CUntypedMemPool& getPool();

// Leaves the class body in the public section.
#define MMU_PAGED_POOLED_CLASS                                                                                         \
public:                                                                                                                \
    static void* operator new(std::size_t size);                                                                       \
    static void operator delete(void* block);
