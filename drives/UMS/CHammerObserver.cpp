/*
 * Runs a statechart that compares the machine position from tick to tick and starts a pulser when
 * the shaft stands still inside the window. Drive calls, timer ticks and window messages each
 * become a local event injected on the spot, so a transition has finished when the call returns.
 * Idle and Hammer share one timer and one event, toTimer, whose meaning depends on the active
 * state: check the position, or give up hammering. initialize() must come after the configuration
 * is read and before startObserve(), because it settles whether m_inUse stays true.
 */
#include "drives/UMS/CHammerObserver.h"

#include "drives/UMS/CPulseByBrake.h"
#include "drives/UMS/CPulseByDigitalOut.h"
#include "drives/UMS/CPulseByFpga.h"
#include "drives/UMS/DriveEvent.h"
#include "drives/UMS/DriveTrace.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "messaging/EXMI/CKVD_MainDriveBlocked.h"
#include "messaging/EXMI/IExmMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstring>
#include <string>

// The statechart's local events, each injected synchronously.
using toStartObserve_CHammerObserver_Event = UMS::CDriveEvent<UMS::CDrive::CHammerObserver::toStartObserve>;
using toStopObserve_CHammerObserver_Event = UMS::CDriveEvent<UMS::CDrive::CHammerObserver::toStopObserve>;
using toTimer_CHammerObserver_Event = UMS::CDriveEvent<UMS::CDrive::CHammerObserver::toTimer>;
using toWindowLeave_CHammerObserver_Event = UMS::CDriveEvent<UMS::CDrive::CHammerObserver::toWindowLeave>;

namespace UMS {

using Observer = CDrive::CHammerObserver;

namespace {

void traceHammer(std::int32_t level, const std::string& text)
{
    g_driveTrace.line(level, text);
}

// What an unknown pulser type gives: it reads nothing and never initialises, so the observer
// stays out of use.
class CUnknownPulser : public CDrive::CHammerObserver::IPulser {
public:
    explicit CUnknownPulser(std::string typeName) : m_typeName(std::move(typeName)) {}
    const char* getName() const override { return m_typeName.c_str(); }
    void serialize(SERI::ISerContext&) override {}
    bool initialize() override { return false; }
    void start() override {}
    void stop() override {}

private:
    // Held as a member so that the pointer from getName() stays valid and the error trace in
    // initialize() can show the configured name.
    std::string m_typeName;
};

} // namespace

class CHammerObserver_ROOT : public FWK::CRootState {};

class CHammerObserver_deactivated : public FWK::CLeaf<Observer> {
public:
    CHammerObserver_deactivated(Observer* owner, CHammerObserver_ROOT* root)
        : CLeaf(owner, root, root, {&Observer::onDeactivated})
    {
    }
};

// Handles toStopObserve once for Idle, Hammer and HammerTimeOut: the leaves return kNotConsumed
// for it, which passes it up to here.
class CHammerObserver_observe : public FWK::COrState<Observer> {
public:
    CHammerObserver_observe(Observer* owner, CHammerObserver_ROOT* root)
        : COrState(owner, root, {&Observer::onObserve, &Observer::enterObserve, &Observer::exitObserve})
    {
    }
};

class CHammerObserver_Idle : public FWK::CLeaf<Observer> {
public:
    CHammerObserver_Idle(Observer* owner, CHammerObserver_observe* parent, CHammerObserver_ROOT* root)
        : CLeaf(owner, parent, root, {&Observer::onIdle, &Observer::enterIdle, &Observer::exitIdle})
    {
    }
};

class CHammerObserver_Hammer : public FWK::CLeaf<Observer> {
public:
    CHammerObserver_Hammer(Observer* owner, CHammerObserver_observe* parent, CHammerObserver_ROOT* root)
        : CLeaf(owner, parent, root, {&Observer::onHammer, &Observer::enterHammer, &Observer::exitHammer})
    {
    }
};

// Has no exit action because its entry starts neither a timer nor the pulser, so there is nothing
// to undo.
class CHammerObserver_HammerTimeOut : public FWK::CLeaf<Observer> {
public:
    CHammerObserver_HammerTimeOut(Observer* owner, CHammerObserver_observe* parent, CHammerObserver_ROOT* root)
        : CLeaf(owner, parent, root, {&Observer::onHammerTimeOut, &Observer::enterHammerTimeOut, nullptr})
    {
    }
};

CDrive::CHammerObserver::CHammerObserver(CDrive& drive, FwThread* thread)
    : FwReactive(thread), m_drive(drive), m_root(std::make_unique<CHammerObserver_ROOT>())
{
    CHammerObserver_ROOT* root = m_root.get();
    // The composite state must exist before its three leaves, which take its raw pointer as their
    // parent. Its default is Idle, so a change to m_observe ends in Idle.
    m_deactivated = std::make_unique<CHammerObserver_deactivated>(this, root);
    m_observe = std::make_unique<CHammerObserver_observe>(this, root);
    m_idle = std::make_unique<CHammerObserver_Idle>(this, m_observe.get(), root);
    m_hammer = std::make_unique<CHammerObserver_Hammer>(this, m_observe.get(), root);
    m_hammerTimeOut = std::make_unique<CHammerObserver_HammerTimeOut>(this, m_observe.get(), root);
    root->setDefault(m_deactivated.get());
    m_observe->setDefault(m_idle.get());
    setRootState(root);
    MSGI::IMsgReceiverThread::setThread(thread);
}

CDrive::CHammerObserver::~CHammerObserver()
{
    stopTimer();
    // Only in Hammer is the pulser running, so in the other states there is nothing to switch off.
    if (m_pulser != nullptr && m_root->getActiveLeaf() == m_hammer.get()) {
        // The drive goes with its observer: no callback into it on the way out.
        m_pulser->setDrive(nullptr);
        m_pulser->stop();
    }
    setRootState(nullptr);
}

void CDrive::CHammerObserver::startObserve()
{
    // Past initialize(), m_inUse is true only with a position point and an initialised pulser;
    // enterHammer() and exitHammer() rely on this and use m_pulser unchecked. A second start while
    // observing finds no handler, so a running Hammer is not restarted.
    if (m_inUse) {
        inject<toStartObserve_CHammerObserver_Event>();
    }
}

void CDrive::CHammerObserver::stopObserve()
{
    if (m_inUse) {
        inject<toStopObserve_CHammerObserver_Event>();
    }
}

void CDrive::CHammerObserver::initialize()
{
    if (!m_inUse) {
        return;
    }
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    m_machinePosition =
        IOPI::IMachinePosition::fromIOPoint(points != nullptr ? points->getIOPoint("IO_MachinePosition") : nullptr);
    if (m_machinePosition == nullptr) {
        traceHammer(TCSI::kTraceError, "IO_MachinePosition missing: no hammer mode");
        m_inUse = false;
    } else if (m_pulser == nullptr) {
        // See NOTE 1.
        traceHammer(TCSI::kTraceError, "InUse without a Pulser: no hammer mode");
        m_inUse = false;
    } else {
        m_machinePosition->check();
        m_machinePosition->open();
        // The result replaces the configured value, so one missing output disables startObserve()
        // and stopObserve() from here on.
        m_inUse = m_pulser->initialize();
        if (!m_inUse) {
            traceHammer(TCSI::kTraceError, std::string("the pulser ") + m_pulser->getName() +
                                               " found not all its outputs: no hammer mode");
        }
    }
    // Reached after a failed check above as well; the chart then rests in deactivated, since
    // startObserve() no longer injects anything.
    startBehavior();
}

const char* CDrive::CHammerObserver::getStateName() const
{
    const FwState* leaf = m_root->getActiveLeaf();
    if (leaf == m_idle.get()) {
        return "Idle";
    }
    if (leaf == m_hammer.get()) {
        return "Hammer";
    }
    if (leaf == m_hammerTimeOut.get()) {
        return "HammerTimeOut";
    }
    return "deactivated";
}

void CDrive::CHammerObserver::onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message)
{
    if (message->getWindowName() != kWindowName) {
        return;
    }
    // Stored in whatever state the chart is, because isBlocked() reads it at the next Idle tick.
    // An entry therefore needs no event; a leave does, as it ends Hammer and HammerTimeOut. In
    // Idle the leave event is not consumed and changes nothing.
    m_inWindow = message->isInWindow();
    if (!m_inWindow) {
        inject<toWindowLeave_CHammerObserver_Event>();
    }
}

void CDrive::CHammerObserver::onTimeout(MSGI::CMsgTimer*)
{
    inject<toTimer_CHammerObserver_Event>();
}

void CDrive::CHammerObserver::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "InUse", m_inUse);
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "TimeoutHammerMs", m_timeoutHammerMs);
    // Passing this as the factory lets create() turn the configured type name into the object held
    // by m_pulser.
    SERI::CComplexAttribute pulser("Pulser", &m_pulser, this);
    context.addComplex(pulser);
}

std::unique_ptr<SERI::IComplexType> CDrive::CHammerObserver::create(const char* typeName)
{
    const std::string name = typeName != nullptr ? typeName : "";
    if (name == "UMS_CPulseByFpga") {
        return std::make_unique<CPulseByFpga>();
    }
    if (name == "UMS_CPulseByBrake") {
        return std::make_unique<CPulseByBrake>();
    }
    if (name == "UMS_CPulseByDigitalOut") {
        auto pulser = std::make_unique<CPulseByDigitalOut>();
        // The only pulser that is handed the drive here; the destructor takes it back before
        // stopping the pulser.
        pulser->setDrive(&m_drive);
        return pulser;
    }
    // See NOTE 1.
    traceHammer(TCSI::kTraceError, "unknown Pulser " + name + ": no hammer mode");
    return std::make_unique<CUnknownPulser>(name);
}

// ---- The statechart ----

template <class LocalEvent>
void CDrive::CHammerObserver::inject()
{
    // The event lives on the stack, so it must be used up within consumeTrigger() and never
    // queued.
    LocalEvent event;
    consumeTrigger(&event);
}

// Compares with the position of the previous call and then stores the new one, so it must run once
// per tick. With 1200 stored, reading 1200 inside the window gives true; reading 1201 gives false
// and makes 1201 the next reference. The reference is also renewed outside the window, so the
// first tick inside compares with a position one tick old.
bool CDrive::CHammerObserver::isBlocked()
{
    std::int32_t position = 0;
    if (m_machinePosition != nullptr) {
        m_machinePosition->getPosition(position);
    }
    const bool blocked = m_machinePosition != nullptr && m_inWindow && position == m_lastPosition;
    m_lastPosition = position;
    return blocked;
}

std::int32_t CDrive::CHammerObserver::onDeactivated(std::int32_t eventId)
{
    if (eventId != toStartObserve) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_observe.get());
    return kConsumed;
}

std::int32_t CDrive::CHammerObserver::onObserve(std::int32_t eventId)
{
    if (eventId != toStopObserve) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_deactivated.get());
    return kConsumed;
}

std::int32_t CDrive::CHammerObserver::onIdle(std::int32_t eventId)
{
    if (eventId != toTimer) {
        return kNotConsumed;
    }
    if (isBlocked()) {
        FWK::changeState(m_root.get(), m_hammer.get());
    }
    return kConsumed;
}

std::int32_t CDrive::CHammerObserver::onHammer(std::int32_t eventId)
{
    switch (eventId) {
    // Leaving the window is the proof that the shaft moved; positions are not compared while
    // hammering.
    case toWindowLeave:
        FWK::changeState(m_root.get(), m_idle.get());
        return kConsumed;
    case toTimer:
        FWK::changeState(m_root.get(), m_hammerTimeOut.get());
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

// Only a window leave or toStopObserve ends this state. No timer runs in it, so a shaft that stays
// blocked is reported once and not hammered again.
std::int32_t CDrive::CHammerObserver::onHammerTimeOut(std::int32_t eventId)
{
    if (eventId != toWindowLeave) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_idle.get());
    return kConsumed;
}

void CDrive::CHammerObserver::enterObserve()
{
    traceHammer(TCSI::kTraceInfo, "start Observe!");
    registerWindow(kWindowName, 0);
    if (m_machinePosition != nullptr) {
        // Renews the reference, so that the first tick does not compare with a position left from
        // an earlier observation.
        m_machinePosition->getPosition(m_lastPosition);
    }
}

void CDrive::CHammerObserver::exitObserve()
{
    traceHammer(TCSI::kTraceInfo, "stop Observe");
    unregisterWindow(kWindowName);
}

void CDrive::CHammerObserver::enterIdle()
{
    stopTimer();
    startCyclicTimer(m_timeoutMs);
}

void CDrive::CHammerObserver::exitIdle()
{
    stopTimer();
}

void CDrive::CHammerObserver::enterHammer()
{
    traceHammer(TCSI::kTraceInfo, "start Hammer!");
    m_pulser->start();
    stopTimer();
    // The timer is cyclic, but its first tick already leaves Hammer and exitHammer() stops it, so
    // it acts as a single time limit.
    startCyclicTimer(m_timeoutHammerMs);
}

// Runs on each way out of Hammer, be it window leave, time-out or toStopObserve, so the pulses end
// before the next state is entered.
void CDrive::CHammerObserver::exitHammer()
{
    traceHammer(TCSI::kTraceInfo, "stop Hammer!");
    m_pulser->stop();
    stopTimer();
}

// With the default times, a shaft standing still in the window from the start gets here after
// about 50 + 3000 = 3050 ms. Without an exception manager the exception is skipped, but the
// condition message and the trace still go out.
void CDrive::CHammerObserver::enterHammerTimeOut()
{
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(new EXMI::CKVD_MainDriveBlocked("Blocked in HammerMode"));
    }
    CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(CCVI::eMainDriveUnblocked,
                                                                                         false, false);
    traceHammer(TCSI::kTraceError, "Main Motor Blocked: Blocked in Hammer Mode");
}

// ---- IPulser ----

void CDrive::CHammerObserver::IPulser::serialize(SERI::ISerContext& context)
{
    // CUnknownPulser overrides this with an empty body, so neither value is read for an unknown
    // type.
    SERI::addSimple(context, "IntervalMs", m_intervalMs);
    SERI::addSimple(context, "WeightMs", m_weightMs);
}

} // namespace UMS

// NOTE 1: the configuration is outside input. An unknown pulser type, or "InUse" without a
// "Pulser", cannot hammer; the observer says so in an Error trace and stays out of use, while the
// rest of the drive's configuration is read and the drive runs.
