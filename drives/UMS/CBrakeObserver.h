#pragma once
// Adds up the time the brake was on over a sliding window of one-second buckets and reports the
// main drive as blocked ("Brake OverHeat") when that time exceeds "MaxBrakeTimeMs"; while it
// stays above, every drive-state message repeats the report. Configured as "BrakeObserver" of the
// drive's configuration ("UMS_CBrakeObserver"). Thread: the drive's; the observation timer and
// the drive-state messages arrive there. Owned by the drive.
#include "drives/UMS/CDrive.h"
#include "drives/UMSI/CMsgUMSDriveState.h"

#include <cstdint>
#include <vector>

namespace UMS {

class CDrive::CBrakeObserver : public MSGI::CMsgTimer::CMsgTimerReceiver,
                               public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                               public SERI::IComplexType {
public:
    // The longest window, in buckets: a day of one-second buckets.
    static constexpr std::int32_t kMaxObservingTimeS = 86400;
    static constexpr std::uint32_t kObservationTickMs = 1000;

    // Starts the observation timer at once.
    explicit CBrakeObserver(FwThread* thread);
    ~CBrakeObserver() override;

    // Brake time (ms) of the current bucket; called by the brake PWM.
    void addBrakeTime(std::int32_t ms);
    bool isOverheated() const { return m_overheated; }
    std::int32_t getBrakeTime() const { return m_brakeTime.getValue(); }
    // The buckets of the window: "ObservingTimeS" bounded to 1 .. kMaxObservingTimeS.
    std::size_t getWindowLength() const { return m_buckets.size(); }

    // One observation tick.
    void onTimeout(MSGI::CMsgTimer* message) override;
    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;

    // SERI::IComplexType. Reading sizes the buckets from the "ObservingTimeS" read.
    const char* getName() const override { return "UMS_CBrakeObserver"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;

private:
    void resizeWindow();
    void reportOverheat();

    std::vector<std::int32_t> m_buckets;
    std::int32_t m_currentBucket = 0;
    bool m_log = false;
    std::int32_t m_maxBrakeTimeMs = 30000;
    std::int32_t m_observingTimeS = 1000;
    TCSI::CObservableLong m_brakeTime;
    bool m_overheated = false;
    std::uint16_t m_objectId = 1;
};

} // namespace UMS
