#pragma once
// Moves the drive's output speed from a start value to a target in fixed steps, one step every
// 20 ms, writing each value through the drive's setReferenceSpeed. A ramp that ends below
// 100 rpm runs down to 0. Thread: the drive's; the step timer's ticks arrive there. Owned by the
// drive.
#include "drives/UMS/CDrive.h"

#include <cstdint>
#include <memory>

namespace UMS {

class CSpeedRamp_ROOT;
class CSpeedRamp_init;
class CSpeedRamp_accelerate;

class CDrive::CSpeedRamp : public FwReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum Event : std::int32_t { toStartRamp = 31000, toStopRamp = 31001, toTimer = 31002 };

    static constexpr std::int32_t kMinimumRampSpeed = 100;
    static constexpr std::int32_t kTickPeriodMs = 20;

    CSpeedRamp(CDrive& drive, FwThread* thread);
    ~CSpeedRamp() override;

    // Starts a ramp from `from` to `to` (rpm) with `step` rpm per tick, or replaces the running
    // one's start, target and step. Both speeds below 100 rpm make no ramp: `to` is written at once.
    void startRamp(std::int32_t from, std::int32_t to, std::int32_t step);
    void stopRamp();
    // While a ramp runs: writes its current value and answers true; otherwise leaves value alone.
    bool getCurrentSpeed(std::int32_t& value) const;
    bool isRunning() const { return m_running; }

    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    friend class CSpeedRamp_init;
    friend class CSpeedRamp_accelerate;

    std::int32_t onInit(std::int32_t eventId);
    std::int32_t onAccelerate(std::int32_t eventId);
    void enterInit();
    void exitInit();
    // One step towards the target, written to the drive; true when the target is reached.
    bool tick();
    // Injects the local event and returns when its transition has run.
    template <class LocalEvent>
    void inject();

    std::int32_t m_step = 0;
    std::int32_t m_target = 0;
    std::int32_t m_current = 0;
    bool m_running = false;
    std::int32_t m_start = 0;
    CDrive& m_drive;

    std::unique_ptr<CSpeedRamp_ROOT> m_root;
    std::unique_ptr<CSpeedRamp_init> m_init;
    std::unique_ptr<CSpeedRamp_accelerate> m_accelerate;
};

} // namespace UMS
