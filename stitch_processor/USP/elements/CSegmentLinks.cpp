// CSegment: the linking order, the feature groups it links (counters, length measurement,
// dynamic feed range, selective balance, tapering), unlinking, and the reference properties that
// bind a segment to another element's properties and links.
#include "stitch_processor/USP/elements/CSegment.h"

#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/COperandMap.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/elements/SegmentSupport.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace USP {

namespace {

// Numbers under which problems are reported to the error manager; the last constant of this group
// is a child index instead.
constexpr std::int32_t kWarningPropertyAdded = 2;
constexpr std::int32_t kWarningPropertyIgnored = 8;
constexpr std::int32_t kErrorTooFewActions = 9;
constexpr std::int32_t kErrorOwnerNotFound = 32;
constexpr std::int32_t kErrorLinkNotFound = 33;
constexpr std::int32_t kErrorFeedGeometry = 52;
constexpr std::int32_t kTaperingMirroredChild = 2;

} // namespace

CSegment::~CSegment()
{
    stopObserving();
    m_refPropertyMap.reset();
    m_designActions.clear();
}

// Also true when the range comes only from a reference property, because hasProperty() looks there
// too.
bool CSegment::hasDynamicFeedRange() const
{
    return hasProperty(ParamId::SEW_DYNAMIC_FEED_RANGE);
}

// ---- Linking order ----

bool CSegment::linkProperties()
{
    // The steps run from left to right and the first failure ends the chain, leaving the links
    // made so far in place for unlinkProperties(). The order matters: missing scale properties are
    // added before the scaling is set up, and linkDynamicFeedRange() needs the control input that
    // linkLms() creates.
    if (!checkConsistency() || !calculateExtents() || !addMissingScaleProperties() || !setupScaling() ||
        !linkElongation() || !linkLms() || !linkCounters() || !linkDynamicFeedRange() || !linkTapering()) {
        return false;
    }
    // Has no result to test, so it cannot stop the linking.
    linkRepeat();
    if (!canBeScaled() || !linkBreakAtEnd() || !linkSpeed() || !linkBalance() || !linkThreadTension() ||
        !processExtentOperands() || !linkSelectiveBalance() || !linkTemporaryReverseY() || !linkPresserFootPressure() ||
        !linkUpperBalanceY()) {
        return false;
    }
    // Reached only when every step before it has succeeded.
    calculateScopeSets();
    return true;
}

// Takes back all groups without asking how far linking got, so it also has to cope with a segment
// that was linked only in part.
void CSegment::unlinkProperties()
{
    unlinkElongation();
    unlinkScaling();
    unlinkRepeat();
    releaseReserved();
    unlinkStitchCounter();
    unlinkLms();
    unlinkBreakAtEnd();
    unlinkSpeed();
    unlinkBalance();
    unlinkThreadTension();
    releaseExtentOperands();
    unlinkSelectiveBalance();
    unlinkRefProperties();
    unlinkTemporaryReverseY();
    unlinkTapering();
    unlinkPresserFootPressure();
    unlinkUpperBalanceY();
    // See NOTE 1.
    stopObserving();
    clearScopeSets();
}

// Adds neutral values, scale 1 and offset 0, so a segment stored without them is sewn at its own
// size and place. The X values are left out when the extents come from references. The Y scale is
// left out when a dynamic feed range exists, because linkDynamicFeedRange() then supplies the Y
// scaler.
bool CSegment::addMissingScaleProperties()
{
    if (isCombinationMode()) {
        return true;
    }
    const auto addMissing = [this](std::uint16_t id, float value, float minimum, float maximum) {
        // A property that is only referenced counts as present, so a reference is never hidden by
        // a default. Each property that is added causes a warning with the path of the segment.
        if (hasProperty(id)) {
            return;
        }
        setProperty(Seg::newFloatParameter(id, value, minimum, maximum));
        if (IErrorManager* errors = getErrorManager()) {
            std::string path;
            getTitlePath(path);
            errors->onWarning(kWarningPropertyAdded, id, path.c_str());
        }
    };
    if (!hasExtentReferences()) {
        addMissing(ParamId::SEW_SEGMENT_OFFSET_X, 0.0f, -1.0f, 1.0f);
        addMissing(ParamId::SEW_SEGMENT_SCALE_X, 1.0f, 0.0f, 100.0f);
    }
    if (!hasDynamicFeedRange()) {
        addMissing(ParamId::SEW_SEGMENT_SCALE_Y, 1.0f, 0.0f, 100.0f);
    }
    return true;
}

// A segment needs at least two actions. With fewer, an error is reported and linkProperties()
// stops before anything is linked.
bool CSegment::checkConsistency()
{
    if (m_children.size() >= 2) {
        return true;
    }
    if (IErrorManager* errors = getErrorManager()) {
        errors->onError(kErrorTooFewActions, "Segment");
    }
    return false;
}

// ---- Feature groups ----

bool CSegment::linkCounters()
{
    // This link is normally found above the segment. Whichever counter is linked observes it, so a
    // change of mode reaches onControlLinkChanged().
    const OperandPtr mode = findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    const PARI::ParameterPtr stitches = getProperty(ParamId::SEW_STITCH_COUNTER_AMOUNT);
    const PARI::ParameterPtr millimetres = getProperty(ParamId::SEW_MM_COUNTER_AMOUNT);
    // A segment that has both amounts gets only the stitch counter, the same precedence as in
    // updateRepeatCounters().
    if (!stitches.isNull()) {
        addControlInput(ParamId::SEW_STITCH_COUNTER_AMOUNT, Seg::newLink(stitches));
        observe(mode);
        // The amount is the wanted number; the running count has its own output, which starts at 0
        // and is advanced by forwardRepeatRemainder().
        addStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP,
                       Seg::newLink(Seg::newLongParameter(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP, 0, 0, 9999)));
    } else if (!millimetres.isNull()) {
        addControlInput(ParamId::SEW_MM_COUNTER_AMOUNT, Seg::newLink(millimetres));
        observe(mode);
        // Each change of the accumulated length then reaches followAccumulatedLength(), which
        // copies it into the output added next.
        observe(findControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH));
        addStateOutput(
            ParamId::SEW_MM_COUNTER_AMOUNT_TEMP,
            Seg::newLink(Seg::newFloatParameter(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP, 0.0f, -10000.0f, 10000.0f)));
    }
    return true;
}

// Links the length measurement and the dynamic feed range independently of each other, so a
// segment can have either one without the other.
bool CSegment::linkLms()
{
    const PARI::ParameterPtr measured = getProperty(ParamId::SEW_LMS_CURRENT_LENGTH);
    if (!measured.isNull()) {
        // Starts at 0, which changes nothing; the step calculations add this value to the measured
        // length before comparing it with the target.
        addControlInput(ParamId::SEW_LMS_CORRECTION,
                        Seg::newLink(Seg::newFloatParameter(ParamId::SEW_LMS_CORRECTION, 0.0f, -1000.0f, 1000.0f)));
        addControlInput(ParamId::SEW_LMS_CURRENT_LENGTH, Seg::newLink(measured));
        // From here on, each new measurement leads to testLmsEnd().
        observe(getControlInput(ParamId::SEW_LMS_CURRENT_LENGTH));
    }
    const PARI::ParameterPtr feedRange = getProperty(ParamId::SEW_DYNAMIC_FEED_RANGE);
    if (!feedRange.isNull()) {
        addControlInput(ParamId::SEW_DYNAMIC_FEED_RANGE, Seg::newLink(feedRange));
        // Must follow the line above, because it reads the range through that link. Calling it
        // once now gives the range the value for the current mode instead of waiting for the first
        // mode change.
        followLengthControlMode();
        observe(findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE));
    }
    if (measured.isNull()) {
        return true;
    }
    const OperandPtr cuttingSpace = findControlInput(ParamId::SEW_PATTERN_CUTTING_SPACE_LENGTH);
    if (hasProperty(ParamId::SEW_SEGMENT_CHANGE)) {
        observe(cuttingSpace);
    }
    double length = 0.0;
    Seg::readDouble(Seg::parameterOf(cuttingSpace), length);
    // A reference extent replaces the cutting space as the length to be reached; if neither can be
    // read, the output starts at 0.
    if (!m_refExtY.isNull()) {
        m_refExtY->getValue(&length);
    }
    addStateOutput(ParamId::SEW_LMS_LENGTH_TEMP,
                   Seg::newLink(Seg::newFloatParameter(ParamId::SEW_LMS_LENGTH_TEMP, static_cast<float>(length),
                                                       -99999.9f, 99999.0f)));
    return true;
}

// Turns the feed range, given as an advance per repetition, into limits for the Y scale and
// replaces the Y scaler with a choice between them.
bool CSegment::linkDynamicFeedRange()
{
    if (!isManualLengthControl() && !isAutomaticLengthControl() && hasDynamicFeedRange()) {
        if (IErrorManager* errors = getErrorManager()) {
            std::string path;
            getTitlePath(path);
            errors->onWarning(kWarningPropertyIgnored, ParamId::SEW_DYNAMIC_FEED_RANGE, path.c_str());
        }
    }
    // The link comes from linkLms(). Without it the existing scaler stays in use.
    const OperandPtr range = getControlInput(ParamId::SEW_DYNAMIC_FEED_RANGE);
    if (range.isNull()) {
        return true;
    }
    const double end = m_endPoint.y;
    // The end point's Y is the divisor below, so a segment that does not advance in Y cannot use a
    // feed range and linking fails with an error.
    if (std::fabs(end) < 0.00001) {
        if (IErrorManager* errors = getErrorManager()) {
            errors->onError(kErrorFeedGeometry, ParamId::SEW_DYNAMIC_FEED_RANGE);
        }
        return false;
    }
    // With a range of 1 to 4 and an end point at Y 2, the scales are 0.5 and 2, and scaling the
    // end point gives back 1 and 4. The absolute value keeps both scales positive, so a segment
    // that ends at Y -2 still runs backwards, to -1 or -4.
    const double lo = Seg::minimumOf(range->getParameter(), 0.0) / std::fabs(end);
    const double hi = Seg::maximumOf(range->getParameter(), 0.0) / std::fabs(end);
    // Sewing outside a snapshot in length-control mode 1 advances each repetition by the range's
    // maximum; otherwise by its minimum.
    const OperandPtr sewing =
        Seg::product(Seg::equal(Seg::constant(0.0), findStateOutput(ParamId::SEW_SNAPSHOT_MODE)),
                     Seg::equal(Seg::constant(1.0), findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE)));
    // The scaler is an operand and not a fixed number, so the choice depends on the snapshot and
    // mode links at the time it is evaluated, not on their values at linking.
    m_scalerY = Seg::conditional(sewing, Seg::constant(hi), Seg::constant(lo));
    return true;
}

// Each balance property that exists is offered as a state output under its own id; a missing one
// is passed over without an error.
bool CSegment::linkSelectiveBalance()
{
    for (std::uint16_t id :
         {ParamId::SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, ParamId::SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X}) {
        const PARI::ParameterPtr property = getProperty(id);
        if (!property.isNull()) {
            addStateOutput(id, Seg::newLink(property));
        }
    }
    return true;
}

// The pattern only has to own the tapering property; whether it is switched on is not tested, so
// the links are there if tapering is activated later. updateTapering() then finds the segment's
// own angle and centre line before those of the pattern.
bool CSegment::linkTapering()
{
    AElement* pattern = getParent();
    if (pattern == nullptr || !pattern->hasProperty(ParamId::SEW_TAPERING_IS_ACTIVE)) {
        return true;
    }
    const PARI::ParameterPtr length = getProperty(ParamId::SEW_SEGMENT_LENGTH);
    if (!length.isNull()) {
        addControlInput(ParamId::SEW_SEGMENT_LENGTH, Seg::newLink(length));
    }
    PARI::ParameterPtr angle = getProperty(ParamId::SEW_SEGMENT_TAPERING_ANGLE);
    if (angle.isNull()) {
        // The child at index 2 slants the opposite way by default. updateTapering() drops the
        // sign, so both defaults lead to the same length.
        const float value = pattern->getChildIndex(this) == kTaperingMirroredChild ? -45.0f : 45.0f;
        angle = Seg::newFloatParameter(ParamId::SEW_SEGMENT_TAPERING_ANGLE, value, -90.0f, 90.0f);
    }
    addControlInput(ParamId::SEW_SEGMENT_TAPERING_ANGLE, Seg::newLink(angle));
    PARI::ParameterPtr centre = getProperty(ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION);
    if (centre.isNull()) {
        // The default of 0 puts the centre line in the middle, which makes updateTapering() halve
        // the length.
        centre = Seg::newFloatParameter(ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION, 0.0f, -1.0f, 1.0f);
    }
    addControlInput(ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION, Seg::newLink(centre));
    return true;
}

void CSegment::unlinkStitchCounter()
{
    removeControlInput(ParamId::SEW_STITCH_COUNTER_AMOUNT);
    removeStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP);
}

// The observer is withdrawn before the link is removed, because afterwards the link can no longer
// be found under its id.
void CSegment::unlinkLms()
{
    for (std::uint16_t id :
         {ParamId::SEW_LMS_CURRENT_LENGTH, ParamId::SEW_LMS_CORRECTION, ParamId::SEW_DYNAMIC_FEED_RANGE}) {
        const OperandPtr link = getControlInput(id);
        if (!link.isNull()) {
            link->removeControlLinkObserver(this);
        }
        removeControlInput(id);
    }
    // The mode link is not removed, since it may belong to an element above; the segment only
    // stops listening to it.
    const OperandPtr mode = findControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    if (!mode.isNull()) {
        mode->removeControlLinkObserver(this);
    }
    m_lengthObserver = nullptr;
}

void CSegment::unlinkSelectiveBalance()
{
    removeStateOutput(ParamId::SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y);
}

void CSegment::unlinkTapering()
{
    removeControlInput(ParamId::SEW_SEGMENT_LENGTH);
    removeControlInput(ParamId::SEW_SEGMENT_TAPERING_ANGLE);
    removeControlInput(ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION);
}

// Removes the links but keeps the map, so the segment can be linked again with the same
// references.
void CSegment::unlinkRefProperties()
{
    if (m_refPropertyMap == nullptr) {
        return;
    }
    for (std::uint32_t id : m_refPropertyMap->getIds()) {
        removeControlInput(static_cast<std::int32_t>(id));
    }
    // The map holds scale and offset under their segment ids, while the bound inputs carry these
    // other ids, so the loop above does not reach them.
    removeControlInput(ParamId::SEW_SCALE_X);
    removeControlInput(ParamId::SEW_SCALE_Y);
    removeControlInput(ParamId::SEW_OFFSET_X);
}

// ---- Reference properties ----

PARI::ParameterPtr CSegment::getProperty(std::uint16_t id) const
{
    // The segment's own property wins; a reference under the same id is used only when there is
    // none.
    PARI::ParameterPtr own = AElement::getProperty(id);
    if (!own.isNull()) {
        return own;
    }
    return refParameter(id);
}

PARI::ParameterPtr CSegment::refParameter(std::uint16_t id) const
{
    // Stored stitch data can put any operand into the map: only a property operation names a
    // parameter.
    const OperandPtr reference = getRefProperty(id);
    if (reference.isNull() || reference->getOperandType() != IOperand::ePropertyOperation) {
        return PARI::ParameterPtr();
    }
    return reference->getParameter();
}

// For callers that want to change the value without touching the parameter that getProperty()
// returns.
PARI::ParameterPtr CSegment::getPropertyCopy(std::uint16_t id) const
{
    const PARI::ParameterPtr property = getProperty(id);
    return property.isNull() ? PARI::ParameterPtr() : property->clone();
}

// Tells only that an entry exists. For a map entry that is no property operation this is true
// while getProperty() returns null, so the pointer still has to be checked.
bool CSegment::hasProperty(std::uint16_t id) const
{
    return AElement::hasProperty(id) || (m_refPropertyMap != nullptr && m_refPropertyMap->containsOperand(id));
}

OperandPtr CSegment::getRefProperty(std::uint16_t id) const
{
    return m_refPropertyMap == nullptr ? OperandPtr() : m_refPropertyMap->getOperand(id);
}

std::int32_t CSegment::getRefPropertyCount()
{
    return m_refPropertyMap == nullptr ? 0 : m_refPropertyMap->getCount();
}

bool CSegment::hasRefProperty(std::uint16_t id)
{
    return m_refPropertyMap != nullptr && m_refPropertyMap->containsOperand(id);
}

// The map is dropped together with its last entry, so a segment without references goes back to
// having no map at all.
void CSegment::removeRefProperty(std::uint16_t id)
{
    if (!hasRefProperty(id)) {
        return;
    }
    m_refPropertyMap->removeOperand(id);
    if (m_refPropertyMap->getCount() == 0) {
        m_refPropertyMap.reset();
    }
}

// Accepts only a property operation that already yields a parameter; anything else is refused and
// the map stays as it was. The map is created with the first accepted reference.
bool CSegment::setRefProperty(std::uint16_t id, const OperandPtr& operand)
{
    if (operand.isNull() || operand->getOperandType() != IOperand::ePropertyOperation ||
        operand->getParameter().isNull()) {
        return false;
    }
    if (m_refPropertyMap == nullptr) {
        m_refPropertyMap = std::make_unique<COperandMap>();
        m_refPropertyMap->setOperandFactory(getOperandFactory());
    }
    m_refPropertyMap->setOperand(id, operand);
    // Success is read back from the map and not simply assumed.
    return m_refPropertyMap->containsOperand(id);
}

// An empty map is ignored and does not clear existing references; any other map replaces them
// completely. The entries are not checked here as they are in setRefProperty(), which is why the
// methods that read them test the operand type.
void CSegment::setRefPropertyMap(const COperandMap& map)
{
    if (map.getCount() == 0) {
        return;
    }
    if (m_refPropertyMap == nullptr) {
        m_refPropertyMap = std::make_unique<COperandMap>();
    }
    *m_refPropertyMap = map;
}

void CSegment::acquireRefProperties(PARI::CParamIdKeySet& keys)
{
    // Cleared first, so a segment without references yields an empty set and not the caller's old
    // keys.
    keys.clear();
    if (m_refPropertyMap != nullptr) {
        m_refPropertyMap->getParameterIds(keys);
    }
}

namespace {

// The element a reference operand refers to; error 32 with the id when it cannot be found.
ElementPtr referencedElement(const OperandPtr& reference, std::uint16_t id)
{
    const ElementPtr element = reference->getElement();
    if (element.isNull()) {
        if (IErrorManager* errors = AElement::getErrorManager()) {
            errors->onError(kErrorOwnerNotFound, id);
        }
    }
    return element;
}

} // namespace

// Follows the reference to its element and returns that element's control input with the same id.
// Null can mean no usable reference, no element or no such input; only the missing element is
// reported from here.
OperandPtr CSegment::getRefControlInput(std::uint16_t id)
{
    const OperandPtr reference = getRefProperty(id);
    if (reference.isNull() || reference->getOperandType() != IOperand::ePropertyOperation) {
        return OperandPtr();
    }
    const ElementPtr element = referencedElement(reference, id);
    return element.isNull() ? OperandPtr() : element->getControlInput(id);
}

OperandPtr CSegment::getRefStateOutput(std::uint16_t id)
{
    const OperandPtr reference = getRefProperty(id);
    if (reference.isNull() || reference->getOperandType() != IOperand::ePropertyOperation) {
        return OperandPtr();
    }
    const ElementPtr element = referencedElement(reference, id);
    return element.isNull() ? OperandPtr() : element->getStateOutput(id);
}

// Replaces the segment's own links with those of the referenced elements, so that both follow the
// same values. The first reference that cannot be resolved ends the work with false, and links
// already replaced stay replaced until unlinkRefProperties() runs.
bool CSegment::linkRefProperties()
{
    if (m_refPropertyMap == nullptr) {
        return true;
    }
    const auto linkNotFound = [](std::int32_t id) {
        if (IErrorManager* errors = getErrorManager()) {
            errors->onError(kErrorLinkNotFound, id);
        }
        return false;
    };
    for (std::uint32_t key : m_refPropertyMap->getIds()) {
        const auto id = static_cast<std::uint16_t>(key);
        const OperandPtr reference = m_refPropertyMap->getOperand(key);
        // Stored stitch data can put anything into the map.
        if (reference.isNull() || reference->getOperandType() != IOperand::ePropertyOperation) {
            g_trace.line(TCSI::kTraceError,
                         "CSegment::linkRefProperties()  a reference property is no property operation: ", getTitle());
            return false;
        }
        // These were checked like all the others but are not bound here, because their control
        // inputs have ids different from the property ids.
        if (id == ParamId::SEW_SEGMENT_SCALE_X || id == ParamId::SEW_SEGMENT_SCALE_Y ||
            id == ParamId::SEW_SEGMENT_OFFSET_X) {
            continue;
        }
        const OperandPtr input = getRefControlInput(id);
        if (input.isNull()) {
            return linkNotFound(id);
        }
        // The segment's own link has to go first so that the other element's link can take its
        // place. The base class method is named explicitly, so no override in this class comes
        // into play.
        removeControlInput(id);
        AElement::addControlInput(id, input);
    }
    // In combination mode no scale or offset is bound, just as addMissingScaleProperties() adds
    // none.
    if (isCombinationMode()) {
        return true;
    }
    // Pairs each property id, which also names the state output, with the id of the control input
    // that belongs to it.
    const struct {
        std::uint16_t property;
        std::uint16_t input;
    } bindings[] = {
        {ParamId::SEW_SEGMENT_SCALE_X, ParamId::SEW_SCALE_X},
        {ParamId::SEW_SEGMENT_OFFSET_X, ParamId::SEW_OFFSET_X},
    };
    for (const auto& binding : bindings) {
        const OperandPtr reference = getRefProperty(binding.property);
        if (reference.isNull()) {
            continue;
        }
        const ElementPtr element = reference->getElement();
        // An element that cannot be found is a broken precondition here, not a reported error as
        // in referencedElement().
        TCSI_ASSERT(!element.isNull());
        const OperandPtr output = element->getStateOutput(binding.property);
        if (output.isNull()) {
            return linkNotFound(binding.property);
        }
        removeStateOutput(binding.property);
        // The output gets a new link on the other element's parameter, whereas the control input
        // further down is the other element's link itself.
        addStateOutput(binding.property, Seg::newLink(output->getParameter()));
        const OperandPtr input = element->getControlInput(binding.input);
        if (input.isNull()) {
            return linkNotFound(binding.input);
        }
        removeControlInput(binding.input);
        AElement::addControlInput(binding.input, input);
    }
    return true;
}

// Makes this segment the owner of all its reference operands, those for extents and offset as well
// as those in the map. Extent and offset references that are not set are skipped.
void CSegment::connectOperands()
{
    const ElementPtr self(this);
    for (const OperandPtr& operand : {m_refExtX, m_refExtY, m_refOffX}) {
        if (!operand.isNull()) {
            operand->setOwnerElement(self);
        }
    }
    if (m_refPropertyMap != nullptr) {
        m_refPropertyMap->setOwnerElement(self);
    }
}

namespace {

// The reference operands of a segment in the order they are asked: RefOffX, RefExtX, RefExtY,
// then the map's by id.
std::vector<OperandPtr> referenceOperands(const CSegment& segment, COperandMap* map)
{
    std::vector<OperandPtr> operands;
    for (const OperandPtr& operand : {segment.getRefOffX(), segment.getRefExtX(), segment.getRefExtY()}) {
        if (!operand.isNull()) {
            operands.push_back(operand);
        }
    }
    if (map != nullptr) {
        for (std::uint32_t id : map->getIds()) {
            operands.push_back(map->getOperand(id));
        }
    }
    return operands;
}

} // namespace

CElementPointer CSegment::ownPosition(const CElementPointer& position) const
{
    // Starts as a copy, so whatever else the given position holds is kept and only the three
    // numbers are replaced by the segment's own.
    CElementPointer own(position);
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    getElementNumbers(pattern, segment, action);
    own.setPatternNumber(pattern);
    own.setSegmentNumber(segment);
    own.setActionNumber(action);
    return own;
}

// Asks every reference operand and does not stop at the first hit, so owner is handed to all of
// them, in the fixed order of referenceOperands().
bool CSegment::isReferencing(const CElementPointer& position, CElementPointer& owner)
{
    const CElementPointer own = ownPosition(position);
    bool referencing = false;
    for (const OperandPtr& operand : referenceOperands(*this, m_refPropertyMap.get())) {
        if (operand->getReferenceAfterMove(position, own, owner)) {
            referencing = true;
        }
    }
    return referencing;
}

// One failure does not stop the loop: the remaining references are still resolved and the result
// only tells whether all succeeded. A segment without references returns true.
bool CSegment::resolveReferenceInformation(const CElementPointer& position, bool inserted)
{
    const CElementPointer own = ownPosition(position);
    bool resolved = true;
    for (const OperandPtr& operand : referenceOperands(*this, m_refPropertyMap.get())) {
        if (!operand->resolveReferenceInformation(own, position, inserted)) {
            resolved = false;
        }
    }
    return resolved;
}

// Works like resolveReferenceInformation() but needs no position: all operands are asked, and a
// single failure makes the result false.
bool CSegment::resolveReverseReferenceInformation()
{
    bool resolved = true;
    for (const OperandPtr& operand : referenceOperands(*this, m_refPropertyMap.get())) {
        if (!operand->resolveReverseReferenceInformation()) {
            resolved = false;
        }
    }
    return resolved;
}

} // namespace USP

// NOTE 1: A segment registers itself on links it creates and on links of its pattern and
// combination (the length-control mode, the accumulated length, the cutting space, the sewable
// range). The links do not own their observers, and the ancestors' links outlive an unlinked or
// deleted segment, so the segment remembers every link it observes and withdraws from all of them
// when it is unlinked and when it is destroyed.
