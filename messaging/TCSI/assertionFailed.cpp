#include "messaging/TCSI/assertionFailed.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "messaging/TCSI/ITraceController.h"

#include <cstdio>
#include <cstdlib>

namespace TCSI {

namespace {

[[noreturn]] void reportAndEnd(std::uint32_t threadId, const char* sourcePath, std::int32_t line)
{
    // The error stream always gets the report first: the trace controller may fail to write its
    // own (its thread may be the failing one, or it gives up after its time limit).
    std::fprintf(stderr, "Assertion failed! (%s:%d)\n", sourcePath, static_cast<int>(line));
    std::fflush(stderr);
    if (ITraceController* controller = getTraceController()) {
        controller->onAssertionFailed(threadId, sourcePath, line);
    }
    // End at once: no destructors, no further events, no crash dialogue.
    std::_Exit(kAssertionExitCode);
}

} // namespace

void assertionFailed(const char* sourcePath, std::int32_t line)
{
    reportAndEnd(FwOsServiceFactory::instance().getCurrentThreadId(), sourcePath, line);
}

void onOsAssertion(std::int32_t line, const char* sourcePath)
{
    reportAndEnd(kUnknownThreadId, sourcePath, line);
}

} // namespace TCSI
