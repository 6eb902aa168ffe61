#include "host_link/UCSWin32/UcsEvents.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/TcpConnection.h"
#include "platform/TcpListener.h"

// Defines the pool of the event class and its allocation, which accepts only the class's size.
#define UCSWIN32_DEFINE_POOLED_EVENT(Class, count)                        \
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

namespace UCSWin32 {

UCSWIN32_DEFINE_POOLED_EVENT(evUCSWin32Accept, 8)
UCSWIN32_DEFINE_POOLED_EVENT(evUCSWin32Receive, 8)
UCSWIN32_DEFINE_POOLED_EVENT(evUCSWin32Send, 8)

} // namespace UCSWin32
