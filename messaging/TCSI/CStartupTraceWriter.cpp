/*
 * Gathers the text of one record in a line of bounded length, noting the thread at construction;
 * the destructor moves the line to the buffer, which sees nothing of it before.
 */
#include "messaging/TCSI/CStartupTraceWriter.h"

#include "framework/statecharts/FwOsServiceFactory.h"

#include <utility>

namespace TCSI {

CStartupTraceWriter::CStartupTraceWriter(CStartupTraceBuffer& buffer, std::uint32_t observableId,
                                         const char* observableName, std::int32_t level, std::int32_t category)
    : m_buffer(buffer), m_observableName(observableName)
{
    m_line.observableId = observableId;
    m_line.threadId = FwOsServiceFactory::instance().getCurrentThreadId();
    m_line.level = level;
    m_line.category = category;
}

CStartupTraceWriter::~CStartupTraceWriter()
{
    m_line.observableName = m_observableName != nullptr ? m_observableName : "";
    m_buffer.keep(std::move(m_line));
}

void CStartupTraceWriter::flush()
{
    put("\n", 1);
}

void CStartupTraceWriter::put(const char* data, std::size_t length)
{
    // Once cut, the text is longer than the limit because of the dots, and the subtraction below
    // would wrap around.
    if (m_cut) {
        return;
    }
    const std::size_t room = CStartupTraceBuffer::kMaxLineLength - m_line.text.size();
    if (length <= room) {
        m_line.text.append(data, length);
        return;
    }
    // With 2040 characters held, a put of 20 adds 8 and the dots, ending at 2051.
    m_line.text.append(data, room);
    m_line.text += "...";
    m_cut = true;
}

} // namespace TCSI
