#pragma once
// Measures the main shaft's speed from the encoder: every fourth tick of its 200 ms timer it
// takes the increments moved since the last measurement (whole turns counted by the window
// "MMP_SpeedMeasuring") over the time measured between the two measurements, and hands the rpm to
// its callback. A value above 5000 rpm is dropped. Standing still, or a reversal between two
// measurements, gives 0. Thread: the drive's (the window manager of that thread must exist).
// Owned by the drive's speed handler.
//
// Its statechart measures too once its behaviour is started (the drive does not start it): the
// state measure times out after the measuring time, measures and is entered again, until toStop
// leads to the final state.
#include "drives/UMS/CWindowCB.h"
#include "drives/UMS/DriveEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UMS {

class CManager2Encoder;
class CWindowEncoderManager;
class ISpeedMeasureCB;
class CSpeedMeasuring_ROOT;
class CSpeedMeasuring_measure;
class CSpeedMeasuring_final;

class CSpeedMeasuring : public FwReactive, public CWindowCB, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr const char* kWindowName = "MMP_SpeedMeasuring";
    static constexpr std::int32_t kTimerPeriodMs = 200;
    // Speeds above this are taken for faults (rpm).
    static constexpr std::int32_t kMaxSpeed = 5000;
    // The statechart's own event, processed synchronously: it ends the measuring state.
    enum Event : std::int32_t { toStop = 31000 };
    // The measuring state's timeout.
    static constexpr std::int32_t kMeasureTimeoutId = 1;

    // On the drive's thread, whose window manager it uses; measuringTimeMs sets the cadence (a
    // measurement when the time accumulated since the last one reaches it).
    CSpeedMeasuring(std::int32_t measuringTimeMs, ISpeedMeasureCB* callback, FwThread* thread);
    ~CSpeedMeasuring() override;

    // An entry into the window counts one turn.
    void onWindow(const std::string& name, bool inWindow, std::int32_t direction, std::uint32_t windowTimeUs,
                  void* receiverList) override;
    void onTimeout(MSGI::CMsgTimer* message) override;
    // Enters measure; on the framework's default thread it is a fatal error.
    bool startBehavior() override;

    std::int32_t getLastSpeed() const { return m_lastSpeed; }

private:
    friend class CSpeedMeasuring_measure;

    void measureSpeed();
    // The state measure: its timeout measures and re-enters it, toStop leaves it for the final
    // state.
    std::int32_t onMeasure(std::int32_t eventId);
    void enterMeasure();
    void exitMeasure();
    void leaveMeasure();

    // The increments moved since the last measurement; corrects the turns counted for an entry
    // not yet reported. 0 unless both directions agree (or one side stood).
    std::int64_t countIncrements(std::int32_t direction, std::uint32_t& position, std::int32_t& nextRotations);

    std::int32_t m_rotations = 0;
    std::int32_t m_accumulatedTime = 0;
    std::int32_t m_lastDirection = 0;
    std::uint32_t m_encoderSize = 0;
    std::int32_t m_stampIndex = 1;
    std::int32_t m_measuringTime;
    std::int32_t m_lastSpeed = 0;
    std::int64_t m_timeStamps[2] = {0, 0};
    std::uint32_t m_lastPosition = 0;
    CManager2Encoder* m_window = nullptr;
    CWindowEncoderManager* m_windowManager = nullptr;
    ISpeedMeasureCB* m_callback;
    std::unique_ptr<CSpeedMeasuring_ROOT> m_root;
    std::unique_ptr<CSpeedMeasuring_measure> m_measure;
    std::unique_ptr<CSpeedMeasuring_final> m_final;
};

// Ends the statechart's measuring (see CSpeedMeasuring::toStop).
using toStop_CSpeedMeasuring_Event = CDriveEvent<CSpeedMeasuring::toStop>;

} // namespace UMS
