#include "machine/UEPI/IUepMGR.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace UEPI {

namespace {
std::atomic<IUepMGR*> g_manager{nullptr};
} // namespace

IUepMGR* IUepMGR::getInstance()
{
    return g_manager.load();
}

void IUepMGR::setInstance(IUepMGR* manager)
{
    TCSI_ASSERT(manager != nullptr);
    TCSI_ASSERT(g_manager.load() == nullptr);
    g_manager.store(manager);
}

void IUepMGR::deleteInstance()
{
    delete g_manager.exchange(nullptr);
}

} // namespace UEPI
