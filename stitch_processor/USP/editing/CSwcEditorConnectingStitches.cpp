/*
 * Turns the offsets of a pattern into the length and direction of the connection patterns next to
 * it, inserting such patterns where they are lacking. While an object lives, the element-tree
 * editor holds the supplier's combination, and the destructor puts the earlier one back. A changed
 * offset flows from applyParameterChange through ensureConnectionPatterns, which settles the child
 * numbers, into setConnectionVector, which writes the result. The connection behind a moved
 * pattern gets the opposite shift, so later patterns keep their place. updateConnectionPatterns
 * rewrites connections from stored offsets, and prepareRemovePattern passes a pattern's offset on
 * before it is removed.
 */
#include "stitch_processor/USP/editing/CSwcEditorConnectingStitches.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplier.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/supply/IStitchManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <cmath>

namespace USP {

namespace {

constexpr std::int32_t kConnectionTemp = PARI::CParameter::eTemporaryLayer;

// The value of the parameter (TEMP with fall-through) as long; false without one.
bool connectionValue(const PARI::ParameterConstPtr& parameter, std::int32_t& value)
{
    if (!PARI::CParameter::hasValue(parameter, kConnectionTemp, true)) {
        return false;
    }
    value = parameter->getValue(kConnectionTemp, true)->getLong();
    return true;
}

// The element's own value of the id as long; false without element, property or value.
bool connectionOwnLong(const ElementPtr& element, std::uint16_t id, std::int32_t& value)
{
    return !element.isNull() && connectionValue(PARI::ParameterConstPtr(element->getProperty(id)), value);
}

// The own value of the id, 0 without one.
std::int32_t connectionOwnLongOrZero(const ElementPtr& element, std::uint16_t id)
{
    // connectionOwnLong writes to value only on success, so this start value is what a missing
    // element, property or value yields.
    std::int32_t value = 0;
    connectionOwnLong(element, id, value);
    return value;
}

// The element's pattern type; 0 without element or value.
std::int32_t connectionPatternType(const ElementPtr& element)
{
    return connectionOwnLongOrZero(element, ParamId::SEW_PATTERN_TYPE);
}

bool isConnectionPattern(const ElementPtr& element)
{
    return connectionPatternType(element) == CSwcEditorConnectingStitches::kConnectionPatternType;
}

// Stores the value in the TEMP layer of the element's own property of the id, when that has a
// value; answers whether it had one.
bool storeConnectionOwnLong(const ElementPtr& element, std::uint16_t id, std::int32_t value)
{
    if (element.isNull()) {
        return false;
    }
    const PARI::ParameterPtr property = element->getProperty(id);
    if (!PARI::CParameter::hasValue(property, kConnectionTemp, true)) {
        return false;
    }
    // An element that has no value of its own is not given one. Callers use this to write offsets
    // without first asking which patterns carry them.
    property->setTempValue(value);
    element->setProperty(property);
    return true;
}

// Adds the delta to the element's own value of the id when it has one; value is the sum then,
// else 0.
std::int32_t shiftConnectionOwnLong(const ElementPtr& element, std::uint16_t id, std::int32_t delta)
{
    std::int32_t value = 0;
    if (!connectionOwnLong(element, id, value)) {
        return 0;
    }
    value += delta;
    // The sum is written back to the same element, so calling this twice shifts twice. Without an
    // own value nothing is stored and the caller goes on with 0, whatever the delta.
    storeConnectionOwnLong(element, id, value);
    return value;
}

// TEMP := temp and DEFAULT := a new float of fallback, when the property has a value.
bool storeConnectionFloatPair(const PARI::ParameterPtr& property, double temp, double fallback)
{
    if (!PARI::CParameter::hasValue(property, kConnectionTemp, true)) {
        return false;
    }
    // The two layers hold different things on purpose: TEMP takes the value with the balance
    // added, DEFAULT the one from the plain offset. Both are narrowed to float.
    property->setTempValue(static_cast<float>(temp));
    property->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(static_cast<float>(fallback))));
    return true;
}

// The threshold only chooses the trace level and the wording; it does not limit or refuse the
// move.
void traceConnectionMove(std::int32_t delta, std::int32_t threshold, const char* name)
{
    const bool huge = delta >= threshold;
    const std::int32_t level = huge ? TCSI::kTraceWarning : TCSI::kTraceInfo;
    if (!g_trace.isEnabled(level)) {
        return;
    }
    g_trace.lineIn(level, TCSI::kCategoryIn, "  ====> ", huge ? "huge DragAndDrop-Move    " : "", name, delta);
}

} // namespace

CSwcEditorConnectingStitches::CSwcEditorConnectingStitches(CSwcCombinationSupplier* supplier,
                                                           IStitchManager* stitchManager)
    : CSwcEditor(supplier, stitchManager)
{
    if (IElementTreeEditor* editor = elementTreeEditor(); editor != nullptr) {
        // The current combination must be saved before it is replaced on the next line. From then
        // on the base class lookups, which start at the editor's combination, reach the supplier's
        // patterns.
        setSavedCombination(editor->getCombination());
        editor->setCombination(supplier->getCombination());
    }
}

CSwcEditorConnectingStitches::~CSwcEditorConnectingStitches()
{
    if (IElementTreeEditor* editor = elementTreeEditor(); editor != nullptr) {
        // Puts back what the constructor saved. If two of these objects are alive together, they
        // have to be destroyed in reverse order of construction, or the editor is left with the
        // supplier's combination.
        editor->setCombination(getSavedCombination());
    }
}

// The answer is false on both ways out, so the outcome has to be read from the reference
// arguments. The early return leaves all four as they were.
bool CSwcEditorConnectingStitches::applyParameterChange(PARI::ParameterConstPtr& changed, bool& structureChanged,
                                                        std::int32_t& first, std::int32_t& second)
{
    std::int32_t changedValue = 0;
    IProcessor* sewing = processor();
    if (!connectionValue(changed, changedValue) || sewing == nullptr) {
        return false;
    }
    // When this is set, the patterns behind the moved one travel along: no connection behind it is
    // inserted or looked for, and the following pattern's offset is not corrected.
    bool several = false;
    PARI::ParameterConstPtr multiMove;
    sewing->getMachineControlInput(multiMove, ParamId::SEW_MULTI_PATTERN_MOVE);
    if (PARI::CParameter::hasValue(multiMove, kConnectionTemp, true)) {
        several = multiMove->getValue(kConnectionTemp, true)->getBool();
    }

    // Stays -1 when there is no current position; ensureConnectionPatterns then returns at once
    // without inserting anything.
    std::int32_t current = -1;
    if (IElementPosition* position = sewing->getCurrentPosition(); position != nullptr) {
        std::int32_t segment = -1;
        std::int32_t action = -1;
        position->getPosition(current, segment, action);
    }
    const ElementPtr combination = treeCombination();
    // Counted before connection patterns can be inserted; the comparison at the end depends on
    // this order.
    const std::int32_t patternsBefore = combination.isNull() ? 0 : combination->getChildCount();

    const ElementPtr moved = combination.isNull() ? ElementPtr() : combination->getChild(current);
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t balanceX = 0;
    std::int32_t balanceY = 0;
    std::int32_t deltaX = 0;
    std::int32_t deltaY = 0;
    if (!moved.isNull()) {
        offsetX = connectionOwnLongOrZero(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_X);
        offsetY = connectionOwnLongOrZero(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y);
        balanceX = connectionOwnLongOrZero(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X);
        balanceY = connectionOwnLongOrZero(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y);
        // The default is set first because the callback may be missing; an existing one gets the
        // variable by reference and can replace it.
        std::int32_t threshold = kDefaultMoveThreshold;
        if (USPI::IUniversalSewingProcessorUserCB* callback = stitchManager()->getItsIUniversalSewingProcessorUserCB();
            callback != nullptr) {
            callback->getSpareValue(threshold);
        }
        // Only the two offsets produce a delta, since only they shift the patterns that follow.
        // The balances affect just the connection in front of the moved pattern.
        switch (changed->getId()) {
        case ParamId::SEW_CHANGE_PATTERN_OFFSET_X:
            // Taken before offsetX is overwritten below. With an old offset of 500 and a new one
            // of 800 the delta is 300.
            deltaX = changedValue - offsetX;
            traceConnectionMove(deltaX, threshold, "delta SEW_CHANGE_PATTERN_OFFSET_X = ");
            offsetX = changedValue;
            storeConnectionOwnLong(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_X, offsetX);
            break;
        case ParamId::SEW_CHANGE_PATTERN_OFFSET_Y:
            deltaY = changedValue - offsetY;
            traceConnectionMove(deltaY, threshold, "delta SEW_CHANGE_PATTERN_OFFSET_Y = ");
            offsetY = changedValue;
            storeConnectionOwnLong(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, offsetY);
            break;
        case ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X:
            balanceX = changedValue;
            storeConnectionOwnLong(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, balanceX);
            break;
        case ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y:
            balanceY = changedValue;
            storeConnectionOwnLong(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, balanceY);
            break;
        default:
            break;
        }
    }

    // Can raise current, because a connection inserted in front moves the pattern up by one; moved
    // still refers to the same element. first and second are written only when a connection is
    // found, so they must come in negative for the checks below to skip them.
    ensureConnectionPatterns(combination, first, current, second, several);

    if (offsetX == 0 && offsetY == 0) {
        storeConnectionOwnLong(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_X, 0);
        storeConnectionOwnLong(moved, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, 0);
        if (!several && !combination.isNull()) {
            std::int32_t next = current;
            // Looks for the nearest following pattern that has both offset properties. The limit
            // of five steps ends the search when none of the patterns reached has them.
            for (std::int32_t step = 0; step < 5; ++step) {
                stepToNextPattern(next, combination);
                const ElementPtr reached = combination->getChild(next);
                if (!reached.isNull() && reached->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_X) &&
                    reached->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_Y)) {
                    break;
                }
            }
            const ElementPtr reached = combination->getChild(next);
            storeConnectionOwnLong(reached, ParamId::SEW_CHANGE_PATTERN_OFFSET_X, 0);
            storeConnectionOwnLong(reached, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, 0);
        }
    }

    if (!combination.isNull() && first >= 0) {
        if (const ElementPtr before = combination->getChild(first); !before.isNull()) {
            // The connection in front carries the whole offset of the moved pattern, not just the
            // change, together with the balances.
            setConnectionVector(offsetX, offsetY, before, first, balanceX, balanceY);
        }
    }
    if (!combination.isNull() && second >= 0 && !several) {
        if (const ElementPtr after = combination->getChild(second); !after.isNull()) {
            // The following pattern's offset counts from the moved one, so it is reduced by the
            // move. If the moved pattern goes 300 further and the following one had 1000, it now
            // gets 700, and the connection between them is set to that.
            std::int32_t next = second;
            stepToNextPattern(next, combination);
            if (const ElementPtr following = combination->getChild(next); !following.isNull()) {
                // The patterns after the moved one stay where they were.
                const std::int32_t newX =
                    shiftConnectionOwnLong(following, ParamId::SEW_CHANGE_PATTERN_OFFSET_X, -deltaX);
                const std::int32_t newY =
                    shiftConnectionOwnLong(following, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, -deltaY);
                setConnectionVector(newX, newY, after, second, 0, 0);
            }
        }
    }

    // Replaced only now, because the switch above still needs the id of the original parameter.
    // The index is the one after any insertion in front of the pattern.
    changed = PARI::ParameterConstPtr(
        new PARI::CParameter(ParamId::SEW_ELEMENT_PATTERN_INDEX, PARI::VariantPtr(new PARI::CVariant(current))));
    const std::int32_t patternsAfter = combination.isNull() ? 0 : combination->getChildCount();
    structureChanged = patternsAfter != patternsBefore;
    return false;
}

// Works through the combination by plain child numbers and answers true in every case, also for
// null. It changes existing connection patterns only and inserts none.
bool CSwcEditorConnectingStitches::updateConnectionPatterns(const ElementPtr& combination)
{
    if (combination.isNull()) {
        return true;
    }
    const std::int32_t count = combination->getChildCount();
    for (std::int32_t k = 0; k < count; ++k) {
        const ElementPtr pattern = combination->getChild(k);
        std::int32_t offsetX = 0;
        std::int32_t offsetY = 0;
        const bool hasX = connectionOwnLong(pattern, ParamId::SEW_CHANGE_PATTERN_OFFSET_X, offsetX);
        const bool hasY = connectionOwnLong(pattern, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, offsetY);
        // Patterns without an offset, or with 0 in both directions, are passed over, so the
        // connection in front of them keeps its length and angle.
        if (!(hasX || hasY) || (offsetX == 0 && offsetY == 0)) {
            continue;
        }
        // The pattern before number 0 is the last one: with 5 patterns, k = 0 looks at 4.
        const std::int32_t previousNumber = k == 0 ? count - 1 : k - 1;
        const ElementPtr previous = combination->getChild(previousNumber);
        if (!previous.isNull() && isConnectionPattern(previous)) {
            setConnectionVector(offsetX, offsetY, previous, previousNumber, 0, 0);
        }
    }
    return true;
}

// Only adjusts offsets and connections; the pattern itself stays. It has to run while the pattern
// is still in the tree, since its number and its neighbours are looked up there. It answers true
// on all paths.
bool CSwcEditorConnectingStitches::prepareRemovePattern(std::int32_t pattern, std::int32_t& extra)
{
    const ElementPtr combination = treeCombination();
    const ElementPtr removed = combination.isNull() ? ElementPtr() : combination->getChild(pattern);
    if (removed.isNull()) {
        return true;
    }
    if (isConnectionPattern(removed)) {
        std::int32_t next = pattern;
        stepToNextPattern(next, combination);
        const ElementPtr following = combination->getChild(next);
        // With its connection gone, the following pattern has nothing left that could carry an
        // offset, so its offsets are set to 0 where it has them.
        storeConnectionOwnLong(following, ParamId::SEW_CHANGE_PATTERN_OFFSET_X, 0);
        storeConnectionOwnLong(following, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, 0);
        return true;
    }
    std::int32_t before = -1;
    std::int32_t previous = pattern;
    stepToPreviousPattern(previous, combination);
    if (isConnectionPattern(combination->getChild(previous))) {
        // Remains -1 when the pattern in front is not a connection.
        before = previous;
    }
    const std::int32_t offsetX = connectionOwnLongOrZero(removed, ParamId::SEW_CHANGE_PATTERN_OFFSET_X);
    const std::int32_t offsetY = connectionOwnLongOrZero(removed, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y);
    std::int32_t next = pattern;
    stepToNextPattern(next, combination);
    if (const ElementPtr reached = combination->getChild(next); !reached.isNull()) {
        if (isConnectionPattern(reached)) {
            // There are connections on both sides and one suffices. For A, C1, B, C2, D without
            // markers, removing B (2) puts 1 into extra, chooses C2 (3) to carry the vector and
            // steps on to D. If nothing stood in front, extra becomes -1; without a connection
            // behind, extra is not touched.
            extra = before;
            before = next;
            stepToNextPattern(next, combination);
        }
        if (const ElementPtr following = combination->getChild(next); !following.isNull()) {
            // The following pattern takes over the offset of the removed one.
            const std::int32_t newX = shiftConnectionOwnLong(following, ParamId::SEW_CHANGE_PATTERN_OFFSET_X, offsetX);
            // If the removed pattern had an offset of 300 and the following one -100, the latter
            // now has 200. The remaining connection is set to this sum, not to either part.
            const std::int32_t newY = shiftConnectionOwnLong(following, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y, offsetY);
            if (const ElementPtr connection = combination->getChild(before); !connection.isNull()) {
                setConnectionVector(newX, newY, connection, before, 0, 0);
            }
        }
    }
    return true;
}

void CSwcEditorConnectingStitches::setConnectionVector(std::int32_t offsetX, std::int32_t offsetY,
                                                       const ElementPtr& connection, std::int32_t,
                                                       std::int32_t balanceX, std::int32_t balanceY)
{
    if (connection.isNull()) {
        return;
    }
    // Offsets and balances are whole thousandths. Offsets 3000 and 4000 make the vector (3, 4):
    // length 5, angle about 323.13. A balance X of -3000 makes the new vector (0, 4): length 4,
    // angle 0. TEMP then gets 4 and 0, DEFAULT gets 5 and 323.13.
    const double x = offsetX / 1000.0;
    const double y = offsetY / 1000.0;
    const double newX = x + balanceX / 1000.0;
    const double newY = y + balanceY / 1000.0;
    const double newLength = std::sqrt(newX * newX + newY * newY);
    const double oldLength = std::sqrt(x * x + y * y);
    double newAngle = 0.0;
    double oldAngle = 0.0;
    getDirectionAngle(newX, newY, newAngle);
    getDirectionAngle(x, y, oldAngle);

    // The length belongs to the connection's first segment, while the angle is a property of the
    // pattern itself. Each is written only if it already has a value, independently of the other.
    if (const ElementPtr segment = connection->getChild(0); !segment.isNull()) {
        const PARI::ParameterPtr amount = segment->getProperty(ParamId::SEW_MM_COUNTER_AMOUNT);
        if (storeConnectionFloatPair(amount, newLength, oldLength)) {
            segment->setProperty(amount);
        }
    }
    const PARI::ParameterPtr angle = connection->getProperty(ParamId::SEW_PATTERN_ORIENTATION_ANGLE);
    if (storeConnectionFloatPair(angle, newAngle, oldAngle)) {
        connection->setProperty(angle);
        // Set together with the angle only; a connection without an angle value does not get the
        // flag either.
        connection->setProperty(PARI::ParameterPtr(
            new PARI::CParameter(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION, PARI::VariantPtr(new PARI::CVariant(true)))));
    }
}

// Makes sure that the moved pattern has a connection in front and, unless several patterns move,
// one behind, then reports their numbers. With A, B, C and B moved, it makes A, c, B, c, C:
// current goes from 1 to 2, first is 1 and second is 3.
void CSwcEditorConnectingStitches::ensureConnectionPatterns(const ElementPtr& combination, std::int32_t& first,
                                                            std::int32_t& current, std::int32_t& second, bool several)
{
    if (combination.isNull() || current < 0 || processor() == nullptr) {
        return;
    }
    const ElementPtr moved = combination->getChild(current);
    // A connection pattern needs no connections of its own, so moving one inserts nothing.
    if (moved.isNull() || isConnectionPattern(moved)) {
        return;
    }
    if (IElementTreeEditor* editor = elementTreeEditor(); editor != nullptr) {
        editor->setCombination(combination);
    }
    // Inserts a new connection pattern at the number; false when the stitch manager has none.
    const auto insertConnection = [this](std::int32_t number) {
        ElementPtr connection = stitchManager()->getPreparedConnectingStitch();
        // With no prepared stitch the insertion is skipped and the numbers stay valid, since
        // current is raised only on true.
        if (connection.isNull()) {
            return false;
        }
        if (connection->getParent() != nullptr) {
            connection = connection->makeDeepCopy(); // a pattern stands in one place only
        }
        supplier()->insertPattern(connection, number);
        return true;
    };

    const std::int32_t count = combination->getChildCount();
    if (current >= 1 && current < count) {
        const ElementPtr previous = combination->getChild(current - 1);
        if (!previous.isNull() && !isConnectionPattern(previous) && insertConnection(current)) {
            // The insertion took the moved pattern's number, so the pattern now stands one higher.
            ++current;
        }
    } else {
        const ElementPtr last = combination->getChild(count - 1);
        if (!last.isNull() && !isConnectionPattern(last)) {
            // Pattern 0 has its predecessor at the far end, so the connection goes in at the next
            // marker pattern. Without a marker the number ends at the child count, which appends
            // it. Either way it is not put in front of the moved pattern, so current is not
            // raised.
            std::int32_t marker = current;
            findMarkerPattern(marker, combination);
            insertConnection(marker);
        }
    }
    if (!several) {
        const ElementPtr next = combination->getChild(current + 1);
        // A null neighbour means that the moved pattern is the last one; the connection is then
        // added at the end.
        if (next.isNull() || !isConnectionPattern(next)) {
            insertConnection(current + 1);
        }
    }
    std::int32_t start = current;
    if (start == 0) {
        // Searched again rather than reusing the earlier number, because insertions may have
        // pushed the marker up. For pattern 0 of four without a marker, connections now stand at 1
        // and 5, start becomes 6 and first is 5.
        findMarkerPattern(start, combination);
    }
    if (isConnectionPattern(combination->getChild(start - 1))) {
        first = start - 1;
    }
    if (!several && current + 1 < combination->getChildCount() &&
        isConnectionPattern(combination->getChild(current + 1))) {
        second = current + 1;
    }
}

// Searches upwards from the given number, which is tested too. Without a marker it answers false
// and leaves pattern at the child count, one past the last, and ensureConnectionPatterns relies on
// that. A start outside the range is left unchanged.
bool CSwcEditorConnectingStitches::findMarkerPattern(std::int32_t& pattern, const ElementPtr& combination)
{
    const std::int32_t count = combination.isNull() ? 0 : combination->getChildCount();
    if (pattern < 0 || pattern >= count) {
        return false;
    }
    for (; pattern < count; ++pattern) {
        if (connectionPatternType(combination->getChild(pattern)) == kMarkerPatternType) {
            return true;
        }
    }
    return false;
}

// Steps forward within a stretch that ends at a marker pattern or at the last child. In four plain
// patterns 1 goes to 2 and 3 goes round to 0; a marker at 3 already sends 2 to 0. The answer tells
// whether the walk down met a marker, not whether a step was made, and callers here ignore it.
bool CSwcEditorConnectingStitches::stepToNextPattern(std::int32_t& pattern, const ElementPtr& combination)
{
    const std::int32_t count = combination.isNull() ? 0 : combination->getChildCount();
    if (pattern < 0 || pattern >= count) {
        return false;
    }
    bool found = false;
    bool turned = false;
    bool another = false;
    // Further passes skip patterns of types 31, 32 and the marker type: from 1, with type 31 at 2
    // and a plain pattern at 3, the result is 3. The limit ends the loop when only such patterns
    // are reached.
    for (std::int32_t pass = 0; pass <= count; ++pass) {
        if (turned || pattern == count - 1 ||
            connectionPatternType(combination->getChild(pattern + 1)) == kMarkerPatternType) {
            turned = true;
            // Walks down to a boundary pattern; ends at 0 unchecked, or at -1 from 0.
            do {
                if (connectionPatternType(combination->getChild(pattern)) == kMarkerPatternType) {
                    found = true;
                    break;
                }
                --pattern;
            } while (pattern > 0);
        } else {
            ++pattern;
        }
        if (const ElementPtr reached = combination->getChild(pattern); !reached.isNull()) {
            const std::int32_t type = connectionPatternType(reached);
            another = type == 31 || type == 32 || type == kMarkerPatternType;
        }
        if (!another) {
            break;
        }
    }
    return found;
}

// Mirror of the forward step, but it does not skip types 31 and 32. An ordinary step, such as 2 to
// 1, answers false; true means that the walk stopped on a marker. From 0 in four plain patterns
// the walk goes up to 3, the last one.
bool CSwcEditorConnectingStitches::stepToPreviousPattern(std::int32_t& pattern, const ElementPtr& combination)
{
    const std::int32_t count = combination.isNull() ? 0 : combination->getChildCount();
    if (pattern < 0 || pattern >= count) {
        return false;
    }
    if (pattern != 0 && connectionPatternType(combination->getChild(pattern - 1)) != kMarkerPatternType) {
        --pattern;
        return false;
    }
    // Walks up to a boundary pattern; ends at count - 1 unchecked, or at count from there.
    do {
        if (connectionPatternType(combination->getChild(pattern)) == kMarkerPatternType) {
            return true;
        }
        ++pattern;
    } while (pattern < count - 1);
    return false;
}

} // namespace USP
