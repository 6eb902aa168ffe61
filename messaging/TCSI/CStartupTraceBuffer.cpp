#include "messaging/TCSI/CStartupTraceBuffer.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/TraceLevels.h"

#include <utility>

namespace TCSI {

namespace {

void writeKeptLine(ITraceController& controller, const CStartupTraceBuffer::Line& line)
{
    CTraceObservable::createWriter(controller, line.observableId, line.observableName.c_str(), line.threadId,
                                   line.level, line.category)
        ->writeCString(CStartupTraceBuffer::kMark)
        .writeString(line.text);
}

} // namespace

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
        if (!m_released.load(std::memory_order_relaxed)) {
            if (m_lines.size() < kMaxLines) {
                m_lines.push_back(std::move(line));
            } else {
                ++m_dropped;
            }
            return;
        }
    }
    if (ITraceController* controller = getTraceController()) {
        writeKeptLine(*controller, line);
    }
}

void CStartupTraceBuffer::release(ITraceController& controller, CTraceObservable& reporter)
{
    std::vector<Line> lines;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_released.load(std::memory_order_relaxed)) {
            return;
        }
        lines.swap(m_lines);
        std::swap(dropped, m_dropped);
        m_released.store(true, std::memory_order_release);
    }
    for (const Line& line : lines) {
        writeKeptLine(controller, line);
    }
    if (dropped != 0 && reporter.isEnabled(kTraceWarning)) {
        CTraceObservable::createWriter(controller, reporter.getId(), reporter.getName(),
                                       FwOsServiceFactory::instance().getCurrentThreadId(), kTraceWarning,
                                       kCategoryDefault)
            ->writeCString(kMark)
            .writeULong(static_cast<std::uint32_t>(dropped))
            .writeCString(" more lines were not kept");
    }
}

} // namespace TCSI
