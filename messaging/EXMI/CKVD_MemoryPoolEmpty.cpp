#include "messaging/EXMI/CKVD_MemoryPoolEmpty.h"

#include "messaging/EXMI/IExceptionHandler.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace EXMI {

CKVD_MemoryPoolEmpty::CKVD_MemoryPoolEmpty(std::string poolName)
    : IException(kCode, "Memory Pool empty: " + poolName, kSeverity), m_poolName(std::move(poolName))
{
}

void CKVD_MemoryPoolEmpty::accept(IExceptionHandler* handler)
{
    TCSI_ASSERT(handler != nullptr);
    handler->onKVD_MemoryPoolEmpty(this);
}

} // namespace EXMI

// NOTE 1: an empty pool used to be reported as fatal, which sent every subsystem into its
// fatal-error state although the pool had already served the block from the heap and nothing was
// lost. The report now has severity 1: it is traced as an error, dumps the parameter instance
// counts, reaches the observers and the bus, and the machine keeps running.
