/*
 * Reports a pool that runs low, with severity 0 and a fixed text.
 */
#include "messaging/EXMI/CKVD_MemoryPoolLow.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

// Since the text names no pool, observers need the getters to tell pools apart.
CKVD_MemoryPoolLow::CKVD_MemoryPoolLow(std::string poolName, std::int32_t freeBlocks)
    : IException(kCode, "Memory Pool low", 0), m_freeBlocks(freeBlocks), m_poolName(std::move(poolName))
{
}

void CKVD_MemoryPoolLow::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_MemoryPoolLow(this);
}

} // namespace EXMI
