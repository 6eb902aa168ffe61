/*
 * Runs a small chart of idle and pressed by hand in dispatchToRoot. The button calls and the
 * timeout all go through trigger, which dispatches the event at once. Entering pressed starts the
 * timer and both ways out stop it, so a timeout that still arrives in idle is not consumed.
 */
#include "drives/MSSZB2/CChangeNeedleStopPosition.h"

#include "framework/statecharts/FwMainThread.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MSSZB2 {

using Toggle = CManualSpeedSensor::CChangeNeedleStopPosition;

Toggle::CChangeNeedleStopPosition(FwThread* thread) : FwReactive(thread) {}

Toggle::~CChangeNeedleStopPosition()
{
    stopTimer();
}

bool Toggle::startBehavior()
{
    TCSI_ASSERT(FwReactive::getThread() != FwDefaultThread::instance(false));
    return FwReactive::startBehavior();
}

void Toggle::onTimeout(MSGI::CMsgTimer*)
{
    trigger(toToggleStopPosition_CChangeNeedleStopPosition_Event);
}

void Toggle::trigger(EEvent event)
{
    FwEvent local(event, this);
    consumeTrigger(&local);
}

void Toggle::enterPressed()
{
    m_state = ePressed;
    if (m_waitToggleStopMs > 0) {
        stopTimer();
        startTimeout(static_cast<std::uint32_t>(m_waitToggleStopMs));
    }
}

void Toggle::exitPressed()
{
    stopTimer();
    m_state = eIdle;
}

std::int32_t Toggle::dispatchToRoot(std::int32_t eventId)
{
    if (m_state == eIdle && eventId == toButtonPressed_CChangeNeedleStopPosition_Event) {
        enterPressed();
        return kConsumed;
    }
    if (m_state == ePressed && eventId == toButtonReleased_CChangeNeedleStopPosition_Event) {
        exitPressed();
        return kConsumed;
    }
    if (m_state == ePressed && eventId == toToggleStopPosition_CChangeNeedleStopPosition_Event) {
        // The state is left before the message is sent, so one hold toggles once; the release that
        // follows arrives in idle and is ignored.
        exitPressed();
        CMsgMSSToggleStopPositionSender::send();
        return kConsumed;
    }
    return kNotConsumed;
}

} // namespace MSSZB2
