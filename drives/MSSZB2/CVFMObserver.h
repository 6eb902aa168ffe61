#pragma once
// Watches one key through its own key-code handler: its pressed and released virtual functions go
// to the sensor, a press only while the upper-shaft safety circuit is active (one that comes while
// it is not waits for its next "Active" true), a release always.
// Thread: the sensor's. Owned by the sensor.
#include "drives/MSSZB2/CManualSpeedSensor.h"
#include "drives/USSI/CMsgUSSState.h"
#include "framework/statecharts/FwReactive.h"
#include "io/VFM/IStateObserver.h"

#include <cstdint>
#include <memory>

namespace VFM {
class CKeyCodeHandler;
}

namespace MSSZB2 {

class CManualSpeedSensor::CVFMObserver : public FwReactive,
                                         public USSI::CMsgUSSState::CMsgUSSStateReceiver,
                                         public VFM::IStateObserver {
public:
    enum EEvent : std::int32_t {
        toButtonPressed_CVFMObserver_Event = 31000,
        toButtonReleased_CVFMObserver_Event = 31001,
        toUSSActivated_CVFMObserver_Event = 31002,
    };
    enum EState : std::int32_t { eNone, eWaitUss, eIdle };

    CVFMObserver(CManualSpeedSensor* owner, FwThread* thread, int pressedCode, int releasedCode);
    ~CVFMObserver() override;

    // Starts the key-code handler, observes the two codes through it and starts the statechart.
    void activate();
    // Stops observing the codes.
    void deactivate();

    // The pressed and released functions.
    void onStateEntered(int functionCode) override;
    void onStateExited(int functionCode) override;
    void onMsgUSSState(USSI::CMsgUSSState* message) override;

    // The active state; eNone before the statechart starts.
    EState getState() const;

private:
    class CStatechart;

    std::int32_t onEvent(std::int32_t eventId);
    bool isGateOpen() const;
    void passPressed();
    void passReleased();
    void trigger(EEvent event);

    int m_pressedCode;
    int m_releasedCode;
    std::unique_ptr<VFM::CKeyCodeHandler> m_keyCodeHandler;
    CManualSpeedSensor* m_owner;
    bool m_observing = false;
    std::unique_ptr<CStatechart> m_statechart;
};

} // namespace MSSZB2
