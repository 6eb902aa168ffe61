#include "persistence/FSAI/IEepromDevice.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace FSAI {

namespace {
std::atomic<IEepromDevice*> g_device{nullptr};
} // namespace

IEepromDevice* IEepromDevice::getInstance()
{
    return g_device.load();
}

void IEepromDevice::setInstance(IEepromDevice* device)
{
    TCSI_ASSERT(device != nullptr);
    TCSI_ASSERT(g_device.load() == nullptr);
    g_device.store(device);
}

void IEepromDevice::deleteInstance()
{
    delete g_device.exchange(nullptr);
}

} // namespace FSAI
