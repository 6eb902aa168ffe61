#pragma once
// The process's trace controller: a statechart that knows whether the PC monitor is connected
// (for the first 2000 ms after its start, or the shorter wait it was given, it waits for one and
// counts as connected), hands out the writers that carry records to the monitor's trace port, to
// the log and to log files, answers the monitor's commands on the monitor port, and reports
// failed checks into the log and to the monitor. The observables write to the console in every
// state, and to the monitor as well while it is connected. Thread: its own (the trace-control manager's), with the log controller and the
// log-to-file controller; the ITraceController operations and the port callbacks come from any
// thread and only post events and wait for flags. Owned by the trace-control manager; deleted
// after the framework has ended or on its own thread.
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCS/MonitorProtocol.h"
#include "messaging/TCSI/ITraceController.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class FwOsEventFlag;
class FwState;

namespace SPDI {
class IProtokollPort;
}
namespace VER {
class CVersionInfo;
}

namespace TCS {

class CLogController;
class CLogToFileController;
class CTraceController_ROOT;
class CTraceController_Working;
class CTraceController_newStarting;
class CTraceController_Disconnected;
class CTraceController_Connected;
class CTraceController_AssertionFailed;

class CTraceController : public FwReactive, public TCSI::ITraceController {
public:
    // The limit of the waits for the controller's flags.
    static constexpr std::int32_t kFlagWaitMs = 2000;
    // At most this many connection failures wait in the queue; more are dropped.
    static constexpr std::uint32_t kMaxPendingConnectionFailures = 10;

    enum class State { NotStarted, NewStarting, Disconnected, Connected, AssertionFailed };

    // On the thread, with the log controller; the start levels are set again whenever the
    // observables go back to their defaults (see NOTE 1 in the .cpp). The monitor wait is taken
    // into 0 to kMonitorWaitMs.
    explicit CTraceController(FwThread* thread, std::vector<TraceLevelSetting> startLevels = {},
                              std::int32_t monitorWaitMs = kMonitorWaitMs);
    // Closes both ports: through the serial-protocol manager while it exists, otherwise the
    // ports, which the manager has cut off the link when it went, are released here.
    ~CTraceController() override;

    // The ports of the PC link; set by the manager before the start.
    void setPorts(SPDI::IProtokollPort* tracePort, SPDI::IProtokollPort* monitorPort);

    void drain() override;
    void logSnapshot(std::vector<TCSI::CLogEntry>& entries) override;
    TCSI::CWriterHandle createLogToFileWriter(const char* fileName) override;
    TCSI::CWriterHandle createLogWriter() override;
    // A message writer of the trace port, or a null writer while disconnected or while a
    // connection failure waits to be handled.
    TCSI::CWriterHandle createTraceWriter() override;
    void getTime(std::int32_t& seconds, std::int32_t& milliseconds) const override;
    bool isLogToFileEnabled() const override;
    // True unless the statechart is in Disconnected.
    bool isConnected() const override;
    // One report at a time: a second one returns at once. Waits at most kFlagWaitMs.
    void onAssertionFailed(std::uint32_t threadId, const char* sourcePath, std::int32_t line) override;
    // Until the controller has found its monitor or given up on it: at most kFlagWaitMs, and as
    // much again while it still waits for the monitor or is still entering Disconnected then.
    void waitForCompletion() override;

    // From the port callbacks, on the threads of the PC link.
    virtual void onConnectionFailed();
    virtual void onMonitorReceived();
    virtual void onMonitorSent();

    State getState() const { return m_state.load(); }
    // On the controller's thread.
    CLogController& getLogController() { return *m_logController; }
    CLogToFileController* getLogToFileController() { return m_logToFileController.get(); }

private:
    friend class CTraceController_ROOT;
    friend class CTraceController_Working;
    friend class CTraceController_newStarting;
    friend class CTraceController_Disconnected;
    friend class CTraceController_Connected;
    friend class CTraceController_AssertionFailed;

    void startRoot();
    std::int32_t onWorking(std::int32_t eventId);
    std::int32_t onNewStarting(std::int32_t eventId);
    std::int32_t onDisconnected(std::int32_t eventId);
    std::int32_t onConnected(std::int32_t eventId);
    std::int32_t onAssertionFailedState(std::int32_t eventId);
    void enterNewStarting();
    void exitNewStarting();
    void enterDisconnected();
    void enterConnected();
    void enterAssertionFailed();
    // Writes the records kept from before the controller existed, the first time only.
    void writeStartupTraces();

    // The monitor's command of the oldest message of the monitor port (see CTraceController
    // .cpp for the protocol).
    void executeMonitorCommand();
    void sendAssertion(std::uint32_t threadId, const char* sourcePath, std::int32_t line);
    void dumpLog();
    void checkConfiguration();

    FwOsEventFlag* m_assertionDone;
    FwOsEventFlag* m_drainDone;
    OSSI::TimeValue m_start;
    FwOsEventFlag* m_completion;
    FwOsEventFlag* m_snapshotDone;
    std::unique_ptr<VER::CVersionInfo> m_version;
    CTraceLevelControl m_levelControl;
    std::vector<TraceLevelSetting> m_startLevels;
    std::int32_t m_monitorWaitMs;
    std::unique_ptr<CLogController> m_logController;
    std::unique_ptr<CLogToFileController> m_logToFileController;
    // Set on the controller's thread, read by isLogToFileEnabled from any thread.
    std::atomic<CLogToFileController*> m_logToFile{nullptr};
    SPDI::IProtokollPort* m_monitorPort = nullptr;
    // Read by every tracing thread; the controller may be installed before its ports are set.
    std::atomic<SPDI::IProtokollPort*> m_tracePort{nullptr};
    std::atomic<State> m_state{State::NotStarted};
    std::unique_ptr<CTraceController_ROOT> m_root;
    std::unique_ptr<CTraceController_Working> m_working;
    std::unique_ptr<CTraceController_newStarting> m_newStarting;
    std::unique_ptr<CTraceController_Disconnected> m_disconnected;
    std::unique_ptr<CTraceController_Connected> m_connected;
    std::unique_ptr<CTraceController_AssertionFailed> m_assertionFailed;
};

} // namespace TCS
