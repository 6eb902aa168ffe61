#pragma once
// Watches one working thread from inside it: a small statechart bound to that thread whose cyclic
// heartbeat timer expires every half deadline. The heartbeat waits in the thread's event queue
// like any other event, so it comes late exactly when the thread is busy; one that waited longer
// than the deadline clears the alive flag until the watchdog sets it again.
// Thread: built and deleted on the watchdog owner's thread (a thread the thread manager knows);
// the heartbeat and the stop run on the supervised thread. Owned by its CThreadWatchDog.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace THMI {
class IWorkingThread;
}

namespace TWD {

class CThreadParasite_ROOT;
class CThreadParasite_Working;
class CThreadParasite_Stopped;

class CThreadParasite : public FwReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // Moves itself onto the working thread's framework thread, starts the heartbeat every
    // deadlineMs / 2 and enters Working. A null working thread is a fatal error.
    CThreadParasite(THMI::IWorkingThread* workingThread, std::uint32_t deadlineMs);
    // Only after the stop was handled (Stopped active); deleting a working parasite is a fatal
    // error.
    ~CThreadParasite() override;

    // Queues the stop with a copy of the token; the token is let go once the parasite has stopped
    // and nothing of it is left in the supervised thread's queue. A refused send is a fatal error.
    void sendStop(const SYMI::CConfirmationTokenPtr& token);

    // False once a heartbeat came later than the deadline, until setAlive. Any thread.
    bool isAlive() const { return m_alive.load(std::memory_order_relaxed); }
    void setAlive() { m_alive.store(true, std::memory_order_relaxed); }
    THMI::IWorkingThread* getWorkingThread() const { return m_workingThread; }
    std::uint32_t getDeadline() const { return m_deadlineMs; }
    // The time stamp (OSSI::getTimeStamp) of the last heartbeat, or of the construction.
    std::int64_t getLastHeartbeat() const { return m_lastHeartbeat.load(std::memory_order_relaxed); }
    // True once the stop was handled; read it on another thread only after the stop's token was
    // confirmed.
    bool isStopped() const;

    // The heartbeat, on the supervised thread.
    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    friend class CThreadParasite_Working;

    // The handler of state Working; 0 when the event is not its own.
    std::int32_t onWorking(std::int32_t eventId);

    std::uint32_t m_deadlineMs;
    THMI::IWorkingThread* m_workingThread;
    // Written by the supervised thread (heartbeat) and the watchdog owner's (setAlive).
    std::atomic<bool> m_alive{true};
    std::atomic<std::int64_t> m_lastHeartbeat{0};
    std::unique_ptr<CThreadParasite_ROOT> m_root;
    std::unique_ptr<CThreadParasite_Working> m_working;
    std::unique_ptr<CThreadParasite_Stopped> m_stopped;
};

} // namespace TWD
