#pragma once
// Watches the digital input "diPowerDownDetection" through its interrupt and, at each power down,
// tells the registered callbacks in ascending order of their power-down priorities (equal ones in
// the order they registered), setting each callback's thread to its priority first and its own
// thread to one above the highest at the end; then it triggers the watchdog, when there is one.
// Registering and notifying run on the observer's own thread; unregistering takes effect at once,
// under the lock that the notification holds, so a callback may be deleted as soon as it is
// unregistered. States: Working (default) and Deinitialized, after the prepared termination,
// which lets go of the input (its interrupt callback included).
// Thread: its manager's thread, which no other owner shares; the interrupt arrives on the input's
// thread and only posts. Owned by its manager.
#include "framework/BTI/CMutex.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/PDOI/IPowerDownObserver.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class FwThread;

namespace IOPI {
class IDigitalInput;
}

namespace PDOZB2 {

class CPowerDownObserver_ROOT;
class CPowerDownObserver_Working;
class CPowerDownObserver_Deinitialized;
class evPDOPowerDown;

class CPowerDownObserver : public FwReactive, public PDOI::IPowerDownObserver, public IOPI::IInterruptCB {
public:
    // The name of the watched input in the IO-point registry.
    static constexpr const char* kInputName = "diPowerDownDetection";

    // Binds to the thread and finds the input. A null thread, no registry, and no digital input
    // of the name are fatal errors.
    explicit CPowerDownObserver(FwThread* thread);
    // Only once Deinitialized is active (fatal error otherwise).
    ~CPowerDownObserver() override;

    // Starts the statechart, checks the input, sets itself as the input's interrupt callback and
    // opens the input; a start, check or registration that fails is reported on the token.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // Queues the prepared termination; the token confirms once the input has been let go.
    void deinitialize(const SYMI::CConfirmationTokenPtr& token);

    void registerPowerDown(PDOI::IPowerDownCB* callback) override;
    void unregisterPowerDown(PDOI::IPowerDownCB* callback) override;
    // The input changed: a power down.
    void onInterrupt() override;

    // On the observer's thread (for tests and traces).
    bool isDeinitialized() const;
    std::size_t getCallbackCount() const;

protected:
    // Triggers the watchdog point, when the registry has one.
    virtual void notifyWatchDog();

private:
    friend class CPowerDownObserver_Working;

    std::int32_t onWorking(std::int32_t eventId);
    void addCallback(PDOI::IPowerDownCB* callback);
    void removeCallback(PDOI::IPowerDownCB* callback);
    void sortCallbacks();
    void notifyPowerDown();
    void deinit(const SYMI::CConfirmationTokenPtr& token);
    void post(FwEvent* event);

    std::unique_ptr<evPDOPowerDown> m_powerDown;
    // Borrowed from the registry.
    IOPI::IDigitalInput* m_input = nullptr;
    // Guards the callback lists. Unregistering takes effect at once under it, so that a callback
    // may be destroyed as soon as unregisterPowerDown returns; the notification holds it while it
    // calls the callbacks, which therefore must not block on a thread that unregisters.
    mutable BTI::CMutex m_callbacksMutex;
    std::vector<PDOI::IPowerDownCB*> m_callbacks;
    // Registrations queued but not yet taken, and those of them withdrawn before they were.
    std::map<PDOI::IPowerDownCB*, int> m_pendingRegistrations;
    std::map<PDOI::IPowerDownCB*, int> m_withdrawnRegistrations;
    std::unique_ptr<CPowerDownObserver_ROOT> m_root;
    std::unique_ptr<CPowerDownObserver_Working> m_working;
    std::unique_ptr<CPowerDownObserver_Deinitialized> m_deinitialized;
};

} // namespace PDOZB2
