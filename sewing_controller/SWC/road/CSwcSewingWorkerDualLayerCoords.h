#pragma once
// The sewing-worker strategy the core creates: it works with the processor's dual-layered stitch
// coordinates through the coordinate distributor and the clock generator it owns, and chooses the
// axis set of each sewing mode. Nearly every operation hands the call on to one of the two.
// Thread: the sewing-controller manager's (it is built there, and so are the distributor and the
// clock generator). Owned by the sewing controller.
#include "sewing_controller/SWC/road/CSwcSewingWorker.h"

namespace SWC {

class CSwcClockGenerator;
class CSwcCoordDistributor;

class CSwcSewingWorkerDualLayerCoords : public CSwcSewingWorker {
public:
    // Builds the distributor, then the clock generator that drives it, on the calling thread.
    CSwcSewingWorkerDualLayerCoords(CSwcConfiguration* aConfiguration, ISewingController* aController);
    // Deletes the clock generator, then the distributor.
    ~CSwcSewingWorkerDualLayerCoords() override;

    bool adoptProcessorCoords() override;
    void doSignalProcessor() override;
    void doDisableActuations() override;
    void doEnableActuations() override;
    void doEnterSilentMode() override;
    void doExitSilentMode() override;
    void doForceProcessTrigger() override;
    // Starts the distributor's statechart, then the clock generator's, both always.
    bool doStartBehavior() override;
    bool doPrepareZRLFreeHandSewingMode() override;
    bool doPrepareZRLSewingMode() override;
    bool doPrepareSewingMode() override;
    bool doResetDistribution() override;
    void doRegisterCB() override;
    // Forces the process trigger again.
    void doRestartActuations() override { doForceProcessTrigger(); }
    void doUnregisterCB() override;
    // Queues the distributor's update event, once while one of its kind is pending.
    void doUpdateCurrentStitch(std::int32_t aParameterId, bool aImmediately) override;
    void doUpdatePresserFootPressure(float aPressure) override;
    void doUpdateThreadTension() override;
    void doUpdateUpperFeedY() override;
    void getXAxisValueBounds(float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j, std::int32_t& k,
                             std::int32_t& l) override;
    void getYAxisValueBounds(float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j, std::int32_t& k,
                             std::int32_t& l) override;
    void getNeedlePositionXValueBounds(float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j,
                                       std::int32_t& k, std::int32_t& l) override;
    void handleRestartSegment(std::int32_t aSegment) override;
    bool hasFabricFeedX() override;
    bool hasNeedleBarClutch() override;
    void notifyProcessor() override;
    void resetTieUpStitches() override;
    void setLogicalAxesFlag(bool aFlag) override;
    void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter) override;
    void applyDeclutchDemand() override;
    void restoreDeclutch() override;
    void setDeclutchForced(bool aForced) override;
    void notifyPatternValue(std::int32_t aValue) override;
    void processValue(const PARI::ParameterConstPtr& aParameter) override;
    void setXAxisRangeCentred(bool aCentred) override;
    void setTieUpStrategy(const PARI::ParameterConstPtr& aParameter) override;
    void setNeutralAxisValue(bool aFlag) override;
    void processDualLayeredCommand(bool aRunning, std::int32_t aValue) override;
    void processNextCommand() override;
    void resetClutchAxis() override;
    void reprocessCurrentCommand() override;
    void releaseDedicatedTieUpStitches(std::int32_t aCount) override;
    void restoreClutch() override;
    void setZRLInsertSecuringStitchesIsActive(bool aActive) override;
    void setMaxDifferenceCoords(const float (&aValues)[12], bool aFlag) override;
    void setMyWaitForLMS(bool aWait) override;
    // Only with a needle-bar clutch.
    void setNeedleBarClutchState(bool aState) override;
    void selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter) override;
    void selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter) override;
    bool updateProcessorState() override;
    void updateProcessorValue(bool aFlag) override;
    void valueFromLMSReceived() override;
    // This strategy takes nothing handed on: false.
    bool doPassToSewingWorker(std::int32_t) override { return false; }
    // Nothing of its own to read: the distributor and the clock generator take their values from
    // the core's configuration when they use them.
    bool doReadConfiguration() override { return true; }
    // Nothing to apply or undo as a sewing mode is selected or left: the mode's start chooses the
    // axis set (doPrepare...).
    void doApplySewingMode() override {}
    void doLeaveSewingMode() override {}
    // The parameter goes to the scale handling, as with processValue.
    void doUpdateFromParameter(const PARI::ParameterConstPtr& aParameter) override { processValue(aParameter); }

    // The twelve-value form with the flag false.
    void setMaxDifferenceCoords(const float (&aValues)[12]) { setMaxDifferenceCoords(aValues, false); }

    CSwcCoordDistributor* getItsCSwcCoordDistributor() const { return myCoordDistributor; }
    CSwcClockGenerator* getItsCSwcClockGenerator() const { return myClockGenerator; }

private:
    CSwcClockGenerator* myClockGenerator = nullptr;
    CSwcCoordDistributor* myCoordDistributor = nullptr;
};

} // namespace SWC
