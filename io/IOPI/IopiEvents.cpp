/*
 * Gives eight event classes a memory pool each and routes their new and delete to it. A single
 * macro writes the pool, both operators and getPool, so the classes behave alike and differ only
 * in block size and name. The pools are local to this file; other code reaches them through
 * getPool.
 */
#include "io/IOPI/IopiEvents.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"

// Defines the pool of the event class and its allocation, which accepts only the class's size.
#define IOPI_DEFINE_POOLED_EVENT(Class, count)                            \
    namespace {                                                           \
    MMU::CUntypedMemPool g_##Class##Pool(count, sizeof(Class), #Class);   \
    }                                                                     \
    void* Class::operator new(std::size_t size)                           \
    {                                                                     \
        TCSI_ASSERT(size == sizeof(Class));                               \
        return g_##Class##Pool.allocate();                                \
    }                                                                     \
    void Class::operator delete(void* block)                              \
    {                                                                     \
        g_##Class##Pool.deallocate(block);                                \
    }                                                                     \
    MMU::CUntypedMemPool& Class::getPool()                                \
    {                                                                     \
        return g_##Class##Pool;                                           \
    }

namespace IOPI {

// The class name is pasted into the pool's name, so evIOPINewOrder gets g_evIOPINewOrderPool, and
// the pools do not clash although they share a namespace. A class derived from one of these with
// added fields would inherit operator new and trip its size assertion, so it needs a pool line and
// declarations of its own.
IOPI_DEFINE_POOLED_EVENT(evIOPIOnStepperMotorInterrupt, 8)
IOPI_DEFINE_POOLED_EVENT(evIOPINewOrder, 8)
IOPI_DEFINE_POOLED_EVENT(evIOPIOrderSent, 8)
IOPI_DEFINE_POOLED_EVENT(evIOPIBufferReleased, 8)
IOPI_DEFINE_POOLED_EVENT(evIOPIConnected, 8)
IOPI_DEFINE_POOLED_EVENT(evIOPIDisconnected, 8)
IOPI_DEFINE_POOLED_EVENT(evIOPIReceived, 8)
IOPI_DEFINE_POOLED_EVENT(evIOPIUARTReceived, 8)

} // namespace IOPI
