// AElement: the links of the element's properties to the machine's parameters, the scope sets
// derived from them, the range queries on linked parameters, the parameter layers and the repeat
// ownership. The element life cycle that calls these is in AElement.cpp and AAdvancedElement.cpp.
#include "stitch_processor/USP/elements/AElement.h"

#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/IElementFactory.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

#include <cmath>
#include <string>

namespace USP {

namespace {

// This limit applies on both sides of zero: a range without a linked parameter, or without a
// numeric limit, is taken as -10000 to 10000.
constexpr double kDefaultRangeLimit = 10000.0;

// Both machine axes share warning 3; the parameter id passed along with it tells them apart. Their
// errors have separate codes, 17 and 18.
constexpr std::int32_t kWarningMachineRange = 3;
constexpr std::int32_t kWarningRestrictedRange = 4;
constexpr std::int32_t kWarningSewableRange = 5;
constexpr std::int32_t kErrorMachineRangeX = 17;
constexpr std::int32_t kErrorMachineRangeY = 18;
constexpr std::int32_t kErrorRestrictedRangeX = 19;
constexpr std::int32_t kErrorSewableRange = 20;

// Folds two cases into one: a missing link and a link without a parameter both give an empty
// pointer, so callers need a single null check.
PARI::ParameterPtr parameterOfLink(const OperandPtr& link)
{
    return link.isNull() ? PARI::ParameterPtr() : link->getParameter();
}

// A limit that is absent or not a number counts as not set, and the caller's fallback stands in
// for it.
double limitOf(const PARI::VariantConstPtr& limit, double otherwise)
{
    return limit.isNull() || !limit->isNumeric() ? otherwise : limit->getDouble();
}

// To the nearest multiple of 0.001, halves away from zero.
float roundToThousandth(float value)
{
    // The arithmetic runs in double so that the factor 1000 adds no float error of its own. For
    // example 1.2346 becomes 1234.6, rounds to 1235 and returns as 1.235.
    return static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

PARI::VariantPtr floatVariant(float value)
{
    return PARI::VariantPtr(new PARI::CVariant(value));
}

} // namespace

// ---- Stored form ----

void AElement::addPropertyAttribute(SERI::ISerContext& context)
{
    // CAction and CCombination both call this from serialize, each at its own place among its
    // attributes. The attribute gets the address of the pointer, since m_properties itself can be
    // null.
    SERI::CComplexAttribute properties("Property", &m_properties, s_elementFactory);
    context.addComplex(properties);
}

// ---- Values the levels share ----

bool AElement::readCurrentLong(const PARI::ParameterPtr& parameter, std::int32_t& value)
{
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    const PARI::VariantConstPtr variant = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!variant->isScalar()) {
        return false;
    }
    value = variant->getLong();
    return true;
}

// Tells a missing count from a stored zero. Without a readable value the result is 0, a stored 0
// means endless and becomes kRepeatEndless, and a stored 3 stays 3.
std::int32_t AElement::readRepeatCount(std::uint16_t countId) const
{
    std::int32_t count = 0;
    if (!readCurrentLong(getProperty(countId), count)) {
        return 0;
    }
    return count == 0 ? kRepeatEndless : count;
}

// Reads the remainder from the state output, not from the properties, so it yields 0 while that
// output is not linked.
std::int32_t AElement::readRepeatRemainder(std::uint16_t remainderId, std::uint16_t countId) const
{
    const OperandPtr remainderLink = getStateOutput(remainderId);
    if (remainderLink.isNull()) {
        return 0;
    }
    std::int32_t remainder = 0;
    // The result is deliberately unused: if the read fails, remainder keeps its 0 and is handled
    // like a remainder of 0 below.
    readCurrentLong(remainderLink->getParameter(), remainder);
    std::int32_t count = -1;
    // A remainder of 0 is ambiguous: either the repeats are used up or the count is endless. Only
    // a count that can be read and equals 0 selects endless; with a count of 4 the result stays 0.
    // The start value -1 keeps an unread count from looking like an endless one.
    if (remainder == 0 && readCurrentLong(getProperty(countId), count) && count == 0) {
        return kRepeatEndless;
    }
    return remainder;
}

// The error manager is optional: without one the failure is still returned, just not reported.
// levelName goes into the error as its text, for example "Action" or "Combination".
bool AElement::checkProcessed(const char* levelName) const
{
    if (m_processed) {
        return true;
    }
    if (s_errorManager != nullptr) {
        s_errorManager->onError(kErrorNotProcessed, levelName);
    }
    return false;
}

// ---- Lists and machine links ----

void AElement::getMachineControlInputKeys(PARI::CParamIdKeySet& keys)
{
    AElement* root = getRoot();
    if (root != this) {
        root->getMachineControlInputKeys(keys);
    }
}

void AElement::getMachineStateOutputKeys(PARI::CParamIdKeySet& keys)
{
    AElement* root = getRoot();
    if (root != this) {
        root->getMachineStateOutputKeys(keys);
    }
}

// Goes to the root like the key queries, so a caller may hand the links to an element at any
// level. CCombination overrides this and stores them.
void AElement::setMachineControlInputs(const MachineLinkMap& links)
{
    AElement* root = getRoot();
    if (root != this) {
        root->setMachineControlInputs(links);
    }
}

void AElement::setMachineStateOutputs(const MachineLinkMap& links)
{
    AElement* root = getRoot();
    if (root != this) {
        root->setMachineStateOutputs(links);
    }
}

// ---- Link building blocks ----

bool AElement::linkOwnProperty(std::uint16_t id, bool asStateOutput, bool observed)
{
    PARI::ParameterPtr parameter = getProperty(id);
    if (parameter.isNull()) {
        return false;
    }
    OperandPtr link(new CControlLink(parameter));
    // The observer is entered before the link is registered. A link made this way has to be
    // removed with unlinkObserved, which takes the observer out again.
    if (observed) {
        link->addControlLinkObserver(this);
    }
    if (asStateOutput) {
        addStateOutput(id, link);
    } else {
        addControlInput(id, link);
    }
    return true;
}

void AElement::unlinkObserved(std::uint16_t id)
{
    // The observer has to go before the link is dropped. Links are shared through OperandPtr, so
    // another holder could keep this one alive and go on notifying the element.
    OperandPtr link = getControlInput(id);
    if (!link.isNull()) {
        link->removeControlLinkObserver(this);
    }
    removeControlInput(id);
}

bool AElement::linkBalance()
{
    const bool hasY = linkOwnProperty(ParamId::SEW_BALANCE_Y, false);
    const bool hasX = linkOwnProperty(ParamId::SEW_BALANCE_X, false);
    // A rotated element needs an X balance to turn the Y balance with it: without its own, it
    // gets a neutral one that belongs to the link alone.
    if (!hasX && hasY &&
        (hasProperty(ParamId::SEW_COMBINATION_ORIENTATION_ANGLE) ||
         hasProperty(ParamId::SEW_PATTERN_ORIENTATION_ANGLE))) {
        // The parameter has the value 0 and the limits -0.5 and 0.5. It is not added to the
        // properties, so it is neither stored nor copied with them, and it disappears once
        // unlinkBalance removes the link and nobody else holds it.
        PARI::ParameterPtr balanceX(
            new PARI::CParameter(ParamId::SEW_BALANCE_X, floatVariant(0.0f), floatVariant(-0.5f), floatVariant(0.5f)));
        addControlInput(ParamId::SEW_BALANCE_X, OperandPtr(new CControlLink(balanceX)));
    }
    return true;
}

// The style is a state output, the other three are control inputs. Those three are observed, so
// that the element hears of later changes to them.
bool AElement::linkElongation()
{
    linkOwnProperty(ParamId::SEW_ELONGATION_STYLE, true);
    linkOwnProperty(ParamId::SEW_ELONGATION_FACTOR, false, true);
    // The observer reports only changes that come after linking, so a value already present is
    // handed to setElongationSizeFactor here. A value that is not numeric is skipped and the
    // factor stays as it was.
    if (linkOwnProperty(ParamId::SEW_ELONGATION_SIZE_FACTOR, false, true)) {
        PARI::ParameterPtr sizeFactor = getProperty(ParamId::SEW_ELONGATION_SIZE_FACTOR);
        if (PARI::CParameter::hasValue(sizeFactor, PARI::CParameter::eTemporaryLayer, true)) {
            PARI::VariantConstPtr value = sizeFactor->getValue(PARI::CParameter::eTemporaryLayer, true);
            if (value->isNumeric()) {
                setElongationSizeFactor(value->getDouble());
            }
        }
    }
    linkOwnProperty(ParamId::SEW_STITCH_DENSITY, false, true);
    return true;
}

// Returns true even if the element lacks the property, as do the other link functions of this
// section. That lets linkProperties join them with && without stopping at an optional property.
bool AElement::linkBreakAtEnd()
{
    linkOwnProperty(ParamId::SEW_BREAK_AT_END, false);
    return true;
}

bool AElement::linkPermanentReverseY()
{
    linkOwnProperty(ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, true);
    return true;
}

bool AElement::linkPresserFootPressure()
{
    linkOwnProperty(ParamId::SEW_DEDICATED_PRESSER_FOOT_PRESSURE, false);
    return true;
}

bool AElement::linkSnapshotSegmentLength()
{
    linkOwnProperty(ParamId::SEW_SNAPSHOT_SEGMENT_LENGTH, false);
    return true;
}

bool AElement::linkSpeed()
{
    linkOwnProperty(ParamId::SEW_MAX_SPEED, false);
    return true;
}

bool AElement::linkTemporaryReverseY()
{
    linkOwnProperty(ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED, true);
    return true;
}

// The tension is a control input, its two strategies are state outputs. unlinkThreadTension has to
// remove each from the same side, so a change here needs the matching change there.
bool AElement::linkThreadTension()
{
    linkOwnProperty(ParamId::SEW_THREAD_TENSION, false);
    linkOwnProperty(ParamId::SEW_THREAD_TENSION_STRATEGY, true);
    linkOwnProperty(ParamId::SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING, true);
    return true;
}

bool AElement::linkUpperBalanceY()
{
    linkOwnProperty(ParamId::SEW_BALANCE_UPPER_Y, false);
    return true;
}

// Also removes the neutral X balance that linkBalance may have added, since it is registered under
// the same id as an own one.
void AElement::unlinkBalance()
{
    removeControlInput(ParamId::SEW_BALANCE_Y);
    removeControlInput(ParamId::SEW_BALANCE_X);
}

// Mirrors linkElongation: the three observed inputs go through unlinkObserved, the style was
// linked without an observer and is simply removed.
void AElement::unlinkElongation()
{
    removeStateOutput(ParamId::SEW_ELONGATION_STYLE);
    unlinkObserved(ParamId::SEW_ELONGATION_FACTOR);
    unlinkObserved(ParamId::SEW_ELONGATION_SIZE_FACTOR);
    unlinkObserved(ParamId::SEW_STITCH_DENSITY);
}

void AElement::unlinkBreakAtEnd()
{
    removeControlInput(ParamId::SEW_BREAK_AT_END);
}

void AElement::unlinkPermanentReverseY()
{
    removeStateOutput(ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED);
}

void AElement::unlinkPresserFootPressure()
{
    removeControlInput(ParamId::SEW_DEDICATED_PRESSER_FOOT_PRESSURE);
}

void AElement::unlinkSnapshotSegmentLength()
{
    removeControlInput(ParamId::SEW_SNAPSHOT_SEGMENT_LENGTH);
}

void AElement::unlinkSpeed()
{
    removeControlInput(ParamId::SEW_MAX_SPEED);
}

void AElement::unlinkTemporaryReverseY()
{
    removeStateOutput(ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED);
}

void AElement::unlinkThreadTension()
{
    removeControlInput(ParamId::SEW_THREAD_TENSION);
    removeStateOutput(ParamId::SEW_THREAD_TENSION_STRATEGY);
    removeStateOutput(ParamId::SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING);
}

void AElement::unlinkUpperBalanceY()
{
    removeControlInput(ParamId::SEW_BALANCE_UPPER_Y);
}

// ---- Scope sets ----

void AElement::calculateControlInputScope()
{
    PARI::CParamIdKeySet own;
    acquireControlInputKeys(own, false);
    PARI::CParamIdKeySet machine;
    getMachineControlInputKeys(machine);
    // The parent is asked as well. Under a CCombination both calls end at the same root, which
    // clears the set and fills it anew, so the second answer equals the first.
    if (getParent() != nullptr) {
        getParent()->getMachineControlInputKeys(machine);
    }
    const PARI::CParamIdKeySet change = own & machine;
    change.toVector(m_controlInputChangeSet);
    (own - change).toVector(m_controlInputEnterExitSet);
}

// The same split as for the control inputs, taken over the state output keys and the machine's
// state outputs.
void AElement::calculateStateOutputScope()
{
    PARI::CParamIdKeySet own;
    acquireStateOutputKeys(own, false);
    PARI::CParamIdKeySet machine;
    getMachineStateOutputKeys(machine);
    if (getParent() != nullptr) {
        getParent()->getMachineStateOutputKeys(machine);
    }
    const PARI::CParamIdKeySet change = own & machine;
    change.toVector(m_stateOutputChangeSet);
    (own - change).toVector(m_stateOutputEnterExitSet);
}

void AElement::calculateScopeSets()
{
    calculateControlInputScope();
    calculateStateOutputScope();
}

// Belongs with unlinking: the sets hold only keys and would otherwise go on naming links that no
// longer exist.
void AElement::clearScopeSets()
{
    m_controlInputChangeSet.clear();
    m_controlInputEnterExitSet.clear();
    m_stateOutputChangeSet.clear();
    m_stateOutputEnterExitSet.clear();
}

// ---- Ranges ----

void AElement::calculateScaleRangeX(double& min, double& max)
{
    calculateScaleRange(true, min, max);
}

void AElement::calculateScaleRangeY(double& min, double& max)
{
    calculateScaleRange(false, min, max);
}

// Finds the scale factors for which the steps stay within the step limits. Each limit is divided
// by the step that reaches it first, separately for negative and positive steps, and the tighter
// quotient wins. With maximum step limits of -9 and 9 and largest steps of -3 and 4.5, the
// quotients are 3 and 2, so max becomes 2.
void AElement::calculateScaleRange(bool alongX, double& min, double& max)
{
    min = 0.0;
    max = 100.0;
    // These limits hold if no step parameter is linked. A minimum step of 0 makes the lower scale
    // bound 0, so nothing is restricted from below.
    double minStepLow = 0.0;
    double minStepHigh = 0.0;
    double maxStepLow = -100.0;
    double maxStepHigh = 100.0;
    const PARI::ParameterPtr minStep =
        parameterOfLink(findControlInput(alongX ? ParamId::SEW_MIN_STEP_X : ParamId::SEW_MIN_STEP_Y));
    if (!minStep.isNull()) {
        minStepLow = limitOf(minStep->getMinValue(), minStepLow);
        minStepHigh = limitOf(minStep->getMaxValue(), minStepHigh);
    }
    const PARI::ParameterPtr maxStep =
        parameterOfLink(findControlInput(alongX ? ParamId::SEW_MAX_STEP_X : ParamId::SEW_MAX_STEP_Y));
    if (!maxStep.isNull()) {
        maxStepLow = limitOf(maxStep->getMinValue(), maxStepLow);
        maxStepHigh = limitOf(maxStep->getMaxValue(), maxStepHigh);
    }
    // Only a segment with a parent passes its index among the parent's children to the extrema
    // search; other elements pass -1.
    std::int32_t childIndex = -1;
    if (getType() == eSegment && getParent() != nullptr) {
        childIndex = getParent()->getChildIndex(this);
    }
    double smallestNegative = 0.0;
    double smallestPositive = 0.0;
    double largestNegative = 0.0;
    double largestPositive = 0.0;
    if (alongX) {
        findCoordinateExtremaX(smallestNegative, smallestPositive, largestNegative, largestPositive, -1, childIndex);
    } else {
        findCoordinateExtremaY(smallestNegative, smallestPositive, largestNegative, largestPositive, -1, childIndex);
    }
    // A step too small to divide by does not restrict the range.
    const auto orDefault = [](double value, double replacement) {
        return std::fabs(value) < 0.001 ? replacement : value;
    };
    // The replacements are large for the smallest steps and small for the largest ones, so that a
    // missing direction gives a weak bound. With the default limits a missing largest step yields
    // 100 / 0.1 = 1000, and the other direction normally decides.
    smallestNegative = orDefault(smallestNegative, -100.0);
    smallestPositive = orDefault(smallestPositive, 100.0);
    largestNegative = orDefault(largestNegative, -0.1);
    largestPositive = orDefault(largestPositive, 0.1);
    const double lowFromNegative = std::fabs(minStepLow / smallestNegative);
    const double lowFromPositive = std::fabs(minStepHigh / smallestPositive);
    // Both quotients must be respected: the larger one is the binding lower bound, and below the
    // smaller one is the binding upper bound.
    min = lowFromNegative > lowFromPositive ? lowFromNegative : lowFromPositive;
    const double highFromNegative = std::fabs(maxStepLow / largestNegative);
    const double highFromPositive = std::fabs(maxStepHigh / largestPositive);
    max = highFromNegative < highFromPositive ? highFromNegative : highFromPositive;
}

// min and max are inputs as well as results: the caller presets them, and each limit the parameter
// does not supply keeps its preset. A missing parameter is only a warning and the presets are
// still returned with true. Crossed limits are an error and give false, with min and max left
// crossed, so callers must check the result before using them.
bool AElement::readRange(const OperandPtr& link, std::uint16_t id, std::int32_t warning, std::int32_t error,
                         double& min, double& max)
{
    const PARI::ParameterPtr parameter = parameterOfLink(link);
    if (!parameter.isNull()) {
        min = limitOf(parameter->getMinValue(), min);
        max = limitOf(parameter->getMaxValue(), max);
    } else if (s_errorManager != nullptr) {
        std::string path;
        getTitlePath(path);
        s_errorManager->onWarning(warning, id, path.c_str());
    }
    // Checked after both branches, so presets that are crossed are caught too. Equal limits pass:
    // a range of a single value is valid.
    if (min > max) {
        if (s_errorManager != nullptr) {
            std::string path;
            getTitlePath(path);
            s_errorManager->onError(error, id, path.c_str());
        }
        return false;
    }
    return true;
}

// The presets are set here, so the caller need not initialise min and max.
bool AElement::getRestrictedRangeX(double& min, double& max)
{
    min = -kDefaultRangeLimit;
    max = kDefaultRangeLimit;
    return readRange(findControlInput(ParamId::SEW_RESTRICTED_RANGE_X), ParamId::SEW_RESTRICTED_RANGE_X,
                     kWarningRestrictedRange, kErrorRestrictedRangeX, min, max);
}

// Unlike the restricted and machine ranges, which are control inputs, the sewable range is looked
// up among the state outputs.
bool AElement::getSewableRange(double& min, double& max)
{
    min = -kDefaultRangeLimit;
    max = kDefaultRangeLimit;
    return readRange(findStateOutput(ParamId::SEW_RANGE_SEWABLE), ParamId::SEW_RANGE_SEWABLE, kWarningSewableRange,
                     kErrorSewableRange, min, max);
}

bool AElement::getMachineRangeX(double& min, double& max)
{
    min = -kDefaultRangeLimit;
    max = kDefaultRangeLimit;
    return readRange(findControlInput(ParamId::SEW_MACHINE_RANGE_X), ParamId::SEW_MACHINE_RANGE_X, kWarningMachineRange,
                     kErrorMachineRangeX, min, max);
}

bool AElement::getMachineRangeY(double& min, double& max)
{
    return readRange(findControlInput(ParamId::SEW_MACHINE_RANGE_Y), ParamId::SEW_MACHINE_RANGE_Y, kWarningMachineRange,
                     kErrorMachineRangeY, min, max);
}

// Sets the limits as given, apart from the rounding, and does not compare them with the current
// ones; the overload that takes an id does. An empty pointer is accepted and ignored.
void AElement::updateDynamicRange(float min, float max, const PARI::ParameterPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    parameter->setDynamicMinValue(floatVariant(roundToThousandth(min)));
    parameter->setDynamicMaxValue(floatVariant(roundToThousandth(max)));
}

void AElement::updateDynamicRange(float min, float max, std::uint16_t id)
{
    const PARI::ParameterPtr parameter = getProperty(id);
    if (parameter.isNull()) {
        return;
    }
    // Only narrows: the current limits include a run-time range already set.
    const PARI::VariantConstPtr currentMin = parameter->getMinValue();
    // Each limit is handled on its own, and one that is missing or not numeric does not narrow
    // anything. Asking for 0 to 50 where the current limits are 10 and 40 sets 10 to 40.
    if (!currentMin.isNull() && currentMin->isNumeric() && min < currentMin->getDouble()) {
        min = static_cast<float>(currentMin->getDouble());
    }
    const PARI::VariantConstPtr currentMax = parameter->getMaxValue();
    if (!currentMax.isNull() && currentMax->isNumeric() && max > currentMax->getDouble()) {
        max = static_cast<float>(currentMax->getDouble());
    }
    parameter->setDynamicMinValue(floatVariant(min));
    parameter->setDynamicMaxValue(floatVariant(max));
}

// ---- Parameter layers ----

void AElement::clearParameterLayer(std::int32_t layer, PARI::IParameterSet& changed)
{
    if (m_properties == nullptr) {
        return;
    }
    const auto clearIn = [layer, &changed](const PARI::ParameterPtr& parameter) {
        if (!parameter.isNull() && parameter->clearLayer(layer)) {
            changed.addParameter(parameter);
        }
    };
    PARI::IParameterSet::Iterator iterator;
    for (m_properties->begin(iterator); m_properties->hasNext(iterator);) {
        clearIn(m_properties->getNext(iterator));
    }
    // The links are walked too because a linked parameter need not be a property: the neutral X
    // balance from linkBalance is reachable only here. A property that is linked is visited twice.
    for (const Link& link : m_controlInputs) {
        clearIn(parameterOfLink(link.second));
    }
    for (const Link& link : m_stateOutputs) {
        clearIn(parameterOfLink(link.second));
    }
}

// Only parameters with a value in the temporary layer itself are saved; others keep their user
// layer as it is, so a default does not turn into a user value.
void AElement::saveTemporaryValues()
{
    if (m_properties == nullptr) {
        return;
    }
    const auto save = [](const PARI::ParameterPtr& parameter) {
        if (parameter.isNull() || !parameter->hasLayerValue(PARI::CParameter::eTemporaryLayer)) {
            return;
        }
        // The clone gives the user layer a value object of its own, not one shared with the
        // temporary layer.
        parameter->setUserValue(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->clone());
    };
    PARI::IParameterSet::Iterator iterator;
    for (m_properties->begin(iterator); m_properties->hasNext(iterator);) {
        save(m_properties->getNext(iterator));
    }
    for (const Link& link : m_controlInputs) {
        save(parameterOfLink(link.second));
    }
    for (const Link& link : m_stateOutputs) {
        save(parameterOfLink(link.second));
    }
}

// ---- Repeat ownership ----

void AElement::getPendingRepeatAncestor(ElementPtr& ancestor) const
{
    ancestor = nullptr;
    for (AElement* element = getParent(); element != nullptr; element = element->getParent()) {
        if (element->isRepeatable() && element->isRepeatPending()) {
            ancestor = element;
            return;
        }
    }
}

// The nearest pending ancestor is the only owner; one further up gives false even if its own
// repeat is pending as well.
bool AElement::isPendingRepeatOwner(const AElement* element) const
{
    ElementPtr ancestor;
    getPendingRepeatAncestor(ancestor);
    return !ancestor.isNull() && ancestor.get() == element;
}

// Here the nearest repeatable ancestor decides, pending or not. If the parent is repeatable but
// not pending and the grandparent is pending, this is true for the parent, while
// isPendingRepeatOwner is true for the grandparent.
bool AElement::isRepeatOwner(const AElement* element) const
{
    for (AElement* candidate = getParent(); candidate != nullptr; candidate = candidate->getParent()) {
        if (candidate->isRepeatable()) {
            return candidate == element;
        }
    }
    return false;
}

} // namespace USP
