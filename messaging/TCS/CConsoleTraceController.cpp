/*
 * Hands out a new CNullWriter for every log-file, log and trace request, and measures time from
 * the construction of the controller.
 */
#include "messaging/TCS/CConsoleTraceController.h"

#include "messaging/TCSI/CNullWriter.h"
#include "platform/PlatformTime.h"

namespace TCS {

CConsoleTraceController::CConsoleTraceController() : m_start(platform::performanceCounter()) {}

TCSI::CWriterHandle CConsoleTraceController::createLogToFileWriter(const char*)
{
    return TCSI::CWriterHandle(new TCSI::CNullWriter);
}

TCSI::CWriterHandle CConsoleTraceController::createLogWriter()
{
    return TCSI::CWriterHandle(new TCSI::CNullWriter);
}

TCSI::CWriterHandle CConsoleTraceController::createTraceWriter()
{
    return TCSI::CWriterHandle(new TCSI::CNullWriter);
}

void CConsoleTraceController::getTime(std::int32_t& seconds, std::int32_t& milliseconds) const
{
    // The arithmetic takes the counter as microseconds: an elapsed 2345678 gives 2 seconds and 345
    // milliseconds, and the remaining 678 are cut off.
    std::uint64_t elapsed = platform::performanceCounter() - m_start;
    seconds = static_cast<std::int32_t>(elapsed / 1000000);
    milliseconds = static_cast<std::int32_t>(elapsed % 1000000 / 1000);
}

} // namespace TCS
