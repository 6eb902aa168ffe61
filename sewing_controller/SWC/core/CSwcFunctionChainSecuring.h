#pragma once
// The function chain that finishes a seam with securing stitches: once armed (primed) and started
// it switches securing stitches and the function chain on for the current pattern, waits until the
// processor has sewn the securing part, the stop position is reached and the machine has stopped,
// then asks the machine controller to cut the thread and/or raise the presser foot, restores the
// securing setting and rewinds for the next seam. A console LED is lit from arming until the end.
// Thread: the sewing-controller manager's; its requests queue events, so its states change in that
// thread's event loop after the caller returns. Owned by the sewing controller.
#include "framework/SYMI/RunModes.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "sewing_controller/SWC/core/ASwcObject.h"
#include "sewing_controller/SWC/core/SwcEvents.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class ISewingController;
class CSwcFunctionChainSecuring_ROOT;
class CSwcFunctionChainSecuring_main;
class CSwcFunctionChainSecuring_idle;
class CSwcFunctionChainSecuring_triggerPending;
class CSwcFunctionChainSecuring_working;
class CSwcFunctionChainSecuring_runningSWCPart;
class CSwcFunctionChainSecuring_finishPending;
class CSwcFunctionChainSecuring_stopPending;

class CSwcFunctionChainSecuring : public ASwcObject,
                                  public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender,
                                  public TCSI::CObservableReactive,
                                  public KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender {
public:
    // The sub-modes the machine controller is asked for after securing.
    static constexpr std::int32_t kSubModeCutThread = SYMI::eCutThread;
    static constexpr std::int32_t kSubModeCutThreadAndRaisePresserFoot = SYMI::eCutThreadAndRaisePresserFoot;
    static constexpr std::int32_t kSubModeRaisePresserFoot = SYMI::eRaisePresserFoot;

    // A null controller is a programming error (assertion).
    CSwcFunctionChainSecuring(ISewingController* aController, FwThread* aThread);
    ~CSwcFunctionChainSecuring() override;

    // Enters main/idle; a refusal is traced as a FatalError.
    bool startBehavior() override;
    // Tells the request groups which of their events is taken off the queue.
    std::int32_t consumeEvent(FwEvent* aEvent) override;

    // Each queues the event of its name unless one of its class is queued or being handled (at
    // most one of each kind is pending); a refused queueing is a programming error (assertion).
    // Arming, start and cancel are one group instead: one of them is dropped only while the last
    // of the three queued is the same request, whose LED or index it then replaces. The LED
    // (prime) and the start index are kept at once.
    void receiveEvSWCPrimeFunctionChain(std::int32_t aLedId);
    void receiveEvSwcStartFunctionChainSecuring(std::int32_t aIndex);
    void receiveEvSwcCancelFunctionChainSecuring();
    void receiveEvSwcFunctionChainSecuringSWCPartFinished();
    void receiveEvSwcFunctionChainStopPositionReached();
    void receivEevSwcFunctionChainMachineStopped();

    // In idle (armed only from there).
    bool isIdle() const { return myIdle; }
    // In triggerPending: armed and waiting for the start.
    bool isTriggerPending() const { return myTriggerPending; }
    // Closes the chain when the processor's SEW_FUNCTION_CHAIN_IS_ACTIVE holds false.
    void closeFunctionChainIfInactive();

    // "idle", "triggerPending", "runningSWCPart", "finishPending", "stopPending"; "" before the start.
    const char* getActiveStateName() const;
    std::int32_t getStartIndex() const { return myStartIndex; }
    std::int32_t getLedId() const { return myLedId; }

private:
    friend class CSwcFunctionChainSecuring_main;
    friend class CSwcFunctionChainSecuring_idle;
    friend class CSwcFunctionChainSecuring_triggerPending;
    friend class CSwcFunctionChainSecuring_working;
    friend class CSwcFunctionChainSecuring_runningSWCPart;
    friend class CSwcFunctionChainSecuring_finishPending;
    friend class CSwcFunctionChainSecuring_stopPending;

    void openFunctionChain(std::int32_t aIndex);
    void closeFunctionChain();
    void changeSystemModeAfterSecuring();
    void rewindAfterSecuring();

    // Entry and exit actions.
    void enterIdle();
    void exitIdle();
    void enterTriggerPending();
    void exitTriggerPending();
    // Event handlers of the states.
    std::int32_t onMain(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onTriggerPending(std::int32_t eventId);
    std::int32_t onWorking(std::int32_t eventId);
    std::int32_t onRunningSWCPart(std::int32_t eventId);
    std::int32_t onFinishPending(std::int32_t eventId);
    std::int32_t onStopPending(std::int32_t eventId);

    std::int32_t myStartIndex = -1;
    SwcRequestGroup myArming;
    bool myIdle = false;
    bool myTriggerPending = false;
    std::int32_t myLedId = 0;
    bool mySavedSecuringValue = false;
    std::int32_t mySavedPatternIdx = -1;
    ISewingController* myController;
    std::unique_ptr<CSwcFunctionChainSecuring_ROOT> myRoot;
    std::unique_ptr<CSwcFunctionChainSecuring_main> myMain;
    std::unique_ptr<CSwcFunctionChainSecuring_idle> myIdleState;
    std::unique_ptr<CSwcFunctionChainSecuring_triggerPending> myTriggerPendingState;
    std::unique_ptr<CSwcFunctionChainSecuring_working> myWorking;
    std::unique_ptr<CSwcFunctionChainSecuring_runningSWCPart> myRunningSWCPart;
    std::unique_ptr<CSwcFunctionChainSecuring_finishPending> myFinishPending;
    std::unique_ptr<CSwcFunctionChainSecuring_stopPending> myStopPending;
};

} // namespace SWC
