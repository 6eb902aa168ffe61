#pragma once
// A trace controller without a PC monitor and without a log: every record that an enabled
// observable writes becomes a console line. Tests of other components install it to see their
// traces without the trace controller's thread, ports and log files.
#include "messaging/TCSI/ITraceController.h"

#include <cstdint>

namespace TCS {

class CConsoleTraceController : public TCSI::ITraceController {
public:
    // Starts the clock of the records' time stamps.
    CConsoleTraceController();

    void drain() override {}
    // There is no log: the list stays as it is.
    void logSnapshot(std::vector<TCSI::CLogEntry>&) override {}
    TCSI::CWriterHandle createLogToFileWriter(const char* fileName) override;
    TCSI::CWriterHandle createLogWriter() override;
    TCSI::CWriterHandle createTraceWriter() override;
    void getTime(std::int32_t& seconds, std::int32_t& milliseconds) const override;
    bool isLogToFileEnabled() const override { return false; }
    bool isConnected() const override { return false; }
    // The assertion handler has written the report to the error stream already.
    void onAssertionFailed(std::uint32_t, const char*, std::int32_t) override {}
    void waitForCompletion() override {}

private:
    std::uint64_t m_start;
};

} // namespace TCS
