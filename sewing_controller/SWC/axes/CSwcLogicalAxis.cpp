/*
 * Gives the logical axes their common defaults and keeps the traversing range they share in form.
 * An operation that an axis does not override either traces that axis's not-available text and
 * leaves the output untouched, or, where calling it on the wrong axis is a programming error,
 * stops with an assertion; a few are silent. setMaxTraversingRange rounds a range, limits it to
 * what the axis reports through its virtual limit queries, stores it and then calls the virtual
 * notifyMaxTraversingRange to pass it on. The moves switch is one flag for all axes, and an axis
 * has to ask for it itself.
 */
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/CSwcAxisPresserFootPressure.h"
#include "sewing_controller/SWC/axes/SwcAxisInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <string>

namespace SWC {

namespace {

// The class-wide moves switch; the sewing worker and the coordinate distributor switch it.
bool g_movesEnabled = true;

// Rounds to hundredths of a millimetre, which lets setMaxTraversingRange compare floats with ==:
// 1.234 and 1.231 both become the same 1.23.
float roundedToRangeStep(float aValue)
{
    BTI::roundToStep(aValue, 0.01f);
    return aValue;
}

} // namespace

namespace swcaxis {

// These values belong to no single axis object, so destroying the axes and making them again does
// not restore them; this does. Fields of existing axes are not touched.
void resetClassWideState()
{
    g_movesEnabled = true;
    CSwcAxisPresserFootPressure::ourLastSentPressure = -1.0f;
    CSwcAxisPresserFootPressure::ourPressureRangeInvalid = false;
}

} // namespace swcaxis

CSwcLogicalAxis::CSwcLogicalAxis(const char* name) : myName(name) {}

void CSwcLogicalAxis::setMovesEnabled(bool aEnabled)
{
    // Nothing is held back or sent again here: an axis that skips a move while the switch is off
    // needs a new doMove once it is on.
    g_movesEnabled = aEnabled;
}

bool CSwcLogicalAxis::areMovesEnabled()
{
    return g_movesEnabled;
}

void CSwcLogicalAxis::noteNotAvailable() const
{
    g_trace.line(TCSI::kTraceInfo, myNotAvailableText);
}

// For operations that make sense only on particular axes. Several callers below return a value but
// have no return statement after this call, so it must not come back to them.
void CSwcLogicalAxis::stop(const char* aOperation) const
{
    g_trace.line(TCSI::kTraceError, std::string("CSwcLogicalAxis::") + aOperation + "()  base class does nothing");
    TCSI::assertionFailed(__FILE__, __LINE__);
}

void CSwcLogicalAxis::stop(const char* aOperation, float aArgument) const
{
    g_trace.line(TCSI::kTraceError, std::string("CSwcLogicalAxis::") + aOperation + "( " + traceNumber(aArgument) +
                                        " )  base class does nothing");
    TCSI::assertionFailed(__FILE__, __LINE__);
}

// A separate overload so that a flag is traced as 1 or 0 and not converted to a float.
void CSwcLogicalAxis::stop(const char* aOperation, bool aArgument) const
{
    g_trace.line(TCSI::kTraceError, std::string("CSwcLogicalAxis::") + aOperation + "( " + (aArgument ? "1" : "0") +
                                        " )  base class does nothing");
    TCSI::assertionFailed(__FILE__, __LINE__);
}

bool CSwcLogicalAxis::disable()
{
    // Reports failure to the caller besides the trace, as enable() does.
    noteNotAvailable();
    return false;
}

bool CSwcLogicalAxis::enable()
{
    noteNotAvailable();
    return false;
}

void CSwcLogicalAxis::doMove(bool)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::doMove(float)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::doMove()
{
    noteNotAvailable();
}

void CSwcLogicalAxis::notifyMaxTraversingRange()
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getActualValue(bool&)
{
    // The output is not written, here and in the other queries that only note, so callers must set
    // a start value first.
    noteNotAvailable();
}

void CSwcLogicalAxis::getActualValue(float&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getEmphasis(float&)
{
    stop("getEmphasis");
}

void CSwcLogicalAxis::getValue(bool&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getValue(float&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getValue(std::int32_t&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getMaxValueLowerBound(std::int32_t&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getMaxValueLowerBound(float&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getMaxValueUpperBound(std::int32_t&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getMaxValueUpperBound(float&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getMaxTraversingRange(float& aLowerBound, float& aUpperBound)
{
    // The range as stored, that is after rounding and limiting, which may be narrower than the one
    // asked for.
    aLowerBound = myMaxTraversingRangeMmLowerBound;
    aUpperBound = myMaxTraversingRangeMmUpperBound;
}

void CSwcLogicalAxis::getMinValueLowerBound(std::int32_t&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getMinValueLowerBound(float&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getMinValueUpperBound(std::int32_t&)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::getMinValueUpperBound(float&)
{
    noteNotAvailable();
}

bool CSwcLogicalAxis::getMyIsNeedleBarClutchInvolved()
{
    stop("getMyIsNeedleBarClutchInvolved");
}

float CSwcLogicalAxis::getMyComputedThreadTension()
{
    // Unlike the stored tension below, this may be asked of any axis; -1.0 stands for no computed
    // tension.
    return -1.0f;
}

bool CSwcLogicalAxis::getMyNeedleBarClutchHasToBeEnabled()
{
    stop("getMyNeedleBarClutchHasToBeEnabled");
}

bool CSwcLogicalAxis::getMyNeedleBarClutchHasToBeEngaged()
{
    stop("getMyNeedleBarClutchHasToBeEngaged");
}

float CSwcLogicalAxis::getMyParamPtrThreadTension()
{
    stop("getMyParamPtrThreadTension");
}

bool CSwcLogicalAxis::isActive()
{
    return false;
}

bool CSwcLogicalAxis::isAvailable()
{
    // An axis counts as unavailable until its class overrides this.
    return false;
}

// Does nothing and does not stop, so a caller may reset an axis without knowing its kind.
void CSwcLogicalAxis::reset() {}

void CSwcLogicalAxis::setEmphasis(float aEmphasis)
{
    stop("setEmphasis", aEmphasis);
}

void CSwcLogicalAxis::setValue(std::int32_t)
{
    noteNotAvailable();
}

void CSwcLogicalAxis::readLimits(float& aMin, float& aMax)
{
    // Zeroed first because an axis that does not answer the queries leaves them alone. Its limits
    // are then 0 to 0, and a range of -1, 1 with stroke 2 is cut down to 0, 0, 0.
    aMin = 0.0f;
    aMax = 0.0f;
    getMaxValueLowerBound(aMin);
    getMaxValueUpperBound(aMax);
}

void CSwcLogicalAxis::traceLimited(const char* aWhat, float aValue, float aLimit) const
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return; // spares the processor's element description
    }
    std::string combinationInfo;
    CSWCHelper::getCurrentElementText(combinationInfo);
    // aWhat brings the opening parenthesis and this text closes it, as in "setMaxTraversingRange(
    // aValueLowerBound = -6 )", so callers must pass it in that form.
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster,
                   std::string(myName) + "::" + aWhat + " = " + traceNumber(aValue) +
                       " )  is out of range!!! It will be Limited to " + traceNumber(aLimit) +
                       " CombinationInfo: " + combinationInfo);
}

void CSwcLogicalAxis::setMaxTraversingRange(float aValueLowerBound, float aValueUpperBound, float aMaxStroke,
                                            bool aForce)
{
    aValueLowerBound = roundedToRangeStep(aValueLowerBound);
    aValueUpperBound = roundedToRangeStep(aValueUpperBound);
    aMaxStroke = roundedToRangeStep(aMaxStroke);
    // Compared with the stored values, which have already been limited. With an upper limit of 4,
    // a repeated request for 6 differs from the stored 4 and is therefore handled and notified
    // again. aForce passes an unchanged range on as well.
    if (myNotifyDifferentMaxTraversingRangeOnly && !aForce && myMaxStroke == aMaxStroke &&
        myMaxTraversingRangeMmLowerBound == aValueLowerBound && myMaxTraversingRangeMmUpperBound == aValueUpperBound) {
        return;
    }
    float min = 0.0f;
    float max = 0.0f;
    readLimits(min, max);
    min = roundedToRangeStep(min);
    max = roundedToRangeStep(max);
    // With limits of -4 to 4, a request of -6, 3 and stroke 10 becomes -4, 3 and stroke 8. The
    // stroke is held to the width of the axis's limits (8), not to that of the requested range
    // (7).
    if (aValueLowerBound < min) {
        traceLimited("setMaxTraversingRange( aValueLowerBound", aValueLowerBound, min);
        aValueLowerBound = min;
    }
    if (aValueUpperBound > max) {
        traceLimited("setMaxTraversingRange( aValueUpperBound", aValueUpperBound, max);
        aValueUpperBound = max;
    }
    if (max - min < aMaxStroke) {
        traceLimited("setMaxTraversingRange( aMaxStroke", aMaxStroke, max - min);
        aMaxStroke = max - min;
    }
    setMyMaxStroke(aMaxStroke);
    setMyMaxTraversingRangeMmLowerBound(aValueLowerBound);
    setMyMaxTraversingRangeMmUpperBound(aValueUpperBound);
    // The flag and all three values must be in place before the notification, which takes no
    // arguments and so can only work from what is stored.
    myMaxTraversingRangeChanged = true;
    notifyMaxTraversingRange();
}

void CSwcLogicalAxis::setMyMaxStroke(float aValue)
{
    aValue = roundedToRangeStep(aValue);
    float min = 0.0f;
    float max = 0.0f;
    readLimits(min, max);
    // Compared with the limits as the axis gives them, not rounded, so the stored stroke never
    // exceeds the real width even if rounding made it larger.
    if (aValue > max - min) {
        traceLimited("setMyMaxStroke( aValue", aValue, max - min);
        aValue = max - min;
    }
    myMaxStroke = aValue;
}

void CSwcLogicalAxis::setMyMaxTraversingRangeMmLowerBound(float aValue)
{
    aValue = roundedToRangeStep(aValue);
    float min = 0.0f;
    getMaxValueLowerBound(min);
    // The limit is not rounded here, unlike in setMaxTraversingRange. A limit of -3.996 lets -4.0
    // pass there, because it rounds to -4.0, but this check then stores -3.996.
    if (aValue < min) {
        traceLimited("setMyMaxTraversingRangeMmLowerBound( aValue", aValue, min);
        aValue = min;
    }
    myMaxTraversingRangeMmLowerBound = aValue;
}

void CSwcLogicalAxis::setMyMaxTraversingRangeMmUpperBound(float aValue)
{
    aValue = roundedToRangeStep(aValue);
    float max = 0.0f;
    getMaxValueUpperBound(max);
    // Mirrors the lower bound: with a limit of 3.996, a rounded 4.0 is stored as 3.996.
    if (aValue > max) {
        traceLimited("setMyMaxTraversingRangeMmUpperBound( aValue", aValue, max);
        aValue = max;
    }
    myMaxTraversingRangeMmUpperBound = aValue;
}

void CSwcLogicalAxis::limitToRange(float& aValue, CSwcLogicalAxis* aAxis)
{
    // Without an axis there are no limits, and the value stays as it is.
    if (aAxis == nullptr) {
        return;
    }
    // The zeros count when the axis answers neither query: any value is then limited to 0. With
    // limits of -5 to 5, 5.2 becomes 5 and -7 becomes -5.
    float lower = 0.0f;
    float upper = 0.0f;
    aAxis->getMaxValueLowerBound(lower);
    aAxis->getMaxValueUpperBound(upper);
    if (aValue < lower) {
        aValue = lower;
    } else if (aValue > upper) {
        aValue = upper;
    }
}

void CSwcLogicalAxis::setMyIsNeedleBarClutchInvolved(bool aInvolved)
{
    stop("setMyIsNeedleBarClutchInvolved", aInvolved);
}

// Ignored by axes without a clutch, whereas the other clutch setters here stop.
void CSwcLogicalAxis::setMyNeedleBarClutchInvolvedAlways(bool) {}

void CSwcLogicalAxis::setMyNeedleBarClutchHasToBeEnabled(bool aEnabled)
{
    stop("setMyNeedleBarClutchHasToBeEnabled", aEnabled);
}

void CSwcLogicalAxis::setMyNeedleBarClutchHasToBeEngaged(bool aEngaged)
{
    stop("setMyNeedleBarClutchHasToBeEngaged", aEngaged);
}

void CSwcLogicalAxis::setMyThreadTension(float)
{
    stop("setMyThreadTension");
}

void CSwcLogicalAxis::setMyThreadTensionValue(float aTension)
{
    stop("setMyThreadTensionValue", aTension);
}

void CSwcLogicalAxis::setOffset(float aOffset)
{
    stop("setOffset", aOffset);
}

} // namespace SWC
