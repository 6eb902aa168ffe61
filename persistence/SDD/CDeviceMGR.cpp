/*
 * Turns each device request into an event for one registration statechart, so the device list and
 * the callbacks are touched on a single thread without a lock. Callers get no result from the call
 * itself; answers come later through the callback they pass. The thread is registered before the
 * statechart exists and given up only after it is gone.
 */
#include "persistence/SDD/CDeviceMGR.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDD/CDeviceRegistration.h"
#include "persistence/SDD/DeviceEvents.h"
#include "platform/PlatformThread.h"

namespace SDD {

CDeviceMGR::CDeviceMGR()
{
    // Must come first: the statechart below is bound to the thread that getThread() returns.
    THM::CThreadMGR::instance()->registerThreadOwner(this);
    m_registration = new CDeviceRegistration(getThread());
    TCSI_ASSERT(m_registration->startBehavior());
}

CDeviceMGR::~CDeviceMGR()
{
    FwThread* thread = getThread();
    if (thread->getOsThreadId() == platform::currentThreadId()) {
        // On the manager's own thread no event can be handled meanwhile: deleted here.
        delete m_registration;
    } else {
        // The devices are deleted on their thread, where their last answers are due, after the
        // requests queued so far are handled.
        FwOsEventFlag* deleted = FwOsServiceFactory::instance().createEventFlag();
        m_registration->end(deleted);
        // end() only queues an event, so without this wait the thread could be unregistered while
        // the statechart still runs on it.
        deleted->wait(-1);
        delete deleted;
    }
    m_registration = nullptr;
    if (THM::CThreadMGR* threads = THM::CThreadMGR::existingInstance(); threads != nullptr && hasThread()) {
        threads->unregisterThreadOwner(this);
    }
}

void CDeviceMGR::post(FwEvent* event)
{
    TCSI_ASSERT(m_registration->send(event));
}

void CDeviceMGR::getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback)
{
    TCSI_ASSERT(name != nullptr);
    TCSI_ASSERT(callback != nullptr);
    post(new evSDDgetDeviceByName(name, callback));
}

void CDeviceMGR::getKnownDevices(SDDI::IDeviceNotificationCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    post(new evSDDgetKnownDevices(callback));
}

void CDeviceMGR::registerDevice(SDDI::ILogicDeviceProvider* provider)
{
    TCSI_ASSERT(provider != nullptr);
    // For a name already known, availability is tested when the event is handled, not here.
    post(new evSDDRegisterDevice(provider, true));
}

void CDeviceMGR::registerNotificationCB(SDDI::IDeviceNotificationCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    // Registering a callback twice keeps one entry, yet each call answers with the active devices.
    post(new evSDDregisterNotificationCB(callback));
}

void CDeviceMGR::unregisterDevice(SDDI::ILogicDeviceProvider* provider)
{
    TCSI_ASSERT(provider != nullptr);
    post(new evSDDRegisterDevice(provider, false));
}

void CDeviceMGR::unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback)
{
    // Null needs no check: it is never stored, so the removal matches nothing.
    post(new evSDDunregisterNotificationCB(callback));
}

} // namespace SDD
