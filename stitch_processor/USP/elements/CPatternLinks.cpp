// CPattern: the linking order, the link and unlink operations, the default properties, the
// repeat count and the dispatch of the changes of the parameters the pattern observes.
#include "stitch_processor/USP/elements/CPattern.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "stitch_processor/USP/elements/CRepeatConditionCountedDescending.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/elements/RepeatCountTakeOver.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <string>

namespace USP {

namespace {

constexpr std::int32_t kPatternWarningPropertyAdded = 2;
// In combination mode, a SEW_PATTERN_TYPE of 31 or 37 sets m_specialCombinationPattern, which
// linkPatternProperties reads later.
constexpr std::int32_t kPatternTypeSpecialA = 31;
constexpr std::int32_t kPatternTypeSpecialB = 37;
// Applied to SEW_ZOOM_X when the sibling index is 1; another index gives a zoom of 1.0.
constexpr float kSiblingZoom = 0.67f;

// One binding of a simple link operation: the id and whether it is a state output.
struct PatternBinding {
    std::uint16_t id;
    // Passed to linkProperty to pick the direction. Where the unlink code reads it too, it chooses
    // between removeStateOutput and removeControlInput, so both directions stay matched.
    bool stateOutput;
};

// unlinkPatternInformation removes these ids as state outputs without reading the flag, so an
// entry with false here would stay behind as a control input.
constexpr PatternBinding kPatternInformation[] = {
    {ParamId::SEW_PATTERN_NUMBER, true},
    {ParamId::SEW_PATTERN_IS_ALPHABET_TYPE, true},
    {ParamId::SEW_PATTERN_FAMILY, true},
    {ParamId::SEW_PATTERN_FAMILY_INDEX, true},
    {ParamId::SEW_PATTERN_SHOW_PENETRATION_POINT, true},
    {ParamId::SEW_PATTERN_TYPE, true},
    {ParamId::SEW_FINALIZE_PATTERN, true},
    {ParamId::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE, true},
    {ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION, true},
    {ParamId::SEW_PATTERN_TIE_UP_STRATEGY, true},
};

// The directions are mixed: KVD_PRESSER_FOOT_RECOMMENDATION is a control input among state
// outputs. unlinkSewingRecommendations therefore has to read the flag.
constexpr PatternBinding kSewingRecommendations[] = {
    {ParamId::SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE, true},
    {ParamId::KVD_PRESSER_FOOT_RECOMMENDATION, false},
    {ParamId::KVD_PRESSER_FOOT_ALTERNATIVES, true},
    {ParamId::KVD_PRESSER_FOOT_ACCESSORIES, true},
    {ParamId::KVD_NEEDLE_RECOMMENDATION, true},
    {ParamId::KVD_NEEDLE_ALTERNATIVES, true},
    {ParamId::KVD_NEEDLE_ACCESSORIES, true},
    {ParamId::KVD_STITCH_PLATE_RECOMMENDATION, true},
    {ParamId::KVD_STITCH_PLATE_ALTERNATIVES, true},
    {ParamId::KVD_STITCH_PLATE_ACCESSORIES, true},
};

// unlinkLengthMeasurement treats these ids as control inputs whatever the flag says, so the flag
// has to stay false.
constexpr PatternBinding kLengthMeasurementInputs[] = {
    {ParamId::SEW_LMS_IS_ACTIVE, false},
    {ParamId::SEW_PATTERN_DARNING_LENGTH, false},
    {ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH, false},
    {ParamId::SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT, false},
    {ParamId::SEW_PATTERN_CUTTING_SPACE_WIDTH, false},
};

// As with the length measurement inputs, unlinkSecuringStitches removes these as control inputs
// without looking at the flag.
constexpr PatternBinding kSecuringStitches[] = {
    {ParamId::SEW_INSERT_SECURING_STITCHES, false},
    {ParamId::ZRL_INSERT_SECURING_STITCHES, false},
};

// The tapering inputs with the default property a pattern without one gains.
struct TaperingDefault {
    std::uint16_t id;
    float value;
    float minimum;
    float maximum;
};

// A pattern whose tapering is active but which has no angle, for instance, gains 45 within 1 to
// 89.
constexpr TaperingDefault kTaperingInputs[] = {
    {ParamId::SEW_PATTERN_TAPERING_CENTER_LINE_POSITION, 0.0f, -1.0f, 1.0f},
    {ParamId::SEW_PATTERN_TAPERING_ANGLE, 45.0f, 1.0f, 89.0f},
    {ParamId::SEW_PATTERN_TAPERING_LENGTH, 40.0f, 0.0f, 10000.0f},
};

// Read for unlinking only. The links themselves are made in linkPatternProperties,
// linkSkipStitches, linkScaleStateOutputs and linkScaleControlInputs. The flag here must repeat
// the direction used there, because unlinkPatternProperties would otherwise address the wrong kind
// of link and leave the real one in place.
constexpr PatternBinding kPatternPropertyOutputs[] = {
    {ParamId::SEW_PATTERN_ZOOM_X, true},
    {ParamId::SEW_PATTERN_ZOOM_Y, true},
    {ParamId::SEW_SHOW_LENGTH_TYPE, true},
    {ParamId::SEW_SCALE_X, false},
    {ParamId::SEW_SCALE_Y, false},
    {ParamId::SEW_OFFSET_X, false},
    {ParamId::SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, true},
    {ParamId::SEW_PATTERN_ASCII_VALUE, true},
    {ParamId::SEW_SKIP_STITCHES_COUNT, false},
    {ParamId::SEW_PATTERN_ORIENTATION_ANGLE, false},
    {ParamId::SEW_PATTERN_MIRROR_HORIZONTAL, false},
    {ParamId::SEW_PATTERN_MIRROR_VERTICAL, false},
    {ParamId::SEW_PATTERN_SCALE_X, true},
    {ParamId::SEW_SCALE_X_RESTRICTION, true},
    {ParamId::SEW_PATTERN_SCALE_Y, true},
    {ParamId::SEW_SCALE_Y_RESTRICTION, true},
    {ParamId::SEW_PATTERN_OFFSET_X, true},
    {ParamId::SEW_PATTERN_OVERALL_WIDTH, false},
    {ParamId::SEW_PATTERN_OVERALL_LENGTH, false},
    {ParamId::SEW_CHANGE_PATTERN_OFFSET_X, false},
    {ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, false},
    {ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, false},
    {ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, false},
};

PARI::ParameterPtr patternValueless(std::uint16_t id, const PARI::VariantPtr& value)
{
    // The parameter gets a value but no minimum or maximum, unlike those made by the
    // Seg::new...Parameter calls with limits.
    return PARI::ParameterPtr(new PARI::CParameter(id, value));
}

} // namespace

// ---- Helpers ----

void CPattern::addDefaultProperty(const PARI::ParameterPtr& parameter)
{
    // The property is set before the error manager is asked for, so the pattern gains it even when
    // there is nobody to warn.
    setProperty(parameter);
    if (IErrorManager* errors = getErrorManager()) {
        std::string path;
        getTitlePath(path);
        errors->onWarning(kPatternWarningPropertyAdded, parameter->getId(), path.c_str());
    }
}

// ---- Linking order ----

bool CPattern::linkProperties()
{
    // Both checks come before the first link step, so a pattern that fails here has run none of
    // the steps below.
    if (!checkConsistency() || !calculateExtents()) {
        return false;
    }
    // The defaults must be in place before the steps: linkScaleStateOutputs builds its links from
    // these properties, and synchronizeScale asserts that the scale property of the axis exists.
    appendMissingDefaultProperties();
    using Step = bool (CPattern::*)();
    // Steps inherited from AElement sit in the same table because a pointer to a base member
    // converts to one of CPattern. The order matters inside the flow: linkPatternProperties, for
    // example, has to finish its own links before it builds the scaler operands.
    static constexpr Step kSteps[] = {
        &CPattern::linkPatternInformation,
        &CPattern::linkSecuringStitches,
        &AElement::linkElongation,
        &CPattern::linkLengthMeasurement,
        &CPattern::linkCounterProgramming,
        &CPattern::linkManualMode,
        &CPattern::linkPatternProperties,
        &CPattern::linkRepeatCount,
        &CPattern::linkSkipStitches,
        &AElement::linkBreakAtEnd,
        &AElement::linkSpeed,
        &AElement::linkBalance,
        &AElement::linkThreadTension,
        &CPattern::linkSewingRecommendations,
        &AElement::linkTemporaryReverseY,
        &AElement::linkPermanentReverseY,
        &AElement::linkSnapshotSegmentLength,
        &CPattern::linkTapering,
        &AElement::linkPresserFootPressure,
        &AElement::linkUpperBalanceY,
    };
    for (Step step : kSteps) {
        // The first failing step ends the linking. The links made by the earlier steps are not
        // taken back here.
        if (!(this->*step)()) {
            return false;
        }
    }
    // m_mirroredVertically tells how the stitches lie now, and mirrorVertical flips it. Comparing
    // first keeps a repeated linking from turning the stitches back: once the flag has become true
    // for a mirrored pattern, the next call finds both sides equal.
    if (m_mirroredVertically != isMirroredVertical(true)) {
        mirrorVertical(0.0, 0.0, false, false);
    }
    // Left until last so that the links of all the steps exist by then.
    calculateScopeSets();
    return true;
}

void CPattern::unlinkProperties()
{
    // The results are ignored, so one operation cannot keep the following ones from running. Each
    // operation removes ids by name and does not depend on how far a failed linkProperties got.
    unlinkPatternInformation();
    unlinkSecuringStitches();
    unlinkElongation();
    unlinkPatternProperties();
    unlinkCounterProgramming();
    unlinkLengthMeasurement();
    unlinkRepeatCount();
    unlinkBreakAtEnd();
    unlinkSpeed();
    unlinkBalance();
    unlinkThreadTension();
    unlinkSewingRecommendations();
    unlinkTemporaryReverseY();
    unlinkPermanentReverseY();
    unlinkSnapshotSegmentLength();
    unlinkTapering();
    unlinkManualMode();
    unlinkPresserFootPressure();
    unlinkUpperBalanceY();
    // The sewable range and the length-control mode belong to the machine and the combination,
    // which may outlive the pattern's links (see NOTE 3 in AAdvancedElement.cpp).
    stopObserving();
    // The counterpart of calculateScopeSets at the end of linkProperties.
    clearScopeSets();
}

// Fills gaps only and reports success in every case. Extent references take precedence over
// combination mode, so a pattern with both gets the defaults of the first branch.
bool CPattern::appendMissingDefaultProperties()
{
    const bool combinationMode = isCombinationMode();
    std::int32_t type = 0;
    // The type is read in combination mode only, because of the short-circuit; elsewhere it stays
    // 0 and matches neither special type.
    if (combinationMode && Seg::readLong(getProperty(ParamId::SEW_PATTERN_TYPE), type) &&
        (type == kPatternTypeSpecialA || type == kPatternTypeSpecialB)) {
        m_specialCombinationPattern = true;
    }
    // A property that is already there keeps its value and limits and raises no warning.
    const auto addMissing = [this](std::uint16_t id, float value, float minimum, float maximum) {
        if (!hasProperty(id)) {
            addDefaultProperty(Seg::newFloatParameter(id, value, minimum, maximum));
        }
    };
    if (hasExtentReferences()) {
        // With extent references only the X scale is filled in, starting from 5.0 instead of 1.0.
        // No Y scale or X offset is added, which is why synchronizeScale leaves out the Y axis for
        // such patterns.
        addMissing(ParamId::SEW_PATTERN_SCALE_X, 5.0f, 0.0f, 100.0f);
        if (hasLms()) {
            addMissing(ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH, 5.0f, -1000.0f, 1000.0f);
        }
    } else if (combinationMode) {
        // Outside extent references the defaults are neutral: factors of 1 and an offset of 0.
        addMissing(ParamId::SEW_PATTERN_SCALE_X, 1.0f, 0.0f, 100.0f);
        addMissing(ParamId::SEW_PATTERN_SCALE_Y, 1.0f, 0.0f, 100.0f);
        addMissing(ParamId::SEW_PATTERN_OFFSET_X, 0.0f, -1.0f, 1.0f);
    }
    return true;
}

// ---- Link operations ----

bool CPattern::linkCounterProgramming()
{
    for (std::uint16_t id : {ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, ParamId::SEW_MM_COUNTER_IS_ACTIVE}) {
        // A counter that cannot be linked is skipped and is no error. The number of sequences is
        // linked only when at least one of the two counters is.
        if (!linkProperty(id, false)) {
            continue;
        }
        const std::int32_t segments = countCounterProgrammableSegments();
        // The count serves as both value and maximum. Three programmable segments give 3 within 0
        // to 3; none gives 0 within 0 to 0. If both counters link, this runs twice with the same
        // count.
        linkParameter(Seg::newLongParameter(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES, segments, 0, segments),
                      false, true);
    }
    return true;
}

std::int32_t CPattern::countCounterProgrammableSegments() const
{
    std::int32_t count = 0;
    for (const AElement* segment : m_children) {
        // What counts is that the properties exist, not their values. A segment needs the change
        // property plus at least one amount, and one holding both amounts still counts once.
        if (segment != nullptr && segment->hasProperty(ParamId::SEW_SEGMENT_CHANGE) &&
            (segment->hasProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT) ||
             segment->hasProperty(ParamId::SEW_MM_COUNTER_AMOUNT))) {
            ++count;
        }
    }
    return count;
}

// Works in two parts. The links up to the early return are made for all patterns; the scale,
// offset and operand part follows only in combination mode or with extent references. A failure to
// configure the scale makes the whole linking fail.
bool CPattern::linkPatternProperties()
{
    for (std::uint16_t id : {ParamId::SEW_PATTERN_ZOOM_X, ParamId::SEW_PATTERN_ZOOM_Y}) {
        // A zoom property that exists but holds no value is not linked.
        if (Seg::hasValue(getProperty(id))) {
            linkProperty(id, true);
        }
    }
    if (hasProperty(ParamId::SEW_PATTERN_SIBLING_INDEX)) {
        PARI::ParameterPtr sibling = getProperty(ParamId::SEW_PATTERN_SIBLING_INDEX);
        if (!Seg::hasValue(sibling)) {
            if (g_trace.isEnabled(TCSI::kTraceWarning)) {
                g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryProcessing,
                               getParent() != nullptr ? getParent()->getTitle() : "", ":  Property  ",
                               PARI::CParamInfo::getName(static_cast<std::int16_t>(sibling->getId())),
                               "  has no default value!!!");
            }
            // The replacement starts at index 0 with a maximum of 1, so it also passes the maximum
            // test below.
            sibling = Seg::newLongParameter(ParamId::SEW_PATTERN_SIBLING_INDEX, 0, 0, 1);
        }
        linkParameter(sibling, false);
        // The zoom depends on a sibling range that ends at exactly 1 and on a pattern of a single
        // segment. A sibling without a maximum counts as 0 and fails the test. Index 1 then yields
        // 0.67, index 0 yields 1.0.
        if (Seg::maximumOf(sibling, 0.0) == 1.0 && getChildCount() == 1) {
            std::int32_t index = 0;
            Seg::readLong(sibling, index);
            linkParameter(Seg::newFloatParameter(ParamId::SEW_ZOOM_X, index == 1 ? kSiblingZoom : 1.0f, 0.1f, 10.0f),
                          false);
        }
    }
    if (m_specialCombinationPattern) {
        for (std::uint16_t id : {ParamId::SEW_SCALE_X, ParamId::SEW_SCALE_Y, ParamId::SEW_OFFSET_X}) {
            linkParameter(Seg::newFloatParameter(id, 0.0f, 0.0f, 0.0f), false);
        }
    }
    // The output is provided either way: from the property if it has a value and can be linked,
    // otherwise as a new parameter holding 0.
    if (!Seg::hasValue(getProperty(ParamId::SEW_SHOW_LENGTH_TYPE)) ||
        !linkProperty(ParamId::SEW_SHOW_LENGTH_TYPE, true)) {
        linkParameter(
            patternValueless(ParamId::SEW_SHOW_LENGTH_TYPE, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0}))),
            true);
    }
    linkProperty(ParamId::SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, true);
    linkProperty(ParamId::SEW_PATTERN_ASCII_VALUE, true);
    linkProperty(ParamId::SEW_PATTERN_ORIENTATION_ANGLE, false);
    // The ids linked with a third argument of true, here and in the other link operations, are
    // ones that onControlLinkChanged has a case for. A new one needs a case there, or its change
    // falls into the default branch.
    linkProperty(ParamId::SEW_PATTERN_MIRROR_HORIZONTAL, false, true);
    linkProperty(ParamId::SEW_PATTERN_MIRROR_VERTICAL, false, true);
    // Without a property of its own the length is the height of the bounding box, rounded in steps
    // of 0.01, times the Y scale. A height of 12.34 with a scale of 1.5 gives 18.51.
    if (!linkProperty(ParamId::SEW_PATTERN_OVERALL_LENGTH, false)) {
        double height = m_boundingBox.getHeight();
        BTI::roundToStep(height, 0.01);
        double scale = 1.0;
        if (isCombinationMode() && hasProperty(ParamId::SEW_PATTERN_SCALE_Y)) {
            Seg::readDouble(getProperty(ParamId::SEW_PATTERN_SCALE_Y), scale);
        } else {
            // Outside combination mode the first segment with a Y scale speaks for the whole
            // pattern. If none has one, the scale stays 1.0.
            for (const AElement* segment : m_children) {
                if (segment != nullptr && segment->hasProperty(ParamId::SEW_SEGMENT_SCALE_Y)) {
                    Seg::readDouble(segment->getProperty(ParamId::SEW_SEGMENT_SCALE_Y), scale);
                    break;
                }
            }
        }
        linkParameter(
            patternValueless(ParamId::SEW_PATTERN_OVERALL_LENGTH, Seg::floatValue(static_cast<float>(height * scale))),
            false);
    }
    if (!linkProperty(ParamId::SEW_PATTERN_OVERALL_WIDTH, false)) {
        linkParameter(patternValueless(ParamId::SEW_PATTERN_OVERALL_WIDTH, Seg::floatValue(0.0f)), false);
    }
    if (!isCombinationMode() && !hasExtentReferences()) {
        return true;
    }
    // The order from here on is binding. The outputs and inputs must exist before the ranges are
    // configured, since the configuration fetches them by id. configureScale sets the scale
    // factors that synchronizeScale divides by, and the operands are built from the finished
    // links.
    linkScaleStateOutputs();
    linkScaleControlInputs();
    if (!configurePatternScaleRange()) {
        return false;
    }
    // A later change of the sewable range arrives in onControlLinkChanged, which runs
    // configureScaleX again.
    observe(findStateOutput(ParamId::SEW_RANGE_SEWABLE));
    if (!configureScale()) {
        return false;
    }
    synchronizeScale();
    buildScalerY();
    synchronizeOffsetX();
    buildTranslatorX();
    // Needs the mirror and SEW_ZOOM_X links made further up in this method; a zoom linked after
    // this point would not enter the product.
    buildScalerX();
    return true;
}

bool CPattern::linkSkipStitches()
{
    linkProperty(ParamId::SEW_SKIP_STITCHES_COUNT, false);
    return true;
}

bool CPattern::linkPatternInformation()
{
    for (const PatternBinding& binding : kPatternInformation) {
        // The result is ignored on purpose of the flow: an entry that cannot be linked is passed
        // over and the operation still succeeds, so linkProperties goes on.
        linkProperty(binding.id, binding.stateOutput);
    }
    return true;
}

bool CPattern::linkSewingRecommendations()
{
    for (const PatternBinding& binding : kSewingRecommendations) {
        linkProperty(binding.id, binding.stateOutput);
    }
    return true;
}

bool CPattern::linkManualMode()
{
    linkProperty(ParamId::SEW_MANUAL_IS_ACTIVE, false);
    return true;
}

bool CPattern::linkLengthMeasurement()
{
    for (const PatternBinding& binding : kLengthMeasurementInputs) {
        linkProperty(binding.id, binding.stateOutput);
    }
    // A later change of the mode leads to updateRepeatCounters through onControlLinkChanged. The
    // call at the end of this method covers the mode that is already set.
    observe(findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE));
    // Not part of the table of inputs, so unlinkLengthMeasurement removes it by its own id.
    linkParameter(Seg::newBoolParameter(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED, false), true);
    updateRepeatCounters();
    return true;
}

bool CPattern::linkRepeatCount()
{
    const PARI::ParameterPtr count = getProperty(ParamId::SEW_PATTERN_REPEAT_COUNT);
    if (!count.isNull()) {
        if (isCombinationMode()) {
            // In combination mode the pattern is sewn once per pass. The USER and TEMP layers are
            // both set to 1, so that a count held earlier in either of them has no effect, and
            // this happens before the count is used for the remainder.
            count->setUserValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{1})));
            count->setTempValue(std::int32_t{1});
        }
        const PARI::ParameterPtr remainder = newRepeatRemainder(ParamId::SEW_PATTERN_REPEAT_REMAINDER, count);
        linkParameter(count, false, true);
        linkParameter(remainder, true);
        // A copy, not the linked parameter itself, so it keeps the old count when the link
        // changes. updatePatternRepeatCount hands it to takeOverRepeatCount.
        m_lastRepeatCount = count->clone();
    }
    createRepeatCondition();
    // Without a repeat count createRepeatCondition builds nothing, and the condition becomes
    // whatever the prepared one already was: null after unlinkRepeatCount.
    m_repeatCondition = m_preparedRepeatCondition;
    return true;
}

void CPattern::createRepeatCondition()
{
    if (!hasProperty(ParamId::SEW_PATTERN_REPEAT_COUNT)) {
        return;
    }
    // The condition is given the two links themselves, so linkRepeatCount has to link the count
    // and the remainder before this runs.
    m_preparedRepeatCondition = RepeatConditionPtr(new CRepeatConditionCountedDescending(
        getStateOutput(ParamId::SEW_PATTERN_REPEAT_REMAINDER), getControlInput(ParamId::SEW_PATTERN_REPEAT_COUNT),
        "PARI::SEW_PATTERN_REPEAT_REMAINDER"));
}

bool CPattern::linkSecuringStitches()
{
    for (const PatternBinding& binding : kSecuringStitches) {
        linkProperty(binding.id, binding.stateOutput);
    }
    return true;
}

bool CPattern::linkTapering()
{
    // Without the activation property the pattern has no tapering: the other inputs are left alone
    // and the step still succeeds.
    if (!linkProperty(ParamId::SEW_TAPERING_IS_ACTIVE, false)) {
        return true;
    }
    for (const TaperingDefault& input : kTaperingInputs) {
        // An input that cannot be linked gains its default from the table, which also raises the
        // warning of addDefaultProperty.
        if (!linkProperty(input.id, false, true)) {
            addDefaultProperty(Seg::newFloatParameter(input.id, input.value, input.minimum, input.maximum));
        }
    }
    return true;
}

// ---- Unlink operations ----

bool CPattern::unlinkCounterProgramming()
{
    // All three are removed whether or not linkCounterProgramming linked them.
    removeControlInput(ParamId::SEW_STITCH_COUNTER_IS_ACTIVE);
    removeControlInput(ParamId::SEW_MM_COUNTER_IS_ACTIVE);
    removeControlInput(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES);
    return true;
}

bool CPattern::unlinkPatternProperties()
{
    for (const PatternBinding& binding : kPatternPropertyOutputs) {
        if (binding.stateOutput) {
            removeStateOutput(binding.id);
        } else {
            removeControlInput(binding.id);
        }
    }
    // The operands were built on links that have just been removed, so they must not outlive them.
    // linkPatternProperties builds new ones.
    m_scalerX = nullptr;
    m_scalerY = nullptr;
    m_translatorX = nullptr;
    return true;
}

bool CPattern::unlinkPatternInformation()
{
    for (const PatternBinding& binding : kPatternInformation) {
        removeStateOutput(binding.id);
    }
    // This input is linked in postProcess rather than in linkPatternInformation, but is taken away
    // together with the information.
    removeControlInput(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE);
    return true;
}

bool CPattern::unlinkSewingRecommendations()
{
    for (const PatternBinding& binding : kSewingRecommendations) {
        if (binding.stateOutput) {
            removeStateOutput(binding.id);
        } else {
            removeControlInput(binding.id);
        }
    }
    return true;
}

bool CPattern::unlinkManualMode()
{
    removeControlInput(ParamId::SEW_MANUAL_IS_ACTIVE);
    return true;
}

bool CPattern::unlinkLengthMeasurement()
{
    for (const PatternBinding& binding : kLengthMeasurementInputs) {
        removeControlInput(binding.id);
    }
    removeStateOutput(ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED);
    return true;
}

bool CPattern::unlinkRepeatCount()
{
    removeControlInput(ParamId::SEW_PATTERN_REPEAT_COUNT);
    removeStateOutput(ParamId::SEW_PATTERN_REPEAT_REMAINDER);
    // Both pointers refer to the same condition, which holds the two links removed above. Clearing
    // just one would keep it alive.
    m_preparedRepeatCondition = nullptr;
    m_repeatCondition = nullptr;
    return true;
}

bool CPattern::unlinkSecuringStitches()
{
    for (const PatternBinding& binding : kSecuringStitches) {
        removeControlInput(binding.id);
    }
    return true;
}

bool CPattern::unlinkTapering()
{
    removeControlInput(ParamId::SEW_TAPERING_IS_ACTIVE);
    for (const TaperingDefault& input : kTaperingInputs) {
        removeControlInput(input.id);
    }
    return true;
}

// ---- After linking, and the reactions ----

bool CPattern::postProcess()
{
    linkParameter(Seg::newBoolParameter(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE, false), false);
    // The handlers of the tapering changes are called once directly, so that the values present at
    // linking take effect without waiting for a change.
    updatePatternTaperingCenterLinePosition();
    updatePatternTaperingAngle();
    // The same condition as in linkPatternProperties: other patterns have no scale that depends on
    // the sewable range.
    if (!isCombinationMode() && !hasExtentReferences()) {
        return true;
    }
    observe(findStateOutput(ParamId::SEW_RANGE_SEWABLE));
    updateRepeatCounters();
    return true;
}

void CPattern::onControlLinkChanged(std::uint16_t parameterId)
{
    switch (parameterId) {
    case ParamId::SEW_PATTERN_REPEAT_COUNT:
        updatePatternRepeatCount();
        break;
    case ParamId::SEW_PATTERN_MIRROR_HORIZONTAL: {
        const PARI::ParameterPtr mirror = getProperty(ParamId::SEW_PATTERN_MIRROR_HORIZONTAL);
        // Only a mirror value in the temporary layer inverts the offset. invertOffsetX negates on
        // each call and keeps no flag, so it relies on being reached once per change.
        if (!mirror.isNull() && mirror->hasLayerValue(PARI::CParameter::eTemporaryLayer)) {
            invertOffsetX();
        }
        break;
    }
    case ParamId::SEW_PATTERN_MIRROR_VERTICAL:
        // The notification may repeat a state the stitches already have; flipping without the
        // comparison would undo the mirroring.
        if (m_mirroredVertically != isMirroredVertical(true)) {
            mirrorVertical(0.0, 0.0, false, false);
        }
        break;
    case ParamId::SEW_LENGTH_CONTROL_MODE:
        updateRepeatCounters();
        break;
    case ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES:
        updateCounterProgrammingSequences();
        break;
    case ParamId::SEW_OFFSET_X:
        updatePatternOffsetX();
        break;
    case ParamId::SEW_SCALE_X:
        updatePatternScaleX();
        break;
    case ParamId::SEW_SCALE_Y:
        updatePatternScaleY();
        break;
    case ParamId::SEW_RANGE_SEWABLE:
        // Only the X axis is configured anew, since configureScaleY does not read the sewable
        // range. This refreshes the factor, the limits of the pattern scale and the published
        // input range.
        configureScaleX();
        break;
    case ParamId::SEW_PATTERN_TAPERING_CENTER_LINE_POSITION:
        updatePatternTaperingCenterLinePosition();
        break;
    case ParamId::SEW_PATTERN_TAPERING_ANGLE:
        updatePatternTaperingAngle();
        break;
    case ParamId::SEW_PATTERN_TAPERING_LENGTH:
        updateTaperingLength();
        break;
    default:
        break;
    }
}

void CPattern::updatePatternRepeatCount()
{
    const OperandPtr countLink = getControlInput(ParamId::SEW_PATTERN_REPEAT_COUNT);
    // If the count is not taken over, a pending break at the end stays as it is.
    if (!takeOverRepeatCount(countLink, getStateOutput(ParamId::SEW_PATTERN_REPEAT_REMAINDER), m_lastRepeatCount,
                             getParameterNotifier())) {
        return;
    }
    const OperandPtr breakAtEnd = findControlInput(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END);
    std::int32_t value = 0;
    // The link is dereferenced only after a value other than 0 has been read through it. A new
    // repeat count thus withdraws a requested break, and notify tells the others about it.
    if (Seg::readLong(Seg::parameterOf(breakAtEnd), value) && value != 0) {
        breakAtEnd->getParameter()->setTempValue(std::int32_t{0});
        breakAtEnd->notify();
    }
}

} // namespace USP
