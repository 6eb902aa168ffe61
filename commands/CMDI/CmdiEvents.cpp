/*
 * Gives event classes their own memory pools in place of the general heap. For each class the
 * macro defines a file-local pool and the class's operator new, operator delete and getPool, so
 * that new and delete on the class take a block from that pool and put it back. The pools are
 * namespace-scope objects, so static initialisers in another source file cannot count on them
 * being constructed.
 */
#include "commands/CMDI/CmdiEvents.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/TCSI/assertionFailed.h"

// One pool per pooled event class, named after the class, with the block counts of the package.
#define CMDI_DEFINE_EVENT_POOL(Event, count)                                  \
    namespace {                                                               \
    MMU::CUntypedMemPool g_pool##Event(count, sizeof(CMDI::Event), #Event);   \
    }                                                                         \
    void* CMDI::Event::operator new(std::size_t size)                         \
    {                                                                         \
        TCSI_ASSERT(size == sizeof(Event));                                   \
        return g_pool##Event.allocate();                                      \
    }                                                                         \
    void CMDI::Event::operator delete(void* block)                            \
    {                                                                         \
        g_pool##Event.deallocate(block);                                      \
    }                                                                         \
    MMU::CUntypedMemPool& CMDI::Event::getPool()                              \
    {                                                                         \
        return g_pool##Event;                                                 \
    }

// Defines g_poolevCMDIDoExecute with a count of 128 and blocks of sizeof(CMDI::evCMDIDoExecute);
// the size check in operator new keeps a larger derived class from taking a block too small for
// it.
CMDI_DEFINE_EVENT_POOL(evCMDIDoExecute, 128)
CMDI_DEFINE_EVENT_POOL(evCMDIWaitForTimeout, 64)
CMDI_DEFINE_EVENT_POOL(evCMDICancelTimeout, 64)
CMDI_DEFINE_EVENT_POOL(evCMDITerminate, 64)
CMDI_DEFINE_EVENT_POOL(evCMDISetSessionVariable, 16)
CMDI_DEFINE_EVENT_POOL(evCMDILock, 8)
