#pragma once
// The controller core as the sewing controller's strategies, statecharts, operations and axes reach
// it. The operations keep the core's order; after requestPatternSnapShot follow the ones that only
// the working half of the controller calls.
// Thread: the sewing-controller manager's thread only. Implemented and owned by the controller core.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <cstdint>
#include <string>

namespace MSBI {
class CSewCombinationStitches;
}
namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class CStitchManager;
class CSwcCombinationStarter;
class CSwcConfiguration;
class CSwcFunctionChainSecuring;
class CSwcLMSSensorCB;
class CSwcMainDrive;
class CSwcStitchSnapShot;

class ISewingController {
public:
    virtual ~ISewingController() = default;

    virtual void requestSnapShot(bool aComplete, std::int32_t aPatternIdx, bool, bool) = 0;
    // aLength in millimetres.
    virtual void notifyLMSLength(float aLength) = 0;
    // The parameter must not be empty.
    virtual void publishParameterChanged(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void abortProcessing() = 0;
    virtual void noOperation() = 0;
    virtual bool updateActuationPositions() = 0;
    virtual void confirmReadyForStart(bool) = 0;
    virtual void setConditionsForZRLMode() = 0;
    virtual void setConditionsForFreeHandSewingMode() = 0;
    virtual void setConditionsForServiceBalanceAdjustmentMode() = 0;
    virtual void setConditionsForSewingMode() = 0;
    virtual void terminateSewing() = 0;
    virtual void disableFunctionChainSecuring() = 0;
    virtual void holdBusMessages() = 0;
    virtual void stopParameterChangedQueue() = 0;
    virtual void disableInsertSecuringStitchesInSingleMode() = 0;
    virtual void disableStart() = 0;
    // The neutral-axis switch of the sewing worker, off and on.
    virtual void clearGenericAxisFlag() = 0;
    virtual void setGenericAxisFlag() = 0;
    virtual void enterSilentMode() = 0;
    virtual bool isSewingControllerAvailable() = 0;
    virtual void exitSilentMode() = 0;
    virtual bool startBehavior() = 0;
    virtual bool prepareZRLFreeHandSewingMode() = 0;
    virtual bool prepareZRLSewingMode() = 0;
    virtual bool unregisterSewingWorker() = 0;
    virtual bool prepareSewingMode() = 0;
    virtual void setConditionsForThreadlessStitchingMode() = 0;
    virtual void traceParameterProvider() = 0;
    virtual bool readConfiguration() = 0;
    virtual void registerMainDriveForZRL() = 0;
    virtual void registerMainDriveForZRLFreeHandSewing() = 0;
    virtual void registerMainDriveForRegularSewing() = 0;
    virtual void revokeSpeedRestriction() = 0;
    virtual void revokeConditionsForThreadlessStitchingMode() = 0;
    // Speed in revolutions per minute.
    virtual void setSpeedRestriction(std::int32_t aSpeed) = 0;
    virtual void unregisterMainDrive() = 0;
    virtual void updateCurrentStitch(std::int32_t aParameterId, bool aImmediately) = 0;
    virtual void updatePresserFootPressure(float aPressure) = 0;
    virtual void updateThreadTension() = 0;
    virtual void updateUpperFeedY() = 0;
    virtual void enableFunctionChainSecuring() = 0;
    virtual void releaseBusMessages() = 0;
    virtual void restartParameterChangedQueue() = 0;
    virtual void enableInsertSecuringStitchesInSingleMode() = 0;
    virtual void enableStart() = 0;
    virtual void enterSinglePatternMode() = 0;
    virtual void exitSinglePatternMode() = 0;
    virtual void unsubscribeBusMessages() = 0;
    virtual void forceProcessTrigger() = 0;
    // Releases the snapshot with the machine's X range as the restricted range (aApply): the
    // stitch container when the release made one, else null.
    virtual MSBI::CSewCombinationStitches* updateSnapShotRanges(bool aApply) = 0;
    virtual void getCombinationName(std::string& aName) = 0;
    virtual void getCurrentPatternName(std::string& aName) = 0;
    virtual void getCurrentSegmentName(std::string& aName) = 0;
    // Thousandths of a millimetre; false, and the value unchanged, without a configuration.
    virtual bool getDragAndDropRegularSize(std::int32_t& aSize) = 0;
    // Milliseconds; false, and the value unchanged, without a configuration.
    virtual bool getElongationProcessDelayTime(std::int32_t& aDelayMs) = 0;
    virtual CStitchManager* getItsCStitchManager() = 0;
    virtual CSwcCombinationStarter* getItsCSwcCombinationStarter() = 0;
    // Null only before the core has made it.
    virtual CSwcConfiguration* getItsCSwcConfiguration() = 0;
    virtual CSwcFunctionChainSecuring* getItsCSwcFunctionChainSecuring() = 0;
    virtual CSwcLMSSensorCB* getItsCSwcLMSSensorCB() = 0;
    // The current main-drive strategy.
    virtual CSwcMainDrive* getItsCSwcMainDrive() = 0;
    virtual CSwcStitchSnapShot* getItsCSwcStitchSnapShot() = 0;
    virtual USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() = 0;
    virtual float getStretchValue() = 0;
    virtual bool isCombinationChanged() = 0;
    virtual float getRestrictedRangeXTolerance() = 0;
    virtual float getRestrictedRangeYTolerance() = 0;
    virtual void handleStopCommand(USPI::DualLayeredCommandPtr& aCommand, bool) = 0;
    virtual bool hasFabricFeedX() = 0;
    virtual bool hasNeedleBarClutch() = 0;
    virtual void updatePatternOrientation(std::int32_t) = 0;
    virtual bool initCombination(std::int32_t) = 0;
    virtual void publishTieUpStitches() = 0;
    virtual void refreshCoordinates() = 0;
    virtual bool isXGeometryFlagSet() = 0;
    virtual bool isSinglePatternMode() = 0;
    virtual bool isPatternRotated() = 0;
    virtual bool isImmediatelyBeforeStartRegistered() = 0;
    virtual bool isInSewingMode() = 0;
    virtual bool isLMSActive() = 0;
    virtual bool isMachineRunning() = 0;
    virtual bool isMsgBusSubscribed() = 0;
    virtual bool isNeedleBarClutchRequired() = 0;
    virtual bool isLengthControlModeActive() = 0;
    virtual bool isSnapShotWanted() = 0;
    virtual bool isTaperingActive() = 0;
    virtual bool isUpperFeedActivated() = 0;
    virtual void leaveCombinationMode() = 0;
    virtual void reportSuitableSewingCoordinates(bool) = 0;
    virtual void setSewingWorkerMode(std::int32_t) = 0;
    virtual void publishElementPointerIndex() = 0;
    virtual void refreshBusSubscription() = 0;
    virtual void startCoordinateOutput() = 0;
    virtual void enterEditing() = 0;
    virtual void stopCoordinateOutput() = 0;
    virtual void notifyImmediatelyBeforeStart(std::int32_t) = 0;
    virtual void notifyImmediatelyBeforeStartFailed(std::int32_t) = 0;
    virtual void notifyMachineStarted() = 0;
    virtual void notifyMachineStopped() = 0;
    virtual void notifyMaxDifferenceCoords(bool) = 0;
    virtual void checkStrokeChange(const double* aDelta) = 0;
    virtual void setNeedleBarClutchInvolved(bool aInvolved) = 0;
    virtual void changeParameter(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void passToSewingWorker(std::int32_t) = 0;
    virtual void quitEditing() = 0;
    virtual void setPatternChanged(std::int32_t) = 0;
    virtual void updateFromParameter(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void updateSidewayMotion(bool) = 0;
    virtual bool publishThreadTension() = 0;
    virtual void setCoordinateOffset(std::int32_t) = 0;
    virtual void setCoordinateScale(std::int32_t) = 0;
    // aCoordinate in millimetres.
    virtual void checkNeedleBarRange(double aCoordinate) = 0;
    virtual void setSuitableSewingCoordinates(bool) = 0;
    virtual void activateInsertSecuringStitches(std::int32_t) = 0;
    virtual void deactivateInsertSecuringStitches() = 0;
    virtual void finishSewingWorkerMode() = 0;
    virtual void switchProcessingToAlternative() = 0;
    virtual void overrideSecuringStitchesForImmediatelyBeforeThreadCutter() = 0;
    virtual void switchProcessingToRegular() = 0;
    virtual void abortProcessingAndSnapShot() = 0;
    virtual void restartProcessing() = 0;
    virtual void registerImmediatelyBeforeStart() = 0;
    virtual void setTieUpStitchesActive(bool) = 0;
    virtual void leaveSewingMode() = 0;
    virtual void releaseCurrentSnapShot() = 0;
    virtual void setTieUpStitches(std::int32_t) = 0;
    virtual void requestFullSnapShot() = 0;
    virtual void requestPatternSnapShotOf(std::int32_t aPatternIdx) = 0;
    virtual void requestSnapShotAt(std::int32_t aPatternIdx, std::int32_t aSegmentIdx) = 0;
    virtual void requestCompleteSnapShot() = 0;
    virtual void resetStretchValue() = 0;
    virtual void applySewingMode() = 0;
    virtual void revokeConditions() = 0;
    virtual void rewindProcessor(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx) = 0;
    // 0 combination start, 1 current pattern, 2 current segment, 3 current action.
    virtual void rewind(std::int32_t aRewindType) = 0;
    virtual void rewindStitchManager(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx) = 0;
    virtual void requestParameterChange(std::int16_t aId, bool aValue) = 0;
    // Nothing for an empty parameter.
    virtual void requestParameterChange(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void republishParameter(std::int16_t aId) = 0;
    virtual void publishParameterImmediately(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void sendSnapShotChange(std::int32_t, std::int32_t, std::int32_t) = 0;
    virtual void setZRLInsertSecuringStitchesIsActive(bool) = 0;
    virtual void noOperationWithArgument(std::int32_t) = 0;
    virtual void setHeadFrameButtonMode(std::int32_t aMode, bool& aFlag) = 0;
    virtual void setXGeometryFlag(bool) = 0;
    virtual void updateLengthControlMode() = 0;
    virtual void publishBusParameters(bool aForce) = 0;
    virtual void setMsgBusAllowed(bool) = 0;
    virtual void setStretchValue(float) = 0;
    virtual void setMyWaitForLMS(bool) = 0;
    virtual void setNeedleBarClutchState(bool) = 0;
    virtual void setCombinationChanged(bool) = 0;
    virtual void setRestrictedRangeX(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void setRestrictedRangeXLimits(double aMin, double aMax) = 0;
    virtual void setSnapShotWanted(bool) = 0;
    virtual void setPrimaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void setSecondaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void setTestPin1(bool) = 0;
    virtual void setTestPin2(bool) = 0;
    virtual bool activateVirtualFunction(std::int16_t aParameterId, bool) = 0;
    virtual bool updateRestrictedRangeX(bool) = 0;
    virtual void unregisterImmediatelyBeforeStart() = 0;
    virtual void resetCurrentStitch() = 0;
    virtual void setCoordinateIndex(std::int32_t) = 0;
    virtual void valueFromLMSReceived() = 0;
    virtual void requestPatternSnapShot(bool aComplete, std::int32_t aPatternIdx, bool aAll) = 0;

    // Called by the controller's working half only.
    virtual void notifyPresserFootChanged() = 0;
    virtual void forceNotification() = 0;
    virtual void updateProcessorState() = 0;
    virtual void updateProcessorValue(bool) = 0;
    virtual bool isRestartPending() = 0;
    // aOutsideCombinationMode: true outside combination mode.
    virtual bool isElementRotated(bool aOutsideCombinationMode) = 0;
    virtual bool isProcessorDeclutchForced() = 0;
    virtual void setDeclutchForced(bool) = 0;
    virtual void notifyNeedleBarRangeState(bool aWithinRange) = 0;
    virtual void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void setTieUpStrategy(const PARI::ParameterConstPtr& aParameter) = 0;
    virtual void releaseDedicatedTieUpStitches(std::int32_t aCount) = 0;
    virtual void applyStretchFactor(std::int32_t aPatternIdx, float aFactor) = 0;
    virtual void refreshStitchSnapShot() = 0;
    virtual void refreshStitchSnapShotFrom(std::int32_t aPatternIdx) = 0;
    virtual void beginFunctionChain() = 0;
    virtual void endFunctionChain() = 0;
    virtual void setPresserFootPositionFlag(bool) = 0;
    virtual void notifyPatternValue(std::int32_t aValue) = 0;
    virtual void reprocessCurrentCommand() = 0;
    virtual void resetStoredScale() = 0;
    virtual void adoptProcessorCoords() = 0;
    virtual void resetTieUpStitches() = 0;
    virtual void applyDeclutchDemand() = 0;
    virtual void restoreDeclutch() = 0;
    virtual void prepareForNewCombination() = 0;
    // Hands the presser-foot recommendation to the sewing worker.
    virtual void notifyPresserFootRecommendation(const std::string& aRecommendation) = 0;
    // Asks for one recalculation of the maximum coordinate differences; the flags of requests
    // made before it runs are or-ed together.
    virtual void requestMaxDifferenceRecalc(bool aFlag) = 0;
    // Hands a parameter to the sewing worker's scale handling (the thread-tension strategies that
    // follow the scales and the offset); a given one first asks for a recalculation of the maximum
    // coordinate differences, an empty one only has the strategies recalculate.
    virtual void processValue(const PARI::ParameterConstPtr& aParameter) = 0;
    // Empties the snapshot's container; the next stretch-factor report sends it.
    virtual void releaseCompleteSnapShot() = 0;
    // The coordinate distributor takes the machine's upper-feed Y factor anew.
    virtual void applyUpperFeedYFactor() = 0;
    // The clock generator entered its absolute-coordinates state: the bus client may release the
    // pending snapshot at once while the machine runs (its hot notification).
    virtual void notifyEnterAbsoluteCoordsActive() = 0;
};

} // namespace SWC
