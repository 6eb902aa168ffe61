/*
 * Implements the root level that holds the patterns and the links to the machine. Elements below
 * pass their machine link calls up to the root, where the links are stored as a map together with
 * a list of their ids; lookups try the combination's own links first and fall back to that map.
 * Extents, user settings and mirroring are worked out by visiting the children. Changes to the
 * repeat count and to the horizontal mirroring arrive through onControlLinkChanged, which updates
 * the repeat remainder or inverts the X offsets.
 */
#include "stitch_processor/USP/elements/CCombination.h"
#include "stitch_processor/USP/operands/IOperand.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/elements/RepeatCountTakeOver.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <string>

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CCombination, __LINE__)

namespace {

constexpr std::int32_t kErrorChildCount = 11;
constexpr std::int32_t kErrorInconsistentMode = 29;

// One property that addMissingDefaultProperties can create: its id, start value and limits, and
// the text traced when it is added.
struct DefaultProperty {
    std::uint16_t id;
    float value;
    float min;
    float max;
    const char* note;
};

// The start values are neutral, factor 1 for the scales and 0 for the offsets, so adding them does
// not alter how the combination is sewn.
constexpr DefaultProperty kDefaultProperties[] = {
    {ParamId::SEW_COMBINATION_SCALE_X, 1.0f, 0.0f, 100.0f,
     "USP::eMissingDefaultPropertyAdded, PARI::SEW_COMBINATION_SCALE_X, "},
    {ParamId::SEW_COMBINATION_SCALE_Y, 1.0f, 0.0f, 100.0f,
     "USP::eMissingDefaultPropertyAdded, PARI::SEW_COMBINATION_SCALE_Y, "},
    {ParamId::SEW_COMBINATION_OFFSET_X, 0.0f, -1.0f, 1.0f,
     "USP::eMissingDefaultPropertyAdded, PARI::SEW_COMBINATION_OFFSET_X, "},
    {ParamId::SEW_COMBINATION_THREAD_TENSION_OFFSET, 0.0f, -0.5f, 0.5f,
     "USP::eMissingDefaultPropertyAdded, PARI::SEW_COMBINATION_THREAD_TENSION_OFFSET, "},
};

OperandPtr machineLink(const AElement::MachineLinkMap& links, std::int32_t id)
{
    const auto found = links.find(static_cast<std::uint32_t>(id));
    return found == links.end() ? OperandPtr() : found->second;
}

// Replaces the content of keys instead of adding to it, so the caller's earlier keys are lost.
void fillMachineKeys(const std::vector<std::uint32_t>& ids, PARI::CParamIdKeySet& keys)
{
    keys.clear();
    for (std::uint32_t id : ids) {
        keys.insert(static_cast<std::int32_t>(id));
    }
}

// Copies the map and rebuilds the id list from it in one go. Both have to stay in step: lookups
// use the map, the scope sets use the ids. An empty map clears both.
void takeMachineLinks(const AElement::MachineLinkMap& links, AElement::MachineLinkMap& copy,
                      std::vector<std::uint32_t>& ids)
{
    copy = links;
    ids.clear();
    for (const auto& [id, link] : links) {
        ids.push_back(id);
    }
}

} // namespace

void CCombination::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleAttribute<std::string> title("Title", &m_title, true);
    context.addSimple(title);
    addPropertyAttribute(context);
}

bool CCombination::calculateExtents()
{
    // Starts at the largest 32-bit value so that the first pattern's speed always replaces it; the
    // slowest pattern then sets the limit for the whole combination.
    m_maxSpeed = 2147483647;
    startExtents();
    for (std::int32_t index = 0; index < m_children.size(); ++index) {
        AElement* pattern = m_children.at(index);
        // A missing or failing pattern ends the calculation. The extents then cover only the
        // patterns before it and must not be used.
        if (pattern == nullptr || !pattern->calculateExtents()) {
            return false;
        }
        m_maxSpeed = std::min(m_maxSpeed, pattern->getMaxSpeed());
        m_maxStepX = std::max(m_maxStepX, pattern->getMaxStepX());
        m_maxFFXRange = std::max(m_maxFFXRange, pattern->getMaxFFXRange());
        m_maxStepY = std::max(m_maxStepY, pattern->getMaxStepY());
        // The first pattern's limits are taken over, not compared, so that start values cannot
        // widen the box. A single pattern from X 5 to 9 gives 5 to 9, not 0 to 9. The start point
        // of the combination is that of its first pattern.
        if (index == 0) {
            m_maxX = pattern->getMaxX();
            m_minX = pattern->getMinX();
            m_maxY = pattern->getMaxY();
            m_minY = pattern->getMinY();
            m_maxFFX = pattern->getMaxFFX();
            m_minFFX = pattern->getMinFFX();
            pattern->getStartPoint(m_startPoint);
        } else {
            m_maxX = std::max(m_maxX, pattern->getMaxX());
            m_minX = std::min(m_minX, pattern->getMinX());
            m_maxY = std::max(m_maxY, pattern->getMaxY());
            m_minY = std::min(m_minY, pattern->getMinY());
            m_maxFFX = std::max(m_maxFFX, pattern->getMaxFFX());
            m_minFFX = std::min(m_minFFX, pattern->getMinFFX());
        }
        m_hasSkippedActions = m_hasSkippedActions || pattern->hasSkippedActions();
    }
    return true;
}

// Ignores the inherited state, since mirroring starts at this level. A property that is missing or
// has no scalar value means not mirrored.
bool CCombination::isMirroredVertical(bool)
{
    const PARI::ParameterPtr mirror = getProperty(ParamId::SEW_COMBINATION_MIRROR_VERTICAL);
    if (!PARI::CParameter::hasValue(mirror, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    const PARI::VariantConstPtr value = mirror->getValue(PARI::CParameter::eTemporaryLayer, true);
    return value->isScalar() && value->getBool();
}

bool CCombination::hasUserSettings() const
{
    for (const AElement* pattern : m_children) {
        if (pattern->hasUserSettings()) {
            return true;
        }
    }
    return false;
}

void CCombination::mirrorVertical(double firstX, double y, bool, bool)
{
    // The patterns change their order first, then each is mirrored in itself with the same firstX
    // and y.
    reverseChildren(false);
    for (AElement* pattern : m_children) {
        pattern->mirrorVertical(firstX, y, false, false);
    }
}

std::int32_t CCombination::getRepeatCount()
{
    return readRepeatCount(ParamId::SEW_COMBINATION_REPEAT_COUNT);
}

std::int32_t CCombination::getRepeatCountRemainder()
{
    return readRepeatRemainder(ParamId::SEW_COMBINATION_REPEAT_REMAINDER, ParamId::SEW_COMBINATION_REPEAT_COUNT);
}

ElementPtr CCombination::makeDeepCopy() const
{
    // Title and object id are set here, the rest is left to completeCopy. The machine links are
    // not handed over in this function.
    auto* copy = new CCombination(0.0f, 0.0f, m_title);
    copy->m_objectId = m_objectId;
    return completeCopy(copy);
}

bool CCombination::checkConsistency()
{
    // Combination mode excludes the three buttonhole functions, and any one of them is enough to
    // fail. This is checked before the child count, so with both problems only this error is
    // reported.
    if (isCombinationMode() && (isLmsActive() || isManualLengthControl() || isStitchCounterActive())) {
        reportError(kErrorInconsistentMode, "ButtonholeMode in CombinationMode");
        return false;
    }
    if (getChildCount() < 1) {
        reportError(kErrorChildCount, "Combination");
        return false;
    }
    return true;
}

bool CCombination::checkInitialization()
{
    return checkProcessed("Combination");
}

OperandPtr CCombination::getControlInput(std::int32_t id) const
{
    // An own link hides a machine link with the same id. If neither exists, the result is an empty
    // pointer.
    OperandPtr own = AAdvancedElement::getControlInput(id);
    return own.isNull() ? machineLink(m_machineControlInputs, id) : own;
}

OperandPtr CCombination::getStateOutput(std::int32_t id) const
{
    OperandPtr own = AAdvancedElement::getStateOutput(id);
    return own.isNull() ? machineLink(m_machineStateOutputs, id) : own;
}

void CCombination::getMachineControlInputKeys(PARI::CParamIdKeySet& keys)
{
    fillMachineKeys(m_machineControlInputKeys, keys);
}

void CCombination::getMachineStateOutputKeys(PARI::CParamIdKeySet& keys)
{
    fillMachineKeys(m_machineStateOutputKeys, keys);
}

void CCombination::setMachineControlInputs(const MachineLinkMap& links)
{
    takeMachineLinks(links, m_machineControlInputs, m_machineControlInputKeys);
}

void CCombination::setMachineStateOutputs(const MachineLinkMap& links)
{
    takeMachineLinks(links, m_machineStateOutputs, m_machineStateOutputKeys);
}

void CCombination::invertOffsetX()
{
    // The patterns are inverted first, then the combination's own offset, if it has a value.
    for (AElement* pattern : m_children) {
        TCSI_ASSERT(pattern != nullptr);
        pattern->invertOffsetX();
    }
    const PARI::ParameterPtr offset = getProperty(ParamId::SEW_COMBINATION_OFFSET_X);
    if (PARI::CParameter::hasValue(offset, PARI::CParameter::eTemporaryLayer, true)) {
        // Flips the sign of the current value, for example 0.25 to -0.25, so a second call
        // restores it. The result goes to the temporary layer, which leaves the user and default
        // values alone.
        offset->setTempValue(
            static_cast<float>(-offset->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble()));
    }
}

bool CCombination::postProcess()
{
    // Writes the state as the default value; later changes go to the temporary layer through
    // updateHasUserSettings.
    storeHasUserSettings(PARI::CParameter::eDefaultLayer);
    return true;
}

bool CCombination::updateHasUserSettings()
{
    return storeHasUserSettings(PARI::CParameter::eTemporaryLayer);
}

// Returns false both when there are no user settings and when the state output is not linked, so
// the result alone does not show whether anything was stored.
bool CCombination::storeHasUserSettings(std::int32_t layer)
{
    const OperandPtr output = getStateOutput(ParamId::SEW_PATTERN_HAS_USER_SETTINGS);
    const PARI::ParameterPtr parameter = output.isNull() ? PARI::ParameterPtr() : output->getParameter();
    if (parameter.isNull()) {
        return false;
    }
    const bool settings = hasUserSettings();
    const PARI::VariantPtr value(new PARI::CVariant(settings));
    if (layer == PARI::CParameter::eDefaultLayer) {
        parameter->setDefaultValue(value);
    } else {
        parameter->setTempValue(value);
    }
    return settings;
}

// takeOverRepeatCount also gets m_lastRepeatCount, which keeps the count between calls. Ids other
// than these two are ignored.
void CCombination::onControlLinkChanged(std::uint16_t parameterId)
{
    if (parameterId == ParamId::SEW_COMBINATION_REPEAT_COUNT) {
        takeOverRepeatCount(getControlInput(ParamId::SEW_COMBINATION_REPEAT_COUNT),
                            getStateOutput(ParamId::SEW_COMBINATION_REPEAT_REMAINDER), m_lastRepeatCount,
                            getParameterNotifier());
    } else if (parameterId == ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL) {
        invertOffsetX();
    }
}

void CCombination::addMissingDefaultProperties()
{
    for (const DefaultProperty& property : kDefaultProperties) {
        // Only a missing property is added. An existing one is kept as it is, whatever its value
        // or limits, so a repeated call adds nothing more.
        if (!getProperty(property.id).isNull()) {
            continue;
        }
        setProperty(PARI::ParameterPtr(new PARI::CParameter(
            property.id, PARI::VariantPtr(new PARI::CVariant(property.value)),
            PARI::VariantPtr(new PARI::CVariant(property.min)), PARI::VariantPtr(new PARI::CVariant(property.max)))));
        // The title path is built only if the trace is enabled, which spares the string work
        // otherwise.
        if (g_trace.isEnabled(TCSI::kTraceInfo)) {
            std::string path;
            getTitlePath(path);
            g_trace.line(TCSI::kTraceInfo, property.note, path.c_str());
        }
    }
}

} // namespace USP
