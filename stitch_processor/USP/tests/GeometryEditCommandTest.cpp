// The geometric edit commands: rotating and mirroring the selected actions' steps, and tracking
// them (and their fabric feeds) into a new rectangle, with undo.
#include "stitch_processor/USP/editing/CECtrackSelection.h"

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
using usptest::feedsOf;
using usptest::Step;
using usptest::stepsOf;

// Shared ground for the geometry tests: they build a small tree, select elements in it, apply a
// command by name and compare the steps. Undo is switched on in the constructor, because most
// tests also check what undo gives back.
class GeometryCommandTest : public usptest::EditorFixture {
protected:
    GeometryCommandTest() { editor->enableUndoRedo(true); }

    // One segment with the steps given.
    ElementPtr segmentTree(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& ffx = {})
    {
        // The lists hold one value per action. Steps pair x with y and feeds pair ffx with the
        // same y, so a change of Y shows in both.
        return usptest::makeTree({usptest::PatternLists{{usptest::SegmentLists{x, y, ffx}}}});
    }
    // Edits the tree with the actions of its first segment selected.
    void selectActions(const ElementPtr& tree, std::initializer_list<std::int32_t> actions)
    {
        USP::CElementVector selection;
        for (std::int32_t action : actions) {
            selection.append(elementAt(tree, 0, 0, action));
        }
        // The tree is set before the selection is made, as the elements to select belong to it.
        editor->setCombination(tree);
        ASSERT_TRUE(apply("select element", args().with("SelectElementVector", selection)));
    }
    // The tracking rectangle arguments: old (left, top, right, bottom), new the same.
    usptest::Args rectangle(double oldLeft, double oldTop, double oldRight, double oldBottom, double newLeft,
                            double newTop, double newRight, double newBottom)
    {
        // The sides travel as named numbers, and callers add further arguments such as
        // SingleElementMove to the result.
        usptest::Args arguments;
        arguments.with("OldLeft", oldLeft)
            .with("OldTop", oldTop)
            .with("OldRight", oldRight)
            .with("OldBottom", oldBottom);
        arguments.with("NewLeft", newLeft)
            .with("NewTop", newTop)
            .with("NewRight", newRight)
            .with("NewBottom", newBottom);
        return arguments;
    }
};

TEST_F(GeometryCommandTest, RotationTurnsEachStepAboutItsStartAndUndoTurnsBack)
{
    struct Case {
        float x;
        float y;
        double angle;
        Step rotated;
    };
    // Positive angles turn counterclockwise: (1, 0) by 90 degrees gives (0, 1), and (0, 2) by -90
    // gives (2, 0). A step is relative to the one before, so it turns without regard to its place
    // in the segment, and a zero step stays zero.
    const Case cases[] = {
        {1, 0, 90, {0, 1}}, {1, 0, 0, {1, 0}}, {0, 0, 45, {0, 0}}, {0, 2, -90, {2, 0}}, {1, 1, 180, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " by " + std::to_string(c.angle));
        const ElementPtr tree = segmentTree({c.x}, {c.y});
        AElement* segment = elementAt(tree, 0, 0);
        edit(tree, segment);
        ASSERT_TRUE(apply("rotate selection", args().with("Angle", c.angle)));
        expectSteps(stepsOf(*segment), {c.rotated});
        ASSERT_TRUE(editor->undo(false));
        expectSteps(stepsOf(*segment), {{c.x, c.y}});
    }
    EXPECT_TRUE(takeReports().empty());
}

TEST_F(GeometryCommandTest, MirroringRewritesTheStepsBackFromTheEnd)
{
    // In both directions the first step keeps its X and gets Y 0, the second becomes (-(1 + 9),
    // 10) from the first and last steps, and the last becomes (-1, 4) from the first X and second
    // Y. The steps between are taken from the old third and second; vertical mirroring also
    // negates their X.
    struct Case {
        bool vertical;
        std::vector<Step> mirrored;
    };
    // Steps (x0, y0) ... (x4, y4) = (1, 2), (3, 4), (5, 6), (7, 8), (9, 10).
    const Case cases[] = {
        {false, {{1, 0}, {-10, 10}, {5, 6}, {3, 4}, {-1, 4}}},
        {true, {{1, 0}, {-10, 10}, {-5, 6}, {-3, 4}, {-1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
        const ElementPtr tree = segmentTree({1, 3, 5, 7, 9}, {2, 4, 6, 8, 10});
        AElement* segment = elementAt(tree, 0, 0);
        edit(tree, segment);
        ASSERT_TRUE(apply("mirror selection", args().with("Vertical", c.vertical)));
        expectSteps(stepsOf(*segment), c.mirrored);
        // Undo mirrors the mirrored steps once more, which gives back the middle steps only.
        ASSERT_TRUE(editor->undo(false));
        // The same rule applied to the mirrored steps: the second X is -(1 + -1) = 0 and the last
        // Y is the mirrored second one, 10. The fourth step takes over (-10, 10), with its X
        // negated when vertical.
        const float sign = c.vertical ? -1.0f : 1.0f;
        expectSteps(stepsOf(*segment), {{1, 0}, {0, 4}, {5, 6}, {-10 * sign, 10}, {-1, 10}});
    }
}

TEST_F(GeometryCommandTest, MirroringNeedsOneSelectedElementWithTwoActions)
{
    // The first segment has one action and the second has two, so the same tree serves for the
    // refused and the accepted case.
    const ElementPtr tree = usptest::makeTree(
        {usptest::PatternLists{{usptest::SegmentLists{{1}, {2}}, usptest::SegmentLists{{1, 2}, {3, 4}}}}});
    USP::CElementVector both;
    both.append(elementAt(tree, 0, 0));
    both.append(elementAt(tree, 0, 1));
    // One element is selected, but it has a single action, so mirroring is refused.
    edit(tree, elementAt(tree, 0, 0));
    EXPECT_FALSE(apply("mirror selection"));
    ASSERT_TRUE(apply("select element", args().with("SelectElementVector", both)));
    EXPECT_FALSE(apply("mirror selection"));
    // With no combination set there is nothing to mirror, which must be refused with a report as
    // well.
    editor->setCombination(ElementPtr());
    EXPECT_FALSE(apply("mirror selection"));
    // One report for each of the three refusals; the successful selection between them adds none.
    EXPECT_EQ(takeReports(), std::vector<std::string>(3, "error 4 -1 CECmirrorSelection::apply()"));
    // Two actions: the mirroring is defined.
    edit(tree, elementAt(tree, 0, 1));
    // The direction is left out, as two actions have no steps in between that depend on it. From
    // (1, 3) and (2, 4) come (1, 0) and (-1, 4).
    ASSERT_TRUE(apply("mirror selection"));
    expectSteps(stepsOf(*elementAt(tree, 0, 1)), {{1, 0}, {-1, 4}});
}

// Neighbouring selected actions are handled as one run. Doubling the width turns two steps of 1
// into 2 each, a growth of 2; the step after the run becomes 1 - 2 = -1 with SingleElementMove and
// 1 + 2 = 3 without it.
TEST_F(GeometryCommandTest, TrackingARunScalesItAboutItsExtentsAndItsNeighboursAbsorbTheChange)
{
    struct Case {
        const char* what;
        const char* command;
        std::vector<std::pair<std::int32_t, std::int32_t>> selected; // (segment, action)
        double newTop;
        double newRight;
        bool singleElementMove;
        std::vector<Step> first;  // the first segment's pairs afterwards
        std::vector<Step> second; // the second segment's
    };
    const std::vector<Step> unchanged(5, Step{1, 0});
    const Case cases[] = {
        // clang-format off
        {"scaled run, the step after it absorbs", "track selection", {{0, 1}, {0, 2}}, 0, 2, true,
         {{1, 0}, {2, 0}, {2, 0}, {-1, 0}, {1, 0}}, unchanged},
        {"scaled run, the stitches after it move", "track selection", {{0, 1}, {0, 2}}, 0, 2, false,
         {{1, 0}, {2, 0}, {2, 0}, {3, 0}, {1, 0}}, unchanged},
        {"two runs in two segments, each about its own extents", "track selection", {{0, 1}, {0, 2}, {1, 2}, {1, 3}},
         0, 2, true, {{1, 0}, {2, 0}, {2, 0}, {-1, 0}, {1, 0}}, {{1, 0}, {1, 0}, {2, 0}, {2, 0}, {-1, 0}}},
        {"a run from the first child keeps its Y", "track selection", {{0, 0}, {0, 1}}, 1, 1, true,
         {{1, 0}, {1, 0}, {1, -1}, {1, 0}, {1, 0}}, unchanged},
        {"the fabric feed has no first-child rule", "track feed selection", {{0, 0}, {0, 1}}, 1, 1, true,
         {{1, 1}, {1, 0}, {1, -1}, {1, 0}, {1, 0}}, unchanged},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Steps and feeds both start as (1, 0) throughout, so the one list of unchanged pairs
        // serves for either command.
        const usptest::SegmentLists ones{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}};
        const ElementPtr tree = usptest::makeTree({usptest::PatternLists{{ones, ones}}});
        USP::CElementVector selection;
        for (const auto& [segment, action] : c.selected) {
            selection.append(elementAt(tree, 0, segment, action));
        }
        editor->setCombination(tree);
        ASSERT_TRUE(apply("select element", args().with("SelectElementVector", selection)));
        // Passed as the new bottom. With newTop 1 it is 2, so the height stays 1 and the run is
        // shifted in Y, not scaled. The shift of 1 goes into the run's first pair and is taken
        // back by the pair after the run.
        const double height = c.newTop + 1.0;
        ASSERT_TRUE(apply(
            c.command,
            rectangle(0, 0, 1, 1, 0, c.newTop, c.newRight, height).with("SingleElementMove", c.singleElementMove)));
        const bool feed = std::string(c.command) == "track feed selection";
        // Reads the pairs that the command under test changes: feeds for the feed command, steps
        // for the other.
        const auto pairsOf = [feed](const AElement& segment) { return feed ? feedsOf(segment) : stepsOf(segment); };
        expectSteps(pairsOf(*elementAt(tree, 0, 0)), c.first);
        expectSteps(pairsOf(*elementAt(tree, 0, 1)), c.second);
        if (c.newTop == 0) {
            // Positive scales: undo restores every pair.
            ASSERT_TRUE(editor->undo(false));
            expectSteps(pairsOf(*elementAt(tree, 0, 0)), unchanged);
            expectSteps(pairsOf(*elementAt(tree, 0, 1)), unchanged);
        }
    }
}

TEST_F(GeometryCommandTest, TrackingASingleActionMovesItAndItsNextSiblingTakesTheOppositeMove)
{
    struct Case {
        const char* what;
        std::int32_t action;
        bool singleElementMove;
        std::vector<Step> expected;
    };
    // The rectangle keeps its size and moves by (2, 3), so (1, 1) becomes (3, 4). With a single
    // move the next step is (1 - 2, 1 - 3) = (-1, -2), which leaves later stitches in place. For
    // the first child Y is left alone in both steps, giving (3, 1) and (-1, 1).
    const Case cases[] = {
        {"middle, single move", 1, true, {{1, 1}, {3, 4}, {-1, -2}}},
        {"middle, everything after moves", 1, false, {{1, 1}, {3, 4}, {1, 1}}},
        {"first child: X only", 0, true, {{3, 1}, {-1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ElementPtr tree = segmentTree({1, 1, 1}, {1, 1, 1});
        edit(tree, elementAt(tree, 0, 0, c.action));
        ASSERT_TRUE(
            apply("track selection", rectangle(0, 0, 1, 1, 2, 3, 3, 4).with("SingleElementMove", c.singleElementMove)));
        expectSteps(stepsOf(*elementAt(tree, 0, 0)), c.expected);
        ASSERT_TRUE(editor->undo(false));
        expectSteps(stepsOf(*elementAt(tree, 0, 0)), {{1, 1}, {1, 1}, {1, 1}});
    }
}

TEST_F(GeometryCommandTest, TrackingRectangleEdgeCases)
{
    // Equal rectangles (the defaults) change nothing.
    const ElementPtr tree = segmentTree({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    AElement* segment = elementAt(tree, 0, 0);
    edit(tree, segment);
    // No rectangle is passed at all, so old and new take the same defaults. The whole segment is
    // selected here, and no step is left outside the run to absorb a change.
    ASSERT_TRUE(apply("track selection"));
    ASSERT_TRUE(apply("track feed selection"));
    expectSteps(stepsOf(*segment), {{1, 4}, {2, 5}, {3, 6}});
    expectSteps(feedsOf(*segment), {{7, 4}, {8, 5}, {9, 6}});

    // A zero old width: the width counts as 1e-9, so a new width of 1e-9 scales by 1.
    ASSERT_TRUE(apply("track selection", rectangle(0, 0, 0, 1, 0, 0, 1e-9, 1)));
    expectSteps(stepsOf(*segment), {{1, 4}, {2, 5}, {3, 6}});
    // The ratio is 2e-9 / 1e-9 = 2, so X goes from 1, 2, 3 to 2, 4, 6. Y keeps its values, as the
    // heights are equal.
    ASSERT_TRUE(apply("track selection", rectangle(0, 0, 0, 1, 0, 0, 2e-9, 1)));
    expectSteps(stepsOf(*segment), {{2, 4}, {4, 5}, {6, 6}});
    // A new width of 0: undo divides by 1e-9 and cannot restore the steps.
    ASSERT_TRUE(apply("track selection", rectangle(0, 0, 1, 1, 0, 0, 0, 1)));
    expectSteps(stepsOf(*segment), {{0, 4}, {0, 5}, {0, 6}});
    // Takes back the last command alone. The steps are already 0, and scaling 0 by whatever factor
    // leaves it 0.
    ASSERT_TRUE(editor->undo(false));
    expectSteps(stepsOf(*segment), {{0, 4}, {0, 5}, {0, 6}});
}

TEST_F(GeometryCommandTest, FeedTrackingScalesTheFabricFeedsAndLeavesX)
{
    const ElementPtr tree = segmentTree({1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1});
    AElement* segment = elementAt(tree, 0, 0);
    selectActions(tree, {1, 2});
    // X is scaled by 2 and Y by 3. The two selected feeds grow by 2 in X and 4 in Y together, so
    // the next pair becomes (1 - 2, 1 - 4) = (-1, -3), although SingleElementMove is false.
    ASSERT_TRUE(apply("track feed selection", rectangle(0, 0, 1, 1, 0, 0, 2, 3).with("SingleElementMove", false)));
    expectSteps(feedsOf(*segment), {{1, 1}, {2, 3}, {2, 3}, {-1, -3}});
    // Y is shared between steps and feeds and so changes here too, while the steps' own X stays 1.
    expectSteps(stepsOf(*segment), {{1, 1}, {1, 3}, {1, 3}, {1, -3}});
    ASSERT_TRUE(editor->undo(false));
    expectSteps(feedsOf(*segment), {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
}

TEST_F(GeometryCommandTest, GeometryCommandsNeedASelection)
{
    const ElementPtr tree = usptest::makeUniformTree(1, 1, 2);
    // Sets the tree but selects nothing, which is the state that each command must refuse.
    editor->setCombination(tree);
    struct Case {
        const char* command;
        const char* report;
    };
    // Both tracking commands report the same class name, so the text alone does not tell which of
    // them was refused.
    const Case cases[] = {
        {"rotate selection", "error 4 -1 CECrotateSelection::apply()"},
        {"track selection", "error 4 -1 CECtrackSelection::apply() --> ! canApply()"},
        {"track feed selection", "error 4 -1 CECtrackSelection::apply() --> ! canApply()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_FALSE(apply(c.command));
        // Taken inside the loop, so that each command is checked for exactly one report of its
        // own.
        EXPECT_EQ(takeReports(), std::vector<std::string>{c.report});
    }
}

} // namespace
