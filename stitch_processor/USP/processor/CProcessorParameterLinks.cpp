// The processor's parameter side: its parameter observers, the scope notices while the sewing
// position moves, the setters of control-link values and ranges and of state outputs, the
// published position, clearing of parameter layers, and the notifier adapter the elements use.
#include "stitch_processor/USP/processor/CProcessor.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CRwParamSet.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/processor/CProcessorCommandIterator.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/ProcessorValues.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USP/elements/WalkBounds.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorParameterObserver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace USP {

namespace {

constexpr std::int32_t kLayerErrorNotProcessed = 26;
// The two inputs a pattern's layer is cleared in wherever they are in force.
constexpr std::uint16_t kPermanentReverseY = 226;
constexpr std::uint16_t kPresserFootPressure = 316;
// A connection pattern keeps its side when the combination is mirrored.
constexpr std::int32_t kMirrorConnectionPatternType = 44;

// A missing parameter gives an empty handle, so callers can go on with scopeHasValue() instead of
// testing both.
PARI::VariantConstPtr scopeValueOf(const PARI::ParameterPtr& parameter)
{
    return parameter.isNull() ? PARI::VariantConstPtr() : parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}

// Two things can be empty: the handle and the variant it holds. Code that reads a value has to
// pass both tests.
bool scopeHasValue(const PARI::VariantConstPtr& value)
{
    return !value.isNull() && !value->isNull();
}

// Adding an observer a second time moves it to the end of the list; it is still told once per
// notice.
void appendObserverOnce(std::vector<IProcessor::Observer*>& observers, IProcessor::Observer* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
    observers.push_back(observer);
}

void removeObserver(std::vector<IProcessor::Observer*>& observers, IProcessor::Observer* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void addScopeIds(PARI::CParamIdKeySet& set, const std::vector<std::int32_t>& ids)
{
    for (std::int32_t id : ids) {
        set.insert(id);
    }
}

std::vector<std::int32_t> scopeIdsOf(const PARI::CParamIdKeySet& set)
{
    std::vector<std::int32_t> ids;
    set.toVector(ids);
    return ids;
}

// A repeat count that no walk can use is refused with an Error naming the element, and the count
// in force stays; the element that holds the count is the first from start up that has it.
bool refusesRepeatCount(const AElement* start, const PARI::ParameterConstPtr& parameter, const char* caller)
{
    const std::int32_t id = parameter->getId();
    // False means not refused, not that the value is good: other ids, missing values and
    // non-scalar values pass here and are left to the caller's own checks.
    if (start == nullptr || !walkbounds::isRepeatCountId(id)) {
        return false;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!scopeHasValue(value) || !value->isScalar()) {
        return false;
    }
    const AElement* owner = start;
    // The element at the current position is often an action, while the count may be held by an
    // element above it, so the search climbs. If no element up to the root holds the count,
    // nothing is refused.
    while (owner != nullptr && owner->getProperty(static_cast<std::uint16_t>(id)).isNull()) {
        owner = owner->getParent();
    }
    if (owner == nullptr) {
        return false;
    }
    // The check answers with a text; an empty one means that the count can be used.
    const std::string fault = walkbounds::checkRepeatCount(*owner, id, value->getDouble());
    if (fault.empty()) {
        return false;
    }
    g_trace.line(TCSI::kTraceError, caller, ": the value is refused and the one in force stays: ", fault.c_str());
    return true;
}

const char* parameterLayerName(std::int32_t layer)
{
    switch (layer) {
    case PARI::CParameter::eDefaultLayer:
        return "DEFAULT";
    case PARI::CParameter::eUserLayer:
        return "USER";
    case PARI::CParameter::eTemporaryLayer:
        return "TEMP";
    default:
        return "!!! UNKNOWN LAYER !!!";
    }
}

// One number of 0 or more is enough. Since 0 is a valid index, only negative numbers in all three
// places, such as -1, -1, -1, mean no position.
bool isPositioned(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    return pattern >= 0 || segment >= 0 || action >= 0;
}

// Whether the variants of two parameters differ, compared as the type of the first.
bool variantsDiffer(const PARI::VariantConstPtr& a, const PARI::VariantConstPtr& b, std::uint16_t type)
{
    return !PARI::CVariant::isEqual(a.get(), b.get(), type);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Observers

void CProcessor::addControlInputObserver(Observer* observer)
{
    appendObserverOnce(myControlInputObservers, observer);
}

void CProcessor::addStateOutputObserver(Observer* observer)
{
    appendObserverOnce(myStateOutputObservers, observer);
}

void CProcessor::removeControlInputObserver(Observer* observer)
{
    removeObserver(myControlInputObservers, observer);
}

void CProcessor::removeStateOutputObserver(Observer* observer)
{
    removeObserver(myStateOutputObservers, observer);
}

// The loop runs over a copy of the list, so an observer may add or remove observers while it is
// being told. Such a change takes effect with the next notice: one removed during the round is
// still called if its turn has not come.
void CProcessor::notifyControlInputs(void (Observer::*notice)(std::int32_t), std::int32_t parameterId)
{
    for (Observer* observer : std::vector<Observer*>(myControlInputObservers)) {
        (observer->*notice)(parameterId);
    }
}

// Uses a copy of the list for the same reason as notifyControlInputs().
void CProcessor::notifyStateOutputs(void (Observer::*notice)(std::int32_t), std::int32_t parameterId)
{
    for (Observer* observer : std::vector<Observer*>(myStateOutputObservers)) {
        (observer->*notice)(parameterId);
    }
}

// ---------------------------------------------------------------------------------------------
// Scopes

void CProcessor::transitScope(const CElementPointer& from, const CElementPointer& to)
{
    // With notifications off the position outputs are not published either, since that is the last
    // step of this method.
    if (!myNotificationsEnabled) {
        return;
    }
    const AElement* oldElement = from.getElement();
    const AElement* newElement = to.getElement();
    if (oldElement == newElement) {
        // The same element, or neither addresses one.
        return;
    }
    // Elements from the common ancestor upwards stay in force and get no notice. A step from one
    // action to the next in the same segment concerns just these two actions.
    const AElement* common = from.getCommonAncestor(to);
    // The paths reuse the processor's buffers, so that a step costs no heap block; the buffers
    // are taken out for the call, and an observer that moves the walk again gets fresh ones.
    std::vector<AElement*> left;
    std::vector<AElement*> entered;
    left.swap(myScopeLeft);
    entered.swap(myScopeEntered);
    left.clear();
    entered.clear();
    from.collectPath(left, common);
    to.collectPath(entered, common);
    if (mySimpleScopeTracking) {
        transitScopeByElement(left, entered);
    } else {
        transitScopeById(from, to, left, entered);
    }
    // Handing the buffers back keeps their capacity for the next step.
    myScopeLeft.swap(left);
    myScopeEntered.swap(entered);
    // The numbers are taken from the command iterator and not from the argument, so the iterator
    // has to stand on the new element before this method is called.
    publishPosition();
}

// The simple form: each id of each element is reported without comparing values or removing
// duplicates, so an id held by two elements on the path is reported twice.
void CProcessor::transitScopeByElement(const std::vector<AElement*>& left, const std::vector<AElement*>& entered)
{
    // The change sets first, then the element's own links leave or come into force (the enter
    // and the exit set of an element are one set).
    const auto tell = [this](const AElement* element, void (Observer::*notice)(std::int32_t)) {
        for (std::int32_t id : element->getControlInputChangeSet()) {
            notifyControlInputs(&Observer::onChangeScope, id);
        }
        for (std::int32_t id : element->getStateOutputChangeSet()) {
            notifyStateOutputs(&Observer::onChangeScope, id);
        }
        for (std::int32_t id : element->getControlInputExitSet()) {
            notifyControlInputs(notice, id);
        }
        for (std::int32_t id : element->getStateOutputExitSet()) {
            notifyStateOutputs(notice, id);
        }
    };
    // Both paths are collected in the same way, and the entered one is walked backwards. Elements
    // thus come into force in the opposite order to that in which they would be left.
    for (const AElement* element : left) {
        tell(element, &Observer::onExitScope);
    }
    for (auto at = entered.rbegin(); at != entered.rend(); ++at) {
        tell(*at, &Observer::onEnterScope);
    }
}

// The exact form: ids are gathered into sets, so each is judged once however many elements on the
// path hold it. With old inputs 1, 2 and new inputs 2, 3, id 2 gets a change notice if its value
// differs, 1 an exit notice and 3 an enter notice. Changes are sent first, then exits, then
// entries.
void CProcessor::transitScopeById(const CElementPointer& from, const CElementPointer& to,
                                  const std::vector<AElement*>& left, const std::vector<AElement*>& entered)
{
    PARI::CParamIdKeySet oldInputs;
    PARI::CParamIdKeySet oldOutputs;
    for (const AElement* element : left) {
        addScopeIds(oldInputs, element->getControlInputChangeSet());
        addScopeIds(oldInputs, element->getControlInputExitSet());
        addScopeIds(oldOutputs, element->getStateOutputChangeSet());
        addScopeIds(oldOutputs, element->getStateOutputExitSet());
    }
    PARI::CParamIdKeySet newInputs;
    PARI::CParamIdKeySet newOutputs;
    for (const AElement* element : entered) {
        addScopeIds(newInputs, element->getControlInputChangeSet());
        addScopeIds(newInputs, element->getControlInputEnterSet());
        addScopeIds(newOutputs, element->getStateOutputChangeSet());
        addScopeIds(newOutputs, element->getStateOutputEnterSet());
    }
    const PARI::CParamIdKeySet bothInputs = oldInputs & newInputs;
    const PARI::CParamIdKeySet bothOutputs = oldOutputs & newOutputs;

    const AElement* oldElement = from.getElement();
    const AElement* newElement = to.getElement();
    // Comparing needs an element on both sides; at the start or the end of a walk one of them is
    // missing.
    if (oldElement != nullptr && newElement != nullptr) {
        // An id both scopes define: its link in force changes only when the value differs.
        const auto changed = [](const OperandPtr& before, const OperandPtr& after, std::int32_t id) {
            const PARI::ParameterPtr oldParameter = processorvalues::parameterOf(before);
            const PARI::ParameterPtr newParameter = processorvalues::parameterOf(after);
            // In doubt the id counts as changed: a missing link or value leads to a notice rather
            // than to an observer that keeps an outdated value.
            if (oldParameter.isNull() || newParameter.isNull()) {
                g_trace.line(TCSI::kTraceError, "CProcessor::transitScope()  no link in force for ",
                             PARI::CParamInfo::getName(static_cast<std::int16_t>(id)));
                return true;
            }
            const PARI::VariantConstPtr oldValue = scopeValueOf(oldParameter);
            const PARI::VariantConstPtr newValue = scopeValueOf(newParameter);
            return !scopeHasValue(oldValue) || !scopeHasValue(newValue) ||
                   variantsDiffer(newValue, oldValue, newValue->getType());
        };
        // If no link is found from the element, the machine's link is the one in force, so it is
        // the one to compare.
        const auto inputOf = [this](const AElement* element, std::int32_t id) {
            OperandPtr link = element->findControlInput(id);
            return link.isNull() ? findMachineControlInput(id) : link;
        };
        const auto outputOf = [this](const AElement* element, std::int32_t id) {
            OperandPtr link = element->findStateOutput(id);
            return link.isNull() ? findMachineStateOutput(id) : link;
        };
        for (std::int32_t id : scopeIdsOf(bothInputs)) {
            if (changed(inputOf(oldElement, id), inputOf(newElement, id), id)) {
                notifyControlInputs(&Observer::onChangeScope, id);
            }
        }
        for (std::int32_t id : scopeIdsOf(bothOutputs)) {
            if (changed(outputOf(oldElement, id), outputOf(newElement, id), id)) {
                notifyStateOutputs(&Observer::onChangeScope, id);
            }
        }
    }
    for (std::int32_t id : scopeIdsOf(oldInputs - bothInputs)) {
        // Leaving an element that redefined a machine input brings the machine's back in force.
        notifyControlInputs(findMachineControlInput(id).isNull() ? &Observer::onExitScope : &Observer::onChangeScope,
                            id);
    }
    for (std::int32_t id : scopeIdsOf(oldOutputs - bothOutputs)) {
        notifyStateOutputs(&Observer::onExitScope, id);
    }
    // Only ids that the left elements did not have; those in both sets were settled by the value
    // comparison above.
    for (std::int32_t id : scopeIdsOf(newInputs - bothInputs)) {
        notifyControlInputs(&Observer::onEnterScope, id);
    }
    for (std::int32_t id : scopeIdsOf(newOutputs - bothOutputs)) {
        notifyStateOutputs(&Observer::onEnterScope, id);
    }
}

void CProcessor::publishPosition()
{
    const CElementPointer& pointer = myCommandIterator->getElementPointer();
    // Everything stays at -1 when the pointer addresses no element, so observers can tell that the
    // walk is not positioned.
    std::int32_t numbers[4] = {-1, -1, -1, -1};
    std::int32_t limits[4] = {-1, -1, -1, -1};
    if (pointer.getElement() != nullptr) {
        numbers[0] = pointer.getCombinationNumber();
        numbers[1] = pointer.getPatternNumber();
        numbers[2] = pointer.getSegmentNumber();
        numbers[3] = pointer.getActionNumber();
        // There is one combination, so its highest index is 0. The other limits are child counts
        // less one: a combination of 3 patterns publishes 2 as its pattern limit. A level that is
        // not addressed keeps -1 or gets it here.
        limits[0] = 0;
        limits[1] = pointer.getRoot()->getChildCount() - 1;
        const AElement* pattern = pointer.getPattern();
        limits[2] = pattern == nullptr ? -1 : pattern->getChildCount() - 1;
        const AElement* segment = pointer.getSegment();
        limits[3] = segment == nullptr ? -1 : segment->getChildCount() - 1;
    }
    const std::uint16_t ids[4] = {ParamId::SEW_ELEMENT_COMBINATION_INDEX, ParamId::SEW_ELEMENT_PATTERN_INDEX,
                                  ParamId::SEW_ELEMENT_SEGMENT_INDEX, ParamId::SEW_ELEMENT_ACTION_INDEX};
    // Handing over all four is cheap, because setStateOutputValue() ignores unchanged pairs. A
    // step between two actions of one segment reports only the action index.
    for (int level = 0; level < 4; ++level) {
        setStateOutputValue(ids[level], numbers[level], limits[level]);
    }
}

// ---------------------------------------------------------------------------------------------
// Control links

bool CProcessor::setControlLinkRange(const PARI::ParameterConstPtr& range, bool notify, bool update, bool force)
{
    if (range.isNull()) {
        return false;
    }
    // The link is the one in force at the current sewing position, so the same call can reach
    // different elements as the walk moves on.
    const OperandPtr link = findControlInputOperand(range->getId());
    const PARI::ParameterPtr parameter = processorvalues::parameterOf(link);
    if (parameter.isNull() || parameter->getType() != range->getType()) {
        return false;
    }
    const PARI::VariantConstPtr newMin = range->getMinValue();
    const PARI::VariantConstPtr newMax = range->getMaxValue();
    const PARI::VariantConstPtr oldMin = parameter->getMinValue();
    const PARI::VariantConstPtr oldMax = parameter->getMaxValue();
    // Both limits are required on both sides, because they are compared and written as a pair.
    // setControlLinkFromParameter() and setStateOutputRange() instead take each limit on its own.
    if (!scopeHasValue(newMin) || !scopeHasValue(newMax) || !scopeHasValue(oldMin) || !scopeHasValue(oldMax)) {
        // Stitch data or a caller without limits: refused, not fatal.
        g_trace.line(TCSI::kTraceError, "CProcessor::setControlLinkRange()  no minimum or maximum for ",
                     PARI::CParamInfo::getName(static_cast<std::int16_t>(range->getId())));
        return false;
    }
    // An unchanged range is a success without any notice. Force skips the comparison and writes
    // and reports in any case.
    if (!force && !variantsDiffer(newMin, oldMin, parameter->getType()) &&
        !variantsDiffer(newMax, oldMax, parameter->getType())) {
        return true;
    }
    parameter->setDynamicMinValue(newMin->clone());
    parameter->setDynamicMaxValue(newMax->clone());
    // The two flags are independent: update informs the link itself, notify informs the registered
    // observers and also needs notifications to be enabled.
    if (update) {
        link->notify();
    }
    if (notify && myNotificationsEnabled) {
        notifyControlInputs(&Observer::onChangeRange, range->getId());
    }
    return true;
}

bool CProcessor::setControlLinkRange(const PARI::ParameterConstPtr& range, std::int32_t, std::int32_t, std::int32_t,
                                     bool notify, bool update, bool force)
{
    return setControlLinkRange(range, notify, update, force);
}

bool CProcessor::setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force,
                                     std::int32_t layer)
{
    if (parameter.isNull()) {
        return false;
    }
    const OperandPtr link = findControlInputOperand(parameter->getId());
    const PARI::ParameterPtr target = processorvalues::parameterOf(link);
    if (target.isNull()) {
        return false;
    }
    // This id works as a command and not as a value: what the caller passes is not read, and
    // neither are the flags and the layer. Each call flips the patterns, so two calls bring back
    // the first state. It comes before the type test, which therefore does not apply to it.
    if (parameter->getId() == ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL) {
        mirrorPatternsHorizontally();
        return true;
    }
    if (target->getType() != parameter->getType()) {
        return false;
    }
    // Tested before anything is written, so a refused count leaves the link untouched and sends no
    // notice. The search for the holder starts at the element now being sewn.
    if (refusesRepeatCount(myCommandIterator->getElementPointer().getElement(), parameter,
                           "CProcessor::setControlLinkValue()")) {
        return false;
    }
    const std::string name = PARI::CParamInfo::getName(static_cast<std::int16_t>(parameter->getId()));
    const PARI::VariantConstPtr oldValue = scopeValueOf(target);
    const PARI::VariantConstPtr newValue = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!scopeHasValue(oldValue)) {
        g_trace.line(TCSI::kTraceError, ("CProcessor::setControlLinkValue( " + name).c_str(),
                     " ) auf dem alten Parameter ist der pVariant == 0");
        return false;
    }
    if (!scopeHasValue(newValue)) {
        g_trace.line(TCSI::kTraceError, ("CProcessor::setControlLinkValue( " + name).c_str(),
                     " ) auf dem neuen Parameter ist der pVariant == 0");
        return false;
    }
    // The default layer is written without a comparison. Every other layer number, the user layer
    // included, writes the temporary layer, and only if the value differs or force is set.
    if (layer == PARI::CParameter::eDefaultLayer) {
        target->setDefaultValue(newValue->clone());
    } else if (force || variantsDiffer(newValue, oldValue, target->getType())) {
        // A clone is stored so that the link does not share the variant with the caller's
        // parameter.
        target->setTempValue(newValue->clone());
    } else {
        // The value is already in force: a success, but neither the link nor the observers are
        // informed.
        return true;
    }
    if (update) {
        link->notify();
    }
    if (notify && myNotificationsEnabled) {
        notifyControlInputs(&Observer::onChangeValue, parameter->getId());
    }
    return true;
}

// Sets a value at a given position instead of the current one. The two flags without names have no
// effect: after a write the link is always informed, and the control input observers are not told
// from here.
bool CProcessor::setControlLinkValue(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                     std::int32_t segment, std::int32_t action, bool, bool, bool force,
                                     std::int32_t layer)
{
    if (parameter.isNull()) {
        return false;
    }
    // The position is looked up on a copy, so the running walk does not move.
    CElementPointer pointer(myCommandIterator->getElementPointer());
    const AElement* element = pointer.pointTo(pattern, segment, action);
    if (element == nullptr) {
        return false;
    }
    const OperandPtr link = element->AElement::getControlInput(parameter->getId());
    const PARI::ParameterPtr target = processorvalues::parameterOf(link);
    if (target.isNull() || target->getType() != parameter->getType()) {
        return false;
    }
    // The search for the holder of the count starts at the addressed element, not at the one being
    // sewn.
    if (refusesRepeatCount(element, parameter, "CProcessor::setControlLinkValue()")) {
        return false;
    }
    const PARI::VariantConstPtr oldValue = scopeValueOf(target);
    const PARI::VariantConstPtr newValue = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!scopeHasValue(oldValue) || !scopeHasValue(newValue)) {
        g_trace.line(TCSI::kTraceError, "CProcessor::setControlLinkValue()  no value at the position for ",
                     PARI::CParamInfo::getName(static_cast<std::int16_t>(parameter->getId())));
        return false;
    }
    // The layers are handled as in the form without a position: the default is always written,
    // anything else goes to the temporary layer if it differs or is forced.
    if (layer == PARI::CParameter::eDefaultLayer) {
        target->setDefaultValue(newValue->clone());
    } else if (force || variantsDiffer(newValue, oldValue, target->getType())) {
        target->setTempValue(newValue->clone());
    } else {
        return true;
    }
    link->notify();
    return true;
}

// Turns each pattern over where it stands by flipping its mirror input and reversing the sign of
// its two horizontal offsets. An offset of 12 becomes -12, and a second call makes it 12 again.
// Patterns lacking one of these inputs, or a scalar value in it, keep that part as it is.
void CProcessor::mirrorPatternsHorizontally()
{
    if (itsCombination.isNull()) {
        return;
    }
    for (std::int32_t index = 0; index < itsCombination->getChildCount(); ++index) {
        const ElementPtr pattern = itsCombination->getChild(index);
        const PARI::ParameterPtr type = pattern->getProperty(ParamId::SEW_PATTERN_TYPE);
        const PARI::VariantConstPtr typeValue = scopeValueOf(type);
        // A pattern without a readable type is not treated as a connection pattern and is
        // mirrored.
        if (scopeHasValue(typeValue) && typeValue->isScalar() && typeValue->getLong() == kMirrorConnectionPatternType) {
            continue;
        }
        const OperandPtr mirror = pattern->AElement::getControlInput(ParamId::SEW_PATTERN_MIRROR_HORIZONTAL);
        const PARI::ParameterPtr mirrorParameter = processorvalues::parameterOf(mirror);
        const PARI::VariantConstPtr mirrored = scopeValueOf(mirrorParameter);
        if (scopeHasValue(mirrored) && mirrored->isScalar()) {
            // The new state is the opposite of the one in force, written to the temporary layer;
            // default values stay as they were.
            mirrorParameter->setTempValue(!mirrored->getBool());
            mirror->notify();
        }
        for (std::uint16_t id : {ParamId::SEW_CHANGE_PATTERN_OFFSET_X, ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X}) {
            const OperandPtr offset = pattern->AElement::getControlInput(id);
            const PARI::ParameterPtr offsetParameter = processorvalues::parameterOf(offset);
            const PARI::VariantConstPtr value = scopeValueOf(offsetParameter);
            if (scopeHasValue(value) && value->isScalar()) {
                offsetParameter->setTempValue(static_cast<std::int32_t>(-value->getLong()));
                offset->notify();
            }
        }
    }
    // One notice for the whole combination, sent after the last pattern so that an observer does
    // not meet a half-mirrored state. The changed offsets are reported only through their links.
    if (myNotificationsEnabled) {
        notifyControlInputs(&Observer::onChangeValue, ParamId::SEW_PATTERN_MIRROR_HORIZONTAL);
    }
}

// Takes over limits and value in one go. Each part is optional: what the parameter lacks stays as
// it is. Nothing is compared, so the link and the observers are informed as the flags ask even if
// all parts were equal.
void CProcessor::setControlLinkFromParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply)
{
    if (parameter.isNull()) {
        return;
    }
    const OperandPtr link = findControlInputOperand(parameter->getId());
    const PARI::ParameterPtr target = processorvalues::parameterOf(link);
    // The refusal test stands last because it writes an error trace; a missing link or a wrong
    // type is dropped silently before it.
    if (target.isNull() || target->getType() != parameter->getType() ||
        refusesRepeatCount(myCommandIterator->getElementPointer().getElement(), parameter,
                           "CProcessor::setControlLinkFromParameter()")) {
        return;
    }
    const PARI::VariantConstPtr min = parameter->getMinValue();
    const PARI::VariantConstPtr max = parameter->getMaxValue();
    if (scopeHasValue(min)) {
        target->setDynamicMinValue(min->clone());
    }
    if (scopeHasValue(max)) {
        target->setDynamicMaxValue(max->clone());
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (scopeHasValue(value)) {
        target->setTempValue(value->clone());
    }
    if (apply) {
        link->notify();
    }
    if (notify && myNotificationsEnabled) {
        notifyControlInputs(&Observer::onChangeValue, parameter->getId());
    }
}

// ---------------------------------------------------------------------------------------------
// State outputs

bool CProcessor::setStateOutputRange(const PARI::ParameterConstPtr& range, bool notify, bool update)
{
    if (range.isNull()) {
        return false;
    }
    const OperandPtr link = findStateOutputOperand(range->getId());
    const PARI::ParameterPtr parameter = processorvalues::parameterOf(link);
    if (parameter.isNull() || parameter->getType() != range->getType()) {
        return false;
    }
    // Either limit may be missing and is then left alone; the call still reports success and sends
    // its notices.
    const PARI::VariantConstPtr min = range->getMinValue();
    const PARI::VariantConstPtr max = range->getMaxValue();
    if (scopeHasValue(min)) {
        parameter->setDynamicMinValue(min->clone());
    }
    if (scopeHasValue(max)) {
        parameter->setDynamicMaxValue(max->clone());
    }
    // The value in force is written again once the new limits are in place. It thereby ends up in
    // the temporary layer, even if that layer held none before.
    const PARI::VariantConstPtr value = scopeValueOf(parameter);
    if (scopeHasValue(value)) {
        parameter->setTempValue(value->clone());
    }
    if (update) {
        link->notify();
    }
    if (notify && myNotificationsEnabled) {
        notifyStateOutputs(&Observer::onChangeRange, range->getId());
    }
    return true;
}

void CProcessor::setStateOutputFromParameter(const PARI::ParameterConstPtr& parameter, bool notify, bool apply)
{
    if (parameter.isNull()) {
        return;
    }
    const OperandPtr link = findStateOutputOperand(parameter->getId());
    const PARI::ParameterPtr target = processorvalues::parameterOf(link);
    if (target.isNull() || target->getType() != parameter->getType()) {
        return;
    }
    const PARI::VariantConstPtr oldValue = scopeValueOf(target);
    const PARI::VariantConstPtr newValue = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    // Unlike a control link, an output is not forced: without an old and a new value to compare,
    // the call ends with a trace.
    if (!scopeHasValue(oldValue) || !scopeHasValue(newValue)) {
        g_trace.line(TCSI::kTraceError, "CProcessor::setStateOutputFromParameter()  no value for ",
                     PARI::CParamInfo::getName(static_cast<std::int16_t>(parameter->getId())));
        return;
    }
    // Equal values end the call without a notice. A caller must therefore not change the live
    // parameter first and then pass it in, as nothing would differ any more; saveTemporaryValues()
    // uses a copy for this reason.
    if (!variantsDiffer(newValue, oldValue, target->getType())) {
        return;
    }
    target->setTempValue(newValue->clone());
    if (apply) {
        link->notify();
    }
    if (notify && myNotificationsEnabled) {
        notifyStateOutputs(&Observer::onChangeValue, parameter->getId());
    }
}

// Addresses the machine's own output, whatever element is being sewn. It stores an index together
// with its highest possible value.
void CProcessor::setStateOutputValue(std::int32_t parameterId, std::int32_t value, std::int32_t upper)
{
    const OperandPtr link = findMachineStateOutput(parameterId);
    const PARI::ParameterPtr parameter = processorvalues::parameterOf(link);
    if (parameter.isNull()) {
        return;
    }
    const PARI::VariantConstPtr max = parameter->getMaxValue();
    const bool sameUpper = scopeHasValue(max) && max->isScalar() && max->getLong() == upper;
    const PARI::VariantConstPtr temp = parameter->getValue(PARI::CParameter::eTemporaryLayer, false);
    const bool sameValue = scopeHasValue(temp) && temp->isScalar() && temp->getLong() == value;
    // Both must match. Moving from the last action of one segment to an equal index in a longer
    // one changes only the limit, and that has to be published too.
    if (sameUpper && sameValue) {
        return;
    }
    // Limit and value are both written before the link and the observers hear of it, so nobody is
    // told of a new index while the limit still belongs to the old position.
    parameter->setMaxValue(PARI::VariantPtr(new PARI::CVariant(upper)));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    link->notify();
    if (myNotificationsEnabled) {
        notifyStateOutputs(&Observer::onChangeValue, parameterId);
    }
}

// ---------------------------------------------------------------------------------------------
// Layers and machine links

void CProcessor::clearLayerOf(AElement& element, std::int32_t layer)
{
    PARI::CRwParamSet changed;
    // The element clears its layer and fills the set with the parameters that changed. Only these
    // are traced and reported, so an element without values in that layer causes no notices.
    element.clearParameterLayer(layer, changed);
    std::string title;
    element.getTitle(title);
    g_trace.line(TCSI::kTraceInfo, title.c_str());
    PARI::IParameterSet::Iterator iterator;
    for (changed.begin(iterator); changed.hasNext(iterator);) {
        const PARI::ParameterPtr parameter = changed.getNext(iterator);
        const std::int32_t id = parameter->getId();
        g_trace.line(TCSI::kTraceInfo, PARI::CParamInfo::getName(static_cast<std::int16_t>(id)));
        // An id is looked up among the inputs first and among the outputs only if there is no such
        // input. An id that is neither is just traced. These notices do not depend on
        // myNotificationsEnabled.
        if (const OperandPtr input = element.AElement::getControlInput(id); !input.isNull()) {
            input->notify();
            notifyControlInputs(&Observer::onChangeValue, id);
        } else if (const OperandPtr output = element.AElement::getStateOutput(id); !output.isNull()) {
            output->notify();
            notifyStateOutputs(&Observer::onChangeValue, id);
        }
    }
}

void CProcessor::clearParameterLayer(std::int32_t layer)
{
    // What follows uses itsCombination without a null test, so myProcessed may be true only while
    // there is a combination.
    if (!myProcessed) {
        reportError(kLayerErrorNotProcessed, "CProcessor::clearParameterLayer()");
        return;
    }
    g_trace.line(TCSI::kTraceInfo, std::string(53, '=').c_str());
    g_trace.line(TCSI::kTraceInfo, "clearParameterLayer( ", parameterLayerName(layer), " )");
    CElementPointer walk(itsCombination.get(), false);
    // The walk is a pointer of its own, so clearing does not disturb the sewing position.
    for (AElement* element = walk.next(); element != nullptr; element = walk.next()) {
        clearLayerOf(*element, layer);
    }
    // Run once after all elements were cleared, not per element, so that it sees the tree in its
    // final state.
    itsCombination->checkInitializationTree(true, false);
}

void CProcessor::clearVisibleLayer(std::int32_t parameterId, std::int32_t layer)
{
    // Acts on the link in force at the current position, which need not belong to the pattern
    // being cleared. Without such a link nothing happens.
    const OperandPtr link = findControlInputOperand(parameterId);
    const PARI::ParameterPtr parameter = processorvalues::parameterOf(link);
    if (parameter.isNull()) {
        return;
    }
    parameter->clearLayer(layer);
    link->notify();
    notifyControlInputs(&Observer::onChangeValue, parameterId);
}

void CProcessor::clearParameterLayer(std::int32_t pattern, std::int32_t segment, std::int32_t layer)
{
    // The pattern number -1 stands for the whole combination. In that case an unprocessed
    // combination is passed over silently, while a single pattern reports an error.
    if (pattern == -1) {
        if (myProcessed) {
            clearParameterLayer(layer);
        }
        return;
    }
    if (!myProcessed) {
        reportError(kLayerErrorNotProcessed, "CProcessor::clearParameterLayer()");
        return;
    }
    clearVisibleLayer(kPermanentReverseY, layer);
    clearVisibleLayer(kPresserFootPressure, layer);
    // The combination's own values are cleared along with the pattern only in combination mode.
    if (isCombinationMode()) {
        clearLayerOf(*itsCombination, layer);
    }
    const ElementPtr patternElement = itsCombination->getChild(pattern);
    // A pattern number without a pattern is no error; the combination is still checked at the end.
    if (!patternElement.isNull()) {
        clearLayerOf(*patternElement, layer);
        for (std::int32_t index = 0; index < patternElement->getChildCount(); ++index) {
            // A negative segment number clears each segment of the pattern, while 2 clears only
            // the third. The actions below the segments are not visited.
            if (segment < 0 || index == segment) {
                clearLayerOf(*patternElement->getChild(index), layer);
            }
        }
    }
    itsCombination->checkInitializationTree(true, false);
}

void CProcessor::resetMachineControlInputs()
{
    resetMachineLinks(myMachineControlInputs, &CProcessor::notifyControlInputs);
}

void CProcessor::resetMachineStateOutputs()
{
    resetMachineLinks(myMachineStateOutputs, &CProcessor::notifyStateOutputs);
}

// Shared by inputs and outputs; the member pointer selects which observers are told. Temporary and
// user values and the dynamic limits go, the default layer is not touched. Each link with a
// parameter is reported, whether or not it held such values.
void CProcessor::resetMachineLinks(const MachineLinkMap& map,
                                   void (CProcessor::*notify)(void (Observer::*)(std::int32_t), std::int32_t))
{
    for (const auto& [id, link] : map) {
        const PARI::ParameterPtr parameter = processorvalues::parameterOf(link);
        if (parameter.isNull()) {
            continue;
        }
        parameter->clearLayer(PARI::CParameter::eTemporaryLayer);
        parameter->clearLayer(PARI::CParameter::eUserLayer);
        parameter->clearDynamicMinValue();
        parameter->clearDynamicMaxValue();
        if (myNotificationsEnabled) {
            (this->*notify)(&Observer::onChangeValue, static_cast<std::int32_t>(id));
        }
    }
}

bool CProcessor::saveTemporaryValues()
{
    if (itsCombination.isNull()) {
        return false;
    }
    CElementPointer walk(itsCombination.get(), false);
    // Every element the walk reaches saves its own values. Only then is the combination asked
    // whether it has user settings, so that the answer includes what was just saved.
    for (AElement* element = walk.next(); element != nullptr; element = walk.next()) {
        element->saveTemporaryValues();
    }
    const PARI::ParameterPtr userSettings =
        processorvalues::parameterOf(findStateOutputOperand(ParamId::SEW_PATTERN_HAS_USER_SETTINGS));
    if (!userSettings.isNull()) {
        // The new state is set on a clone. Set on the live parameter, it would equal the value in
        // force by the time setStateOutputFromParameter() compares them, and no observer would be
        // told.
        const PARI::ParameterPtr copy = userSettings->clone();
        copy->setTempValue(itsCombination->hasUserSettings());
        setStateOutputFromParameter(copy, true, true);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The notifier adapter

void CProcessor::CParameterNotifierAdapter::notifyControlLinkValue(const PARI::ParameterConstPtr& parameter,
                                                                   bool notify, bool apply, std::int32_t pattern,
                                                                   std::int32_t segment, std::int32_t action)
{
    // The plain form writes the temporary layer; the mode of the other form is the layer number.
    notifyControlLinkValueWithMode(parameter, notify, apply, pattern, segment, action,
                                   PARI::CParameter::eTemporaryLayer);
}

void CProcessor::CParameterNotifierAdapter::notifyControlLinkRange(const PARI::ParameterConstPtr& parameter,
                                                                   bool notify, bool apply, std::int32_t pattern,
                                                                   std::int32_t segment, std::int32_t action)
{
    // Force is always false for calls from the adapter, so a range equal to the one in force
    // causes no notice.
    if (isPositioned(pattern, segment, action)) {
        myProcessor->setControlLinkRange(parameter, pattern, segment, action, notify, apply, false);
    } else {
        myProcessor->setControlLinkRange(parameter, notify, apply, false);
    }
}

// With a position the value goes to the addressed element, otherwise to the link in force where
// the walk stands. The mode is passed on as the layer. For a positioned call notify and apply are
// handed over but do not change the result.
void CProcessor::CParameterNotifierAdapter::notifyControlLinkValueWithMode(const PARI::ParameterConstPtr& parameter,
                                                                           bool notify, bool apply,
                                                                           std::int32_t pattern, std::int32_t segment,
                                                                           std::int32_t action, std::int32_t mode)
{
    if (isPositioned(pattern, segment, action)) {
        myProcessor->setControlLinkValue(parameter, pattern, segment, action, notify, apply, false, mode);
    } else {
        myProcessor->setControlLinkValue(parameter, notify, apply, false, mode);
    }
}

void CProcessor::CParameterNotifierAdapter::notifyControlLinkParameter(const PARI::ParameterConstPtr& parameter,
                                                                       bool notify, bool apply, std::int32_t pattern,
                                                                       std::int32_t segment, std::int32_t action)
{
    // Limits and value together can only be set on the link in force, so a call with a position is
    // traced and dropped instead of changing a different link.
    if (isPositioned(pattern, segment, action)) {
        g_trace.line(TCSI::kTraceError, "CProcessor::CParameterNotifierAdapter::notifyControlLinkParameter()  ",
                     "a control link at a position is not updated");
        return;
    }
    myProcessor->setControlLinkFromParameter(parameter, notify, apply);
}

void CProcessor::CParameterNotifierAdapter::notifyStateOutputParameter(const PARI::ParameterConstPtr& parameter,
                                                                       bool notify, bool apply, std::int32_t pattern,
                                                                       std::int32_t segment, std::int32_t action)
{
    // Outputs are handled the same way: a position is traced and the call changes nothing.
    if (isPositioned(pattern, segment, action)) {
        g_trace.line(TCSI::kTraceError, "CProcessor::CParameterNotifierAdapter::notifyStateOutputParameter()  ",
                     "a state output at a position is not updated");
        return;
    }
    myProcessor->setStateOutputFromParameter(parameter, notify, apply);
}

void CProcessor::CParameterNotifierAdapter::notifyStateOutputChanged(std::int32_t parameterId)
{
    // Only tells the observers; no value is written or compared. The caller is the one who knows
    // that the output has changed.
    if (myProcessor->myNotificationsEnabled) {
        myProcessor->notifyStateOutputs(&Observer::onChangeValue, parameterId);
    }
}

} // namespace USP
