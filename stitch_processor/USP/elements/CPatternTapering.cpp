// CPattern: a tapering pattern of an intro (segment 0), a middle (1) and a finish (2) segment,
// and a fourth that follows the intro. The pattern passes the tapering angle and centre line on,
// splits the tapering length into whole stitch periods of each segment, and in the recording
// modes of the length control publishes whether the pattern's length is recorded.
#include "stitch_processor/USP/elements/CPattern.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <cmath>

namespace USP {

namespace {

constexpr std::int32_t kTaperModeStitchCounter = 2;
constexpr std::int32_t kTaperModeManual = 4;
constexpr std::int32_t kTaperModeLms = 5;
constexpr std::int32_t kTaperModeMmCounter = 6;
// What the counted middle keeps short of its last stitch period.
constexpr double kCounterMargin = 0.1;

bool isRecordingMode(std::int32_t mode)
{
    return mode == kTaperModeStitchCounter || mode == kTaperModeLms || mode == kTaperModeMmCounter;
}

double scaledUnitOf(AElement& segment)
{
    double unit = 0.0;
    segment.getScaledExtendY(unit);
    return unit;
}

// The middle rounded to its unit; a middle of nothing is one unit.
double roundedMiddle(double middle, double unit, bool upward)
{
    if (middle <= 0.0) {
        return unit;
    }
    double remainder = 0.0;
    CPattern::roundToUnit(middle, unit, remainder, upward);
    return middle;
}

// What a millimetre counter is given for a middle of at least one unit.
double counterAmount(double middle, double unit)
{
    return middle >= unit ? middle - (unit - kCounterMargin) : middle;
}

void traceRecordedLength(const char* what, double value)
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster, "CPattern::updatePatternTaperingLengthRecordingResult()",
                   what, value);
}

} // namespace

void CPattern::roundToUnit(double& length, double& unit, double& remainder, bool upward)
{
    if (unit <= 0.0) {
        return;
    }
    double units = std::trunc(length / unit);
    const double rest = length - units * unit;
    if (upward || unit / 2.0 < rest) {
        units += 1.0;
    }
    remainder = length - units * unit;
    length = units * unit;
}

double CPattern::segmentLengthRoundedUp(AElement& segment)
{
    double length = 0.0;
    if (!Seg::readDouble(Seg::parameterOf(segment.getControlInput(ParamId::SEW_SEGMENT_LENGTH)), length)) {
        return 0.0;
    }
    double unit = scaledUnitOf(segment);
    double remainder = 0.0;
    roundToUnit(length, unit, remainder, true);
    return length;
}

bool CPattern::taperingSegmentsReady() const
{
    for (std::int32_t index = 0; index < 3; ++index) {
        const AElement* segment = m_children.at(index);
        if (segment == nullptr || !segment->isProcessed()) {
            return false;
        }
    }
    return true;
}

bool CPattern::publishControlLinkValue(const PARI::ParameterPtr& parameter)
{
    IParameterNotifier* notifier = getParameterNotifier();
    if (notifier == nullptr) {
        return false;
    }
    notifier->notifyControlLinkValue(parameter, true, true, -1, -1, -1);
    return true;
}

// ---- Angle and centre line ----

void CPattern::updatePatternTaperingAngle()
{
    const OperandPtr angleLink = getControlInput(ParamId::SEW_PATTERN_TAPERING_ANGLE);
    if (angleLink.isNull()) {
        return;
    }
    AElement* intro = m_children.at(0);
    AElement* finish = m_children.at(2);
    AElement* fourth = m_children.at(3);
    if (intro == nullptr || finish == nullptr || !intro->isProcessed() || !finish->isProcessed()) {
        return;
    }
    double angle = 0.0;
    if (!Seg::readDouble(angleLink->getParameter(), angle)) {
        return;
    }
    intro->updateSegmentTaperingAngle(angle);
    finish->updateSegmentTaperingAngle(-angle);
    if (fourth != nullptr) {
        fourth->updateSegmentTaperingAngle(angle);
    }
    updateTaperingLength();
}

void CPattern::updatePatternTaperingCenterLinePosition()
{
    double position = 0.0;
    if (!Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_PATTERN_TAPERING_CENTER_LINE_POSITION)),
                         position)) {
        return;
    }
    for (AElement* segment : m_children) {
        TCSI_ASSERT(segment != nullptr);
        segment->updateSegmentTaperingCenterLinePosition(position);
    }
    updateTaperingLength();
}

// ---- Lengths ----

void CPattern::updateTaperingLength()
{
    double total = 0.0;
    if (!Seg::readDouble(Seg::parameterOf(getControlInput(ParamId::SEW_PATTERN_TAPERING_LENGTH)), total)) {
        return;
    }
    // Like the other length operations, a pattern without intro, middle and finish has nothing to
    // distribute.
    AElement* intro = m_children.at(0);
    AElement* middle = m_children.at(1);
    AElement* finish = m_children.at(2);
    if (intro == nullptr || middle == nullptr || finish == nullptr) {
        return;
    }
    OperandPtr middleLink;
    if (Seg::hasValue(middle->getProperty(ParamId::SEW_SEGMENT_LENGTH))) {
        middleLink = middle->getControlInput(ParamId::SEW_SEGMENT_LENGTH);
    }
    if (Seg::hasValue(middle->getProperty(ParamId::SEW_MM_COUNTER_AMOUNT))) {
        middleLink = middle->getControlInput(ParamId::SEW_MM_COUNTER_AMOUNT);
    }
    if (middleLink.isNull() || middleLink->getParameter().isNull()) {
        return;
    }
    const double introLength = segmentLengthRoundedUp(*intro);
    const double finishLength = segmentLengthRoundedUp(*finish);
    const PARI::ParameterPtr published = middleLink->getParameter()->clone();
    if (!Seg::hasValue(published)) {
        return;
    }
    const double unit = scaledUnitOf(*middle);
    double middleLength = roundedMiddle(total - introLength - finishLength, unit, false);
    published->setTempValue(static_cast<float>(middleLength));
    publishControlLinkValue(published);

    const OperandPtr counter = middle->getControlInput(ParamId::SEW_MM_COUNTER_AMOUNT);
    if (counter.isNull()) {
        return;
    }
    middleLength = counterAmount(middleLength, unit);
    if (Seg::hasValue(counter->getParameter())) {
        counter->getParameter()->setTempValue(static_cast<float>(middleLength));
    }
}

void CPattern::updatePatternLengths(bool upward)
{
    const OperandPtr lengthLink = getControlInput(ParamId::SEW_PATTERN_TAPERING_LENGTH);
    if (lengthLink.isNull()) {
        return;
    }
    std::int32_t mode = 0;
    Seg::readLong(Seg::parameterOf(findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE)), mode);
    const bool millimetres = mode == kTaperModeMmCounter;
    double total = 0.0;
    if (!Seg::readDouble(lengthLink->getParameter(), total) || !taperingSegmentsReady()) {
        return;
    }
    AElement& intro = *m_children.at(0);
    AElement& middle = *m_children.at(1);
    AElement& finish = *m_children.at(2);
    const double introLength = segmentLengthRoundedUp(intro);
    const double finishLength = segmentLengthRoundedUp(finish);
    double counted = 0.0;
    if (millimetres) {
        Seg::readDouble(Seg::parameterOf(middle.getStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP)), counted);
    } else {
        counted = total - introLength - finishLength;
    }
    const double unit = scaledUnitOf(middle);
    double middleLength = roundedMiddle(counted, unit, millimetres);

    const PARI::ParameterPtr totalLength = lengthLink->getParameter()->clone();
    totalLength->setTempValue(static_cast<float>(introLength + middleLength + finishLength));
    publishControlLinkValue(totalLength);

    const OperandPtr counter = middle.getControlInput(ParamId::SEW_MM_COUNTER_AMOUNT);
    if (!counter.isNull()) {
        const PARI::ParameterPtr amount =
            Seg::parameterOf(counter).isNull() ? PARI::ParameterPtr() : counter->getParameter()->clone();
        if (Seg::hasValue(amount)) {
            middleLength = counterAmount(roundedMiddle(middleLength, unit, upward), unit);
            amount->setTempValue(static_cast<float>(middleLength));
            // See NOTE 1.
            double taken = 0.0;
            if (!publishControlLinkValue(amount) || !Seg::readDouble(counter->getParameter(), taken) ||
                std::fabs(taken - middleLength) >= 0.001) {
                counter->setParameter(amount);
            }
        }
        if (millimetres) {
            middle.notifyRecordingFinished();
        }
        return;
    }
    const PARI::ParameterPtr segmentLength = Seg::parameterOf(middle.getControlInput(ParamId::SEW_SEGMENT_LENGTH));
    if (Seg::hasValue(segmentLength)) {
        segmentLength->setTempValue(static_cast<float>(counterAmount(middleLength, unit)));
    }
}

void CPattern::updatePatternTaperingLengthRecordingResult(bool upward)
{
    const OperandPtr finished = getStateOutput(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED);
    const OperandPtr lengthLink = getControlInput(ParamId::SEW_PATTERN_TAPERING_LENGTH);
    if (finished.isNull() || lengthLink.isNull() || lengthLink->getParameter().isNull()) {
        return;
    }
    if (!Seg::hasValue(lengthLink->getParameter())) {
        const PARI::ParameterPtr nothing = lengthLink->getParameter()->clone();
        nothing->setTempValue(0.0f);
        publishControlLinkValue(nothing);
        return;
    }
    if (!Seg::readsTrue(finished->getParameter()) || !taperingSegmentsReady()) {
        return;
    }
    AElement& middle = *m_children.at(1);
    const double introLength = segmentLengthRoundedUp(*m_children.at(0));
    traceRecordedLength("  introTaperingLength = ", introLength);
    const double finishLength = segmentLengthRoundedUp(*m_children.at(2));
    traceRecordedLength("  finishTaperingLength = ", finishLength);
    double middleLength = 0.0;
    const PARI::ParameterPtr recorded = Seg::parameterOf(middle.getStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP));
    Seg::readDouble(recorded, middleLength);
    double programmed = 0.0;
    if (upward && Seg::hasValue(recorded) &&
        Seg::readDouble(Seg::parameterOf(middle.getControlInput(ParamId::SEW_MM_COUNTER_AMOUNT)), programmed)) {
        // The programmed amount replaces the recorded one.
        recorded->setTempValue(static_cast<float>(programmed));
        recorded->setDefaultValue(Seg::floatValue(static_cast<float>(programmed)));
        Seg::readDouble(recorded, middleLength);
    }
    const double unit = scaledUnitOf(middle);
    if (unit > 0.0) {
        middleLength = roundedMiddle(middleLength, unit, upward);
    }
    const PARI::ParameterPtr totalLength = lengthLink->getParameter()->clone();
    totalLength->setTempValue(static_cast<float>(introLength + middleLength + finishLength));
    publishControlLinkValue(totalLength);
}

// ---- Recording state ----

void CPattern::updateRepeatCounters()
{
    if (findStateOutput(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED).isNull()) {
        return;
    }
    const OperandPtr modeLink = findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    if (modeLink.isNull()) {
        return;
    }
    std::int32_t mode = 0;
    Seg::readLong(modeLink->getParameter(), mode);
    if (mode == kTaperModeManual) {
        return;
    }
    publishStateOutputValue(
        Seg::newBoolParameter(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED, !isRecordingMode(mode)), true, true);
}

void CPattern::updateCounterProgrammingSequences()
{
    const OperandPtr sequences = getControlInput(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES);
    const OperandPtr modeLink = findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    if (sequences.isNull() || modeLink.isNull()) {
        return;
    }
    std::int32_t mode = 0;
    Seg::readLong(modeLink->getParameter(), mode);
    std::int32_t left = 0;
    if ((mode != kTaperModeStitchCounter && mode != kTaperModeMmCounter) ||
        !Seg::readLong(sequences->getParameter(), left)) {
        return;
    }
    publishStateOutputValue(Seg::newBoolParameter(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED, left == 0), true,
                            true);
}

} // namespace USP

// NOTE 1: The processor takes a published control-link value into the link in force at the
// sewing position. The notifier does not answer whether it did; the counter input keeps the
// published parameter itself whenever its own value did not become the published one (no
// processor, or the value went elsewhere), so that the counter always counts the new amount.
