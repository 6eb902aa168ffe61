#pragma once
// Turns each dual-layered stitch command into set-points for the logical axes in step with the
// main shaft: when the shaft enters the trigger window it fetches the next command through its
// active command getter and moves the needle-position axes; when the shaft leaves it, it moves the
// fabric-feed, upper-feed and needle-bar-clutch axes for that command. On the way it balances the
// feed, keeps the needle inside the allowed needle-bar ranges and behind the needle-bar barrier,
// and tells the thread-tension shifter about needle moves and thread consumption.
// Thread: the sewing-controller manager's thread only; no locks. Created and owned by the sewing
// worker. States: working / sewing (history) / active (default) and silent; see NOTE 1 of the .cpp
// for triggers raised while a transition runs.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"
#include "messaging/TCSI/CObservableReactive.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/core/SwcEvents.h"
#include "sewing_controller/SWC/road/ISwcCoordDistributor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class FwThread;

namespace SWC {

class CSwcCommandGetter;
class CSwcCommandGetterMixedSystem;
class CSwcConfiguration;
class ISewingController;
class ISwcCommandGetter;
class ISwcThreadTensionStrategy;
class ISwcThreadTensionShifter;
class ISwcTTShifterStrategyDirectionalSewing;
class CSwcTTShifterStrategyDependingOnOffsetX;
class CSwcTTShifterStrategyRegularPracticalStitchPattern;
class CSwcCoordDistributorStates;

// The distributor's queued events; each carries its argument.
#define SWC_DISTRIBUTOR_EVENT(Name, Id)                                                                                \
    class Name : public FwEvent {                                                                                      \
        MMU_POOLED_CLASS                                                                                               \
        static constexpr std::int32_t kId = Id;                                                                        \
        explicit Name(std::int32_t value = 0) : FwEvent(kId), value(value) {}                                          \
        std::int32_t value;                                                                                            \
    };
SWC_DISTRIBUTOR_EVENT(evSwcUpdateCurrentStitch, 2201)
SWC_DISTRIBUTOR_EVENT(evSwcStartCurrentCombination, 2202)
SWC_DISTRIBUTOR_EVENT(evSwcUpdateCurrentStitchImmediately, 2203)
SWC_DISTRIBUTOR_EVENT(evSwcReleaseDedicatedTieUpStitches, 2204)
#undef SWC_DISTRIBUTOR_EVENT

class CSwcCoordDistributor : public TCSI::CObservableReactive,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                             public ISwcCoordDistributor {
public:
    // Trigger ids, dispatched at once (not queued).
    static constexpr std::int32_t kToEnterSilentMode = 31000;
    static constexpr std::int32_t kToExitSilentMode = 31001;
    static constexpr std::int32_t kToNotifyEnterAbsoluteCoordsWindow = 31002;
    static constexpr std::int32_t kToNotifyEnterRelativeCoordsWindow = 31003;
    static constexpr std::int32_t kToStartCurrentCombination = 31004;
    static constexpr std::int32_t kToUpdateCurrentStitch = 31005;
    static constexpr std::int32_t kToUpdateCurrentStitchImmediately = 31006;

    // A null controller is a programming error (assertion). Binds to the thread (the
    // sewing-controller manager's), makes both getters and primes the current command from the
    // processor.
    CSwcCoordDistributor(ISewingController* aController, FwThread* aThread);
    ~CSwcCoordDistributor() override;

    // Starts the statechart (a refusal is traced as a Warning and answered false), then sets the
    // axes up from the configuration.
    bool startBehavior() override;
    // Chooses the getter from "EnableGetSeparatedCoords" and passes the clutch's always-involved
    // switch on. True.
    bool resetDistribution();

    // ISwcCoordDistributor.
    void takeMoveCommand(USPI::DualLayeredCommandPtr& aCommand) override;
    void takeSewCommand(USPI::DualLayeredCommandPtr& aCommand) override;
    void distributeCommand(USPI::DualLayeredCommandPtr& aCommand) override;
    bool fitCommandToNeedleBarRanges(USPI::DualLayeredCommandPtr& aCommand, bool aAdjust) override;
    bool fitToNeedleBarRanges(double& aValue, bool aAdjust, bool& aAdjusted) override;
    USPI::DualLayeredCommandPtr getCurrentCommand() override { return myCurrentCommand; }
    void processAbsoluteCommand(USPI::DualLayeredCommandPtr& aCommand) override;
    void processRelativeCommand(USPI::DualLayeredCommandPtr& aCommand) override;
    // Queues evSwcReleaseDedicatedTieUpStitches with the flag as its count.
    void releaseDedicatedTieUpStitches(bool aRelease) override;
    void setCurrentCommand(const USPI::DualLayeredCommandPtr& aCommand) override { myCurrentCommand = aCommand; }

    // The worker's operations, in the distributor's own order.
    // The action of evSwcReleaseDedicatedTieUpStitches in sewing: declutching back to the
    // processor's demand, the current stitch worked out again, and the processor releases the
    // stitches with a copy of the current command.
    virtual void releaseDedicatedTieUpStitchesNow(std::int32_t aCount);
    // The active getter's scenario update, then the presser-foot pressure.
    virtual void updateScenario(std::int32_t aPositionHint);
    virtual void notifyProcessor();
    // Requests KVD_TIE_UP_STITCHES = 0, publishes a set-aside parameter through the core and
    // drops it, then updates the processor's value.
    virtual void resetTieUpStitches();
    // A class-wide flag of the logical axes that no axis reads.
    virtual void setLogicalAxesFlag(bool aFlag);
    // aParameter: SEW_PATTERN_ORIENTATION_ANGLE, to the current directional strategy.
    virtual void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter);
    // The clutch axis enabled when the processor demands declutching.
    virtual void applyDeclutchDemand();
    // The clutch axis enabled while declutching is forced, else disabled.
    virtual void restoreDeclutch();
    // A changed scale or offset (or an empty parameter after a change of strategy) reaches the
    // strategies unless the pattern's tension holds a TEMP value; then the pattern's tension is
    // written back layer by layer.
    virtual void notifyScaleChanged(const PARI::ParameterConstPtr& aParameter);
    // The flag of the axis server's default axis.
    virtual void setStitchLengthSuppressed(bool aSuppressed);
    virtual void enterSilentMode();
    virtual void exitSilentMode();
    // The shaft left the trigger window: the feed axes move.
    virtual void notifyEnterAbsoluteCoordsWindow();
    // The shaft entered the trigger window: the next command is fetched and the needle moves.
    virtual void notifyEnterRelativeCoordsWindow();
    virtual void startCurrentCombination();
    // Each queues its event. An update is queued once while one of its kind is on its way (its
    // position hint goes with the one waiting); a release while one waits replaces its count, so
    // the latest request wins.
    virtual void updateCurrentStitch(std::int32_t aPositionHint);
    virtual void queueReleaseDedicatedTieUpStitches(std::int32_t aCount);
    virtual void updateCurrentStitchImmediately(std::int32_t aPositionHint);
    // Hands the processor a replay of the current command with the stored needle position X (to
    // 0.001) and aFlag as its break-at-end value, after resetting the feed, for securing stitches;
    // aParameter is set aside until the next resetTieUpStitches.
    virtual void processDualLayeredCommand(bool aFlag, const PARI::ParameterConstPtr& aParameter);
    // Hands the processor the replay and the working command, then updateProcessorValue(false).
    virtual void processNextCommand();
    // The clutch axis back to what resetClutchAxis kept.
    virtual void restoreClutch();
    // Strokes and bounds of the needle X and Y and the feed X and Y (millimetres), then force.
    // The X range is centred instead when the pattern is turned, moves sideways or is balanced.
    virtual void setMaxDifferenceCoords(float aNeedleXStroke, float aNeedleXLower, float aNeedleXUpper,
                                        float aNeedleYStroke, float aNeedleYLower, float aNeedleYUpper,
                                        float aFeedXStroke, float aFeedXLower, float aFeedXUpper, float aFeedYStroke,
                                        float aFeedYLower, float aFeedYUpper, bool aForce);
    virtual void resetProcessorValue();

    // The remaining services of the sewing worker.
    void signalProcessor();
    void updateProcessorState();
    void updateProcessorValue(bool aFlag);
    void setTieUpStrategy(const PARI::ParameterConstPtr& aParameter);
    // Only on a change: true enables the clutch axis, false disables it unless the processor
    // demands declutching.
    void setDeclutchForced(bool aForced);
    bool isDeclutchForced() const { return myDeclutchForced; }
    // Keeps the clutch axis's engagement and involvement, then releases and disables it.
    void resetClutchAxis();
    // The next feed window drives the clutch as for a move.
    void setNeedleBarClutchState(bool aState);
    // Holds KVD_TIE_UP_STITCHES = 0 aside, resets the feed and has the processor work the current
    // command again with the stored needle position X (to 0.001).
    void reprocessCurrentCommand();
    // The processor restarts at the segment (preparing unless a restart is pending) and sizes its
    // back-stepping history from the configuration.
    void handleRestartSegment(std::int32_t aSegment);
    // True: the X axis's own bounds with half their span as stroke; false: no range.
    void setXAxisRangeCentred(bool aCentred);
    // The set-aside parameter (null when none); for tests.
    const PARI::ParameterConstPtr& getSetAsideParameter() const { return mySetAsideParameter; }
    static bool getLogicalAxesFlag();
    // The last replay of the current command (null before any); for tests.
    const USPI::DualLayeredCommandPtr& getReplayedCommand() const { return myReplayedCommand; }
    // The needle position X kept at the last needle window with the clutch engaged; for tests.
    void setStoredNeedlePositionX(float aX) { myStoredNeedlePositionX = aX; }

    // Set-points for the sewing worker.
    // The processor's current coordinates to the feed axes; false when it has none.
    bool adoptProcessorCoords();
    void updatePresserFootPressure(float aPressure);
    void updateUpperFeedY();
    void disableActuations();
    void enableActuations();
    // aY in millimetres: written to the processor's length correction when it measures length,
    // then to the Y axis.
    void calcYPosition(double aY);

    // The shaft region, for both getters (true: inside the trigger window).
    void setRelativeCoordRegion(bool aRelative);
    void setZRLInsertSecuringStitchesIsActive(bool aActive);
    // The entry action of working: re-releases the tie-up stitches the pattern still holds.
    void enterWorking();
    // The thread tension. The current shifter hears of needle moves and thread consumption.
    // Chooses the shifter for the stitch category (SEW_THREAD_TENSION_STRATEGY): the default one
    // first, then the category's where it is enabled, and recalculates it.
    void selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter);
    // Chooses the directional strategy (SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING 4 or 5 while
    // its switch is on; none otherwise) and hands it the pattern's orientation through the core.
    void selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter);
    // The pattern's tension to the thread-tension axis.
    void updateThreadTension();
    // The shifter chosen by "DefaultThreadTensionShifter", with its emphasis; none when no name
    // matches.
    void selectDefaultShifter();
    ISwcThreadTensionShifter* getShifterStrategy() const { return myShifterStrategy; }
    ISwcTTShifterStrategyDirectionalSewing* getDirectionalStrategy() const { return myDirectionalStrategy; }
    // The strategy object of that selection name or class name; null when there is none.
    ISwcThreadTensionStrategy* findStrategy(const char* aName) const;

    std::int32_t handleEvent(FwEvent* aEvent) override;
    // Tells the request groups which of their events is taken off the queue.
    std::int32_t consumeEvent(FwEvent* aEvent) override;
    // For tests: "active" or "silent", "" before the start.
    const char* getStateName() const;
    bool isSeparatedGetterActive() const;
    bool isMoveFlagSet() const { return myMoveFlag; }

private:
    friend class CSwcCoordDistributorStates;

    std::int32_t onSewing(std::int32_t aEventId);
    std::int32_t onActive(std::int32_t aEventId);
    std::int32_t onSilent(std::int32_t aEventId);
    void raise(std::int32_t aEventId, std::int32_t aArgument = 0);
    void runDeferredTriggers();
    std::int32_t currentArgument() const;
    void processNeedleWindow();
    void processFeedWindow();
    void setNeedleBarClutch(bool aEngage);
    void applyBalance(USPI::DualLayeredCommandPtr& aCommand, bool aX);
    void applyUpperFeedYBalance(float& aY);
    void applyNeedleBarBarrier(double& aValue, double aCurrent) const;
    void traceAbsoluteCoords(const USPI::DualLayeredCommandPtr& aCommand);
    void traceRelativeCoords(const USPI::DualLayeredCommandPtr& aCommand);
    CSwcConfiguration* configuration() const;
    void createStrategies();
    bool isOffsetXStrategyDue() const;
    bool isDeclutchDemanded() const;
    // The working command's feed to 0, the X axis to 0, the Y position from 0.
    void resetFeed();
    // A copy of the current command whose needle position copy is the stored needle position X
    // to 0.001; null for a null current command.
    USPI::DualLayeredCommandPtr replayOfCurrentCommand() const;

    double myLastNeedlePosition = 0.0;
    double myLastFabricFeedY = 0.0;
    USPI::DualLayeredCommandPtr myWorkingCommand;
    bool myRestartFlag = false;
    bool myNeedleWindowDone = false;
    float myStoredNeedlePositionX = 0.0f;
    float myStoredNeedlePositionY = 0.0f;
    USPI::DualLayeredCommandPtr myCurrentCommand;
    bool myDeclutchForced = false;
    bool myMoveFlag = false;
    PARI::ParameterConstPtr mySetAsideParameter;
    // The last replay of the current command, kept for the processor's hand-over.
    USPI::DualLayeredCommandPtr myReplayedCommand;
    bool myStitchLengthSuppressed = false;
    std::unique_ptr<CSwcCommandGetter> mySeparatedGetter;
    std::unique_ptr<CSwcCommandGetterMixedSystem> myMixedSystemGetter;
    ISewingController* myController;
    ISwcCommandGetter* myActiveGetter = nullptr;
    struct SNamedStrategy {
        const char* name;
        std::unique_ptr<ISwcThreadTensionStrategy> strategy;
    };
    std::vector<SNamedStrategy> myStrategies;
    ISwcThreadTensionShifter* myShifterStrategy = nullptr;
    ISwcTTShifterStrategyDirectionalSewing* myDirectionalStrategy = nullptr;
    CSwcTTShifterStrategyDependingOnOffsetX* myOffsetXStrategy = nullptr;
    CSwcTTShifterStrategyRegularPracticalStitchPattern* myRegularPracticalStrategy = nullptr;
    std::unique_ptr<CSwcCoordDistributorStates> myStates;

    // Triggers raised while a transition runs, run when it is done; see NOTE 1 of the .cpp.
    struct DeferredTrigger {
        std::int32_t id;
        std::int32_t argument;
    };
    static constexpr std::size_t kMaxDeferred = 4;
    std::array<DeferredTrigger, kMaxDeferred> myDeferred{};
    std::size_t myDeferredCount = 0;
    bool myRunningDeferred = false;
    std::int32_t myTriggerArgument = 0;
    std::uint32_t myTraceCounter = 0;
    SwcRequestGroup myTieUpReleases;
};

} // namespace SWC
