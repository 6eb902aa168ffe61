#include "messaging/TCSI/ITraceController.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace TCSI {

namespace {
std::atomic<ITraceController*> g_controller{nullptr};
} // namespace

ITraceController* getTraceController()
{
    return g_controller.load(std::memory_order_acquire);
}

void setTraceController(ITraceController* controller)
{
    g_controller.store(controller, std::memory_order_release);
}

namespace {

std::mutex g_writersMutex;
// Guarded by g_writersMutex.
std::vector<StartupTraceWriter> g_startupWriters;

} // namespace

void addStartupTraceWriter(StartupTraceWriter writer)
{
    std::lock_guard lock(g_writersMutex);
    if (std::find(g_startupWriters.begin(), g_startupWriters.end(), writer) == g_startupWriters.end()) {
        g_startupWriters.push_back(writer);
    }
}

void writeStartupTraces()
{
    std::vector<StartupTraceWriter> writers;
    {
        std::lock_guard lock(g_writersMutex);
        writers = g_startupWriters;
    }
    for (StartupTraceWriter writer : writers) {
        writer();
    }
}

} // namespace TCSI
