#pragma once
// Switches the motor brake output with a duty cycle in steps of 10 percent and reports every
// 10 ms of braking to the brake observer. At 100 percent no timer runs: the brake stays on from
// startBrake to stopBrake. Thread: the drive's; the tick timer's ticks arrive there. Owned by the
// drive, which hands it the brake output and the observer in its initialisation.
#include "drives/UMS/CDrive.h"

#include <cstdint>
#include <memory>

namespace UMS {

class CBrakePWM_ROOT;
class CBrakePWM_NotBraking;
class CBrakePWM_Braking;
class CBrakePWM_BrakeOn;
class CBrakePWM_BrakeOff;

class CDrive::CBrakePWM : public FwReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum Event : std::int32_t { toStartBrake = 31000, toStopBrake = 31001, toTimer = 31002 };

    explicit CBrakePWM(FwThread* thread);
    ~CBrakePWM() override;

    void setBrakeOutput(IOPI::IDigitalOutput* output) { m_brakeOutput = output; }
    void setBrakeObserver(CBrakeObserver* observer) { m_brakeObserver = observer; }

    // Starts braking with the duty cycle (percent, counted in whole tens).
    void startBrake(std::int32_t percent);
    void stopBrake();
    bool isBraking() const;

    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    friend class CBrakePWM_Braking;
    friend class CBrakePWM_BrakeOn;
    friend class CBrakePWM_BrakeOff;
    friend class CBrakePWM_NotBraking;

    std::int32_t onNotBraking(std::int32_t eventId);
    std::int32_t onBraking(std::int32_t eventId);
    std::int32_t onBrakeOn(std::int32_t eventId);
    std::int32_t onBrakeOff(std::int32_t eventId);
    void enterBraking();
    void exitBraking();
    void enterBrakeOn();
    void exitBrakeOn();
    void enterBrakeOff();
    // One tick of the current phase; true when the phase is over.
    bool pwmTick(bool brakeOn);
    void writeBrake(std::uint32_t value);
    // Injects the local event and returns when its transition has run.
    template <class LocalEvent>
    void inject();

    std::int32_t m_cycleLength = 10;
    std::int32_t m_onTicks = 0;
    std::int32_t m_countdown = 0;
    std::int32_t m_tickPeriodMs = 10;
    IOPI::IDigitalOutput* m_brakeOutput = nullptr;
    CBrakeObserver* m_brakeObserver = nullptr;

    std::unique_ptr<CBrakePWM_ROOT> m_root;
    std::unique_ptr<CBrakePWM_NotBraking> m_notBraking;
    std::unique_ptr<CBrakePWM_Braking> m_braking;
    std::unique_ptr<CBrakePWM_BrakeOn> m_brakeOn;
    std::unique_ptr<CBrakePWM_BrakeOff> m_brakeOff;
};

} // namespace UMS
