#pragma once
// The program's start-up: it builds the whole system in a fixed order (framework, the
// infrastructure objects, the system manager, the subsystem managers), hands control to the
// system manager, waits until the system has terminated and tears the infrastructure down.
// Thread: the process's initial thread.
#include "host_link/UCSWin32/CUCSWin32MGR.h"
#include "messaging/TCS/CTraceControlMGR.h"

#include <cstdint>
#include <vector>

namespace platform {
class MachineRootLock;
} // namespace platform

namespace APP {

class CShutdownRequest;

struct StartUpOptions {
    // Start levels of trace observables, applied before anything traces and again whenever the
    // trace controller returns the observables to their defaults.
    std::vector<TCS::TraceLevelSetting> traceLevels;
    // Told when the system manager can take a termination request and when it is gone; may be
    // null.
    CShutdownRequest* shutdown = nullptr;
    // The TCP port of the PC link on the loopback address; 0 lets the host choose one.
    std::uint16_t pcPort = UCSWin32::CUCSWin32MGR::kDefaultPort;
    // How long the trace controller waits for a monitor after its start.
    std::int32_t monitorWaitMs = TCS::kMonitorWaitMs;
    // The TCP port of the far end of the serial line uartPS2; -1 (the default) keeps the line
    // silent, 0 lets the host choose one.
    std::int32_t ps2Port = -1;
    // The program's lock of the machine root, which is told the PC link's port; may be null.
    platform::MachineRootLock* rootLock = nullptr;
};

// The display switch from the machine's registry (see PFGWin32::readDisplayItemsFlag).
bool readDisplayItemsFlag();
// Hides the windows of the own process, that is the console.
void hideOwnWindows();

// 0 after a normal end, 1 when the framework cannot be initialised, 3 after the termination of
// a run that a fatal error stopped, at its start or once the machine ran (said on the console
// when it happens). The machine root must be set.
int runStartUp(int argc, char** argv, const StartUpOptions& options);

} // namespace APP
