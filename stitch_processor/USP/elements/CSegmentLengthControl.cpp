// CSegment: what a linked segment does when the parameters it observes change (segment change,
// repeat count, length-control mode, measured length, scale, offset, sewable range, accumulated
// length), the shortening of the last Y steps so that a measured or counted length is met, the
// counter steps between repetitions, and the tapering length.
#include "stitch_processor/USP/elements/CSegment.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

#include <cmath>

namespace USP {

// See NOTE 1.
bool CSegment::s_stitchCountRestart = false;

namespace {

// These values are compared with the result of lengthControlMode(), where a mode that cannot be
// read stays at 0 and so matches none of them.
constexpr std::int32_t kLengthModeStitchCounter = 2;
constexpr std::int32_t kLengthModeLms = 5;
constexpr std::int32_t kLengthModeMmCounter = 6;
// Splits the use of m_lengthObserver in two: above this value testLmsEnd() watches for the end of
// the measured length, while lmsLengthState() refuses and the Y steps are left alone.
constexpr double kUserModeThreshold = 0.1;
// Added to the remaining distance with the sign of the sewing direction, so the last step ends
// slightly beyond the target instead of just short of it.
constexpr double kOvershootStep = 0.2;
// Smallest closing step for a segment without a dynamic feed range; it is also the fallback passed
// to minimumOf() when there is one.
constexpr double kHalfStep = 0.5;

} // namespace

// Does nothing while no notifier is set, so callers need no check of their own.
void CSegment::publishStateOutput(const PARI::ParameterPtr& parameter, bool notify, bool apply)
{
    if (IParameterNotifier* notifier = getParameterNotifier()) {
        notifier->notifyStateOutputParameter(parameter, notify, apply, -1, -1, -1);
    }
}

// Passes on the id alone, without a value. A caller that changes the output must therefore set or
// publish the new value before it calls this.
void CSegment::announceStateOutput(std::uint16_t id)
{
    if (IParameterNotifier* notifier = getParameterNotifier()) {
        notifier->notifyStateOutputChanged(id);
    }
}

// The mode link may belong to the pattern or combination, so it is looked up with
// findControlInput() and not with getControlInput().
std::int32_t CSegment::lengthControlMode() const
{
    std::int32_t mode = 0;
    Seg::readLong(Seg::parameterOf(findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE)), mode);
    return mode;
}

// ---- Dispatch ----

void CSegment::onControlLinkChanged(std::uint16_t parameterId)
{
    // In the scale and sewable-range cases the segment's own reaction runs first and the tapering
    // second, because updateTapering() derives the length from the current width.
    switch (parameterId) {
    case ParamId::SEW_SEGMENT_CHANGE:
        reactToSegmentChange();
        updateRepeatCounters();
        break;
    case ParamId::SEW_SEGMENT_REPEAT_COUNT:
        correctRepeatCount();
        break;
    case ParamId::SEW_LENGTH_CONTROL_MODE:
        followLengthControlMode();
        break;
    case ParamId::SEW_LMS_CURRENT_LENGTH:
        testLmsEnd();
        break;
    case ParamId::SEW_OFFSET_X:
        followOffsetX();
        break;
    case ParamId::SEW_SCALE_X:
        followScaleX();
        updatePatternTapering();
        break;
    case ParamId::SEW_SCALE_Y:
        followScaleY();
        updatePatternTapering();
        break;
    case ParamId::SEW_RANGE_SEWABLE:
        configureScaleX();
        updatePatternTapering();
        break;
    case ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH:
        followAccumulatedLength();
        break;
    default:
        break;
    }
}

// Acts only when the segment-change link reads true. The pattern recalculates its lengths only if
// tapering is active and the mode is 6, since that is where counted millimetres set the size of a
// tapered pattern.
void CSegment::reactToSegmentChange()
{
    AElement* pattern = getParent();
    if (!Seg::readsTrue(Seg::parameterOf(getControlInput(ParamId::SEW_SEGMENT_CHANGE))) || pattern == nullptr) {
        return;
    }
    if (Seg::readsTrue(Seg::parameterOf(pattern->getControlInput(ParamId::SEW_TAPERING_IS_ACTIVE))) &&
        lengthControlMode() == kLengthModeMmCounter) {
        pattern->updatePatternLengths(false);
    }
}

// Moves the remainder by the difference between the new and the last known count, so repetitions
// already sewn stay counted. With last count 5 and remainder 3, a new count of 8 gives 3 + 3 = 6.
// A new count of 2 gives 3 - 3 = 0, which is raised to 1 so that the running repetition can still
// end.
void CSegment::correctRepeatCount()
{
    const OperandPtr remainderLink = getStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER);
    const OperandPtr countLink = getControlInput(ParamId::SEW_SEGMENT_REPEAT_COUNT);
    if (remainderLink.isNull() || countLink.isNull() || remainderLink->getParameter().isNull() ||
        countLink->getParameter().isNull()) {
        return;
    }
    std::int32_t count = 0;
    Seg::readLong(countLink->getParameter(), count);
    // Preset to the new count, so that without a remembered count the difference is zero and the
    // remainder is only clamped.
    std::int32_t last = count;
    Seg::readLong(m_lastRepeatCount, last);
    std::int32_t remainder = 0;
    Seg::readLong(remainderLink->getParameter(), remainder);
    remainder += count - last;
    if (remainder < 1) {
        remainder = 1;
    } else if (remainder >= count) {
        remainder = count;
    }
    // Must follow the clamp, which turns a remainder below 1 into 1 even when no repetition is
    // wanted.
    if (count == 0) {
        remainder = 0;
    }
    // The new value travels on a clone through the notifier; the linked parameter itself is not
    // written here.
    const PARI::ParameterPtr clone = remainderLink->getParameter()->clone();
    clone->setTempValue(remainder);
    publishStateOutput(clone, true, true);
    announceStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER);
    // A copy is kept because the link's own parameter can change in place, and the next difference
    // would then come out as zero.
    m_lastRepeatCount = countLink->getParameter()->clone();
}

// Pins the feed range to one of its ends: the minimum in mode 5, the maximum in any other mode. A
// segment without its own range link is left as it is.
void CSegment::followLengthControlMode()
{
    const PARI::ParameterPtr range = Seg::parameterOf(getControlInput(ParamId::SEW_DYNAMIC_FEED_RANGE));
    if (range.isNull()) {
        return;
    }
    const bool lms = lengthControlMode() == kLengthModeLms;
    range->setTempValue(static_cast<float>(lms ? Seg::minimumOf(range, 0.0) : Seg::maximumOf(range, 0.0)));
}

// Only raises m_lmsEnd. The recording is ended later, when prepare() finds the flag, and not in
// the middle of a link notification.
void CSegment::testLmsEnd()
{
    double observer = 0.0;
    if (!Seg::valueOf(m_lengthObserver, observer) || observer <= kUserModeThreshold) {
        return;
    }
    // This is more than a query: it may also send a new cutting space length to the notifier, and
    // it does so before the limit is read below.
    const double length = lmsLengthForCuttingSpace();
    const PARI::ParameterPtr cuttingSpace =
        Seg::parameterOf(findControlInput(ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH));
    // The limit is the maximum of the cutting space parameter, not its current value.
    if (Seg::hasValue(cuttingSpace) && length >= static_cast<float>(Seg::maximumOf(cuttingSpace, 0.0))) {
        m_lmsEnd = true;
    }
}

// Returns 0 until a measurement has been stored as a temp value. With a reference extent the
// result is shifted by the difference between that extent and the cutting space: measured 52,
// reference 40 and cutting space 10 give 52 - (40 - 10) = 22, which is also published as the new
// cutting space. If either of the two cannot be read, the measured length is returned unchanged
// and nothing is published.
double CSegment::lmsLengthForCuttingSpace()
{
    const PARI::ParameterPtr measured = Seg::parameterOf(getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH));
    double current = 0.0;
    if (measured.isNull() || !measured->hasLayerValue(Seg::kTemp) || !Seg::readDouble(measured, current)) {
        return 0.0;
    }
    // Rounded to float because testLmsEnd() rounds its limit the same way; otherwise a length
    // equal to the limit could compare as smaller.
    current = static_cast<float>(current);
    double cuttingSpace = 0.0;
    double reference = 0.0;
    if (!m_refExtY.isNull() &&
        Seg::readDouble(Seg::parameterOf(findControlInput(ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH)), cuttingSpace) &&
        m_refExtY->getValue(&reference)) {
        const double corrected = current - (reference - cuttingSpace);
        if (IParameterNotifier* notifier = getParameterNotifier()) {
            notifier->notifyControlLinkValue(Seg::newFloatParameter(ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH,
                                                                    static_cast<float>(corrected), -10000.0f, 10000.0f),
                                             true, true, -1, -1, -1);
        }
        return corrected;
    }
    return current;
}

// Mirrors the accumulated length into the counted-millimetre output. Under manual length control
// the output is left untouched.
void CSegment::followAccumulatedLength()
{
    if (isManualLengthControl()) {
        return;
    }
    double accumulated = 0.0;
    const PARI::ParameterPtr counted = Seg::parameterOf(getStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP));
    if (Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH)), accumulated) &&
        Seg::hasValue(counted)) {
        counted->setTempValue(static_cast<float>(accumulated));
        announceStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP);
    }
}

// ---- Counter steps ----

void CSegment::updateRepeatCounters()
{
    // Both are searched with the find methods, so either may be provided by an element above the
    // segment. If one is missing, a segment change steps no counter and ends no recording.
    if (findStateOutput(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED).isNull() ||
        findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE).isNull()) {
        return;
    }
    const OperandPtr change = getControlInput(ParamId::SEW_SEGMENT_CHANGE);
    if (change.isNull()) {
        return;
    }
    const std::int32_t mode = lengthControlMode();
    const bool changed = Seg::readsTrue(change->getParameter());
    // A segment with a measured length continues only in mode 5. The counter branches further down
    // need mode 2 or 6, so they return at once for such a segment.
    if (!getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH).isNull()) {
        if (mode != kLengthModeLms) {
            return;
        }
        // One child action that allows its Y to be adjusted is enough to hold back the finished
        // message here.
        bool adjustable = false;
        for (const AElement* action : m_children) {
            adjustable = adjustable || action->hasProperty(ParamId::SEW_ACTION_ALLOW_ADJUST_Y);
        }
        if (changed && !adjustable) {
            notifyRecordingFinished();
        }
    }
    // The stitch counter takes precedence: the millimetre branch is reached only by a segment
    // without a stitch counter amount.
    if (hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT)) {
        if (mode != kLengthModeStitchCounter) {
            return;
        }
        const OperandPtr counted = getStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
        // The order of the conditions matters, because counterSequenceStep() uses up one sequence
        // as a side effect and must run only on a segment change. With 3 sequences it leaves 2 and
        // returns false, so the count restarts at 0 for the next one; with 1 it leaves 0 and
        // returns true, so the final count is kept.
        if (Seg::readsTrue(getProperty(ParamId::SEW_SEGMENT_CHANGE)) && !counterSequenceStep() && !counted.isNull() &&
            !counted->getParameter().isNull()) {
            const PARI::ParameterPtr clone = counted->getParameter()->clone();
            clone->setTempValue(std::int32_t{0});
            publishStateOutput(clone, true, true);
            announceStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
        }
    } else if (hasProperty(ParamId::SEW_MM_COUNTER_AMOUNT)) {
        if (mode != kLengthModeMmCounter) {
            return;
        }
        if (changed) {
            // The result is not needed, since endLengthControl() reads the lowered number again
            // once prepare() acts on the flag set below.
            counterSequenceStep();
            m_lmsEnd = true;
        }
    }
}

// Lowers the number of sequences on the link found for this segment and informs that link's
// observers. True means that none is left; a missing link gives false, as if more were to come.
bool CSegment::counterSequenceStep()
{
    const OperandPtr sequences = findControlInput(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES);
    if (sequences.isNull() || sequences->getParameter().isNull()) {
        return false;
    }
    std::int32_t count = 0;
    Seg::readLong(sequences->getParameter(), count);
    const std::int32_t left = count - 1;
    sequences->getParameter()->setTempValue(left);
    sequences->notify();
    return left < 1;
}

// Publishes a newly built parameter, not a clone of an existing output, so it works even when the
// segment has no such output itself.
void CSegment::notifyRecordingFinished()
{
    publishStateOutput(Seg::newBoolParameter(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED, true), true, true);
}

// Carries out the end that testLmsEnd() or updateRepeatCounters() requested. The flag is cleared
// first, so one request ends the length control once.
void CSegment::prepare()
{
    if (m_lmsEnd) {
        m_lmsEnd = false;
        endLengthControl();
    }
}

void CSegment::setupLengthControl()
{
    if (lengthControlMode() == kLengthModeLms) {
        endLengthControl();
    }
}

// Manual control finishes the recording at once. Automatic control finishes it only when the
// number of sequences can be read and has dropped below 1: starting from 2, the first segment
// change leaves 1 and recording goes on, the second leaves 0 and ends it.
void CSegment::endLengthControl()
{
    if (isManualLengthControl()) {
        notifyRecordingFinished();
        return;
    }
    if (!isAutomaticLengthControl()) {
        return;
    }
    std::int32_t sequences = 0;
    if (Seg::readLong(Seg::parameterOf(findControlInput(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES)),
                      sequences) &&
        sequences < 1) {
        notifyRecordingFinished();
    }
}

// The counted output is zeroed and announced, while the accumulated input is zeroed without a
// message from here. Each is touched only if it already has a value.
void CSegment::resetAccumulatedLength()
{
    const PARI::ParameterPtr counted = Seg::parameterOf(getStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP));
    if (Seg::hasValue(counted)) {
        counted->setTempValue(0.0f);
        announceStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP);
    }
    const PARI::ParameterPtr accumulated = Seg::parameterOf(getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH));
    if (Seg::hasValue(accumulated)) {
        accumulated->setTempValue(0.0f);
    }
}

// The temp value is cleared instead of being set to 0, because lmsLengthForCuttingSpace() takes a
// missing temp value to mean that nothing has been measured yet.
void CSegment::resetLmsLength()
{
    const PARI::ParameterPtr measured = Seg::parameterOf(getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH));
    if (!measured.isNull()) {
        measured->clearTempValue();
    }
}

// Returns true in every case; there is work to do only for a stitch counter under active tapering.
// Once that is established, the amount and the counted output must be linked and hold values, and
// a notifier must be set, as the assertions demand.
bool CSegment::rewindSelf()
{
    const OperandPtr mode = findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    if (!hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT) || !isTaperingActive() || mode.isNull()) {
        return true;
    }
    const OperandPtr amount = getControlInput(ParamId::SEW_STITCH_COUNTER_AMOUNT);
    const OperandPtr counted = getStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
    TCSI_ASSERT(!amount.isNull() && Seg::hasValue(amount->getParameter()));
    TCSI_ASSERT(!counted.isNull() && Seg::hasValue(counted->getParameter()));
    TCSI_ASSERT(getParameterNotifier() != nullptr);
    if (lengthControlMode() == kLengthModeStitchCounter) {
        s_stitchCountRestart = true;
        counted->getParameter()->setTempValue(std::int32_t{0});
        publishStateOutput(counted->getParameter(), true, true);
        announceStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
    } else {
        s_stitchCountRestart = false;
        // Outside mode 2 the count is zeroed without publishing or announcing it, and any pending
        // restart is dropped.
        counted->getParameter()->setTempValue(std::int32_t{0});
    }
    return true;
}

// Counts one finished repetition. A count of 4 becomes 5, and the counter amount is set to 5 as
// well, so the amount grows with what has been sewn.
void CSegment::forwardRepeatRemainder()
{
    if (isTaperingActive() && isStitchCounterActive() && hasProperty(ParamId::SEW_SEGMENT_CHANGE) &&
        hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT)) {
        const OperandPtr counted = getStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
        const PARI::ParameterPtr clone = counted.isNull() || counted->getParameter().isNull()
                                             ? PARI::ParameterPtr()
                                             : counted->getParameter()->clone();
        if (Seg::hasValue(clone)) {
            // Applied to the clone before it is read, so the first repetition after a restart
            // publishes 1 whatever count the output still holds.
            if (s_stitchCountRestart) {
                clone->setTempValue(std::int32_t{0});
                s_stitchCountRestart = false;
            }
            std::int32_t value = 0;
            Seg::readLong(clone, value);
            const std::int32_t next = value + 1;
            clone->setTempValue(next);
            publishStateOutput(clone, true, true);
            announceStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
            const OperandPtr amount = getControlInput(ParamId::SEW_STITCH_COUNTER_AMOUNT);
            IParameterNotifier* notifier = getParameterNotifier();
            if (!amount.isNull() && !amount->getParameter().isNull() && notifier != nullptr) {
                const PARI::ParameterPtr limit = amount->getParameter()->clone();
                limit->setTempValue(next);
                notifier->notifyControlLinkValue(limit, true, true, -1, -1, -1);
            }
        }
    }
    // Runs for every segment that has a remainder output, tapering or not, and announces the value
    // it currently holds.
    if (!getStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER).isNull()) {
        announceStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER);
    }
}

// ---- Length control of the Y steps ----

bool CSegment::mmCounterRest(double& yStep)
{
    // Leaves the step alone while the pattern's millimetre counter is active, and also for a
    // segment without a parent.
    if (getParent() == nullptr ||
        Seg::readsTrue(Seg::parameterOf(getParent()->getControlInput(ParamId::SEW_MM_COUNTER_IS_ACTIVE)))) {
        return false;
    }
    double amount = 0.0;
    double accumulated = 0.0;
    Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_MM_COUNTER_AMOUNT)), amount);
    Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH)), accumulated);
    const double rest = amount - accumulated;
    // With an amount of 20 and 18.5 accumulated, the rest is 1.5. A planned step of 2 is cut to
    // 1.51, which brings the sum to 20.01, just over the amount; a planned step of 1 stays as it
    // is.
    if (rest < yStep) {
        yStep = rest + 0.01;
        return true;
    }
    return false;
}

// Supplies the measured total and the length to be reached. The outputs may be used only when this
// returns true, because total is already written before the search for a target can fail.
bool CSegment::lmsLengthState(double& total, double& target)
{
    double observer = 0.0;
    // No observer at all counts as 0, but an observer whose value cannot be read rules out length
    // control.
    if (!m_lengthObserver.isNull() && !m_lengthObserver->getValue(&observer)) {
        return false;
    }
    const PARI::ParameterPtr measured = getProperty(ParamId::SEW_LMS_CURRENT_LENGTH);
    if (measured.isNull() || !hasLms() || observer > kUserModeThreshold) {
        return false;
    }
    total = 0.0;
    Seg::readDouble(measured, total);
    // A reference extent has priority as the target. Without one, the stored length counts only if
    // there is an observer and it reads exactly 0.
    if (!m_refExtY.isNull()) {
        return m_refExtY->getValue(&target);
    }
    return !m_lengthObserver.isNull() && observer == 0.0 &&
           Seg::readDouble(Seg::parameterOf(getStateOutput(ParamId::SEW_LMS_LENGTH_TEMP)), target);
}

// Shortens yStep when the target lies closer than the planned step, and sets feedY to the part
// that goes beyond the target. True means that the limit took effect, which can happen with yStep
// unchanged. Automatic control goes straight to the millimetre counter, whatever skip says, and
// leaves feedY alone.
bool CSegment::adjustYStepForLengthControl(double& yStep, double& feedY, bool skip)
{
    if (isAutomaticLengthControl()) {
        return mmCounterRest(yStep);
    }
    if (skip) {
        return false;
    }
    // Recorded before yStep is changed, since it is compared with the direction of the rest
    // further down.
    const bool positive = yStep >= 0.0;
    double total = 0.0;
    double target = 0.0;
    if (!lmsLengthState(total, target)) {
        return false;
    }
    double scale = 0.0;
    Seg::valueOf(m_scalerY, scale);
    const double perRepetition = m_endPoint.y * scale;
    const double step = perRepetition < 0.0 ? -kOvershootStep : kOvershootStep;
    double correction = 0.0;
    Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_LMS_CORRECTION)), correction);
    // A target of 50 with 48.2 measured and a correction of 0.3 leaves a rest of 1.5.
    const double rest = target - total - correction;
    // The rest points against the sewing direction, so the target has already been passed and no
    // further advance is made.
    if ((perRepetition > 0.0 && rest < 0.0) || (perRepetition < 0.0 && rest > 0.0)) {
        yStep = 0.0;
        feedY = 0.0;
        return true;
    }
    if ((m_endPoint.y >= 0.0f && rest < yStep) || (m_endPoint.y < 0.0f && rest > yStep)) {
        // With a rest of 1.5, a planned step of 2 and a minimum of 0.5, yStep becomes 1.7 and
        // feedY 0.2. With a rest of 0.2 the sum of 0.4 is below the minimum, so yStep becomes 0.5
        // and feedY 0.
        double least = kHalfStep;
        if (hasProperty(ParamId::SEW_DYNAMIC_FEED_RANGE)) {
            least = Seg::minimumOf(getProperty(ParamId::SEW_DYNAMIC_FEED_RANGE), kHalfStep);
        }
        // The minimum takes the sign of the rest, so it can replace yStep in a segment that sews
        // backwards.
        least *= rest >= 0.0 ? 1.0 : -1.0;
        if ((rest >= 0.0) == positive) {
            // The planned step is already below the minimum, so it is kept and only the extra feed
            // is dropped.
            if (std::fabs(least) > std::fabs(yStep)) {
                feedY = 0.0;
                return true;
            }
            yStep = rest + step;
            if (std::fabs(least) > std::fabs(yStep)) {
                yStep = least;
                feedY = 0.0;
            } else {
                feedY = step;
            }
            return true;
        }
    }
    return false;
}

bool CSegment::fillGapYForLms(double& yStep, bool skip)
{
    if (skip) {
        return false;
    }
    double total = 0.0;
    double target = 0.0;
    if (!lmsLengthState(total, target)) {
        return false;
    }
    return fillGapY(yStep, skip, &target, &total);
}

// Unlike adjustYStepForLengthControl(), this compares magnitudes, applies no minimum and does not
// touch the feed. With target 50, current 48.2 and correction 0.3 the gap is 1.5, so a step of 2
// becomes 1.7.
bool CSegment::fillGapY(double& yStep, bool skip, const double* target, const double* current)
{
    if (skip || target == nullptr || current == nullptr) {
        return false;
    }
    double scale = 0.0;
    Seg::valueOf(m_scalerY, scale);
    const double step = m_endPoint.y * scale < 0.0 ? -kOvershootStep : kOvershootStep;
    double correction = 0.0;
    Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_LMS_CORRECTION)), correction);
    const double reached = correction + *current;
    // Past the target a small step in the sewing direction remains, not zero.
    if (std::fabs(reached) > std::fabs(*target)) {
        yStep = step;
        return true;
    }
    const double gap = *target - reached;
    if (std::fabs(yStep) > std::fabs(gap)) {
        yStep = gap + step;
        return true;
    }
    return false;
}

// The second argument is ignored: the millimetre counter cannot be skipped.
bool CSegment::fillGapYForMmCounter(double& yStep, bool)
{
    return mmCounterRest(yStep);
}

bool CSegment::needsFillGapY(double& yStep, bool skip)
{
    return isAutomaticLengthControl() ? fillGapYForMmCounter(yStep, skip) : fillGapYForLms(yStep, skip);
}

// ---- Tapering ----

void CSegment::updateTapering()
{
    // The segment's own angle comes first; the pattern's angle is used only when the segment has
    // no such link.
    OperandPtr angleLink = getControlInput(ParamId::SEW_SEGMENT_TAPERING_ANGLE);
    if (angleLink.isNull() && getParent() != nullptr) {
        angleLink = getParent()->getControlInput(ParamId::SEW_PATTERN_TAPERING_ANGLE);
    }
    double angle = 0.0;
    if (!Seg::readDouble(Seg::parameterOf(angleLink), angle)) {
        return;
    }
    // The sign only tells the direction of the slant; the length depends on its size alone.
    angle = std::fabs(angle);
    // The tangent goes to zero with the angle and the length would grow without bound, so the
    // previous length is kept.
    if (angle < 0.001) {
        return;
    }
    double width = 0.0;
    getCurrentWidth(width);
    double length = width / std::tan(angle * BTI::getPi() / 180.0);
    double centre = 0.0;
    if (!Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION)),
                         centre) &&
        getParent() != nullptr) {
        Seg::readDouble(
            Seg::parameterOf(getParent()->getControlInput(ParamId::SEW_PATTERN_TAPERING_CENTER_LINE_POSITION)), centre);
    }
    // A width of 10 at 45 degrees gives 10 before this line. A centre line position of 0 halves it
    // to 5, because both edges taper towards the middle; a position of 1 or -1 keeps the full 10.
    length = length * 1.0 / (2.0 - std::fabs(centre));
    const PARI::ParameterPtr segmentLength = getProperty(ParamId::SEW_SEGMENT_LENGTH);
    if (!segmentLength.isNull()) {
        segmentLength->setTempValue(static_cast<float>(length));
        segmentLength->setDefaultValue(Seg::floatValue(static_cast<float>(length)));
    }
}

// Changes only the segment's own angle link, and only if it already holds a value. The pattern's
// angle is never written here, even though updateTapering() can fall back to it.
void CSegment::updateSegmentTaperingAngle(double angle)
{
    const PARI::ParameterPtr parameter = Seg::parameterOf(getControlInput(ParamId::SEW_SEGMENT_TAPERING_ANGLE));
    if (Seg::hasValue(parameter)) {
        parameter->setTempValue(static_cast<float>(angle));
        updateTapering();
    }
}

void CSegment::updateSegmentTaperingCenterLinePosition(double position)
{
    const PARI::ParameterPtr parameter =
        Seg::parameterOf(getControlInput(ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION));
    if (Seg::hasValue(parameter)) {
        parameter->setTempValue(static_cast<float>(position));
        updateTapering();
    }
}

// Updates all segments of the pattern, including this one, and the pattern itself last, when the
// segment lengths have been renewed.
void CSegment::updatePatternTapering()
{
    AElement* pattern = getParent();
    if (pattern == nullptr) {
        return;
    }
    for (std::int32_t index = 0; index < pattern->getChildCount(); ++index) {
        const ElementPtr segment = pattern->getChild(index);
        if (!segment.isNull()) {
            segment->updateTapering();
        }
    }
    pattern->updateTapering();
}

} // namespace USP

// NOTE 1: The stitch-count restart flag is one flag for the whole process, as the machine's own
// software has it: a tapering segment that starts a stitch-counter recording in mode 2 sets it,
// and the next repetition step of any segment consumes it. It belongs to the sewing thread; tests
// reset it between cases.
