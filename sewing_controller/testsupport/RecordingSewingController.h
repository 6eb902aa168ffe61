/*
 * Replaces the controller core behind ISewingController and turns the calls of the code under test
 * into text that a test can compare. An operation converts its arguments with flag, number or
 * parameterText and passes them to note, which appends one line to calls; a bool operation then
 * looks up its own name through answer. A test sets the pointers and answers first, runs the code
 * and compares the result of take or takeActions with the expected lines. No operation changes
 * what another one answers, so a state that should follow a call has to be set by the test.
 */
#pragma once
// For tests: a controller core that records every call it gets, in order, as one line each:
// the operation's name followed by its number, flag and parameter arguments ("updatePresserFootPressure 47.6",
// "setDeclutchForced 1", "publishParameterChanged SEW_THREAD_TENSION"). It answers its configuration and
// processor as the test sets them, a bool operation with the answer the test set for its name
// (false otherwise), and null or 0 for the rest. Use it on one thread.
#include "parameters/PARI/CParamInfo.h"
#include "serialisation/SERI/NumberText.h"
#include "sewing_controller/SWC/core/ISewingController.h"

#include <map>
#include <string>
#include <vector>

namespace swctest {

// The operation names are written out as strings in each override, once for the record and again
// for the answer of a bool operation. After renaming an operation the strings must be changed by
// hand, together with the expectations and the keys in answers, because the compiler does not
// compare them.
class RecordingSewingController : public SWC::ISewingController {
public:
    // Answered by getItsCSwcConfiguration, getItsIUniversalSewingProcessor and
    // getItsCSwcCombinationStarter; not owned.
    SWC::CSwcConfiguration* configuration = nullptr;
    // Null until the test sets it. Code that uses the starter without a check needs it set before
    // the first call.
    SWC::CSwcCombinationStarter* combinationStarter = nullptr;
    // Answered by getItsCSwcFunctionChainSecuring and getItsCSwcLMSSensorCB; not owned.
    SWC::CSwcFunctionChainSecuring* functionChainSecuring = nullptr;
    // Returned by the getter under another name than the member's; the recorded line carries the
    // getter's name, getItsCSwcLMSSensorCB.
    SWC::CSwcLMSSensorCB* lmsSensorObserver = nullptr;
    // The object must live as long as the code under test may fetch it, since only the bare
    // pointer is kept here.
    USPI::IUniversalSewingProcessor* processor = nullptr;
    // The answers of bool operations by name.
    std::map<std::string, bool, std::less<>> answers;
    // False: nothing is recorded (a benchmark must not count the recording's own work).
    bool recording = true;
    // Every call since the last take.
    std::vector<std::string> calls;
    // Every parameter handed to publishParameterChanged, in order; not emptied by take.
    std::vector<PARI::ParameterConstPtr> published;

    // Swaps the lines out and leaves calls empty, so a second take directly afterwards returns
    // nothing. Calling it between two steps of a test separates their records.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    // As take, without the getters ("getIts...") and the questions ("is...").
    std::vector<std::string> takeActions()
    {
        // Goes through take, so the lines left out here are gone as well: a later take does not
        // return them.
        std::vector<std::string> actions;
        for (const std::string& line : take()) {
            // Searching backwards from position 0 can only match at the start of the line, which
            // makes this a prefix test. It goes by the text alone: "isMachineRunning" is dropped,
            // while "getStretchValue" and "hasFabricFeedX" stay among the actions because they
            // begin with neither prefix.
            if (line.rfind("getIts", 0) != 0 && line.rfind("is", 0) != 0) {
                actions.push_back(line);
            }
        }
        return actions;
    }

    // The flags and the index follow in the order of the parameters: true, 2, false, true is
    // recorded as "requestSnapShot 1 2 0 1".
    void requestSnapShot(bool aComplete, std::int32_t aPatternIdx, bool a2, bool a3) override
    {
        note("requestSnapShot", flag(aComplete), std::to_string(aPatternIdx), flag(a2), flag(a3));
    }
    void notifyLMSLength(float aLength) override { note("notifyLMSLength", number(aLength)); }
    void publishParameterChanged(const PARI::ParameterConstPtr& aParameter) override
    {
        note("publishParameterChanged", parameterText(aParameter));
        // note checks the switch only for its own line, so it is checked again here. A null
        // parameter is kept as well, as a null entry beside the line "publishParameterChanged
        // null"; a test that walks published has to expect it.
        if (recording) {
            published.push_back(aParameter);
        }
    }
    void abortProcessing() override { note("abortProcessing"); }
    void noOperation() override { note("noOperation"); }
    // The record is written before the answer is looked up, as in the other bool operations, so a
    // call that is answered false appears in calls too.
    bool updateActuationPositions() override
    {
        note("updateActuationPositions");
        return answer("updateActuationPositions");
    }
    void confirmReadyForStart(bool a0) override { note("confirmReadyForStart", flag(a0)); }
    void setConditionsForZRLMode() override { note("setConditionsForZRLMode"); }
    void setConditionsForFreeHandSewingMode() override { note("setConditionsForFreeHandSewingMode"); }
    void setConditionsForServiceBalanceAdjustmentMode() override
    {
        note("setConditionsForServiceBalanceAdjustmentMode");
    }
    void setConditionsForSewingMode() override { note("setConditionsForSewingMode"); }
    void terminateSewing() override { note("terminateSewing"); }
    void disableFunctionChainSecuring() override { note("disableFunctionChainSecuring"); }
    // Nothing is withheld by this call and nothing set free by releaseBusMessages. Whether the two
    // are paired and in the right order can be seen only from their lines.
    void holdBusMessages() override { note("holdBusMessages"); }
    void stopParameterChangedQueue() override { note("stopParameterChangedQueue"); }
    void disableInsertSecuringStitchesInSingleMode() override { note("disableInsertSecuringStitchesInSingleMode"); }
    void disableStart() override { note("disableStart"); }
    void clearGenericAxisFlag() override { note("clearGenericAxisFlag"); }
    void setGenericAxisFlag() override { note("setGenericAxisFlag"); }
    // Does not influence isInSewingMode or any other question. A test in which the mode should
    // appear changed sets the matching entry in answers itself.
    void enterSilentMode() override { note("enterSilentMode"); }
    bool isSewingControllerAvailable() override
    {
        note("isSewingControllerAvailable");
        return answer("isSewingControllerAvailable");
    }
    void exitSilentMode() override { note("exitSilentMode"); }
    // False without an entry in answers, so code that continues only after a successful start
    // needs answers["startBehavior"] = true first.
    bool startBehavior() override
    {
        note("startBehavior");
        return answer("startBehavior");
    }
    bool prepareZRLFreeHandSewingMode() override
    {
        note("prepareZRLFreeHandSewingMode");
        return answer("prepareZRLFreeHandSewingMode");
    }
    bool prepareZRLSewingMode() override
    {
        note("prepareZRLSewingMode");
        return answer("prepareZRLSewingMode");
    }
    bool unregisterSewingWorker() override
    {
        note("unregisterSewingWorker");
        return answer("unregisterSewingWorker");
    }
    bool prepareSewingMode() override
    {
        note("prepareSewingMode");
        return answer("prepareSewingMode");
    }
    void setConditionsForThreadlessStitchingMode() override { note("setConditionsForThreadlessStitchingMode"); }
    void traceParameterProvider() override { note("traceParameterProvider"); }
    // Reads nothing and leaves configuration as the test set it. A true answer together with a
    // null configuration is therefore possible, and the test has to keep the two consistent.
    bool readConfiguration() override
    {
        note("readConfiguration");
        return answer("readConfiguration");
    }
    void registerMainDriveForZRL() override { note("registerMainDriveForZRL"); }
    void registerMainDriveForZRLFreeHandSewing() override { note("registerMainDriveForZRLFreeHandSewing"); }
    void registerMainDriveForRegularSewing() override { note("registerMainDriveForRegularSewing"); }
    void revokeSpeedRestriction() override { note("revokeSpeedRestriction"); }
    void revokeConditionsForThreadlessStitchingMode() override { note("revokeConditionsForThreadlessStitchingMode"); }
    void setSpeedRestriction(std::int32_t aSpeed) override { note("setSpeedRestriction", std::to_string(aSpeed)); }
    void unregisterMainDrive() override { note("unregisterMainDrive"); }
    // An id handed over as a number stays a number in the line: 107 with true gives
    // "updateCurrentStitch 107 1". Only parameter objects are shown by their name.
    void updateCurrentStitch(std::int32_t aParameterId, bool aImmediately) override
    {
        note("updateCurrentStitch", std::to_string(aParameterId), flag(aImmediately));
    }
    void updatePresserFootPressure(float aPressure) override { note("updatePresserFootPressure", number(aPressure)); }
    void updateThreadTension() override { note("updateThreadTension"); }
    void updateUpperFeedY() override { note("updateUpperFeedY"); }
    void enableFunctionChainSecuring() override { note("enableFunctionChainSecuring"); }
    void releaseBusMessages() override { note("releaseBusMessages"); }
    void restartParameterChangedQueue() override { note("restartParameterChangedQueue"); }
    void enableInsertSecuringStitchesInSingleMode() override { note("enableInsertSecuringStitchesInSingleMode"); }
    void enableStart() override { note("enableStart"); }
    void enterSinglePatternMode() override { note("enterSinglePatternMode"); }
    void exitSinglePatternMode() override { note("exitSinglePatternMode"); }
    void unsubscribeBusMessages() override { note("unsubscribeBusMessages"); }
    void forceProcessTrigger() override { note("forceProcessTrigger"); }
    // There is no member behind this result, so a test cannot make it anything but null, whatever
    // aApply says.
    MSBI::CSewCombinationStitches* updateSnapShotRanges(bool aApply) override
    {
        note("updateSnapShotRanges", flag(aApply));
        return nullptr;
    }
    // The caller's string is not written, so after the call it still holds what it held before.
    // The same goes for the pattern and segment names below.
    void getCombinationName(std::string&) override { note("getCombinationName"); }
    void getCurrentPatternName(std::string&) override { note("getCurrentPatternName"); }
    void getCurrentSegmentName(std::string&) override { note("getCurrentSegmentName"); }
    // A true answer does not come with a size: the reference is left untouched and the caller goes
    // on with its own initial value. A test that sets this answer should expect that value in the
    // result.
    bool getDragAndDropRegularSize(std::int32_t&) override
    {
        note("getDragAndDropRegularSize");
        return answer("getDragAndDropRegularSize");
    }
    // As with the drag-and-drop size, the delay time is not written, even when the answer is true.
    bool getElongationProcessDelayTime(std::int32_t&) override
    {
        note("getElongationProcessDelayTime");
        return answer("getElongationProcessDelayTime");
    }
    // Null in every test, like the main drive and the stitch snapshot; only the getters with a
    // public pointer member can return an object.
    SWC::CStitchManager* getItsCStitchManager() override
    {
        note("getItsCStitchManager");
        return nullptr;
    }
    SWC::CSwcCombinationStarter* getItsCSwcCombinationStarter() override
    {
        note("getItsCSwcCombinationStarter");
        return combinationStarter;
    }
    SWC::CSwcConfiguration* getItsCSwcConfiguration() override
    {
        note("getItsCSwcConfiguration");
        return configuration;
    }
    SWC::CSwcFunctionChainSecuring* getItsCSwcFunctionChainSecuring() override
    {
        note("getItsCSwcFunctionChainSecuring");
        return functionChainSecuring;
    }
    SWC::CSwcLMSSensorCB* getItsCSwcLMSSensorCB() override
    {
        note("getItsCSwcLMSSensorCB");
        return lmsSensorObserver;
    }
    SWC::CSwcMainDrive* getItsCSwcMainDrive() override
    {
        note("getItsCSwcMainDrive");
        return nullptr;
    }
    SWC::CSwcStitchSnapShot* getItsCSwcStitchSnapShot() override
    {
        note("getItsCSwcStitchSnapShot");
        return nullptr;
    }
    // Each fetch adds a line. Code that keeps the pointer and code that asks for it every time
    // differ in take, but not in takeActions.
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override
    {
        note("getItsIUniversalSewingProcessor");
        return processor;
    }
    // Stays 0 even after setStretchValue or applyStretchFactor, which only leave their lines.
    float getStretchValue() override
    {
        note("getStretchValue");
        return 0.0f;
    }
    bool isCombinationChanged() override
    {
        note("isCombinationChanged");
        return answer("isCombinationChanged");
    }
    float getRestrictedRangeXTolerance() override
    {
        note("getRestrictedRangeXTolerance");
        return 0.0f;
    }
    float getRestrictedRangeYTolerance() override
    {
        note("getRestrictedRangeYTolerance");
        return 0.0f;
    }
    // The command itself is neither touched nor mentioned in the line, so calls shows that a stop
    // was handled and with which flag, but not for which command.
    void handleStopCommand(USPI::DualLayeredCommandPtr&, bool a1) override { note("handleStopCommand", flag(a1)); }
    bool hasFabricFeedX() override
    {
        note("hasFabricFeedX");
        return answer("hasFabricFeedX");
    }
    bool hasNeedleBarClutch() override
    {
        note("hasNeedleBarClutch");
        return answer("hasNeedleBarClutch");
    }
    void updatePatternOrientation(std::int32_t a0) override { note("updatePatternOrientation", std::to_string(a0)); }
    // The answer depends on the name alone. initCombination with 1 and with 2 gives two different
    // lines but the same result, unless the test changes answers between the calls.
    bool initCombination(std::int32_t a0) override
    {
        note("initCombination", std::to_string(a0));
        return answer("initCombination");
    }
    void publishTieUpStitches() override { note("publishTieUpStitches"); }
    void refreshCoordinates() override { note("refreshCoordinates"); }
    bool isXGeometryFlagSet() override
    {
        note("isXGeometryFlagSet");
        return answer("isXGeometryFlagSet");
    }
    bool isSinglePatternMode() override
    {
        note("isSinglePatternMode");
        return answer("isSinglePatternMode");
    }
    bool isPatternRotated() override
    {
        note("isPatternRotated");
        return answer("isPatternRotated");
    }
    bool isImmediatelyBeforeStartRegistered() override
    {
        note("isImmediatelyBeforeStartRegistered");
        return answer("isImmediatelyBeforeStartRegistered");
    }
    bool isInSewingMode() override
    {
        note("isInSewingMode");
        return answer("isInSewingMode");
    }
    bool isLMSActive() override
    {
        note("isLMSActive");
        return answer("isLMSActive");
    }
    bool isMachineRunning() override
    {
        note("isMachineRunning");
        return answer("isMachineRunning");
    }
    bool isMsgBusSubscribed() override
    {
        note("isMsgBusSubscribed");
        return answer("isMsgBusSubscribed");
    }
    bool isNeedleBarClutchRequired() override
    {
        note("isNeedleBarClutchRequired");
        return answer("isNeedleBarClutchRequired");
    }
    bool isLengthControlModeActive() override
    {
        note("isLengthControlModeActive");
        return answer("isLengthControlModeActive");
    }
    bool isSnapShotWanted() override
    {
        note("isSnapShotWanted");
        return answer("isSnapShotWanted");
    }
    bool isTaperingActive() override
    {
        note("isTaperingActive");
        return answer("isTaperingActive");
    }
    bool isUpperFeedActivated() override
    {
        note("isUpperFeedActivated");
        return answer("isUpperFeedActivated");
    }
    void leaveCombinationMode() override { note("leaveCombinationMode"); }
    void reportSuitableSewingCoordinates(bool a0) override { note("reportSuitableSewingCoordinates", flag(a0)); }
    void setSewingWorkerMode(std::int32_t a0) override { note("setSewingWorkerMode", std::to_string(a0)); }
    void publishElementPointerIndex() override { note("publishElementPointerIndex"); }
    void refreshBusSubscription() override { note("refreshBusSubscription"); }
    void startCoordinateOutput() override { note("startCoordinateOutput"); }
    void enterEditing() override { note("enterEditing"); }
    void stopCoordinateOutput() override { note("stopCoordinateOutput"); }
    void notifyImmediatelyBeforeStart(std::int32_t a0) override
    {
        note("notifyImmediatelyBeforeStart", std::to_string(a0));
    }
    void notifyImmediatelyBeforeStartFailed(std::int32_t a0) override
    {
        note("notifyImmediatelyBeforeStartFailed", std::to_string(a0));
    }
    void notifyMachineStarted() override { note("notifyMachineStarted"); }
    void notifyMachineStopped() override { note("notifyMachineStopped"); }
    void notifyMaxDifferenceCoords(bool a0) override { note("notifyMaxDifferenceCoords", flag(a0)); }
    // The pointer is not followed, so the array may be null or of any length. The values behind it
    // cannot be checked through the record.
    void checkStrokeChange(const double*) override { note("checkStrokeChange"); }
    void setNeedleBarClutchInvolved(bool aInvolved) override { note("setNeedleBarClutchInvolved", flag(aInvolved)); }
    void changeParameter(const PARI::ParameterConstPtr& aParameter) override
    {
        note("changeParameter", parameterText(aParameter));
    }
    void passToSewingWorker(std::int32_t a0) override { note("passToSewingWorker", std::to_string(a0)); }
    void quitEditing() override { note("quitEditing"); }
    void setPatternChanged(std::int32_t a0) override { note("setPatternChanged", std::to_string(a0)); }
    void updateFromParameter(const PARI::ParameterConstPtr& aParameter) override
    {
        note("updateFromParameter", parameterText(aParameter));
    }
    void updateSidewayMotion(bool a0) override { note("updateSidewayMotion", flag(a0)); }
    bool publishThreadTension() override
    {
        note("publishThreadTension");
        return answer("publishThreadTension");
    }
    void setCoordinateOffset(std::int32_t a0) override { note("setCoordinateOffset", std::to_string(a0)); }
    void setCoordinateScale(std::int32_t a0) override { note("setCoordinateScale", std::to_string(a0)); }
    void checkNeedleBarRange(double aCoordinate) override { note("checkNeedleBarRange", number(aCoordinate)); }
    void setSuitableSewingCoordinates(bool a0) override { note("setSuitableSewingCoordinates", flag(a0)); }
    void activateInsertSecuringStitches(std::int32_t a0) override
    {
        note("activateInsertSecuringStitches", std::to_string(a0));
    }
    void deactivateInsertSecuringStitches() override { note("deactivateInsertSecuringStitches"); }
    void finishSewingWorkerMode() override { note("finishSewingWorkerMode"); }
    void switchProcessingToAlternative() override { note("switchProcessingToAlternative"); }
    void overrideSecuringStitchesForImmediatelyBeforeThreadCutter() override
    {
        note("overrideSecuringStitchesForImmediatelyBeforeThreadCutter");
    }
    void switchProcessingToRegular() override { note("switchProcessingToRegular"); }
    void abortProcessingAndSnapShot() override { note("abortProcessingAndSnapShot"); }
    void restartProcessing() override { note("restartProcessing"); }
    void registerImmediatelyBeforeStart() override { note("registerImmediatelyBeforeStart"); }
    void setTieUpStitchesActive(bool a0) override { note("setTieUpStitchesActive", flag(a0)); }
    void leaveSewingMode() override { note("leaveSewingMode"); }
    void releaseCurrentSnapShot() override { note("releaseCurrentSnapShot"); }
    void setTieUpStitches(std::int32_t a0) override { note("setTieUpStitches", std::to_string(a0)); }
    void requestFullSnapShot() override { note("requestFullSnapShot"); }
    void requestPatternSnapShotOf(std::int32_t aPatternIdx) override
    {
        note("requestPatternSnapShotOf", std::to_string(aPatternIdx));
    }
    void requestSnapShotAt(std::int32_t aPatternIdx, std::int32_t aSegmentIdx) override
    {
        note("requestSnapShotAt", std::to_string(aPatternIdx), std::to_string(aSegmentIdx));
    }
    void requestCompleteSnapShot() override { note("requestCompleteSnapShot"); }
    void resetStretchValue() override { note("resetStretchValue"); }
    void applySewingMode() override { note("applySewingMode"); }
    void revokeConditions() override { note("revokeConditions"); }
    void rewindProcessor(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx) override
    {
        note("rewindProcessor", std::to_string(aPatternIdx), std::to_string(aSegmentIdx), std::to_string(aActionIdx));
    }
    void rewind(std::int32_t aRewindType) override { note("rewind", std::to_string(aRewindType)); }
    void rewindStitchManager(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx) override
    {
        note("rewindStitchManager", std::to_string(aPatternIdx), std::to_string(aSegmentIdx),
             std::to_string(aActionIdx));
    }
    // Shares its operation name with the overload below. With an id and a flag the line has two
    // arguments, as in "requestParameterChange 256 1"; with a parameter object it has one, the
    // name or, failing that, the id.
    void requestParameterChange(std::int16_t aId, bool aValue) override
    {
        note("requestParameterChange", std::to_string(aId), flag(aValue));
    }
    void requestParameterChange(const PARI::ParameterConstPtr& aParameter) override
    {
        note("requestParameterChange", parameterText(aParameter));
    }
    void republishParameter(std::int16_t aId) override { note("republishParameter", std::to_string(aId)); }
    // Leaves only a line. The parameter is not added to published, which publishParameterChanged
    // alone fills, so its value cannot be checked afterwards.
    void publishParameterImmediately(const PARI::ParameterConstPtr& aParameter) override
    {
        note("publishParameterImmediately", parameterText(aParameter));
    }
    void sendSnapShotChange(std::int32_t a0, std::int32_t a1, std::int32_t a2) override
    {
        note("sendSnapShotChange", std::to_string(a0), std::to_string(a1), std::to_string(a2));
    }
    void setZRLInsertSecuringStitchesIsActive(bool a0) override
    {
        note("setZRLInsertSecuringStitchesIsActive", flag(a0));
    }
    void noOperationWithArgument(std::int32_t a0) override { note("noOperationWithArgument", std::to_string(a0)); }
    // The bool reference is neither written nor recorded; the caller keeps the value it passed in.
    void setHeadFrameButtonMode(std::int32_t aMode, bool&) override
    {
        note("setHeadFrameButtonMode", std::to_string(aMode));
    }
    void setXGeometryFlag(bool a0) override { note("setXGeometryFlag", flag(a0)); }
    void updateLengthControlMode() override { note("updateLengthControlMode"); }
    // No parameter comes out of this call: published stays as it is and no publishParameterChanged
    // line follows.
    void publishBusParameters(bool aForce) override { note("publishBusParameters", flag(aForce)); }
    void setMsgBusAllowed(bool a0) override { note("setMsgBusAllowed", flag(a0)); }
    void setStretchValue(float a0) override { note("setStretchValue", number(a0)); }
    void setMyWaitForLMS(bool a0) override { note("setMyWaitForLMS", flag(a0)); }
    void setNeedleBarClutchState(bool a0) override { note("setNeedleBarClutchState", flag(a0)); }
    void setCombinationChanged(bool a0) override { note("setCombinationChanged", flag(a0)); }
    void setRestrictedRangeX(const PARI::ParameterConstPtr& aParameter) override
    {
        note("setRestrictedRangeX", parameterText(aParameter));
    }
    // Lower limit first, without a check that it is the smaller one: -4.5 and 4.5 give
    // "setRestrictedRangeXLimits -4.5 4.5".
    void setRestrictedRangeXLimits(double aMin, double aMax) override
    {
        note("setRestrictedRangeXLimits", number(aMin), number(aMax));
    }
    void setSnapShotWanted(bool a0) override { note("setSnapShotWanted", flag(a0)); }
    void setPrimaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter) override
    {
        note("setPrimaryCoordinateParameter", parameterText(aParameter));
    }
    void setSecondaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter) override
    {
        note("setSecondaryCoordinateParameter", parameterText(aParameter));
    }
    void setTestPin1(bool a0) override { note("setTestPin1", flag(a0)); }
    void setTestPin2(bool a0) override { note("setTestPin2", flag(a0)); }
    // One answer serves all ids, and without an entry it is false. The real controller also
    // answers true for ids that have no function, so a test that relies on that has to set the
    // entry.
    bool activateVirtualFunction(std::int16_t aParameterId, bool a1) override
    {
        note("activateVirtualFunction", std::to_string(aParameterId), flag(a1));
        return answer("activateVirtualFunction");
    }
    bool updateRestrictedRangeX(bool a0) override
    {
        note("updateRestrictedRangeX", flag(a0));
        return answer("updateRestrictedRangeX");
    }
    void unregisterImmediatelyBeforeStart() override { note("unregisterImmediatelyBeforeStart"); }
    void resetCurrentStitch() override { note("resetCurrentStitch"); }
    void setCoordinateIndex(std::int32_t a0) override { note("setCoordinateIndex", std::to_string(a0)); }
    void valueFromLMSReceived() override { note("valueFromLMSReceived"); }
    void requestPatternSnapShot(bool aComplete, std::int32_t aPatternIdx, bool aAll) override
    {
        note("requestPatternSnapShot", flag(aComplete), std::to_string(aPatternIdx), flag(aAll));
    }
    void notifyPresserFootChanged() override { note("notifyPresserFootChanged"); }
    void forceNotification() override { note("forceNotification"); }
    void updateProcessorState() override { note("updateProcessorState"); }
    void updateProcessorValue(bool a0) override { note("updateProcessorValue", flag(a0)); }
    bool isRestartPending() override
    {
        note("isRestartPending");
        return answer("isRestartPending");
    }
    // The flag is part of the line, "isElementRotated 1", but not of the lookup. takeActions drops
    // the line despite its argument, because only the beginning counts.
    bool isElementRotated(bool aOutsideCombinationMode) override
    {
        note("isElementRotated", flag(aOutsideCombinationMode));
        return answer("isElementRotated");
    }
    bool isProcessorDeclutchForced() override
    {
        note("isProcessorDeclutchForced");
        return answer("isProcessorDeclutchForced");
    }
    void setDeclutchForced(bool a0) override { note("setDeclutchForced", flag(a0)); }
    void notifyNeedleBarRangeState(bool aWithinRange) override
    {
        note("notifyNeedleBarRangeState", flag(aWithinRange));
    }
    void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter) override
    {
        note("notifyOrientationAngle", parameterText(aParameter));
    }
    void selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter) override
    {
        note("selectThreadTensionStrategy", parameterText(aParameter));
    }
    void selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter) override
    {
        note("selectDirectionalThreadTensionStrategy", parameterText(aParameter));
    }
    void setTieUpStrategy(const PARI::ParameterConstPtr& aParameter) override
    {
        note("setTieUpStrategy", parameterText(aParameter));
    }
    void releaseDedicatedTieUpStitches(std::int32_t aCount) override
    {
        note("releaseDedicatedTieUpStitches", std::to_string(aCount));
    }
    // Index first, then the factor: 2 and 1.5 give "applyStretchFactor 2 1.5".
    void applyStretchFactor(std::int32_t aPatternIdx, float aFactor) override
    {
        note("applyStretchFactor", std::to_string(aPatternIdx), number(aFactor));
    }
    void refreshStitchSnapShot() override { note("refreshStitchSnapShot"); }
    void refreshStitchSnapShotFrom(std::int32_t aPatternIdx) override
    {
        note("refreshStitchSnapShotFrom", std::to_string(aPatternIdx));
    }
    // Begin and end are not counted against each other; a missing or doubled end shows only in the
    // sequence of lines.
    void beginFunctionChain() override { note("beginFunctionChain"); }
    void endFunctionChain() override { note("endFunctionChain"); }
    void setPresserFootPositionFlag(bool a0) override { note("setPresserFootPositionFlag", flag(a0)); }
    void notifyPatternValue(std::int32_t aValue) override { note("notifyPatternValue", std::to_string(aValue)); }
    void reprocessCurrentCommand() override { note("reprocessCurrentCommand"); }
    void resetStoredScale() override { note("resetStoredScale"); }
    void adoptProcessorCoords() override { note("adoptProcessorCoords"); }
    void resetTieUpStitches() override { note("resetTieUpStitches"); }
    void applyDeclutchDemand() override { note("applyDeclutchDemand"); }
    void restoreDeclutch() override { note("restoreDeclutch"); }
    void prepareForNewCombination() override { note("prepareForNewCombination"); }
    // The text is appended as it is, without quotes. An empty recommendation leaves a line that
    // ends in a blank, and blanks inside the text cannot be told from those between arguments.
    void notifyPresserFootRecommendation(const std::string& aRecommendation) override
    {
        note("notifyPresserFootRecommendation", aRecommendation);
    }
    void requestMaxDifferenceRecalc(bool aFlag) override { note("requestMaxDifferenceRecalc", flag(aFlag)); }
    void processValue(const PARI::ParameterConstPtr& aParameter) override
    {
        note("processValue", parameterText(aParameter));
    }
    void releaseCompleteSnapShot() override { note("releaseCompleteSnapShot"); }
    void applyUpperFeedYFactor() override { note("applyUpperFeedYFactor"); }
    void notifyEnterAbsoluteCoordsActive() override { note("notifyEnterAbsoluteCoordsActive"); }

private:
    // The arguments have to arrive as std::string, since a blank literal is put in front of them
    // with +; a plain character pointer would not compile. They are converted before the call, so
    // with recording off the line and its storage are saved, but not the conversions.
    template <class... Arguments>
    void note(const char* operation, const Arguments&... arguments)
    {
        if (!recording) {
            return;
        }
        // The fold below appends the arguments from left to right, each after one blank. With no
        // arguments it expands to nothing and the line is the bare name.
        std::string line = operation;
        ((line += " " + arguments), ...);
        calls.push_back(line);
    }
    bool answer(const char* operation) const
    {
        // find works in this const function and adds no entry, as operator[] would. The map's
        // transparent comparison takes the character pointer without building a string. A name
        // missing from answers and one set to false look the same here, so a misspelled key shows
        // up only as an unexpected false.
        const auto found = answers.find(operation);
        return found != answers.end() && found->second;
    }
    static std::string flag(bool value) { return value ? "1" : "0"; }
    // %g keeps six significant digits and drops trailing zeros. A float 47.6, which widens to
    // about 47.599998, appears as "47.6", and two values that differ only beyond the sixth digit
    // give the same text.
    static std::string number(double value) { return SERI::formatDouble("%g", value); }
    // Names the parameter but not its value, so two changes of one parameter to different values
    // give equal lines; for publishParameterChanged the values can be read from published.
    static std::string parameterText(const PARI::ParameterConstPtr& parameter)
    {
        // Has to come before the id is read, because a null pointer has no parameter to ask.
        if (parameter.isNull()) {
            return "null";
        }
        // The lookup takes a 16-bit id, hence the cast. An id without a name is written as its
        // number, so the line never lacks the argument.
        const char* name = PARI::CParamInfo::getName(static_cast<std::int16_t>(parameter->getId()));
        return name != nullptr ? name : std::to_string(parameter->getId());
    }
};

} // namespace swctest
