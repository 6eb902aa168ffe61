/*
 * Stores, checks, measures and resets a pattern, mostly by asking its segments in sewing order and
 * merging their answers. The extents calculation fills the bounding box and the start point, from
 * which the ascender, the descender and the design range are then read, so it has to run before
 * them. The repeat and offset answers come from the pattern's properties. Values meant for the
 * machine leave through the parameter notifier, switched-off ones as changed clones, and without a
 * notifier nothing is published.
 */
#include "stitch_processor/USP/elements/CPattern.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/IParameterNotifier.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <cmath>

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CPattern, __LINE__)

namespace {

constexpr std::int32_t kErrorNoSegment = 10;
constexpr std::int32_t kPatternTypeBalanceOffsets = 44;
constexpr std::int32_t kOffsetLimit = 1000000;

} // namespace

SERI::IInputStreamer& CPattern::readFrom(SERI::IInputStreamer& streamer)
{
    // The offset properties depend on the pattern type, which is itself a stored property, so they
    // can be chosen only after a successful read. The streamer is returned in either case.
    if (readStoredElement(streamer, "A stored pattern holds a child that is not a segment: ")) {
        appendPatternOffsetProperties();
    }
    return streamer;
}

void CPattern::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleAttribute<std::string> title("Title", &m_title, true);
    context.addSimple(title);
    addPropertiesAndChildren(context);
}

bool CPattern::isMirroredVertical(bool inherited)
{
    std::int32_t own = 0;
    readCurrentLong(getProperty(ParamId::SEW_PATTERN_MIRROR_VERTICAL), own);
    const bool mirrored = own != 0;
    if (!inherited) {
        return mirrored;
    }
    // Comparing with != is an exclusive or: a mirrored pattern under a mirrored parent yields
    // false, since the two mirrorings cancel out, while exactly one of them yields true.
    return mirrored != (getParent() != nullptr && getParent()->isMirroredVertical(true));
}

void CPattern::appendPatternOffsetProperties()
{
    std::int32_t type = 0;
    if (!readCurrentLong(getProperty(ParamId::SEW_PATTERN_TYPE), type)) {
        return;
    }
    // Type 44 selects the balance ids for both X and Y, and type 43, for example, the plain ones;
    // the two kinds are never mixed in one call.
    const bool balance = type == kPatternTypeBalanceOffsets;
    for (std::uint16_t id :
         {balance ? ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X : ParamId::SEW_CHANGE_PATTERN_OFFSET_X,
          balance ? ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y : ParamId::SEW_CHANGE_PATTERN_OFFSET_Y}) {
        // Only a missing property is added, so a stored offset keeps its value and a second call
        // changes nothing.
        if (getProperty(id).isNull()) {
            setProperty(
                PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                                        PARI::VariantPtr(new PARI::CVariant(-kOffsetLimit)),
                                                        PARI::VariantPtr(new PARI::CVariant(kOffsetLimit)))));
        }
    }
}

bool CPattern::hasShiftedBaseline() const
{
    const PARI::ParameterPtr shifted = getProperty(ParamId::SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE);
    // Asked before the value is fetched, because the parameter and its value are dereferenced
    // below. A value that is not scalar also counts as no shifted baseline.
    if (!PARI::CParameter::hasValue(shifted, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    const PARI::VariantConstPtr value = shifted->getValue(PARI::CParameter::eTemporaryLayer, true);
    return value->isScalar() && value->getBool();
}

// With a box from X -2 to 8 and a start point at X 1, the ascender is 10 without a shifted
// baseline and 7 with one; the descender is then 3, so that both again add up to the box's width.
double CPattern::getAscender()
{
    if (hasShiftedBaseline()) {
        return static_cast<double>(m_boundingBox.getRight()) - m_startPoint.x;
    }
    return static_cast<double>(m_boundingBox.getRight()) - m_boundingBox.getLeft();
}

double CPattern::getDescender()
{
    const PARI::ParameterPtr baseline = getProperty(ParamId::SEW_BASELINE_POSITION);
    // A baseline position given as a property takes precedence over the geometry. One without a
    // value, or with a value that is not scalar, falls through to the start point calculation.
    if (PARI::CParameter::hasValue(baseline, PARI::CParameter::eTemporaryLayer, true)) {
        const PARI::VariantConstPtr value = baseline->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (value->isScalar()) {
            return value->getDouble();
        }
    }
    if (hasShiftedBaseline()) {
        return static_cast<double>(m_startPoint.x) - m_boundingBox.getLeft();
    }
    return 0.0;
}

double CPattern::getBaselinePosition()
{
    USP_TRACE_AND_STOP("CPattern::getBaselinePosition()  do not use this....eliminate it!!");
}

void CPattern::getDesignRange(double& min, double& max)
{
    min = m_boundingBox.getLeft();
    max = m_boundingBox.getRight();
}

std::int32_t CPattern::getRepeatCount()
{
    return readRepeatCount(ParamId::SEW_PATTERN_REPEAT_COUNT);
}

std::int32_t CPattern::getRepeatCountRemainder()
{
    return readRepeatRemainder(ParamId::SEW_PATTERN_REPEAT_REMAINDER, ParamId::SEW_PATTERN_REPEAT_COUNT);
}

bool CPattern::hasUserSettings() const
{
    return hasOwnOrChildUserSettings();
}

bool CPattern::hasExtentReferences() const
{
    for (const AElement* segment : m_children) {
        if (segment == nullptr) {
            return false;
        }
        if (segment->hasExtentReferences()) {
            return true;
        }
    }
    return false;
}

ElementPtr CPattern::makeDeepCopy() const
{
    // The version is not taken over: the copy keeps the 2 every new pattern starts with. The
    // properties and segments are added by completeCopy, which also turns the raw pointer into the
    // returned ElementPtr.
    auto* copy = new CPattern(0.0f, 0.0f, m_title);
    copy->m_objectId = m_objectId;
    return completeCopy(copy);
}

bool CPattern::checkConsistency()
{
    if (getChildCount() >= 1) {
        return true;
    }
    // The error manager is optional; without one the pattern still fails the check, only
    // unreported.
    if (IErrorManager* errors = getErrorManager()) {
        errors->onError(kErrorNoSegment, m_title.c_str());
    }
    return false;
}

bool CPattern::checkInitialization()
{
    if (!checkProcessed("Pattern")) {
        return false;
    }
    // The scales are taken over before the offset, and the offset only if the scales succeeded.
    // Neither outcome changes the answer, which depends on checkProcessed alone.
    if (!m_specialCombinationPattern && synchronizeCombinationScale()) {
        synchronizeCombinationOffsetX();
    }
    return true;
}

bool CPattern::calculateExtents()
{
    // A largest X step of 0 or more marks the extents as calculated. Whoever changes the geometry
    // has to set it to -1, or the old box, end point and extremes stay in use.
    if (m_maxStepX >= 0.0f) {
        return true;
    }
    m_boundingBox.clear();
    startExtents();
    // Sum of the end points of the segments handled so far, which is where the next segment begins
    // relative to the first.
    CFloatPoint endSum;
    float previousLastY = 0.0f;
    bool first = true;
    for (AElement* segment : m_children) {
        if (segment == nullptr || !segment->calculateExtents()) {
            return false;
        }
        m_maxSpeed = std::min(m_maxSpeed, segment->getMaxSpeed());
        if (first) {
            segment->getStartPoint(m_startPoint);
        }
        // The jump between two segments counts whatever its direction: a last Y of 5 followed by a
        // first Y of 7 or of 3 gives a step of 2. For the first segment the jump is measured from
        // Y 0.
        m_maxStepY = std::max(m_maxStepY, std::fabs(previousLastY - segment->getFirstAbsoluteY()));
        CFloatRect box;
        segment->getBoundingBox(box);
        // The box has to be moved before it is merged, as each segment reports it relative to its
        // own beginning. endSum must not yet contain this segment's end point, which is why it is
        // raised further down.
        box.translate(endSum);
        m_boundingBox.include(box);
        if (m_maxStepX < segment->getMaxStepX()) {
            setMaxStepX(segment->getMaxStepX());
        }
        m_maxFFXRange = std::max(m_maxFFXRange, segment->getMaxFFXRange());
        m_maxStepY = std::max(m_maxStepY, segment->getMaxStepY());
        // The first segment's value replaces whatever the field holds instead of being compared
        // with it; a minimum field holding 0 would otherwise hide a true minimum of 3.
        m_maxX = first ? segment->getMaxX() : std::max(m_maxX, segment->getMaxX());
        m_maxY = first ? segment->getMaxY() : std::max(m_maxY, segment->getMaxY());
        m_maxFFX = first ? segment->getMaxFFX() : std::max(m_maxFFX, segment->getMaxFFX());
        m_minX = first ? segment->getMinX() : std::min(m_minX, segment->getMinX());
        m_minY = first ? segment->getMinY() : std::min(m_minY, segment->getMinY());
        m_minFFX = first ? segment->getMinFFX() : std::min(m_minFFX, segment->getMinFFX());
        CFloatPoint end;
        segment->getEndPoint(end);
        endSum.x += end.x;
        endSum.y += end.y;
        m_hasSkippedActions = m_hasSkippedActions || segment->hasSkippedActions();
        previousLastY = segment->getLastAbsoluteY();
        first = false;
    }
    // Segments ending at (2, 5) and (1, 4) with a start X of 0.5 give the end point (3.5, 9). The
    // start point adds to X only.
    m_endPoint = CFloatPoint{endSum.x + m_startPoint.x, endSum.y};
    return true;
}

void CPattern::findCoordinateExtremaX(double& largestNegative, double& smallestPositive, double& mostNegative,
                                      double& mostPositive, std::int32_t unused, std::int32_t segmentIndex)
{
    mergeCoordinateExtrema(false, largestNegative, smallestPositive, mostNegative, mostPositive, unused, segmentIndex);
}

void CPattern::findCoordinateExtremaY(double& largestNegative, double& smallestPositive, double& mostNegative,
                                      double& mostPositive, std::int32_t unused, std::int32_t segmentIndex)
{
    mergeCoordinateExtrema(true, largestNegative, smallestPositive, mostNegative, mostPositive, unused, segmentIndex);
}

void CPattern::mergeCoordinateExtrema(bool alongY, double& largestNegative, double& smallestPositive,
                                      double& mostNegative, double& mostPositive, std::int32_t unused,
                                      std::int32_t segmentIndex)
{
    // The same four values run through all segments, so each one continues from the result of
    // those before it. They start apart from the caller's values, which are touched only by the
    // merge at the end.
    double running[4] = {-100.0, 100.0, 0.0, 0.0};
    for (AElement* segment : m_children) {
        TCSI_ASSERT(segment != nullptr);
        if (alongY) {
            segment->findCoordinateExtremaY(running[0], running[1], running[2], running[3], unused, segmentIndex);
        } else {
            segment->findCoordinateExtremaX(running[0], running[1], running[2], running[3], unused, segmentIndex);
        }
    }
    // The negative value closest to zero wins: -3 from the caller and -5 from the segments leave
    // -3. The starting limits take part too, so a pattern without segments turns a caller's -250
    // into -100.
    largestNegative = std::max(largestNegative, running[0]);
    smallestPositive = std::min(smallestPositive, running[1]);
    mostNegative = std::min(mostNegative, running[2]);
    mostPositive = std::max(mostPositive, running[3]);
}

std::int32_t CPattern::getRepeatCountSnapshot(double&)
{
    std::int32_t snapshot = 1;
    std::int32_t count = 0;
    // A count of 4 yields 4 and a count of 0 stays 0 here, unlike in getRepeatCount, which reads 0
    // as 9999.
    if (!isCombinationMode() && readCurrentLong(getProperty(ParamId::SEW_PATTERN_REPEAT_COUNT), count)) {
        snapshot = count;
    }
    // Tested last so that an initial width overrides the count just read.
    if (hasInitialWidth()) {
        snapshot = 1;
    }
    return snapshot;
}

void CPattern::configureSecuringStitches()
{
    const PARI::ParameterPtr securing = getProperty(ParamId::SEW_INSERT_SECURING_STITCHES);
    if (!securing.isNull()) {
        publishSwitchedOff(securing);
    }
}

void CPattern::prepare()
{
    // The lengths are reset before the function chain is looked up, so this also happens for a
    // pattern that has no such input.
    resetLmsLength();
    resetAccumulatedLength();
    const OperandPtr chain = getControlInput(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE);
    if (chain.isNull()) {
        return;
    }
    const PARI::ParameterPtr active = chain->getParameter();
    if (PARI::CParameter::hasValue(active, PARI::CParameter::eTemporaryLayer, true)) {
        publishSwitchedOff(active);
    }
}

void CPattern::resetAccumulatedLength()
{
    for (AElement* segment : m_children) {
        TCSI_ASSERT(segment != nullptr);
        segment->resetAccumulatedLength();
    }
}

void CPattern::resetLmsLength()
{
    for (AElement* segment : m_children) {
        TCSI_ASSERT(segment != nullptr);
        segment->resetLmsLength();
        const RepeatConditionPtr condition = segment->getMyRepeatCondition();
        if (!condition.isNull()) {
            // Clears the latch left by an earlier run. Segments without a repeat condition have
            // just their length reset.
            condition->setFinished(false);
        }
    }
}

void CPattern::forwardRepeatRemainder()
{
    if (m_parameterNotifier != nullptr && !getStateOutput(ParamId::SEW_PATTERN_REPEAT_REMAINDER).isNull()) {
        // Just the id is passed on, not a value.
        m_parameterNotifier->notifyStateOutputChanged(ParamId::SEW_PATTERN_REPEAT_REMAINDER);
    }
}

bool CPattern::rewindSelf()
{
    resetLmsLength();
    resetAccumulatedLength();
    const OperandPtr sequences = getControlInput(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES);
    if (sequences.isNull()) {
        return true;
    }
    const PARI::ParameterPtr count = sequences->getParameter();
    // Both the parameter and its maximum may be absent, and then the count stays as it is. With a
    // maximum of 3 the TEMP value becomes 3.
    if (!count.isNull() && !count->getMaxValue().isNull()) {
        count->setTempValue(count->getMaxValue()->getLong());
    }
    return true;
}

void CPattern::publishSwitchedOff(const PARI::ParameterPtr& parameter)
{
    if (m_parameterNotifier == nullptr) {
        return;
    }
    // The TEMP value is set on a clone so that the pattern's own parameter keeps its setting. The
    // parameter must not be null; both callers check this beforehand.
    const PARI::ParameterPtr copy = parameter->clone();
    copy->setTempValue(false);
    m_parameterNotifier->notifyControlLinkValue(copy, true, true, -1, -1, -1);
}

} // namespace USP

// NOTE 1: The extents of a pattern: its segments are sewn one after the other, so each segment's
// bounding box is moved by the sum of the end points before it; the end point is that sum plus
// the first segment's start X. The Y step between segments (last Y of one, first absolute Y of
// the next) counts towards the largest Y step. The other extremes are the segments' extremes.
// Max speed is the own SEW_MAX_SPEED when it has a value, lowered by any segment's.
