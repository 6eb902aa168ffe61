#include "emulator/PFE/PFETrace.h"

#include "messaging/TCSI/ITraceController.h"

#include <mutex>
#include <utility>
#include <vector>

namespace PFE {

TCSI::CTraceObservable g_trace("PFE");

namespace {

constexpr const char* kKeptMark = "start-up: ";

struct KeptLine {
    std::int32_t level;
    std::string text;
};

std::mutex g_keptMutex;
// Guarded by g_keptMutex.
std::vector<KeptLine> g_kept;
std::size_t g_dropped = 0;

void write(std::int32_t level, const std::string& text)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, TCSI::kCategoryDefault)->writeString(text);
    }
}

} // namespace

void traceLine(std::int32_t level, const std::string& text)
{
    if (TCSI::getTraceController() == nullptr) {
        std::lock_guard lock(g_keptMutex);
        if (g_kept.size() < kMaxKeptLines) {
            g_kept.push_back({level, text});
        } else {
            ++g_dropped;
        }
        return;
    }
    write(level, text);
}

void traceKeptLines()
{
    std::vector<KeptLine> lines;
    std::size_t dropped = 0;
    {
        std::lock_guard lock(g_keptMutex);
        lines.swap(g_kept);
        std::swap(dropped, g_dropped);
    }
    for (const KeptLine& line : lines) {
        write(line.level, kKeptMark + line.text);
    }
    if (dropped != 0) {
        write(TCSI::kTraceWarning, std::to_string(dropped) + " more lines of the start-up were not kept");
    }
}

} // namespace PFE

// NOTE 1: the level is checked when the kept lines are written, not when they are kept: the
// program's trace options set the levels only once the trace controller runs, so an Info line of
// the network's loading shows when the user asked for PFE=Info. A namespace file with many faults
// could trace without end, so at most kMaxKeptLines lines are kept.
