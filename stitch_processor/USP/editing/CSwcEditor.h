#pragma once
// The base of the combination editors: short-lived objects that carry out one kind of change on
// the combination the element-tree editor edits (moving a pattern by its connecting stitches,
// elongating patterns, adapting their stitch density, inserting addressed segments). It fixes the
// entry points and offers what every editor uses: lookups of patterns, segments and actions by
// child number, reading and writing an action's step, inserting and removing actions through the
// element-tree editor's named commands, and a few geometric helpers.
// Thread: the sewing controller's. The stitch manager builds an editor on its stack, calls one
// entry point and destroys it; the supplier and the stitch manager are borrowed.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>

namespace USP {

class CSwcCombinationSupplier;
class IElementTreeEditor;
class IProcessor;
class IStitchManager;

class CSwcEditor {
public:
    // Neither pointer may be null (assertion).
    CSwcEditor(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    virtual ~CSwcEditor();
    CSwcEditor(const CSwcEditor&) = delete;
    CSwcEditor& operator=(const CSwcEditor&) = delete;

    // The entry points; the base answers false and changes nothing.
    // A changed pattern-offset parameter (replaced on return), whether the number of patterns
    // changed, and the numbers of the connection patterns before and after the moved pattern.
    virtual bool applyParameterChange(PARI::ParameterConstPtr& changed, bool& structureChanged, std::int32_t& first,
                                      std::int32_t& second);
    // Two entry points that no editor implements and nothing calls.
    virtual bool reservedEntryPair(std::int32_t first, std::int32_t second);
    virtual bool reservedEntry(std::int32_t value);
    virtual bool execute();

    // Removes the element at the numbers through "remove element"; a refusal is traced.
    virtual void removeElement(std::int32_t pattern, std::int32_t segment, std::int32_t action);
    // The same as removeElement.
    virtual void deleteElement(std::int32_t pattern, std::int32_t segment, std::int32_t action);
    // Selects first, then every sibling up to last when that is another element. Null elements
    // are a programming error (assertion).
    virtual void selectElementRange(ElementPtr first, ElementPtr last);
    // Makes the element at the numbers (-1: level not addressed) the selection.
    virtual void selectIndexedElement(std::int32_t pattern, std::int32_t segment, std::int32_t action);

    void setCombinationSupplier(CSwcCombinationSupplier* supplier) { m_supplier = supplier; }
    void setStitchManager(IStitchManager* stitchManager) { m_stitchManager = stitchManager; }
    ElementPtr getSavedCombination() const { return m_savedCombination; }
    void setSavedCombination(const ElementPtr& combination) { m_savedCombination = combination; }

    // Lookups by child number; null when a level is missing. Without a combination argument they
    // address the element-tree editor's combination; a null combination given is a programming
    // error (assertion).
    ElementPtr getPattern(std::int32_t pattern);
    ElementPtr getPattern(const ElementPtr& combination, std::int32_t pattern);
    ElementPtr getSegment(std::int32_t pattern, std::int32_t segment);
    ElementPtr getSegment(const ElementPtr& combination, std::int32_t pattern, std::int32_t segment);
    ElementPtr getAction(std::int32_t pattern, std::int32_t segment, std::int32_t action);
    ElementPtr getAction(const ElementPtr& combination, std::int32_t pattern, std::int32_t segment,
                         std::int32_t action);
    // The action's step; the action must exist (assertion).
    void getActionPosition(std::int32_t pattern, std::int32_t segment, std::int32_t action, double& x, double& y);
    void getActionPosition(const ElementPtr& combination, std::int32_t pattern, std::int32_t segment,
                           std::int32_t action, double& x, double& y);

    // Action 0 of the segment after this one in the pattern, cyclically (action 0 of the same
    // segment when the pattern has one); null when the pattern or segment is missing.
    ElementPtr getFirstActionOfNextSegment(std::int32_t pattern, std::int32_t segment);
    // The actions of the pattern from that action to the pattern's end; 0 without the pattern.
    std::int32_t countActionsFrom(std::int32_t pattern, std::int32_t segment, std::int32_t action);
    // Whether an action of the pattern (an element of the tree's combination) is an inserted one.
    bool hasInsertedAction(const ElementPtr& pattern);
    // Sets the action's step (stored as floats); false when the action is missing.
    bool setActionPosition(std::int32_t pattern, std::int32_t segment, std::int32_t action, double x, double y);
    // Inserts a new action marked as inserted at the position of the segment: "add element"
    // splits the step of the action that was there into two halves, one for each.
    bool insertAction(std::int32_t pattern, std::int32_t segment, std::int32_t position);
    // Inserts the element as a child of the pattern at the position.
    bool insertElement(std::int32_t pattern, const ElementPtr& element, std::int32_t position);
    // As removeElement with the flag handed to the element-tree editor's observers; its answer.
    bool removeElementNotified(std::int32_t pattern, std::int32_t segment, std::int32_t action);
    // Moves the action to the new step through "track selection".
    bool trackAction(std::int32_t pattern, std::int32_t segment, std::int32_t action, double newX, double newY);
    // Gives the segment's last action the X that makes the X steps sum to 0 (the segment ends
    // where it began); false when an action is missing.
    bool balanceSegment(const ElementPtr& segment, std::int32_t segmentNumber, std::int32_t patternNumber);

    // The direction of (x, y) in degrees in [0, 360), from +Y and growing towards -X.
    static void getDirectionAngle(double x, double y, double& angle);
    // The X at which the line through (x1, y1) and (x2, y2) reaches Y = a + b; x1 when the line
    // is vertical.
    static double getXAtY(double a, double b, double x1, double x2, double y1, double y2);
    static void updateMinMax(double value, double& minimum, double& maximum);

    // The value of the element's operand (control input) of the id, TEMP with fall-through, as
    // bool; false without element, operand or value. The editors unmirror a pattern by it.
    static bool operandFlag(const ElementPtr& element, std::uint16_t id);

protected:
    // Null while the package has none.
    static IElementTreeEditor* elementTreeEditor();
    static IProcessor* processor();
    // The element-tree editor's combination; null without editor or combination.
    static ElementPtr treeCombination();

    CSwcCombinationSupplier* supplier() const { return m_supplier; }
    IStitchManager* stitchManager() const { return m_stitchManager; }

private:
    ElementPtr m_savedCombination;
    CSwcCombinationSupplier* m_supplier;
    IStitchManager* m_stitchManager;
};

} // namespace USP
