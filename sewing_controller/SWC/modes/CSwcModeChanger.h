#pragma once
// Follows the machine's run mode for the sewing controller: decides when sewing mode is entered
// and left, which sewing mode is current, when a mode change only makes sewing silent, and when
// the subsystem may terminate. It owns the sewing controller and the four sewing modes, and tells
// the current mode and the controller what to do on each transition; it moves no axis itself.
// Thread: the sewing-controller manager's; every event and trigger runs there (the manager queues
// a mode change's trigger there too). The two flags are read from other threads. Created by the
// manager; after termination the framework deletes it.
#include "framework/MMU/PooledClass.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"
#include "messaging/TCSI/CObservableReactive.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class FwThread;

namespace SWC {

class CSewingController;
class CSewingControllerMGR;
class CStitchManager;
class CSwcMode;
class CSwcModeRegularSewing;
class CSwcModeServiceBalanceAdjustmentSewing;
class CSwcModeZrlSewing;
class CSwcModeZrlFreeHandSewing;
class CSwcModeChangerStates;

// The mode change's trigger: run synchronously by prepareModeChange, or queued with the step's
// token by the manager, which the token confirms once the trigger has run and the event is freed.
class toSWCPrepareModeChange_CSwcModeChanger_Event : public FwEvent {
    MMU_POOLED_CLASS
public:
    static constexpr std::int32_t kId = 31000;
    toSWCPrepareModeChange_CSwcModeChanger_Event(std::int32_t aRunMode, std::int32_t aSubMode,
                                                 SYMI::CConfirmationTokenPtr aToken = SYMI::CConfirmationTokenPtr())
        : FwEvent(kId), runMode(aRunMode), subMode(aSubMode), token(std::move(aToken))
    {
    }
    std::int32_t runMode;
    std::int32_t subMode;
    SYMI::CConfirmationTokenPtr token;
};

class CSwcModeChanger : public TCSI::CObservableReactive {
public:
    // Builds the statechart, the sewing controller (handed to the stitch manager) and the four
    // modes on the thread; a null stitch manager or manager is an orderly stop.
    CSwcModeChanger(const std::string& aName, CStitchManager* aStitchManager, CSewingControllerMGR* aManager,
                    FwThread* aThread);
    ~CSwcModeChanger() override;

    // Enters standby (a refusal is traced as a Warning), then starts the sewing controller's
    // statecharts; true only when both start.
    bool startBehavior() override;
    virtual bool readConfiguration();
    // The manager's guards for the event's run mode and sub-mode; false for no event.
    virtual bool isSilentModeChange(const toSWCPrepareModeChange_CSwcModeChanger_Event* aEvent);
    virtual bool isResumeSewingModeChange(const toSWCPrepareModeChange_CSwcModeChanger_Event* aEvent);

    // Queued sends; a refused one is an orderly stop.
    void sendStart();
    void sendEnterSewingMode(SYMI::CConfirmationTokenPtr aToken);
    void sendEnterZRLSewingMode(SYMI::CConfirmationTokenPtr aToken);
    void sendEnterFreeHandSewing(SYMI::CConfirmationTokenPtr aToken);
    void sendEnterServiceBalanceAdjustmentMode(SYMI::CConfirmationTokenPtr aToken);
    void sendEnterEmbroideryMode(SYMI::CConfirmationTokenPtr aToken);
    void sendPrepareTerminate();
    void sendTerminate();
    // The mode change's trigger, run at once on the calling thread (the statechart's own).
    void prepareModeChange(std::int32_t aRunMode, std::int32_t aSubMode);
    // The same trigger queued on the statechart's thread; the token is confirmed after it ran.
    void sendPrepareModeChange(std::int32_t aRunMode, std::int32_t aSubMode, SYMI::CConfirmationTokenPtr aToken);

    // Any thread: the state as of the last completed transition.
    bool isSewingModeActive() const { return sewingModeActive.load(); }
    bool isSewingSilent() const { return sewingSilent.load(); }

    CSewingController* getItsCSewingController() const { return itsCSewingController; }
    CSwcMode* getCurrentMode() const { return currentMode; }
    CSwcMode* getRegularSewingMode() const;
    CSwcMode* getZrlSewingMode() const;
    CSwcMode* getZrlFreeHandSewingMode() const;
    CSwcMode* getBalanceAdjustmentMode() const;
    std::int32_t getRunMode() const { return runMode; }
    std::int32_t getSubMode() const { return subMode; }
    // "standby", "sewingModeInitialized", "sewingWorking", "SewingSilent", "readyToTerminate",
    // "readyForModeChange", or "" before the start; for tests.
    const char* getStateName() const;

private:
    friend class CSwcModeChangerStates;
    friend class CSwcModeChanger_standby;
    friend class CSwcModeChanger_sewingMode;
    friend class CSwcModeChanger_sewingModeInitialized;
    friend class CSwcModeChanger_sewingWorking;
    friend class CSwcModeChanger_SewingSilent;
    friend class CSwcModeChanger_readyToTerminate;
    friend class CSwcModeChanger_readyForModeChange;

    std::int32_t onStandby(std::int32_t aEventId);
    std::int32_t onSewingMode(std::int32_t aEventId);
    std::int32_t onSewingModeInitialized(std::int32_t aEventId);
    std::int32_t onSewingWorking(std::int32_t aEventId);
    std::int32_t onSewingSilent(std::int32_t aEventId);
    std::int32_t onReadyToTerminate(std::int32_t aEventId);
    std::int32_t onReadyForModeChange(std::int32_t aEventId);
    void standbyEnter();
    void sewingModeEnter();
    void sewingModeExit();
    void sewingModeInitializedEnter();
    void sewingWorkingEnter();
    void sewingWorkingExit();
    void sewingSilentEnter();
    void sewingSilentExit();
    void readyToTerminateEnter();
    void readyForModeChangeEnter();

    // The entries into sewingMode from standby and readyForModeChange.
    std::int32_t takeModeEntry(std::int32_t aEventId);
    void selectMode(CSwcMode* aMode, bool aRegular);
    void returnFromSilent();
    void leaveForModeChange(const toSWCPrepareModeChange_CSwcModeChanger_Event* aEvent);
    const toSWCPrepareModeChange_CSwcModeChanger_Event* modeChangeEvent() const;
    void queue(FwEvent* aEvent);

    std::string name;
    CSewingControllerMGR* itsCSewingControllerMGR;
    bool immediatelyBeforeStartWasRegistered = false;
    std::atomic<bool> sewingModeActive{false};
    std::atomic<bool> sewingSilent{false};
    std::int32_t runMode = 8;
    std::int32_t subMode = 0;
    CStitchManager* itsCStitchManager = nullptr;
    CSwcMode* currentMode = nullptr;
    std::unique_ptr<CSwcModeZrlFreeHandSewing> zrlFreeHandSewingMode;
    std::unique_ptr<CSwcModeZrlSewing> zrlSewingMode;
    std::unique_ptr<CSwcModeRegularSewing> regularSewingMode;
    std::unique_ptr<CSwcModeServiceBalanceAdjustmentSewing> balanceAdjustmentMode;
    CSewingController* itsCSewingController = nullptr;
    // Chooses the stitch in the sewing user interface's place; deleted before the stitch manager.
    std::unique_ptr<CSwcModeChangerStates> myStates;
};

} // namespace SWC
