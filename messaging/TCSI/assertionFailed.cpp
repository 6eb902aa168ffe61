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
    // The error stream always gets the report first: a reporter may fail to write its own (its
    // thread may be the failing one, or it gives up after its time limit).
    std::fprintf(stderr, "Assertion failed! (%s:%d)\n", sourcePath, static_cast<int>(line));
    std::fflush(stderr);
    if (AssertionReporter reporter = g_reporter.load()) {
        reporter(threadId, sourcePath, line);
    }
    // End at once: no destructors, no further events, no crash dialogue.
    std::_Exit(kAssertionExitCode);
}

} // namespace TCSI
