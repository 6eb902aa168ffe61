/*
 * Turns a stored pattern tension into a request for the machine parameter KVD_THREAD_TENSION. The
 * strategies' shift and emphasis are kept in fields, and setEmphasis and setOffset each end in
 * doMove(), which recomputes the whole tension from those fields. doMove() checks availability and
 * the moves switch, lets getKvdThreadTension add the user's offsets and map the sum if wanted,
 * holds the result to 0.0 to 1.0 and passes it to sendThreadTension. doMove(float) goes straight
 * to sendThreadTension, so both ways share the last sent value and its tolerance.
 * setMyThreadTensionValue only stores, so the new tension takes effect at the next doMove().
 */
#include "sewing_controller/SWC/axes/CSwcAxisThreadTension.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"

#include <cmath>
#include <string>

namespace SWC {

namespace {

// A request this close to the last one is not sent again.
constexpr float kTensionTolerance = 0.01f;
// A tension below this is traced as an Error, but still requested.
constexpr float kLowestPlausibleTension = 0.01f;

// The range of the parameter's limits (see swcparam::variantRange); false when a limit is missing.
bool tensionRangeOf(const PARI::ParameterConstPtr& parameter, float& min, float& max)
{
    // On false, min and max are left as the caller set them.
    if (parameter.isNull() || parameter->getMinValue().isNull() || parameter->getMaxValue().isNull()) {
        return false;
    }
    swcparam::variantRange(parameter->getMinValue(), parameter->getMaxValue(), min, max);
    return true;
}

void traceOut(std::int32_t level, const std::string& text)
{
    g_trace.lineIn(level, TCSI::kCategoryOut, text);
}

} // namespace

CSwcAxisThreadTension::CSwcAxisThreadTension(const char* name) : CSwcLogicalAxis(name)
{
    // noteNotAvailable() traces this text when doMove() finds no receiver.
    myNotAvailableText = " !!! no ThreadTension available !!!";
}

bool CSwcAxisThreadTension::isAvailable()
{
    // Counted anew at each call, so the axis becomes available or unavailable as receivers come
    // and go.
    return PARI::CMsgPARChangeParameter::getReceiverCount(swcparam::kKvdThreadTension) > 0;
}

void CSwcAxisThreadTension::getActualValue(float& aValue)
{
    aValue = swcparam::publishedNumber(swcparam::kKvdThreadTension, myActualFallback);
}

bool CSwcAxisThreadTension::getKvdThreadTension(float& aValue)
{
    // Fetched at each call and not kept, so a processor that is absent now may be found at the
    // next move.
    USPI::IUniversalSewingProcessor* processor = CSWCHelper::getUniversalSewingProcessor();
    if (processor == nullptr) {
        return false;
    }
    const PARI::ParameterConstPtr tension = processor->getControlInput(swcparam::kSewThreadTension, -1, -1, -1);
    const PARI::ParameterConstPtr offset =
        PARI::CMsgPARParameterChanged::getParameter(swcparam::kSewThreadTensionOffset);
    const PARI::ParameterConstPtr combinationOffset =
        processor->getControlInput(swcparam::kSewCombinationThreadTensionOffset, -1, -1, -1);
    // The control input only decides whether there is a tension to request, and later gives its
    // limits. The number itself comes from myThreadTensionValue, so that must have been set before
    // the move.
    if (!swcparam::hasValue(tension)) {
        return false;
    }
    // The shift is added before the emphasis multiplies, so the emphasis scales the shift too.
    // With a tension of 0.4, shift 0.1 and emphasis 1.2 this gives (0.4 + 0.1) * 1.2 = 0.6; the
    // other order would give 0.58.
    float t = myThreadTensionValue;
    const float shifted = t + myThreadTensionShiftOffset;
    traceOut(TCSI::kTraceInfo, "ThreadTension + myThreadTensionShiftOffset = " + traceNumber(t) + " + " +
                                   traceNumber(myThreadTensionShiftOffset) + " = " + traceNumber(shifted));
    t = shifted * myThreadTensionOrientationInfluenceFactor;
    traceOut(TCSI::kTraceInfo, "ThreadTension * myThreadTensionOrientationInfluenceFactor = " + traceNumber(shifted) +
                                   " * " + traceNumber(myThreadTensionOrientationInfluenceFactor) + " = " +
                                   traceNumber(t));
    // Kept before the user's offset and the combination offset are added, so
    // getMyComputedThreadTension() reports the strategies' result alone: 0.6 in the example, even
    // when an offset of 0.05 makes the request 0.65.
    myComputedThreadTension = t;
    aValue = t + swcparam::numberOf(offset) + swcparam::numberOf(combinationOffset);
    // Without a published KVD_THREAD_TENSION there is no target range, so the plain sum is
    // returned and still counts as a success.
    if (myMappingIsActive &&
        swcparam::hasValue(PARI::CMsgPARParameterChanged::getParameter(swcparam::kKvdThreadTension))) {
        mapToMachineRange(tension, offset, aValue);
    }
    return true;
}

// The source range is the pattern's tension range widened by the user offset's range; the
// offset's range is known only once the offset has been published. See NOTE 1.
void CSwcAxisThreadTension::mapToMachineRange(const PARI::ParameterConstPtr& tension,
                                              const PARI::ParameterConstPtr& offset, float& aValue)
{
    float tensionMin = 0.0f;
    float tensionMax = 0.0f;
    float offsetMin = 0.0f;
    float offsetMax = 0.0f;
    float machineMin = 0.0f;
    float machineMax = 0.0f;
    // Returning here leaves aValue unmapped while getKvdThreadTension still reports true, so
    // doMove() goes on to request the unmapped sum.
    if (!tensionRangeOf(tension, tensionMin, tensionMax) || !tensionRangeOf(offset, offsetMin, offsetMax) ||
        !tensionRangeOf(PARI::CMsgPARParameterChanged::getParameter(swcparam::kKvdThreadTension), machineMin,
                        machineMax)) {
        traceOut(TCSI::kTraceWarning, "CSwcAxisThreadTension::getKvdThreadTension() source range unknown --> value " +
                                          traceNumber(aValue) + " not mapped");
        return;
    }
    // A tension range of 0.0 to 1.0 with an offset range of -0.2 to 0.2 gives a source range of
    // -0.2 to 1.2. The combination offset is part of aValue but does not widen this range.
    CSWCHelper::mapRange(tensionMin + offsetMin, tensionMax + offsetMax, machineMin, machineMax, aValue);
}

void CSwcAxisThreadTension::doMove()
{
    if (!isAvailable()) {
        noteNotAvailable();
        return;
    }
    // Tested before anything is computed, so while moves are off the computed tension keeps its
    // older value. The stored shift, emphasis and tension are not lost; the next doMove() after
    // switching on uses them.
    if (!areMovesEnabled()) {
        return;
    }
    float value = 0.0f;
    if (!getKvdThreadTension(value)) {
        return;
    }
    if (value > 1.0f) {
        traceOut(TCSI::kTraceWarning,
                 "CSwcAxisThreadTension::doMove( " + traceNumber(value) + ") out of range --> forced to 1.0");
        value = 1.0f;
    }
    // Written as a negated comparison so that a NaN, which fails every comparison, is also forced
    // to 0.0 and not sent on.
    if (!(value >= 0.0f)) {
        traceOut(TCSI::kTraceWarning,
                 "CSwcAxisThreadTension::doMove( " + traceNumber(value) + ") out of range --> forced to 0.0");
        value = 0.0f;
    }
    traceOut(TCSI::kTraceInfo, "KVD_THREAD_TENSION   CSwcAxisThreadTension::doMove( " + traceNumber(value) + ")");
    // Runs after the limiting, so a negative tension leaves both the Warning above and this Error.
    // The indices tell which pattern element asked for it.
    if (value < kLowestPlausibleTension) {
        std::int32_t pattern = -1;
        std::int32_t segment = -1;
        std::int32_t action = -1;
        CSWCHelper::getElementIndices(pattern, segment, action);
        traceOut(TCSI::kTraceError, "KVD_THREAD_TENSION   CSwcAxisThreadTension::doMove( " + traceNumber(value) +
                                        " )  P: " + std::to_string(pattern) + " S: " + std::to_string(segment) +
                                        " A: " + std::to_string(action) + "    der Wert ist zu tief!!!");
    }
    sendThreadTension(value);
}

void CSwcAxisThreadTension::doMove(float aValue)
{
    // Also becomes the value that the next computed move is compared with.
    sendThreadTension(aValue);
}

bool CSwcAxisThreadTension::sendThreadTension(float aValue)
{
    // Compared with the last value sent, not the last one asked for, so small changes add up:
    // after 0.500 a request of 0.505 is dropped, but a following 0.512 is sent. The initial -1.0
    // is far enough from 0.0 to 1.0 that the first computed request goes out.
    if (std::fabs(myLastSentThreadTension - aValue) < kTensionTolerance) {
        return false;
    }
    myChangeSender.send(swcparam::kKvdThreadTension, aValue);
    myLastSentThreadTension = aValue;
    return true;
}

void CSwcAxisThreadTension::setEmphasis(float aEmphasis)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " CSwcAxisThreadTension::setEmphasis( " + traceNumber(aEmphasis));
    // Stored before the move because doMove() reads it, and kept even when the move ends early.
    myThreadTensionOrientationInfluenceFactor = aEmphasis;
    doMove();
}

void CSwcAxisThreadTension::setOffset(float aOffset)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   " CSwcAxisThreadTension::setOffset( " + traceNumber(aOffset));
    myThreadTensionShiftOffset = aOffset;
    doMove();
}

void CSwcAxisThreadTension::reset()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster, "CSwcAxisThreadTension::reset() called");
    // This first move still uses the old shift. With a tension of 0.4, shift 0.1, no user offsets
    // and no mapping, it requests 0.5, and the next line then requests 0.4. The pattern's tension
    // itself is not reset.
    setEmphasis(1.0f);
    setOffset(0.0f);
}

} // namespace SWC

// NOTE 1: the mapping divides by the width of the source range. A source range that is not known
// (the user offset has not been published, or a parameter lacks a limit) or that is empty leaves
// the tension unmapped with a Warning instead of guessing a range or dividing by zero.
