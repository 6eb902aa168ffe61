/*
 * Writes one record when the object is made and another when it is destroyed, with the time
 * between them. The constructor writes before it enters the nesting and the destructor leaves it
 * before writing, so a scope's two records get the same indent when inner scopes close first.
 */
#include "messaging/TCSI/CScopedTimeTrace.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <algorithm>
#include <string>

namespace TCSI {

namespace {
constexpr std::int32_t kMaxDots = 103;
} // namespace

CScopedTimeTrace::CScopedTimeTrace(CTraceObservable& observable, std::int32_t level, std::int32_t category,
                                   const char* text)
    : m_text(text), m_level(level), m_category(category), m_observable(observable)
{
    // The start is taken in every case, so that a level enabled while the scope runs still
    // reports a sound duration.
    OSSI::getTimeStamp(m_start);
    if (m_observable.isEnabled(m_level)) {
        writeRecord(m_observable.getNestingDepth(), false, 0);
    }
    m_observable.enterNesting();
}

CScopedTimeTrace::~CScopedTimeTrace()
{
    // Done whatever the level, as enterNesting is, so that the depth stays balanced when the level
    // changes in between.
    m_observable.leaveNesting();
    if (m_observable.isEnabled(m_level)) {
        std::int64_t end = 0;
        OSSI::getTimeStamp(end);
        writeRecord(m_observable.getNestingDepth(), true, OSSI::getElapsedMicroseconds(m_start, end));
    }
}

void CScopedTimeTrace::writeRecord(std::int32_t depth, bool closing, std::int64_t microseconds)
{
    // Clamped before the cast, since a negative depth would become a huge size: 2 gives two dots,
    // -1 none and 150 gives 103.
    std::string dots(static_cast<std::size_t>(std::clamp(depth, 0, kMaxDots)), '.');
    CWriterHandle writer = m_observable.getWriter(m_level, m_category);
    writer->writeCString("Time: ").writeCString(dots.c_str()).writeCString(m_text);
    if (closing) {
        writer->writeCString(" delayed ").writeLong(static_cast<std::int32_t>(microseconds)).writeCString(" us");
    } else {
        writer->writeCString("...");
    }
}

} // namespace TCSI
