/*
 * Builds a log entry by moving the caller's strings into it and joins them on request: "TCS",
 * "Main" and "hello" give "TCS/Main>hello", without level or category.
 */
#include "messaging/TCSI/CLogEntry.h"

#include <utility>

namespace TCSI {

CLogEntry::CLogEntry(std::string observableName, std::int32_t level, std::string text, std::string threadName,
                     std::int32_t category)
    : m_observableName(std::move(observableName)), m_level(level), m_text(std::move(text)),
      m_threadName(std::move(threadName)), m_category(category)
{
}

std::string CLogEntry::getLine() const
{
    return m_observableName + "/" + m_threadName + ">" + m_text;
}

} // namespace TCSI
