#include "framework/MMU/PoolReports.h"

#include "messaging/TCSI/CTraceObservable.h"

#include <atomic>
#include <string>

namespace MMU {

namespace {

std::atomic<PoolReportHandler> g_lowHandler{nullptr};
std::atomic<PoolReportHandler> g_emptyHandler{nullptr};
std::atomic<PoolLowEndedHandler> g_lowEndedHandler{nullptr};

TCSI::CTraceObservable g_trace("MMU");

// The one exit of the package's reports, on the package's trace. The text is built only when the
// level is on: a pool that falls low takes no heap block for a report nobody reads.
template <typename MakeText>
void traceReport(std::int32_t level, MakeText makeText)
{
    if (g_trace.isEnabled(level)) {
        g_trace.line(level, makeText());
    }
}

} // namespace

void setPoolLowHandler(PoolReportHandler handler)
{
    g_lowHandler.store(handler);
}

void setPoolEmptyHandler(PoolReportHandler handler)
{
    g_emptyHandler.store(handler);
}

void setPoolLowEndedHandler(PoolLowEndedHandler handler)
{
    g_lowEndedHandler.store(handler);
}

void reportPoolLow(const char* poolName, std::uint32_t freeCount, std::uint32_t count)
{
    if (PoolReportHandler handler = g_lowHandler.load()) {
        handler(poolName, freeCount);
        return;
    }
    traceReport(TCSI::kTraceWarning, [&] {
        return std::string("memory pool '") + poolName + "' low (" + std::to_string(freeCount) + " of " +
               std::to_string(count) + " free)";
    });
}

void reportPoolLowEnded(const char* poolName, std::uint32_t timesLow, std::uint32_t fewestFree, std::uint32_t count)
{
    if (PoolLowEndedHandler handler = g_lowEndedHandler.load()) {
        handler(poolName, timesLow, fewestFree);
        return;
    }
    traceReport(TCSI::kTraceWarning, [&] {
        return std::string("memory pool '") + poolName + "' no longer low (low " + std::to_string(timesLow) +
               " times, fewest " + std::to_string(fewestFree) + " of " + std::to_string(count) + " free)";
    });
}

void reportPoolEmpty(const char* poolName)
{
    if (PoolReportHandler handler = g_emptyHandler.load()) {
        handler(poolName, 0);
        return;
    }
    traceReport(TCSI::kTraceFatalError, [&] { return std::string("memory pool '") + poolName + "' empty!"; });
}

} // namespace MMU

// NOTE 1: The machine stopped with an assertion when a pool ran empty and no handler was
// installed. Here an empty pool falls back to the heap and only reports, with or without a
// handler: running out of pool blocks is a sizing matter, not a broken program, and the machine
// keeps working on heap blocks.
