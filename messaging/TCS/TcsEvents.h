#pragma once
// The events of the trace controller and of the log controller; both run on the thread of the
// trace-control manager. Most come from pools of their own (counts as the machine sizes them,
// blocks of the class's size); the two that carry bytes use the framework memory manager.
// evTCSLogToFile (2008) is declared with the log-to-file controller.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TCSI {
class CLogEntry;
}

namespace TCS {

// The PC link has sent a message of the monitor port.
class evTCSMonitorSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 2001;
    evTCSMonitorSent() : FwEvent(kId) {}
};

// A port's link to the PC failed.
class evTCSConnectionFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 2002;
    evTCSConnectionFailed() : FwEvent(kId) {}
    // The events of this class not yet handled (their pool blocks in use).
    static std::uint32_t getPendingCount();
};

// A message waits in the monitor port's queue.
class evTCSMonitorReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 2003;
    evTCSMonitorReceived() : FwEvent(kId) {}
};

// A failed check to report; the path is not copied (it is the compiled file name).
class evTCSAssertionFailed : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 2004;
    evTCSAssertionFailed(std::uint32_t threadId, const char* sourcePath, std::int32_t line)
        : FwEvent(kId), threadId(threadId), sourcePath(sourcePath), line(line)
    {
    }
    std::uint32_t threadId;
    const char* sourcePath;
    std::int32_t line;
};

// Write the log buffer to the log file.
class evTCSDrain : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 2005;
    evTCSDrain() : FwEvent(kId) {}
};

// Bytes of binary trace records for the log; the event carries its own copy.
class evTCSLogData : public FwEvent {
public:
    static constexpr std::int32_t kId = 2006;
    explicit evTCSLogData(std::string bytes) : FwEvent(kId), bytes(std::move(bytes)) {}
    std::string bytes;
};

// Decode the log into the caller's list; the caller waits until it is done.
class evTCSLogSnapshot : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 2007;
    explicit evTCSLogSnapshot(std::vector<TCSI::CLogEntry>* entries) : FwEvent(kId), entries(entries) {}
    std::vector<TCSI::CLogEntry>* entries;
};

// Create the log-to-file controller.
class evTCSInitLogToFileController : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 2009;
    evTCSInitLogToFileController() : FwEvent(kId) {}
};

// The start waits for no monitor: leave newStarting now, not at the next tick (a timeout of
// 0 ms would wait for one). From the framework's event memory: one per start.
class evTCSMonitorWaitOver : public FwEvent {
public:
    static constexpr std::int32_t kId = 2010;
    evTCSMonitorWaitOver() : FwEvent(kId) {}
};

} // namespace TCS
