#pragma once
// The trace-control manager: the owner of the process's trace controller. For now it installs a
// console-only controller when the system manager first asks for it (at the end of the
// initialise phase), so that traces reach standard output. It is a thread owner but no
// registered subsystem. Thread: created on the start-up thread; initialised on the system
// manager's. Owned by the start-up, which deletes it in its tear-down.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "messaging/TCSI/ITraceControlMgr.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TCS {

class CConsoleTraceController;

// A level that an observable takes when the trace controller is installed (given on the
// command line, for example).
struct TraceLevelSetting {
    std::string observable;
    std::int32_t level;
};

class CTraceControlMGR : public SYMI::CBasicSubSystemMGR<>, public TCSI::ITraceControlMgr {
public:
    // Installs itself as the trace-control manager. The settings apply to every observable of
    // that name that exists when the controller is installed.
    explicit CTraceControlMGR(std::vector<TraceLevelSetting> startLevels = {});
    // Removes its trace controller and itself when they are still installed.
    ~CTraceControlMGR() override;

    // Does nothing: the manager is no registered subsystem, and the constructor has already
    // installed it as the trace-control manager.
    static void setInstance(CTraceControlMGR* manager);

    // The first call creates and installs the console trace controller and applies the start
    // levels; later calls do nothing.
    void initialize() override;
    TCSI::ITraceController* getTraceController() override;

private:
    void applyStartLevels();

    std::vector<TraceLevelSetting> m_startLevels;
    std::once_flag m_initialized;
    std::unique_ptr<CConsoleTraceController> m_controller;
    std::atomic<TCSI::ITraceController*> m_installed{nullptr};
};

} // namespace TCS
