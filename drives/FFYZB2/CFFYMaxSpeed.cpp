/*
 * Turns each announced range of feed set-points into a main-shaft speed limit and sends it on
 * change. The message handler discards ranges that are not numbers and passes the others to the
 * calculation, which either sends a limit or hands over to the release. Both branches compare with
 * the same remembered limit, so a repeated range sends nothing.
 */
#include "drives/FFYZB2/CFFYMaxSpeed.h"

#include "drives/FFYZB2/FfyTrace.h"

#include <cmath>
#include <string>

namespace FFYZB2 {

CFFYHandler::CFFYMaxSpeed::CFFYMaxSpeed()
{
    registerWindow(kWindowName, 0);
}

void CFFYHandler::CFFYMaxSpeed::onMsgFFYSetMaxTraversingRangeMm(FFYI::CMsgFFYSetMaxTraversingRangeMm* message)
{
    float lowerBound = 0;
    float upperBound = 0;
    message->getMaxTraversingRangeMm(lowerBound, upperBound);
    // A bound that is no number gives no stitch length to limit the speed by.
    if (std::isnan(lowerBound) || std::isnan(upperBound)) {
        const std::string text = std::string(FFYI::CMsgFFYSetMaxTraversingRangeMm::kClassName) + ": the range " +
                                 std::to_string(lowerBound) + " to " + std::to_string(upperBound) +
                                 " mm is no length; the speed limit stays";
        g_trace.line(TCSI::kTraceError, text.c_str());
        return;
    }
    updateSpeedLimit(lowerBound, upperBound);
}

void CFFYHandler::CFFYMaxSpeed::updateSpeedLimit(float lowerBound, float upperBound)
{
    const double a = std::fabs(double(lowerBound));
    const double b = std::fabs(double(upperBound));
    const double longest = a > b ? a : b;
    if (longest <= m_maxSpeedStitchLength) {
        releaseSpeedLimit();
        return;
    }
    // A positive slope lowers the limit as the stitch grows: with speed 1000, slope 200 and length
    // 2.0, a range of -3.5 to 1.0 gives 1000 + 200 * (2.0 - 3.5) = 700.
    const double limit = m_maxSpeed + m_maxSpeedSlope * (m_maxSpeedStitchLength - longest);
    // Truncated toward zero; a limit below standstill asks for standstill.
    const std::int32_t truncated = limit <= 0 ? 0 : limit >= double(kNoLimit) ? kNoLimit - 1 : std::int32_t(limit);
    // The cap of kNoLimit - 1 above keeps a computed limit distinct from the marker for "none
    // set".
    if (truncated == m_currentLimit) {
        return;
    }
    m_currentLimit = truncated;
    CMsgUMSPositionSetMaxSpeedSender::send(static_cast<std::uint32_t>(truncated), std::string(kWindowName), false);
}

void CFFYHandler::CFFYMaxSpeed::releaseSpeedLimit()
{
    if (m_currentLimit == kNoLimit) {
        return;
    }
    m_currentLimit = kNoLimit;
    CMsgUMSPositionSetMinWindowTimeSender::send(std::uint32_t(0), std::string(kWindowName), false);
}

} // namespace FFYZB2
