/*
 * Supplies the answers a sewing worker gives when a concrete strategy does not override an
 * operation. Such a call ends in one of three ways: a quiet default (an empty body or false), a
 * Warning through warn() after which the caller carries on, or stop(), which does not return. The
 * object holds just the configuration and controller pointers set at construction, and the
 * defaults change neither, so the base itself needs no order of calls. The one real calculation is
 * normalizeLimits(), which brings axis limits into a common sign and order.
 */
#include "sewing_controller/SWC/road/CSwcSewingWorker.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <utility>

namespace SWC {

// configuration() and controller() dereference the stored pointers without a check of their own,
// so a null has to be caught here, before a derived constructor or a later operation uses them.
CSwcSewingWorker::CSwcSewingWorker(CSwcConfiguration* aConfiguration, ISewingController* aController)
    : myConfiguration(aConfiguration), myController(aController)
{
    TCSI_ASSERT(aConfiguration != nullptr);
    TCSI_ASSERT(aController != nullptr);
}

// Neither pointer is deleted here; the worker merely borrows the configuration and the controller,
// and both must outlive its use of them.
CSwcSewingWorker::~CSwcSewingWorker() = default;

void CSwcSewingWorker::stop(const std::string& aOperation) const
{
    // The trace goes first because the handler does not come back. It is also what identifies the
    // operation: __FILE__ and __LINE__ below give this function's place whichever operation called
    // it.
    g_trace.line(TCSI::kTraceError, "CSwcSewingWorker::" + aOperation + "  base class does nothing");
    TCSI::assertionFailed(__FILE__, __LINE__);
}

void CSwcSewingWorker::warn(const std::string& aOperation) const
{
    g_trace.line(TCSI::kTraceWarning, "CSwcSewingWorker::" + aOperation + "  base class does nothing");
}

// False tells the caller that no coordinates were taken over and no axis was moved.
bool CSwcSewingWorker::adoptProcessorCoords()
{
    return false;
}

bool CSwcSewingWorker::notifyPresserFootRecommendation(const std::string&)
{
    return false;
}

void CSwcSewingWorker::doSignalProcessor() {}

void CSwcSewingWorker::doDisableActuations() {}

void CSwcSewingWorker::doEnableActuations() {}

// Answers false without a trace, so a strategy that does start something must override this to
// report success.
bool CSwcSewingWorker::doStartBehavior()
{
    return false;
}

bool CSwcSewingWorker::doResetDistribution()
{
    return false;
}

void CSwcSewingWorker::doEnterSilentMode()
{
    stop("doEnterSilentMode()");
}

void CSwcSewingWorker::doExitSilentMode()
{
    stop("doExitSilentMode()");
}

void CSwcSewingWorker::doForceProcessTrigger()
{
    stop("doForceProcessTrigger()");
}

// No return statement is needed after stop(), which is declared noreturn. The other bool
// operations that end in stop() rely on this too, so stop() must keep that property.
bool CSwcSewingWorker::doPrepareZRLFreeHandSewingMode()
{
    stop("doPrepareZRLFreeHandSewingMode()");
}

bool CSwcSewingWorker::doPrepareZRLSewingMode()
{
    stop("doPrepareZRLSewingMode()");
}

bool CSwcSewingWorker::doPrepareSewingMode()
{
    stop("doPrepareSewingMode()");
}

void CSwcSewingWorker::doRegisterCB()
{
    stop("doRegisterCB()");
}

void CSwcSewingWorker::doRestartActuations()
{
    stop("doRestartActuations()");
}

void CSwcSewingWorker::doUnregisterCB()
{
    stop("doUnregisterCB()");
}

void CSwcSewingWorker::doUpdateThreadTension()
{
    stop("doUpdateThreadTension()");
}

void CSwcSewingWorker::doUpdateUpperFeedY()
{
    stop("doUpdateUpperFeedY()");
}

void CSwcSewingWorker::handleFadeAndBreak()
{
    stop("handleFadeAndBreak()");
}

void CSwcSewingWorker::valueFromLMSReceived()
{
    stop("valueFromLMSReceived()");
}

// The id is cut to its low 16 bits for the name lookup, so 65541 would be traced under the name of
// 5. The second argument does not appear in the trace.
void CSwcSewingWorker::doUpdateCurrentStitch(std::int32_t aParameterId, bool)
{
    stop("doUpdateCurrentStitch( " + swcparam::nameOf(static_cast<std::uint16_t>(aParameterId)) + " )");
}

void CSwcSewingWorker::doUpdatePresserFootPressure(float)
{
    stop("doUpdatePresserFootPressure()");
}

// Nothing is written to the eight references, so a caller must give them values beforehand or it
// reads whatever they held. The Y axis and needle position X versions behave the same.
void CSwcSewingWorker::getXAxisValueBounds(float&, float&, float&, float&, std::int32_t&, std::int32_t&, std::int32_t&,
                                           std::int32_t&)
{
}

void CSwcSewingWorker::getYAxisValueBounds(float&, float&, float&, float&, std::int32_t&, std::int32_t&, std::int32_t&,
                                           std::int32_t&)
{
}

void CSwcSewingWorker::getNeedlePositionXValueBounds(float&, float&, float&, float&, std::int32_t&, std::int32_t&,
                                                     std::int32_t&, std::int32_t&)
{
}

void CSwcSewingWorker::handleRestartSegment(std::int32_t)
{
    stop("handleRestartSegment()");
}

// There is no neutral answer here: a strategy without this axis must still override the query and
// return false. The same holds for hasNeedleBarClutch().
bool CSwcSewingWorker::hasFabricFeedX()
{
    stop("hasFabricFeedX()");
}

bool CSwcSewingWorker::hasNeedleBarClutch()
{
    stop("hasNeedleBarClutch()");
}

// The empty bodies from here on leave no trace. If an override's signature differs from the base,
// the call lands here unnoticed, so mark overrides with the override keyword to have the compiler
// check them.
void CSwcSewingWorker::notifyProcessor() {}

void CSwcSewingWorker::resetTieUpStitches() {}

void CSwcSewingWorker::setLogicalAxesFlag(bool) {}

void CSwcSewingWorker::notifyOrientationAngle(const PARI::ParameterConstPtr&) {}

void CSwcSewingWorker::applyDeclutchDemand() {}

void CSwcSewingWorker::restoreDeclutch() {}

void CSwcSewingWorker::setDeclutchForced(bool) {}

void CSwcSewingWorker::notifyPatternValue(std::int32_t) {}

void CSwcSewingWorker::processValue(const PARI::ParameterConstPtr&) {}

void CSwcSewingWorker::setXAxisRangeCentred(bool) {}

void CSwcSewingWorker::setTieUpStrategy(const PARI::ParameterConstPtr&) {}

void CSwcSewingWorker::setNeutralAxisValue(bool) {}

void CSwcSewingWorker::processDualLayeredCommand(bool, std::int32_t) {}

void CSwcSewingWorker::processNextCommand() {}

void CSwcSewingWorker::resetClutchAxis() {}

void CSwcSewingWorker::reprocessCurrentCommand() {}

void CSwcSewingWorker::releaseDedicatedTieUpStitches(std::int32_t) {}

void CSwcSewingWorker::restoreClutch() {}

void CSwcSewingWorker::setZRLInsertSecuringStitchesIsActive(bool)
{
    stop("setZRLInsertSecuringStitchesIsActive()");
}

// The reference to an array fixes the length at twelve, so passing an array of another size does
// not compile.
void CSwcSewingWorker::setMaxDifferenceCoords(const float (&)[12], bool)
{
    stop("setMaxDifferenceCoords()");
}

void CSwcSewingWorker::setMyWaitForLMS(bool aWait)
{
    // The explicit std::string is required: without it the first + would join two character
    // pointers, which does not compile.
    stop(std::string("setMyWaitForLMS( ") + (aWait ? "true" : "false") + " )");
}

void CSwcSewingWorker::setNeedleBarClutchState(bool aState)
{
    stop(std::string("setNeedleBarClutchState( ") + (aState ? "true" : "false") + " )");
}

void CSwcSewingWorker::selectThreadTensionStrategy(const PARI::ParameterConstPtr&) {}

void CSwcSewingWorker::selectDirectionalThreadTensionStrategy(const PARI::ParameterConstPtr&) {}

bool CSwcSewingWorker::updateProcessorState()
{
    return false;
}

void CSwcSewingWorker::updateProcessorValue(bool) {}

void CSwcSewingWorker::normalizeLimits(float& a, float& b, float& c, float& d, std::int32_t& i, std::int32_t& j,
                                       std::int32_t& k, std::int32_t& l)
{
    // The generic lambdas serve both the float and the integer limits. Zero passes through both
    // sign steps unchanged.
    const auto nonPositive = [](auto& value) { value = value > 0 ? -value : value; };
    const auto nonNegative = [](auto& value) { value = value < 0 ? -value : value; };
    const auto ascending = [](auto& low, auto& high) {
        if (high < low) {
            std::swap(low, high);
        }
    };
    nonPositive(a);
    nonPositive(b);
    nonNegative(c);
    nonNegative(d);
    nonPositive(i);
    nonPositive(j);
    nonNegative(k);
    nonNegative(l);
    // Ordering must follow the sign changes, because a flip can reverse a pair. Lower limits 3 and
    // 5 become -3 and -5, then are swapped to -5 and -3; upper limits -7 and 2 become 7 and 2,
    // then 2 and 7. Sorted first, 3 and 5 would end up descending.
    ascending(a, b);
    ascending(c, d);
    ascending(i, j);
    ascending(k, l);
}

bool CSwcSewingWorker::doReadConfiguration()
{
    warn("doReadConfiguration()");
    // The caller sees success although nothing was read; the Warning is the only sign of it.
    return true;
}

void CSwcSewingWorker::doRefreshCoordinates()
{
    warn("doRefreshCoordinates()");
}

void CSwcSewingWorker::doStartCoordinateOutput()
{
    warn("doStartCoordinateOutput()");
}

void CSwcSewingWorker::doStopCoordinateOutput()
{
    warn("doStopCoordinateOutput()");
}

void CSwcSewingWorker::doSetCoordinateIndex(std::int32_t)
{
    warn("doSetCoordinateIndex()");
}

void CSwcSewingWorker::doSetCoordinateOffset(std::int32_t)
{
    warn("doSetCoordinateOffset()");
}

void CSwcSewingWorker::doSetCoordinateScale(std::int32_t)
{
    warn("doSetCoordinateScale()");
}

void CSwcSewingWorker::doLeaveSewingMode()
{
    warn("doLeaveSewingMode()");
}

void CSwcSewingWorker::doApplySewingMode()
{
    warn("doApplySewingMode()");
}

void CSwcSewingWorker::doLeaveCombinationMode()
{
    warn("doLeaveCombinationMode()");
}

void CSwcSewingWorker::doSetSewingWorkerMode(std::int32_t)
{
    warn("doSetSewingWorkerMode()");
}

void CSwcSewingWorker::doFinishSewingWorkerMode()
{
    warn("doFinishSewingWorkerMode()");
}

void CSwcSewingWorker::doResetCurrentStitch()
{
    warn("doResetCurrentStitch()");
}

void CSwcSewingWorker::doUpdateFromParameter(const PARI::ParameterConstPtr&)
{
    warn("doUpdateFromParameter()");
}

void CSwcSewingWorker::doSetPrimaryCoordinateParameter(const PARI::ParameterConstPtr&)
{
    warn("doSetPrimaryCoordinateParameter()");
}

void CSwcSewingWorker::doSetSecondaryCoordinateParameter(const PARI::ParameterConstPtr&)
{
    warn("doSetSecondaryCoordinateParameter()");
}

bool CSwcSewingWorker::doPassToSewingWorker(std::int32_t)
{
    warn("doPassToSewingWorker()");
    // warn() returns normally, unlike stop(), so a result is needed here; false reports that the
    // value was not passed on.
    return false;
}

} // namespace SWC
