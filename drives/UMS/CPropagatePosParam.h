#pragma once
// Package-internal: publishes the shaft position in degrees (SRC_PPRINT_POSITION) and the two
// bits of the absolute-position sensors (SRC_PPRINT_1, SRC_PPRINT_2) as parameters, only when
// they change, every 100 ms while the drive rests; a move stops the publishing. Thread: the
// drive's (its timer and its drive-state receiver are bound there). Owned by the window manager.
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

namespace UMS {

class CWindowEncoderManager::CPropagatePosParam : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                                  public MSGI::CMsgTimer::CMsgTimerReceiver,
                                                  public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver {
public:
    static constexpr std::uint32_t kPeriodMs = 100;
    static constexpr std::uint16_t kPositionParameter = 151; // SRC_PPRINT_POSITION
    static constexpr std::uint16_t kBit0Parameter = 146;     // SRC_PPRINT_1
    static constexpr std::uint16_t kBit1Parameter = 147;     // SRC_PPRINT_2

    // Publishes everything once.
    explicit CPropagatePosParam(CWindowEncoderManager* manager);
    ~CPropagatePosParam() override;

    // State 1 (a move): stop; any other: publish every period (a running timer goes on).
    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;
    // One pass: what changed since the last one, or everything when force is set.
    void publish();

private:
    bool m_force = true;
    TCSI::CObservableFloat m_position;
    bool m_lastBit0 = false;
    bool m_lastBit1 = false;
    std::int32_t m_lastPosition = 0;
    CWindowEncoderManager* m_manager;
    IOPI::IDigitalInput* m_absolutePosition = nullptr;
};

} // namespace UMS
