#pragma once
// The storage-device manager's statechart: one logic device (CDeviceAutomaton) per device name,
// made on the first registration of a provider of that name and kept until the manager ends, and
// the notification callbacks of the components that follow the devices. It answers the lookups
// and announces every registration and unregistration.
// Thread: the manager's; it is made by the manager and deleted on that thread (see end()).
#include "framework/statecharts/FwReactive.h"
#include "persistence/SDDI/SddiFwd.h"

#include <memory>
#include <string>
#include <vector>

class FwOsEventFlag;
class FwThread;

namespace SDD {

class CDeviceAutomaton;
class CDeviceRegistration_ROOT;
class CDeviceRegistration_living;

// Signals the flag it holds when it is destroyed. The registration's first base, so destroyed
// last: the waiting manager goes on only once the statechart's FwReactive part has cancelled the
// events still queued for it (see NOTE 1 in the .cpp).
class CRegistrationDeletedSignal {
protected:
    CRegistrationDeletedSignal() = default;
    ~CRegistrationDeletedSignal();

    FwOsEventFlag* m_deleted = nullptr;
};

class CDeviceRegistration : private CRegistrationDeletedSignal, public FwReactive {
public:
    // Binds the statechart to the thread; the caller starts it.
    explicit CDeviceRegistration(FwThread* thread);
    // Deletes the devices (each answers the requests still queued for it); the FwReactive part
    // then cancels the events queued for the statechart, and only then is the flag that end()
    // was given signalled.
    ~CDeviceRegistration() override;

    // Any thread: queues the end after the events queued so far; the thread deletes the
    // statechart once it has handled it, and the deletion signals the flag.
    void end(FwOsEventFlag* deleted);

    // For tests: called on the manager's thread right after a registration has signalled its
    // deletion to the waiting manager; null removes it.
    static void setDeletionSignalledHookForTests(void (*hook)());

private:
    friend class CDeviceRegistration_living;

    std::int32_t onLiving(std::int32_t eventId);
    void sendKnownDevices(SDDI::IDeviceNotificationCB* callback) const;
    void addCallback(SDDI::IDeviceNotificationCB* callback);
    void removeCallback(SDDI::IDeviceNotificationCB* callback);
    void receiveDevice(const std::string& name, SDDI::IDeviceNotificationCB* callback) const;
    void registerDevice(SDDI::ILogicDeviceProvider* provider, bool doRegister);
    CDeviceAutomaton* findDevice(const std::string& name) const;

    std::vector<std::unique_ptr<CDeviceAutomaton>> m_devices;
    std::vector<SDDI::IDeviceNotificationCB*> m_callbacks;
    std::unique_ptr<CDeviceRegistration_ROOT> m_root;
    std::unique_ptr<CDeviceRegistration_living> m_living;
};

} // namespace SDD
