#pragma once
// The manager of the upper-shaft safety circuit. It goes through the life cycle and, from its
// initialisation to its termination, keeps the thread watchdog that supervises the working
// threads at normal priority. Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace TWD {
class CThreadWatchDog;
}

namespace USSZB2 {

class CUpperShaftSecurityMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    // A thread that took longer than this to handle its heartbeat has missed its deadline.
    static constexpr std::uint32_t kWatchDogDeadlineMs = 100;

    CUpperShaftSecurityMGR();
    ~CUpperShaftSecurityMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CUpperShaftSecurityMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CUpperShaftSecurityMGR* getInstance();

    // Places the watchdog's parasites; the step is done when they are placed.
    void doInitialize(Token token) override;
    // Stops the parasites; the step is done when every one has stopped.
    void doPrepareTerminate(Token token) override;
    // Deletes the watchdog.
    void doTerminate() override;

private:
    // FIXME: the safety mono-flop, which checks one supervised thread on each of its ticks and
    // resets the alive flags when its trigger starts, is not built yet; nothing checks so far.
    std::unique_ptr<TWD::CThreadWatchDog> m_watchDog;
};

} // namespace USSZB2
