#pragma once
// Paces the stitch road by the main shaft: follows one position window of the main-shaft drive,
// the trigger window named by "TriggerPointForRelativeCoordsProcessing". Entering it (turning
// forth) has the coordinate distributor fetch the next command and set the needle; leaving it has
// the distributor set the feed. With length control it holds the needle step back after an entry
// until the length sensor's value has come, at most 30 ms. Keeps the getters' shaft region.
// Thread: the sewing-controller manager's thread only: the window reports arrive there and the
// triggers are dispatched at once from the sewing worker's calls. Created and owned by the sewing
// worker, after the distributor.
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/statecharts/FwReactive.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace SWC {

class CSwcCoordDistributor;
class ISewingController;
class CSwcClockGeneratorStates;

class CSwcClockGenerator : public FwReactive {
public:
    // Trigger ids.
    static constexpr std::int32_t kToEnterAbsoluteCoordsWindow = 31000;
    static constexpr std::int32_t kToEnterRelativeCoordsWindow = 31001;
    static constexpr std::int32_t kToEnterSilentMode = 31002;
    static constexpr std::int32_t kToExitSilentMode = 31003;
    static constexpr std::int32_t kToValueFromLMSReceived = 31004;
    // How long an entry waits for the length sensor's value.
    static constexpr std::int32_t kLmsValueTimeoutMs = 30;

    // Receives the trigger window's reports on the thread that built it.
    class CSwcEnterRelativeCoordsWindow
        : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        // A null clock generator is a programming error (assertion).
        explicit CSwcEnterRelativeCoordsWindow(CSwcClockGenerator* aClockGenerator);
        void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* aMessage) override;

    private:
        CSwcClockGenerator* myClockGenerator;
    };

    // Null pointers are programming errors (assertion); neither is owned.
    CSwcClockGenerator(ISewingController* aController, CSwcCoordDistributor* aDistributor, FwThread* aThread);
    ~CSwcClockGenerator() override;

    // A refusal of the framework is traced as a Warning.
    bool startBehavior() override;
    virtual void enterSilentMode();
    virtual void exitSilentMode();
    void valueFromLMSReceived();
    void setMyWaitForLMS(bool aWait) { myWaitForLmsValue = aWait; }
    // Joins or leaves the trigger window (no minimum window time).
    void registerWindow();
    void unregisterWindow();
    // A diagnostic stopwatch: stop traces the microseconds since the start at Info.
    void startStopWatch();
    void stopStopWatch();

    void enterAbsoluteCoordsWindow();
    void enterRelativeCoordsWindow();
    // Keeps the region and hands it to the distributor's getters.
    void setRelativeCoordRegion(bool aRelative);

    bool isRelativeRegion() const { return myRelativeRegion; }
    // For tests: the active leaf's name, "" before the start.
    const char* getStateName() const;

private:
    friend class CSwcClockGeneratorStates;

    void raise(std::int32_t aEventId);
    std::int32_t onWorking(std::int32_t aEventId);
    std::int32_t onAbsoluteCoordsActive(std::int32_t aEventId);
    std::int32_t onRelativeCoordsActive(std::int32_t aEventId);
    std::int32_t onLmsValueReceivedAndWaiting(std::int32_t aEventId);
    std::int32_t onWaitingForLmsValue(std::int32_t aEventId);
    std::int32_t onSilent(std::int32_t aEventId);
    void enterWorking();
    void enterAbsoluteCoordsActive();
    void exitAbsoluteCoordsActive();
    void enterRelativeCoordsActive();
    void exitRelativeCoordsActive();
    void enterLmsValueReceivedAndWaiting();
    void enterWaitingForLmsValue();
    void exitWaitingForLmsValue();
    void enterSilent();
    void exitSilent();

    bool myRelativeRegion = false;
    bool myWaitForLmsValue = false;
    CSwcCoordDistributor* myDistributor;
    std::unique_ptr<CSwcEnterRelativeCoordsWindow> myWindowReceiver;
    ISewingController* myController;
    std::unique_ptr<CSwcClockGeneratorStates> myStates;
    std::int64_t myStopWatchStartUs = 0;
};

} // namespace SWC
