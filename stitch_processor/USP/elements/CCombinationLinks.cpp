// CCombination: the links of the combination's properties to the machine's parameters (the
// control inputs it reads, the state outputs it publishes) and the repeat condition of the whole
// combination.
#include "stitch_processor/USP/elements/CCombination.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "stitch_processor/USP/elements/CRepeatConditionCountedDescending.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/elements/RepeatCountTakeOver.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>

namespace USP {

namespace {

constexpr float kBaselineMaximum = 10000.0f;

// The combination properties read as control inputs, each when present; the observed ones reach
// onControlLinkChanged.
struct CombinationInput {
    std::uint16_t id;
    bool observed;
};

// Both linkCombinationProperties and unlinkCombinationProperties walk this table, so an entry
// added here is linked and removed alike. The thread-tension offset is listed although
// linkThreadTension links it too: its removal happens through this table.
constexpr CombinationInput kCombinationInputs[] = {
    {ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL, true},  {ParamId::SEW_COMBINATION_MIRROR_VERTICAL, false},
    {ParamId::SEW_COMBINATION_SCALE_X, false},           {ParamId::SEW_COMBINATION_SCALE_Y, false},
    {ParamId::SEW_COMBINATION_OFFSET_X, true},           {ParamId::SEW_COMBINATION_THREAD_TENSION_OFFSET, false},
    {ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, false},
};

// Published as state outputs; linking and unlinking share this list, so the two stay in step.
constexpr std::uint16_t kAccessoryRecommendations[] = {
    ParamId::KVD_PRESSER_FOOT_RECOMMENDATION, ParamId::KVD_PRESSER_FOOT_ALTERNATIVES,
    ParamId::KVD_PRESSER_FOOT_ACCESSORIES,    ParamId::KVD_NEEDLE_RECOMMENDATION,
    ParamId::KVD_NEEDLE_ALTERNATIVES,         ParamId::KVD_NEEDLE_ACCESSORIES,
    ParamId::KVD_STITCH_PLATE_RECOMMENDATION, ParamId::KVD_STITCH_PLATE_ALTERNATIVES,
    ParamId::KVD_STITCH_PLATE_ACCESSORIES,
};

// Passes a value but no minimum or maximum, unlike the range-carrying parameters made through Seg.
PARI::ParameterPtr unboundedParameter(std::uint16_t id, const PARI::VariantPtr& value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, value));
}

} // namespace

// ---- Linking order ----

bool CCombination::linkProperties()
{
    // A failed check skips the extents, and either failure returns before a default is added or a
    // link is made.
    if (!checkConsistency() || !calculateExtents()) {
        return false;
    }
    // Must precede the steps: linkCombinationProperties links just the properties that are
    // present, so the scale, offset and tension defaults have to exist by then.
    addMissingDefaultProperties();
    using Step = bool (CCombination::*)();
    // The steps run in array order. Calls through these pointers still dispatch virtually, so a
    // derived class's override of a link operation is the one that runs.
    static constexpr Step kSteps[] = {
        &CCombination::linkHasUserSettings,
        &CCombination::linkSelectedPatternIndex,
        &CCombination::linkBaselinePosition,
        &AElement::linkElongation,
        &CCombination::linkCombinationProperties,
        &CCombination::linkAccessoryRecommendations,
        &CCombination::linkLengthControlMode,
        &CCombination::linkRepeatCount,
        &AElement::linkBreakAtEnd,
        &AElement::linkSpeed,
        &AElement::linkBalance,
        &CCombination::linkThreadTension,
        &AElement::linkPresserFootPressure,
    };
    for (Step step : kSteps) {
        // A failing step ends the linking without undoing anything: links made by earlier steps
        // stay until unlinkProperties, and the scope sets are not calculated.
        if (!(this->*step)()) {
            return false;
        }
    }
    calculateScopeSets();
    return true;
}

// The results of the operations are ignored, so a false from one does not keep the later ones from
// running.
void CCombination::unlinkProperties()
{
    unlinkHasUserSettings();
    unlinkSelectedPatternIndex();
    unlinkBaselinePosition();
    unlinkElongation();
    unlinkCombinationProperties();
    unlinkAccessoryRecommendations();
    unlinkLengthControlMode();
    unlinkRepeatCount();
    unlinkBreakAtEnd();
    unlinkSpeed();
    unlinkBalance();
    // The qualified call runs the base version without virtual dispatch. The combination's own
    // tension offset has already gone with unlinkCombinationProperties.
    AElement::unlinkThreadTension();
    unlinkPresserFootPressure();
    stopObserving();
    clearScopeSets();
}

// ---- Link operations ----

bool CCombination::linkSelectedPatternIndex()
{
    // The second argument chooses the side: false links a control input, true a state output. The
    // result is dropped because a combination without the property is valid.
    linkProperty(ParamId::SEW_SELECTED_PATTERN_INDEX, false);
    return true;
}

bool CCombination::linkBaselinePosition()
{
    // Starting at 0 keeps the result from going negative: descenders of -3.5, 2.0 and 4.25 give
    // 4.25, while -3.5 alone gives 0. Null children are skipped.
    double baseline = 0.0;
    for (AElement* pattern : m_children) {
        if (pattern != nullptr) {
            baseline = std::max(baseline, pattern->getDescender());
        }
    }
    const PARI::ParameterPtr parameter =
        Seg::newFloatParameter(ParamId::SEW_BASELINE_POSITION, static_cast<float>(baseline), 0.0f, kBaselineMaximum);
    const OperandPtr found = findStateOutput(ParamId::SEW_BASELINE_POSITION);
    if (found.isNull()) {
        linkParameter(parameter, true);
    } else {
        // Keeps the operand object and swaps its parameter, so whoever already holds the operand
        // sees the new baseline.
        found->setParameter(parameter);
    }
    return true;
}

bool CCombination::linkCombinationProperties()
{
    for (const CombinationInput& input : kCombinationInputs) {
        linkProperty(input.id, false, input.observed);
    }
    // Unlike the table's inputs, these two are linked in either case: from the property when there
    // is one, otherwise from a new parameter of 0.0 without a range.
    for (std::uint16_t id : {ParamId::SEW_COMBINATION_OVERALL_WIDTH, ParamId::SEW_COMBINATION_OVERALL_LENGTH}) {
        if (!linkProperty(id, false)) {
            linkParameter(unboundedParameter(id, Seg::floatValue(0.0f)), false);
        }
    }
    // Three cases: no property links nothing, a property with a value is linked itself, and one
    // without a value is replaced in the link by a new parameter of 0 with the range 0 to 1, after
    // a warning. The property itself is left as it is.
    const PARI::ParameterPtr sibling = getProperty(ParamId::SEW_PATTERN_SIBLING_INDEX);
    if (sibling.isNull()) {
        return true;
    }
    if (Seg::hasValue(sibling)) {
        linkParameter(sibling, false);
        return true;
    }
    if (g_trace.isEnabled(TCSI::kTraceWarning)) {
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryProcessing, getTitle(), ":  Property  ",
                       PARI::CParamInfo::getName(static_cast<std::int16_t>(sibling->getId())),
                       "  has no default value!!!");
    }
    linkParameter(Seg::newLongParameter(ParamId::SEW_PATTERN_SIBLING_INDEX, 0, 0, 1), false);
    return true;
}

bool CCombination::linkHasUserSettings()
{
    if (!linkProperty(ParamId::SEW_PATTERN_HAS_USER_SETTINGS, true)) {
        // The output has to exist even without the property, since postProcess and
        // updateHasUserSettings write their result into its parameter.
        linkParameter(
            unboundedParameter(ParamId::SEW_PATTERN_HAS_USER_SETTINGS, PARI::VariantPtr(new PARI::CVariant(false))),
            true);
    }
    return true;
}

bool CCombination::linkAccessoryRecommendations()
{
    for (std::uint16_t id : kAccessoryRecommendations) {
        linkProperty(id, true);
    }
    return true;
}

bool CCombination::linkLengthControlMode()
{
    linkProperty(ParamId::SEW_LENGTH_CONTROL_MODE, false);
    return true;
}

// Without the count property no links are made and m_lastRepeatCount keeps its value, but the
// condition is still put in force.
bool CCombination::linkRepeatCount()
{
    const PARI::ParameterPtr count = getProperty(ParamId::SEW_COMBINATION_REPEAT_COUNT);
    if (!count.isNull()) {
        const PARI::ParameterPtr remainder = newRepeatRemainder(ParamId::SEW_COMBINATION_REPEAT_REMAINDER, count);
        // Observed, so that a changed count reaches onControlLinkChanged, which adjusts the
        // running remainder.
        linkProperty(ParamId::SEW_COMBINATION_REPEAT_COUNT, false, true);
        linkParameter(remainder, true);
        // A clone, so that later changes to the live count do not alter the value last taken over.
        m_lastRepeatCount = count->clone();
    }
    // Has to follow the two links: the condition is built from the operands found at this moment,
    // and before linking the lookups would not yield the combination's own.
    createRepeatCondition();
    m_repeatCondition = m_preparedRepeatCondition;
    return true;
}

void CCombination::createRepeatCondition()
{
    if (!hasProperty(ParamId::SEW_COMBINATION_REPEAT_COUNT)) {
        return;
    }
    m_preparedRepeatCondition = RepeatConditionPtr(new CRepeatConditionCountedDescending(
        getStateOutput(ParamId::SEW_COMBINATION_REPEAT_REMAINDER),
        getControlInput(ParamId::SEW_COMBINATION_REPEAT_COUNT), "PARI::SEW_COMBINATION_REPEAT_REMAINDER"));
}

bool CCombination::linkThreadTension()
{
    linkProperty(ParamId::SEW_COMBINATION_THREAD_TENSION_OFFSET, false);
    return true;
}

void CCombination::forwardRepeatRemainder()
{
    IParameterNotifier* notifier = getParameterNotifier();
    // Without a notifier or a remainder output the call does nothing.
    if (notifier != nullptr && !getStateOutput(ParamId::SEW_COMBINATION_REPEAT_REMAINDER).isNull()) {
        notifier->notifyStateOutputChanged(ParamId::SEW_COMBINATION_REPEAT_REMAINDER);
    }
}

// ---- Unlink operations ----

bool CCombination::unlinkSelectedPatternIndex()
{
    removeControlInput(ParamId::SEW_SELECTED_PATTERN_INDEX);
    // The sibling index is linked in linkCombinationProperties but removed here, so both
    // operations are needed to take back its link.
    removeControlInput(ParamId::SEW_PATTERN_SIBLING_INDEX);
    return true;
}

bool CCombination::unlinkBaselinePosition()
{
    removeStateOutput(ParamId::SEW_BASELINE_POSITION);
    return true;
}

bool CCombination::unlinkCombinationProperties()
{
    // The overall width and length stay: the next linking replaces them.
    for (const CombinationInput& input : kCombinationInputs) {
        removeControlInput(input.id);
    }
    return true;
}

bool CCombination::unlinkHasUserSettings()
{
    removeStateOutput(ParamId::SEW_PATTERN_HAS_USER_SETTINGS);
    return true;
}

bool CCombination::unlinkAccessoryRecommendations()
{
    for (std::uint16_t id : kAccessoryRecommendations) {
        removeStateOutput(id);
    }
    return true;
}

bool CCombination::unlinkLengthControlMode()
{
    removeControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    return true;
}

bool CCombination::unlinkRepeatCount()
{
    removeControlInput(ParamId::SEW_COMBINATION_REPEAT_COUNT);
    removeStateOutput(ParamId::SEW_COMBINATION_REPEAT_REMAINDER);
    // The conditions were built on the operands just removed, so both pointers are dropped. A
    // later linkRepeatCount without a count property then puts a null condition in force, unless
    // another one has been prepared meanwhile.
    m_preparedRepeatCondition = nullptr;
    m_repeatCondition = nullptr;
    return true;
}

} // namespace USP
