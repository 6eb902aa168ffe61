#include "stitch_processor/USP/elements/AAdvancedElement.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CRwParamSet.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <sstream>

namespace USP {

namespace {

std::string misuseOfMeasure(const char* operation, double value)
{
    std::ostringstream text;
    text << "AAdvancedElement::" << operation << "(" << value << ")  base class does nothing";
    return text.str();
}

} // namespace

AAdvancedElement::AAdvancedElement(float x, float y, const std::string& title) : AElement(x, y), m_title(title) {}

AAdvancedElement::~AAdvancedElement()
{
    stopObserving();
    for (AElement* child : m_children) {
        if (child->getParent() == this) {
            child->setParent(nullptr);
        }
    }
}

void AAdvancedElement::acquireControlInputKeys(PARI::CParamIdKeySet& keys, bool recursive)
{
    AElement::acquireControlInputKeys(keys, recursive);
    if (!recursive) {
        return;
    }
    for (AElement* child : m_children) {
        child->acquireControlInputKeys(keys, true);
    }
}

void AAdvancedElement::acquireStateOutputKeys(PARI::CParamIdKeySet& keys, bool recursive)
{
    AElement::acquireStateOutputKeys(keys, recursive);
    if (!recursive) {
        return;
    }
    for (AElement* child : m_children) {
        child->acquireStateOutputKeys(keys, true);
    }
}

void AAdvancedElement::addChild(const ElementPtr& child)
{
    if (child.isNull()) {
        return;
    }
    adopt(*child);
    m_children.append(child);
}

void AAdvancedElement::clearChildren()
{
    // The parent links go too, so that no child keeps a link to this element once it could be
    // destroyed (see NOTE 1).
    for (AElement* child : m_children) {
        if (child->getParent() == this) {
            child->setParent(nullptr);
        }
    }
    m_children.clear();
}

void AAdvancedElement::collectActions(CElementVector& actions)
{
    for (AElement* child : m_children) {
        child->collectActions(actions);
    }
}

AElement* AAdvancedElement::findChild(const AElement* element)
{
    if (element == this) {
        return this;
    }
    return m_children.find(element);
}

bool AAdvancedElement::isReferencing(const CElementPointer& position, CElementPointer& owner)
{
    bool found = false;
    for (AElement* child : m_children) {
        if (child->isReferencing(position, owner)) {
            found = true;
        }
    }
    return found;
}

void AAdvancedElement::getBoundingBox(CFloatRect& box) const
{
    box = m_boundingBox;
}

ElementPtr AAdvancedElement::getChild(std::int32_t index) const
{
    return ElementPtr(m_children.at(index));
}

std::int32_t AAdvancedElement::getChildCount() const
{
    return m_children.size();
}

std::int32_t AAdvancedElement::getDescendantCount() const
{
    std::int32_t count = 0;
    for (const AElement* child : m_children) {
        count += 1 + child->getDescendantCount();
    }
    return count;
}

std::int32_t AAdvancedElement::getChildIndex(const AElement* element) const
{
    return m_children.indexOf(element);
}

CElementVector* AAdvancedElement::getChildren()
{
    return &m_children;
}

std::int32_t AAdvancedElement::getCompositeCount(bool withChildren) const
{
    std::int32_t count = 1;
    if (withChildren) {
        for (const AElement* child : m_children) {
            count += child->getCompositeCount(false);
        }
    }
    return count;
}

bool AAdvancedElement::getCurrentLength(double& length)
{
    USP_TRACE_AND_STOP(misuseOfMeasure("getCurrentLength", length).c_str());
}

bool AAdvancedElement::getCurrentWidth(double& width)
{
    USP_TRACE_AND_STOP(misuseOfMeasure("getCurrentWidth", width).c_str());
}

float AAdvancedElement::getMinX() const
{
    return m_minX;
}

float AAdvancedElement::getMaxStepX() const
{
    return m_maxStepX;
}

float AAdvancedElement::getMaxX() const
{
    return m_maxX;
}

void AAdvancedElement::getEndPoint(CFloatPoint& point) const
{
    point = m_endPoint;
}

bool AAdvancedElement::hasSkippedActions() const
{
    return m_hasSkippedActions;
}

std::int32_t AAdvancedElement::getMaxSpeed() const
{
    return m_maxSpeed;
}

float AAdvancedElement::getMinFFX() const
{
    return m_minFFX;
}

float AAdvancedElement::getMaxFFXRange() const
{
    return m_maxFFXRange;
}

float AAdvancedElement::getMaxFFX() const
{
    return m_maxFFX;
}

float AAdvancedElement::getMinY() const
{
    return m_minY;
}

float AAdvancedElement::getMaxStepY() const
{
    return m_maxStepY;
}

float AAdvancedElement::getMaxY() const
{
    return m_maxY;
}

RepeatConditionPtr AAdvancedElement::getMyRepeatCondition() const
{
    return m_repeatCondition;
}

void AAdvancedElement::getStartPoint(CFloatPoint& point) const
{
    point = m_startPoint;
}

bool AAdvancedElement::getScaledExtendY(double&)
{
    USP_TRACE_AND_STOP("AAdvancedElement::getScaledExtendY()  nur in Segment!");
}

void AAdvancedElement::getScalerX(OperandPtr& scaler)
{
    scaler = m_scalerX;
}

void AAdvancedElement::getScalerY(OperandPtr& scaler)
{
    scaler = m_scalerY;
}

const char* AAdvancedElement::getTitle() const
{
    return m_title.c_str();
}

void AAdvancedElement::getTitle(const char*) const {}

void AAdvancedElement::getTitle(std::string& title) const
{
    title = m_title;
}

void AAdvancedElement::getTranslatorX(OperandPtr& translator)
{
    translator = m_translatorX;
}

void AAdvancedElement::initializeLinks()
{
    connectOperands();
    for (AElement* child : m_children) {
        child->setParent(this);
        child->initializeLinks();
    }
}

void AAdvancedElement::insertChild(const ElementPtr& child, std::int32_t index)
{
    if (child.isNull()) {
        return;
    }
    AElement* formerParent = child->getParent();
    adopt(*child);
    m_children.insert(child.get(), index);
    if (m_children.indexOf(child.get()) < 0) {
        child->setParent(formerParent);
    }
}

bool AAdvancedElement::isRepeatPending()
{
    return !m_repeatCondition.isNull() && m_repeatCondition->isFulfilled();
}

bool AAdvancedElement::isRepeatRequired()
{
    if (m_repeatCondition.isNull()) {
        return false;
    }
    double scale = 0.0;
    if (!m_scalerY.isNull() && !m_scalerY->getValue(&scale)) {
        scale = 0.0;
    }
    const double step = static_cast<double>(m_endPoint.y) * scale;
    return !m_repeatCondition->isFulfilledAfter(step);
}

bool AAdvancedElement::isRepeatable() const
{
    return !m_repeatCondition.isNull();
}

void AAdvancedElement::removeChild(const AElement* child)
{
    AElement* found = m_children.find(child);
    if (found == nullptr || found == this) {
        return;
    }
    found->setParent(nullptr);
    m_children.remove(found);
}

void AAdvancedElement::resetRepeatCondition()
{
    if (!m_repeatCondition.isNull()) {
        m_repeatCondition->reset();
    }
}

bool AAdvancedElement::resolveReferenceInformation(const CElementPointer& position, bool inserted)
{
    bool resolved = true;
    for (AElement* child : m_children) {
        if (!child->resolveReferenceInformation(position, inserted)) {
            resolved = false;
        }
    }
    return resolved;
}

bool AAdvancedElement::resolveReverseReferenceInformation()
{
    bool resolved = true;
    for (AElement* child : m_children) {
        if (!child->resolveReverseReferenceInformation()) {
            resolved = false;
        }
    }
    return resolved;
}

void AAdvancedElement::reverseChildren(bool recursive)
{
    m_children.reverse();
    if (!recursive) {
        return;
    }
    for (AElement* child : m_children) {
        child->reverseChildren(true);
    }
}

void AAdvancedElement::setMaxStepX(float step)
{
    m_maxStepX = step;
}

void AAdvancedElement::setParameterNotifier(IParameterNotifier* notifier)
{
    AElement::setParameterNotifier(notifier);
    for (AElement* child : m_children) {
        child->setParameterNotifier(notifier);
    }
}

void AAdvancedElement::setTitle(const std::string& title)
{
    m_title = title;
}

void AAdvancedElement::updateRepeatRemainder()
{
    if (!m_repeatCondition.isNull() && m_repeatCondition->update()) {
        forwardRepeatRemainder();
    }
}

bool AAdvancedElement::checkConsistencyOfChildren(bool recursive, bool childrenFirst)
{
    for (AElement* child : m_children) {
        if (child == nullptr || !child->checkConsistencyTree(recursive, childrenFirst)) {
            return false;
        }
    }
    return true;
}

bool AAdvancedElement::checkInitializationOfChildren(bool recursive, bool childrenFirst)
{
    bool passed = true;
    for (AElement* child : m_children) {
        if (!child->checkInitializationTree(recursive, childrenFirst)) {
            passed = false;
        }
    }
    return passed;
}

bool AAdvancedElement::process(bool force, bool recursive, bool childrenFirst)
{
    if (!recursive) {
        return linkPropertiesIfNeeded(force);
    }
    if (childrenFirst) {
        return processChildren(force, recursive, childrenFirst) && linkPropertiesIfNeeded(force);
    }
    return linkPropertiesIfNeeded(force) && processChildren(force, recursive, childrenFirst);
}

bool AAdvancedElement::reset(bool recursive, bool childrenFirst)
{
    m_processed = false;
    m_repeatCondition = RepeatConditionPtr();
    if (!recursive) {
        unlinkProperties();
        return true;
    }
    if (!childrenFirst) {
        unlinkProperties();
    }
    bool passed = true;
    for (AElement* child : m_children) {
        if (!child->reset(recursive, childrenFirst)) {
            passed = false;
        }
    }
    if (childrenFirst) {
        unlinkProperties();
    }
    return passed;
}

bool AAdvancedElement::rewind(bool recursive, bool childrenFirst)
{
    if (!recursive) {
        return rewindSelf();
    }
    bool passed = true;
    if (!childrenFirst && !rewindSelf()) {
        passed = false;
    }
    for (AElement* child : m_children) {
        if (!child->rewind(recursive, childrenFirst)) {
            passed = false;
        }
    }
    if (childrenFirst && !rewindSelf()) {
        passed = false;
    }
    return passed;
}

bool AAdvancedElement::processChildren(bool force, bool recursive, bool childrenFirst)
{
    for (AElement* child : m_children) {
        if (!child->preProcess()) {
            return false;
        }
    }
    for (AElement* child : m_children) {
        if (!child->process(force, recursive, childrenFirst)) {
            return false;
        }
    }
    for (AElement* child : m_children) {
        if (!child->postProcess()) {
            return false;
        }
    }
    return true;
}

bool AAdvancedElement::isReverseYAllowed(std::int32_t id)
{
    if (id != ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED && id != ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED) {
        return true;
    }
    OperandPtr link = findStateOutput(id);
    if (link.isNull()) {
        return true;
    }
    PARI::ParameterPtr parameter = link->getParameter();
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return true;
    }
    return !parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
}

bool AAdvancedElement::acceptsChildren() const
{
    return true;
}

float AAdvancedElement::getStoredValue() const
{
    return m_storedValue;
}

void AAdvancedElement::setStoredValue(float value)
{
    m_storedValue = value;
}

void AAdvancedElement::acquireChildren()
{
    for (AElement* child : m_children) {
        child->addRef();
    }
}

void AAdvancedElement::startExtents()
{
    setMaxStepX(0.0f);
    m_maxFFXRange = 0.0f;
    m_maxStepY = 0.0f;
    m_maxX = 0.0f;
    m_minX = 0.0f;
    m_maxY = 0.0f;
    m_minY = 0.0f;
    m_maxFFX = 0.0f;
    m_minFFX = 0.0f;
    m_hasSkippedActions = false;
    std::int32_t speed = 0;
    if (readCurrentLong(getProperty(ParamId::SEW_MAX_SPEED), speed)) {
        m_maxSpeed = speed;
    }
}

bool AAdvancedElement::linkCheckedExtents()
{
    if (!checkConsistency() || !calculateExtents()) {
        return false;
    }
    calculateScopeSets();
    return true;
}

bool AAdvancedElement::hasOwnOrChildUserSettings() const
{
    const PARI::CRwParamSet* properties = getProperties();
    if (properties != nullptr && properties->countWithLayer(PARI::CParameter::eUserLayer) > 0) {
        return true;
    }
    for (const AElement* child : m_children) {
        if (child->hasUserSettings()) {
            return true;
        }
    }
    return false;
}

bool AAdvancedElement::readStoredElement(SERI::IInputStreamer& streamer, const char* refusal)
{
    SERI::IComplexType::readFrom(streamer);
    acquireChildren();
    if (!streamer.isGood()) {
        return false;
    }
    // Refused here rather than reaching the level checks that stop the program.
    for (const AElement* child : m_children) {
        if (child->getType() != getType() + 1) {
            g_trace.line(TCSI::kTraceError, refusal, child->getName());
            streamer.fail(SERI::kStreamFormatError, getName());
            return false;
        }
    }
    return true;
}

void AAdvancedElement::addPropertiesAndChildren(SERI::ISerContext& context)
{
    constexpr int kXmlenvReader = 1;
    const bool childrenFirst = context.getKind() == kXmlenvReader;
    if (childrenFirst) {
        m_children.serialize(context);
    }
    addPropertyAttribute(context);
    if (!childrenFirst) {
        m_children.serialize(context);
    }
}

ElementPtr AAdvancedElement::completeCopy(AAdvancedElement* copy) const
{
    ElementPtr held(copy);
    if (const PARI::CRwParamSet* properties = getProperties()) {
        copy->setProperties(*properties);
    }
    for (const AElement* child : m_children) {
        copy->addChild(child->makeDeepCopy());
    }
    return held;
}

void AAdvancedElement::adopt(AElement& child)
{
    const std::int32_t level = child.getType();
    TCSI_ASSERT(level >= ePattern && level <= eAction && level == getType() + 1);
    child.setParent(this);
}

// ---- Observed links and link building ----

void AAdvancedElement::observe(const OperandPtr& link)
{
    if (link.isNull()) {
        return;
    }
    link->addControlLinkObserver(this);
    const auto same = [&link](const OperandPtr& observed) { return observed.get() == link.get(); };
    if (std::none_of(m_observedLinks.begin(), m_observedLinks.end(), same)) {
        m_observedLinks.push_back(link);
    }
}

void AAdvancedElement::stopObserving()
{
    std::vector<OperandPtr> links;
    links.swap(m_observedLinks);
    for (const OperandPtr& link : links) {
        link->removeControlLinkObserver(this);
    }
}

void AAdvancedElement::linkParameter(const PARI::ParameterPtr& parameter, bool asStateOutput, bool observed)
{
    const OperandPtr link = Seg::newLink(parameter);
    if (observed) {
        observe(link);
    }
    if (asStateOutput) {
        addStateOutput(parameter->getId(), link);
    } else {
        addControlInput(parameter->getId(), link);
    }
}

bool AAdvancedElement::linkProperty(std::uint16_t id, bool asStateOutput, bool observed)
{
    const PARI::ParameterPtr property = getProperty(id);
    if (property.isNull()) {
        return false;
    }
    linkParameter(property, asStateOutput, observed);
    return true;
}

OperandPtr AAdvancedElement::buildReversibleScalerY(std::uint16_t scaleId)
{
    const OperandPtr scale = getStateOutput(scaleId);
    OperandPtr scaler = scale.isNull() ? Seg::constant(1.0) : Seg::linking(scale);
    const struct {
        std::uint16_t reverse;
        std::uint16_t notAllowed;
    } reversals[] = {
        {ParamId::SEW_TEMPORARY_REVERSE_Y, ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED},
        {ParamId::SEW_PERMANENT_REVERSE_Y, ParamId::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED},
    };
    for (const auto& reversal : reversals) {
        const OperandPtr reverse = findControlInput(reversal.reverse);
        if (!reverse.isNull() && isReverseYAllowed(reversal.notAllowed)) {
            scaler = Seg::product(scaler, Seg::mirrorFactor(reverse));
        }
    }
    return scaler;
}

void AAdvancedElement::publishControlInputRange(std::uint16_t inputId, float lo, float hi)
{
    const OperandPtr input = getControlInput(inputId);
    TCSI_ASSERT(!input.isNull() && !input->getParameter().isNull());
    const PARI::ParameterPtr own = input->getParameter();
    const PARI::ParameterPtr clone = own->clone();
    clone->setDynamicMinValue(Seg::floatValue(lo));
    clone->setDynamicMaxValue(Seg::floatValue(hi));
    if (IParameterNotifier* notifier = getParameterNotifier()) {
        notifier->notifyControlLinkRange(clone, true, false, -1, -1, -1);
    }
    own->setDynamicMinValue(Seg::floatValue(lo));
    own->setDynamicMaxValue(Seg::floatValue(hi));
}

bool AAdvancedElement::limitScaleToActionRanges(std::initializer_list<ScaleRangeCheck> checks)
{
    for (const ScaleRangeCheck& check : checks) {
        if (!check.checked) {
            continue;
        }
        double minimum = 0.0;
        double maximum = 100.0;
        if (check.alongX) {
            calculateScaleRangeX(minimum, maximum);
        } else {
            calculateScaleRangeY(minimum, maximum);
        }
        if (minimum > maximum) {
            reportError(check.actionError, check.actionInfo);
            return false;
        }
        const double lo = minimum > 0.0 ? minimum : 0.0;
        const double hi = maximum < 100.0 ? maximum : 100.0;
        if (lo > hi) {
            reportError(check.rangeError, check.rangeInfo);
            return false;
        }
        const OperandPtr output = getStateOutput(check.scaleId);
        updateDynamicRange(static_cast<float>(lo), static_cast<float>(hi),
                           output.isNull() ? getProperty(check.scaleId) : output->getParameter());
    }
    return true;
}

void AAdvancedElement::reportError(std::int32_t code, const char* info)
{
    if (IErrorManager* errors = getErrorManager()) {
        errors->onError(code, info);
    }
}

} // namespace USP

// NOTE 1: A child may outlive its parent when someone else still holds it (an editor's
// selection, a copy under way). Its parent link would then point into a freed block, and the
// next getElementNumbers or title path would read it. The parent therefore clears the links of
// its children when it lets them go: at destruction, in clearChildren and in removeChild. A
// child that was meanwhile adopted by another parent keeps that link.
//
// NOTE 2: The XMLENV reader finds an attribute by name among the element's own entries and, when
// it has none of that name, in the entries below them, depth first. An element that has no
// properties of its own would then take the first "Property" of its children's subtree (a stitch
// point's, say) and the child would lose it. The levels therefore let that reader take their
// children before their properties: once read, the children's entries are out of the search.
// The other readers go by order and the writers keep the stored order; only the reading order in
// XMLENV changes.
//
// NOTE 3: An element registers on links it does not own (the machine's sewable range, an
// ancestor's length-control mode). A tree dropped without the processor's reset would leave those
// links calling a destroyed element, so the element keeps every link it observes and withdraws
// from all of them when it is unlinked and when it is destroyed.
