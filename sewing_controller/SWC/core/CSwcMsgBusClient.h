#pragma once
// The sewing controller's client of the numeric message bus. While the bus is allowed it takes the
// user interface's eight sewing requests (load, insert, replace and remove patterns, save the
// combination, rewind to the start, save and reset the stitch settings) and hands them to the
// stitch manager, refusing those that change the combination while the machine runs. It paces the
// stitch-snapshot releases with two timers (one while the shaft stands, one while it runs), folds
// requests to recalculate the maximum coordinate differences into one, and answers the parameter
// store's reset to factory settings.
// Thread: the sewing-controller manager's; the bus's messages reach it there as events. Owned by
// the sewing controller; the stitch manager, the operation registry and the controller are
// borrowed.
#include "messaging/MSBI/CMsgBusClient.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class CStitchManager;
class CSwcOperations;
class ISewingController;
class CSwcMsgBusClientStates;

class CSwcMsgBusClient : public MSBI::CMsgBusClient,
                         public ASwcObject,
                         public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver {
public:
    static constexpr std::int32_t kBusPriority = 1;
    // The framework timeouts of the two snapshot states.
    static constexpr std::int32_t kSnapShotEnabledTimerId = 1;
    static constexpr std::int32_t kSnapShotDisabledTimerId = 2;
    // The local event of forceNotification, dispatched at once.
    static constexpr std::int32_t kToForceNotification = 31000;

    // Build it on the thread it runs on: the reset receiver binds to the building thread. A null
    // controller is a programming error (assertion).
    CSwcMsgBusClient(ISewingController* aController, FwThread* aThread);
    // Still allowed on the bus is a programming error (assertion): disallowMsgBus comes first.
    ~CSwcMsgBusClient() override;

    // The parts it works with; borrowed.
    void setItsCSwcOperations(CSwcOperations* aOperations) { myOperations = aOperations; }
    void setItsCStitchManager(CStitchManager* aStitchManager) { myStitchManager = aStitchManager; }
    void setItsISewingController(ISewingController* aController) { myAssignedController = aController; }
    CSwcOperations* getItsCSwcOperations() const { return myOperations; }
    CStitchManager* getItsCStitchManager() const { return myStitchManager; }
    ISewingController* getItsISewingController() const { return myAssignedController; }

    // Keeps the time-outs (milliseconds) and the hot-notification flag, subscribes at the bus for
    // the eight sewing requests and switches the registry's parameter observation on. Without a
    // bus the requests cannot come; a Warning says so and the client counts as allowed still.
    void allowMsgBus(std::uint16_t aSnapShotEnabledTimeOut, std::uint16_t aSnapShotDisabledTimeOut,
                     bool aHotNotification);
    // Unsubscribes and switches the observation off; requests still on their way are ignored.
    void disallowMsgBus();
    // Between allowMsgBus and disallowMsgBus (whether or not a bus was there to subscribe at).
    bool isSubscribed() const { return mySubscribed; }

    // Suspending stops the snapshot releases of the timers and the controller's parameter queue;
    // resuming starts both again. A timer that expires while suspended stays stopped until its
    // state is entered again.
    void suspendNotifications();
    void resumeNotifications();
    bool areNotificationsEnabled() const { return myNotificationsEnabled; }
    // While notifications are enabled: releases the pending snapshot now (while the shaft
    // stands) and starts the state's timer again.
    void forceNotification();
    // The shaft started and stopped: snapshots wait while it runs (queued to itself).
    void disableSnapshotNotification();
    void enableSnapshotNotification();
    // Absolute coordinates became active: with hot notification the pending snapshot is released
    // while the shaft runs, when the combination allows it (queued to itself).
    void notifyEnterAbsoluteCoordsActive();
    // Or-s the flag into the pending one; one recalculation is queued unless one is on its way.
    void requestMaxDifferenceRecalc(bool aFlag);
    void refreshBusSubscription() {}
    void publishBusParameters(bool) {}

    // "SnapshotEnabled", "SnapshotDisabled" or "" before the start; for the monitor and the tests.
    const char* getStateName() const;
    std::uint16_t getSnapShotEnabledTimeOut() const { return mySnapShotEnabledTimeOut; }
    std::uint16_t getSnapShotDisabledTimeOut() const { return mySnapShotDisabledTimeOut; }
    bool isHotNotificationEnabled() const { return myHotNotification; }
    bool isRecalculationPending() const { return myPendingRecalculation; }

    const char* getHandlerName() const override { return "SwcMsgBusClient"; }
    void onMsgSewLoadNewCombination(const MSBI::CMsgSewLoadNewCombination& aMessage) override;
    void onMsgSewLoadAndInsertCombination(const MSBI::CMsgSewLoadAndInsertCombination& aMessage) override;
    void
    onMsgSewLoadCombinationAndReplacePattern(const MSBI::CMsgSewLoadCombinationAndReplacePattern& aMessage) override;
    void onMsgSewRemovePatternFromCombination(const MSBI::CMsgSewRemovePatternFromCombination& aMessage) override;
    void onMsgSewSaveCombination(const MSBI::CMsgSewSaveCombination& aMessage) override;
    void onMsgSewRewindToStart(const MSBI::CMsgSewRewindToStart& aMessage) override;
    void onMsgSewSaveStitchSettings(const MSBI::CMsgSewSaveStitchSettings& aMessage) override;
    void onMsgSewResetStitchSettings(const MSBI::CMsgSewResetStitchSettings& aMessage) override;
    void onMsgPARResetParameterToFactory(PARI::CMsgPARResetParameterToFactory* aMessage) override;

private:
    friend class CSwcMsgBusClientStates;

    // The state handlers and entry and exit actions.
    void enterRoot();
    std::int32_t onListening(std::int32_t aEventId);
    std::int32_t onSnapshotEnabled(std::int32_t aEventId);
    std::int32_t onSnapshotDisabled(std::int32_t aEventId);
    void snapshotEnabledEnter();
    void snapshotEnabledExit();
    void snapshotDisabledEnter();
    void snapshotDisabledExit();

    // The id of the current timeout event; -1 when the current event is none.
    std::int32_t currentTimeoutId() const;
    // Leaves the active snapshot state, runs the action and enters the state again (its timer
    // starts anew).
    void reenterSnapshotState(bool aRelease);
    void releasePendingSnapShot();
    bool isHotNotificationAllowed();
    bool isMainDriveRunning();
    // The stitch manager and controller of the request handlers (assertions).
    CStitchManager& stitchManager() const;
    ISewingController& controller() const { return *myController; }
    // A request that changes the combination (ids 24, 25, 26 and 28), timed under the scope's
    // name: refused with the request's Warning while the machine runs; otherwise the operation
    // runs with the notifications suspended and the start disabled (see the .cpp).
    template <class Operation>
    void handleLoadRequest(const char* aScope, const char* aRequest, bool aNewCombination, Operation aOperation);

    std::unique_ptr<CSwcMsgBusClientStates> myStates;
    CSwcOperations* myOperations = nullptr;
    CStitchManager* myStitchManager = nullptr;
    ISewingController* myAssignedController = nullptr;
    ISewingController* myController;
    bool myHotNotification = false;
    bool mySubscribed = false;
    bool myNotificationsEnabled = false;
    std::uint16_t mySnapShotDisabledTimeOut = 100;
    std::uint16_t mySnapShotEnabledTimeOut = 333;
    bool myPendingRecalculation = false;
};

} // namespace SWC
