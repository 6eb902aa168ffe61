/*
 * Keeps the process's one manager in an atomic pointer, so that any thread can fetch it without a
 * mutex; before setInstance the fetch gives null.
 */
#include "drives/USCI/IUpperShaftControlMGR.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace USCI {

namespace {
std::atomic<IUpperShaftControlMGR*> g_manager{nullptr};
} // namespace

IUpperShaftControlMGR* IUpperShaftControlMGR::getInstance()
{
    return g_manager.load();
}

void IUpperShaftControlMGR::setInstance(IUpperShaftControlMGR* manager)
{
    TCSI_ASSERT(manager != nullptr);
    TCSI_ASSERT(g_manager.load() == nullptr);
    g_manager.store(manager);
}

} // namespace USCI
