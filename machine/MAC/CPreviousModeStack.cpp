/*
 * Keeps a history without duplicates in a deque whose back is the newest mode.
 */
#include "machine/MAC/CPreviousModeStack.h"

#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace MAC {

void CPreviousModeStack::push(const Mode& mode)
{
    // With A, B stacked, pushing A erases the old A and leaves B, A.
    auto found = std::find(m_modes.begin(), m_modes.end(), mode);
    if (found != m_modes.end()) {
        m_modes.erase(found);
    }
    m_modes.push_back(mode);
    if (m_modes.size() >= kLimit) {
        m_modes.pop_front();
    }
}

Mode CPreviousModeStack::pop()
{
    TCSI_ASSERT(!m_modes.empty());
    Mode mode = m_modes.back();
    m_modes.pop_back();
    return mode;
}

} // namespace MAC
