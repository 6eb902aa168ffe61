#pragma once
// The sewing-worker strategy as the core holds it: the one object through which the core drives
// the machinery that turns stitch commands into axis moves. The base answers the operations that
// have a neutral answer; the ones only a concrete strategy can answer stop with an Error trace
// and the assertion handler. Operations the core calls that no strategy implements yet trace a
// Warning and do nothing.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "parameters/PARI/CParameter.h"
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <cstdint>
#include <string>

namespace SWC {

class CSwcConfiguration;
class ISewingController;

class CSwcSewingWorker : public ASwcObject {
public:
    // Null arguments are a programming error (assertion, the configuration first).
    CSwcSewingWorker(CSwcConfiguration* aConfiguration, ISewingController* aController);
    ~CSwcSewingWorker() override;

    // Moves the axes to the processor's current coordinates; true when the processor gave them.
    virtual bool adoptProcessorCoords();
    virtual bool notifyPresserFootRecommendation(const std::string& aText);
    virtual void doSignalProcessor();
    virtual void doDisableActuations();
    virtual void doEnableActuations();
    virtual void doEnterSilentMode();
    virtual void doExitSilentMode();
    virtual void doForceProcessTrigger();
    virtual bool doStartBehavior();
    virtual bool doPrepareZRLFreeHandSewingMode();
    virtual bool doPrepareZRLSewingMode();
    virtual bool doPrepareSewingMode();
    virtual bool doResetDistribution();
    virtual void doRegisterCB();
    virtual void doRestartActuations();
    virtual void doUnregisterCB();
    virtual void doUpdateCurrentStitch(std::int32_t aParameterId, bool aImmediately);
    virtual void doUpdatePresserFootPressure(float aPressure);
    virtual void doUpdateThreadTension();
    virtual void doUpdateUpperFeedY();
    // Eight bounds: max and min lower bound, min and max upper bound as reals, then as integers;
    // untouched when there is no such axis.
    virtual void getXAxisValueBounds(float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j,
                                     std::int32_t& k, std::int32_t& l);
    virtual void getYAxisValueBounds(float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j,
                                     std::int32_t& k, std::int32_t& l);
    virtual void getNeedlePositionXValueBounds(float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j,
                                               std::int32_t& k, std::int32_t& l);
    virtual void handleFadeAndBreak();
    virtual void handleRestartSegment(std::int32_t aSegment);
    virtual bool hasFabricFeedX();
    virtual bool hasNeedleBarClutch();
    virtual void notifyProcessor();
    virtual void resetTieUpStitches();
    virtual void setLogicalAxesFlag(bool aFlag);
    virtual void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter);
    virtual void applyDeclutchDemand();
    virtual void restoreDeclutch();
    virtual void setDeclutchForced(bool aForced);
    virtual void notifyPatternValue(std::int32_t aValue);
    virtual void processValue(const PARI::ParameterConstPtr& aParameter);
    virtual void setXAxisRangeCentred(bool aCentred);
    virtual void setTieUpStrategy(const PARI::ParameterConstPtr& aParameter);
    virtual void setNeutralAxisValue(bool aFlag);
    virtual void processDualLayeredCommand(bool aRunning, std::int32_t aValue);
    virtual void processNextCommand();
    virtual void resetClutchAxis();
    virtual void reprocessCurrentCommand();
    virtual void releaseDedicatedTieUpStitches(std::int32_t aCount);
    virtual void restoreClutch();
    virtual void setZRLInsertSecuringStitchesIsActive(bool aActive);
    virtual void setMaxDifferenceCoords(const float (&aValues)[12], bool aFlag);
    virtual void setMyWaitForLMS(bool aWait);
    virtual void setNeedleBarClutchState(bool aState);
    virtual void selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter);
    virtual void selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter);
    virtual bool updateProcessorState();
    virtual void updateProcessorValue(bool aFlag);
    virtual void valueFromLMSReceived();
    // Makes a, b, i, j non-positive and c, d, k, l non-negative, then orders each pair ascending.
    virtual void normalizeLimits(float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j,
                                 std::int32_t& k, std::int32_t& l);

    // The core's operations that no strategy implements yet: Warning trace, nothing else.
    virtual bool doReadConfiguration();
    virtual void doRefreshCoordinates();
    virtual void doStartCoordinateOutput();
    virtual void doStopCoordinateOutput();
    virtual void doSetCoordinateIndex(std::int32_t aIndex);
    virtual void doSetCoordinateOffset(std::int32_t aOffset);
    virtual void doSetCoordinateScale(std::int32_t aScale);
    virtual void doLeaveSewingMode();
    virtual void doApplySewingMode();
    virtual void doLeaveCombinationMode();
    virtual void doSetSewingWorkerMode(std::int32_t aMode);
    virtual void doFinishSewingWorkerMode();
    virtual void doResetCurrentStitch();
    virtual void doUpdateFromParameter(const PARI::ParameterConstPtr& aParameter);
    virtual void doSetPrimaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter);
    virtual void doSetSecondaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter);
    virtual bool doPassToSewingWorker(std::int32_t aValue);

protected:
    CSwcConfiguration& configuration() const { return *myConfiguration; }
    ISewingController& controller() const { return *myController; }

private:
    // Error trace "CSwcSewingWorker::<text>  base class does nothing", then the assertion handler.
    [[noreturn]] void stop(const std::string& aOperation) const;
    // The same text as a Warning, and nothing else.
    void warn(const std::string& aOperation) const;

    CSwcConfiguration* myConfiguration;
    ISewingController* myController;
};

} // namespace SWC
