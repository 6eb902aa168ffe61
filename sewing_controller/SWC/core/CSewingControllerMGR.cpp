#include "sewing_controller/SWC/core/CSewingControllerMGR.h"

#include "drives/LMSI/ILengthMeasurementSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/RunModes.h"
#include "framework/THM/CThreadMGR.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/modes/CSwcModeChanger.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <chrono>

namespace SWC {

namespace {

// How long the termination waits for the mode changer to delete what it owns.
constexpr std::chrono::seconds kModeChangerEndBound{5};

// Sub-modes of the sewing controller's tables.
constexpr std::int32_t kDefault = SYMI::eDefault;
constexpr std::int32_t kIdle = SYMI::eIdle;
constexpr std::int32_t kStitchRegulatorFreeHand = SYMI::eStitchRegulatorFreeHand;
constexpr std::int32_t kStitchRegulatorZRLSewing = SYMI::eStitchRegulatorZRLSewing;
constexpr std::int32_t kUserSewing = SYMI::eUserSewing;
constexpr std::int32_t kAdjustmentBalance = SYMI::eAdjustmentBalance;
constexpr std::int32_t kResetTension = SYMI::eResetTension;
constexpr std::int32_t kResetToFactorySewing = SYMI::eResetToFactorySewing;
constexpr std::int32_t kResetToFactoryKVD = SYMI::eResetToFactoryKVD;
constexpr std::int32_t kTestStitchoutButtonhole = SYMI::eTestStitchoutButtonhole;

// The run modes whose sub-modes the tables tell apart: Sewing, Service, ProductionTest and
// StitchRegulator.
bool isSewingFamily(std::int32_t runMode)
{
    return runMode == SYMI::eSewing || runMode == SYMI::eService || runMode == SYMI::eProductionTest ||
           runMode == SYMI::eStitchRegulator;
}

// The sub-modes in which sewing works.
bool isSewingSubMode(std::int32_t subMode)
{
    switch (subMode) {
    case kStitchRegulatorFreeHand:
    case kStitchRegulatorZRLSewing:
    case kUserSewing:
    case kAdjustmentBalance:
    case kResetTension:
    case kResetToFactorySewing:
    case kResetToFactoryKVD:
    case kTestStitchoutButtonhole:
        return true;
    default:
        return false;
    }
}

} // namespace

CSewingControllerMGR::CSewingControllerMGR() : CBasicSubSystemMGR({"SWC", 13}, g_trace) {}

CSewingControllerMGR::~CSewingControllerMGR()
{
    // See NOTE 1.
    CSwcModeChanger* changer = itsCSwcModeChanger.exchange(nullptr);
    if (changer == nullptr) {
        changer = myEndingModeChanger;
    }
    if (changer != nullptr && !myModeChangerEnded) {
        delete changer;
        delete itsCStitchManager;
    }
}

void CSewingControllerMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    itsCStitchManager = new CStitchManager(getThread());
    itsCSwcModeChanger = new CSwcModeChanger("SWC", itsCStitchManager, this, getThread());
}

bool CSewingControllerMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    CSwcModeChanger* changer = getItsCSwcModeChanger();
    return changer != nullptr && changer->readConfiguration();
}

bool CSewingControllerMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    (void)SYMI::CManagerSingleton<LMSI::ILengthMeasurementSystemMGR>::getInstance();
    if (SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance() != nullptr) {
        return true;
    }
    return PLAI::IPersistenceMGR::getInstance() != nullptr;
}

void CSewingControllerMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    CSwcModeChanger* changer = getItsCSwcModeChanger();
    if (changer == nullptr || itsCStitchManager == nullptr) {
        token->reportFailure();
        return;
    }
    const bool stitchManagerStarted = itsCStitchManager->startBehavior();
    const bool changerStarted = changer->startBehavior();
    if (!stitchManagerStarted || !changerStarted) {
        token->reportFailure();
    }
}

void CSewingControllerMGR::doStart()
{
    if (CSwcModeChanger* changer = getItsCSwcModeChanger()) {
        changer->sendStart();
    }
}

void CSewingControllerMGR::doEnterSewing(Token token)
{
    if (CSwcModeChanger* changer = getItsCSwcModeChanger()) {
        changer->sendEnterSewingMode(std::move(token));
    }
}

void CSewingControllerMGR::doEnterEmbroidery(Token token)
{
    if (CSwcModeChanger* changer = getItsCSwcModeChanger()) {
        changer->sendEnterEmbroideryMode(std::move(token));
    }
}

void CSewingControllerMGR::doEnterServiceBalanceAdjustment(Token token)
{
    if (CSwcModeChanger* changer = getItsCSwcModeChanger()) {
        changer->sendEnterServiceBalanceAdjustmentMode(std::move(token));
    }
}

void CSewingControllerMGR::onEnterServiceRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    CSwcModeChanger* changer = getItsCSwcModeChanger();
    if (changer == nullptr || runMode == SYMI::eSetup) {
        return; // Setup keeps the base behaviour: confirmed at once
    }
    switch (subMode) {
    case kStitchRegulatorFreeHand:
        changer->sendEnterFreeHandSewing(std::move(token));
        break;
    case kStitchRegulatorZRLSewing:
        changer->sendEnterZRLSewingMode(std::move(token));
        break;
    case kUserSewing:
    case kResetTension:
    case kResetToFactorySewing:
    case kResetToFactoryKVD:
    case kTestStitchoutButtonhole:
        doEnterSewing(std::move(token));
        break;
    case kAdjustmentBalance:
        doEnterServiceBalanceAdjustment(std::move(token));
        break;
    default:
        break;
    }
}

void CSewingControllerMGR::doEnterStitchRegulator(Token token)
{
    CSwcModeChanger* changer = getItsCSwcModeChanger();
    if (changer == nullptr) {
        return;
    }
    switch (getSubMode()) {
    case kStitchRegulatorFreeHand:
        changer->sendEnterFreeHandSewing(std::move(token));
        break;
    case kStitchRegulatorZRLSewing:
        changer->sendEnterZRLSewingMode(std::move(token));
        break;
    default:
        break;
    }
}

void CSewingControllerMGR::doPrepareModeChange(std::int32_t runMode, std::int32_t subMode, Token token)
{
    // See NOTE 2.
    if (CSwcModeChanger* changer = getItsCSwcModeChanger()) {
        changer->sendPrepareModeChange(runMode, subMode, std::move(token));
    }
}

void CSewingControllerMGR::doPrepareTerminate(Token)
{
    g_trace.line(TCSI::kTraceInfo, "  confirmDone() from CSewingControllerMGR->doPrepareTerminateAndConfirm() ");
    if (CSwcModeChanger* changer = getItsCSwcModeChanger()) {
        changer->sendPrepareTerminate();
    }
}

// The axes own channel senders: they go now, while the framework still runs, not by static
// destruction after it has ended. A later use makes them again.
void CSewingControllerMGR::doTerminate()
{
    traceStep("::doTerminate");
    if (CSwcModeChanger* changer = itsCSwcModeChanger.exchange(nullptr)) {
        // From here the framework deletes the mode changer once it has terminated.
        myEndingModeChanger = changer;
        changer->sendTerminate();
        // See NOTE 3.
        if (THM::CThreadMGR::getCallingWorkerThread() != changer->getThread()) {
            std::unique_lock lock(myEndMutex);
            if (!myEndCondition.wait_for(lock, kModeChangerEndBound, [this] { return myModeChangerEnded.load(); })) {
                g_trace.line(TCSI::kTraceWarning,
                             "the mode changer did not end within its bound; the termination goes on");
            }
        }
    }
    CSwcAxisServer::destroyInstance();
}

void CSewingControllerMGR::notifyModeChangerTerminated()
{
    std::lock_guard lock(myEndMutex);
    myModeChangerEnded = true;
    myEndCondition.notify_all();
}

bool CSewingControllerMGR::isSewingModeActive()
{
    CSwcModeChanger* changer = getItsCSwcModeChanger();
    return changer != nullptr && changer->isSewingModeActive();
}

bool CSewingControllerMGR::isSilentModeActive()
{
    CSwcModeChanger* changer = getItsCSwcModeChanger();
    return changer != nullptr && changer->isSewingSilent();
}

bool CSewingControllerMGR::isSilentMode(std::int32_t runMode, std::int32_t subMode)
{
    if (runMode == SYMI::eSetup) {
        return true;
    }
    if (!isSewingFamily(runMode)) {
        return false;
    }
    return subMode != kDefault && subMode != kIdle && !isSewingSubMode(subMode);
}

bool CSewingControllerMGR::isSewingMode(std::int32_t runMode, std::int32_t subMode)
{
    if (!isSewingFamily(runMode)) {
        return false;
    }
    if (subMode == kDefault || subMode == kIdle) {
        return runMode == SYMI::eSewing || runMode == SYMI::eStitchRegulator;
    }
    return isSewingSubMode(subMode);
}

} // namespace SWC

// NOTE 1: the mode changer is deleted by the framework once it has terminated (doTerminate sends
// it the end; its final transition deletes the controller and the stitch manager and tells the
// manager). A manager deleted before that (a program that stops in a fatal start, or whose
// threads end before the end was handled, or a test without the terminate step) still owns the
// mode changer and the stitch manager and deletes both, once no thread runs them any more.
//
// NOTE 2: the runner calls the step on its own thread, while the mode changer's events run on the
// manager's thread. The trigger therefore travels to the mode changer's thread as a queued event
// holding the step's token: the step is confirmed when that event has been handled and freed,
// after the trigger ran, and in order with the run-mode entries that follow it.
//
// NOTE 3: the controller and its parts own channel senders and receivers of other subsystems'
// messages. Their deletion runs on the mode changer's thread; the step waits for it, so that the
// program's end cannot destroy those channels while it is still under way. The wait is bounded:
// a thread that has already ended never handles the event.
