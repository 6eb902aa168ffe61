/*
 * Answers queries about the loaded stitch combination and hands other requests to the processor
 * fetched once from CUspManager. The tree queries share one route: currentCombination fetches the
 * root, getCurrentPosition supplies indices with -1 for "no position", and childAt steps down one
 * level at a time, turning a bad index into null. setMaxDifferenceCoords chooses between the
 * extents of the whole combination and those of the current pattern, and both paths scale through
 * scaleExtents. No combination or position is cached here, so each query sees the state the
 * processor reports at that moment.
 */
#include "stitch_processor/USP/processor/CDov2003Processor.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/processor/CSwcUSPErrorHandler.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace USP {

namespace {

// Set by getInstance and cleared by the destructor, so a null here means that no adaptor is alive.
CDov2003Processor* g_adaptor = nullptr;

constexpr const char* kNoCombination = "no combination loaded....";
constexpr std::int32_t kSequenceMarkType = 35;

// Leaves value untouched when it returns false, so callers must test the result before using the
// number. The isScalar test comes before getDouble so that only scalar variants are read as a
// number.
bool readValue(const PARI::ParameterConstPtr& parameter, double& value)
{
    if (parameter.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr variant = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (variant.isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getDouble();
    return true;
}

// An angle in degrees that turns the pattern at all.
bool isRotatedAngle(double angle)
{
    // The margin of 0.01 degrees at both ends treats angles next to zero or a full turn as
    // upright: 0.005 and 359.995 give false, 90 gives true.
    return angle > 0.01 && angle < 359.99;
}

// A null pattern or one without a readable type is no mark, which lets the sequence searches pass
// the result of childAt straight in. The type is stored as a double and truncated before the
// comparison, so 35.2 would still match 35.
bool isSequenceMark(const AElement* pattern)
{
    double type = 0.0;
    return pattern != nullptr && readValue(pattern->getProperty(ParamId::SEW_PATTERN_TYPE), type) &&
           static_cast<std::int32_t>(type) == kSequenceMarkType;
}

} // namespace

// Creation is unsynchronized, so first use has to stay on the one thread that works with the
// adaptor. The constructor asks CUspManager for its processor.
CDov2003Processor* CDov2003Processor::getInstance()
{
    if (g_adaptor == nullptr) {
        g_adaptor = new CDov2003Processor;
    }
    return g_adaptor;
}

CDov2003Processor* CDov2003Processor::existingInstance()
{
    return g_adaptor;
}

CDov2003Processor::CDov2003Processor() : m_processor(CUspManager::instance()->getProcessor())
{
    // The pointer is dereferenced without a check by the methods below, so a missing processor has
    // to show up here. It is borrowed: the destructor does not delete it.
    TCSI_ASSERT(m_processor != nullptr);
    m_errorHandler = std::make_unique<CSwcUSPErrorHandler>();
}

// Defined in this file because destroying the unique_ptr needs the complete CSwcUSPErrorHandler
// type, which the header only declares. The handler itself is destroyed after this body, when the
// members go.
CDov2003Processor::~CDov2003Processor()
{
    // Clearing the pointer lets existingInstance report null and a later getInstance build a new
    // adaptor instead of returning a deleted one.
    if (g_adaptor == this) {
        g_adaptor = nullptr;
    }
}

void CDov2003Processor::destroyInstance()
{
    // Called on the shared adaptor, this deletes the very object the method runs on, so nothing
    // may touch a member after this line and the caller must drop its pointer. The destructor
    // resets g_adaptor.
    delete g_adaptor;
}

// The result is a constant true, here and in the three other observer methods. It says nothing
// about what the processor did with the observer.
bool CDov2003Processor::addControlInputObserver(Observer* observer)
{
    m_processor->addControlInputObserver(observer);
    return true;
}

bool CDov2003Processor::addStateOutputObserver(Observer* observer)
{
    m_processor->addStateOutputObserver(observer);
    return true;
}

bool CDov2003Processor::removeControlInputObserver(Observer* observer)
{
    m_processor->removeControlInputObserver(observer);
    return true;
}

bool CDov2003Processor::removeStateOutputObserver(Observer* observer)
{
    m_processor->removeStateOutputObserver(observer);
    return true;
}

void CDov2003Processor::getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    m_processor->getControlInput(out, parameterId);
}

void CDov2003Processor::getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                        std::int32_t segment, std::int32_t action)
{
    m_processor->getControlInput(out, parameterId, pattern, segment, action);
}

// Builds the line level by level and stops at the first index that has no child, so the text
// describes the deepest position that exists. With pattern 2, segment 0 and action -1 it reads
// "title: C: Name  P: idx=   2  Rose  S: idx=   0  Stem", given those three titles. Without a
// combination the text keeps its old content.
void CDov2003Processor::describePosition(std::string& text, std::int32_t pattern, std::int32_t segment,
                                         std::int32_t action)
{
    const ElementPtr combination = currentCombination();
    if (combination.isNull()) {
        return;
    }
    text = "title: C: ";
    text += combination->getTitle();
    const AElement* element = combination.get();
    struct Level {
        const char* label;
        std::int32_t index;
    };
    for (const Level& level : {Level{"  P: idx=", pattern}, Level{"  S: idx=", segment}, Level{"  A: idx=", action}}) {
        element = childAt(element, level.index);
        if (element == nullptr) {
            return;
        }
        // Sixteen characters are enough for any 32-bit value: at most ten digits, a sign and the
        // terminator.
        char index[16];
        std::snprintf(index, sizeof index, "%4d", static_cast<int>(level.index));
        text += level.label;
        text += index;
        text += "  ";
        text += element->getTitle();
    }
}

// Writes the combination's speed to both outputs and ignores the third argument. Without a
// combination neither output is written, so the caller should preset them.
void CDov2003Processor::getMaxSpeed(std::int32_t& speed, std::int32_t& speedCopy, std::int32_t)
{
    const ElementPtr combination = currentCombination();
    if (combination.isNull()) {
        return;
    }
    speed = combination->getMaxSpeed();
    speedCopy = speed;
}

bool CDov2003Processor::getCombinationTitle(std::string& title)
{
    const ElementPtr combination = currentCombination();
    if (combination.isNull()) {
        // Unlike the pattern and segment titles, which stay untouched when missing, this one is
        // replaced by a text fit for display, and the false result marks it as a placeholder.
        title = kNoCombination;
        return false;
    }
    title = combination->getTitle();
    return true;
}

void CDov2003Processor::getCurrentPatternTitle(std::string& title)
{
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    getCurrentPosition(pattern, segment, action);
    // Without a position the index is still -1, which childAt rejects, so no separate test is
    // needed before the title is left alone.
    if (const AElement* element = childAt(currentCombination().get(), pattern); element != nullptr) {
        title = element->getTitle();
    }
}

void CDov2003Processor::getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    // The outputs are preset because the processor may have no position object. Callers in this
    // class rely on -1 then, since childAt answers it with null.
    pattern = -1;
    segment = -1;
    action = -1;
    if (IElementPosition* position = m_processor->getCurrentPosition(); position != nullptr) {
        position->getPosition(pattern, segment, action);
    }
}

void CDov2003Processor::getCurrentScaledExtendY(double& extentY)
{
    m_processor->getCurrentScaledExtendY(extentY);
}

void CDov2003Processor::getCurrentSegmentTitle(std::string& title)
{
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    getCurrentPosition(pattern, segment, action);
    // The inner childAt may return null, and the outer one accepts a null parent, so a missing
    // pattern and a missing segment end in the same way.
    if (const AElement* element = childAt(childAt(currentCombination().get(), pattern), segment); element != nullptr) {
        title = element->getTitle();
    }
}

// Searches backwards, starting with the given pattern itself, for a sequence mark and moves
// pattern to the index after it. With a mark at 3, a start at 5 gives 4 and true. When no mark is
// found pattern becomes 0 and the result is false, so false still comes with a usable start; only
// without a combination is pattern left as it was.
bool CDov2003Processor::findSequenceStart(std::int32_t& pattern)
{
    const ElementPtr combination = currentCombination();
    if (combination.isNull()) {
        return false;
    }
    if (pattern < 0) {
        pattern = 0;
        return false;
    }
    // The start is limited to the last child, so an index beyond the end searches from the end. An
    // empty combination starts at -1 and skips the loop.
    for (std::int32_t index = std::min(pattern, combination->getChildCount() - 1); index >= 0; --index) {
        if (isSequenceMark(childAt(combination.get(), index))) {
            pattern = index + 1;
            return true;
        }
    }
    pattern = 0;
    return false;
}

// Counterpart of findSequenceStart, searching forwards: with a mark at 8, a start at 5 gives 7 and
// true. Without a mark ahead, pattern becomes the last index and the result is false. An index at
// or past the child count also returns false but leaves pattern unchanged, so false alone does not
// tell the two cases apart.
bool CDov2003Processor::findSequenceEnd(std::int32_t& pattern)
{
    const ElementPtr combination = currentCombination();
    if (combination.isNull() || pattern >= combination->getChildCount()) {
        return false;
    }
    // A negative start is raised to 0 so that the search begins at the first pattern.
    pattern = std::max(pattern, std::int32_t{0});
    for (std::int32_t index = pattern; index < combination->getChildCount(); ++index) {
        if (isSequenceMark(childAt(combination.get(), index))) {
            pattern = index - 1;
            return true;
        }
    }
    pattern = combination->getChildCount() - 1;
    return false;
}

void CDov2003Processor::getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    m_processor->getMachineControlInput(out, parameterId);
}

// The floats are both input and output. They are copied into a PatternExtents, worked on there and
// copied back even when the result is false; in that case neither path has changed them, so the
// caller gets its own values back. In combination mode the incoming values also take part in the
// result, as the starting point of the maxima and minima. The four unnamed integers are ignored.
bool CDov2003Processor::setMaxDifferenceCoords(float& xDifference, float& xLow, float& xHigh, std::int32_t,
                                               std::int32_t, std::int32_t, std::int32_t, float& ffxLow, float& ffxHigh,
                                               float& yDifference, float& yLow, float& yHigh)
{
    PatternExtents outputs{xDifference, xLow, xHigh, ffxLow, ffxHigh, yDifference, yLow, yHigh};
    const bool result = m_processor->isCombinationMode() ? foldPatternExtents(outputs) : currentPatternExtents(outputs);
    xDifference = outputs.xDifference;
    xLow = outputs.xLow;
    xHigh = outputs.xHigh;
    ffxLow = outputs.ffxLow;
    ffxHigh = outputs.ffxHigh;
    yDifference = outputs.yDifference;
    yLow = outputs.yLow;
    yHigh = outputs.yHigh;
    return result;
}

CDov2003Processor::PatternExtents CDov2003Processor::extentsOf(AElement& pattern)
{
    // The initializers are matched by position, so their order has to follow the fields of
    // PatternExtents. All members are floats, and the compiler would not notice two swapped ones.
    return PatternExtents{pattern.getMaxStepX(), pattern.getMinX(),     pattern.getMaxX(), pattern.getMinFFX(),
                          pattern.getMaxFFX(),   pattern.getMaxStepY(), pattern.getMinY(), pattern.getMaxY()};
}

// X and Y are handled separately, and an axis without a readable factor keeps its values. An X
// factor of 0.5 turns a difference of 3, a low of -4 and a high of 6 into 1.5, -2 and 3. The two
// ffx values are not scaled on either axis.
void CDov2003Processor::scaleExtents(PatternExtents& extents, std::int32_t scaleX, std::int32_t scaleY,
                                     std::int32_t pattern, std::int32_t segment)
{
    PARI::ParameterConstPtr scale;
    double factor = 0.0;
    m_processor->getStateOutput(scale, scaleX, pattern, segment, -1);
    if (readValue(scale, factor)) {
        extents.xDifference = static_cast<float>(extents.xDifference * factor);
        extents.xLow = static_cast<float>(extents.xLow * factor);
        extents.xHigh = static_cast<float>(extents.xHigh * factor);
    }
    m_processor->getStateOutput(scale, scaleY, pattern, segment, -1);
    if (readValue(scale, factor)) {
        extents.yDifference = static_cast<float>(extents.yDifference * factor);
        extents.yLow = static_cast<float>(extents.yLow * factor);
        extents.yHigh = static_cast<float>(extents.yHigh * factor);
    }
}

// Widens the outputs to cover every pattern that can be reached. The X difference also considers
// the step between neighbouring patterns, not just the steps inside one. The result is true as
// soon as one pattern was folded in; an empty combination gives false.
bool CDov2003Processor::foldPatternExtents(PatternExtents& outputs)
{
    const ElementPtr combination = currentCombination();
    // Asked only with a combination loaded; without one there is nothing to report.
    if (combination.isNull()) {
        return false;
    }
    bool result = false;
    bool first = true;
    float lastX = 0.0f;
    for (std::int32_t index = 0; index < combination->getChildCount(); ++index) {
        AElement* pattern = childAt(combination.get(), index);
        if (pattern == nullptr) {
            traceMissingPattern(index, nullptr);
            // Skipping leaves lastX as it is, so the next gap is measured from the last pattern
            // that was present.
            continue;
        }
        PatternExtents extents = extentsOf(*pattern);
        scaleExtents(extents, ParamId::SEW_PATTERN_SCALE_X, ParamId::SEW_PATTERN_SCALE_Y, index, -1);
        // The distance from the end of the previous pattern to the start of this one. If the
        // previous ends at 4 and this one starts at -3, the gap is 7 and replaces a scaled
        // difference of 5. It is compared after scaling and is not scaled itself.
        const float gap = std::fabs(lastX - pattern->getFirstAbsoluteX());
        // The first pattern has no predecessor, and lastX is then just its initial 0, so its gap
        // must not count.
        if (gap > extents.xDifference && !first) {
            extents.xDifference = gap;
        }
        first = false;
        outputs.xDifference = std::max(outputs.xDifference, extents.xDifference);
        outputs.xHigh = std::max(outputs.xHigh, extents.xHigh);
        outputs.ffxHigh = std::max(outputs.ffxHigh, extents.ffxHigh);
        outputs.yDifference = std::max(outputs.yDifference, extents.yDifference);
        outputs.yHigh = std::max(outputs.yHigh, extents.yHigh);
        outputs.xLow = std::min(outputs.xLow, extents.xLow);
        outputs.ffxLow = std::min(outputs.ffxLow, extents.ffxLow);
        outputs.yLow = std::min(outputs.yLow, extents.yLow);
        result = true;
        // Has to follow the gap computation above, which still needs the end of the previous
        // pattern.
        lastX = pattern->getLastAbsoluteX();
    }
    return result;
}

// Overwrites the outputs with the extents of one pattern, where foldPatternExtents merges into
// them. Nothing is written before the pattern is found, so a false result leaves the outputs as
// they came in.
bool CDov2003Processor::currentPatternExtents(PatternExtents& outputs)
{
    const ElementPtr combination = currentCombination();
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    getCurrentPosition(pattern, segment, action);
    if (combination.isNull() || pattern < 0) {
        return false;
    }
    AElement* element = childAt(combination.get(), pattern);
    if (element == nullptr) {
        std::string title;
        getCurrentPatternTitle(title);
        traceMissingPattern(pattern, title.c_str());
        return false;
    }
    outputs = extentsOf(*element);
    // The segment scale is asked for at the current pattern and segment, whereas the combination
    // path uses the pattern scale at pattern level.
    scaleExtents(outputs, ParamId::SEW_SEGMENT_SCALE_X, ParamId::SEW_SEGMENT_SCALE_Y, pattern, segment);
    return true;
}

void CDov2003Processor::traceMissingPattern(std::int32_t index, const char* title)
{
    // Tested first so that no line is put together when warnings are switched off.
    if (!g_trace.isEnabled(TCSI::kTraceWarning)) {
        return;
    }
    // Without a title the line ends after "failed!!!" (a null text is left out).
    g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryProcessing,
                   "In \"CSewingController::setMaxDifferenceCoords()\"  =========>  "
                   "pCombination->getChildByNumber( ",
                   index, title == nullptr ? " )  failed!!!" : " )  failed!!!  Title: ", title);
}

// Fills in the counts from the top down and leaves -1 from the first level that cannot be
// resolved. In a combination of 4 patterns with the position on pattern 1, which has 3 segments,
// and no current segment, the result is 4, 3, -1. Until the processor reports itself processed,
// all three stay at -1.
void CDov2003Processor::getElementCounts(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions)
{
    patterns = -1;
    segments = -1;
    actions = -1;
    if (!m_processor->isProcessed()) {
        return;
    }
    const ElementPtr combination = currentCombination();
    if (combination.isNull()) {
        return;
    }
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    getCurrentPosition(pattern, segment, action);
    patterns = combination->getChildCount();
    const AElement* patternElement = pattern < patterns ? childAt(combination.get(), pattern) : nullptr;
    if (patternElement == nullptr) {
        return;
    }
    segments = patternElement->getChildCount();
    if (const AElement* segmentElement = segment < segments ? childAt(patternElement, segment) : nullptr;
        segmentElement != nullptr) {
        actions = segmentElement->getChildCount();
    }
}

// True means that no pattern contradicts pattern 0, whose recommendation is the reference.
// Patterns without a value are passed over: "A", none, "A" gives true and "A", while "A", "B"
// gives false and leaves text untouched. Without a combination the result is true as well, with
// text unchanged.
bool CDov2003Processor::getCommonPresserFootRecommendation(std::string& text)
{
    const ElementPtr combination = currentCombination();
    if (combination.isNull()) {
        return true;
    }
    const auto recommendationOf = [&](std::int32_t index, std::string& out) {
        const AElement* pattern = childAt(combination.get(), index);
        const PARI::ParameterPtr parameter =
            pattern == nullptr ? PARI::ParameterPtr() : pattern->getProperty(ParamId::KVD_PRESSER_FOOT_RECOMMENDATION);
        const PARI::VariantConstPtr value =
            parameter.isNull() ? PARI::VariantConstPtr() : parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (value.isNull()) {
            return false;
        }
        out = value->getString();
        return true;
    };
    std::string reference;
    recommendationOf(0, reference);
    for (std::int32_t index = 1; index < combination->getChildCount(); ++index) {
        std::string other;
        if (recommendationOf(index, other) && other != reference) {
            return false;
        }
    }
    text = reference;
    return true;
}

// Reads the property from the deepest element the indices reach. Position 2, -1, -1 reads pattern
// 2, and -1 as the pattern reads the combination itself. An index out of range ends the descent in
// the same way, so the property then comes from the parent and not from a null result.
PARI::ParameterConstPtr CDov2003Processor::getPropertyAt(std::int32_t pattern, std::int32_t segment,
                                                         std::int32_t action, std::int32_t parameterId)
{
    const ElementPtr combination = currentCombination();
    if (combination.isNull()) {
        return PARI::ParameterConstPtr();
    }
    const AElement* element = combination.get();
    for (std::int32_t index : {pattern, segment, action}) {
        const AElement* child = childAt(element, index);
        if (child == nullptr) {
            break;
        }
        // Moves down only after the child is known to exist, which keeps element non-null for the
        // read after the loop.
        element = child;
    }
    return element->getProperty(static_cast<std::uint16_t>(parameterId));
}

bool CDov2003Processor::reservedQuery(std::int32_t& first, std::int32_t& second, std::int32_t& third)
{
    return m_processor->reservedQuery(first, second, third);
}

void CDov2003Processor::getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    m_processor->getStateOutput(out, parameterId);
}

void CDov2003Processor::getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                       std::int32_t segment, std::int32_t action)
{
    m_processor->getStateOutput(out, parameterId, pattern, segment, action);
}

// The result is a constant true; only the index itself carries information.
bool CDov2003Processor::getLastPatternIndex(std::int32_t& last)
{
    last = m_processor->getLastPatternIndex();
    return true;
}

bool CDov2003Processor::getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment,
                                                MSBI::CSewCombinationStitches* stitches,
                                                const PARI::ParameterConstPtr& ranges, bool* inRange,
                                                std::int32_t third, std::int32_t fourth)
{
    return m_processor->getVisualStitchSnapshot(pattern, segment, stitches, ranges, inRange, third, fourth);
}

// Asks whether the pattern has one of the switch properties at all, not whether the switch is on.
bool CDov2003Processor::hasPatternFunctionSwitch(std::int32_t pattern)
{
    const AElement* element = childAt(currentCombination().get(), pattern);
    if (element == nullptr) {
        return false;
    }
    for (std::uint16_t id : {ParamId::SEW_MANUAL_IS_ACTIVE, ParamId::SEW_LMS_IS_ACTIVE,
                             ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, ParamId::SEW_MM_COUNTER_IS_ACTIVE}) {
        if (element->hasProperty(id)) {
            return true;
        }
    }
    return false;
}

// An angle on the combination turns all its patterns, so it is tested first and settles the
// answer. Otherwise the current pattern alone is tested, or each pattern until one is rotated.
// With currentPatternOnly and no position the index is -1 and the result is false.
bool CDov2003Processor::isRotated(bool currentPatternOnly)
{
    const ElementPtr combination = currentCombination();
    if (combination.isNull()) {
        return false;
    }
    PARI::ParameterConstPtr angle;
    double value = 0.0;
    m_processor->getControlInput(angle, ParamId::SEW_COMBINATION_ORIENTATION_ANGLE);
    if (readValue(angle, value) && isRotatedAngle(value)) {
        return true;
    }
    if (currentPatternOnly) {
        std::int32_t pattern = -1;
        std::int32_t segment = -1;
        std::int32_t action = -1;
        getCurrentPosition(pattern, segment, action);
        return isPatternRotated(combination.get(), pattern);
    }
    for (std::int32_t index = 0; index < combination->getChildCount(); ++index) {
        if (isPatternRotated(combination.get(), index)) {
            return true;
        }
    }
    return false;
}

bool CDov2003Processor::isPatternRotated(const AElement* combination, std::int32_t pattern)
{
    const AElement* element = childAt(combination, pattern);
    if (element == nullptr) {
        return false;
    }
    // The mere presence of this property counts as rotation, whatever the angle of the pattern.
    if (element->hasProperty(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION)) {
        return true;
    }
    PARI::ParameterConstPtr angle;
    double value = 0.0;
    m_processor->getControlInput(angle, ParamId::SEW_PATTERN_ORIENTATION_ANGLE, pattern, -1, -1);
    return readValue(angle, value) && isRotatedAngle(value);
}

bool CDov2003Processor::isAtFirstStitch()
{
    IElementPosition* position = m_processor->getCurrentPosition();
    return position != nullptr && position->isAtFirstStitch();
}

void CDov2003Processor::getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    m_processor->getSequenceJumpTarget(pattern, segment, action);
}

bool CDov2003Processor::isProcessed()
{
    return m_processor->isProcessed();
}

bool CDov2003Processor::isSidewayMotionRequired()
{
    return m_processor->isSidewayMotionRequired();
}

bool CDov2003Processor::isSkipOrRotationRequired()
{
    return m_processor->isSkipOrRotationRequired();
}

bool CDov2003Processor::process(bool force)
{
    return m_processor->process(force);
}

void CDov2003Processor::reset()
{
    m_processor->reset();
}

bool CDov2003Processor::rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    // The processed test comes first and short-circuits, so the processor is never asked to rewind
    // an unprocessed combination and the caller gets false.
    return m_processor->isProcessed() && m_processor->rewind(pattern, segment, action);
}

bool CDov2003Processor::setControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool update,
                                            bool force)
{
    return m_processor->setControlLinkRange(parameter, notify, update, force);
}

bool CDov2003Processor::setControlLinkRange(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                            std::int32_t segment, std::int32_t action, bool notify, bool update,
                                            bool force)
{
    return m_processor->setControlLinkRange(parameter, pattern, segment, action, notify, update, force);
}

bool CDov2003Processor::setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update,
                                            bool force, std::int32_t layer)
{
    return m_processor->setControlLinkValue(parameter, notify, update, force, layer);
}

bool CDov2003Processor::setControlLinkValue(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                            std::int32_t segment, std::int32_t action, bool notify, bool update,
                                            bool force, std::int32_t layer)
{
    return m_processor->setControlLinkValue(parameter, pattern, segment, action, notify, update, force, layer);
}

void CDov2003Processor::setPatternBreakEnabled(bool enabled)
{
    m_processor->setPatternBreakEnabled(enabled);
}

void CDov2003Processor::reinitialize(bool observeTemporaryBreaks)
{
    m_processor->reinitialize(observeTemporaryBreaks);
}

// Does nothing when the combination, the pattern or the segment is missing, and the caller is not
// told.
void CDov2003Processor::applyLengthControlAt(std::int32_t pattern, std::int32_t segment)
{
    if (AElement* element = childAt(childAt(currentCombination().get(), pattern), segment); element != nullptr) {
        element->applyLengthControl();
    }
}

// Fetches the combination anew on each call. A method that uses it several times should hold one
// result, as the loops above do, so that its count and its children come from the same
// combination.
ElementPtr CDov2003Processor::currentCombination()
{
    ElementPtr combination;
    m_processor->getCombination(combination);
    return combination;
}

// Accepting a null parent lets calls be nested, and rejecting negative indices makes -1 usable as
// "none" throughout the class. The returned pointer is not owned by the caller.
AElement* CDov2003Processor::childAt(const AElement* parent, std::int32_t index)
{
    if (parent == nullptr || index < 0 || index >= parent->getChildCount()) {
        return nullptr;
    }
    return parent->getChild(index).get();
}

} // namespace USP
