// The combination editors' base: geometry, the lookups by child number, balancing a segment and
// inserting and selecting through the element-tree editor of the package.
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/editing/CSwcEditor.h"
#include "stitch_processor/USP/tests/CombinationEditorFixture.h"
#include "stitch_processor/USP/tests/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The angle is in degrees from 0 up to 360: plus y is 0 and minus x is 90. For (1, 1) the
// direction lies 45 degrees from plus y on the plus x side, so it counts the long way round, 360 -
// 45 = 315.
TEST(CSwcEditorGeometry, DirectionAngleRunsFromPlusYTowardsMinusX)
{
    struct Case {
        double x, y, angle;
    };
    // The pair (1e-14, -2) is a tiny step off the axis: the angle has to stay at 180 within the
    // tolerance and must not jump. (0.5, 0) shows that the length of the step does not matter.
    const Case cases[] = {{0, 1, 0},   {-1, 0, 90},   {0, -1, 180}, {1, 0, 270},      {1, 1, 315},
                          {-1, 1, 45}, {-1, -1, 135}, {1, -1, 225}, {1e-14, -2, 180}, {0.5, 0, 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // No expected angle is negative, so a call that leaves its output unwritten cannot pass.
        double angle = -1.0;
        USP::CSwcEditor::getDirectionAngle(c.x, c.y, angle);
        EXPECT_NEAR(angle, c.angle, 1e-9);
    }
}

TEST(CSwcEditorGeometry, XAtYFollowsTheLineAndAVerticalLineAnswersItsX)
{
    // The y asked for is the sum of the first two arguments. Here 1.5 + 0.5 = 2 lies halfway
    // between y 0 and 4, so x lies halfway between 0 and 2, which is 1.0. In the next line both
    // ends have x 3, and that x is the answer.
    EXPECT_DOUBLE_EQ(USP::CSwcEditor::getXAtY(1.5, 0.5, 0.0, 2.0, 0.0, 4.0), 1.0);
    EXPECT_DOUBLE_EQ(USP::CSwcEditor::getXAtY(1.5, 0.5, 3.0, 3.0, 0.0, 4.0), 3.0);
    EXPECT_DOUBLE_EQ(USP::CSwcEditor::getXAtY(0.0, 3.0, 1.0, 3.0, 1.0, 5.0), 2.0) << "a line not through 0";
    // Both limits start at 0 and are carried from call to call: 2.0 raises the upper one, -1.0
    // lowers the lower one and 0.5 lies between them and changes neither.
    double low = 0.0;
    double high = 0.0;
    for (double value : {2.0, -1.0, 0.5}) {
        USP::CSwcEditor::updateMinMax(value, low, high);
    }
    EXPECT_EQ(low, -1.0);
    EXPECT_EQ(high, 2.0);
}

class SwcEditorBase : public usptest::CombinationEditorFixture {
protected:
    // The fixture base is constructed before the editor and destroyed after it, so the two
    // pointers stay valid for the editor's whole life.
    SwcEditorBase() : editor(&supplier, &stitchManager) {}

    USP::CSwcEditor editor;
};

TEST_F(SwcEditorBase, LookupsAddressTheTreeByChildNumbers)
{
    // Pattern 0 of segments with 4, 3 and 5 actions; pattern 1 of one segment.
    const USP::ElementPtr tree = usptest::makeTree(
        {{{{{0, 1, 2, 3}, {0, 1, 1, 1}}, {{10, 11, 12}, {1, 1, 1}}, {{20, 21, 22, 23, 24}, {1, 1, 1, 1, 1}}}},
         {{{{30, 31}, {0, 1}}}}});
    use(tree);
    struct Next {
        std::int32_t pattern, segment;
        float x;
    };
    // The search stays within the pattern: after segment 2, the last of pattern 0, it wraps to
    // that pattern's first action with x 0, not to pattern 1 with x 30. A pattern of one segment
    // is its own successor.
    for (const Next& c : {Next{0, 0, 10}, Next{0, 1, 20}, Next{0, 2, 0}, Next{1, 0, 30}}) {
        SCOPED_TRACE(testing::Message() << c.pattern << "/" << c.segment);
        const USP::ElementPtr next = editor.getFirstActionOfNextSegment(c.pattern, c.segment);
        ASSERT_FALSE(next.isNull());
        EXPECT_EQ(next->getX(), c.x);
    }
    // The count begins at the given action and runs to the end of the pattern: segment 1 has 3
    // actions, of which 2 remain from index 1, then the 5 of segment 2. Pattern 1 is not counted.
    EXPECT_EQ(editor.countActionsFrom(0, 1, 1), 2 + 5);
    EXPECT_EQ(editor.countActionsFrom(0, 0, 0), 12);
    EXPECT_EQ(editor.countActionsFrom(4, 0, 0), 0) << "a missing pattern";
    // Both indexes are one past the end, as pattern 0 has segments 0 to 2 and the tree has
    // patterns 0 and 1. The lookups answer with a null pointer.
    EXPECT_TRUE(editor.getAction(0, 3, 0).isNull());
    EXPECT_TRUE(editor.getSegment(tree, 2, 0).isNull());
    EXPECT_EQ(editor.getPattern(tree, 1).get(), usptest::elementAt(tree, 1));
    double x = 0.0;
    double y = 0.0;
    editor.getActionPosition(tree, 0, 2, 3, x, y);
    EXPECT_EQ(x, 23.0);
    EXPECT_FALSE(editor.setActionPosition(0, 0, 9, 1.0, 1.0)) << "a missing action";
}

TEST_F(SwcEditorBase, BalancingGivesTheLastActionTheXThatClosesTheSegment)
{
    const USP::ElementPtr tree = usptest::makeTree({{{{{1.0f, 2.0f, 0.5f}, {0.1f, 0.2f, 0.3f}}}}});
    use(tree);
    // Closing means that the x steps add up to 0: 1.0 + 2.0 needs -3.0, which replaces the 0.5 of
    // the last action. The y steps keep their values.
    ASSERT_TRUE(editor.balanceSegment(tree->getChild(0)->getChild(0), 0, 0));
    usptest::expectSteps(usptest::stepsOf(*usptest::elementAt(tree, 0, 0)),
                         {{1.0f, 0.1f}, {2.0f, 0.2f}, {-3.0f, 0.3f}});
    EXPECT_FALSE(editor.balanceSegment(USP::ElementPtr(), 0, 0));
}

TEST_F(SwcEditorBase, AnInsertedActionTakesHalfTheStepOfTheOneItPrecedes)
{
    const USP::ElementPtr tree = usptest::makeTree({{{{{0.0f, 0.2f, 1.0f, 0.3f}, {0.0f, 0.1f, 0.4f, 0.5f}}}}});
    use(tree);
    // The step (1.0, 0.4) at index 2 is split into two of (0.5, 0.2), so the x sum of the segment
    // stays 1.5 and the later actions end where they did.
    ASSERT_TRUE(editor.insertAction(0, 0, 2));
    usptest::expectSteps(usptest::stepsOf(*usptest::elementAt(tree, 0, 0)),
                         {{0.0f, 0.0f}, {0.2f, 0.1f}, {0.5f, 0.2f}, {0.5f, 0.2f}, {0.3f, 0.5f}});
    // The new action takes index 2 and pushes the old one to index 3. The generated mark tells
    // them apart, since their steps are now equal.
    EXPECT_TRUE(usptest::elementAt(tree, 0, 0, 2)->isGenerated());
    EXPECT_FALSE(usptest::elementAt(tree, 0, 0, 3)->isGenerated());
    EXPECT_TRUE(editor.hasInsertedAction(tree->getChild(0)));

    ASSERT_TRUE(editor.removeElementNotified(0, 0, 2));
    EXPECT_EQ(usptest::elementAt(tree, 0, 0)->getChildCount(), 4);
    EXPECT_FALSE(editor.hasInsertedAction(tree->getChild(0)));
}

TEST_F(SwcEditorBase, ARangeOfOneElementIsOnlySet)
{
    const USP::ElementPtr tree = usptest::makeUniformTree(1, 1, 5);
    use(tree);
    const USP::ElementPtr second = tree->getChild(0)->getChild(0)->getChild(1);
    const USP::ElementPtr fourth = tree->getChild(0)->getChild(0)->getChild(3);
    editor.selectElementRange(second, second);
    EXPECT_EQ(treeEditor->getSelection().size(), 1);
    // Indexes 1 to 3 give three elements in sibling order. The second element was already selected
    // and still appears once.
    editor.selectElementRange(second, fourth);
    const USP::CElementVector selection = treeEditor->getSelection();
    ASSERT_EQ(selection.size(), 3) << "the siblings from first to last";
    EXPECT_EQ(selection.at(0), second.get());
    EXPECT_EQ(selection.at(2), fourth.get());
}

TEST_F(SwcEditorBase, TheEntryPointsOfTheBaseChangeNothing)
{
    PARI::ParameterConstPtr changed(usptest::makeParameter(USP::ParamId::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{5}));
    bool structure = false;
    std::int32_t first = -1;
    std::int32_t second = -1;
    EXPECT_FALSE(editor.applyParameterChange(changed, structure, first, second));
    EXPECT_FALSE(editor.execute());
    EXPECT_EQ(changed->getId(), USP::ParamId::SEW_CHANGE_PATTERN_OFFSET_X);
}

TEST(CSwcEditorDeathTest, NullSupplierStitchManagerOrCombinationStop)
{
    usptest::StitchManagerDouble manager;
    // The text is matched against the output of the dying child process and holds a source line,
    // so moving the check within CSwcEditor.cpp means adapting the number here.
    EXPECT_DEATH(USP::CSwcEditor(nullptr, &manager), "CSwcEditor.cpp:38");
    EXPECT_DEATH(
        {
            usptest::SupplierDouble supplier(&manager);
            USP::CSwcEditor editor(&supplier, &manager);
            editor.getPattern(USP::ElementPtr(), 0);
        },
        "CSwcEditor.cpp:186");
}

// The editors stop on a segment of fewer than two actions; the processor refuses such a tree
// before an editor gets it.
class SwcEditorTreeCheck : public usptest::ProcessorTestBase {};

TEST_F(SwcEditorTreeCheck, ASegmentOfOneActionIsRefusedWithError9)
{
    // The error manager is static and shared by the elements, so it has to be set back to null
    // before the fixture's errors object goes away.
    USP::AElement::setErrorManager(&errors);
    const USP::ElementPtr tree = usptest::makeTree({{{{{0.0f}, {1.0f}}}}});
    processor->setCombination(tree);
    EXPECT_FALSE(processor->process(false));
    USP::AElement::setErrorManager(nullptr);
    bool reported = false;
    for (const std::string& report : errors.reports) {
        // Searching backwards from position 0 is a test for a prefix. The blank after the 9 keeps
        // a number such as 90 from matching.
        reported = reported || report.rfind("error 9 ", 0) == 0;
    }
    EXPECT_TRUE(reported) << ::testing::PrintToString(errors.reports);
}

} // namespace
