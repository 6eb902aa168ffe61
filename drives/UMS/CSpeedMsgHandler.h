#pragma once
// Publishes the measured main-shaft speed as the parameter KVD_CURRENT_SPEED (rpm, 0..1200): 0 at
// its start, then every measured speed that differs from the one published by more than 2 rpm. It
// owns the drive's speed measuring and is its callback. Thread: the drive manager's (the speed
// measuring runs there). Owned by the drive manager.
#include "drives/UMS/ISpeedMeasureCB.h"
#include "messaging/TCSI/CObservableLong.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace UMS {

class CSpeedMeasuring;

class CSpeedMsgHandler : public ISpeedMeasureCB, public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr std::uint16_t kCurrentSpeedParameter = 158; // KVD_CURRENT_SPEED

    // The speed measuring will run on the thread (the window manager's).
    explicit CSpeedMsgHandler(FwThread* thread);
    // The speed measuring goes first.
    ~CSpeedMsgHandler() override;

    CSpeedMsgHandler(const CSpeedMsgHandler&) = delete;
    CSpeedMsgHandler& operator=(const CSpeedMsgHandler&) = delete;

    // Makes the speed measuring and publishes the speed 0.
    void start();
    // One measurement of the speed measuring (every 800 ms, from the interval actually measured).
    void onSpeedMeasured(std::int32_t rpm) override;

    std::int32_t getPublishedSpeed() const { return m_publishedSpeed; }

private:
    void publish(std::int32_t rpm);

    std::int32_t m_publishedSpeed = 0;
    std::int32_t m_measuringSetting = 500;
    FwThread* m_thread;
    TCSI::CObservableLong m_speedMonitor;
    std::int32_t m_hysteresis = 2;
    std::unique_ptr<CSpeedMeasuring> m_speedMeasuring;
};

} // namespace UMS
