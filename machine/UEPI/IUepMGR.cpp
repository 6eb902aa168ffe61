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
    TCSI_ASSERT_AT(manager != nullptr, 70);
    TCSI_ASSERT_AT(g_manager.load() == nullptr, 70);
    g_manager.store(manager);
}

void IUepMGR::destroyInstance()
{
    delete g_manager.exchange(nullptr);
}

} // namespace UEPI
