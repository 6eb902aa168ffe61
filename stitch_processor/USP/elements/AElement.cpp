#include "stitch_processor/USP/elements/AElement.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CRwParamSet.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/elements/CFloatRect.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <string>

namespace USP {

namespace {

constexpr std::int32_t kLengthControlStitchCounter = 2;
constexpr std::int32_t kLengthControlManual = 4;
constexpr std::int32_t kLengthControlLms = 5;
constexpr std::int32_t kLengthControlMmCounter = 6;

// The TEMP value with fall-through of a parameter, or null.
PARI::VariantConstPtr currentValue(const PARI::ParameterPtr& parameter)
{
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return PARI::VariantConstPtr();
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}

PARI::ParameterPtr linkedParameter(const OperandPtr& link)
{
    return link.isNull() ? PARI::ParameterPtr() : link->getParameter();
}

void appendIdNames(std::string& line, const std::vector<std::int32_t>& ids)
{
    for (std::int32_t id : ids) {
        line += PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
        line += ' ';
    }
}

} // namespace

IElementFactory* AElement::s_elementFactory = nullptr;
IErrorManager* AElement::s_errorManager = nullptr;
IOperandFactory* AElement::s_operandFactory = nullptr;

AElement::AElement(float x, float y) : m_x(x), m_y(y) {}

AElement::~AElement()
{
    // A link may outlive the element (another holder); it must not call back into it.
    for (const Link& link : m_controlInputs) {
        if (!link.second.isNull()) {
            link.second->removeControlLinkObserver(this);
        }
    }
    TCSI_ASSERT(m_refCount == 0);
    // Volatile: a store into an object that ends here would otherwise be dropped as dead.
    *const_cast<volatile std::uint16_t*>(&m_refCount) = kDestroyedCount;
}

std::uint16_t AElement::getObjectId() const
{
    USP_TRACE_AND_STOP("AElement::getObjectId()  nur in Combination/Pattern");
}

std::int32_t AElement::getVersion() const
{
    USP_TRACE_AND_STOP("AElement::getVersion()  nur in Pattern/Combination");
}

void AElement::setObjectId(std::uint16_t)
{
    USP_TRACE_AND_STOP("AElement::setObjectId()  base class does nothing");
}

void AElement::setVersion(std::int32_t)
{
    USP_TRACE_AND_STOP("AElement::setVersion()  base class does nothing");
}

void AElement::onControlLinkChanged(std::uint16_t) {}

void AElement::acquireControlInputKeys(PARI::CParamIdKeySet& keys, bool)
{
    for (const Link& link : m_controlInputs) {
        keys.insert(link.first);
    }
}

void AElement::acquireRefProperties(PARI::CParamIdKeySet&)
{
    USP_TRACE_AND_STOP("AElement::acquireRefProperties()  only valid for segments");
}

void AElement::acquireStateOutputKeys(PARI::CParamIdKeySet& keys, bool)
{
    for (const Link& link : m_stateOutputs) {
        keys.insert(link.first);
    }
}

void AElement::addChild(const ElementPtr&)
{
    USP_TRACE_AND_STOP("AElement::addChild()  Actions haben keine Childs!!");
}

void AElement::addControlInput(std::int32_t id, const OperandPtr& operand)
{
    putLink(m_controlInputs, id, operand);
}

void AElement::appendPatternOffsetProperties() {}

void AElement::calculateBounds(double& min, double& max, const PARI::ParameterPtr& parameter)
{
    if (currentValue(parameter).isNull()) {
        return;
    }
    PARI::VariantConstPtr minimum = parameter->getMinValue();
    PARI::VariantConstPtr maximum = parameter->getMaxValue();
    if (!minimum.isNull()) {
        min = minimum->getDouble();
    }
    if (!maximum.isNull()) {
        max = maximum->getDouble();
    }
}

bool AElement::calculateExtents()
{
    return true;
}

void AElement::clearChildren() {}

void AElement::configureSecuringStitches() {}

AElement* AElement::findChild(const AElement* element)
{
    return element == this ? this : nullptr;
}

void AElement::findCoordinateExtremaX(double&, double&, double&, double&, std::int32_t, std::int32_t)
{
    USP_TRACE_AND_STOP("AElement::findCoordinateExtremaX()  base class does nothing!!");
}

void AElement::findCoordinateExtremaY(double&, double&, double&, double&, std::int32_t, std::int32_t)
{
    USP_TRACE_AND_STOP("AElement::findCoordinateExtremaY()  base class does nothing!!");
}

bool AElement::isReferencing(const CElementPointer&, CElementPointer&)
{
    return false;
}

double AElement::getAscender()
{
    USP_TRACE_AND_STOP("AElement::getAscender()  only valid for a CPattern!!");
}

double AElement::getBaselinePosition()
{
    USP_TRACE_AND_STOP("AElement::getBaselinePosition()  only valid for a CPattern!!");
}

void AElement::getBoundingBox(CFloatRect& box) const
{
    box.clear();
}

ElementPtr AElement::getChild(std::int32_t) const
{
    return ElementPtr();
}

std::int32_t AElement::getChildCount() const
{
    return 0;
}

std::int32_t AElement::getDescendantCount() const
{
    return 0;
}

std::int32_t AElement::getChildIndex(const AElement*) const
{
    return -1;
}

CElementVector* AElement::getChildren()
{
    return nullptr;
}

std::int32_t AElement::getCompositeCount(bool) const
{
    return 1;
}

double AElement::getOriginX()
{
    TCSI::assertionFailed(__FILE__, __LINE__);
}

OperandPtr AElement::getControlInput(std::int32_t id) const
{
    return findLink(m_controlInputs, id);
}

bool AElement::getCurrentLength(double&)
{
    USP_TRACE_AND_STOP("AElement::getCurrentLength()  base implementation does nothing");
}

bool AElement::getCurrentWidth(double&)
{
    USP_TRACE_AND_STOP("AElement::getCurrentWidth()  base implementation does nothing");
}

double AElement::getDescender()
{
    USP_TRACE_AND_STOP("AElement::getDescender()  only valid for a CPattern!");
}

void AElement::getDesignRange(double& min, double& max)
{
    min = 0.0;
    max = 0.0;
}

float AElement::getFirstAbsoluteX()
{
    USP_TRACE_AND_STOP("AElement::getFirstAbsoluteX()  nur in Pattern!");
}

float AElement::getFirstAbsoluteY()
{
    USP_TRACE_AND_STOP("AElement::getFirstAbsoluteX()  nur in Pattern!");
}

bool AElement::getHeight(double&)
{
    USP_TRACE_AND_STOP("AElement::getHeight()  nur in Segment!");
}

float AElement::getLastAbsoluteX()
{
    USP_TRACE_AND_STOP("AElement::getLastAbsoluteX()  nur in Pattern!");
}

float AElement::getLastAbsoluteY()
{
    USP_TRACE_AND_STOP("AElement::getLastAbsoluteX()  nur in Pattern!");
}

float AElement::getMinX() const
{
    return 0.0f;
}

float AElement::getMaxStepX() const
{
    return 0.0f;
}

float AElement::getMaxX() const
{
    return 0.0f;
}

bool AElement::hasSkippedActions() const
{
    return false;
}

double AElement::getAuxiliaryX() const
{
    return 0.0;
}

std::int32_t AElement::getMaxSpeed() const
{
    return -1;
}

bool AElement::isAuxiliaryElement() const
{
    return false;
}

ElementPtr AElement::getDesignAction(std::int32_t) const
{
    return ElementPtr();
}

std::int32_t AElement::getDesignActionCount() const
{
    return 0;
}

float AElement::getMinFFX() const
{
    return 0.0f;
}

float AElement::getMaxFFXRange() const
{
    return 0.0f;
}

float AElement::getMaxFFX() const
{
    return 0.0f;
}

float AElement::getMinY() const
{
    return 0.0f;
}

float AElement::getMaxStepY() const
{
    return 0.0f;
}

float AElement::getMaxY() const
{
    return 0.0f;
}

RepeatConditionPtr AElement::getMyRepeatCondition() const
{
    g_trace.line(TCSI::kTraceInfo, "AElement::getMyRepeatCondition()  base class does nothing");
    return RepeatConditionPtr();
}

PARI::ParameterPtr AElement::getProperty(std::uint16_t id) const
{
    if (m_properties == nullptr) {
        return PARI::ParameterPtr();
    }
    return m_properties->getParameter(id);
}

PARI::ParameterPtr AElement::getPropertyCopy(std::uint16_t id) const
{
    if (m_properties == nullptr) {
        return PARI::ParameterPtr();
    }
    return m_properties->getParameterCopy(id);
}

std::int32_t AElement::getElongationFactor() const
{
    return 0;
}

OperandPtr AElement::getRefExtX() const
{
    return OperandPtr();
}

OperandPtr AElement::getRefExtY() const
{
    return OperandPtr();
}

OperandPtr AElement::getRefOffX() const
{
    return OperandPtr();
}

OperandPtr AElement::getRefProperty(std::uint16_t) const
{
    return OperandPtr();
}

std::int32_t AElement::getRefPropertyCount()
{
    USP_TRACE_AND_STOP("AElement::getRefPropertyCount()  only valid for segments");
}

COperandMap* AElement::getRefPropertyMap()
{
    USP_TRACE_AND_STOP("AElement::getRefPropertyMap()  only valid for segments");
}

std::int32_t AElement::getRepeatCountSnapshot(double&)
{
    USP_TRACE_AND_STOP("AElement::getRepeatCountSnapshot()  base class does nothing");
}

bool AElement::getScaledExtendY(double&)
{
    USP_TRACE_AND_STOP("AElement::getScaledExtendY()  nur in Segment!");
}

void AElement::getScalerX(OperandPtr&)
{
    USP_TRACE_AND_STOP("AElement::getScalerX()  nur auf Pattern/Segment");
}

void AElement::getScalerY(OperandPtr&)
{
    USP_TRACE_AND_STOP("AElement::getScalerY()  nur auf Pattern/Segment");
}

OperandPtr AElement::getStateOutput(std::int32_t id) const
{
    return findLink(m_stateOutputs, id);
}

void AElement::getTranslatorX(OperandPtr&)
{
    USP_TRACE_AND_STOP("AElement::getTranslatorX()  nur auf Pattern/Segment");
}

bool AElement::getWidth(double&)
{
    USP_TRACE_AND_STOP("AElement::getWidth()  nur in Segment");
}

void AElement::getXAdjustedAccordingPatternSpaceSymmetry(double&) {}

bool AElement::hasUserSettings() const
{
    return false;
}

bool AElement::hasExtentReferences() const
{
    return false;
}

bool AElement::hasProperty(std::uint16_t id) const
{
    return m_properties != nullptr && m_properties->contains(id);
}

bool AElement::hasRefProperty(std::uint16_t id)
{
    std::string text = "AElement::hasRefProperty( ";
    text += PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
    text += " )  only valid for segments";
    USP_TRACE_AND_STOP(text.c_str());
}

void AElement::initializeLinks()
{
    connectOperands();
}

void AElement::insertChild(const ElementPtr&, std::int32_t)
{
    USP_TRACE_AND_STOP("AElement::insertChild()  base class does nothing");
}

void AElement::invertOffsetX() {}

bool AElement::isGenerated() const
{
    return false;
}

bool AElement::isRepeatPending()
{
    return false;
}

bool AElement::isRepeatRequired()
{
    return false;
}

bool AElement::isRepeatable() const
{
    return false;
}

void AElement::mirrorVertical(double, double, bool, bool) {}

bool AElement::needsFillGapY(double&, bool)
{
    USP_TRACE_AND_STOP("AElement::needsFillGapY()  only valid for segments");
}

void AElement::notifyRecordingFinished() {}

bool AElement::postProcess()
{
    return true;
}

bool AElement::preProcess()
{
    return true;
}

void AElement::prepare() {}

bool AElement::process(bool force, bool, bool)
{
    return linkPropertiesIfNeeded(force);
}

bool AElement::reset(bool, bool)
{
    unlinkProperties();
    return true;
}

bool AElement::rewind(bool, bool)
{
    return rewindSelf();
}

void AElement::removeChild(const AElement*)
{
    USP_TRACE_AND_STOP("AElement::removeChild()  base class does nothing");
}

void AElement::removeRefProperty(std::uint16_t)
{
    USP_TRACE_AND_STOP("AElement::removeRefProperty()  base class does nothing");
}

void AElement::resetAccumulatedLength() {}

void AElement::resetLmsLength() {}

void AElement::resetRepeatCondition() {}

bool AElement::needsAnotherRepetition() const
{
    return !isInLastRepetition();
}

bool AElement::isInLastRepetition() const
{
    if (!hasRepeatCondition()) {
        return true;
    }
    const RepeatConditionPtr condition = getMyRepeatCondition();
    return condition.isNull() || condition->isLastRepetition();
}

bool AElement::updateRepetitionState(bool, bool)
{
    return true;
}

void AElement::notifyLeave() {}

void AElement::notifyPassCompleted() {}

bool AElement::resolveReferenceInformation(const CElementPointer&, bool)
{
    return true;
}

bool AElement::resolveReverseReferenceInformation()
{
    return true;
}

void AElement::reverseChildren(bool) {}

void AElement::setOriginX(double)
{
    TCSI::assertionFailed(__FILE__, __LINE__);
}

void AElement::setFirstAbsoluteX(float)
{
    USP_TRACE_AND_STOP("AElement::setFirstAbsoluteX()  base class does nothing");
}

void AElement::setLastAbsoluteX(float)
{
    USP_TRACE_AND_STOP("AElement::setLastAbsoluteX()  base class does nothing");
}

void AElement::setMaxStepX(float) {}

void AElement::setAuxiliaryX(double) {}

void AElement::setIgnoredValue(double) {}

void AElement::setElongationFactor(std::int32_t) {}

void AElement::setParameterNotifier(IParameterNotifier* notifier)
{
    m_parameterNotifier = notifier;
}

void AElement::setRefExtX(const OperandPtr&)
{
    USP_TRACE_AND_STOP("AElement::setRefExtX()  base class does nothing");
}

void AElement::setRefExtY(const OperandPtr&)
{
    USP_TRACE_AND_STOP("AElement::setRefExtY()  base class does nothing");
}

void AElement::setRefOffX(const OperandPtr&)
{
    USP_TRACE_AND_STOP("AElement::setRefOffX()  base class does nothing");
}

bool AElement::setRefProperty(std::uint16_t, const OperandPtr&)
{
    USP_TRACE_AND_STOP("AElement::setRefProperty()  base class does nothing");
}

void AElement::setRefPropertyMap(const COperandMap&)
{
    USP_TRACE_AND_STOP("AElement::setRefPropertyMap()  base class does nothing");
}

void AElement::setupLengthControl() {}

void AElement::applyLengthControl() {}

bool AElement::updateHasUserSettings()
{
    return false;
}

void AElement::updatePatternLengths(bool) {}

void AElement::updatePatternTaperingLengthRecordingResult(bool) {}

void AElement::updateRepeatCounters() {}

void AElement::updateRepeatRemainder() {}

void AElement::updateSegmentTaperingAngle(double) {}

void AElement::updateSegmentTaperingCenterLinePosition(double) {}

void AElement::updateTapering() {}

void AElement::updateTaperingLength() {}

void AElement::connectOperands() {}

void AElement::forwardRepeatRemainder() {}

bool AElement::canBeChecked() const
{
    return true;
}

bool AElement::checkConsistencyOfChildren(bool, bool)
{
    return true;
}

bool AElement::checkInitializationOfChildren(bool, bool)
{
    return true;
}

bool AElement::linkPropertiesIfNeeded(bool force)
{
    if (force || !m_processed) {
        unlinkProperties();
        m_processed = linkProperties();
    }
    return m_processed;
}

bool AElement::checkConsistencyTree(bool recursive, bool childrenFirst)
{
    if (!recursive) {
        return checkConsistency();
    }
    if (childrenFirst) {
        return checkConsistencyOfChildren(recursive, childrenFirst) && checkConsistency();
    }
    return checkConsistency() && checkConsistencyOfChildren(recursive, childrenFirst);
}

bool AElement::checkInitializationTree(bool recursive, bool childrenFirst)
{
    if (!recursive) {
        return checkInitialization();
    }
    bool passed = true;
    if (!childrenFirst) {
        passed = checkInitialization();
    }
    if (!checkInitializationOfChildren(recursive, childrenFirst)) {
        passed = false;
    }
    if (childrenFirst && !checkInitialization()) {
        passed = false;
    }
    return passed;
}

AElement* AElement::addRef()
{
    // 0xFFFF is the mark of a destroyed element, so the count stops one below it.
    TCSI_ASSERT(m_refCount < kDestroyedCount - 1);
    ++m_refCount;
    return this;
}

void AElement::release(AElement* element)
{
    TCSI_ASSERT(element != nullptr);
    TCSI_ASSERT(element->m_refCount != 0);
    if (--element->m_refCount == 0) {
        delete element;
    }
}

AElement* AElement::getRoot()
{
    AElement* element = this;
    while (element->m_parent != nullptr) {
        element = element->m_parent;
    }
    return element;
}

bool AElement::isSame(const ElementPtr& element) const
{
    return !element.isNull() && element.get() == this;
}

bool AElement::getElementNumbers(std::int32_t& patternNumber, std::int32_t& segmentNumber,
                                 std::int32_t& actionNumber) const
{
    std::int32_t indices[3] = {-1, -1, -1};
    std::size_t depth = 0;
    bool tooDeep = false;
    for (const AElement* element = this; element->m_parent != nullptr; element = element->m_parent) {
        const AElement* parent = element->m_parent;
        // Elements come from pools that keep released blocks: a destroyed parent still reads
        // the mark (see NOTE 1).
        if (parent->m_refCount == kDestroyedCount) {
            if (g_trace.isEnabled(TCSI::kTraceError)) {
                std::string text = " invalid RefCount - parent of: \"";
                text += element->getTitle();
                text += '"';
                g_trace.line(TCSI::kTraceError, text.c_str());
            }
            return false;
        }
        if (depth == 3) {
            tooDeep = true;
        } else {
            indices[depth++] = parent->getChildIndex(element);
        }
    }
    patternNumber = -1;
    segmentNumber = -1;
    actionNumber = -1;
    if (tooDeep) {
        return false;
    }
    // indices[0] belongs to the element itself, the last one to the pattern.
    std::int32_t* outputs[3] = {&patternNumber, &segmentNumber, &actionNumber};
    for (std::size_t level = 0; level < depth; ++level) {
        *outputs[level] = indices[depth - 1 - level];
    }
    return true;
}

void AElement::buildTitlePath(std::string& path) const
{
    for (const AElement* element = this; element != nullptr; element = element->m_parent) {
        std::string title;
        element->getTitle(title);
        if (!path.empty()) {
            title += " || ";
            title += path;
        }
        path = title;
    }
}

void AElement::getTitlePath(std::string& path) const
{
    path.clear();
    buildTitlePath(path);
}

PARI::ParameterPtr AElement::findProperty(std::uint16_t id) const
{
    for (const AElement* element = this; element != nullptr; element = element->m_parent) {
        PARI::ParameterPtr property = element->getProperty(id);
        if (!property.isNull()) {
            return property;
        }
    }
    return PARI::ParameterPtr();
}

bool AElement::isPropertyDefined(std::uint16_t id) const
{
    for (const AElement* element = this; element != nullptr; element = element->m_parent) {
        if (element->hasProperty(id)) {
            return true;
        }
    }
    return false;
}

void AElement::setProperty(const PARI::ParameterPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    ensurePropertySet().insertParameter(parameter);
}

void AElement::setProperties(const PARI::IParameterSet& properties)
{
    if (properties.getCount() == 0) {
        return;
    }
    ensurePropertySet() = properties;
}

void AElement::removeProperty(std::uint16_t id)
{
    if (!hasProperty(id)) {
        return;
    }
    TCSI_ASSERT(m_properties != nullptr);
    m_properties->removeParameter(id);
    if (m_properties->getCount() == 0) {
        deleteProperties();
    }
}

std::int32_t AElement::getPropertyCount() const
{
    return m_properties == nullptr ? 0 : m_properties->getCount();
}

PARI::CRwParamSet& AElement::ensurePropertySet()
{
    if (m_properties == nullptr) {
        m_properties = std::make_unique<PARI::CRwParamSet>();
    }
    return *m_properties;
}

void AElement::deleteProperties()
{
    m_properties.reset();
}

OperandPtr AElement::findControlInput(std::int32_t id) const
{
    for (const AElement* element = this; element != nullptr; element = element->m_parent) {
        OperandPtr link = element->getControlInput(id);
        if (!link.isNull()) {
            return link;
        }
    }
    return OperandPtr();
}

OperandPtr AElement::findStateOutput(std::int32_t id) const
{
    for (const AElement* element = this; element != nullptr; element = element->m_parent) {
        OperandPtr link = element->getStateOutput(id);
        if (!link.isNull()) {
            return link;
        }
    }
    return OperandPtr();
}

void AElement::addStateOutput(std::int32_t id, const OperandPtr& operand)
{
    putLink(m_stateOutputs, id, operand);
}

void AElement::removeControlInput(std::int32_t id)
{
    removeLink(m_controlInputs, id);
}

void AElement::removeStateOutput(std::int32_t id)
{
    removeLink(m_stateOutputs, id);
}

void AElement::getScaleMeasureY(double& value)
{
    PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(ParamId::SEW_SCALE_MEASURE_Y);
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble();
}

bool AElement::hasLengthControlMode() const
{
    return !findProperty(ParamId::SEW_LENGTH_CONTROL_MODE).isNull();
}

bool AElement::isLmsActive() const
{
    return !findProperty(ParamId::SEW_LMS_IS_ACTIVE).isNull();
}

bool AElement::isManualActive() const
{
    return !findProperty(ParamId::SEW_MANUAL_IS_ACTIVE).isNull();
}

bool AElement::isMmCounterActive() const
{
    return !findProperty(ParamId::SEW_MM_COUNTER_IS_ACTIVE).isNull();
}

bool AElement::isStitchCounterActive() const
{
    return !findProperty(ParamId::SEW_STITCH_COUNTER_IS_ACTIVE).isNull();
}

bool AElement::isTaperingActive() const
{
    return !findProperty(ParamId::SEW_TAPERING_IS_ACTIVE).isNull();
}

bool AElement::hasInitialWidth() const
{
    return hasLengthControlMode() && !findProperty(ParamId::SEW_PATTERN_INITIAL_WIDTH).isNull();
}

bool AElement::isCombinationMode() const
{
    PARI::VariantConstPtr value = currentValue(linkedParameter(findControlInput(ParamId::SEW_MODE_IS_COMBINATION)));
    return !value.isNull() && value->getBool();
}

bool AElement::isManualLengthControl() const
{
    std::int32_t mode = 0;
    return readLinkedLong(findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE), mode) && mode == kLengthControlManual;
}

bool AElement::isAutomaticLengthControl() const
{
    PARI::VariantConstPtr value = currentValue(findProperty(ParamId::SEW_LENGTH_CONTROL_MODE));
    if (value.isNull()) {
        return false;
    }
    const std::int32_t mode = value->getLong();
    if (mode == kLengthControlLms && isLmsActive()) {
        return true;
    }
    if (mode == kLengthControlStitchCounter && isStitchCounterActive()) {
        return true;
    }
    return mode == kLengthControlMmCounter && isMmCounterActive();
}

void AElement::dumpProperties()
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::string label = "  Properties for ";
    label += levelName(getType());
    g_trace.line(TCSI::kTraceInfo, "");
    g_trace.line(TCSI::kTraceInfo, std::string(60, '=').c_str());
    g_trace.line(TCSI::kTraceInfo, label.c_str());
    const bool repeatable = isRepeatable();
    g_trace.line(TCSI::kTraceInfo, "  repeatable: ", repeatable ? "yes" : "no");
    if (repeatable) {
        getMyRepeatCondition()->trace();
    }
    g_trace.line(TCSI::kTraceInfo, "  repeat pending: ", isRepeatPending() ? "yes" : "no");
    g_trace.line(TCSI::kTraceInfo, "");
}

void AElement::dumpScopeSets() const
{
    if (!g_trace.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::string label = "  Scope sets for ";
    label += levelName(getType());
    std::string own = "    OWN ControlInputKeys:  ";
    for (const Link& link : m_controlInputs) {
        own += PARI::CParamInfo::getName(static_cast<std::int16_t>(link.first));
        own += ' ';
    }
    struct Line {
        const char* head;
        const std::vector<std::int32_t>* ids;
    };
    const Line lines[] = {
        {"    ControlInput Enter Exit Set:        ", &m_controlInputEnterExitSet},
        {"                ChangeSet:       ", &m_controlInputChangeSet},
        {"    StateOutput Enter Exit Set:         ", &m_stateOutputEnterExitSet},
        {"               ChangeSet:        ", &m_stateOutputChangeSet},
    };
    g_trace.line(TCSI::kTraceInfo, "");
    g_trace.line(TCSI::kTraceInfo, std::string(60, '=').c_str());
    g_trace.line(TCSI::kTraceInfo, label.c_str());
    g_trace.line(TCSI::kTraceInfo, own.c_str());
    for (const Line& line : lines) {
        std::string text = line.head;
        appendIdNames(text, *line.ids);
        g_trace.line(TCSI::kTraceInfo, "");
        g_trace.line(TCSI::kTraceInfo, text.c_str());
    }
}

const char* AElement::levelName(std::int32_t type)
{
    switch (type) {
    case eCombination:
        return "COMBINATION";
    case ePattern:
        return "PATTERN";
    case eSegment:
        return "SEGMENT";
    case eAction:
        return "ACTION";
    default:
        return "";
    }
}

bool AElement::inheritedMirroring(bool inherited)
{
    return inherited && m_parent != nullptr && m_parent->isMirroredVertical(true);
}

OperandPtr AElement::findLink(const std::vector<Link>& links, std::int32_t id)
{
    for (const Link& link : links) {
        if (link.first == id) {
            return link.second;
        }
    }
    return OperandPtr();
}

void AElement::putLink(std::vector<Link>& links, std::int32_t id, const OperandPtr& operand)
{
    if (operand.isNull() || operand->getOperandType() != IOperand::eControlLink) {
        return;
    }
    removeLink(links, id);
    links.emplace_back(id, operand);
}

void AElement::removeLink(std::vector<Link>& links, std::int32_t id)
{
    links.erase(std::remove_if(links.begin(), links.end(), [id](const Link& link) { return link.first == id; }),
                links.end());
}

bool AElement::readLinkedLong(const OperandPtr& link, std::int32_t& value)
{
    PARI::VariantConstPtr current = currentValue(linkedParameter(link));
    if (current.isNull()) {
        return false;
    }
    value = current->getLong();
    return true;
}

} // namespace USP

// NOTE 1: An element deleted while a child still pointed to it left the child a dangling parent,
// which getElementNumbers detected by the destroyed mark in the freed block. The element with
// children now clears its children's parent links when it lets them go, so no element reads a
// freed parent; the check stays for a block that a pool has already handed out again.
