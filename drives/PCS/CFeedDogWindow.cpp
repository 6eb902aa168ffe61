/*
 * Decides from the shaft's angle and speed whether a measurement counts, and for which window.
 * setAngles stores the standstill windows; classify moves their begins for the speed and leaves
 * its answer in two flags, which stand until the next call.
 */
#include "drives/PCS/CFeedDogWindow.h"

namespace PCS {

namespace {

// The shaft turns speed × 0.006 degrees a millisecond.
constexpr float kDegreesPerMsPerRpm = 0.006F;

bool windowHolds(float begin, float end, float angle)
{
    // A window across the turn runs past 360: one from 350 to 370 holds angle 5, tested as 365.
    const float unwrapped = angle < begin ? angle + 360.0F : angle;
    return begin <= unwrapped && unwrapped <= end;
}

} // namespace

void CFeedDogWindow::setAngles(float downBegin, float downEnd, float upBegin, float upEnd, float downUnsteadyMs,
                               float upUnsteadyMs)
{
    m_downBegin = downBegin;
    m_upBegin = upBegin;
    m_downUnsteadyMs = downUnsteadyMs;
    m_upUnsteadyMs = upUnsteadyMs;
    m_downEnd = downEnd < downBegin ? downEnd + 360.0F : downEnd;
    m_upEnd = upEnd < upBegin ? upEnd + 360.0F : upEnd;
}

bool CFeedDogWindow::classify(std::int32_t speed, float angle, bool forceDown)
{
    m_inWindow = false;
    m_upWindow = false;
    if (forceDown) {
        m_inWindow = true;
        return true;
    }
    const float degreesPerMs = static_cast<float>(speed) * kDegreesPerMsPerRpm;
    // 5 ms at 1000 rpm move the begin by 30 degrees; the end stays, so the window narrows.
    const float downBegin = degreesPerMs * m_downUnsteadyMs + m_downBegin;
    const float upBegin = degreesPerMs * m_upUnsteadyMs + m_upBegin;
    // Down is tested first and wins where the windows overlap.
    if (windowHolds(downBegin, m_downEnd, angle)) {
        m_inWindow = true;
    } else if (windowHolds(upBegin, m_upEnd, angle)) {
        m_inWindow = true;
        m_upWindow = true;
    }
    return m_inWindow;
}

} // namespace PCS
