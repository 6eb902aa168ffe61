#include "emulator/PFE/CMachinePositionInputPoint.h"

#include "emulator/PFE/ExpressionLock.h"
#include "emulator/PFE/PFETrace.h"
#include "emulator/PFE/ValueConversion.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace PFE {

CMachinePositionInputPoint::CMachinePositionInputPoint()
{
    m_point.setPointId("IO_MachinePosition");
}

void CMachinePositionInputPoint::resolveInputs()
{
    if (m_point.readAttributes(*this) && m_point.getRangeMin() != 0) {
        // The walk counts steps from 0; see NOTE 1.
        reportError("RangeMin must be 0, not " + std::to_string(m_point.getRangeMin()));
    }
    COutputExpression::resolveInputs();
}

bool CMachinePositionInputPoint::registerPoints()
{
    const bool registered = m_point.registerPoint(this, *this);
    return COutputExpression::registerPoints() && registered;
}

void CMachinePositionInputPoint::initialize()
{
    COutputExpression::initialize();
    CExpressionLock lock;
    m_position = lowBits32(getLastValue());
    m_initialised = true;
}

void CMachinePositionInputPoint::onValueChanged(double value)
{
    const std::uint32_t next = lowBits32(value);
    if (!m_initialised) {
        m_initialised = true;
    } else if (m_positionCB != nullptr) {
        walkTo(next);
    }
    m_position = next;
}

void CMachinePositionInputPoint::walkTo(std::uint32_t next)
{
    const std::uint32_t rangeMax = m_point.getRangeMax();
    if (next > rangeMax || m_position > rangeMax) {
        // A value outside the range cannot be reached by walking within it; see NOTE 2.
        g_trace.line(TCSI::kTraceError, "expression '" + getFullName() + "': position " + std::to_string(next) +
                                            " outside 0.." + std::to_string(rangeMax) + ", nothing reported");
        return;
    }
    const std::int64_t steps = static_cast<std::int64_t>(rangeMax) + 1;
    const std::int64_t half = steps / 2;
    std::int64_t delta = static_cast<std::int64_t>(next) - static_cast<std::int64_t>(m_position);
    if (delta > half) {
        delta -= steps;
    } else if (delta < -half) {
        delta += steps;
    }
    const std::int64_t direction = delta > 0 ? 1 : -1;
    const bool forward = delta >= 0;
    std::int64_t position = m_position;
    while (delta != 0) {
        delta -= direction;
        // A watched position p is the edge between p - 1 and p: forward it is crossed on stepping
        // onto p, backward on stepping off it; see NOTE 3.
        if (!forward) {
            reportIfWatched(position, false);
        }
        position += direction;
        if (position < 0) {
            position = rangeMax;
        } else if (position > static_cast<std::int64_t>(rangeMax)) {
            position = 0;
        }
        if (forward) {
            reportIfWatched(position, true);
        }
    }
    TCSI_ASSERT(position == static_cast<std::int64_t>(next));
}

void CMachinePositionInputPoint::reportIfWatched(std::int64_t position, bool forward)
{
    const auto index = static_cast<std::size_t>(position);
    if (index < m_watched.size() && m_watched[index]) {
        m_positionCB->onPositionReached(static_cast<std::int32_t>(position), forward);
    }
}

bool CMachinePositionInputPoint::getPosition(std::int32_t& position)
{
    CExpressionLock lock;
    position = static_cast<std::int32_t>(m_position);
    return true;
}

bool CMachinePositionInputPoint::isReportPending()
{
    CExpressionLock lock;
    return m_positionCB != nullptr && m_positionCB->isReportPending();
}

bool CMachinePositionInputPoint::isPositionValid(bool& valid)
{
    valid = true;
    return true;
}

void CMachinePositionInputPoint::watch(std::int32_t position, bool watched)
{
    TCSI_ASSERT(position >= 0 && static_cast<std::uint32_t>(position) >= m_point.getRangeMin() &&
                static_cast<std::uint32_t>(position) <= m_point.getRangeMax());
    CExpressionLock lock;
    const auto index = static_cast<std::size_t>(position);
    if (m_watched.size() <= index) {
        m_watched.resize(index + 1, false);
    }
    m_watched[index] = watched;
}

void CMachinePositionInputPoint::enablePositionInterrupt(std::int32_t position)
{
    watch(position, true);
}

void CMachinePositionInputPoint::disablePositionInterrupt(std::int32_t position)
{
    watch(position, false);
}

bool CMachinePositionInputPoint::setInterruptCB(IOPI::IInterruptCB* callback)
{
    CExpressionLock lock;
    m_positionCB = callback;
    return true;
}

void CMachinePositionInputPoint::queryPosition(IOPI::IInterruptCB* callback)
{
    std::int32_t position = 0;
    getPosition(position);
    callback->onPositionReached(position, true);
}

bool CMachinePositionInputPoint::setSyncLostCB(IOPI::IInterruptCB*)
{
    return false; // the emulated encoder never loses its reference mark
}

} // namespace PFE

// NOTE 1: the position walk takes the range as 0..RangeMax; a namespace whose machine position has
// another RangeMin is refused when it is resolved, rather than stopping the machine at the first
// move as an assertion in the walk would.
// NOTE 2: a position value beyond RangeMax (a network that computes more steps than the range, or
// a value set by hand) cannot be reached by a walk that wraps within the range. Such a change is
// traced and reports nothing; the position still takes the value, as without a callback.
// NOTE 3: the users of the marked positions (the main drive's windows) take a marked position p as
// the edge between p - 1 and p. Walking backward from p to p - 1 crosses that edge and reports p;
// walking backward onto p from p + 1 crosses the edge p + 1, not p, and reports nothing.
