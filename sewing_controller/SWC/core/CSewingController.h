/*
 * Declares one class that turns calls on the ISewingController interface into work on member
 * objects, so a change of mode or parameter passes through its mode flags and its pointers to the
 * current parts. Order matters: construction builds the parts, startBehavior then makes the
 * key-function adapters, and the activateVF methods need those adapters. Two enums index the
 * tables behind the keys, one for functions and one for adapters, because a function may need two
 * adapters. The activation flags are static and outlive a controller, while all other state
 * belongs to one object.
 */
#pragma once
// The facade of the sewing controller: it builds and owns the objects that do the sewing work
// (combination starter, configuration, main-drive and sewing-worker strategies, operation set,
// function-chain securing, length-measurement callback, stitch snapshot, bus client, the batched
// parameter publishing and the sewing-coordinates condition item), registers itself as the user of
// the stitch-pattern processor and runs the start, stop and mode sequences. The others reach each
// other through its operations (ISewingController).
// Thread: the sewing-controller manager's; every operation runs there, and it takes no lock.
// Created and deleted by the mode changer; the stitch manager and the manager are borrowed.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "sewing_controller/SWC/core/CSwcConditionItemStateChangedSender.h"
#include "sewing_controller/SWC/core/CSwcMsgParameterChangedQueue.h"
#include "sewing_controller/SWC/core/ISewingController.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The types declared ahead here appear below just as pointers or references, so their headers stay
// out of this one. Deleting such an object or calling into it needs the full type, which is why
// that work belongs in the source file. Types used below without a declaration here, such as
// CStitchManager and CSwcMainDrive, arrive through the includes.
class FwThread;

namespace IOPI {
class IDigitalOutput;
}
namespace PARI {
class CPublicParamSetPacker;
}
namespace USPI {
class IUniversalSewingProcessorParameterObserver;
}
namespace VFM {
class CKeyCodeHandler;
}

namespace SWC {

class ASwcObject;
class CControlInputCB;
class COperationAdapter;
class CSewingControllerCB;
class CSewingControllerMGR;
class CStateOutputCB;
class CSwcLogicalAxis;
class CSwcMainDriveComposition;
class CSwcMsgBusClient;
class CSwcNeedlePositionXObserver;
class CSwcOperations;
class CSwcSewingWorker;
class CSwcSewingWorkerDualLayerCoords;

// The two sender bases make the controller itself a source of both parameter messages, beside its
// role as ISewingController. Almost all public methods are overrides, so a changed signature has
// to be changed in the interface too, or the override keyword stops the build.
class CSewingController : public ISewingController,
                          public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                          public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // The two helpers are the controller's own; their names as the controller knows them.
    using CSwcMsgParameterChangedQueue = SWC::CSwcMsgParameterChangedQueue;
    using CSwcConditionItemStateChangedSender = SWC::CSwcConditionItemStateChangedSender;

    // The functions the controller binds to machine keys, each with its class-wide activation flag.
    enum EVirtualFunction {
        // The values serve as indexes into ourActivated, so they have to stay contiguous from 0.
        // This one is 0 and eVFSegmentChange is 8.
        eVFActionTemporaryImmediatelyInsertSecuringStitches,
        eVFBackSteppingPressedReleased,
        eVFFunctionChainSecuring,
        eVFFunctionChainTemporaryBreakAtEnd,
        eVFPatternRewind,
        eVFPatternTemporaryBreakAtEnd,
        eVFReverseSewingStartStop,
        eVFReverseSteppingPressedReleased,
        eVFSegmentChange,
        // Has to stay last, since it gives ourActivated its size: nine functions, 0 to 8, make it
        // 9. It is no function itself, and used as an index it would read one past the end.
        eVirtualFunctionCount
    };

    // Builds everything it owns on the calling thread, which must be a framework thread (the
    // sewing-controller manager's). The processor manager must exist and have its processor, and
    // both arguments must be given (assertions). aName names the controller's public parameter set.
    CSewingController(const std::string& aName, CStitchManager* aStitchManager, CSewingControllerMGR* aManager);
    // Deletes the owned objects before the configuration they use, then the rest (see NOTE 1).
    ~CSewingController() override;

    // The object holds raw pointers that its destructor deletes, so a copy would delete the same
    // parts a second time. Declaring the copy operations deleted also keeps the compiler from
    // generating move operations, so a controller stays at one address, which matters to whatever
    // has it registered as a user.
    CSewingController(const CSewingController&) = delete;
    CSewingController& operator=(const CSewingController&) = delete;

    void requestSnapShot(bool aComplete, std::int32_t aPatternIdx, bool, bool) override;
    void notifyLMSLength(float aLength) override;
    void publishParameterChanged(const PARI::ParameterConstPtr& aParameter) override;
    void abortProcessing() override;
    void noOperation() override;
    bool updateActuationPositions() override;
    void confirmReadyForStart(bool) override;
    void setConditionsForZRLMode() override;
    void setConditionsForFreeHandSewingMode() override;
    void setConditionsForServiceBalanceAdjustmentMode() override;
    void setConditionsForSewingMode() override;
    void terminateSewing() override;
    // Paired with enableFunctionChainSecuring. Like the other disable, hold, stop and enter
    // operations here, it returns no guard object that would undo it, so a sequence that calls it
    // has to reach the partner on its early exits too.
    void disableFunctionChainSecuring() override;
    // Paired with releaseBusMessages, which the caller has to call itself.
    void holdBusMessages() override;
    // Paired with restartParameterChangedQueue. The flags sent by publishFlag go through this
    // queue, so a stop concerns them as well as parameters queued by others.
    void stopParameterChangedQueue() override;
    void disableInsertSecuringStitchesInSingleMode() override;
    void disableStart() override;
    void clearGenericAxisFlag() override;
    void setGenericAxisFlag() override;
    void enterSilentMode() override;
    bool isSewingControllerAvailable() override;
    void exitSilentMode() override;
    // Has to run before the first activation of a key function. It makes the adapters through
    // createVirtualFunctionAdapters, and until then each slot of myAdapters is null and there is
    // nothing to register with the key-code handler.
    bool startBehavior() override;
    bool prepareZRLFreeHandSewingMode() override;
    bool prepareZRLSewingMode() override;
    bool unregisterSewingWorker() override;
    bool prepareSewingMode() override;
    void setConditionsForThreadlessStitchingMode() override;
    void traceParameterProvider() override;
    bool readConfiguration() override;
    // This and the next two registrations choose a drive for a mode. There is one pointer for the
    // drive in use, myCurrentMainDrive, so a mode change replaces the drive and does not add a
    // second one.
    void registerMainDriveForZRL() override;
    void registerMainDriveForZRLFreeHandSewing() override;
    void registerMainDriveForRegularSewing() override;
    void revokeSpeedRestriction() override;
    void revokeConditionsForThreadlessStitchingMode() override;
    void setSpeedRestriction(std::int32_t aSpeed) override;
    void unregisterMainDrive() override;
    void updateCurrentStitch(std::int32_t aParameterId, bool aImmediately) override;
    void updatePresserFootPressure(float aPressure) override;
    void updateThreadTension() override;
    void updateUpperFeedY() override;
    void enableFunctionChainSecuring() override;
    void releaseBusMessages() override;
    void restartParameterChangedQueue() override;
    void enableInsertSecuringStitchesInSingleMode() override;
    void enableStart() override;
    void enterSinglePatternMode() override;
    void exitSinglePatternMode() override;
    void unsubscribeBusMessages() override;
    void forceProcessTrigger() override;
    MSBI::CSewCombinationStitches* updateSnapShotRanges(bool aApply) override;
    // The name comes back through the reference, so the caller supplies the string and keeps it;
    // no pointer into the controller's own data is handed out.
    void getCombinationName(std::string& aName) override;
    void getCurrentPatternName(std::string& aName) override;
    void getCurrentSegmentName(std::string& aName) override;
    // Gives two results: the size through aSize and a separate bool. Test the bool before using
    // aSize, and initialise the variable before the call, so that a false answer can't lead to
    // reading an unset value.
    bool getDragAndDropRegularSize(std::int32_t& aSize) override;
    bool getElongationProcessDelayTime(std::int32_t& aDelayMs) override;
    CStitchManager* getItsCStitchManager() override;
    CSwcCombinationStarter* getItsCSwcCombinationStarter() override;
    CSwcConfiguration* getItsCSwcConfiguration() override;
    CSwcFunctionChainSecuring* getItsCSwcFunctionChainSecuring() override;
    CSwcLMSSensorCB* getItsCSwcLMSSensorCB() override;
    CSwcMainDrive* getItsCSwcMainDrive() override;
    CSwcStitchSnapShot* getItsCSwcStitchSnapShot() override;
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override;
    float getStretchValue() override;
    bool isCombinationChanged() override;
    float getRestrictedRangeXTolerance() override;
    float getRestrictedRangeYTolerance() override;
    // The command pointer is passed by non-const reference, so the call can replace or clear the
    // caller's own pointer. Code that still needs the original command afterwards has to keep a
    // copy of the pointer first.
    void handleStopCommand(USPI::DualLayeredCommandPtr& aCommand, bool) override;
    bool hasFabricFeedX() override;
    bool hasNeedleBarClutch() override;
    void updatePatternOrientation(std::int32_t) override;
    bool initCombination(std::int32_t) override;
    void publishTieUpStitches() override;
    void refreshCoordinates() override;
    bool isXGeometryFlagSet() override;
    bool isSinglePatternMode() override;
    bool isPatternRotated() override;
    bool isImmediatelyBeforeStartRegistered() override;
    bool isInSewingMode() override;
    bool isLMSActive() override;
    bool isMachineRunning() override;
    bool isMsgBusSubscribed() override;
    bool isNeedleBarClutchRequired() override;
    bool isLengthControlModeActive() override;
    bool isSnapShotWanted() override;
    bool isTaperingActive() override;
    bool isUpperFeedActivated() override;
    void leaveCombinationMode() override;
    void reportSuitableSewingCoordinates(bool) override;
    void setSewingWorkerMode(std::int32_t) override;
    void publishElementPointerIndex() override;
    void refreshBusSubscription() override;
    void startCoordinateOutput() override;
    void enterEditing() override;
    void stopCoordinateOutput() override;
    void notifyImmediatelyBeforeStart(std::int32_t) override;
    void notifyImmediatelyBeforeStartFailed(std::int32_t) override;
    void notifyMachineStarted() override;
    void notifyMachineStopped() override;
    void notifyMaxDifferenceCoords(bool) override;
    // A bare pointer carries no element count, so the signature can't tell one value from an
    // array. Caller and implementation have to agree on the number of elements, and the compiler
    // won't notice a mismatch.
    void checkStrokeChange(const double* aDelta) override;
    void setNeedleBarClutchInvolved(bool aInvolved) override;
    void changeParameter(const PARI::ParameterConstPtr& aParameter) override;
    void passToSewingWorker(std::int32_t) override;
    void quitEditing() override;
    void setPatternChanged(std::int32_t) override;
    void updateFromParameter(const PARI::ParameterConstPtr& aParameter) override;
    void updateSidewayMotion(bool) override;
    bool publishThreadTension() override;
    void setCoordinateOffset(std::int32_t) override;
    void setCoordinateScale(std::int32_t) override;
    void checkNeedleBarRange(double aCoordinate) override;
    void setSuitableSewingCoordinates(bool) override;
    void activateInsertSecuringStitches(std::int32_t) override;
    void deactivateInsertSecuringStitches() override;
    void finishSewingWorkerMode() override;
    void switchProcessingToAlternative() override;
    void overrideSecuringStitchesForImmediatelyBeforeThreadCutter() override;
    void switchProcessingToRegular() override;
    void abortProcessingAndSnapShot() override;
    void restartProcessing() override;
    void registerImmediatelyBeforeStart() override;
    void setTieUpStitchesActive(bool) override;
    void leaveSewingMode() override;
    void releaseCurrentSnapShot() override;
    void setTieUpStitches(std::int32_t) override;
    void requestFullSnapShot() override;
    void requestPatternSnapShotOf(std::int32_t aPatternIdx) override;
    void requestSnapShotAt(std::int32_t aPatternIdx, std::int32_t aSegmentIdx) override;
    void requestCompleteSnapShot() override;
    void resetStretchValue() override;
    void applySewingMode() override;
    void revokeConditions() override;
    // Takes the same three indexes in the same order as rewindStitchManager. Processor and stitch
    // manager are rewound by separate calls, so to bring both to one place, pass both the same
    // pattern, segment and action. The arguments share one type, and a swapped pair compiles.
    void rewindProcessor(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx) override;
    void rewind(std::int32_t aRewindType) override;
    void rewindStitchManager(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx) override;
    // For boolean parameters only: a number given as aValue converts silently, so 5 would arrive
    // as true. Other kinds of value go through the overload that takes a ParameterConstPtr.
    void requestParameterChange(std::int16_t aId, bool aValue) override;
    void requestParameterChange(const PARI::ParameterConstPtr& aParameter) override;
    void republishParameter(std::int16_t aId) override;
    void publishParameterImmediately(const PARI::ParameterConstPtr& aParameter) override;
    void sendSnapShotChange(std::int32_t, std::int32_t, std::int32_t) override;
    void setZRLInsertSecuringStitchesIsActive(bool) override;
    void noOperationWithArgument(std::int32_t) override;
    // aFlag is a non-const reference, so the call needs a real variable and may change it; a
    // literal true or false does not compile.
    void setHeadFrameButtonMode(std::int32_t aMode, bool& aFlag) override;
    void setXGeometryFlag(bool) override;
    void updateLengthControlMode() override;
    void publishBusParameters(bool aForce) override;
    void setMsgBusAllowed(bool) override;
    void setStretchValue(float) override;
    void setMyWaitForLMS(bool) override;
    void setNeedleBarClutchState(bool) override;
    void setCombinationChanged(bool) override;
    void setRestrictedRangeX(const PARI::ParameterConstPtr& aParameter) override;
    // Both limits are doubles, so the compiler accepts them in either order. The minimum goes
    // first.
    void setRestrictedRangeXLimits(double aMin, double aMax) override;
    void setSnapShotWanted(bool) override;
    void setPrimaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter) override;
    void setSecondaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter) override;
    void setTestPin1(bool) override;
    void setTestPin2(bool) override;
    // aParameterId is a parameter id and not an EVirtualFunction value. The enum is unscoped and
    // converts to an integer without a warning being required, so eVFSegmentChange passed here
    // would compile and be taken as parameter 8.
    bool activateVirtualFunction(std::int16_t aParameterId, bool) override;
    bool updateRestrictedRangeX(bool) override;
    void unregisterImmediatelyBeforeStart() override;
    void resetCurrentStitch() override;
    void setCoordinateIndex(std::int32_t) override;
    void valueFromLMSReceived() override;
    // The order of the arguments needs care, because bool and integer convert into each other. A
    // call with (3, true, false) compiles, but arrives as aComplete true and aPatternIdx 1 instead
    // of pattern 3.
    void requestPatternSnapShot(bool aComplete, std::int32_t aPatternIdx, bool aAll) override;
    void notifyPresserFootChanged() override;
    void forceNotification() override;
    void updateProcessorState() override;
    void updateProcessorValue(bool) override;
    bool isRestartPending() override;
    bool isElementRotated(bool aOutsideCombinationMode) override;
    bool isProcessorDeclutchForced() override;
    void setDeclutchForced(bool) override;
    void notifyNeedleBarRangeState(bool aWithinRange) override;
    void notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter) override;
    void selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter) override;
    void selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter) override;
    void setTieUpStrategy(const PARI::ParameterConstPtr& aParameter) override;
    void releaseDedicatedTieUpStitches(std::int32_t aCount) override;
    void applyStretchFactor(std::int32_t aPatternIdx, float aFactor) override;
    void refreshStitchSnapShot() override;
    void refreshStitchSnapShotFrom(std::int32_t aPatternIdx) override;
    void beginFunctionChain() override;
    void endFunctionChain() override;
    void setPresserFootPositionFlag(bool) override;
    void notifyPatternValue(std::int32_t aValue) override;
    void reprocessCurrentCommand() override;
    void resetStoredScale() override;
    void adoptProcessorCoords() override;
    void resetTieUpStitches() override;
    void applyDeclutchDemand() override;
    void restoreDeclutch() override;
    void prepareForNewCombination() override;
    void notifyPresserFootRecommendation(const std::string& aRecommendation) override;
    void applyUpperFeedYFactor() override;
    void notifyEnterAbsoluteCoordsActive() override;
    void requestMaxDifferenceRecalc(bool aFlag) override;
    void processValue(const PARI::ParameterConstPtr& aParameter) override;
    void releaseCompleteSnapShot() override;

    // The functions' activation (the class-wide flags say which are registered with the key-code
    // handler). True when the function has its adapters; pattern rewind and reverse stepping have
    // none and answer false.
    bool activateVFActionTemporaryImmediatelyInsertSecuringStitches(bool aActivate);
    // One function with two adapters, one for the press and one for the release. Both hang on the
    // single flag eVFBackSteppingPressedReleased, so they are switched on and off together.
    bool activateVFBackSteppingPressedReleased(bool aActivate);
    bool activateVFFunctionChainSecuring(bool aActivate);
    bool activateVFFunctionChainTemporaryBreakAtEnd(bool aActivate);
    bool activateVFPatternRewind(bool aActivate);
    bool activateVFPatternTemporaryBreakAtEnd(bool aActivate);
    bool activateVFReverseSewingStartStop(bool aActivate);
    bool activateVFReverseSteppingPressedReleased(bool aActivate);
    bool activateVFSegmentChange(bool aActivate);
    // The nine adapters, registering nothing; made by startBehavior.
    void createVirtualFunctionAdapters();
    // Deactivates and deletes the adapters of reverse sewing, segment change, the two temporary
    // breaks at the end and the immediate securing stitches.
    void releaseVirtualFunctionAdapters();
    void activateVirtualFunctionsForZRLFreeHandSewing();
    void activateVirtualFunctionsForZRLSewing();
    void activateVirtualFunctionsForSewing();

    // The sequences' own steps.
    void registerSewingWorker();
    void applyCombinationMode();
    // Writes the parameter into the processor's control link; false when the link refuses it (or
    // there is no processor).
    bool forceCombinationMode(const PARI::ParameterConstPtr& aParameter);
    // Belongs to myFirstPreparationPending, which starts true in each new controller, so the step
    // concerns the first preparation of this object and not the first in the process.
    void completeFirstPreparation();
    void publishAxisRanges();

    // The class-wide activation flags; never reset by the controller (one controller per process).
    static bool isVirtualFunctionActive(EVirtualFunction aFunction);
    // For tests that run several controllers in one process: every flag back to false.
    static void resetVirtualFunctionFlags();

    // For tests and the monitor.
    CSwcSewingWorker* getItsCSwcSewingWorker() const { return myCurrentSewingWorker; }
    // This getter and its neighbours hand out the stored pointer as it is. The object remains the
    // controller's, so callers must not delete it or keep it beyond the controller's life.
    CSwcMsgBusClient* getItsCSwcMsgBusClient() const { return myBusClient; }
    CSwcOperations* getItsCSwcOperations() const { return myOperations; }
    CSwcMsgParameterChangedQueue* getItsCSwcMsgParameterChangedQueue() const { return myParameterQueue; }
    VFM::CKeyCodeHandler* getItsCKeyCodeHandler() const { return myKeyCodeHandler; }
    bool isFirstPreparationPending() const { return myFirstPreparationPending; }
    bool isZRLMode() const { return myZRLMode; }
    bool isSnapShotReleasePending() const { return mySnapShotReleasePending; }

private:
    // Indexes of the slots in myAdapters. They are numbered apart from EVirtualFunction because a
    // pressed/released or start/stop function takes two slots: reverse sewing is function 6 but
    // has slots 0 and 1. The two enums must not be used in each other's place.
    enum EAdapter {
        eAdapterReverseSewingStart,
        eAdapterReverseSewingStop,
        eAdapterBackSteppingPressed,
        eAdapterBackSteppingReleased,
        eAdapterSegmentChange,
        eAdapterPatternTemporaryBreakAtEnd,
        eAdapterFunctionChainSecuring,
        eAdapterFunctionChainPatternTemporaryBreakAtEnd,
        eAdapterActionTemporaryImmediatelyInsertSecuringStitches,
        // From here on the slots belong to pattern rewind and reverse stepping, which have no
        // adapters. The nine slots before this one, 0 to 8, are those that
        // createVirtualFunctionAdapters fills.
        eAdapterPatternRewind,
        eAdapterReverseSteppingPressed,
        eAdapterReverseSteppingReleased,
        // Has to stay last, since it sizes myAdapters: twelve slots, 0 to 11.
        eAdapterCount
    };

    // One adapter or two, each with its code (0: none).
    struct SVirtualFunctionBinding {
        // Selects the flag in ourActivated, one for the whole binding even when it has two
        // adapters.
        EVirtualFunction function;
        // Only the pointer is stored, so the text has to outlive the binding; a string literal
        // does.
        const char* name;
        EAdapter first;
        std::int32_t firstCode;
        // EAdapter has no value for "no adapter", and 0 is a real one, eAdapterReverseSewingStart.
        // A binding with a single adapter is therefore recognised by secondCode being 0, and this
        // field must not be read before that test.
        EAdapter second;
        std::int32_t secondCode;
    };

    // The family's one behaviour, told in NOTE 2.
    bool activateVirtualFunctionBinding(const SVirtualFunctionBinding& aBinding, bool aActivate);
    // Takes the slot and not the pointer, which lets the array entry be cleared together with the
    // object. A stale pointer left in the slot would be picked up by the next activation.
    void deleteAdapter(EAdapter aAdapter);
    // Adds to the owned-object list and answers the object.
    template <class T>
    T* own(T* aObject);
    // Dereferences without a test, so it may be called only where myProcessor is known to be set.
    // Code that has to cope with a missing processor, as forceCombinationMode does, must look at
    // the pointer first. The method is const but gives a changeable processor, since const covers
    // the pointer and not what it points to.
    USPI::IUniversalSewingProcessor& processor() const { return *myProcessor; }
    // Publishes a boolean parameter through the queue.
    void publishFlag(std::uint16_t aId, bool aValue);
    // The trace of setMsgBusAllowed.
    void traceBusAllowed(bool aAllowed, const char* aWhen);
    // Static, so it depends on the name alone and can be called during construction, before the
    // other members are filled.
    static IOPI::IDigitalOutput* findTestPin(const std::string& aName);
    // The length of one step of the axis in millimetres; 0.1 when the axis has no step span.
    static float stepSize(CSwcLogicalAxis* aAxis);

    // Starts true, unlike most flags here, because a new controller has not been prepared yet.
    bool myFirstPreparationPending = true;
    bool myZRLMode = false;
    bool mySnapShotReleasePending = false;
    bool myXGeometryFlag = false;
    bool mySinglePatternMode = false;
    bool myImmediatelyBeforeStartRegistered = false;
    // Also starts true, so snapshots count as wanted until someone clears the flag.
    bool mySnapShotWanted = true;
    float myStretchValue = -1.0f;
    bool myCombinationChanged = false;
    // Filled through own(), which returns the object in its concrete type so that one statement
    // can both list it and set the typed member. The typed pointers below may thus point to
    // objects listed here, and deleting such an object through its member as well would free it
    // twice. Borrowed objects must stay out of the list.
    std::vector<ASwcObject*> myOwnedObjects;
    CControlInputCB* myControlInputCB = nullptr;
    VFM::CKeyCodeHandler* myKeyCodeHandler = nullptr;
    PARI::CPublicParamSetPacker* myParamSetPacker = nullptr;
    CSewingControllerCB* myProcessorCB = nullptr;
    CStateOutputCB* myStateOutputCB = nullptr;
    // Borrowed, so it must never be passed to own(), and it has to outlive the controller.
    CStitchManager* myStitchManager = nullptr;
    CSwcCombinationStarter* myCombinationStarter = nullptr;
    CSwcConditionItemStateChangedSender* myConditionItemSender = nullptr;
    // The owned objects use the configuration up to their own deletion, so it has to be deleted
    // after them.
    CSwcConfiguration* myConfiguration = nullptr;
    CSwcFunctionChainSecuring* myFunctionChainSecuring = nullptr;
    CSwcLMSSensorCB* myLMSSensorCB = nullptr;
    // The drive in use, separate from myMainDriveComposition, which is kept under its own pointer.
    // Null until a drive is put in, so code that can run before a registration has to test it.
    CSwcMainDrive* myCurrentMainDrive = nullptr;
    CSwcMainDriveComposition* myMainDriveComposition = nullptr;
    CSwcMsgBusClient* myBusClient = nullptr;
    CSwcMsgParameterChangedQueue* myParameterQueue = nullptr;
    CSwcNeedlePositionXObserver* myNeedlePositionXObserver = nullptr;
    CSwcOperations* myOperations = nullptr;
    // The worker in use. It starts null, and getItsCSwcSewingWorker passes it on untested, so its
    // callers have to allow for null.
    CSwcSewingWorker* myCurrentSewingWorker = nullptr;
    CSwcSewingWorkerDualLayerCoords* myDualLayerSewingWorker = nullptr;
    CSwcStitchSnapShot* myStitchSnapShot = nullptr;
    USPI::IUniversalSewingProcessorParameterObserver* myControlInputObserver = nullptr;
    IOPI::IDigitalOutput* myTestPin1 = nullptr;
    IOPI::IDigitalOutput* myTestPin2 = nullptr;
    CSewingControllerMGR* myManager = nullptr;
    USPI::IUniversalSewingProcessorParameterObserver* myStateOutputObserver = nullptr;
    USPI::IUniversalSewingProcessor* myProcessor = nullptr;
    // The empty braces set all twelve slots to null, which lets code tell an adapter that was made
    // from one that was not. Of the nine that get filled, releaseVirtualFunctionAdapters deletes
    // six; the two for back stepping and the one for function-chain securing are not among them.
    std::array<COperationAdapter*, eAdapterCount> myAdapters = {};

    // Indexed by EVirtualFunction. Being static, it keeps its values when a controller is deleted,
    // so a second controller in the same process starts with the flags the first one left;
    // resetVirtualFunctionFlags clears them between tests.
    static std::array<bool, eVirtualFunctionCount> ourActivated;
};

} // namespace SWC
