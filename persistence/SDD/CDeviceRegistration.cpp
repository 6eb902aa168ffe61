#include "persistence/SDD/CDeviceRegistration.h"

#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDD/CDeviceAutomaton.h"
#include "persistence/SDD/DeviceEvents.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"

#include <algorithm>
#include <atomic>

namespace SDD {

namespace {

// Ends the registration: the last event it handles.
class CRegistrationEnd : public FwEvent {
public:
    static constexpr std::int32_t kId = 299;
    explicit CRegistrationEnd(FwOsEventFlag* deleted) : FwEvent(kId), deleted(deleted) {}
    FwOsEventFlag* deleted;
};

std::atomic<void (*)()> g_deletionSignalledHook{nullptr};

} // namespace

class CDeviceRegistration_ROOT : public FWK::CRootState {};

// Every event is a transition from living back to living: there is no other state to remember.
class CDeviceRegistration_living : public FWK::CLeaf<CDeviceRegistration> {
public:
    CDeviceRegistration_living(CDeviceRegistration& owner, CDeviceRegistration_ROOT* root)
        : CLeaf(&owner, root, root, {&CDeviceRegistration::onLiving})
    {
    }
};

CDeviceRegistration::CDeviceRegistration(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CDeviceRegistration_ROOT>()),
      m_living(std::make_unique<CDeviceRegistration_living>(*this, m_root.get()))
{
    m_root->setDefault(m_living.get());
    setRootState(m_root.get());
}

CRegistrationDeletedSignal::~CRegistrationDeletedSignal()
{
    // Only the registration's memory is left: the waiting manager may go on (NOTE 1).
    if (m_deleted != nullptr) {
        m_deleted->signal();
        if (void (*hook)() = g_deletionSignalledHook.load()) {
            hook();
        }
    }
}

CDeviceRegistration::~CDeviceRegistration()
{
    m_devices.clear();
    setRootState(nullptr);
}

void CDeviceRegistration::setDeletionSignalledHookForTests(void (*hook)())
{
    g_deletionSignalledHook.store(hook);
}

void CDeviceRegistration::end(FwOsEventFlag* deleted)
{
    TCSI_ASSERT(send(new CRegistrationEnd(deleted)));
}

std::int32_t CDeviceRegistration::onLiving(std::int32_t eventId)
{
    FwEvent& event = *getCurrentEvent();
    m_living->exitState();
    switch (eventId) {
    case evSDDgetKnownDevices::kId:
        sendKnownDevices(static_cast<evSDDgetKnownDevices&>(event).callback);
        break;
    case evSDDregisterNotificationCB::kId:
        addCallback(static_cast<evSDDregisterNotificationCB&>(event).callback);
        break;
    case evSDDunregisterNotificationCB::kId:
        removeCallback(static_cast<evSDDunregisterNotificationCB&>(event).callback);
        break;
    case evSDDgetDeviceByName::kId: {
        auto& request = static_cast<evSDDgetDeviceByName&>(event);
        receiveDevice(request.name, request.callback);
        break;
    }
    case evSDDRegisterDevice::kId: {
        auto& request = static_cast<evSDDRegisterDevice&>(event);
        registerDevice(request.provider.get(), request.doRegister);
        break;
    }
    case CRegistrationEnd::kId:
        // The thread deletes the statechart once this dispatch is over.
        m_deleted = static_cast<CRegistrationEnd&>(event).deleted;
        setReachedTerminate();
        break;
    default:
        m_living->enterState();
        return kNotConsumed;
    }
    m_living->enterState();
    return kConsumed;
}

void CDeviceRegistration::sendKnownDevices(SDDI::IDeviceNotificationCB* callback) const
{
    auto devices = std::make_unique<SDDI::CDeviceEnumerator::Devices>();
    for (const auto& device : m_devices) {
        if (device->isInActiveState()) {
            devices->push_back(device.get());
        }
    }
    callback->deviceNotificationKnownDevices(std::make_unique<SDDI::CDeviceEnumerator>(std::move(devices)));
}

void CDeviceRegistration::addCallback(SDDI::IDeviceNotificationCB* callback)
{
    if (std::find(m_callbacks.begin(), m_callbacks.end(), callback) == m_callbacks.end()) {
        m_callbacks.push_back(callback);
    }
    sendKnownDevices(callback);
}

void CDeviceRegistration::removeCallback(SDDI::IDeviceNotificationCB* callback)
{
    m_callbacks.erase(std::remove(m_callbacks.begin(), m_callbacks.end(), callback), m_callbacks.end());
}

void CDeviceRegistration::receiveDevice(const std::string& name, SDDI::IDeviceNotificationCB* callback) const
{
    callback->deviceNotificationReceiveDevice(findDevice(name));
}

CDeviceAutomaton* CDeviceRegistration::findDevice(const std::string& name) const
{
    auto found = std::find_if(m_devices.begin(), m_devices.end(),
                              [&name](const auto& device) { return device->getName() == name; });
    return found != m_devices.end() ? found->get() : nullptr;
}

// The announcement follows the request, not the state the device ends in: peers may count them.
void CDeviceRegistration::registerDevice(SDDI::ILogicDeviceProvider* provider, bool doRegister)
{
    CDeviceAutomaton* device = findDevice(provider->getName());
    if (doRegister) {
        if (device == nullptr) {
            m_devices.push_back(std::make_unique<CDeviceAutomaton>(provider, getThread()));
            device = m_devices.back().get();
        } else if (provider->isAvailable()) {
            device->activate(provider);
        }
    } else if (device != nullptr) {
        device->passivate(provider);
    }
    if (device == nullptr) {
        return;
    }
    for (SDDI::IDeviceNotificationCB* callback : m_callbacks) {
        if (doRegister) {
            callback->deviceNotificationOnActivated(device);
        } else {
            callback->deviceNotificationOnPassivated(device);
        }
    }
}

} // namespace SDD

// NOTE 1: the manager's owner goes on as soon as the flag is signalled, and in a tear-down it goes
// on to the framework's end, from which on a reactive object's destructor no longer cancels the
// events queued for it. Events may well be queued behind the end: a component that asks again
// from the callback of an answer (the catalog's disposal of its device callbacks) queues its next
// request while the end waits in the queue. Signalled from this class's own destructor, before
// ~FwReactive, the flag let the owner reach the framework's end first, and the loop then handed
// such a request to the freed statechart. Signalled from the base destroyed last, the events are
// cancelled while the manager still waits, and the owner cannot end the framework thread while
// ~FwReactive still uses it.
