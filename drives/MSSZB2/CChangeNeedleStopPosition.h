#pragma once
// Holding the kickback key for WaitToggleStopMs sends one CMsgMSSToggleStopPosition; a release
// before that sends nothing, and a time of 0 or less never toggles.
// Thread: the sensor's. Owned by the sensor.
#include "drives/MSSI/CMsgMSSToggleStopPosition.h"
#include "drives/MSSZB2/CManualSpeedSensor.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <cstdint>

namespace MSSZB2 {

class CManualSpeedSensor::CChangeNeedleStopPosition
    : public FwReactive,
      public MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionSender,
      public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum EEvent : std::int32_t {
        toButtonPressed_CChangeNeedleStopPosition_Event = 31000,
        toButtonReleased_CChangeNeedleStopPosition_Event = 31001,
        toToggleStopPosition_CChangeNeedleStopPosition_Event = 31002,
    };
    enum EState : std::int32_t { eNone, ePressed, eIdle };

    explicit CChangeNeedleStopPosition(FwThread* thread);
    ~CChangeNeedleStopPosition() override;

    void setWaitToggleStopMs(std::int32_t ms) { m_waitToggleStopMs = ms; }
    // Fatal on the framework's main thread.
    bool startBehavior() override;
    void onButtonPressed() { trigger(toButtonPressed_CChangeNeedleStopPosition_Event); }
    void onButtonReleased() { trigger(toButtonReleased_CChangeNeedleStopPosition_Event); }
    void onTimeout(MSGI::CMsgTimer* message) override;

    std::int32_t dispatchToRoot(std::int32_t eventId) override;
    void enterRootDefault() override { m_state = eIdle; }

    EState getState() const { return m_state; }

private:
    void trigger(EEvent event);
    void enterPressed();
    void exitPressed();

    std::int32_t m_waitToggleStopMs = 2000;
    EState m_state = eNone;
};

} // namespace MSSZB2
