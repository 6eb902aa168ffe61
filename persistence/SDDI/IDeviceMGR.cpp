/*
 * Holds the process-wide manager pointer and a separate flag, both atomic so that threads can read
 * them without a lock.
 */
#include "persistence/SDDI/IDeviceMGR.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace SDDI {

namespace {
std::atomic<IDeviceMGR*> g_manager{nullptr};
std::atomic<bool> g_staticFlag{false};
} // namespace

const char* IDeviceMGR::getName() const
{
    return "SDD";
}

IDeviceMGR* IDeviceMGR::getInstance()
{
    return g_manager.load();
}

void IDeviceMGR::setInstance(IDeviceMGR* manager)
{
    TCSI_ASSERT(manager != nullptr);
    // A replacement can be installed only after deleteInstance has emptied the pointer.
    TCSI_ASSERT(g_manager.load() == nullptr);
    g_manager.store(manager);
}

void IDeviceMGR::deleteInstance()
{
    // The pointer is emptied before the destructor runs, so getInstance already answers null
    // during it, and a repeated call deletes null, which does nothing.
    delete g_manager.exchange(nullptr);
}

void IDeviceMGR::setStaticFlag(bool flag)
{
    g_staticFlag.store(flag);
}

bool IDeviceMGR::getStaticFlag()
{
    return g_staticFlag.load();
}

} // namespace SDDI
