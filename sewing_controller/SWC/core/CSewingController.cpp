/*
 * Builds the parts of the sewing controller, ties them together and passes calls on between the
 * stitch-pattern processor, the sewing worker, the main drive, the operations, the bus client and
 * the snapshot. The constructor creates the parts and registers with the processor; startBehavior
 * starts their statecharts, creates the key adapters and fetches the observers, so it has to run
 * before a sewing mode is prepared. Preparing a mode registers those observers, switches the key
 * functions, prepares processor and worker, and then publishes the axis ranges. Values for the
 * rest of the system leave through a queue or straight through a message sender. Flags for
 * single-pattern mode, a changed combination, ZRL mode and a pending snapshot release carry
 * decisions from one call to a later one.
 */
#include "sewing_controller/SWC/core/CSewingController.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwThread.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/VFM/CKeyCodeHandler.h"
#include "io/VFM/VirtualFunctionCodes.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "sewing_controller/SWC/core/CControlInputCB.h"
#include "sewing_controller/SWC/operations/in/CInOperation.h"
#include "sewing_controller/SWC/operations/COperationAdapter.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CSewingControllerCB.h"
#include "sewing_controller/SWC/core/CSewingControllerMGR.h"
#include "sewing_controller/SWC/core/CStateOutputCB.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplier.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierAddOnStitches.h"
#include "sewing_controller/SWC/road/CSwcCommandSupplierTieUpStitches.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/modes/CSwcMainDriveComposition.h"
#include "sewing_controller/SWC/core/CSwcMsgBusClient.h"
#include "sewing_controller/SWC/axes/CSwcNeedlePositionXObserver.h"
#include "sewing_controller/SWC/operations/CSwcOperations.h"
#include "sewing_controller/SWC/road/CSwcSewingWorkerDualLayerCoords.h"
#include "sewing_controller/SWC/core/CSwcStitchSnapShot.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USP/commands/CDov2003CommandSupplier.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorMGR.h"

#include <cmath>
#include <vector>

namespace SWC {

namespace {

// Dictionary ids of what the controller reads and publishes.
constexpr std::uint16_t kSewBalanceX = 12;                        // SEW_BALANCE_X
constexpr std::uint16_t kSewThreadTension = 14;                   // SEW_THREAD_TENSION
constexpr std::uint16_t kSewSegmentChange = 20;                   // SEW_SEGMENT_CHANGE
constexpr std::uint16_t kSewXAxisResolution = 72;                 // SEW_X_AXIS_RESOLUTION
constexpr std::uint16_t kSewYAxisResolution = 73;                 // SEW_Y_AXIS_RESOLUTION
constexpr std::uint16_t kSewModeIsCombination = 81;               // SEW_MODE_IS_COMBINATION
constexpr std::uint16_t kSewLengthControlMode = 82;               // SEW_LENGTH_CONTROL_MODE
constexpr std::uint16_t kSewPatternTemporaryBreakAtEnd = 107;     // SEW_PATTERN_TEMPORARY_BREAK_AT_END
constexpr std::uint16_t kSewPatternHasSidewayMotion = 120;        // SEW_PATTERN_HAS_SIDEWAY_MOTION
constexpr std::uint16_t kSewLmsIsActive = 122;                    // SEW_LMS_IS_ACTIVE
constexpr std::uint16_t kSewRestrictedRangeX = 162;               // SEW_RESTRICTED_RANGE_X
constexpr std::uint16_t kKvdModel = 256;                          // KVD_MODEL
constexpr std::uint16_t kSewTemporaryReverseY = 262;              // SEW_TEMPORARY_REVERSE_Y
constexpr std::uint16_t kSewTaperingIsActive = 301;               // SEW_TAPERING_IS_ACTIVE
constexpr std::uint16_t kSewBackStepping = 319;                   // SEW_BACK_STEPPING
constexpr std::uint16_t kKvdUpperFeedIsActivated = 325;           // KVD_UPPER_FEED_IS_ACTIVATED
constexpr std::uint16_t kSewPatternOrientationAngle = 334;        // SEW_PATTERN_ORIENTATION_ANGLE
constexpr std::uint16_t kSewCombinationOrientationAngle = 338;    // SEW_COMBINATION_ORIENTATION_ANGLE
constexpr std::uint16_t kKvdAllowedNeedleBarRange = 373;          // KVD_ALLOWED_NEEDLE_BAR_RANGE
constexpr std::uint16_t kSewTieUpStitches = 381;                  // SEW_TIE_UP_STITCHES
constexpr std::uint16_t kSewMultiPatternMove = 385;               // SEW_MULTI_PATTERN_MOVE
constexpr std::uint16_t kSewShowThreadTensionStrategy = 418;      // SEW_SHOW_THREAD_TENSION_STRATEGY
constexpr std::uint16_t kSewTemporaryReverseIteration = 561;      // SEW_TEMPORARY_REVERSE_ITERATION
constexpr std::uint16_t kSewHeadFrameButtonMode = 573;            // SEW_HEAD_FRAME_BUTTON_MODE
constexpr std::uint16_t kSewElementPointerIndex = 575;            // SEW_ELEMENT_POINTER_INDEX
constexpr std::uint16_t kKvdInsertSecuringStitchesIsActive = 577; // KVD_INSERT_SECURING_STITCHES_IS_ACTIVE
constexpr std::uint16_t kSewGenerateExpDedicated = 589;           // SEW_GENERATE_EXP_DEDICATED
constexpr std::uint16_t kSewElementPointerIndexEnable = 592;      // SEW_ELEMENT_POINTER_INDEX_ENABLE

// The condition item "SuitableSewingCoordinates".
constexpr std::int32_t kSuitableSewingCoordinates = 2;
// The tolerance of a coordinate on an interval's bound, in millimetres.
constexpr double kRangeTolerance = 0.00001;

// The result points to a string literal, so it stays valid after the call. Besides the traces,
// confirmReadyForStart passes this text on to the main drive, so changing the words changes more
// than trace output.
const char* flagText(bool aValue)
{
    return aValue ? "true" : "false";
}

// Reads the control link with no pattern, segment or action given. The result is empty when there
// is no link for the id, so callers test isNull or hasValue before they use it.
PARI::ParameterConstPtr elementParameter(std::uint16_t aId)
{
    PARI::ParameterConstPtr parameter;
    CSWCHelper::getElementParameter(parameter, -1, -1, -1, aId);
    return parameter;
}

// Answers from the last parameter-changed message, not from the control link, so it can differ
// from elementParameter for the same id. It is null until such a message has been delivered; a
// caller has to allow for that at start-up.
PARI::ParameterConstPtr lastDelivered(std::uint16_t aId)
{
    return PARI::CMsgPARParameterChanged::getParameter(aId);
}

// The value of a boolean (or numeric) parameter; false without a value.
bool isTrue(const PARI::ParameterConstPtr& aParameter)
{
    if (!swcparam::hasValue(aParameter)) {
        return false;
    }
    // A boolean is taken as it is. Another scalar counts as true when its long value is not 0, so
    // 2 gives true and 0 gives false; a value that is not scalar, such as a vector, gives false.
    const PARI::VariantConstPtr value = swcparam::valueOf(aParameter);
    return value->isBool() ? value->getBool() : (value->isScalar() && value->getLong() != 0);
}

bool longValue(const PARI::ParameterConstPtr& aParameter, std::int32_t& aValue)
{
    // On false aValue keeps what the caller put there. The callers set it to 0 first and look at
    // the answer before they use the number.
    if (!swcparam::hasValue(aParameter) || !swcparam::valueOf(aParameter)->isScalar()) {
        return false;
    }
    aValue = swcparam::valueOf(aParameter)->getLong();
    return true;
}

PARI::ParameterPtr boolParameter(std::uint16_t aId, bool aValue)
{
    return PARI::ParameterPtr(new PARI::CParameter(aId, PARI::VariantPtr(new PARI::CVariant(aValue))));
}

// Whether the coordinate lies in one of the intervals (bounds at even indices open, at odd ones
// close; ascending), a bound included within the tolerance.
bool isWithinIntervals(const std::vector<double>& aBounds, double aCoordinate)
{
    // Counts how many intervals are open at the coordinate. With the bounds -4, -1, 1, 4 the
    // coordinate 2 opens at -4, closes at -1, opens at 1 and stops at 4, which leaves 1 and gives
    // true; the coordinate 0 stops at 1 with a count of 0 and gives false. No bounds at all give
    // false.
    std::int32_t open = 0;
    for (std::size_t index = 0; index < aBounds.size(); ++index) {
        const double bound = aBounds[index];
        // This test has to come before the one that ends the loop. A coordinate of -4.000005 lies
        // just below the bound -4 and would otherwise end the loop with nothing open, though it is
        // within the tolerance of 0.00001.
        if (std::fabs(aCoordinate - bound) <= kRangeTolerance) {
            return true;
        }
        // Ending here relies on the ascending order: once one bound lies above the coordinate, so
        // do the ones after it. An unsorted vector would give a wrong count.
        if (bound > aCoordinate) {
            break;
        }
        open += index % 2 == 0 ? 1 : -1;
    }
    return open >= 1;
}

} // namespace

// Remembers for each virtual function whether it is registered with the key-code handler;
// activateVirtualFunctionBinding compares against it and updates it. It is a static member, so its
// contents do not belong to one controller object and are not reset by building a new one.
std::array<bool, CSewingController::eVirtualFunctionCount> CSewingController::ourActivated = {};

// ---- construction and destruction -----------------------------------------------------------------

template <class T>
T* CSewingController::own(T* aObject)
{
    // Registers an object for deletion by the destructor through deleteOwnedObjects and hands the
    // pointer back, so creation and registration fit in one expression. An object passed through
    // here must not be deleted anywhere else.
    TCSI_ASSERT(aObject != nullptr);
    myOwnedObjects.push_back(aObject);
    return aObject;
}

// The stitch manager and the controller manager are used but not owned; the destructor leaves them
// alone, so they have to outlive this object. Both are stored near the end, which means that
// nothing triggered by the earlier steps of the construction may call on them.
CSewingController::CSewingController(const std::string& aName, CStitchManager* aStitchManager,
                                     CSewingControllerMGR* aManager)
{
    // Several parts run their statecharts on the thread that constructs the controller. The
    // construction therefore has to happen on a thread the framework knows; on any other thread
    // the lookup finds nothing and the assertion fires.
    FwThread* thread = FwThread::findByOsThreadId(FwOsServiceFactory::instance().getCurrentThreadId());
    TCSI_ASSERT(thread != nullptr);

    myParamSetPacker = new PARI::CPublicParamSetPacker(aName);
    myConfiguration = new CSwcConfiguration(thread);
    // Before the registration with the processor and the sewing worker: the processor publishes
    // values through this controller as soon as it has it, and the worker's distributor asks it
    // for the current command at once.
    myParameterQueue =
        new CSwcMsgParameterChangedQueue(myConfiguration->getNotificationTimeOutMsgParameterChangedQueue(), true);
    // Arms completeFirstPreparation, which does its work at the first preparation of a sewing mode
    // and then clears this flag.
    myFirstPreparationPending = true;

    CSwcLMSUpdater::createInstance(thread);
    myCombinationStarter = own(new CSwcCombinationStarter(this, thread));

    USPI::IUniversalSewingProcessorMGR* processorManager = USPI::IUniversalSewingProcessorMGR::getInstance();
    if (processorManager == nullptr) {
        g_trace.line(
            TCSI::kTraceError,
            "USPI::IUniversalSewingProcessorMGR* pUSPMgr = USPI::IUniversalSewingProcessorMGR::getInstance();  "
            "failed...");
        TCSI_ASSERT(false);
    }
    myProcessor = processorManager->getUniversalSewingProcessor();
    TCSI_ASSERT(myProcessor != nullptr);
    // The helper gets the processor before the callback is registered below. Registration can lead
    // to calls into this controller at once, and several of its methods reach the processor
    // through the helper and do nothing while the helper has none.
    CSWCHelper::setUniversalSewingProcessor(myProcessor);
    // Kept out of the owned list because its end has to be timed: the destructor first unregisters
    // it from the processor and deletes it after that.
    myProcessorCB = new CSewingControllerCB(this);
    myProcessor->registerUserCB(myProcessorCB);
    // The processor's command supplier draws its stitches from the controller's generators.
    USP::CDov2003CommandSupplier::attachGenerators(CSwcCommandSupplier::getInstance(),
                                                   CSwcCommandSupplierAddOnStitches::getInstance(),
                                                   CSwcCommandSupplierTieUpStitches::getInstance());

    myDualLayerSewingWorker = own(new CSwcSewingWorkerDualLayerCoords(myConfiguration, this));
    // A second pointer to the same object, through which the rest of the controller works.
    // Ownership stays with the entry in the owned list, so replacing this pointer must not delete
    // what it pointed to. The same holds for the current main drive below.
    myCurrentSewingWorker = myDualLayerSewingWorker;
    const char* stars = " ********************************************************************";
    const auto strategyLoaded = [stars](const std::string& aLine) {
        for (const std::string& line :
             {std::string(stars), std::string(" *"), aLine, std::string(" *"), std::string(stars)}) {
            g_trace.line(TCSI::kTraceInfo, line);
        }
    };
    strategyLoaded(std::string(" * Strategy \"SewingWorkerDualLayerCoords\"  loaded by ") + myConfiguration->getName());

    myMainDriveComposition = own(new CSwcMainDriveComposition(this));
    myCurrentMainDrive = myMainDriveComposition;
    strategyLoaded(" * Strategy \"MainDriveComposition\"          loaded by PreInitialization");

    // Has to follow the assignment of the current main drive, because the call does nothing while
    // that pointer is null and the registration would be missing without any trace.
    registerImmediatelyBeforeStart();

    myConditionItemSender = new CSwcConditionItemStateChangedSender(kSuitableSewingCoordinates);

    myNeedlePositionXObserver = own(new CSwcNeedlePositionXObserver(this));
    myLMSSensorCB = own(new CSwcLMSSensorCB(this, thread));
    myStateOutputCB = own(new CStateOutputCB());
    myControlInputCB = own(new CControlInputCB());
    myFunctionChainSecuring = own(new CSwcFunctionChainSecuring(this, thread));

    TCSI_ASSERT(aStitchManager != nullptr);
    TCSI_ASSERT(aManager != nullptr);
    myStitchManager = aStitchManager;
    myManager = aManager;

    myKeyCodeHandler = new VFM::CKeyCodeHandler(thread);

    myOperations = own(new CSwcOperations(this));
    myBusClient = own(new CSwcMsgBusClient(this, thread));
    myStitchSnapShot = own(new CSwcStitchSnapShot(this));
}

CSewingController::~CSewingController()
{
    // See NOTE 1 for the order.
    activateVFFunctionChainSecuring(false);
    // Takes down the parts registered through own, among them the sewing worker, the main drive,
    // the operations and the bus client. The current worker and current main drive point into this
    // list, so from here on they must not be used.
    deleteOwnedObjects(myOwnedObjects);
    TCSI_ASSERT(myParamSetPacker != nullptr);
    delete myParamSetPacker;
    myParamSetPacker = nullptr;
    delete myConfiguration;
    myConfiguration = nullptr;
    TCSI_ASSERT(myKeyCodeHandler != nullptr);
    delete myKeyCodeHandler;
    myKeyCodeHandler = nullptr;
    CSwcLMSUpdater::deleteInstance();
    // Takes the controller's generators away from the processor's command supplier again, the
    // counterpart of the attachment in the constructor, so the supplier does not go on drawing
    // stitches from them after the controller is gone.
    USP::CDov2003CommandSupplier::attachGenerators(nullptr, nullptr, nullptr);
    // Must come before the deletion of the callback object two lines down; the processor would
    // otherwise still hold a pointer to a deleted object.
    myProcessor->unregisterUserCB(myProcessorCB);
    delete myConditionItemSender;
    delete myProcessorCB;
    delete myParameterQueue;
    // Some entries may be null already, since releaseVirtualFunctionAdapters deletes several of
    // them when sewing is terminated. Deleting a null pointer does nothing, so no test is needed.
    for (COperationAdapter*& adapter : myAdapters) {
        delete adapter;
        adapter = nullptr;
    }
}

bool CSewingController::startBehavior()
{
    // Each call stands to the left of the &&, so the remaining parts are started even when an
    // earlier one has failed. The answer is true when all of them confirmed; a false answer does
    // not mean that the later parts were left out.
    bool started = myCombinationStarter->startBehavior();
    started = myCurrentSewingWorker->doStartBehavior() && started;
    started = myCurrentMainDrive->doStartBehavior() && started;
    started = myLMSSensorCB->startBehavior() && started;
    started = myFunctionChainSecuring->startBehavior() && started;
    const bool busClientStarted = myBusClient->startBehavior();
    if (!busClientStarted) {
        g_trace.line(TCSI::kTraceWarning, "  confirm failed ----> itsCSwcMsgBusClient::startBehavior()");
    }
    started = busClientStarted && started;

    // These parts are built before the operations exist, so they receive them here instead of in
    // their constructors. The two observers fetched afterwards are what registerSewingWorker
    // asserts on, so a mode prepared before this point would run into its assertions.
    myLMSSensorCB->setOperations(myOperations);
    myStateOutputCB->setOperations(myOperations);
    myControlInputCB->setOperations(myOperations);
    myStateOutputObserver = myStateOutputCB->getProcessorObserver();
    myControlInputObserver = myControlInputCB->getProcessorObserver();

    // The adapters have to exist before the activation two lines down, because activating a
    // function whose adapter is missing answers false and registers nothing. The adapters wrap
    // operations, so the operations must exist as well.
    createVirtualFunctionAdapters();
    // The machine begins with its start disabled. enableStart lifts this later, provided the
    // processor does not inhibit the start.
    disableStart();
    activateVFFunctionChainSecuring(true);

    myBusClient->setItsCSwcOperations(myOperations);
    myBusClient->setItsCStitchManager(myStitchManager);
    myBusClient->setItsISewingController(this);

    // The pin names come from the configuration as it stands at this moment and are looked up
    // once. A pin that is not found stays null, and the setters for the test pins then do nothing.
    myTestPin1 = findTestPin(myConfiguration->getTestPin1());
    myTestPin2 = findTestPin(myConfiguration->getTestPin2());
    return started;
}

IOPI::IDigitalOutput* CSewingController::findTestPin(const std::string& aName)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (aName.empty() || points == nullptr) {
        return nullptr;
    }
    // The cast gives null both for an unknown point and for a point that is not a digital output.
    // A pin that fails its check or cannot be opened is also treated as absent, so a non-null
    // result has been opened successfully.
    auto* output = dynamic_cast<IOPI::IDigitalOutput*>(points->getIOPoint(aName));
    if (output == nullptr || !output->check() || !output->open()) {
        return nullptr;
    }
    return output;
}

bool CSewingController::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    // As in startBehavior, each source is read even if an earlier one failed, and the answer is
    // true when all succeeded. The configuration object is filled first, so the steps after it can
    // already see the stored settings.
    bool read = persistence != nullptr && persistence->loadObject(*myConfiguration, CSwcConfiguration::kTypeName);
    read = myParamSetPacker->load() && read;
    read = myOperations->initialize() && read;
    read = myCurrentSewingWorker->doReadConfiguration() && read;
    // The queue was created in the constructor with the time-out the configuration held then, so
    // the loaded value has to be handed over explicitly.
    myParameterQueue->setTimeOut(myConfiguration->getNotificationTimeOutMsgParameterChangedQueue());
    return read;
}

// ---- forwarding operations ------------------------------------------------------------------------

void CSewingController::requestSnapShot(bool aComplete, std::int32_t aPatternIdx, bool, bool)
{
    // While the stitch manager inhibits the start, a request for one pattern is widened to the
    // complete snapshot, whatever the caller asked for. The last two arguments of this method have
    // no effect.
    if (aComplete || myStitchManager->isStartInhibited()) {
        myStitchSnapShot->requestCompleteSnapShot(false, false);
    } else {
        myStitchSnapShot->requestSnapShot(aPatternIdx, -1, -1);
    }
}

void CSewingController::notifyLMSLength(float aLength)
{
    if (myLMSSensorCB != nullptr) {
        // The sensor callback gets nine tenths of the length, converted to its own unit: a length
        // of 100 goes in as 90. Anyone comparing sensor values with the length passed in has to
        // count in this factor.
        myLMSSensorCB->LMSSensorValueChanged(myLMSSensorCB->convertMmToLMSValue(0.9f * aLength), false);
    }
}

void CSewingController::publishParameterChanged(const PARI::ParameterConstPtr& aParameter)
{
    // A null parameter is a programming error here, whereas publishParameterImmediately ignores
    // one quietly. The parameter enters the queue whether or not the bus is subscribed; the
    // subscription changes only the trace.
    TCSI_ASSERT(!aParameter.isNull());
    if (!isMsgBusSubscribed()) {
        g_trace.line(TCSI::kTraceInfo, " MsgBus not subscribed ---> Messages will be queued ");
    }
    myParameterQueue->addParameter(aParameter);
}

void CSewingController::abortProcessing()
{
    processor().abortProcessing();
}

void CSewingController::noOperation() {}

bool CSewingController::updateActuationPositions()
{
    return myCurrentSewingWorker->adoptProcessorCoords();
}

void CSewingController::confirmReadyForStart(bool aConfirm)
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doConfirmReadyForStart(flagText(aConfirm));
    }
}

void CSewingController::setConditionsForZRLMode()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doSetConditionsForZRLMode();
    }
}

void CSewingController::setConditionsForFreeHandSewingMode()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doSetConditionsForFreeHandSewingMode();
    }
}

void CSewingController::setConditionsForServiceBalanceAdjustmentMode()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doSetConditionsForServiceBalanceAdjustmentMode();
    }
}

void CSewingController::setConditionsForSewingMode()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doSetConditionsForSewingMode();
    }
}

void CSewingController::terminateSewing()
{
    // The keys are cut off before the main drive drops its restrictions and conditions, so they no
    // longer reach their operations during the shutdown. Afterwards activating one of the released
    // functions answers false until createVirtualFunctionAdapters has built the adapters again.
    releaseVirtualFunctionAdapters();
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doRevokeAllRestrictions();
        myCurrentMainDrive->doRevokeConditions();
    }
}

void CSewingController::holdBusMessages()
{
    myBusClient->suspendNotifications();
}

void CSewingController::stopParameterChangedQueue()
{
    myParameterQueue->stop();
}

void CSewingController::disableInsertSecuringStitchesInSingleMode()
{
    myOperations->disableInsertSecuringStitchesInSingleMode();
}

void CSewingController::disableStart()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doDisableStart();
    }
}

void CSewingController::clearGenericAxisFlag()
{
    myCurrentSewingWorker->setNeutralAxisValue(false);
}

void CSewingController::setGenericAxisFlag()
{
    myCurrentSewingWorker->setNeutralAxisValue(true);
}

void CSewingController::enterSilentMode()
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doEnterSilentMode();
    }
}

bool CSewingController::isSewingControllerAvailable()
{
    return true;
}

void CSewingController::exitSilentMode()
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doExitSilentMode();
    }
}

bool CSewingController::unregisterSewingWorker()
{
    // The counterpart of registerSewingWorker. Worker and observers are taken off together, and
    // the observers must be the same pointers that were registered, which is why both keep using
    // the members filled by startBehavior.
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doUnregisterCB();
    }
    TCSI_ASSERT(myControlInputObserver != nullptr);
    TCSI_ASSERT(myStateOutputObserver != nullptr);
    processor().unregisterControlInputObserver(myControlInputObserver);
    processor().unregisterStateOutputObserver(myStateOutputObserver);
    return true;
}

void CSewingController::setConditionsForThreadlessStitchingMode()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doSetConditionsForThreadlessStitchingMode();
    }
}

void CSewingController::traceParameterProvider()
{
    g_trace.line(TCSI::kTraceInfo, " -------------> SWC provides its Parameters by itsCPublicParamSetPacker");
}

void CSewingController::registerMainDriveForZRL()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doRegisterMainDriveForZRL();
    }
}

void CSewingController::registerMainDriveForZRLFreeHandSewing()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doRegisterMainDriveForZRLFreeHandSewing();
    }
}

void CSewingController::registerMainDriveForRegularSewing()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doRegisterMainDriveForRegularSewing();
    }
}

void CSewingController::revokeSpeedRestriction()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doRevokeSpeedRestriction();
    }
}

void CSewingController::revokeConditionsForThreadlessStitchingMode()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doRevokeConditionsForThreadlessSitchingMode();
    }
}

void CSewingController::setSpeedRestriction(std::int32_t aSpeed)
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doSetSpeedRestriction(aSpeed);
    }
}

void CSewingController::unregisterMainDrive()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doUnregisterMainDrive();
    }
}

void CSewingController::updateCurrentStitch(std::int32_t aParameterId, bool aImmediately)
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doUpdateCurrentStitch(aParameterId, aImmediately);
    }
}

void CSewingController::updatePresserFootPressure(float aPressure)
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doUpdatePresserFootPressure(aPressure);
    }
}

void CSewingController::updateThreadTension()
{
    myCurrentSewingWorker->doUpdateThreadTension();
}

void CSewingController::updateUpperFeedY()
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doUpdateUpperFeedY();
    }
}

void CSewingController::releaseBusMessages()
{
    myBusClient->resumeNotifications();
}

void CSewingController::restartParameterChangedQueue()
{
    myParameterQueue->restart();
}

void CSewingController::enableInsertSecuringStitchesInSingleMode()
{
    myOperations->enableInsertSecuringStitchesInSingleMode();
}

void CSewingController::enableStart()
{
    // The processor has the last word: while it inhibits the start, this call changes nothing and
    // is not remembered, so it has to be repeated once the inhibition is over. disableStart has no
    // such condition.
    if (myCurrentMainDrive != nullptr && !processor().isStartInhibited()) {
        myCurrentMainDrive->doEnableStart();
    }
}

void CSewingController::unsubscribeBusMessages()
{
    if (myBusClient->isSubscribed()) {
        myBusClient->disallowMsgBus();
    }
}

void CSewingController::forceProcessTrigger()
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doForceProcessTrigger();
    }
}

MSBI::CSewCombinationStitches* CSewingController::updateSnapShotRanges(bool aApply)
{
    return myStitchSnapShot->releaseSnapShotWithMachineRange(aApply);
}

void CSewingController::getCombinationName(std::string& aName)
{
    // Without a title from the processor the caller still gets text it can display. The name of
    // the current pattern or segment has no such replacement.
    if (!processor().getCombinationTitle(aName)) {
        aName = "no combination loaded....";
    }
}

void CSewingController::getCurrentPatternName(std::string& aName)
{
    processor().getCurrentPatternTitle(aName);
}

void CSewingController::getCurrentSegmentName(std::string& aName)
{
    processor().getCurrentSegmentTitle(aName);
}

bool CSewingController::getDragAndDropRegularSize(std::int32_t& aSize)
{
    if (myConfiguration == nullptr) {
        return false;
    }
    // The configured size is scaled by 1000 and the rest after the decimal point is cut off, not
    // rounded: 0.25 becomes 250. On a false answer aSize is left as it was.
    aSize = static_cast<std::int32_t>(myConfiguration->getDragAndDropRegularSize() * 1000.0f);
    return true;
}

bool CSewingController::getElongationProcessDelayTime(std::int32_t& aDelayMs)
{
    if (myConfiguration == nullptr) {
        return false;
    }
    aDelayMs = myConfiguration->getElongationProcessDelayTimeInMs();
    return true;
}

CStitchManager* CSewingController::getItsCStitchManager()
{
    return myStitchManager;
}

CSwcCombinationStarter* CSewingController::getItsCSwcCombinationStarter()
{
    return myCombinationStarter;
}

CSwcConfiguration* CSewingController::getItsCSwcConfiguration()
{
    return myConfiguration;
}

CSwcFunctionChainSecuring* CSewingController::getItsCSwcFunctionChainSecuring()
{
    return myFunctionChainSecuring;
}

CSwcLMSSensorCB* CSewingController::getItsCSwcLMSSensorCB()
{
    return myLMSSensorCB;
}

CSwcMainDrive* CSewingController::getItsCSwcMainDrive()
{
    return myCurrentMainDrive;
}

CSwcStitchSnapShot* CSewingController::getItsCSwcStitchSnapShot()
{
    return myStitchSnapShot;
}

USPI::IUniversalSewingProcessor* CSewingController::getItsIUniversalSewingProcessor()
{
    return myProcessor;
}

float CSewingController::getStretchValue()
{
    return myStretchValue;
}

bool CSewingController::isCombinationChanged()
{
    return myCombinationChanged;
}

bool CSewingController::hasFabricFeedX()
{
    return myCurrentSewingWorker != nullptr && myCurrentSewingWorker->hasFabricFeedX();
}

bool CSewingController::hasNeedleBarClutch()
{
    return myCurrentSewingWorker != nullptr && myCurrentSewingWorker->hasNeedleBarClutch();
}

void CSewingController::updatePatternOrientation(std::int32_t aOrientation)
{
    processor().updatePatternOrientation(aOrientation);
}

void CSewingController::publishTieUpStitches()
{
    if (CSWCHelper::getUniversalSewingProcessor() != nullptr) {
        CMsgPARParameterChangedSender::send(boolParameter(kSewTieUpStitches, true));
    }
}

void CSewingController::refreshCoordinates()
{
    myCurrentSewingWorker->doRefreshCoordinates();
}

bool CSewingController::isXGeometryFlagSet()
{
    return myXGeometryFlag;
}

bool CSewingController::isSinglePatternMode()
{
    return mySinglePatternMode;
}

bool CSewingController::isImmediatelyBeforeStartRegistered()
{
    return myImmediatelyBeforeStartRegistered;
}

bool CSewingController::isInSewingMode()
{
    return myManager->isSewingModeActive();
}

bool CSewingController::isLMSActive()
{
    return swcparam::hasValue(elementParameter(kSewLmsIsActive));
}

bool CSewingController::isMachineRunning()
{
    return myCurrentMainDrive != nullptr && myCurrentMainDrive->isMainDriveRunning();
}

bool CSewingController::isMsgBusSubscribed()
{
    // The sewing worker is built before the bus client, and its distributor already asks the
    // processor for the current command, which may publish values through this controller.
    return myBusClient != nullptr && myBusClient->isSubscribed();
}

bool CSewingController::isNeedleBarClutchRequired()
{
    return processor().isNeedleBarClutchRequired();
}

bool CSewingController::isSnapShotWanted()
{
    return mySnapShotWanted;
}

bool CSewingController::isTaperingActive()
{
    return swcparam::hasValue(elementParameter(kSewTaperingIsActive));
}

bool CSewingController::isUpperFeedActivated()
{
    return isTrue(lastDelivered(kKvdUpperFeedIsActivated));
}

void CSewingController::leaveCombinationMode()
{
    myCurrentSewingWorker->doLeaveCombinationMode();
}

void CSewingController::reportSuitableSewingCoordinates(bool aSuitable)
{
    myConditionItemSender->send(aSuitable);
}

void CSewingController::setSewingWorkerMode(std::int32_t aMode)
{
    myCurrentSewingWorker->doSetSewingWorkerMode(aMode);
}

void CSewingController::refreshBusSubscription()
{
    myBusClient->refreshBusSubscription();
}

void CSewingController::startCoordinateOutput()
{
    myCurrentSewingWorker->doStartCoordinateOutput();
}

void CSewingController::enterEditing()
{
    if (myStitchManager != nullptr) {
        myStitchManager->enterEditing();
    }
}

void CSewingController::stopCoordinateOutput()
{
    myCurrentSewingWorker->doStopCoordinateOutput();
}

void CSewingController::notifyImmediatelyBeforeStartFailed(std::int32_t)
{
    // A start that fails is treated like a stop. This undoes what the start attempt has set up:
    // the processor is told that the machine is not running, snapshot notices are enabled again,
    // and in single-pattern mode editing is entered again.
    notifyMachineStopped();
}

void CSewingController::setNeedleBarClutchInvolved(bool aInvolved)
{
    // The processor's own requirement is combined with the argument, so false does not release the
    // clutch while the current stitches need it. setDeclutchForced, by contrast, passes its
    // argument on without asking the processor.
    myCurrentSewingWorker->setDeclutchForced(processor().isNeedleBarClutchRequired() || aInvolved);
}

void CSewingController::changeParameter(const PARI::ParameterConstPtr& aParameter)
{
    myStitchManager->changeParameter(aParameter);
}

void CSewingController::passToSewingWorker(std::int32_t aValue)
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doPassToSewingWorker(aValue);
    }
}

void CSewingController::quitEditing()
{
    if (myStitchManager != nullptr) {
        myStitchManager->quitEditing();
    }
}

void CSewingController::setPatternChanged(std::int32_t aPatternIdx)
{
    // The second argument is true when no change of the combination is pending. It therefore
    // depends on the order of calls: notifyImmediatelyBeforeStart clears the pending change.
    processor().setPatternChanged(aPatternIdx, !myCombinationChanged);
}

void CSewingController::updateFromParameter(const PARI::ParameterConstPtr& aParameter)
{
    // A null parameter is a valid call and means that the worker should update itself without the
    // bus parameters being published. The two setters for the coordinate parameters use it in this
    // way.
    if (!aParameter.isNull()) {
        publishBusParameters(false);
    }
    myCurrentSewingWorker->doUpdateFromParameter(aParameter);
}

void CSewingController::setCoordinateOffset(std::int32_t aOffset)
{
    myCurrentSewingWorker->doSetCoordinateOffset(aOffset);
}

void CSewingController::setCoordinateScale(std::int32_t aScale)
{
    myCurrentSewingWorker->doSetCoordinateScale(aScale);
}

void CSewingController::finishSewingWorkerMode()
{
    myCurrentSewingWorker->doFinishSewingWorkerMode();
}

void CSewingController::switchProcessingToAlternative()
{
    // The operations are switched before the processor prepares, so anything the processor calls
    // back during the preparation finds them in the new mode already. The way back in
    // switchProcessingToRegular keeps the same order.
    myOperations->switchToAlternative();
    processor().prepareAlternativeProcessing();
}

void CSewingController::overrideSecuringStitchesForImmediatelyBeforeThreadCutter()
{
    // No handler exists for this request, so reaching it is a programming error: it leaves an
    // Error trace and then fails the assertion.
    g_trace.line(TCSI::kTraceError,
                 "CSewingController::overrideSecuringStitchesForImmediatelyBeforeThreadCutter()  no handler available");
    TCSI::assertionFailed(__FILE__, __LINE__);
}

void CSewingController::switchProcessingToRegular()
{
    myOperations->switchToRegular();
    // The way back also allows securing stitches in single mode again, which the switch to the
    // alternative does not touch. endFunctionChain does the same when a function chain closes.
    enableInsertSecuringStitchesInSingleMode();
    if (myProcessor != nullptr) {
        processor().prepareRegularProcessing();
    }
}

void CSewingController::abortProcessingAndSnapShot()
{
    abortProcessing();
    myStitchSnapShot->releaseCompleteSnapShot();
}

void CSewingController::restartProcessing()
{
    processor().restartProcessing(false);
}

void CSewingController::registerImmediatelyBeforeStart()
{
    if (myCurrentMainDrive != nullptr) {
        // The flag is written before the main drive is called, so a query made during that call
        // already gets the new state. Without a main drive the flag stays unchanged; the
        // unregistration follows the same pattern.
        myImmediatelyBeforeStartRegistered = true;
        myCurrentMainDrive->doRegisterImmediatelyBeforeStart();
    }
}

void CSewingController::setTieUpStitchesActive(bool aActive)
{
    myOperations->enableTieUpStitches(aActive);
}

void CSewingController::leaveSewingMode()
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doLeaveSewingMode();
    }
}

void CSewingController::releaseCurrentSnapShot()
{
    myStitchSnapShot->releaseSnapShot(CSWCHelper::getPatternIndex(), -1, -1);
}

void CSewingController::setTieUpStitches(std::int32_t aCount)
{
    myCurrentSewingWorker->releaseDedicatedTieUpStitches(aCount);
}

void CSewingController::requestFullSnapShot()
{
    myStitchSnapShot->refreshStitchSnapShot();
}

void CSewingController::requestPatternSnapShotOf(std::int32_t aPatternIdx)
{
    myStitchSnapShot->refreshStitchSnapShotFrom(aPatternIdx);
}

void CSewingController::requestSnapShotAt(std::int32_t aPatternIdx, std::int32_t aSegmentIdx)
{
    myStitchSnapShot->requestSnapShot(aPatternIdx, aSegmentIdx, -1);
}

void CSewingController::requestCompleteSnapShot()
{
    myStitchSnapShot->requestCompleteSnapShot(false, false);
}

void CSewingController::resetStretchValue()
{
    setStretchValue(-1.0f);
}

void CSewingController::applySewingMode()
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doApplySewingMode();
    }
}

void CSewingController::revokeConditions()
{
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doRevokeConditions();
    }
}

void CSewingController::rewindProcessor(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    CSWCHelper::rewind(aPatternIdx, aSegmentIdx, aActionIdx);
}

void CSewingController::rewind(std::int32_t aRewindType)
{
    // Of the three ways to rewind, this one goes through the combination starter and begins again
    // at the current element. rewindProcessor moves the processor to the given indices, and
    // rewindStitchManager asks the stitch manager to do the moving.
    myCombinationStarter->restartAtCurrentElement(aRewindType);
}

void CSewingController::rewindStitchManager(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    myStitchManager->rewind(aPatternIdx, aSegmentIdx, aActionIdx);
}

void CSewingController::requestParameterChange(std::int16_t aId, bool aValue)
{
    // This asks for a change and does not announce one: it sends the change-parameter message,
    // while the publishing methods send the parameter-changed message. Until the request has been
    // handled, lastDelivered can still answer with the old value.
    CMsgPARChangeParameterSender::send(static_cast<std::uint16_t>(aId), aValue);
}

void CSewingController::requestParameterChange(const PARI::ParameterConstPtr& aParameter)
{
    if (!aParameter.isNull()) {
        CMsgPARChangeParameterSender::send(aParameter);
    }
}

void CSewingController::republishParameter(std::int16_t aId)
{
    // Sends the last delivered parameter once more as it is, for receivers that need to see it
    // again. If the id has not been delivered yet there is nothing to repeat and nothing is sent.
    const PARI::ParameterConstPtr last = lastDelivered(static_cast<std::uint16_t>(aId));
    if (!last.isNull()) {
        CMsgPARParameterChangedSender::send(last);
    }
}

void CSewingController::publishParameterImmediately(const PARI::ParameterConstPtr& aParameter)
{
    if (aParameter.isNull()) {
        return;
    }
    // Goes past the queue, so it can overtake a value for the same id that was queued earlier and
    // is still waiting. Where the order against queued values matters, publishParameterChanged is
    // the one to use.
    CMsgPARParameterChangedSender::send(aParameter);
    g_trace.line(TCSI::kTraceInfo, "Parameters published with   1   elements");
}

void CSewingController::sendSnapShotChange(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    // The snapshot's change notice has no receiver yet: it is only traced.
    g_trace.line(TCSI::kTraceInfo, "CSewingController::sendSnapShotChange( " + std::to_string(aPatternIdx) + ", " +
                                       std::to_string(aSegmentIdx) + ", " + std::to_string(aActionIdx) + " )");
}

void CSewingController::setZRLInsertSecuringStitchesIsActive(bool aActive)
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->setZRLInsertSecuringStitchesIsActive(aActive);
    }
}

void CSewingController::noOperationWithArgument(std::int32_t) {}

void CSewingController::setXGeometryFlag(bool aSet)
{
    myXGeometryFlag = aSet;
}

void CSewingController::updateLengthControlMode()
{
    myCombinationStarter->analyseCombination();
}

void CSewingController::publishBusParameters(bool aForce)
{
    myBusClient->publishBusParameters(aForce);
}

void CSewingController::setStretchValue(float aValue)
{
    myStretchValue = aValue;
}

void CSewingController::setMyWaitForLMS(bool aWait)
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->setMyWaitForLMS(aWait);
    }
}

void CSewingController::setNeedleBarClutchState(bool aState)
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->setNeedleBarClutchState(aState);
    }
}

void CSewingController::setCombinationChanged(bool aChanged)
{
    myCombinationChanged = aChanged;
}

void CSewingController::setSnapShotWanted(bool aWanted)
{
    mySnapShotWanted = aWanted;
}

void CSewingController::setPrimaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter)
{
    // The worker first takes the new parameter; the null update after it makes the worker apply it
    // without a round of publishing on the bus. In the opposite order the update would still work
    // with the previous parameter.
    myCurrentSewingWorker->doSetPrimaryCoordinateParameter(aParameter);
    updateFromParameter(PARI::ParameterConstPtr());
}

void CSewingController::setSecondaryCoordinateParameter(const PARI::ParameterConstPtr& aParameter)
{
    myCurrentSewingWorker->doSetSecondaryCoordinateParameter(aParameter);
    updateFromParameter(PARI::ParameterConstPtr());
}

void CSewingController::setTestPin1(bool aValue)
{
    if (myTestPin1 != nullptr) {
        myTestPin1->setValue(aValue ? 1 : 0);
    }
}

void CSewingController::setTestPin2(bool aValue)
{
    if (myTestPin2 != nullptr) {
        myTestPin2->setValue(aValue ? 1 : 0);
    }
}

void CSewingController::unregisterImmediatelyBeforeStart()
{
    if (myCurrentMainDrive != nullptr) {
        myImmediatelyBeforeStartRegistered = false;
        myCurrentMainDrive->doUnregisterImmediatelyBeforeStart();
    }
}

void CSewingController::resetCurrentStitch()
{
    myCurrentSewingWorker->doResetCurrentStitch();
    updateCurrentStitch(-1, false);
}

void CSewingController::setCoordinateIndex(std::int32_t aIndex)
{
    myCurrentSewingWorker->doSetCoordinateIndex(aIndex);
}

void CSewingController::valueFromLMSReceived()
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->valueFromLMSReceived();
    }
}

void CSewingController::requestPatternSnapShot(bool aComplete, std::int32_t aPatternIdx, bool aAll)
{
    // The cases are tested by rank: a complete request or an inhibited start wins, then the
    // request for all patterns, then the single pattern. A negative index without aAll requests
    // nothing, so -1 is not a shorthand for all patterns here.
    if (aComplete || myStitchManager->isStartInhibited()) {
        myStitchSnapShot->requestCompleteSnapShot(false, false);
    } else if (aAll) {
        myStitchSnapShot->requestSnapShot(-1, -1, -1);
    } else if (aPatternIdx >= 0) {
        myStitchSnapShot->requestSnapShot(aPatternIdx, -1, -1);
    }
}

// ---- the working half's operations --------------------------------------------------------------

// Nothing of the controller's own follows a change of presser foot yet.
void CSewingController::notifyPresserFootChanged() {}

void CSewingController::notifyPresserFootRecommendation(const std::string& aRecommendation)
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->notifyPresserFootRecommendation(aRecommendation);
    }
}

// The upper-feed axis follows the working command again, with the machine's factor now in force.
void CSewingController::applyUpperFeedYFactor()
{
    updateUpperFeedY();
}

void CSewingController::requestMaxDifferenceRecalc(bool aFlag)
{
    if (myBusClient != nullptr) {
        myBusClient->requestMaxDifferenceRecalc(aFlag);
    }
}

void CSewingController::processValue(const PARI::ParameterConstPtr& aParameter)
{
    // A null parameter skips the recalculation of the largest differences and lets the worker run
    // its processing alone. The thread-tension strategy setters rely on this to make a new
    // strategy take effect at once.
    if (!aParameter.isNull()) {
        requestMaxDifferenceRecalc(false);
    }
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->processValue(aParameter);
    }
}

void CSewingController::notifyEnterAbsoluteCoordsActive()
{
    if (myBusClient != nullptr) {
        myBusClient->notifyEnterAbsoluteCoordsActive();
    }
}

void CSewingController::forceNotification()
{
    if (myBusClient != nullptr) {
        myBusClient->forceNotification();
    }
}

void CSewingController::updateProcessorState()
{
    myCurrentSewingWorker->updateProcessorState();
}

void CSewingController::updateProcessorValue(bool aFlag)
{
    myCurrentSewingWorker->updateProcessorValue(aFlag);
}

// A restart is never held back.
bool CSewingController::isRestartPending()
{
    return false;
}

bool CSewingController::isElementRotated(bool)
{
    return isPatternRotated();
}

bool CSewingController::isProcessorDeclutchForced()
{
    return processor().isNeedleBarClutchRequired();
}

void CSewingController::setDeclutchForced(bool aForced)
{
    myCurrentSewingWorker->setDeclutchForced(aForced);
}

void CSewingController::notifyNeedleBarRangeState(bool aWithinRange)
{
    setSuitableSewingCoordinates(aWithinRange);
}

void CSewingController::notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter)
{
    myCurrentSewingWorker->notifyOrientationAngle(aParameter);
}

// The strategy chosen recalculates at once from the scales and the offset in force.
void CSewingController::selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter)
{
    myCurrentSewingWorker->selectThreadTensionStrategy(aParameter);
    processValue(PARI::ParameterConstPtr());
}

void CSewingController::selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter)
{
    myCurrentSewingWorker->selectDirectionalThreadTensionStrategy(aParameter);
    processValue(PARI::ParameterConstPtr());
}

void CSewingController::setTieUpStrategy(const PARI::ParameterConstPtr& aParameter)
{
    myCurrentSewingWorker->setTieUpStrategy(aParameter);
}

void CSewingController::releaseDedicatedTieUpStitches(std::int32_t aCount)
{
    myCurrentSewingWorker->releaseDedicatedTieUpStitches(aCount);
}

void CSewingController::applyStretchFactor(std::int32_t aPatternIdx, float aFactor)
{
    myStitchSnapShot->applyStretchFactor(aPatternIdx, aFactor);
}

void CSewingController::releaseCompleteSnapShot()
{
    myStitchSnapShot->releaseCompleteSnapShot();
}

void CSewingController::refreshStitchSnapShot()
{
    myStitchSnapShot->refreshStitchSnapShot();
}

void CSewingController::refreshStitchSnapShotFrom(std::int32_t aPatternIdx)
{
    myStitchSnapShot->refreshStitchSnapShotFrom(aPatternIdx);
}

// The function chain's own securing stitches take the place of the regular ones while it runs; its
// end loads the regular ones again.
void CSewingController::beginFunctionChain()
{
    myOperations->onOpenFunctionChain();
    processor().overrideSecuringStitchDataForFunctionChain();
}

void CSewingController::endFunctionChain()
{
    myOperations->onCloseFunctionChain();
    enableInsertSecuringStitchesInSingleMode();
    if (myProcessor != nullptr) {
        processor().loadSecuringStitchData();
    }
}

void CSewingController::setPresserFootPositionFlag(bool) {}

void CSewingController::notifyPatternValue(std::int32_t) {}

void CSewingController::reprocessCurrentCommand()
{
    myCurrentSewingWorker->reprocessCurrentCommand();
}

void CSewingController::resetStoredScale() {}

void CSewingController::adoptProcessorCoords()
{
    myCurrentSewingWorker->adoptProcessorCoords();
}

void CSewingController::resetTieUpStitches()
{
    myCurrentSewingWorker->resetTieUpStitches();
}

void CSewingController::applyDeclutchDemand()
{
    myCurrentSewingWorker->applyDeclutchDemand();
}

void CSewingController::restoreDeclutch()
{
    myCurrentSewingWorker->restoreDeclutch();
}

void CSewingController::prepareForNewCombination() {}

// ---- start, stop and mode sequences ------------------------------------------------------------

void CSewingController::registerSewingWorker()
{
    if (myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->doRegisterCB();
    }
    // The observers come from startBehavior, and the assertions catch a mode that is prepared
    // before it has run. Each of the three mode preparations begins with this method, and
    // unregisterSewingWorker undoes it.
    TCSI_ASSERT(myControlInputObserver != nullptr);
    TCSI_ASSERT(myStateOutputObserver != nullptr);
    processor().registerControlInputObserver(myControlInputObserver);
    processor().registerStateOutputObserver(myStateOutputObserver);
}

void CSewingController::applyCombinationMode()
{
    // Has work to do in single-pattern mode alone. There the control link is written first, and
    // the matching change request goes out only if the link accepted the value, so a refused value
    // is not announced to others.
    if (!mySinglePatternMode) {
        return;
    }
    const PARI::ParameterConstPtr single = boolParameter(kSewModeIsCombination, false);
    if (forceCombinationMode(single)) {
        CMsgPARChangeParameterSender::send(single);
    }
}

bool CSewingController::forceCombinationMode(const PARI::ParameterConstPtr& aParameter)
{
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    // A missing processor answers false without a trace; a refusal by the control link answers
    // false with a Warning. The parameter must not be null, since its id is read for the trace.
    if (processor == nullptr) {
        return false;
    }
    const bool written = processor->setControlLinkValue(aParameter, nullptr, true, true, false, 2);
    if (!written) {
        g_trace.line(
            TCSI::kTraceWarning,
            "setControlLinkValue( " + swcparam::nameOf(aParameter->getId()) +
                " ) in CSewingController::forceCombinationMode()  FAILED  --> Parameter NOT supported by ControlLink");
    }
    return written;
}

void CSewingController::completeFirstPreparation()
{
    if (!myFirstPreparationPending) {
        return;
    }
    // Cleared before the work is done, so a further preparation triggered from inside it does not
    // run the steps again. The fade-and-break setting is handed over here and not in the
    // constructor, so a configuration loaded in between still counts.
    myFirstPreparationPending = false;
    if (USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor()) {
        processor->setWantFadeAndBreak(myConfiguration->getWantFadeAndBreak());
    }
    myStitchManager->updateSewingControllerState();
}

void CSewingController::publishAxisRanges()
{
    if (CSWCHelper::getUniversalSewingProcessor() == nullptr || myCurrentSewingWorker == nullptr) {
        return;
    }
    float v1 = 0, v2 = 0, v3 = 0, v4 = 0;
    std::int32_t v5 = 0, v6 = 0, v7 = 0, v8 = 0;
    // By their use below, the first and last of the four lengths are the outer limits, which
    // become the machine range and the largest step, and the two in the middle become the smallest
    // step. The first and last of the four integers are the outer limits in axis steps.
    myCurrentSewingWorker->getNeedlePositionXValueBounds(v1, v2, v3, v4, v5, v6, v7, v8);
    CSWCHelper::setMachineRangeX(v1, v4);
    CSWCHelper::setMinStepX(v2, v3);
    CSWCHelper::setMaxStepX(v1, v4);
    // Publishes how long one axis step is. With limits of -4.5 and 4.5 mm and step limits of -90
    // and 90 it is 9 / 180, which is 0.05 mm.
    CSWCHelper::setControlLinkValue(v1, v4, v5, v8, kSewXAxisResolution);

    // The variables are used again for the next axis. Setting them back to 0 makes sure that a
    // limit the worker leaves unwritten does not carry over from the axis before.
    v1 = v2 = v3 = v4 = 0;
    v5 = v6 = v7 = v8 = 0;
    myCurrentSewingWorker->getXAxisValueBounds(v1, v2, v3, v4, v5, v6, v7, v8);
    CSWCHelper::setMachineRangeFFX(v1, v4);

    v1 = v2 = v3 = v4 = 0;
    v5 = v6 = v7 = v8 = 0;
    myCurrentSewingWorker->getYAxisValueBounds(v1, v2, v3, v4, v5, v6, v7, v8);
    CSWCHelper::setMachineRangeY(v1, v4);
    CSWCHelper::setMinStepY(v2, v3);
    CSWCHelper::setMaxStepY(v1, v4);
    CSWCHelper::setControlLinkValue(v1, v4, v5, v8, kSewYAxisResolution);
}

bool CSewingController::prepareZRLFreeHandSewingMode()
{
    // The observers are registered first, so the worker and both observers are in place when the
    // processor prepares. Editing ends and a single-pattern setting is written back before that
    // preparation as well. The ranges come last, because the worker is asked for its limits and
    // should answer with those of the new mode.
    registerSewingWorker();
    myStitchManager->quitEditing();
    applyCombinationMode();
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->resetSwcZRLStopController();
    }
    activateVirtualFunctionsForZRLFreeHandSewing();
    completeFirstPreparation();
    processor().prepareZRLProcessing();
    // A missing worker counts as prepared, so the answer does not tell whether there is one. In
    // that case publishAxisRanges returns without publishing anything.
    const bool prepared = myCurrentSewingWorker == nullptr || myCurrentSewingWorker->doPrepareZRLFreeHandSewingMode();
    publishAxisRanges();
    return prepared;
}

bool CSewingController::prepareZRLSewingMode()
{
    registerSewingWorker();
    myStitchManager->quitEditing();
    applyCombinationMode();
    if (myCurrentMainDrive != nullptr) {
        // Here the ZRL stop controller is set, whereas free-hand and regular sewing reset it. The
        // other difference from the free-hand mode is that immediate securing stitches are
        // switched off as a key function. Otherwise the sequence is the same and should be kept in
        // step with it.
        myCurrentMainDrive->setSwcZRLStopController();
    }
    activateVirtualFunctionsForZRLSewing();
    completeFirstPreparation();
    processor().prepareZRLProcessing();
    const bool prepared = myCurrentSewingWorker == nullptr || myCurrentSewingWorker->doPrepareZRLSewingMode();
    publishAxisRanges();
    return prepared;
}

bool CSewingController::prepareSewingMode()
{
    // Unlike the two ZRL preparations, this one neither leaves editing nor writes the combination
    // mode, so regular sewing can begin out of single-pattern editing. It prepares the processor
    // for regular processing.
    registerSewingWorker();
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->resetSwcZRLStopController();
    }
    activateVirtualFunctionsForSewing();
    completeFirstPreparation();
    processor().prepareRegularProcessing();
    const bool prepared = myCurrentSewingWorker == nullptr || myCurrentSewingWorker->doPrepareSewingMode();
    publishAxisRanges();
    return prepared;
}

bool CSewingController::initCombination(std::int32_t aArgument)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                 "SWC::CSewingController::initCombination()");
    // Positions are not reset under a running machine. The call then reports success although
    // nothing was done, so true does not prove that the combination was initialised.
    if (isMachineRunning()) {
        return true;
    }
    bool answer = false;
    if (myCurrentSewingWorker != nullptr) {
        // A running function chain is cancelled and the securing stitches are switched off around
        // the restart, so the restarted segment begins with its own stitches. The argument false
        // for the clutch brings it back to what the processor itself requires.
        disableFunctionChainSecuring();
        myCurrentSewingWorker->handleRestartSegment(aArgument);
        deactivateInsertSecuringStitches();
        myCurrentSewingWorker->doRestartActuations();
        setNeedleBarClutchInvolved(false);
        answer = true;
        // With false the method skips the machine-range case, so the last delivered allowed
        // needle-bar range decides.
        updateRestrictedRangeX(false);
    }
    // This export depends on the published parameter alone and also takes place when there is no
    // sewing worker.
    if (isTrue(lastDelivered(kSewGenerateExpDedicated))) {
        myStitchManager->exportCombination(true);
    }
    return answer;
}

void CSewingController::notifyImmediatelyBeforeStart(std::int32_t aArgument)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                 "SWC::CSewingController::notifyImmediatelyBeforeStart()");
    // Bus notifications are held until the last line of this method, so receivers do not get the
    // states in between. A new early return would have to resume them first.
    myBusClient->suspendNotifications();
    // Set by setSuitableSewingCoordinates when unsuitable coordinates turned up while the machine
    // was running. The snapshot was left alone then and is released now, before the next start.
    if (mySnapShotReleasePending) {
        releaseCurrentSnapShot();
        mySnapShotReleasePending = false;
    }
    // An unchanged combination needs just a fresh state from the worker. A changed one makes the
    // processor start over, except while a single pattern is being edited, where the worker's
    // update is used in spite of the change.
    if (!myCombinationChanged || (myStitchManager->isEditing() && mySinglePatternMode)) {
        myCurrentSewingWorker->updateProcessorState();
    } else {
        processor().restartProcessing(false);
    }
    // Has to follow the decision above, which reads this flag. Cleared earlier, a changed
    // combination would be sewn without the processor starting over.
    setCombinationChanged(false);
    myStitchManager->startSewing(aArgument);
    myBusClient->resumeNotifications();
}

void CSewingController::notifyMachineStarted()
{
    processor().setMachineRunning(true);
    // Snapshot notices stay off while the machine runs; notifyMachineStopped enables them again.
    // The needle-bar range operation is told of start and stop in the same paired way, but just
    // while the scaling restriction is being ignored.
    myBusClient->disableSnapshotNotification();
    if (isTrue(lastDelivered(swcparam::kSewIgnoreScalingRestriction))) {
        myOperations->getCInOpAllowedNeedleBarRange()->onMachineStarted();
    }
}

void CSewingController::notifyMachineStopped()
{
    processor().setMachineRunning(false);
    // These parts are tested for null, so the method can also serve the failed-start path before
    // all of them exist.
    if (myCurrentMainDrive != nullptr) {
        myCurrentMainDrive->doReleaseStopPositionReached();
    }
    if (myFunctionChainSecuring != nullptr) {
        myFunctionChainSecuring->receivEevSwcFunctionChainMachineStopped();
    }
    myBusClient->enableSnapshotNotification();
    // In single-pattern mode a stop leads back into editing, so the pattern can be changed between
    // two runs. In combination mode the stitch manager is left as it is.
    if (mySinglePatternMode) {
        myStitchManager->enterEditing();
    }
    if (isTrue(lastDelivered(swcparam::kSewIgnoreScalingRestriction))) {
        myOperations->getCInOpAllowedNeedleBarRange()->onMachineStopped();
    }
}

void CSewingController::enterSinglePatternMode()
{
    // The flag is set first, so what the following calls set off already sees the single mode. The
    // actuation positions are adopted before the processor changes its mode, since they belong to
    // the element sewn so far.
    mySinglePatternMode = true;
    requestFullSnapShot();
    const bool adopted = updateActuationPositions();
    processor().enterSingleMode();
    myCurrentSewingWorker->setLogicalAxesFlag(true);
    // Begins again at the start of the pattern that is current after the mode change; the -1
    // values name no segment or action. The tie-up stitches are set to 0 afterwards, and just when
    // the positions had really been adopted.
    myCombinationStarter->restartAt(CSWCHelper::getPatternIndex(), -1, -1);
    if (adopted) {
        setTieUpStitches(0);
    }
}

void CSewingController::exitSinglePatternMode()
{
    const PARI::ParameterConstPtr multiPatternMove = elementParameter(kSewMultiPatternMove);
    if (swcparam::hasValue(multiPatternMove)) {
        // The parameter read from the control link is constant, so the TEMP value is changed on a
        // copy and the copy is written back. This happens while single mode is still in force; the
        // rest mirrors enterSinglePatternMode.
        PARI::ParameterPtr copy = multiPatternMove->clone();
        copy->setTempValue(false);
        processor().setControlLinkValue(copy, nullptr, true, true, false, 2);
    }
    mySinglePatternMode = false;
    requestFullSnapShot();
    const bool adopted = updateActuationPositions();
    processor().enterCombiMode();
    myCurrentSewingWorker->setLogicalAxesFlag(false);
    myCombinationStarter->restartAt(CSWCHelper::getPatternIndex(), -1, -1);
    if (adopted) {
        setTieUpStitches(0);
    }
}

void CSewingController::enableFunctionChainSecuring()
{
    if (!myOperations->enableFunctionChainSecuring()) {
        g_trace.line(TCSI::kTraceInfo, "could NOT enable \"FunctionChainSecuring\"");
    }
}

void CSewingController::disableFunctionChainSecuring()
{
    // The running chain is cancelled before its operation is disabled. If the operation cannot be
    // disabled this is traced and the caller carries on, as it is in enableFunctionChainSecuring.
    myFunctionChainSecuring->receiveEvSwcCancelFunctionChainSecuring();
    if (!myOperations->disableFunctionChainSecuring()) {
        g_trace.line(TCSI::kTraceInfo, "could NOT disable \"FunctionChainSecuring\"");
    }
}

void CSewingController::publishFlag(std::uint16_t aId, bool aValue)
{
    publishParameterChanged(boolParameter(aId, aValue));
}

void CSewingController::activateInsertSecuringStitches(std::int32_t aValue)
{
    // The flag is announced before the worker processes its command. Because the flag goes through
    // the queue, receivers may learn of it after the worker has already acted.
    publishFlag(kKvdInsertSecuringStitchesIsActive, true);
    myCurrentSewingWorker->processDualLayeredCommand(isMachineRunning(), aValue);
}

void CSewingController::deactivateInsertSecuringStitches()
{
    publishFlag(kKvdInsertSecuringStitchesIsActive, false);
    myCurrentSewingWorker->processNextCommand();
}

void CSewingController::handleStopCommand(USPI::DualLayeredCommandPtr& aCommand, bool aFadingOnly)
{
    if (!aCommand.isNull() && myCurrentMainDrive != nullptr) {
        // With aFadingOnly the stop position is not reported and the function chain is not
        // informed; the one thing that can still happen is the start of fading. Without it, the
        // kind of break selects the event, and a value outside 0 to 3 cancels the fading.
        if (!aFadingOnly) {
            switch (aCommand->getBreakAtEnd()) {
            case 0:
                myCurrentMainDrive->doReleaseStopPositionReached();
                break;
            case 1:
                myCurrentMainDrive->doReleaseBreakAtPreselected();
                break;
            case 2:
                myCurrentMainDrive->doReleaseBreakAtTop();
                break;
            case 3:
                myCurrentMainDrive->doReleaseBreakAtBottom();
                break;
            default:
                myCurrentMainDrive->doReleaseCancelFading();
                break;
            }
            myFunctionChainSecuring->receiveEvSwcFunctionChainStopPositionReached();
        }
        // A pending break starts the fading, in a full call after the stop event above. For
        // example, a full call with break 2 and nothing pending reports the break at top, informs
        // the function chain and then cancels the fading.
        if (aCommand->isBreakAtEndPending()) {
            myCurrentMainDrive->doReleaseStartFading();
        } else if (!aFadingOnly) {
            myCurrentMainDrive->doReleaseCancelFading();
        }
    }
    // The caller's pointer is cleared on each path, even without a main drive. A command is thus
    // handled once, and a second call with the same variable does nothing.
    aCommand = USPI::DualLayeredCommandPtr();
}

void CSewingController::traceBusAllowed(bool aAllowed, const char* aWhen)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   std::string(" methode  CSewingController::setMsgBusAllowed( ") + flagText(aAllowed) + " )  " +
                       aWhen);
}

void CSewingController::setMsgBusAllowed(bool aAllowed)
{
    traceBusAllowed(aAllowed, "start");
    if (aAllowed) {
        myBusClient->allowMsgBus(myConfiguration->getNotificationTimeOutSnapShotEnabled(),
                                 myConfiguration->getNotificationTimeOutSnapShotDisabled(),
                                 myConfiguration->getHotSnapShotNotificationEnabled());
    } else {
        // The last pending snapshot goes out before the bus closes.
        forceNotification();
        myBusClient->disallowMsgBus();
    }
    traceBusAllowed(aAllowed, "end");
}

// ---- coordinate ranges and published values -----------------------------------------------------

float CSewingController::stepSize(CSwcLogicalAxis* aAxis)
{
    float minMm = 0.0f;
    float maxMm = 0.0f;
    std::int32_t minSteps = 0;
    std::int32_t maxSteps = 0;
    // The same two getters are called twice, and the type of the argument picks the overload:
    // float gives the limits in millimetres, the integer type gives them in axis steps. Changing
    // the type of a variable here would change its unit without an error.
    aAxis->getMaxValueLowerBound(minMm);
    aAxis->getMaxValueUpperBound(maxMm);
    aAxis->getMaxValueLowerBound(minSteps);
    aAxis->getMaxValueUpperBound(maxSteps);
    // The length of one step is the range divided by the steps in it: -4.5 to 4.5 mm over -90 to
    // 90 steps is 9 / 180 = 0.05 mm. An axis without usable step limits gives 0.1, which also
    // keeps the division away from zero.
    const std::int32_t span = maxSteps - minSteps;
    return span > 0 ? (maxMm - minMm) / static_cast<float>(span) : 0.1f;
}

float CSewingController::getRestrictedRangeXTolerance()
{
    // The configured tolerance is widened by the length of one axis step, so a deviation of a
    // single step still counts as inside. With 0.1 configured and a step of 0.05 the result is
    // 0.15. The Y tolerance is formed in the same way.
    return myConfiguration->getRestrictedRangeXTolerance() +
           stepSize(CSwcAxisServer::getInstance()->getAxisNeedlePositionX());
}

float CSewingController::getRestrictedRangeYTolerance()
{
    return myConfiguration->getRestrictedRangeYTolerance() + stepSize(CSwcAxisServer::getInstance()->getAxisY());
}

void CSewingController::setRestrictedRangeX(const PARI::ParameterConstPtr& aRange)
{
    // Without a delivered range the restriction in force stays as it is. That differs from a range
    // that is present but empty, which is handled below and means that no position is allowed.
    if (!swcparam::hasValue(aRange)) {
        return;
    }
    const std::vector<double>& bounds = swcparam::valueOf(aRange)->getDoubleVector();
    if (bounds.empty()) {
        // Reports directly and does not go through setSuitableSewingCoordinates, so the message
        // goes out even while the machine is running.
        reportSuitableSewingCoordinates(false);
        requestFullSnapShot();
        publishBusParameters(false);
        return;
    }
    // Only the outermost bounds count here: -4, -1, 1, 4 is passed on as -4 to 4. The gap between
    // -1 and 1 is dealt with by checkNeedleBarRange, which looks at the single intervals.
    setRestrictedRangeXLimits(bounds.front(), bounds.back());
}

void CSewingController::setRestrictedRangeXLimits(double aMin, double aMax)
{
    // Keeps the width and centres it on 0. Limits of -3 and 5 have a width of 8 and are published
    // as -4 to 4, with 0 as the value, so an off-centre range does not keep its position.
    const float range = static_cast<float>(aMax - aMin);
    const float minimum = -range / 2.0f;
    const float maximum = range / 2.0f;
    const PARI::ParameterPtr restricted(new PARI::CParameter(
        kSewRestrictedRangeX, PARI::VariantPtr(new PARI::CVariant(0.0f)), PARI::VariantPtr(new PARI::CVariant(minimum)),
        PARI::VariantPtr(new PARI::CVariant(maximum))));
    g_trace.line(TCSI::kTraceInfo, " neuer RANGE_X = " + traceNumber(range) + "mm");
    g_trace.line(TCSI::kTraceInfo, "SEW_RESTRICTED_RANGE_X = " + traceNumber(minimum) + " / " + traceNumber(0.0) +
                                       " / " + traceNumber(maximum));
    if (USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor()) {
        if (!processor->setControlLinkRange(restricted, nullptr, true, true, true)) {
            g_trace.line(TCSI::kTraceWarning, "setControlLinkRange( " + swcparam::nameOf(kSewRestrictedRangeX) +
                                                  " )  FAILED  ControlLink returns false");
        }
    }
    // The snapshot and the bus parameters follow the control link, so that they are worked out
    // with the new range. Both are requested even when the link has refused the range.
    requestFullSnapShot();
    publishBusParameters(false);
}

bool CSewingController::updateRestrictedRangeX(bool aUseMachineRange)
{
    const bool ignoresScaling = isTrue(lastDelivered(swcparam::kSewIgnoreScalingRestriction));
    // Tests whether the name begins with FAMILY; a name that has the word further on does not
    // count here. isNotFamilyPresserFoot in the helper looks for the word anywhere, so the two can
    // differ for the same foot.
    const bool familyFoot = swcparam::textOf(lastDelivered(swcparam::kKvdPresserFootName)).rfind("FAMILY", 0) == 0;
    if (ignoresScaling && !familyFoot && aUseMachineRange && CSWCHelper::isScaleXTemporary()) {
        // These limits remain in force when the helper has no machine range to give, because it
        // leaves its outputs untouched in that case. The answer true tells the caller that the
        // machine range was chosen over the allowed needle-bar range.
        double minimum = -4.5;
        double maximum = 4.5;
        CSWCHelper::getMachineRangeX(minimum, maximum);
        setRestrictedRangeXLimits(minimum, maximum);
        return true;
    }
    setRestrictedRangeX(lastDelivered(kKvdAllowedNeedleBarRange));
    return false;
}

void CSewingController::checkNeedleBarRange(double aCoordinate)
{
    const PARI::ParameterConstPtr allowed = lastDelivered(kKvdAllowedNeedleBarRange);
    // As long as no allowed range has been delivered, nothing is reported and the last reported
    // state stands. A delivered range without any interval makes each coordinate unsuitable.
    if (!swcparam::hasValue(allowed)) {
        return;
    }
    setSuitableSewingCoordinates(isWithinIntervals(swcparam::valueOf(allowed)->getDoubleVector(), aCoordinate));
}

void CSewingController::setSuitableSewingCoordinates(bool aSuitable)
{
    // While the machine runs no condition is sent. An unsuitable coordinate is noted instead, so
    // that the snapshot is released before the next start, and a later suitable one takes the note
    // back. What counts is thus the last coordinate checked before the stop.
    if (isMachineRunning()) {
        mySnapShotReleasePending = !aSuitable;
        return;
    }
    myConditionItemSender->send(aSuitable);
}

void CSewingController::notifyMaxDifferenceCoords(bool aArgument)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                 "SWC::CSewingController::notifyMaxDifferenceCoords()");
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr || processor->isCombinationEmpty()) {
        return;
    }
    // The places 3 to 6 are not filled by the processor: its four integer results go into a
    // separate array and are dropped, so these places are passed on to the worker as 0.
    float values[12] = {};
    std::int32_t ignored[4] = {};
    const bool answered =
        processor->getMaxDifferenceCoords(values[0], values[1], values[2], ignored[0], ignored[1], ignored[2],
                                          ignored[3], values[7], values[8], values[9], values[10], values[11]);
    // Unless the configuration asks for the real stroke, the stroke is raised to at least the full
    // width. With a stroke of 3 and limits of -4 and 2 the width is 6, so 6 replaces the 3; a
    // stroke that is already larger stays.
    if (!myConfiguration->getUseRealAbsXMaxStroke()) {
        const float width = std::fabs(values[2] - values[1]);
        if (values[0] < width) {
            if (g_trace.isEnabled(TCSI::kTraceInfo)) {
                std::string element;
                CSWCHelper::getCurrentElementText(element);
                g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                               "Pattern mit kleinerem StichbreitenHub ( " + traceNumber(values[0]) +
                                   " )  als Breite ( " + traceNumber(width) + " )  " + element);
            }
            values[0] = width;
        }
    }
    // The numbers reach the worker when the processor has answered and the speed check is
    // configured. In all other cases the work above ends without effect.
    if (answered && myConfiguration->getSpeedCheckRequired() && myCurrentSewingWorker != nullptr) {
        myCurrentSewingWorker->setMaxDifferenceCoords(values, aArgument);
    }
}

void CSewingController::checkStrokeChange(const double* aDelta)
{
    // Changes of up to 0.1 in either direction are ignored, so -0.2 sets off the recalculation and
    // 0.05 does not. Outside single-pattern mode the pointer is not even read, because the mode is
    // tested first.
    if (mySinglePatternMode && std::fabs(*aDelta) > 0.1) {
        notifyMaxDifferenceCoords(true);
    }
}

void CSewingController::publishElementPointerIndex()
{
    const std::int32_t current = CSWCHelper::getPatternIndex();
    // The three variables start with the current pattern index, so they hold a defined value even
    // if the processor does not write them.
    std::int32_t pp = current;
    std::int32_t sp = current;
    std::int32_t ap = current;
    processor().getCurrentPosition(pp, sp, ap);
    std::int32_t p = -1;
    std::int32_t s = -1;
    std::int32_t a = -1;
    CSWCHelper::getElementIndices(p, s, a);
    // When nothing is selected, the pointer goes to the start of the pattern at the processor's
    // current position. Otherwise the snapshot may restate the indices, so what is published need
    // not equal the processor's own indices.
    if (myStitchManager->isDeselected()) {
        p = pp;
        s = 0;
        a = 0;
    } else {
        myStitchSnapShot->restateElementIndices(p, s, a);
    }
    // An incomplete position is not published; receivers keep the last complete one.
    if (p < 0 || s < 0 || a < 0) {
        return;
    }
    // After the check above p, s and a are 0 or more, so these start values cannot equal them.
    // Without an earlier publication, or with a vector of fewer than three entries, the comparison
    // below therefore fails and the position is published.
    std::int32_t last[3] = {-1, -1, -1};
    const PARI::ParameterConstPtr published = lastDelivered(kSewElementPointerIndex);
    if (swcparam::hasValue(published)) {
        const PARI::VariantConstPtr value = swcparam::valueOf(published);
        if (value->isLongVector() && value->getLongVector().size() > 2) {
            for (int index = 0; index < 3; ++index) {
                const std::int32_t element = value->getLongVector()[static_cast<std::size_t>(index)];
                last[index] = element >= 0 ? element : -1;
            }
        }
    }
    // An unchanged position is not sent again. The comparison uses the last delivered value, so a
    // position that is still waiting in the queue does not count as published yet.
    if (last[0] == p && last[1] == s && last[2] == a) {
        return;
    }
    // Publishing is allowed by default: a missing enabling parameter, or one without a value, does
    // not block it. It takes a delivered value that is false to hold the position back.
    const PARI::ParameterConstPtr enable = lastDelivered(kSewElementPointerIndexEnable);
    if (swcparam::hasValue(enable) && !isTrue(enable)) {
        return;
    }
    publishParameterChanged(PARI::ParameterConstPtr(new PARI::CParameter(
        kSewElementPointerIndex, PARI::VariantPtr(new PARI::CVariant(std::vector<std::int32_t>{p, s, a})))));
}

void CSewingController::updateSidewayMotion(bool aSideway)
{
    // A requirement of the processor decides alone: the range is centred and no flag is published,
    // whatever the argument, the rotation or the balance say.
    if (processor().isSidewayMotionRequired()) {
        myCurrentSewingWorker->setXAxisRangeCentred(true);
        return;
    }
    // A rotated pattern moves sideways in any case and is announced as such, even under a running
    // machine. Without rotation the stored flag is consulted only at standstill; while the machine
    // runs the caller's argument stands and nothing is published.
    if (isPatternRotated()) {
        publishFlag(kSewPatternHasSidewayMotion, true);
        aSideway = true;
    } else if (!isMachineRunning()) {
        const PARI::ParameterConstPtr sideway = elementParameter(kSewPatternHasSidewayMotion);
        if (isTrue(sideway)) {
            aSideway = true;
        } else {
            publishFlag(kSewPatternHasSidewayMotion, false);
        }
    }
    // A balance in X other than 0 needs the centred range too. It changes what the worker is told
    // but not the flag published above, so the two may differ.
    if (swcparam::numberOf(elementParameter(kSewBalanceX)) != 0.0f) {
        aSideway = true;
    }
    myCurrentSewingWorker->setXAxisRangeCentred(aSideway);
}

bool CSewingController::publishThreadTension()
{
    const PARI::ParameterConstPtr tension = elementParameter(kSewThreadTension);
    if (tension.isNull()) {
        return false;
    }
    // The changes below go into a copy, so the parameter held by the control link keeps its values
    // and just the published one shows the axis value.
    PARI::ParameterPtr copy = tension->clone();
    // When the strategy's effect is to be shown, the tension now set on the axis replaces the
    // stored number. A TEMP value takes priority and is published unchanged. Only layers that
    // already hold a value are overwritten, so the copy does not gain a USER or default value that
    // the original lacks.
    if (isTrue(lastDelivered(kSewShowThreadTensionStrategy)) &&
        !copy->hasLayerValue(PARI::CParameter::eTemporaryLayer)) {
        float value = 0.0f;
        CSwcAxisServer::getInstance()->getAxisThreadTension()->getValue(value);
        if (copy->hasLayerValue(PARI::CParameter::eUserLayer)) {
            copy->setUserValue(value);
        }
        if (copy->hasLayerValue(PARI::CParameter::eDefaultLayer)) {
            copy->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(value)));
        }
    }
    // Without a value there is nothing to publish, and the answer is false just as for a missing
    // parameter. True means that the tension has entered the queue.
    if (!swcparam::hasValue(copy)) {
        return false;
    }
    publishParameterChanged(copy);
    return true;
}

bool CSewingController::isPatternRotated()
{
    double angle = 0.0;
    for (const std::uint16_t id : {kSewCombinationOrientationAngle, kSewPatternOrientationAngle}) {
        const PARI::ParameterConstPtr parameter = elementParameter(id);
        if (swcparam::hasValue(parameter)) {
            angle += swcparam::numberOf(parameter);
        }
    }
    // The two orientation angles add up before the test, so a turned pattern in a turned
    // combination can come out straight: 180 and 180 give 360, which counts as not rotated, while
    // 200 and 250 give 450, then 90, and count as rotated. The margin of 0.01 absorbs small
    // rounding differences.
    while (angle > 360.0) {
        angle -= 360.0;
    }
    return angle > 0.01 && angle < 359.99;
}

bool CSewingController::isLengthControlModeActive()
{
    std::int32_t mode = 0;
    return longValue(elementParameter(kSewLengthControlMode), mode) && (mode == 2 || mode == 5 || mode == 6);
}

// ---- virtual functions ------------------------------------------------------------------------------

bool CSewingController::isVirtualFunctionActive(EVirtualFunction aFunction)
{
    return ourActivated[aFunction];
}

void CSewingController::resetVirtualFunctionFlags()
{
    // Forgets the registrations without undoing them in the key-code handler. After this call an
    // activation registers again, and a deactivation finds nothing to do.
    ourActivated.fill(false);
}

bool CSewingController::activateVirtualFunctionBinding(const SVirtualFunctionBinding& aBinding, bool aActivate)
{
    // A function with one key names the same adapter twice, and that is how it is recognised; the
    // second registration is then left out. Functions with a press and a release key name two
    // different adapters.
    const bool twoAdapters = aBinding.second != aBinding.first;
    // A missing adapter makes the call fail before anything is changed, for deactivation as well.
    // Adapters must therefore not be deleted while their function is still active, since the flag
    // could then no longer be cleared here.
    if (myAdapters[aBinding.first] == nullptr || (twoAdapters && myAdapters[aBinding.second] == nullptr)) {
        return false;
    }
    const std::string head = std::string("CSewingController::") + aBinding.name + "( ";
    bool& activated = ourActivated[aBinding.function];
    // Asking for the state that already holds succeeds without touching the handler, so callers
    // may repeat a request and a key is not registered twice.
    if (activated == aActivate) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                       head + flagText(aActivate) + " )  und  activated = " + flagText(aActivate));
    } else if (!aActivate) {
        myKeyCodeHandler->unregisterVirtualFunctionCB(myAdapters[aBinding.first]);
        if (twoAdapters) {
            myKeyCodeHandler->unregisterVirtualFunctionCB(myAdapters[aBinding.second]);
        }
    } else {
        // In ZRL mode the temporary break at the pattern's end is not put on its key. The call
        // still reports success, and the flag stays false, so a later deactivation finds nothing
        // to unregister.
        if (aBinding.function == eVFPatternTemporaryBreakAtEnd && myZRLMode) {
            g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                           head + "true )  wird nicht ausgeführt, da im ZRL-Mode");
            return true;
        }
        myKeyCodeHandler->registerVirtualFunctionCB(aBinding.firstCode, myAdapters[aBinding.first]);
        if (twoAdapters) {
            myKeyCodeHandler->registerVirtualFunctionCB(aBinding.secondCode, myAdapters[aBinding.second]);
        }
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategorySlave, head + flagText(aActivate) + " )");
    activated = aActivate;
    return true;
}

bool CSewingController::activateVFActionTemporaryImmediatelyInsertSecuringStitches(bool aActivate)
{
    return activateVirtualFunctionBinding({eVFActionTemporaryImmediatelyInsertSecuringStitches,
                                           "activateVFActionTemporaryImmediatelyInsertSecuringStitches",
                                           eAdapterActionTemporaryImmediatelyInsertSecuringStitches,
                                           VFM::eFunctionActionTemporaryImmediatelyInsertSecuringStitches,
                                           eAdapterActionTemporaryImmediatelyInsertSecuringStitches,
                                           VFM::eFunctionActionTemporaryImmediatelyInsertSecuringStitches},
                                          aActivate);
}

bool CSewingController::activateVFBackSteppingPressedReleased(bool aActivate)
{
    // Back stepping uses the same two key codes as reverse sewing and reverse stepping, with
    // adapters of its own. This is why a change between back stepping and reverse sewing should
    // switch one off before the other goes on, as setHeadFrameButtonMode does.
    return activateVirtualFunctionBinding({eVFBackSteppingPressedReleased, "activateVFBackSteppingPressedReleased",
                                           eAdapterBackSteppingPressed, VFM::eFunctionReverseSewingStart,
                                           eAdapterBackSteppingReleased, VFM::eFunctionReverseSewingStop},
                                          aActivate);
}

bool CSewingController::activateVFFunctionChainSecuring(bool aActivate)
{
    // Started by startBehavior and switched off first in the destructor; in between, the mode
    // preparations turn it on for regular sewing and off for both ZRL modes.
    return activateVirtualFunctionBinding({eVFFunctionChainSecuring, "activateVFFunctionChainSecuring",
                                           eAdapterFunctionChainSecuring, VFM::eFunctionChainSecuring,
                                           eAdapterFunctionChainSecuring, VFM::eFunctionChainSecuring},
                                          aActivate);
}

bool CSewingController::activateVFFunctionChainTemporaryBreakAtEnd(bool aActivate)
{
    return activateVirtualFunctionBinding(
        {eVFFunctionChainTemporaryBreakAtEnd, "activateVFFunctionChainTemporaryBreakAtEnd",
         eAdapterFunctionChainPatternTemporaryBreakAtEnd, VFM::eFunctionChainPatternTemporaryBreakAtEnd,
         eAdapterFunctionChainPatternTemporaryBreakAtEnd, VFM::eFunctionChainPatternTemporaryBreakAtEnd},
        aActivate);
}

bool CSewingController::activateVFPatternRewind(bool aActivate)
{
    return activateVirtualFunctionBinding({eVFPatternRewind, "activateVFPatternRewind", eAdapterPatternRewind,
                                           VFM::eFunctionPatternRewind, eAdapterPatternRewind,
                                           VFM::eFunctionPatternRewind},
                                          aActivate);
}

bool CSewingController::activateVFPatternTemporaryBreakAtEnd(bool aActivate)
{
    return activateVirtualFunctionBinding({eVFPatternTemporaryBreakAtEnd, "activateVFPatternTemporaryBreakAtEnd",
                                           eAdapterPatternTemporaryBreakAtEnd, VFM::eFunctionPatternTemporaryBreakAtEnd,
                                           eAdapterPatternTemporaryBreakAtEnd,
                                           VFM::eFunctionPatternTemporaryBreakAtEnd},
                                          aActivate);
}

bool CSewingController::activateVFReverseSewingStartStop(bool aActivate)
{
    return activateVirtualFunctionBinding({eVFReverseSewingStartStop, "activateVFReverseSewingStartStop",
                                           eAdapterReverseSewingStart, VFM::eFunctionReverseSewingStart,
                                           eAdapterReverseSewingStop, VFM::eFunctionReverseSewingStop},
                                          aActivate);
}

bool CSewingController::activateVFReverseSteppingPressedReleased(bool aActivate)
{
    return activateVirtualFunctionBinding(
        {eVFReverseSteppingPressedReleased, "activateVFReverseSteppingPressedReleased", eAdapterReverseSteppingPressed,
         VFM::eFunctionReverseSewingStart, eAdapterReverseSteppingReleased, VFM::eFunctionReverseSewingStop},
        aActivate);
}

bool CSewingController::activateVFSegmentChange(bool aActivate)
{
    return activateVirtualFunctionBinding({eVFSegmentChange, "activateVFSegmentChange", eAdapterSegmentChange,
                                           VFM::eFunctionSegmentChange, eAdapterSegmentChange,
                                           VFM::eFunctionSegmentChange},
                                          aActivate);
}

void CSewingController::createVirtualFunctionAdapters()
{
    const struct {
        EAdapter adapter;
        CInOperation* operation;
        const char* key;
    } adapters[] = {
        {eAdapterReverseSewingStart, myOperations->getCInOpTemporaryReverseSewingStart(), "ReverseSewing Start"},
        {eAdapterReverseSewingStop, myOperations->getCInOpTemporaryReverseSewingStop(), "ReverseSewing Stop"},
        {eAdapterBackSteppingPressed, myOperations->getCInOpBackSteppingPressed(), "BackStepping Pressed"},
        {eAdapterBackSteppingReleased, myOperations->getCInOpBackSteppingReleased(), "BackStepping Released"},
        {eAdapterSegmentChange, myOperations->getCInOpSegmentChange(), "SegmentChange"},
        {eAdapterPatternTemporaryBreakAtEnd, myOperations->getCInOpPatternTemporaryBreakAtEnd(),
         "PatternTemporaryBreakAtEnd"},
        {eAdapterFunctionChainSecuring, myOperations->getCInOpFunctionChainSecuring(), "FunctionChainSecuring"},
        {eAdapterFunctionChainPatternTemporaryBreakAtEnd,
         myOperations->getCInOpFunctionChainPatternTemporaryBreakAtEnd(), "FunctionChainPatternTemporaryBreakAtEnd"},
        {eAdapterActionTemporaryImmediatelyInsertSecuringStitches,
         myOperations->getCInOpActionTemporaryImmediatelyInsertSecuringStitches(),
         "ActionTemporaryImmediatelyInsertSecuringStitches"},
    };
    // A repeated call replaces the adapters. A function that is still active has to be deactivated
    // first, because the key-code handler was given the raw pointers that are deleted here. On the
    // first call the entries are null and the deletion does nothing.
    for (const auto& entry : adapters) {
        delete myAdapters[entry.adapter];
        myAdapters[entry.adapter] = new COperationAdapter(entry.operation, entry.key);
    }
}

void CSewingController::deleteAdapter(EAdapter aAdapter)
{
    delete myAdapters[aAdapter];
    // The null marks the adapter as missing; activateVirtualFunctionBinding tests for it and then
    // refuses the request instead of using a deleted object.
    myAdapters[aAdapter] = nullptr;
}

void CSewingController::releaseVirtualFunctionAdapters()
{
    // Each function is deactivated before its adapter goes. The other way round, the deactivation
    // would be refused for want of the adapter, leaving the handler with a dangling pointer and
    // the flag still set.
    activateVFReverseSewingStartStop(false);
    deleteAdapter(eAdapterReverseSewingStart);
    deleteAdapter(eAdapterReverseSewingStop);
    activateVFSegmentChange(false);
    deleteAdapter(eAdapterSegmentChange);
    activateVFPatternTemporaryBreakAtEnd(false);
    deleteAdapter(eAdapterPatternTemporaryBreakAtEnd);
    activateVFFunctionChainTemporaryBreakAtEnd(false);
    deleteAdapter(eAdapterFunctionChainPatternTemporaryBreakAtEnd);
    activateVFActionTemporaryImmediatelyInsertSecuringStitches(false);
    deleteAdapter(eAdapterActionTemporaryImmediatelyInsertSecuringStitches);
}

void CSewingController::activateVirtualFunctionsForZRLFreeHandSewing()
{
    // Must be set before the first activation below, since activateVirtualFunctionBinding reads it
    // to decide whether the temporary break may go on its key.
    myZRLMode = true;
    activateVFPatternTemporaryBreakAtEnd(!elementParameter(kSewPatternTemporaryBreakAtEnd).isNull());
    activateVFFunctionChainSecuring(false);
    activateVFFunctionChainTemporaryBreakAtEnd(false);
    activateVFActionTemporaryImmediatelyInsertSecuringStitches(true);
}

void CSewingController::activateVirtualFunctionsForZRLSewing()
{
    myZRLMode = true;
    activateVFPatternTemporaryBreakAtEnd(!elementParameter(kSewPatternTemporaryBreakAtEnd).isNull());
    activateVFFunctionChainSecuring(false);
    activateVFFunctionChainTemporaryBreakAtEnd(false);
    activateVFActionTemporaryImmediatelyInsertSecuringStitches(false);
}

void CSewingController::activateVirtualFunctionsForSewing()
{
    // Cleared first for the same reason as it is set first in the ZRL variants: the activation on
    // the next line would otherwise be skipped. The temporary break is put on its key only if the
    // control link knows the parameter.
    myZRLMode = false;
    activateVFPatternTemporaryBreakAtEnd(!elementParameter(kSewPatternTemporaryBreakAtEnd).isNull());
    activateVFFunctionChainSecuring(true);
    activateVFFunctionChainTemporaryBreakAtEnd(true);
    activateVFActionTemporaryImmediatelyInsertSecuringStitches(true);
}

void CSewingController::setHeadFrameButtonMode(std::int32_t aMode, bool& aOk)
{
    if (aMode == 1) {
        g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                       "CSewingController::setHeadFrameButtonMode( 1 )  BackStepping with history used, "
                       "ReverseStepping not available");
        // The old pair is taken off before the new one is registered, because both pairs use the
        // same key codes. The result is stored first and combined afterwards; written directly
        // behind aOk in the &&, the switch itself would be skipped once aOk is false.
        const bool reverseOff = activateVFReverseSewingStartStop(false);
        aOk = aOk && reverseOff;
        const bool backOn = activateVFBackSteppingPressedReleased(true);
        aOk = aOk && backOn;
        return;
    }
    // Each mode other than 1 ends up here and selects reverse sewing. aOk gathers the results: it
    // can turn from true to false, but a false given by the caller is not repaired.
    const bool backOff = activateVFBackSteppingPressedReleased(false);
    aOk = aOk && backOff;
    const bool reverseOn = activateVFReverseSewingStartStop(true);
    aOk = aOk && reverseOn;
}

bool CSewingController::activateVirtualFunction(std::int16_t aParameterId, bool aActivate)
{
    bool result = true;
    switch (aParameterId) {
    case kSewSegmentChange:
        result = activateVFSegmentChange(aActivate);
        break;
    case kSewPatternTemporaryBreakAtEnd:
        result = activateVFPatternTemporaryBreakAtEnd(aActivate);
        break;
    case kSewTemporaryReverseIteration:
        result = activateVFReverseSteppingPressedReleased(aActivate);
        break;
    case kSewTemporaryReverseY:
    case kSewBackStepping: {
        std::int32_t mode = 0;
        // A delivered button mode takes precedence and alone decides which pair is active;
        // aActivate is not used in this case. Without it the machine model decides: 2 and 3 use
        // back stepping, other models use reverse sewing. If neither has been delivered, nothing
        // is switched and the answer is true.
        if (longValue(lastDelivered(kSewHeadFrameButtonMode), mode)) {
            setHeadFrameButtonMode(mode, result);
        } else if (longValue(lastDelivered(kKvdModel), mode)) {
            const bool switched = mode == 2 || mode == 3 ? activateVFBackSteppingPressedReleased(aActivate)
                                                         : activateVFReverseSewingStartStop(aActivate);
            result = result && switched;
        }
        break;
    }
    // Parameters without a key function are accepted and answer true, so a caller may pass on any
    // parameter id without sorting them first.
    default:
        break;
    }
    return result;
}

} // namespace SWC

// NOTE 1: the owned objects use the configuration (the sewing worker keeps it), so they go before
// it. Function-chain securing is deactivated first, while the key-code handler and its adapter
// still exist, since the deactivation unregisters the adapter from the handler.
