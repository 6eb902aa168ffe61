#pragma once
// The storage-device manager: the logic devices by name and the components that follow them.
// Every operation only queues an event for its registration statechart (CDeviceRegistration) on
// the manager's own thread (owner "SDD"), where every answer and notification is given. Installed
// as SDDI::IDeviceMGR by the start-up, which deletes it in its tear-down. Needs the thread manager
// from its construction to its deletion.
// Thread: any for the operations; the statechart runs on the manager's thread.
#include "persistence/SDDI/IDeviceMGR.h"

class FwEvent;

namespace SDD {

class CDeviceRegistration;

class CDeviceMGR : public SDDI::IDeviceMGR {
public:
    // Registers with the thread manager and starts the registration statechart on its thread.
    CDeviceMGR();
    // Lets the statechart handle what is queued for it, then deletes it on the manager's thread
    // (with every device, see CDeviceAutomaton) and leaves the thread manager. Goes on only once
    // the statechart is wholly destroyed: requests queued behind its end are dropped by then.
    ~CDeviceMGR() override;

    CDeviceMGR(const CDeviceMGR&) = delete;
    CDeviceMGR& operator=(const CDeviceMGR&) = delete;

    std::uint32_t getDefaultPriority() const override { return 22; }

    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) override;
    void getKnownDevices(SDDI::IDeviceNotificationCB* callback) override;
    // The event holds a reference to the provider until it has been handled.
    void registerDevice(SDDI::ILogicDeviceProvider* provider) override;
    void registerNotificationCB(SDDI::IDeviceNotificationCB* callback) override;
    // The event holds a reference to the provider until it has been handled.
    void unregisterDevice(SDDI::ILogicDeviceProvider* provider) override;
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback) override;

private:
    void post(FwEvent* event);

    // Owned; deleted on the manager's thread by that thread's loop (see ~CDeviceMGR).
    CDeviceRegistration* m_registration = nullptr;
};

} // namespace SDD
