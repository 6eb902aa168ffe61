#pragma once
// The UI thread "WinThread": a framework thread that is its own active reactive object. The
// whole user interface runs on it. One instance in the process, created on first use and ended
// by the UI-thread holder at tear-down.
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"

#include <cstdint>

namespace UUII {

constexpr std::int32_t kEvUUITerminateWinThread = 28402;

// Ends the UI thread: its statechart terminates and the loop ends the thread.
class evUUITerminateWinThread : public FwEvent {
public:
    evUUITerminateWinThread() : FwEvent(kEvUUITerminateWinThread) {}
};

class CUUIWinThread : public FwThread, public FwReactive {
public:
    // The UI thread, created and started on the first call.
    static CUUIWinThread* instance();
    // The UI thread when it exists, else null.
    static CUUIWinThread* existingInstance();

    // Posts the terminate event to the thread; a refused post is a fatal error.
    void terminateWinThread();

    // The thread body: registers the thread as "WinThread" with the thread manager, then runs
    // the event loop.
    FwReactive* execute() override;

    // Handler of the running state; 1 when consumed.
    std::int32_t onTerminateWinThread();

private:
    CUUIWinThread(const char* name, std::int32_t priority);
    ~CUUIWinThread() override;

    class StateRoot;
    class StateRunning;
    StateRoot* m_root = nullptr;
    StateRunning* m_running = nullptr;
};

} // namespace UUII
