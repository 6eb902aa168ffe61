#pragma once
// Turns the main-drive strategy's stop and fading requests into calls on the registered
// upper-shaft control, in order: a stop only while running, fading only while sewing regularly,
// and a new run only after the stop position was reached. Each request queues one event (none
// while one of its kind is pending); the statechart handles it later on the same thread.
// States: main > waitingForStopped | running > regularRunning | fading.
// Thread: the sewing-controller manager's. Owned by the main-drive strategy.
#include "messaging/TCSI/CObservableReactive.h"
#include "sewing_controller/SWC/core/ASwcObject.h"
#include "sewing_controller/SWC/core/SwcEvents.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace USCI {
class IUpperShaftControl;
}

namespace SWC {

class CSwcFadeAndBreakControllerStates;

class CSwcFadeAndBreakController : public TCSI::CObservableReactive, public ASwcObject {
public:
    explicit CSwcFadeAndBreakController(FwThread* aThread);
    ~CSwcFadeAndBreakController() override;

    // Enters main > running > regularRunning (the regular-speed action runs); a refusal is traced
    // as a Warning and answered false.
    bool startBehavior() override;
    // Tells the request groups which of their events is taken off the queue.
    std::int32_t consumeEvent(FwEvent* aEvent) override;

    // Each queues its event unless one of its class is pending. Start and cancel of fading are
    // one group: a request is dropped only while the last of them queued is the same request.
    virtual void releaseBreakAtBottom();
    virtual void releaseBreakAtPreselected();
    virtual void releaseBreakAtTop();
    virtual void releaseCancelFading();
    virtual void releaseStartFading();
    virtual void releaseStopPositionReached();

    // Not owned; null clears it. Without a control every action only traces.
    void setItsIUpperShaftControl(USCI::IUpperShaftControl* aControl) { itsIUpperShaftControl = aControl; }
    USCI::IUpperShaftControl* getItsIUpperShaftControl() const { return itsIUpperShaftControl; }

    // "waitingForStopped", "regularRunning", "fading" or "" before the start; for tests.
    const char* getStateName() const;

private:
    friend class CSwcFadeAndBreakControllerStates;

    std::int32_t onRunning(std::int32_t aEventId);
    std::int32_t onWaitingForStopped(std::int32_t aEventId);
    std::int32_t onRegularRunning(std::int32_t aEventId);
    std::int32_t onFading(std::int32_t aEventId);
    void runningEnter();
    void waitingForStoppedEnter();
    void regularRunningEnter();
    void fadingEnter();

    // The actions on the control.
    void regularSpeed();
    void fadingSpeed();
    void stopBottom();
    void stopTop();
    void stopPreselected();
    // False, after the not-available trace, without a control.
    bool hasControl() const;

    USCI::IUpperShaftControl* itsIUpperShaftControl = nullptr;
    std::unique_ptr<CSwcFadeAndBreakControllerStates> myStates;
    SwcRequestGroup myFading;
};

} // namespace SWC
