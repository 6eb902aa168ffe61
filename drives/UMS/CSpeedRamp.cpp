#include "drives/UMS/CSpeedRamp.h"

#include "drives/UMS/DriveEvent.h"
#include "messaging/TCSI/assertionFailed.h"

// The statechart's local events, each injected synchronously.
using toStartRamp_CSpeedRamp_Event = UMS::CDriveEvent<UMS::CDrive::CSpeedRamp::toStartRamp>;
using toStopRamp_CSpeedRamp_Event = UMS::CDriveEvent<UMS::CDrive::CSpeedRamp::toStopRamp>;
using toTimer_CSpeedRamp_Event = UMS::CDriveEvent<UMS::CDrive::CSpeedRamp::toTimer>;

namespace UMS {

using Ramp = CDrive::CSpeedRamp;

class CSpeedRamp_ROOT : public FWK::CRootState {};

class CSpeedRamp_init : public FWK::CLeaf<Ramp> {
public:
    CSpeedRamp_init(Ramp* owner, CSpeedRamp_ROOT* root)
        : CLeaf(owner, root, root, {&Ramp::onInit, &Ramp::enterInit, &Ramp::exitInit})
    {
    }
};

class CSpeedRamp_accelerate : public FWK::CLeaf<Ramp> {
public:
    CSpeedRamp_accelerate(Ramp* owner, CSpeedRamp_ROOT* root) : CLeaf(owner, root, root, {&Ramp::onAccelerate}) {}
};

CDrive::CSpeedRamp::CSpeedRamp(CDrive& drive, FwThread* thread)
    : FwReactive(thread), m_drive(drive), m_root(std::make_unique<CSpeedRamp_ROOT>()),
      m_init(std::make_unique<CSpeedRamp_init>(this, m_root.get())),
      m_accelerate(std::make_unique<CSpeedRamp_accelerate>(this, m_root.get()))
{
    m_root->setDefault(m_init.get());
    setRootState(m_root.get());
    MSGI::IMsgReceiverThread::setThread(thread);
}

CDrive::CSpeedRamp::~CSpeedRamp()
{
    stopTimer();
    setRootState(nullptr);
}

void CDrive::CSpeedRamp::startRamp(std::int32_t from, std::int32_t to, std::int32_t step)
{
    if (to < kMinimumRampSpeed && from < kMinimumRampSpeed) {
        m_drive.setReferenceSpeed(to);
        return;
    }
    m_start = from > kMinimumRampSpeed ? from : kMinimumRampSpeed;
    m_current = m_start;
    m_target = to >= kMinimumRampSpeed ? to : 0;
    m_step = step;
    inject<toStartRamp_CSpeedRamp_Event>();
}

void CDrive::CSpeedRamp::stopRamp()
{
    inject<toStopRamp_CSpeedRamp_Event>();
}

bool CDrive::CSpeedRamp::getCurrentSpeed(std::int32_t& value) const
{
    if (!m_running) {
        return false;
    }
    value = m_current;
    return true;
}

void CDrive::CSpeedRamp::onTimeout(MSGI::CMsgTimer*)
{
    inject<toTimer_CSpeedRamp_Event>();
}

std::int32_t CDrive::CSpeedRamp::onInit(std::int32_t eventId)
{
    if (eventId != toStartRamp) {
        return kNotConsumed;
    }
    if (!tick()) {
        stopTimer();
        startCyclicTimer(kTickPeriodMs);
        FWK::changeState(m_root.get(), m_accelerate.get());
    }
    return kConsumed;
}

std::int32_t CDrive::CSpeedRamp::onAccelerate(std::int32_t eventId)
{
    switch (eventId) {
    case toStopRamp:
        stopTimer();
        FWK::changeState(m_root.get(), m_init.get());
        return kConsumed;
    case toTimer:
        if (tick()) {
            stopTimer();
            FWK::changeState(m_root.get(), m_init.get());
        }
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

void CDrive::CSpeedRamp::enterInit()
{
    m_running = false;
}

void CDrive::CSpeedRamp::exitInit()
{
    m_running = true;
}

bool CDrive::CSpeedRamp::tick()
{
    bool done = false;
    if (m_start < m_target) {
        m_current += m_step;
        if (m_current >= m_target) {
            m_current = m_target;
            done = true;
        }
    } else if (m_start > m_target) {
        m_current -= m_step;
        if (m_current <= m_target) {
            m_current = m_target;
            done = true;
        }
    } else {
        m_current = m_target;
        done = true;
    }
    m_drive.setReferenceSpeed(m_current);
    return done;
}

template <class LocalEvent>
void CDrive::CSpeedRamp::inject()
{
    LocalEvent event;
    consumeTrigger(&event);
}

} // namespace UMS
