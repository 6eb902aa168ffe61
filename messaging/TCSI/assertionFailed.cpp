#include "messaging/TCSI/assertionFailed.h"

#include "framework/statecharts/FwOsServiceFactory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace TCSI {

namespace {
std::atomic<AssertionReporter> g_reporter{nullptr};
} // namespace

void setAssertionReporter(AssertionReporter reporter)
{
    g_reporter.store(reporter);
}

AssertionReporter getAssertionReporter()
{
    return g_reporter.load();
}

void assertionFailed(const char* sourcePath, std::int32_t line)
{
    std::uint32_t threadId = FwOsServiceFactory::instance().getCurrentThreadId();
    if (AssertionReporter reporter = g_reporter.load()) {
        reporter(threadId, sourcePath, line);
    } else {
        // Without a trace controller the report goes to the error stream.
        std::fprintf(stderr, "Assertion failed! (%s:%d) thread %u\n", sourcePath, static_cast<int>(line),
                     static_cast<unsigned>(threadId));
        std::fflush(stderr);
    }
    // End at once: no destructors, no further events, no crash dialogue.
    std::_Exit(kAssertionExitCode);
}

} // namespace TCSI
