#pragma once
// The process's trace controller as the trace observables and the assertion handler see it: it
// knows whether the PC monitor is connected, hands out the writers that carry records to it and
// to the log, and reports assertion failures. One global instance, installed by the
// trace-control manager; null before and after.
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/CGenericRcPtr.h"

#include <cstdint>
#include <vector>

namespace TCSI {

class CLogEntry;

// A writer for exactly one record; the record ends when the last handle is released.
using CWriterHandle = MMU::CGenericRcPtr<BTI::ITypedWriter>;

class ITraceController {
public:
    virtual ~ITraceController() = default;

    // Writes the log buffer to the log file; returns when done or after at most 2000 ms.
    virtual void drain() = 0;
    // Appends the decoded records of the log files to the list; returns when done.
    virtual void logSnapshot(std::vector<CLogEntry>& entries) = 0;
    virtual CWriterHandle createLogToFileWriter(const char* fileName) = 0;
    virtual CWriterHandle createLogWriter() = 0;
    // The writer that carries a record to the monitor (a null writer while none is connected).
    virtual CWriterHandle createTraceWriter() = 0;
    // The time since the controller was created.
    virtual void getTime(std::int32_t& seconds, std::int32_t& milliseconds) const = 0;
    virtual bool isLogToFileEnabled() const = 0;
    // True while records go to the monitor as well as to the console.
    virtual bool isConnected() const = 0;
    // Reports the failed check; returns when the report is written or after its time limit.
    virtual void onAssertionFailed(std::uint32_t threadId, const char* sourcePath, std::int32_t line) = 0;
    // Waits (at most 2000 ms) until the start-up handshake with the monitor is complete.
    virtual void waitForCompletion() = 0;
};

ITraceController* getTraceController();
// Installs the controller; null removes it.
void setTraceController(ITraceController* controller);

} // namespace TCSI
