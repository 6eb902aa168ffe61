#include "messaging/TCS/TcsEvents.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"

// Defines the pool of the event class and its allocation, which accepts only the class's size.
#define TCS_DEFINE_POOLED_EVENT(Class, count)                             \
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

namespace TCS {

TCS_DEFINE_POOLED_EVENT(evTCSMonitorSent, 8)
TCS_DEFINE_POOLED_EVENT(evTCSConnectionFailed, 32)
TCS_DEFINE_POOLED_EVENT(evTCSMonitorReceived, 8)
TCS_DEFINE_POOLED_EVENT(evTCSAssertionFailed, 8)
TCS_DEFINE_POOLED_EVENT(evTCSDrain, 60)
TCS_DEFINE_POOLED_EVENT(evTCSLogSnapshot, 8)
TCS_DEFINE_POOLED_EVENT(evTCSInitLogToFileController, 8)

std::uint32_t evTCSConnectionFailed::getPendingCount()
{
    return g_evTCSConnectionFailedPool.getUsedCount();
}

} // namespace TCS
