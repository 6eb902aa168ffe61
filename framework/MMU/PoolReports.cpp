#include "framework/MMU/PoolReports.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace MMU {

namespace {

std::atomic<PoolReportHandler> g_lowHandler{nullptr};
std::atomic<PoolReportHandler> g_emptyHandler{nullptr};

// The package's trace levels used here.
constexpr const char* kLevelFatalError = "FatalError";
constexpr const char* kLevelWarning = "Warning";

// The one exit of the package's reports. Until the trace observables exist, a report is a line
// on the error stream in the form of a console trace line. FIXME: hand the text to the "MMU"
// trace observable (category Default) once it exists; it starts at level Warning, so both
// reports pass it.
void traceReport(const char* level, const std::string& text)
{
    // One call per line, so that reports of several threads do not interleave.
    std::fprintf(stderr, "MMU/%s/Default> %s\n", level, text.c_str());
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

void reportPoolLow(const char* poolName, std::uint32_t freeCount, std::uint32_t count)
{
    if (PoolReportHandler handler = g_lowHandler.load()) {
        handler(poolName, freeCount);
        return;
    }
    traceReport(kLevelWarning, std::string("memory pool '") + poolName + "' low (" + std::to_string(freeCount) +
                                   " of " + std::to_string(count) + " free)");
}

void reportPoolEmpty(const char* poolName)
{
    if (PoolReportHandler handler = g_emptyHandler.load()) {
        handler(poolName, 0);
        return;
    }
    traceReport(kLevelFatalError, std::string("memory pool '") + poolName + "' empty!");
}

} // namespace MMU

// NOTE 1: The machine stopped with an assertion when a pool ran empty and no handler was
// installed. Here an empty pool falls back to the heap and only reports, with or without a
// handler: running out of pool blocks is a sizing matter, not a broken program, and the machine
// keeps working on heap blocks.
