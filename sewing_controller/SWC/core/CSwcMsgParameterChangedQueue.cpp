/*
 * Between ticks the values sit in one pending set; a tick sends the whole set and empties it, or
 * leaves it untouched while it is empty or publishing is disabled. Values gathered while
 * publishing is disabled therefore go out with the first tick after it is enabled again.
 */
#include "sewing_controller/SWC/core/CSwcMsgParameterChangedQueue.h"

#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <string>

namespace SWC {

CSwcMsgParameterChangedQueue::CSwcMsgParameterChangedQueue(std::uint16_t aTimeOut, bool /*aBindThread*/)
{
    setTimeOut(aTimeOut);
}

CSwcMsgParameterChangedQueue::~CSwcMsgParameterChangedQueue() = default;

void CSwcMsgParameterChangedQueue::addParameter(const PARI::ParameterConstPtr& aParameter)
{
    m_pending.addParameter(aParameter);
}

void CSwcMsgParameterChangedQueue::setTimeOut(std::uint16_t aTimeOut)
{
    m_timeOut = aTimeOut;
    restart();
}

void CSwcMsgParameterChangedQueue::restart()
{
    stopTimer();
    startCyclicTimer(m_timeOut);
}

void CSwcMsgParameterChangedQueue::stop()
{
    stopTimer();
}

void CSwcMsgParameterChangedQueue::onTimeout(MSGI::CMsgTimer* /*message*/)
{
    // Taken before the set is cleared, since the trace line at the end still reports it.
    const std::int32_t count = m_pending.getCount();
    if (count == 0 || !m_publishingEnabled) {
        return;
    }
    send(m_pending);
    m_pending.clear();
    g_trace.line(TCSI::kTraceInfo,
                 "CMsgPARParameterChanged ---> parameter queue published with " + std::to_string(count) + " elements");
}

} // namespace SWC
