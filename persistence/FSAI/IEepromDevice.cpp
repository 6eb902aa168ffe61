#include "persistence/FSAI/IEepromDevice.h"

#include "framework/BTI/CMutex.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace FSAI {

namespace {

std::atomic<IEepromDevice*> g_device{nullptr};

// Made on first use, so that a process without EEPROM users never makes it.
BTI::CMutex& eepromMutex()
{
    static BTI::CMutex mutex;
    return mutex;
}

} // namespace

IEepromDevice::CAcquire::CAcquire() : m_locked(IEepromDevice::exists())
{
    if (m_locked) {
        eepromMutex().lock();
    }
}

// Unlocks what the constructor locked, even when the device was installed or removed meanwhile
// (see NOTE 1).
IEepromDevice::CAcquire::~CAcquire()
{
    if (m_locked) {
        eepromMutex().unlock();
    }
}

IEepromDevice::~IEepromDevice()
{
    IEepromDevice* self = this;
    TCSI_ASSERT(g_device.compare_exchange_strong(self, nullptr));
}

bool IEepromDevice::exists()
{
    return g_device.load() != nullptr;
}

IEepromDevice* IEepromDevice::getInstance()
{
    IEepromDevice* device = g_device.load();
    TCSI_ASSERT(device != nullptr);
    return device;
}

void IEepromDevice::setInstance(IEepromDevice* device)
{
    TCSI_ASSERT(device != nullptr);
    IEepromDevice* none = nullptr;
    TCSI_ASSERT(g_device.compare_exchange_strong(none, device));
}

void IEepromDevice::deleteInstance()
{
    // The destructor uninstalls the device.
    delete g_device.load();
}

} // namespace FSAI

// NOTE 1: Deciding again at the end of the scope whether a device is installed would unlock a
// mutex that was never locked when a device was installed inside the scope, or leave it locked
// for good when the device went away inside it.
