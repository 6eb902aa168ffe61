#include "drives/UMS/CManager2Encoder.h"

#include "drives/UMS/CWindowCB.h"

namespace UMS {

void CManager2Encoder::notifyReceivers(bool inWindow, std::int32_t direction)
{
    // The copy reuses its storage, so that a report allocates nothing; a report given from within
    // a handler of this window walks a copy of its own.
    std::vector<CWindowCB*> nested;
    std::vector<CWindowCB*>& receivers = m_walking ? nested : m_walkCopy;
    receivers.assign(m_receivers.begin(), m_receivers.end());
    const bool outer = !m_walking;
    m_walking = true;
    for (CWindowCB* receiver : receivers) {
        receiver->onWindow(m_name, inWindow, direction, m_windowTime, m_receiverList);
    }
    if (outer) {
        m_walking = false;
    }
}

} // namespace UMS
