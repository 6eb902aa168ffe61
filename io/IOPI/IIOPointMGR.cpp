#include "io/IOPI/IIOPointMGR.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace IOPI {

namespace {
std::atomic<IIOPointMGR*> g_manager{nullptr};
} // namespace

IIOPointMGR* IIOPointMGR::getInstance()
{
    return g_manager.load();
}

void IIOPointMGR::setInstance(IIOPointMGR* manager)
{
    TCSI_ASSERT(manager != nullptr);
    TCSI_ASSERT(g_manager.load() == nullptr);
    g_manager.store(manager);
}

} // namespace IOPI
