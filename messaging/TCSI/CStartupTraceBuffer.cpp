/*
 * Holds early trace lines in memory and hands them over once, to a controller or to the console.
 * keep and takeLines meet under one mutex, where the released flag decides whether a line joins
 * the list or goes on to the installed controller. Both release methods first take the list out
 * and then write it with the mutex free; only the way they make a writer differs.
 */
#include "messaging/TCSI/CStartupTraceBuffer.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/TraceLevels.h"

#include <utility>

namespace TCSI {

CStartupTraceBuffer& CStartupTraceBuffer::instance()
{
    // Never destroyed: observables of other files may trace while the process ends.
    static CStartupTraceBuffer* buffer = new CStartupTraceBuffer;
    return *buffer;
}

void CStartupTraceBuffer::keep(Line line)
{
    {
        std::lock_guard lock(m_mutex);
        // Tested under the mutex because a writer made while the buffer was collecting may finish
        // after the release; a line added then would never be written.
        if (!m_released.load(std::memory_order_relaxed)) {
            if (m_lines.size() < kMaxLines) {
                m_lines.push_back(std::move(line));
            } else {
                ++m_dropped;
            }
            return;
        }
    }
    // The mutex is free here, so a late line may come out before kept lines that a release is
    // still writing.
    if (ITraceController* controller = getTraceController()) {
        CTraceObservable::createWriter(*controller, line.observableId, line.observableName.c_str(), line.threadId,
                                       line.level, line.category)
            ->writeCString(kMark)
            .writeString(line.text);
    }
}

bool CStartupTraceBuffer::takeLines(std::vector<Line>& lines, std::size_t& dropped)
{
    std::lock_guard lock(m_mutex);
    if (m_released.load(std::memory_order_relaxed)) {
        return false;
    }
    lines.swap(m_lines);
    std::swap(dropped, m_dropped);
    // Set in the same locked section as the swap, so no line can slip into the list after it was
    // taken.
    m_released.store(true, std::memory_order_release);
    return true;
}

// Each writer's handle is a temporary let go at the end of its statement, so one record ends
// before the next begins.
template <class MakeWriter>
void CStartupTraceBuffer::writeLines(const std::vector<Line>& lines, std::size_t dropped, CTraceObservable& reporter,
                                     MakeWriter makeWriter)
{
    for (const Line& line : lines) {
        makeWriter(line.observableId, line.observableName.c_str(), line.threadId, line.level, line.category)
            ->writeCString(kMark)
            .writeString(line.text);
    }
    // With 1003 lines before the release, 1000 are written and this adds "start-up: 3 more lines
    // were not kept".
    if (dropped != 0 && reporter.isEnabled(kTraceWarning)) {
        makeWriter(reporter.getId(), reporter.getName(), FwOsServiceFactory::instance().getCurrentThreadId(),
                   kTraceWarning, kCategoryDefault)
            ->writeCString(kMark)
            .writeULong(static_cast<std::uint32_t>(dropped))
            .writeCString(" more lines were not kept");
    }
}

void CStartupTraceBuffer::release(ITraceController& controller, CTraceObservable& reporter)
{
    std::vector<Line> lines;
    std::size_t dropped = 0;
    if (!takeLines(lines, dropped)) {
        return;
    }
    writeLines(lines, dropped, reporter,
               [&controller](std::uint32_t id, const char* name, std::uint32_t threadId, std::int32_t level,
                             std::int32_t category) {
                   return CTraceObservable::createWriter(controller, id, name, threadId, level, category);
               });
}

void CStartupTraceBuffer::releaseToConsole(CTraceObservable& reporter)
{
    std::vector<Line> lines;
    std::size_t dropped = 0;
    if (!takeLines(lines, dropped)) {
        return;
    }
    writeLines(lines, dropped, reporter,
               [](std::uint32_t, const char* name, std::uint32_t, std::int32_t level, std::int32_t category) {
                   return CTraceObservable::createConsoleWriter(name, level, category);
               });
}

} // namespace TCSI
