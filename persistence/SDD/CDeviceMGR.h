#pragma once
// The storage-device manager: the providers of the machine's storage devices by name, and the
// components that follow the devices. Installed as SDDI::IDeviceMGR by the start-up, which
// deletes it in its tear-down. Holds a reference to each registered provider. Thread: any; one
// lock guards the tables.
// FIXME: the logic devices (queued on the manager's thread) come with the device automaton;
// until then no device is handed out: getDeviceByName answers null, the lists are empty, and the
// answers are given on the caller's thread.
#include "framework/MMU/CRcPtr.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace SDD {

class CDeviceMGR : public SDDI::IDeviceMGR {
public:
    CDeviceMGR() = default;

    std::uint32_t getDefaultPriority() const override { return 0; }

    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) override;
    void getKnownDevices(SDDI::IDeviceNotificationCB* callback) override;
    // A null provider is a fatal error; one of a name already registered replaces the other.
    void registerDevice(SDDI::ILogicDeviceProvider* provider) override;
    void registerNotificationCB(SDDI::IDeviceNotificationCB* callback) override;
    // Nothing when the provider is not registered.
    void unregisterDevice(SDDI::ILogicDeviceProvider* provider) override;
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback) override;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, MMU::CRcPtr<SDDI::ILogicDeviceProvider>> m_providers;
    std::vector<SDDI::IDeviceNotificationCB*> m_callbacks;
};

} // namespace SDD
