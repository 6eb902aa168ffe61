/*
 * Holds the process-wide manager in one atomic pointer, set once and then read without a mutex.
 */
#include "stitch_processor/USPI/IUniversalSewingProcessorMGR.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace USPI {

namespace {
std::atomic<IUniversalSewingProcessorMGR*> g_manager{nullptr};
} // namespace

IUniversalSewingProcessorMGR* IUniversalSewingProcessorMGR::getInstance()
{
    return g_manager.load();
}

void IUniversalSewingProcessorMGR::setInstance(IUniversalSewingProcessorMGR* manager)
{
    TCSI_ASSERT(manager != nullptr);
    TCSI_ASSERT(g_manager.load() == nullptr);
    // A thread that loads this pointer also sees everything written to the manager before the
    // store.
    g_manager.store(manager);
}

} // namespace USPI
