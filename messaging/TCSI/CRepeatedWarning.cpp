/*
 * Folds a run of equal events into two trace lines, using one counter both as the tally and as the
 * sign that an episode is open.
 */
#include "messaging/TCSI/CRepeatedWarning.h"

#include "messaging/TCSI/CTraceObservable.h"

#include <utility>

namespace TCSI {

CRepeatedWarning::CRepeatedWarning(CTraceObservable& observable, std::int32_t level, std::string text)
    : m_observable(observable), m_level(level), m_text(std::move(text))
{
}

void CRepeatedWarning::happened()
{
    if (m_count++ == 0) {
        m_observable.line(m_level, m_text);
    }
}

void CRepeatedWarning::ended()
{
    if (m_count == 0) {
        return;
    }
    // Three calls of happened close as "<text> (ended: 3 times)".
    m_observable.line(m_level, m_text, " (ended: ", std::to_string(m_count), m_count == 1 ? " time)" : " times)");
    m_count = 0;
}

} // namespace TCSI
