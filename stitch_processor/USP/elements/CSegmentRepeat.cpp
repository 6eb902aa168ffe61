// CSegment: the repeat condition a segment builds from its properties, and its answers to the
// repetition-count questions (fixed count, remainder, snapshot). The reactions to changes of the
// counting parameters are in CSegmentLengthControl.cpp.
#include "stitch_processor/USP/elements/CSegment.h"

#include "stitch_processor/USP/elements/CFloatRect.h"
#include "stitch_processor/USP/elements/CRepeatConditionCompared.h"
#include "stitch_processor/USP/elements/CRepeatConditionCountedAscending.h"
#include "stitch_processor/USP/elements/CRepeatConditionCountedDescending.h"
#include "stitch_processor/USP/elements/CRepeatConditionObserved.h"
#include "stitch_processor/USP/elements/CRepeatConditionSwitched.h"
#include "stitch_processor/USP/elements/CRepeatConditionTriggered.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/elements/WalkBounds.h"

#include <cmath>
#include <limits>
#include <string>

namespace USP {

namespace {

constexpr std::int32_t kWarningInvalidProperty = 8;
// Returned as the count when no end can be computed, and used as the upper bound of the remainder
// when the count property brings no maximum of its own.
constexpr std::int32_t kEndless = 9999;
// The mode numbers are compared with the SEW_LENGTH_CONTROL_MODE link. In a segment that also has
// SEW_SEGMENT_CHANGE, the mode belonging to its counter hands the decision to the change trigger
// instead of the counter's comparison.
constexpr std::int32_t kModeStitchCounter = 2;
constexpr std::int32_t kModeManual = 4;
constexpr std::int32_t kModeLms = 5;
constexpr std::int32_t kModeMmCounter = 6;

// The argument order matters: the deciding condition, the one that applies when it is fulfilled,
// then the fallback. Callers that want an either-or pass the same trigger for the first two.
RepeatConditionPtr switched(const RepeatConditionPtr& switchCondition, const RepeatConditionPtr& whenSwitched,
                            const RepeatConditionPtr& otherwise, const char* name)
{
    return RepeatConditionPtr(
        new CRepeatConditionSwitched(switchCondition, whenSwitched, otherwise, OperandPtr(), OperandPtr(), name));
}

RepeatConditionPtr observed(const OperandPtr& operand, const char* name)
{
    return RepeatConditionPtr(new CRepeatConditionObserved(operand, name));
}

RepeatConditionPtr compared(const OperandPtr& current, const OperandPtr& target, const OperandPtr& step,
                            const char* name)
{
    return RepeatConditionPtr(new CRepeatConditionCompared(current, target, step, name));
}

// A count computed from lengths, truncated toward zero; held to the 32-bit range (room for one
// more), as the lengths come from outside.
std::int32_t countOf(double value)
{
    // The upper limit lies one below the largest 32-bit value because getRepeatCountSnapshot adds
    // 1 to some of these results, and that addition must not overflow.
    return walkbounds::clampedInt(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max() - 1);
}

// Equal(constant mode, the length-control mode link).
OperandPtr modeIs(std::int32_t mode, const OperandPtr& modeLink)
{
    return Seg::equal(Seg::constant(mode), modeLink);
}

} // namespace

// ---- Building the condition ----

void CSegment::linkRepeat()
{
    // Links and the length observer are set up before createRepeatCondition runs, because the make
    // functions fetch them as operands. Building the condition earlier would hand them null links.
    const PARI::ParameterPtr change = getProperty(ParamId::SEW_SEGMENT_CHANGE);
    const PARI::ParameterPtr count = getProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT);
    if (!change.isNull()) {
        addControlInput(ParamId::SEW_SEGMENT_CHANGE, Seg::newLink(change));
        observe(getControlInput(ParamId::SEW_SEGMENT_CHANGE));
    }
    // A count without a change property is left unlinked under manual length control. No remainder
    // output is added then, and getRepeatCount takes a missing remainder as 0 repetitions.
    const bool countLinked = !count.isNull() && !(change.isNull() && isManualLengthControl());
    if (countLinked) {
        addControlInput(ParamId::SEW_SEGMENT_REPEAT_COUNT, Seg::newLink(count));
        observe(getControlInput(ParamId::SEW_SEGMENT_REPEAT_COUNT));
        std::int32_t value = 0;
        Seg::readLong(count, value);
        // A count without a maximum leaves the remainder up to the endless figure.
        const std::int32_t maximum = static_cast<std::int32_t>(Seg::maximumOf(count, kEndless));
        // The remainder starts one below the count, so a count of 5 starts at 4 and a count of 1
        // at 0. A count of 0, or one that could not be read, starts at 0.
        addStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER,
                       Seg::newLink(Seg::newLongParameter(ParamId::SEW_SEGMENT_REPEAT_REMAINDER,
                                                          value > 0 ? value - 1 : value, 0, maximum)));
        // Kept as a clone, so that a later change of the property does not alter the remembered
        // count as well.
        m_lastRepeatCount = count->clone();
    }
    // The observer is needed when a change property exists without a count and a measured length
    // is present. It chooses by the snapshot mode between a constant 0 and the test for the LMS
    // mode; makeLmsCondition switches on it, and lmsCount takes a value above 0.1 as endless.
    if (!change.isNull() && count.isNull() && hasProperty(ParamId::SEW_LMS_CURRENT_LENGTH)) {
        m_lengthObserver = Seg::conditional(findStateOutput(ParamId::SEW_SNAPSHOT_MODE), Seg::constant(0.0),
                                            modeIs(kModeLms, findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE)));
    }
    createRepeatCondition();
    m_repeatCondition = m_preparedRepeatCondition;
}

// The order of the branches is a precedence: LMS, stitch counter and millimetre counter come
// before manual control and tapering, and the plain change and count properties come last. If no
// branch applies, the prepared condition keeps its previous value; unlinkRepeat is what clears it.
// A make function may also return null, which leaves the segment without a condition.
void CSegment::createRepeatCondition()
{
    const bool change = hasProperty(ParamId::SEW_SEGMENT_CHANGE);
    const bool count = hasProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT);
    if (hasLms() && hasProperty(ParamId::SEW_LMS_CURRENT_LENGTH)) {
        m_preparedRepeatCondition = makeLmsCondition();
    } else if (hasStitchCounter() && hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT)) {
        m_preparedRepeatCondition = makeStitchCounterCondition();
    } else if (hasMmCounter() && hasProperty(ParamId::SEW_MM_COUNTER_AMOUNT)) {
        m_preparedRepeatCondition = makeMmCounterCondition();
    } else if (isManualLengthControl() && isTaperingActive()) {
        // Manual control with tapering has to be tested before manual control alone, which would
        // match as well and ignore the segment length.
        m_preparedRepeatCondition = makeSegmentLengthCondition();
    } else if (isManualLengthControl()) {
        m_preparedRepeatCondition = makeManualCondition();
    } else if (isTaperingActive()) {
        m_preparedRepeatCondition = makeSegmentLengthCondition();
    } else if (change && !count) {
        m_preparedRepeatCondition = makeTriggerCondition();
    } else if (count && !change) {
        m_preparedRepeatCondition = makeCountedCondition();
    } else if (count && change) {
        // With both properties the trigger decides first: once the change is set it answers
        // itself, and until then the counted remainder does.
        const RepeatConditionPtr trigger = makeTriggerCondition();
        m_preparedRepeatCondition =
            switched(trigger, trigger, makeCountedCondition(), "EITHER SEGMENT REPEAT CONDITION OR SEGMENT CHANGE");
    }
}

RepeatConditionPtr CSegment::makeTriggerCondition()
{
    const OperandPtr change = getControlInput(ParamId::SEW_SEGMENT_CHANGE);
    if (change.isNull()) {
        return RepeatConditionPtr();
    }
    return RepeatConditionPtr(new CRepeatConditionTriggered(change, "PARI::SEW_SEGMENT_CHANGE"));
}

// Needs the remainder output and the count input that linkRepeat adds beforehand; it does not
// check them for null.
RepeatConditionPtr CSegment::makeCountedCondition()
{
    return RepeatConditionPtr(new CRepeatConditionCountedDescending(
        getStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER), getControlInput(ParamId::SEW_SEGMENT_REPEAT_COUNT),
        "PARI::SEW_SEGMENT_REPEAT_REMAINDER"));
}

// A count of exactly 1 gives no condition on either path, with or without SEW_BREAK_AT_END. A
// count that is missing or unreadable is treated as not 1, so the segment then repeats, or waits
// for the change trigger if that is linked.
RepeatConditionPtr CSegment::makeManualCondition()
{
    std::int32_t count = 0;
    const bool countIsOne = Seg::readLong(getProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT), count) && count == 1;
    if (hasProperty(ParamId::SEW_BREAK_AT_END)) {
        if (countIsOne) {
            return RepeatConditionPtr();
        }
        // Never fulfilled: the segment repeats until the processor stops it.
        return observed(Seg::constant(0.0), "MANUAL MODE");
    }
    if (getControlInput(ParamId::SEW_SEGMENT_CHANGE).isNull() || countIsOne) {
        return RepeatConditionPtr();
    }
    return makeTriggerCondition();
}

// Without a change property the measured length can be compared with the Y extent reference alone,
// so a missing reference means no condition. With a change property, the length observer chooses
// between the trigger and the length comparison.
RepeatConditionPtr CSegment::makeLmsCondition()
{
    const OperandPtr measured = getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH);
    if (!hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
        if (m_refExtY.isNull() || !hasProperty(ParamId::SEW_LMS_CURRENT_LENGTH)) {
            return RepeatConditionPtr();
        }
        // Has to come before the comparison is made, because that takes the operand
        // m_lengthPerRepetition holds at this moment.
        buildLengthPerRepetition(false);
        return compared(measured, m_refExtY, m_lengthPerRepetition, "COMPARE REPEAT CONDITION");
    }
    const RepeatConditionPtr trigger = makeTriggerCondition();
    if (!hasProperty(ParamId::SEW_LMS_CURRENT_LENGTH)) {
        return RepeatConditionPtr();
    }
    const RepeatConditionPtr userMode = observed(m_lengthObserver, "PARI::SEW_LMS_CURRENT_LENGTH");
    buildLengthPerRepetition(false);
    const RepeatConditionPtr compare =
        m_refExtY.isNull() ? compared(getStateOutput(ParamId::SEW_LMS_LENGTH_TEMP), measured, m_lengthPerRepetition,
                                      "COMPARE REPEAT CONDITION")
                           : compared(measured, m_refExtY, m_lengthPerRepetition, "COMPARE REPEAT CONDITION");
    return switched(userMode, trigger, compare, "MASTER REPEAT CONDITION");
}

// Without a change property the counted amount is simply compared with the target amount. With
// one, two nested switches apply: modes 4 and 6 both lead to the trigger, and another mode, such
// as 5, leads to the comparison.
RepeatConditionPtr CSegment::makeMmCounterCondition()
{
    const OperandPtr mode = findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    buildLengthPerRepetition(true);
    const OperandPtr counted = getStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP);
    const OperandPtr amount = getControlInput(ParamId::SEW_MM_COUNTER_AMOUNT);
    if (!hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
        return compared(counted, amount, m_lengthPerRepetition,
                        "PARI::SEW_MM_COUNTER_AMOUNT_TEMP -> source  PARI::SEW_MM_COUNTER_AMOUNT -> target");
    }
    const RepeatConditionPtr trigger = makeTriggerCondition();
    const RepeatConditionPtr manual = observed(modeIs(kModeManual, mode), "PARI::SEW_LENGTH_CONTROL_MODE is MANUAL?");
    const RepeatConditionPtr compare = compared(counted, amount, m_lengthPerRepetition, "PARI::SEW_MM_COUNTER_AMOUNT");
    const RepeatConditionPtr userMode = observed(modeIs(kModeMmCounter, mode), "PARI::SEW_MM_COUNTER_AMOUNT");
    const RepeatConditionPtr inner = switched(userMode, trigger, compare, "MM COUNTER REPEAT CONDITION");
    return switched(manual, trigger, inner, "MM COUNTER UND MANUAL REPEAT CONDITION");
}

// The counter rises towards the amount, unlike the remainder of a plain count, which falls. If a
// change property exists, mode 2 passes the decision to the trigger and other modes keep the
// counter.
RepeatConditionPtr CSegment::makeStitchCounterCondition()
{
    if (!hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT)) {
        return RepeatConditionPtr();
    }
    const RepeatConditionPtr counted(new CRepeatConditionCountedAscending(
        getStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP), getControlInput(ParamId::SEW_STITCH_COUNTER_AMOUNT),
        "PARI::SEW_STITCH_COUNTER_AMOUNT"));
    if (!hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
        return counted;
    }
    const RepeatConditionPtr userMode =
        observed(modeIs(kModeStitchCounter, findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE)),
                 "PARI::SEW_STITCH_COUNTER_AMOUNT");
    return switched(userMode, makeTriggerCondition(), counted, "PARI::SEW_STITCH_COUNTER_AMOUNT");
}

// The comparison needs both the accumulated and the target length. If either link is missing, the
// segment falls back to its change trigger, or to no condition when it has no change property.
RepeatConditionPtr CSegment::makeSegmentLengthCondition()
{
    const OperandPtr accumulated = getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH);
    const OperandPtr length = getControlInput(ParamId::SEW_SEGMENT_LENGTH);
    const bool change = hasProperty(ParamId::SEW_SEGMENT_CHANGE);
    if (accumulated.isNull() || length.isNull()) {
        return change ? makeTriggerCondition() : RepeatConditionPtr();
    }
    buildLengthPerRepetition(false);
    const RepeatConditionPtr compare = compared(accumulated, length, m_lengthPerRepetition, "COMPARE REPEAT CONDITION");
    if (!change) {
        return compare;
    }
    const RepeatConditionPtr trigger = makeTriggerCondition();
    return switched(trigger, trigger, compare, "EITHER SEGMENT REPEAT CONDITION OR SEGMENT CHANGE");
}

// The observer is deregistered while the link can still be fetched. After removeControlInput the
// segment could no longer reach it, and a link held elsewhere would go on reporting to this
// segment.
void CSegment::unlinkRepeat()
{
    for (std::uint16_t id : {ParamId::SEW_SEGMENT_CHANGE, ParamId::SEW_SEGMENT_REPEAT_COUNT}) {
        const OperandPtr link = getControlInput(id);
        if (!link.isNull()) {
            link->removeControlLinkObserver(this);
        }
        removeControlInput(id);
    }
    removeStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER);
    m_repeatCondition = nullptr;
    m_preparedRepeatCondition = nullptr;
}

// ---- Counts ----

std::int32_t CSegment::getRepeatCount()
{
    // A change property outranks the counters: its end is open, so the answer is 9999 unless a
    // measured length allows a computed count.
    if (hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
        return hasProperty(ParamId::SEW_LMS_CURRENT_LENGTH) ? lmsCount(false) : kEndless;
    }
    if (hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT)) {
        return stitchCount();
    }
    // linkRepeat adds the remainder together with the count link, so a missing remainder shows
    // that no count is linked, even if the property exists.
    if (getStateOutput(ParamId::SEW_SEGMENT_REPEAT_REMAINDER).isNull()) {
        return 0;
    }
    return readRepeatCount(ParamId::SEW_SEGMENT_REPEAT_COUNT);
}

std::int32_t CSegment::getRepeatCountRemainder()
{
    if (hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
        if (hasProperty(ParamId::SEW_LMS_CURRENT_LENGTH)) {
            return lmsCount(true);
        }
        // A change that has been set ends the segment, so nothing remains; until then the end is
        // open.
        return Seg::readsTrue(getProperty(ParamId::SEW_SEGMENT_CHANGE)) ? 0 : kEndless;
    }
    if (hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT)) {
        return stitchCount();
    }
    return readRepeatRemainder(ParamId::SEW_SEGMENT_REPEAT_REMAINDER, ParamId::SEW_SEGMENT_REPEAT_COUNT);
}

std::int32_t CSegment::stitchCount()
{
    if (Seg::readsTrue(getProperty(ParamId::SEW_SEGMENT_CHANGE))) {
        return kEndless;
    }
    const OperandPtr counted = getStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
    // Without the counter output the caller still gets an answer, the endless figure. The warning
    // with the title path is sent if there is an error manager.
    if (counted.isNull()) {
        if (IErrorManager* errors = getErrorManager()) {
            std::string path;
            getTitlePath(path);
            errors->onWarning(kWarningInvalidProperty, ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP, path.c_str());
        }
        return kEndless;
    }
    std::int32_t value = 0;
    Seg::readLong(counted->getParameter(), value);
    return value;
}

// The Y extent reference takes precedence, and a failed read of it is not replaced by another
// source. Without a reference, the LMS length output serves only while the observer was read and
// is exactly 0, so not while the change trigger is in charge.
bool CSegment::lmsTarget(double observerValue, bool hasObserver, double& target)
{
    if (!m_refExtY.isNull()) {
        return m_refExtY->getValue(&target);
    }
    return hasObserver && observerValue == 0.0 &&
           Seg::readDouble(Seg::parameterOf(getStateOutput(ParamId::SEW_LMS_LENGTH_TEMP)), target);
}

// Computes the count from lengths. With a target of 100 and 4 per repetition the full count is 25;
// at a current length of 30 the remainder is 70 / 4 = 17.5, which becomes 17. A missing target, or
// a repetition shorter than 0.01, gives the endless figure and so avoids dividing by nearly zero.
std::int32_t CSegment::lmsCount(bool remainder)
{
    double perRepetition = 0.0;
    Seg::valueOf(m_lengthPerRepetition, perRepetition);
    double observer = 0.0;
    const bool hasObserver = Seg::valueOf(m_lengthObserver, observer);
    if (observer > 0.1) {
        return kEndless;
    }
    double target = 0.0;
    if (!lmsTarget(observer, !m_lengthObserver.isNull() && hasObserver, target) || std::fabs(perRepetition) < 0.01) {
        return kEndless;
    }
    if (!remainder) {
        return countOf(target / perRepetition);
    }
    double current = 0.0;
    Seg::readDouble(getProperty(ParamId::SEW_LMS_CURRENT_LENGTH), current);
    return countOf((target - current) / perRepetition);
}

// The blocks run from weakest to strongest and each later one that applies overwrites the count:
// properties, manual control, stitch counter, millimetre counter, segment length, LMS. The return
// value is a whole number, while repeats carries the fraction where one was computed. Reordering
// the blocks changes which source wins.
std::int32_t CSegment::getRepeatCountSnapshot(double& repeats)
{
    std::int32_t count = 1;
    repeats = 0.0;
    if (hasProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT)) {
        Seg::readLong(getProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT), count);
    } else if (hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
        count = 10;
    }
    if (isManualLengthControl()) {
        if (hasProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT)) {
            count = 1;
        } else if (hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
            double perRepetition = 0.0;
            Seg::valueOf(m_lengthPerRepetition, perRepetition);
            double snapshotLength = 0.0;
            Seg::readDouble(Seg::parameterOf(findControlInput(ParamId::SEW_SNAPSHOT_SEGMENT_LENGTH)), snapshotLength);
            // Without a usable length per repetition the snapshot shows 4 repetitions instead of
            // dividing by zero.
            if (perRepetition != 0.0) {
                repeats = std::fabs(snapshotLength / perRepetition);
                count = countOf(repeats);
            } else {
                count = 4;
            }
        }
    }
    const bool automatic = isAutomaticLengthControl();
    if (hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT) && getParent() != nullptr) {
        // The siblings are searched in order and the first with a stitch amount decides, even if
        // this segment has its own. The break stands outside the read, so an unreadable amount
        // ends the search too and the earlier count stays.
        for (std::int32_t index = 0; index < getParent()->getChildCount(); ++index) {
            const ElementPtr segment = getParent()->getChild(index);
            if (segment.isNull() || !segment->hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT)) {
                continue;
            }
            const PARI::ParameterPtr amount = segment->getProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT);
            double value = 0.0;
            if (automatic ? Seg::readLayer(amount, Seg::kDefault, value) : Seg::readDouble(amount, value)) {
                count = countOf(value);
            }
            break;
        }
    }
    if (hasProperty(ParamId::SEW_MM_COUNTER_AMOUNT)) {
        double amount = 0.0;
        Seg::readLayer(getProperty(ParamId::SEW_MM_COUNTER_AMOUNT), Seg::kDefault, amount);
        double input = 0.0;
        // Under automatic length control the default amount stands; otherwise a readable control
        // input replaces it.
        if (!automatic && Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_MM_COUNTER_AMOUNT)), input)) {
            amount = input;
        }
        double extent = 0.0;
        if (!getScaledExtendY(extent) && !automatic && getParent() != nullptr) {
            CFloatRect box;
            getParent()->getBoundingBox(box);
            extent = box.getHeight();
        }
        if (extent > 0.001) {
            repeats = std::fabs(amount / extent);
            // One repetition is added to cover the started remainder: 10 over an extent of 4 gives
            // repeats 2.5 and count 3. An exact multiple gets the extra one too, so 8 over 4 gives
            // 2.0 and 3.
            count = countOf(amount / extent) + 1;
        }
    }
    double segmentLength = 0.0;
    if (Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_SEGMENT_LENGTH)), segmentLength)) {
        double scale = 1.0;
        if (!Seg::valueOf(m_scalerY, scale)) {
            scale = 1.0;
        }
        const double height = m_boundingBox.getHeight() * scale;
        if (std::fabs(height) > 0.0) {
            repeats = std::fabs(segmentLength / height);
            count = countOf(repeats) + 1;
        } else {
            count = 4;
        }
    }
    if (hasLms()) {
        repeats = 1.0;
        count = getLmsRepeatCountSnapshot(repeats);
    }
    // Fills in repeats where no block computed it, so a count of 10 yields 10.0. It also catches a
    // negative quotient from the LMS path: length 20 and step -4 give repeats -5 and count 5, and
    // repeats then becomes 5.
    if (repeats < 0.00001) {
        repeats = count;
    }
    return count;
}

std::int32_t CSegment::getLmsRepeatCountSnapshot(double& repeats)
{
    std::int32_t count = 1;
    repeats = 0.0;
    double cuttingSpace = 0.0;
    const bool hasCuttingSpace =
        Seg::readDouble(Seg::parameterOf(findControlInput(ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH)), cuttingSpace);
    // Writes count and repeats through its captured references. A readable cutting space length
    // replaces whatever length is passed in. The quotient in repeats keeps its sign, while the
    // count uses its magnitude; a step of 0 gives 4 and leaves repeats alone.
    const auto countOver = [&](double length, double step) {
        if (hasCuttingSpace) {
            length = cuttingSpace;
        }
        if (step != 0.0) {
            repeats = length / step;
            count = countOf(std::fabs(length / step));
        } else {
            count = 4;
        }
    };
    double step = 0.0;
    Seg::valueOf(m_lengthPerRepetition, step);
    // With a dynamic feed range the smallest feed is the step, which gives the largest number of
    // repetitions for a length.
    if (hasProperty(ParamId::SEW_DYNAMIC_FEED_RANGE)) {
        step = Seg::minimumOf(getProperty(ParamId::SEW_DYNAMIC_FEED_RANGE), 0.0);
    }
    if (hasProperty(ParamId::SEW_LMS_CURRENT_LENGTH) && hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
        double length = 0.0;
        Seg::readDouble(Seg::parameterOf(getStateOutput(ParamId::SEW_LMS_LENGTH_TEMP)), length);
        countOver(length, step);
    }
    if (!m_refExtY.isNull()) {
        double length = 20.0;
        // The fallback is set again after a failed read, in case the call has already written to
        // the variable. A length of 20 with a step of 2.5 gives 8 repetitions. This block runs
        // second, so the extent reference overrides the LMS length.
        if (!m_refExtY->getValue(&length)) {
            length = 20.0;
        }
        countOver(length, step);
    }
    return count;
}

} // namespace USP
