#include "messaging/TCSI/CStdOutWriter.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"

#include <cstdio>
#include <mutex>

namespace TCSI {

namespace {

std::mutex g_consoleMutexGuard; // guards the creation and deletion of the console mutex
FwOsMutex* g_consoleMutex = nullptr;
// Read and changed only under the console mutex.
CStdOutWriter::ISink* g_sink = nullptr;

FwOsMutex* consoleMutex()
{
    std::lock_guard guard(g_consoleMutexGuard);
    if (g_consoleMutex == nullptr) {
        g_consoleMutex = FwOsServiceFactory::instance().createMutex();
    }
    return g_consoleMutex;
}

} // namespace

void CStdOutWriter::deleteConsoleMutex()
{
    std::lock_guard guard(g_consoleMutexGuard);
    delete g_consoleMutex;
    g_consoleMutex = nullptr;
}

CStdOutWriter::ISink* CStdOutWriter::setSink(ISink* sink)
{
    FwOsMutex* mutex = consoleMutex();
    mutex->lock();
    ISink* previous = g_sink;
    g_sink = sink;
    mutex->unlock();
    return previous;
}

CStdOutWriter::CStdOutWriter()
{
    consoleMutex()->lock();
}

CStdOutWriter::~CStdOutWriter()
{
    flush();
    consoleMutex()->unlock();
}

void CStdOutWriter::flush()
{
    put("\n", 1);
    if (g_sink == nullptr) {
        std::fflush(stdout);
    }
}

// Under the console mutex, which the writer holds for its whole life.
void CStdOutWriter::put(const char* data, std::size_t length)
{
    if (g_sink != nullptr) {
        g_sink->write(data, length);
    } else {
        std::fwrite(data, 1, length, stdout);
    }
}

} // namespace TCSI
