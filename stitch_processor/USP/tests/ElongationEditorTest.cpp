// The elongation editor (whole factors, split and zigzag styles, taking an elongation back) and
// the pattern-sibling editor, on combinations the element-tree editor edits.
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/editing/CSwcEditorElongation.h"
#include "stitch_processor/USP/editing/CSwcEditorModifyPatternSibling.h"
#include "stitch_processor/USP/tests/EditTestSupport.h"
#include "stitch_processor/USP/tests/CombinationEditorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace ElongationIds = USP::ParamId;
using usptest::Step;

class Elongation : public usptest::CombinationEditorFixture {
protected:
    // One pattern of the segments given, elongated by the factor.
    USP::ElementPtr patternOf(const std::vector<usptest::SegmentLists>& segments, std::int32_t factor)
    {
        USP::ElementPtr tree = usptest::makeTree({usptest::PatternLists{segments, "P"}}, "C");
        usptest::setProperty(*tree->getChild(0), ElongationIds::SEW_ELONGATION_FACTOR, factor);
        return tree;
    }
    bool elongate(const USP::ElementPtr& tree)
    {
        treeEditor->setCombination(tree);
        USP::CSwcEditorElongation editor(&supplier, &stitchManager);
        return editor.execute();
    }
    static void setFactor(const USP::ElementPtr& tree, std::int32_t factor)
    {
        usptest::setProperty(*tree->getChild(0), ElongationIds::SEW_ELONGATION_FACTOR, factor);
    }
    static std::vector<Step> steps(const USP::ElementPtr& tree, std::int32_t segment = 0)
    {
        return usptest::stepsOf(*usptest::elementAt(tree, 0, segment));
    }
};

TEST_F(Elongation, SplitStyleDividesEveryStitchIntoFactorStitches)
{
    const USP::ElementPtr tree = patternOf({{{0, 3, -3, 0}, {0, 1, 1, 1}}}, 3);
    ASSERT_TRUE(elongate(tree));
    usptest::expectSteps(steps(tree),
                         {{0, 0}, {1, 1}, {1, 1}, {1, 1}, {-1, 1}, {-1, 1}, {-1, 1}, {0, 1}, {0, 1}, {0, 1}});
    EXPECT_EQ(usptest::elementAt(tree, 0, 0)->getElongationFactor(), 3);
    std::int32_t inserted = 0;
    for (std::int32_t index = 0; index < 10; ++index) {
        inserted += usptest::elementAt(tree, 0, 0, index)->isGenerated() ? 1 : 0;
    }
    EXPECT_EQ(inserted, 6);

    USP::CSwcEditorElongation editor(&supplier, &stitchManager);
    EXPECT_TRUE(editor.isElongatedByCount(tree, 0));
    EXPECT_TRUE(editor.isElongatedByContent(tree, 0));
    ASSERT_TRUE(elongate(tree)) << "an elongated pattern is left alone";
    EXPECT_EQ(steps(tree).size(), 10u);
}

TEST_F(Elongation, AnotherFactorStartsFromTheUnelongatedStitches)
{
    const std::vector<usptest::SegmentLists> segments = {{{0, 0.5f, -0.25f, -0.25f}, {0, 1, 2, 0.5f}},
                                                         {{0, 1, -1}, {0, 0.5f, 0.5f}}};
    const USP::ElementPtr twice = patternOf(segments, 2);
    ASSERT_TRUE(elongate(twice));
    setFactor(twice, 3);
    ASSERT_TRUE(elongate(twice));
    const USP::ElementPtr once = patternOf(segments, 3);
    ASSERT_TRUE(elongate(once));
    for (std::int32_t segment = 0; segment < 2; ++segment) {
        SCOPED_TRACE(segment);
        usptest::expectSteps(steps(twice, segment), steps(once, segment));
    }

    setFactor(twice, 1);
    ASSERT_TRUE(elongate(twice));
    const USP::ElementPtr plain = patternOf(segments, 1);
    for (std::int32_t segment = 0; segment < 2; ++segment) {
        SCOPED_TRACE(segment);
        usptest::expectSteps(steps(twice, segment), steps(plain, segment));
        EXPECT_EQ(usptest::elementAt(twice, 0, segment)->getElongationFactor(), 0) << "taken back";
    }
}

TEST_F(Elongation, ZigzagStyleInsertsZigzagPairsBeforeTheEvenStitches)
{
    usptest::SegmentLists zigzag{{0, 1, -1, 1, -1, 1, -1}, {0, 1, 1, 1, 1, 1, 1}};
    const USP::ElementPtr tree = patternOf({zigzag}, 2);
    usptest::setProperty(*usptest::elementAt(tree, 0, 0), ElongationIds::SEW_ELONGATION_STYLE, std::int32_t{1});
    ASSERT_TRUE(elongate(tree));
    // The last two stitches' Y is spread over the new pairs: 2 / 4 each.
    usptest::expectSteps(
        steps(tree),
        {{0, 0}, {1, 1}, {-1, 1.5f}, {1, 1.5f}, {-1, 1}, {1, 1}, {-1, 1.5f}, {1, 1.5f}, {-1, 1}, {1, 1}, {-1, 1}});
    for (std::int32_t index : {2, 3, 6, 7}) {
        EXPECT_TRUE(usptest::elementAt(tree, 0, 0, index)->isGenerated()) << index;
    }
    USP::CSwcEditorElongation editor(&supplier, &stitchManager);
    EXPECT_TRUE(editor.isSegmentElongatedZigzag(tree->getChild(0)->getChild(0), 2, 0, 0));
}

TEST_F(Elongation, AMirroredPatternIsElongatedUnmirrored)
{
    const std::vector<usptest::SegmentLists> segments = {{{0.2f, 0.6f, -0.4f, 0.3f}, {0, 1, 1, 1}}};
    const USP::ElementPtr mirrored = patternOf(segments, 2);
    USP::AElement& pattern = *mirrored->getChild(0);
    pattern.addControlInput(ElongationIds::SEW_PATTERN_MIRROR_VERTICAL,
                            USP::OperandPtr(new USP::CControlLink(
                                usptest::makeParameter(ElongationIds::SEW_PATTERN_MIRROR_VERTICAL, true))));
    ASSERT_TRUE(elongate(mirrored));

    // The same by hand: mirror, elongate the plain pattern, mirror back.
    const USP::ElementPtr byHand = patternOf(segments, 2);
    byHand->getChild(0)->mirrorVertical(0.0, 0.0, false, false);
    ASSERT_TRUE(elongate(byHand));
    byHand->getChild(0)->mirrorVertical(0.0, 0.0, false, false);
    usptest::expectSteps(steps(mirrored), steps(byHand));
    EXPECT_EQ(steps(mirrored).size(), 7u);
}

TEST_F(Elongation, WithoutPatternsThereIsNothingToFail)
{
    const USP::ElementPtr tree = usptest::makeTree({});
    EXPECT_TRUE(elongate(tree));
}

TEST_F(Elongation, TheSiblingInsertionIsNotSettledAndChangesNothing)
{
    const usptest::SegmentLists balanced{{0, 1, -1}, {0, 1, 2}};
    const USP::ElementPtr tree = usptest::makeTree({{{balanced, balanced}}, {{balanced, balanced}}});
    treeEditor->setCombination(tree);
    const std::vector<Step> before = steps(tree);
    {
        USP::CSwcEditorModifyPatternSibling editor(&supplier, &stitchManager);
        EXPECT_TRUE(editor.execute()) << "no pattern addresses a segment";
    }
    usptest::setProperty(*tree->getChild(1), ElongationIds::SEW_PATTERN_SIBLING_INDEX, std::int32_t{2});
    usptest::setProperty(*tree->getChild(1), ElongationIds::SEW_PATTERN_MIRROR_VERTICAL, true);
    const std::vector<Step> secondBefore = usptest::stepsOf(*usptest::elementAt(tree, 1, 0));
    USP::CSwcEditorModifyPatternSibling editor(&supplier, &stitchManager);
    EXPECT_FALSE(editor.execute());
    EXPECT_EQ(tree->getChildCount(), 2);
    EXPECT_EQ(tree->getChild(1)->getChildCount(), 2);
    usptest::expectSteps(usptest::stepsOf(*usptest::elementAt(tree, 1, 0)), secondBefore);
    usptest::expectSteps(steps(tree), before);
}

// The processor refuses a segment of one action (error 9) before an editor sees it; an editor
// handed one anyway stops.
using ElongationDeathTest = Elongation;

TEST_F(ElongationDeathTest, ASegmentOfOneActionOrNoCombinationStops)
{
    const USP::ElementPtr tree = usptest::makeTree({{{{{0.0f}, {1.0f}}}}});
    treeEditor->setCombination(tree);
    USP::CSwcEditorElongation editor(&supplier, &stitchManager);
    EXPECT_DEATH(editor.elongateSegmentSplit(tree->getChild(0)->getChild(0), 2, 0, 0), "CSwcEditorElongation.cpp:235");
    EXPECT_DEATH(editor.elongateSegmentZigzag(tree->getChild(0)->getChild(0), 2, 0, 0), "CSwcEditorElongation.cpp:48");
    treeEditor->setCombination(USP::ElementPtr());
    EXPECT_DEATH(editor.execute(), "CSwcEditorElongation.cpp:426");
}

} // namespace
