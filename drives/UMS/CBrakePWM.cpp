/*
 * Drives the brake output from a statechart that is either not braking or braking, where braking
 * alternates between an on phase and an off phase. startBrake and stopBrake inject the events that
 * enter and leave braking, and a timer tick is injected as a third event that the current phase
 * counts down. The output is written only on entry to and exit from the on phase, so ending that
 * phase, by tick or by stopBrake, sets it to 0.
 */
#include "drives/UMS/CBrakePWM.h"

#include "drives/UMS/CBrakeObserver.h"
#include "drives/UMS/DriveEvent.h"
#include "io/IOPI/points/IDigitalOutput.h"

// The statechart's local events, each injected synchronously.
using toStartBrake_CBrakePWM_Event = UMS::CDriveEvent<UMS::CDrive::CBrakePWM::toStartBrake>;
using toStopBrake_CBrakePWM_Event = UMS::CDriveEvent<UMS::CDrive::CBrakePWM::toStopBrake>;
using toTimer_CBrakePWM_Event = UMS::CDriveEvent<UMS::CDrive::CBrakePWM::toTimer>;

namespace UMS {

using PWM = CDrive::CBrakePWM;

class CBrakePWM_ROOT : public FWK::CRootState {};

class CBrakePWM_NotBraking : public FWK::CLeaf<PWM> {
public:
    CBrakePWM_NotBraking(PWM* owner, CBrakePWM_ROOT* root) : CLeaf(owner, root, root, {&PWM::onNotBraking}) {}
};

class CBrakePWM_Braking : public FWK::COrState<PWM> {
public:
    CBrakePWM_Braking(PWM* owner, CBrakePWM_ROOT* root)
        : COrState(owner, root, {&PWM::onBraking, &PWM::enterBraking, &PWM::exitBraking})
    {
    }
};

class CBrakePWM_BrakeOn : public FWK::CLeaf<PWM> {
public:
    CBrakePWM_BrakeOn(PWM* owner, CBrakePWM_Braking* parent, CBrakePWM_ROOT* root)
        : CLeaf(owner, parent, root, {&PWM::onBrakeOn, &PWM::enterBrakeOn, &PWM::exitBrakeOn})
    {
    }
};

class CBrakePWM_BrakeOff : public FWK::CLeaf<PWM> {
public:
    // No exit handler: the output is already 0 here, written when the on phase was left.
    CBrakePWM_BrakeOff(PWM* owner, CBrakePWM_Braking* parent, CBrakePWM_ROOT* root)
        : CLeaf(owner, parent, root, {&PWM::onBrakeOff, &PWM::enterBrakeOff, nullptr})
    {
    }
};

CDrive::CBrakePWM::CBrakePWM(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CBrakePWM_ROOT>()),
      m_notBraking(std::make_unique<CBrakePWM_NotBraking>(this, m_root.get())),
      m_braking(std::make_unique<CBrakePWM_Braking>(this, m_root.get())),
      m_brakeOn(std::make_unique<CBrakePWM_BrakeOn>(this, m_braking.get(), m_root.get())),
      m_brakeOff(std::make_unique<CBrakePWM_BrakeOff>(this, m_braking.get(), m_root.get()))
{
    m_root->setDefault(m_notBraking.get());
    m_braking->setDefault(m_brakeOn.get());
    setRootState(m_root.get());
    MSGI::IMsgReceiverThread::setThread(thread);
}

CDrive::CBrakePWM::~CBrakePWM()
{
    stopTimer();
    // Detaches the state machine while the state objects still exist; the members that own them
    // are destroyed after this body.
    setRootState(nullptr);
}

void CDrive::CBrakePWM::startBrake(std::int32_t percent)
{
    // Integer division drops the units: 37 percent gives 3 on ticks. While braking, no state takes
    // the start event, but the new count is read when the next phase is entered.
    m_onTicks = percent / 10;
    inject<toStartBrake_CBrakePWM_Event>();
}

void CDrive::CBrakePWM::stopBrake()
{
    inject<toStopBrake_CBrakePWM_Event>();
}

bool CDrive::CBrakePWM::isBraking() const
{
    // Without an active leaf, as before the statechart is started, the answer is false; the off
    // phase does count as braking.
    return m_root->getActiveLeaf() != nullptr && m_root->getActiveLeaf() != m_notBraking.get();
}

void CDrive::CBrakePWM::onTimeout(MSGI::CMsgTimer*)
{
    inject<toTimer_CBrakePWM_Event>();
}

std::int32_t CDrive::CBrakePWM::onNotBraking(std::int32_t eventId)
{
    if (eventId != toStartBrake) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_braking.get());
    return kConsumed;
}

// Takes the stop event for both phases, whose own handlers leave it unconsumed.
std::int32_t CDrive::CBrakePWM::onBraking(std::int32_t eventId)
{
    if (eventId != toStopBrake) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_notBraking.get());
    return kConsumed;
}

std::int32_t CDrive::CBrakePWM::onBrakeOn(std::int32_t eventId)
{
    if (eventId != toTimer) {
        return kNotConsumed;
    }
    if (pwmTick(true)) {
        FWK::changeState(m_root.get(), m_brakeOff.get());
    }
    return kConsumed;
}

std::int32_t CDrive::CBrakePWM::onBrakeOff(std::int32_t eventId)
{
    if (eventId != toTimer) {
        return kNotConsumed;
    }
    if (pwmTick(false)) {
        FWK::changeState(m_root.get(), m_brakeOn.get());
    }
    return kConsumed;
}

void CDrive::CBrakePWM::enterBraking()
{
    if (m_onTicks < m_cycleLength) {
        stopTimer();
        startCyclicTimer(static_cast<std::uint32_t>(m_tickPeriodMs));
    }
}

void CDrive::CBrakePWM::exitBraking()
{
    // Whatever the duty: a startBrake while braking may have changed it since the entry.
    stopTimer();
}

void CDrive::CBrakePWM::enterBrakeOn()
{
    writeBrake(1);
    m_countdown = m_onTicks;
}

void CDrive::CBrakePWM::exitBrakeOn()
{
    writeBrake(0);
}

void CDrive::CBrakePWM::enterBrakeOff()
{
    m_countdown = m_cycleLength - m_onTicks;
}

bool CDrive::CBrakePWM::pwmTick(bool brakeOn)
{
    // Added before the countdown is looked at, so the tick that ends the on phase contributes its
    // 10 ms too.
    if (brakeOn && m_brakeObserver != nullptr) {
        m_brakeObserver->addBrakeTime(m_tickPeriodMs);
    }
    // The tick that finds the countdown at 0 ends the phase: with 3 on ticks the output stays on
    // for 4 ticks, and the off phase, loaded with 10 - 3 = 7, lasts 8.
    if (m_countdown != 0) {
        --m_countdown;
        return false;
    }
    return true;
}

void CDrive::CBrakePWM::writeBrake(std::uint32_t value)
{
    if (m_brakeOutput != nullptr) {
        m_brakeOutput->setValue(value);
    }
}

template <class LocalEvent>
void CDrive::CBrakePWM::inject()
{
    LocalEvent event;
    consumeTrigger(&event);
}

} // namespace UMS
