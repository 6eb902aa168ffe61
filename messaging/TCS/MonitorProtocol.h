#pragma once
// The numbers of the trace monitor's protocol on the PC link: the two ports, the commands the
// monitor sends on the monitor port and the answers it gets there. Every message begins with its
// code as an unsigned 32-bit value.
#include <cstdint>

namespace TCS {

// Trace records and log dumps go out on the trace port; commands and answers use the monitor port.
constexpr std::uint8_t kTracePortNumber = 80;
constexpr std::uint8_t kMonitorPortNumber = 81;

// How long the trace controller waits for a monitor after its start, as the machine does; the
// program may be told to wait less, down to not at all.
constexpr std::int32_t kMonitorWaitMs = 2000;

enum MonitorCommand : std::uint32_t {
    kCommandConnect = 0,       // answers 1, 2 and 3
    kCommandListValues = 1,    // answer 3
    kCommandListReactives = 2, // answer 4
    kCommandSetLevel = 3,      // id, level
    kCommandSetAllLevels = 4,  // level
    kCommandResetLevels = 5,
    kCommandCheckConfiguration = 6, // a record of the missing thread configuration on the trace port
    kCommandDumpLog = 7,            // the log files on the trace port
    kCommandListLiveObjects = 8,    // answer 6
};

enum MonitorAnswer : std::uint32_t {
    kAnswerVersion = 1,     // version text, then id, name and level of every observable
    kAnswerThreads = 2,     // id and name of every thread
    kAnswerValues = 3,      // the value observables
    kAnswerReactives = 4,   // the reactive observables
    kAnswerAssertion = 5,   // thread id, source path, line
    kAnswerLiveObjects = 6, // class name, live count, highest count
};

} // namespace TCS
