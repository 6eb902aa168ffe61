/*
 * Translates the sewing controller's worker calls into calls on two helper objects and the shared
 * axis server. Requests about commands, tension, clutch and tie-up stitches go to the coordinate
 * distributor, while window registration and the LMS wait go to the clock generator. Starting and
 * silent mode reach both, distributor first. Questions about axes bypass the helpers and ask the
 * axis server at the moment of the call. The helper pointers are used without a further check
 * after construction, so both objects must exist for as long as the worker takes calls.
 */
#include "sewing_controller/SWC/road/CSwcSewingWorkerDualLayerCoords.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/road/CSwcClockGenerator.h"
#include "sewing_controller/SWC/road/CSwcCoordDistributor.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

namespace SWC {

namespace {

// Fetched on each use instead of being kept in a member, so the worker stores no axis pointers
// that could outlast a change of axis set.
CSwcAxisServer* workerAxes()
{
    return CSwcAxisServer::getInstance();
}

// The eight bounds of the axis in the getters' order; untouched without an axis.
void axisBounds(CSwcLogicalAxis* aAxis, float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j,
                std::int32_t& k, std::int32_t& l)
{
    // A caller that may meet a missing axis has to preset its eight variables, because nothing
    // here tells it that they were left alone.
    if (aAxis == nullptr) {
        return;
    }
    // The order is not ascending: the two lower bounds come as max, min and the two upper ones as
    // min, max. The float and integer getters share their names, so the argument's type alone
    // selects the overload.
    aAxis->getMaxValueLowerBound(a);
    aAxis->getMinValueLowerBound(b);
    aAxis->getMinValueUpperBound(c);
    aAxis->getMaxValueUpperBound(d);
    aAxis->getMaxValueLowerBound(i);
    aAxis->getMinValueLowerBound(j);
    aAxis->getMinValueUpperBound(k);
    aAxis->getMaxValueUpperBound(l);
}

} // namespace

CSwcSewingWorkerDualLayerCoords::CSwcSewingWorkerDualLayerCoords(CSwcConfiguration* aConfiguration,
                                                                 ISewingController* aController)
    : CSwcSewingWorker(aConfiguration, aController)
{
    // The lookup uses the calling thread's id, so construction has to happen on a thread the
    // framework already knows; otherwise the assertion fires. Both helpers receive this same
    // thread object.
    FwThread* thread = FwThread::findByOsThreadId(FwOsServiceFactory::instance().getCurrentThreadId());
    TCSI_ASSERT(thread != nullptr);
    // The distributor has to exist first, because the clock generator takes its pointer as a
    // constructor argument.
    myCoordDistributor = new CSwcCoordDistributor(aController, thread);
    TCSI_ASSERT(myCoordDistributor != nullptr);
    myClockGenerator = new CSwcClockGenerator(aController, myCoordDistributor, thread);
    TCSI_ASSERT(myClockGenerator != nullptr);
}

CSwcSewingWorkerDualLayerCoords::~CSwcSewingWorkerDualLayerCoords()
{
    // Reverse order of construction: the clock generator was given the distributor's pointer, so
    // it goes while that pointer is still valid.
    delete myClockGenerator;
    myClockGenerator = nullptr;
    delete myCoordDistributor;
    myCoordDistributor = nullptr;
}

bool CSwcSewingWorkerDualLayerCoords::adoptProcessorCoords()
{
    return myCoordDistributor->adoptProcessorCoords();
}

void CSwcSewingWorkerDualLayerCoords::doSignalProcessor()
{
    myCoordDistributor->signalProcessor();
}

void CSwcSewingWorkerDualLayerCoords::doDisableActuations()
{
    // A static call that names no axis, so the switch is not confined to the axis set this worker
    // selected. It stays off until setMovesEnabled is called with true, as doEnableActuations
    // does.
    CSwcLogicalAxis::setMovesEnabled(false);
}

void CSwcSewingWorkerDualLayerCoords::doEnableActuations()
{
    CSwcLogicalAxis::setMovesEnabled(true);
}

void CSwcSewingWorkerDualLayerCoords::doEnterSilentMode()
{
    // Both helpers have to change mode together. The distributor goes first here and also on
    // leaving, so the exit does not mirror the entry.
    myCoordDistributor->enterSilentMode();
    myClockGenerator->enterSilentMode();
}

void CSwcSewingWorkerDualLayerCoords::doExitSilentMode()
{
    myCoordDistributor->exitSilentMode();
    myClockGenerator->exitSilentMode();
}

void CSwcSewingWorkerDualLayerCoords::doForceProcessTrigger()
{
    // The trace object lives to the end of the function, so its scope encloses the distributor
    // call below. doRestartActuations comes through here as well.
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                 "SWC::CSwcSewingWorkerDualLayerCoords::doForceProcessTrigger()");
    myCoordDistributor->startCurrentCombination();
}

bool CSwcSewingWorkerDualLayerCoords::doStartBehavior()
{
    // Both results are stored before they are combined. With the calls written directly into the
    // && expression, a false from the distributor would skip the clock generator's start. If the
    // distributor answers false and the clock generator true, the result is false, and nothing is
    // stopped again here.
    const bool distributorStarted = myCoordDistributor->startBehavior();
    const bool clockStarted = myClockGenerator->startBehavior();
    return distributorStarted && clockStarted;
}

bool CSwcSewingWorkerDualLayerCoords::doPrepareZRLFreeHandSewingMode()
{
    // Free-hand and ordinary ZRL sewing choose the same axis set. The returned true is fixed and
    // does not tell whether the axes are available.
    workerAxes()->useStitchRegulatorAxes();
    return true;
}

bool CSwcSewingWorkerDualLayerCoords::doPrepareZRLSewingMode()
{
    workerAxes()->useStitchRegulatorAxes();
    return true;
}

bool CSwcSewingWorkerDualLayerCoords::doPrepareSewingMode()
{
    // Leaving a sewing mode does nothing in this class, so this call is what brings the regular
    // axes back after a ZRL mode.
    workerAxes()->useRegularAxes();
    return true;
}

bool CSwcSewingWorkerDualLayerCoords::doResetDistribution()
{
    return myCoordDistributor->resetDistribution();
}

void CSwcSewingWorkerDualLayerCoords::doRegisterCB()
{
    // Only the clock generator registers a window; doUnregisterCB is the counterpart and has to
    // address the same object.
    myClockGenerator->registerWindow();
}

void CSwcSewingWorkerDualLayerCoords::doUnregisterCB()
{
    myClockGenerator->unregisterWindow();
}

void CSwcSewingWorkerDualLayerCoords::doUpdateCurrentStitch(std::int32_t aParameterId, bool aImmediately)
{
    // The flag chooses only the distributor's entry point; the parameter id is passed on unchanged
    // either way.
    if (aImmediately) {
        myCoordDistributor->updateCurrentStitchImmediately(aParameterId);
    } else {
        myCoordDistributor->updateCurrentStitch(aParameterId);
    }
}

void CSwcSewingWorkerDualLayerCoords::doUpdatePresserFootPressure(float aPressure)
{
    myCoordDistributor->updatePresserFootPressure(aPressure);
}

void CSwcSewingWorkerDualLayerCoords::doUpdateThreadTension()
{
    myCoordDistributor->updateThreadTension();
}

void CSwcSewingWorkerDualLayerCoords::doUpdateUpperFeedY()
{
    myCoordDistributor->updateUpperFeedY();
}

void CSwcSewingWorkerDualLayerCoords::getXAxisValueBounds(float& a, float& b, float& c, float& d, std::int32_t& i,
                                                          std::int32_t& j, std::int32_t& k, std::int32_t& l)
{
    // The axis is looked up at the time of the call, so the bounds belong to the axis the server
    // returns now. A null axis is passed on, since axisBounds handles it.
    axisBounds(workerAxes()->getAxisX(), a, b, c, d, i, j, k, l);
}

void CSwcSewingWorkerDualLayerCoords::getYAxisValueBounds(float& a, float& b, float& c, float& d, std::int32_t& i,
                                                          std::int32_t& j, std::int32_t& k, std::int32_t& l)
{
    axisBounds(workerAxes()->getAxisY(), a, b, c, d, i, j, k, l);
}

void CSwcSewingWorkerDualLayerCoords::getNeedlePositionXValueBounds(float& a, float& b, float& c, float& d,
                                                                    std::int32_t& i, std::int32_t& j, std::int32_t& k,
                                                                    std::int32_t& l)
{
    axisBounds(workerAxes()->getAxisNeedlePositionX(), a, b, c, d, i, j, k, l);
}

void CSwcSewingWorkerDualLayerCoords::handleRestartSegment(std::int32_t aSegment)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                 "SWC::CSwcSewingWorkerDualLayerCoords::handleRestartSegment()");
    myCoordDistributor->handleRestartSegment(aSegment);
}

bool CSwcSewingWorkerDualLayerCoords::hasFabricFeedX()
{
    CSwcLogicalAxis* axis = workerAxes()->getAxisX();
    // A missing axis and one that exists but is not available give the same answer, false. The
    // null test must stay first, as it protects the call behind it.
    return axis != nullptr && axis->isAvailable();
}

bool CSwcSewingWorkerDualLayerCoords::hasNeedleBarClutch()
{
    CSwcLogicalAxis* axis = workerAxes()->getAxisNeedleBarClutch();
    // setNeedleBarClutchState relies on this answer to decide whether a request is forwarded.
    return axis != nullptr && axis->isAvailable();
}

void CSwcSewingWorkerDualLayerCoords::notifyProcessor()
{
    myCoordDistributor->notifyProcessor();
}

void CSwcSewingWorkerDualLayerCoords::resetTieUpStitches()
{
    myCoordDistributor->resetTieUpStitches();
}

void CSwcSewingWorkerDualLayerCoords::setLogicalAxesFlag(bool aFlag)
{
    myCoordDistributor->setLogicalAxesFlag(aFlag);
}

void CSwcSewingWorkerDualLayerCoords::notifyOrientationAngle(const PARI::ParameterConstPtr& aParameter)
{
    myCoordDistributor->notifyOrientationAngle(aParameter);
}

void CSwcSewingWorkerDualLayerCoords::applyDeclutchDemand()
{
    myCoordDistributor->applyDeclutchDemand();
}

void CSwcSewingWorkerDualLayerCoords::restoreDeclutch()
{
    myCoordDistributor->restoreDeclutch();
}

void CSwcSewingWorkerDualLayerCoords::setDeclutchForced(bool aForced)
{
    myCoordDistributor->setDeclutchForced(aForced);
}

void CSwcSewingWorkerDualLayerCoords::notifyPatternValue(std::int32_t aValue)
{
    // The one operation that goes back to the controller and involves neither helper.
    controller().notifyPatternValue(aValue);
}

void CSwcSewingWorkerDualLayerCoords::processValue(const PARI::ParameterConstPtr& aParameter)
{
    // doUpdateFromParameter ends here too, so a parameter arriving by either way is reported to
    // the distributor as a scale change.
    myCoordDistributor->notifyScaleChanged(aParameter);
}

void CSwcSewingWorkerDualLayerCoords::setXAxisRangeCentred(bool aCentred)
{
    myCoordDistributor->setXAxisRangeCentred(aCentred);
}

void CSwcSewingWorkerDualLayerCoords::setTieUpStrategy(const PARI::ParameterConstPtr& aParameter)
{
    myCoordDistributor->setTieUpStrategy(aParameter);
}

void CSwcSewingWorkerDualLayerCoords::setNeutralAxisValue(bool aFlag)
{
    // The flag is handed over without inversion: true switches the distributor's stitch-length
    // suppression on, false switches it off.
    myCoordDistributor->setStitchLengthSuppressed(aFlag);
}

// Each call builds a new parameter: a value of 7 becomes a CVariant holding 7 inside a CParameter
// created with 0 as its first argument. The new objects go straight into smart pointers, so there
// is nothing to delete here.
void CSwcSewingWorkerDualLayerCoords::processDualLayeredCommand(bool aRunning, std::int32_t aValue)
{
    // The activating value travels as a parameter of its own (the set-aside parameter).
    myCoordDistributor->processDualLayeredCommand(
        aRunning, PARI::ParameterConstPtr(new PARI::CParameter(0, PARI::VariantPtr(new PARI::CVariant(aValue)))));
}

void CSwcSewingWorkerDualLayerCoords::processNextCommand()
{
    myCoordDistributor->processNextCommand();
}

void CSwcSewingWorkerDualLayerCoords::resetClutchAxis()
{
    myCoordDistributor->resetClutchAxis();
}

void CSwcSewingWorkerDualLayerCoords::reprocessCurrentCommand()
{
    myCoordDistributor->reprocessCurrentCommand();
}

void CSwcSewingWorkerDualLayerCoords::releaseDedicatedTieUpStitches(std::int32_t aCount)
{
    // The count is reduced to yes or no: 0 gives false, while 1, 5 and also -1 give true. The
    // number itself does not reach the distributor.
    myCoordDistributor->releaseDedicatedTieUpStitches(aCount != 0);
}

void CSwcSewingWorkerDualLayerCoords::restoreClutch()
{
    myCoordDistributor->restoreClutch();
}

void CSwcSewingWorkerDualLayerCoords::setZRLInsertSecuringStitchesIsActive(bool aActive)
{
    myCoordDistributor->setZRLInsertSecuringStitchesIsActive(aActive);
}

void CSwcSewingWorkerDualLayerCoords::setMaxDifferenceCoords(const float (&aValues)[12], bool aFlag)
{
    // The array reference fixes the length at twelve, so an array of another size does not
    // compile. The values are unpacked strictly by index, which makes their position the only
    // thing that identifies them.
    myCoordDistributor->setMaxDifferenceCoords(aValues[0], aValues[1], aValues[2], aValues[3], aValues[4], aValues[5],
                                               aValues[6], aValues[7], aValues[8], aValues[9], aValues[10], aValues[11],
                                               aFlag);
}

void CSwcSewingWorkerDualLayerCoords::setMyWaitForLMS(bool aWait)
{
    // The wait flag and the arrival reported by valueFromLMSReceived must reach the same clock
    // generator.
    myClockGenerator->setMyWaitForLMS(aWait);
}

void CSwcSewingWorkerDualLayerCoords::setNeedleBarClutchState(bool aState)
{
    // Availability is checked anew for each request. Without an available clutch the request is
    // dropped and not remembered, so a clutch that becomes available later does not receive it.
    if (hasNeedleBarClutch()) {
        myCoordDistributor->setNeedleBarClutchState(aState);
    }
}

void CSwcSewingWorkerDualLayerCoords::selectThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter)
{
    myCoordDistributor->selectThreadTensionStrategy(aParameter);
}

void CSwcSewingWorkerDualLayerCoords::selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr& aParameter)
{
    myCoordDistributor->selectDirectionalThreadTensionStrategy(aParameter);
}

bool CSwcSewingWorkerDualLayerCoords::updateProcessorState()
{
    // The returned true is fixed; it says that the request was passed on, not what the distributor
    // made of it.
    myCoordDistributor->updateProcessorState();
    return true;
}

void CSwcSewingWorkerDualLayerCoords::updateProcessorValue(bool aFlag)
{
    myCoordDistributor->updateProcessorValue(aFlag);
}

void CSwcSewingWorkerDualLayerCoords::valueFromLMSReceived()
{
    myClockGenerator->valueFromLMSReceived();
}

} // namespace SWC
