#pragma once
// The writer of a trace record written before the trace controller exists: it keeps the text of
// the record's values, as the console would show them, and hands the line to the start-up trace
// buffer when it is let go. Thread: the tracing thread, for one record.
#include "messaging/TCSI/CStartupTraceBuffer.h"
#include "messaging/TCSI/CTextWriter.h"

#include <cstddef>
#include <cstdint>

namespace TCSI {

class CStartupTraceWriter : public CTextWriter {
public:
    // The name is the observable's, which outlives the record; it is copied when the line is kept.
    CStartupTraceWriter(CStartupTraceBuffer& buffer, std::uint32_t observableId, const char* observableName,
                        std::int32_t level, std::int32_t category);
    // Hands the line to the buffer.
    ~CStartupTraceWriter() override;

    CStartupTraceWriter(const CStartupTraceWriter&) = delete;
    CStartupTraceWriter& operator=(const CStartupTraceWriter&) = delete;

    // A line end, as on the console: a record may span several lines.
    void flush() override;

protected:
    // Past CStartupTraceBuffer::kMaxLineLength characters the text is cut and ends in "...".
    void put(const char* data, std::size_t length) override;

private:
    CStartupTraceBuffer& m_buffer;
    const char* m_observableName;
    CStartupTraceBuffer::Line m_line;
    bool m_cut = false;
};

} // namespace TCSI
