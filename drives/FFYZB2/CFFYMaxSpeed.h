#pragma once
// The fabric feed's limit of the main-shaft speed: for each announced range of feed set-points it
// limits the speed in the window "FFY_SpeedLimit" linearly in the longest stitch (the larger
// absolute bound) beyond "MaxSpeedStitchLength", and lifts the limit again for short stitches.
// Its three keys belong to the handler's configuration.
// Thread: the fabric feed Y's, where it is made and its messages arrive. Owned by the handler.
#include "drives/FFYI/CMsgFFYSetMaxTraversingRangeMm.h"
#include "drives/FFYZB2/CFFYHandler.h"
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <cstdint>

namespace FFYZB2 {

class CFFYHandler::CFFYMaxSpeed : public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedSender,
                                  public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                                  public FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmReceiver {
public:
    static constexpr const char* kWindowName = "FFY_SpeedLimit";
    // The current limit while none is set.
    static constexpr std::int32_t kNoLimit = 2147483647;

    // Registers for the window "FFY_SpeedLimit" without a minimum time.
    CFFYMaxSpeed();

    // Sends a limit when the longest stitch of the range exceeds MaxSpeedStitchLength and the
    // limit changed; otherwise lifts a limit that is set.
    void updateSpeedLimit(float lowerBound, float upperBound);
    std::int32_t getCurrentLimit() const { return m_currentLimit; }

    void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached*) override {}
    void onMsgFFYSetMaxTraversingRangeMm(FFYI::CMsgFFYSetMaxTraversingRangeMm* message) override;

    // The configuration keys, which the handler serialises.
    double m_maxSpeed = 0;
    double m_maxSpeedSlope = 0;
    double m_maxSpeedStitchLength = 0;

private:
    void releaseSpeedLimit();

    std::int32_t m_currentLimit = kNoLimit;
};

} // namespace FFYZB2
