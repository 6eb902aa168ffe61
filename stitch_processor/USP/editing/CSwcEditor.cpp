/*
 * Looks up and changes patterns, segments and actions of the combination that the element-tree
 * editor holds, as a toolbox for derived editors. Lookups address elements by child numbers.
 * Changes take two routes: setActionPosition writes straight into the element, while inserting,
 * removing and tracking first make an element the selection and then run a named command that
 * works on that selection. The selecting call therefore has to come right before its command, and
 * the tree's selection is different afterwards. The editor is fetched from the package manager for
 * each call, so no pointer to it is kept here.
 */
#include "stitch_processor/USP/editing/CSwcEditor.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "messaging/TCSI/TraceLevels.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/CAction.h"
#include "stitch_processor/USP/editing/CArgument.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <cmath>

namespace USP {

namespace {

// Apart from the track text, each of these spells out the command and the flag of the call it
// belongs to. Changing either in a method below means changing its text here too, or the trace
// misleads.
constexpr const char* kEditorAddFailed =
    " USP ----> getElementTreeEditor()->applyCommand( \"add element\", Args, false )   failed";
constexpr const char* kEditorRemoveFailed =
    " USP ----> getElementTreeEditor()->applyCommand( \"remove element\", Args, false ) failed";
constexpr const char* kEditorRemoveNotifiedFailed =
    " USP ----> getElementTreeEditor()->applyCommand( \"remove element\", Args, true )   failed";
constexpr const char* kEditorSelectIndexedFailed =
    " USP ----> getElementTreeEditor()->applyCommand( \"select indexed element\", Args, false )   failed";
constexpr const char* kEditorSelectFailed =
    " USP ----> getElementTreeEditor()->applyCommand( \"select element\", Args, true )   failed";
constexpr const char* kEditorTrackFailed =
    " USP ----> getElementTreeEditor()->applyCommand( \"track selection\", Args )   failed";

// The element at the numbers below the combination, addressed as "select indexed element" does.
ElementPtr editorElementAt(const ElementPtr& combination, std::int32_t pattern, std::int32_t segment,
                           std::int32_t action)
{
    // An index of -1 leaves that level unaddressed: (2, -1, -1) answers pattern 2, (2, 0, -1) its
    // segment 0 and (2, 0, 3) action 3 in it. The lookups below differ only in how many levels
    // they fill in.
    CElementPointer pointer(combination.get(), false);
    return ElementPtr(pointer.pointTo(pattern, segment, action));
}

// Runs the command on the element-tree editor; traces the text when it is refused.
bool applyEditorCommand(const char* name, const ArgumentMap& arguments, bool flag, const char* failure)
{
    IElementTreeEditor* editor = CUspManager::instance()->getElementTreeEditor();
    // A missing editor counts as a refusal: the && keeps applyCommand from being called on null,
    // and the failure text is traced in both cases.
    const bool done = editor != nullptr && editor->applyCommand(name, arguments, flag);
    if (!done) {
        g_trace.line(TCSI::kTraceInfo, failure);
    }
    return done;
}

} // namespace

CSwcEditor::CSwcEditor(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager)
    : m_supplier(supplier), m_stitchManager(stitchManager)
{
    TCSI_ASSERT_AT(supplier != nullptr, 38);
    TCSI_ASSERT_AT(stitchManager != nullptr, 40);
}

CSwcEditor::~CSwcEditor() = default;

// Leaves all four arguments as they came in, so a caller sees its own values again when a derived
// editor does not override this.
bool CSwcEditor::applyParameterChange(PARI::ParameterConstPtr&, bool&, std::int32_t&, std::int32_t&)
{
    return false;
}

bool CSwcEditor::reservedEntryPair(std::int32_t, std::int32_t)
{
    return false;
}

bool CSwcEditor::reservedEntry(std::int32_t)
{
    return false;
}

bool CSwcEditor::execute()
{
    return false;
}

void CSwcEditor::removeElement(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    // "remove element" gets an empty argument map, so the selection is the only thing that tells
    // it what to remove.
    selectIndexedElement(pattern, segment, action);
    applyEditorCommand("remove element", ArgumentMap(), false, kEditorRemoveFailed);
}

void CSwcEditor::deleteElement(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    // Goes through the virtual removeElement, so an override of that one changes both.
    removeElement(pattern, segment, action);
}

void CSwcEditor::selectElementRange(ElementPtr first, ElementPtr last)
{
    TCSI_ASSERT_AT(!first.isNull(), 523);
    TCSI_ASSERT_AT(!last.isNull(), 524);
    ArgumentMap setArguments;
    // Two steps in fixed order: "set" makes first the selection, then "fill" extends it up to
    // last. The fill carries only the last element and relies on the selection that the set left
    // behind.
    putArgument(setArguments, "Mode", "set");
    putArgument(setArguments, "SelectElement", first);
    applyEditorCommand("select element", setArguments, true, kEditorSelectFailed);
    // A range of one element is complete after the set, so the fill is left out.
    if (first->isSame(last)) {
        return;
    }
    ArgumentMap fillArguments;
    putArgument(fillArguments, "Mode", "fill");
    putArgument(fillArguments, "SelectElement", last);
    applyEditorCommand("select element", fillArguments, true, kEditorSelectFailed);
}

void CSwcEditor::selectIndexedElement(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    ArgumentMap arguments;
    putArgument(arguments, "PatternIndex", pattern);
    putArgument(arguments, "SegmentIndex", segment);
    putArgument(arguments, "ActionIndex", action);
    applyEditorCommand("select indexed element", arguments, false, kEditorSelectIndexedFailed);
}

ElementPtr CSwcEditor::getPattern(std::int32_t pattern)
{
    return editorElementAt(treeCombination(), pattern, -1, -1);
}

ElementPtr CSwcEditor::getPattern(const ElementPtr& combination, std::int32_t pattern)
{
    TCSI_ASSERT_AT(!combination.isNull(), 186);
    return editorElementAt(combination, pattern, -1, -1);
}

ElementPtr CSwcEditor::getSegment(std::int32_t pattern, std::int32_t segment)
{
    return editorElementAt(treeCombination(), pattern, segment, -1);
}

ElementPtr CSwcEditor::getSegment(const ElementPtr& combination, std::int32_t pattern, std::int32_t segment)
{
    TCSI_ASSERT_AT(!combination.isNull(), 313);
    return editorElementAt(combination, pattern, segment, -1);
}

ElementPtr CSwcEditor::getAction(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    return editorElementAt(treeCombination(), pattern, segment, action);
}

ElementPtr CSwcEditor::getAction(const ElementPtr& combination, std::int32_t pattern, std::int32_t segment,
                                 std::int32_t action)
{
    TCSI_ASSERT_AT(!combination.isNull(), 102);
    return editorElementAt(combination, pattern, segment, action);
}

void CSwcEditor::getActionPosition(std::int32_t pattern, std::int32_t segment, std::int32_t action, double& x,
                                   double& y)
{
    const ElementPtr found = getAction(pattern, segment, action);
    // The step is read from the element just below, so a missing action has to stop here. Callers
    // unsure of their numbers ask getAction first and check for null.
    TCSI_ASSERT(!found.isNull());
    x = found->getX();
    y = found->getY();
}

void CSwcEditor::getActionPosition(const ElementPtr& combination, std::int32_t pattern, std::int32_t segment,
                                   std::int32_t action, double& x, double& y)
{
    TCSI_ASSERT_AT(!combination.isNull(), 130);
    const ElementPtr found = getAction(combination, pattern, segment, action);
    TCSI_ASSERT(!found.isNull());
    x = found->getX();
    y = found->getY();
}

ElementPtr CSwcEditor::getFirstActionOfNextSegment(std::int32_t pattern, std::int32_t segment)
{
    const ElementPtr patternElement = getPattern(pattern);
    if (patternElement.isNull() || getSegment(pattern, segment).isNull()) {
        return ElementPtr();
    }
    const std::int32_t segments = patternElement->getChildCount();
    std::int32_t next = segment;
    // With 3 segments, segment 0 leads to 1 and segment 2 wraps round to 0. With a single segment
    // next stays as it was, so the answer is that segment's own action 0.
    if (segments > 1) {
        next = segment >= segments - 1 ? 0 : segment + 1;
    }
    return getAction(pattern, next, 0);
}

std::int32_t CSwcEditor::countActionsFrom(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    if (treeCombination().isNull()) {
        return 0;
    }
    const ElementPtr patternElement = getPattern(pattern);
    if (patternElement.isNull()) {
        return 0;
    }
    std::int32_t count = 0;
    // The starting action itself is counted. For segments of 4, 3 and 2 actions, starting at
    // segment 1, action 2, this adds 3 - 2 = 1 and the loop adds 2, giving 3. A missing starting
    // segment adds nothing here.
    if (const ElementPtr first = patternElement->getChild(segment); !first.isNull()) {
        count += first->getChildCount() - action;
    }
    for (std::int32_t later = segment + 1; later < patternElement->getChildCount(); ++later) {
        count += patternElement->getChild(later)->getChildCount();
    }
    return count;
}

// Goes through the segments in order and stops at the first generated action. A null pattern, one
// without segments and segments without actions all answer false.
bool CSwcEditor::hasInsertedAction(const ElementPtr& pattern)
{
    if (pattern.isNull()) {
        return false;
    }
    for (std::int32_t s = 0; s < pattern->getChildCount(); ++s) {
        const ElementPtr segment = pattern->getChild(s);
        for (std::int32_t a = 0; a < segment->getChildCount(); ++a) {
            if (segment->getChild(a)->isGenerated()) {
                return true;
            }
        }
    }
    return false;
}

bool CSwcEditor::setActionPosition(std::int32_t pattern, std::int32_t segment, std::int32_t action, double x, double y)
{
    const ElementPtr segmentElement = getSegment(pattern, segment);
    // The two missing levels are treated differently: a missing segment is a programming error, a
    // missing action is an ordinary false that balanceSegment and other callers can pass on.
    TCSI_ASSERT(!segmentElement.isNull());
    const ElementPtr found = segmentElement->getChild(action);
    if (found.isNull()) {
        return false;
    }
    // Written directly into the element without an editor command, so this change does not reach
    // the undo list and no observer is called by the editor. trackAction is the route that goes
    // through the editor.
    found->setX(x);
    found->setY(y);
    return true;
}

bool CSwcEditor::insertAction(std::int32_t pattern, std::int32_t segment, std::int32_t position)
{
    // With -1 for the action the segment itself becomes the selection, so the new action is added
    // to it and Position counts actions.
    selectIndexedElement(pattern, segment, -1);
    ArgumentMap arguments;
    putArgument(arguments, "NewElement", ElementPtr(new CAction(0.0f, 0.0f, true)));
    putArgument(arguments, "Position", position);
    return applyEditorCommand("add element", arguments, false, kEditorAddFailed);
}

bool CSwcEditor::insertElement(std::int32_t pattern, const ElementPtr& element, std::int32_t position)
{
    // Here the pattern is the selection, so Position counts the pattern's direct children instead
    // of actions.
    selectIndexedElement(pattern, -1, -1);
    ArgumentMap arguments;
    putArgument(arguments, "NewElement", element);
    putArgument(arguments, "Position", position);
    return applyEditorCommand("add element", arguments, false, kEditorAddFailed);
}

bool CSwcEditor::removeElementNotified(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    selectIndexedElement(pattern, segment, action);
    return applyEditorCommand("remove element", ArgumentMap(), true, kEditorRemoveNotifiedFailed);
}

bool CSwcEditor::trackAction(std::int32_t pattern, std::int32_t segment, std::int32_t action, double newX, double newY)
{
    selectIndexedElement(pattern, segment, action);
    double oldX = 0.0;
    double oldY = 0.0;
    // The command needs the old step as well as the new one, so it is read before the command
    // changes it. A missing action stops in getActionPosition rather than giving false.
    getActionPosition(pattern, segment, action, oldX, oldY);
    ArgumentMap arguments;
    putArgument(arguments, "OldLeft", oldX);
    putArgument(arguments, "OldTop", oldY);
    putArgument(arguments, "NewLeft", newX);
    putArgument(arguments, "NewTop", newY);
    return applyEditorCommand("track selection", arguments, true, kEditorTrackFailed);
}

// The segment argument supplies only the number of actions; the actions themselves are looked up
// by the two numbers in the tree's combination. The argument and the numbers must therefore mean
// the same segment, or the sum covers the wrong actions.
bool CSwcEditor::balanceSegment(const ElementPtr& segment, std::int32_t segmentNumber, std::int32_t patternNumber)
{
    const std::int32_t count = segment.isNull() ? 0 : segment->getChildCount();
    double sum = 0.0;
    // Sums all X steps but the last. With steps 2.0, -0.5, 1.0 and a last one, the sum is 2.5 and
    // the last X becomes -2.5; its Y is kept. A null action ends the method before anything is
    // written.
    for (std::int32_t index = 0; index + 1 < count; ++index) {
        const ElementPtr action = getAction(patternNumber, segmentNumber, index);
        if (action.isNull()) {
            return false;
        }
        sum += action->getX();
    }
    const ElementPtr last = getAction(patternNumber, segmentNumber, count - 1);
    if (last.isNull()) {
        return false;
    }
    return setActionPosition(patternNumber, segmentNumber, count - 1, -sum, last->getY());
}

void CSwcEditor::getDirectionAngle(double x, double y, double& angle)
{
    static const double s_radiansPerDegree = 2.0 * BTI::getPi() / 360.0;
    constexpr double kZero = 1e-13;
    // The axes are handled first so that the quotients below never divide by a value near zero.
    // This case also takes the zero vector: y > 0.0 is false for it, so (0, 0) answers 180.
    if (BTI::isNearlyEqual(x, 0.0, kZero)) {
        angle = y > 0.0 ? 0.0 : 180.0;
    } else if (BTI::isNearlyEqual(y, 0.0, kZero)) {
        angle = x > 0.0 ? 270.0 : 90.0;
    } else if (x < 0.0 && y > 0.0) {
        // One case for each quadrant, because atan alone covers only half a turn. (-1, 1) gives
        // 45, (-1, -1) gives 90 - 45 + 90 = 135, (1, -1) gives 45 + 180 = 225 and (1, 1) gives 90
        // - 45 + 270 = 315.
        angle = std::atan(-x / y) / s_radiansPerDegree;
    } else if (x < 0.0) {
        angle = 90.0 - std::atan(x / y) / s_radiansPerDegree + 90.0;
    } else if (y < 0.0) {
        angle = std::atan(x / -y) / s_radiansPerDegree + 180.0;
    } else {
        angle = 90.0 - std::atan(x / y) / s_radiansPerDegree + 270.0;
    }
}

double CSwcEditor::getXAtY(double a, double b, double x1, double x2, double y1, double y2)
{
    if (x2 - x1 == 0.0) {
        return x1;
    }
    // Solves y = slope * x + offset for x. For the line through (0, 0) and (2, 4) with a = b = 1,
    // slope is 2, offset is 0 and the result is 1.
    const double slope = (y2 - y1) / (x2 - x1);
    const double offset = y2 - slope * x2;
    return (a + b - offset) / slope;
}

void CSwcEditor::updateMinMax(double value, double& minimum, double& maximum)
{
    // Two separate tests, not an else: when the caller starts with minimum above maximum, the
    // first value has to set both.
    if (value > maximum) {
        maximum = value;
    }
    if (value < minimum) {
        minimum = value;
    }
}

bool CSwcEditor::operandFlag(const ElementPtr& element, std::uint16_t id)
{
    if (element.isNull()) {
        return false;
    }
    const OperandPtr operand = element->getControlInput(id);
    if (operand.isNull()) {
        return false;
    }
    const PARI::ParameterPtr parameter = operand->getParameter();
    // hasValue is asked with the same layer and fall-through as getValue below, so the value
    // fetched there is one that was just found to exist.
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
}

IElementTreeEditor* CSwcEditor::elementTreeEditor()
{
    return CUspManager::instance()->getElementTreeEditor();
}

IProcessor* CSwcEditor::processor()
{
    return CUspManager::instance()->getProcessor();
}

ElementPtr CSwcEditor::treeCombination()
{
    IElementTreeEditor* editor = elementTreeEditor();
    // An absent editor looks the same as an editor without a combination, so callers need only one
    // null check.
    return editor == nullptr ? ElementPtr() : editor->getCombination();
}

} // namespace USP
