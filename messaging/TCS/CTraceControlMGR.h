#pragma once
// The trace-control manager: the owner of the process's trace controller, which it creates on
// the first demand (when the system manager has finished the initialise phase) on its own
// thread, with the two ports of the PC monitor, and installs as the global trace controller. It
// is a thread owner but no registered subsystem: its life-cycle steps are never called. Thread:
// created on the start-up thread, initialised on the first caller's; the controller runs on the
// manager's thread. Owned by the start-up, which deletes it after the framework has ended.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCS/MonitorProtocol.h"
#include "messaging/TCSI/ITraceControlMgr.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace TCS {

class CMonitorCB;
class CTraceCB;
class CTraceController;

class CTraceControlMGR : public SYMI::CBasicSubSystemMGR<>, public TCSI::ITraceControlMgr {
public:
    // Installs itself as the trace-control manager. The start levels apply to every observable
    // of that name when the controller is installed and whenever it returns the observables to
    // their defaults. The controller waits monitorWaitMs for a monitor after its start (see
    // CTraceController).
    explicit CTraceControlMGR(std::vector<TraceLevelSetting> startLevels = {},
                              std::int32_t monitorWaitMs = kMonitorWaitMs);
    // Removes the trace controller, deletes it with the callbacks, leaves its thread while the
    // thread manager exists, and stops being the manager.
    ~CTraceControlMGR() override;

    // Does nothing: the manager is no registered subsystem, and the constructor has already
    // installed it as the trace-control manager.
    static void setInstance(CTraceControlMGR* manager);

    // The first call gives the manager a thread (unless it has one), creates the controller on
    // it, installs it, opens the trace port (80) and the monitor port (81) of the serial
    // protocol and starts the controller; no serial-protocol manager or a port that cannot be
    // opened is a fatal error. Later calls do nothing.
    void initialize() override;
    TCSI::ITraceController* getTraceController() override;
    // The controller, null before initialise.
    CTraceController* getController() { return m_controller.get(); }

private:
    std::vector<TraceLevelSetting> m_startLevels;
    std::int32_t m_monitorWaitMs;
    std::once_flag m_initialized;
    std::unique_ptr<CMonitorCB> m_monitorCB;
    std::unique_ptr<CTraceCB> m_traceCB;
    std::unique_ptr<CTraceController> m_controller;
    std::atomic<TCSI::ITraceController*> m_installed{nullptr};
};

} // namespace TCS
