// The structural edit commands "add element", "remove element", "transfer element" and "reverse
// element" with their undo through the editor ("reset" is shown with the editor).
#include "stitch_processor/USP/editing/CECaddElement.h"

#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/elements/CCombination.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/CPropertyOperation.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/EditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using USP::AElement;
using USP::ElementPtr;
using usptest::args;
using usptest::elementAt;
using usptest::expectSteps;
using usptest::stepsOf;

// A combination whose reference operands refuse every insertion and removal.
class RefusingCombination : public USP::CCombination {
public:
    // Not from the combinations' pool, whose blocks have the combination's size.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) { ::operator delete(block); }

    bool resolveReferenceInformation(const USP::CElementPointer&, bool) override { return false; }
};

class StructuralCommandTest : public usptest::EditorFixture {
protected:
    StructuralCommandTest() { editor->enableUndoRedo(true); }

    // One pattern of two segments: steps (1, 10), (2, 20), (3, 30), (4, 40) and (5, 50), (6, 60).
    ElementPtr tree = usptest::makeTree({{{{{1, 2, 3, 4}, {10, 20, 30, 40}}, {{5, 6}, {50, 60}}}}});
    AElement* segment = elementAt(tree, 0, 0);
};

TEST_F(StructuralCommandTest, AddElementAppendsAtXAndYOrSplitsTheStepItIsInsertedBefore)
{
    edit(tree, segment);
    ASSERT_TRUE(apply("add element", args().with("X", 7.0).with("Y", 70.0)));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {7, 70}});
    ASSERT_TRUE(editor->undo(false));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {3, 30}, {4, 40}});

    // Inserted at child 2: the new action and the old child 2 carry half of (3, 30) each; the
    // given X and Y are not used.
    ASSERT_TRUE(apply("add element", args().with("Position", 2).with("X", 9.0)));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {1.5f, 15}, {1.5f, 15}, {4, 40}});
    EXPECT_TRUE(segment->getChild(2)->getParent() == segment);
    ASSERT_TRUE(editor->undo(false));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    ASSERT_TRUE(editor->redo(false));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {1.5f, 15}, {1.5f, 15}, {4, 40}});
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(StructuralCommandTest, AddElementMakesOrChecksTheChildsLevel)
{
    // A new pattern under the combination, at X and Y even at a position.
    edit(tree);
    ASSERT_TRUE(apply("add element", args().with("Position", 0).with("X", 2.0).with("Y", 3.0)));
    ASSERT_EQ(tree->getChildCount(), 2);
    EXPECT_EQ(tree->getChild(0)->getType(), AElement::ePattern);
    expectSteps({stepsOf(*tree)[0]}, {{2, 3}});

    struct Case {
        AElement* parent;
        ElementPtr given;
        const char* report;
    };
    const Case cases[] = {
        {elementAt(tree, 1, 0, 0), ElementPtr(), "error 5 -1 pNewElement.isNull()"},
        {segment, ElementPtr(elementAt(tree, 1, 1)), "error 5 -1 pNewElement->getType() != ( pParent->getType() + 1 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        select(c.parent);
        EXPECT_FALSE(apply("add element", args().with("NewElement", c.given)));
        EXPECT_EQ(takeReports(), std::vector<std::string>{c.report});
    }
}

TEST_F(StructuralCommandTest, AddElementUndoRefusesWhenThePositionHasNoChildLeft)
{
    // The recorded position lies past the owner's children: the tree changed since.
    edit(tree, segment);
    USP::CECaddElement command;
    command.setContext(tree, editor->getSelection());
    command.setErrorManager(&errors);
    command.addArgument(USP::ArgumentPtr(new USP::CArgument("NewElement", ElementPtr(new USP::CAction))));
    command.addArgument(USP::ArgumentPtr(new USP::CArgument("Owner", ElementPtr(segment))));
    command.addArgument(USP::ArgumentPtr(new USP::CArgument("Position", 4)));
    EXPECT_FALSE(command.undo());
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 CECaddElement::undo()  no child at Position"});
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {3, 30}, {4, 40}});
}

TEST_F(StructuralCommandTest, ReferencesThatFailLeaveTheChangedTreeAndAnErrorTrace)
{
    const ElementPtr refusing(new RefusingCombination);
    refusing->addChild(ElementPtr(new USP::CPattern(0.0f, 0.0f)));
    edit(refusing, refusing.get());
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(apply("add element"));
    EXPECT_EQ(refusing->getChildCount(), 2);
    select(usptest::elementAt(refusing, 0));
    EXPECT_FALSE(apply("remove element"));
    EXPECT_EQ(refusing->getChildCount(), 1);
    EXPECT_NE(trace.text().find("add element: the references were not adjusted after the insertion"),
              std::string::npos);
    EXPECT_NE(trace.text().find("remove element: the references were not adjusted after the removal"),
              std::string::npos);
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(StructuralCommandTest, APatternInsertedBeforeAReferencingSegmentMovesTheReferenceOntoTheOwner)
{
    // Pattern 1's segment refers to pattern 0's segment. The element model moves a reference
    // whose owner lies behind an inserted pattern to the owner's own numbers with the pattern
    // number + 1, whatever it referred to: here past the last pattern, so the reference no
    // longer resolves and "add element" answers false with the pattern inserted.
    tree = usptest::makeUniformTree(2, 1, 2);
    usptest::setProperty(*elementAt(tree, 0, 0), USP::ParamId::SEW_MAX_SPEED, std::int32_t{600});
    USP::CElementPointer referred(tree.get(), false);
    referred.pointTo(0, 0, -1);
    auto* operation = new USP::CPropertyOperation(referred, USP::ParamId::SEW_MAX_SPEED);
    const USP::OperandPtr reference(operation);
    AElement* owner = elementAt(tree, 1, 0);
    ASSERT_TRUE(owner->setRefProperty(USP::ParamId::SEW_MAX_SPEED, reference));
    edit(tree);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(apply("add element", args().with("Position", 0)));
    EXPECT_EQ(tree->getChildCount(), 3);
    EXPECT_EQ(operation->getElementPointer().getPatternNumber(), 3);
    EXPECT_EQ(operation->getElementPointer().getSegmentNumber(), 0);
    EXPECT_NE(trace.text().find("add element: the references were not adjusted"), std::string::npos);
}

TEST_F(StructuralCommandTest, RemoveElementHandsItsStepToTheNextSiblingOnly)
{
    // The last child: no sibling changes.
    edit(tree, elementAt(tree, 0, 0, 3));
    ASSERT_TRUE(apply("remove element"));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {3, 30}});
    // A middle child: the next one takes over its step; undo gives it back.
    select(elementAt(tree, 0, 0, 1));
    ASSERT_TRUE(apply("remove element"));
    expectSteps(stepsOf(*segment), {{1, 10}, {5, 50}});
    ASSERT_TRUE(editor->undo(false));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {3, 30}});
    ASSERT_TRUE(editor->undo(false));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {3, 30}, {4, 40}});

    // The combination itself, and an element removed already.
    select(tree.get());
    EXPECT_FALSE(apply("remove element"));
    const ElementPtr gone(elementAt(tree, 0, 1));
    select(gone.get());
    ASSERT_TRUE(apply("remove element"));
    EXPECT_FALSE(apply("remove element"));
    EXPECT_EQ(takeReports(),
              (std::vector<std::string>{
                  "error 4 -1 CECremoveElement::apply()",
                  "error 4 -1 CECremoveElement::apply()  pParent is Null  --> das selektierte Element ist "
                  "weg, neu selektieren und nochmals probieren"}));
}

TEST_F(StructuralCommandTest, TransferMovesOrCopiesToAnOwnerOfTheSameLevel)
{
    tree = usptest::makeUniformTree(2, 2, 2);
    segment = elementAt(tree, 0, 0);
    AElement* otherPattern = elementAt(tree, 1);
    const ElementPtr moved(elementAt(tree, 0, 1));
    edit(tree, segment);

    // To the pattern's level: refused.
    EXPECT_FALSE(apply("transfer element", args().with("Element", moved).with("NewOwner", ElementPtr(segment))));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 5 -1 CECtransferElement::apply()"});

    // Arguments of another kind fail the precondition.
    const auto transfer = [&]() { return args().with("Element", moved).with("NewOwner", ElementPtr(otherPattern)); };
    EXPECT_FALSE(apply("transfer element", transfer().with("Copy", 1)));
    EXPECT_EQ(takeReports(), std::vector<std::string>{"error 4 -1 CECtransferElement::apply()"});

    ASSERT_TRUE(apply("transfer element", transfer().with("Position", 0)));
    EXPECT_EQ(elementAt(tree, 0)->getChildCount(), 1);
    EXPECT_EQ(elementAt(tree, 1, 0), moved.get());
    const USP::EditCommandPtr applied = editor->getUndoRedoManager().getUndoList().back();
    EXPECT_EQ(applied->getArgument("OldPosition")->getInteger(), 1);
    EXPECT_EQ(applied->getArgument("OldOwner")->getElement().get(), elementAt(tree, 0));
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(elementAt(tree, 0, 1), moved.get());
    EXPECT_EQ(otherPattern->getChildCount(), 2);

    // A copy: the element stays, undo takes only the copy away.
    ASSERT_TRUE(apply("transfer element", transfer().with("Copy", true)));
    ASSERT_EQ(otherPattern->getChildCount(), 3);
    EXPECT_NE(elementAt(tree, 1, 2), moved.get());
    expectSteps(stepsOf(*elementAt(tree, 1, 2)), stepsOf(*moved));
    EXPECT_EQ(elementAt(tree, 0, 1), moved.get());
    ASSERT_TRUE(editor->undo(false));
    EXPECT_EQ(otherPattern->getChildCount(), 2);
    EXPECT_EQ(elementAt(tree, 0, 1), moved.get());
}

TEST_F(StructuralCommandTest, ChangedElementsAreMarkedForANewComputationOfTheirExtents)
{
    struct Case {
        const char* command;
        usptest::Args arguments;
        AElement* selected;
        std::vector<AElement*> changed;
    };
    AElement* secondSegment = elementAt(tree, 0, 1);
    const Case cases[] = {
        {"add element", args(), segment, {segment}},
        {"remove element", args(), elementAt(tree, 0, 0, 1), {segment}},
        {"reverse element", args().with("Element", ElementPtr(segment)), segment, {segment}},
        {"add property",
         args().with("SelectedProperty", usptest::makeParameter(1, std::int32_t{900})),
         segment,
         {segment}},
        {"remove reference", args().with("ReferenceName", "Extent X"), segment, {segment}},
        {"transfer element",
         args().with("Element", ElementPtr(elementAt(tree, 0, 1, 0))).with("NewOwner", ElementPtr(segment)),
         secondSegment,
         {segment, secondSegment}},
    };
    edit(tree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        for (AElement* element : c.changed) {
            element->calculateExtents();
            ASSERT_GE(element->getMaxStepX(), 0.0f);
        }
        select(c.selected);
        ASSERT_TRUE(apply(c.command, c.arguments));
        for (AElement* element : c.changed) {
            EXPECT_EQ(element->getMaxStepX(), -1.0f);
        }
    }
}

TEST_F(StructuralCommandTest, ReverseElementTwiceRestoresTheOrder)
{
    edit(tree, segment);
    ASSERT_TRUE(apply("reverse element", args().with("Element", ElementPtr(segment))));
    expectSteps(stepsOf(*segment), {{4, 40}, {3, 30}, {2, 20}, {1, 10}});
    ASSERT_TRUE(editor->undo(false));
    expectSteps(stepsOf(*segment), {{1, 10}, {2, 20}, {3, 30}, {4, 40}});

    EXPECT_FALSE(apply("reverse element"));
    select(elementAt(tree, 0));
    EXPECT_FALSE(apply("reverse element", args().with("Element", ElementPtr(segment))));
    EXPECT_EQ(takeReports(), (std::vector<std::string>{"error 5 -1 CECreverseElement::apply()  pElement.isNull()",
                                                       "error 4 -1 CECreverseElement::apply()"}));
}

} // namespace
