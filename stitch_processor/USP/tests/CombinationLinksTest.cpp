// The combination's links to the machine's parameters and the repeat count of the whole
// combination.
#include "stitch_processor/USP/elements/CCombination.h"

#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/SegmentLinkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using usptest::SegmentLinkTree;
namespace ParamId = USP::ParamId;

USP::OperandPtr combinationLinkOf(const PARI::ParameterPtr& parameter)
{
    return USP::OperandPtr(new USP::CControlLink(parameter));
}

std::size_t combinationCallCount(const usptest::CRecordingNotifier& notifier, const std::string& operation,
                                 std::int32_t id)
{
    std::size_t count = 0;
    for (const auto& call : notifier.calls) {
        count += call.operation == operation && call.id == id ? 1 : 0;
    }
    return count;
}

TEST(CCombinationLinks, ChangedRepeatCountMovesTheRemainder)
{
    struct Case {
        std::int32_t last;
        std::int32_t remainder;
        std::int32_t count;
        std::int32_t moved;
    };
    const Case cases[] = {{5, 3, 7, 5}, {7, 5, 2, 1}, {7, 5, 0, 0}, {4, 4, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.last << " " << c.remainder << " -> " << c.count);
        SegmentLinkTree tree({usptest::wideSegment()});
        auto& combination = static_cast<USP::CCombination&>(*tree.combination);
        combination.setProperty(usptest::rangedLong(ParamId::SEW_COMBINATION_REPEAT_COUNT, c.last, 0, 99));
        ASSERT_TRUE(combination.linkRepeatCount());
        const USP::OperandPtr remainder = combination.getStateOutput(ParamId::SEW_COMBINATION_REPEAT_REMAINDER);
        EXPECT_DOUBLE_EQ(usptest::linkValue(remainder), c.last);
        remainder->getParameter()->setTempValue(c.remainder);
        tree.notifier.calls.clear();

        SegmentLinkTree::change(combination.getControlInput(ParamId::SEW_COMBINATION_REPEAT_COUNT), c.count);
        ASSERT_EQ(combinationCallCount(tree.notifier, "state output", ParamId::SEW_COMBINATION_REPEAT_REMAINDER), 1u);
        const auto& call = tree.notifier.calls.front();
        EXPECT_EQ(usptest::currentOf(call.parameter), c.moved);
        EXPECT_TRUE(call.notify && call.apply && call.unpositioned);
        EXPECT_EQ(
            combinationCallCount(tree.notifier, "state output changed", ParamId::SEW_COMBINATION_REPEAT_REMAINDER), 1u);
        EXPECT_EQ(usptest::currentOf(combination.getLastRepeatCount()), c.count);
    }
}

TEST(CCombinationLinks, WithoutRepeatCountTheEarlierConditionStays)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    auto& combination = static_cast<USP::CCombination&>(*tree.combination);
    ASSERT_TRUE(combination.linkRepeatCount());
    EXPECT_TRUE(combination.getMyRepeatCondition().isNull());
    EXPECT_TRUE(combination.getStateOutput(ParamId::SEW_COMBINATION_REPEAT_REMAINDER).isNull());

    combination.setProperty(usptest::rangedLong(ParamId::SEW_COMBINATION_REPEAT_COUNT, 2, 0, 99));
    ASSERT_TRUE(combination.linkRepeatCount());
    const USP::RepeatConditionPtr prepared = combination.getMyRepeatCondition();
    ASSERT_FALSE(prepared.isNull());
    combination.removeProperty(ParamId::SEW_COMBINATION_REPEAT_COUNT);
    ASSERT_TRUE(combination.linkRepeatCount());
    EXPECT_EQ(combination.getMyRepeatCondition().get(), prepared.get());
}

TEST(CCombinationLinks, UserSettingsOutputExistsWithoutTheProperty)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    auto& combination = static_cast<USP::CCombination&>(*tree.combination);
    ASSERT_TRUE(combination.linkHasUserSettings());
    const USP::OperandPtr output = combination.getStateOutput(ParamId::SEW_PATTERN_HAS_USER_SETTINGS);
    ASSERT_FALSE(output.isNull());
    EXPECT_EQ(usptest::linkValue(output), 0.0);
}

TEST(CCombinationLinks, BaselineIsTheLargestDescenderAndNeverBelowZero)
{
    struct Case {
        float first;
        float second;
        double baseline;
    };
    const Case cases[] = {{-2.0f, 1.5f, 1.5}, {-2.0f, -1.0f, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.second);
        USP::ElementPtr tree = usptest::makeTree(
            {usptest::PatternLists{{usptest::wideSegment()}}, usptest::PatternLists{{usptest::wideSegment()}}});
        usptest::setProperty(*tree->getChild(0), ParamId::SEW_BASELINE_POSITION, c.first);
        usptest::setProperty(*tree->getChild(1), ParamId::SEW_BASELINE_POSITION, c.second);
        auto& combination = static_cast<USP::CCombination&>(*tree);
        ASSERT_TRUE(combination.linkBaselinePosition());
        EXPECT_NEAR(usptest::linkValue(combination.getStateOutput(ParamId::SEW_BASELINE_POSITION)), c.baseline, 1e-6);
    }
}

TEST(CCombinationLinks, UnlinkingDropsTheOutputsButKeepsTheOverallSize)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    auto& combination = static_cast<USP::CCombination&>(*tree.combination);
    combination.setProperty(PARI::ParameterPtr(new PARI::CParameter(
        ParamId::KVD_PRESSER_FOOT_RECOMMENDATION, PARI::VariantPtr(new PARI::CVariant(std::string("5A"))))));
    usptest::setProperty(combination, ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL, false);
    ASSERT_TRUE(combination.linkProperties());
    EXPECT_FALSE(combination.getStateOutput(ParamId::SEW_BASELINE_POSITION).isNull());
    EXPECT_FALSE(combination.getStateOutput(ParamId::KVD_PRESSER_FOOT_RECOMMENDATION).isNull());
    const USP::OperandPtr mirror = combination.getControlInput(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL);
    ASSERT_FALSE(mirror.isNull());
    EXPECT_EQ(static_cast<const USP::CControlLink&>(*mirror).getObserverCount(), 1u);

    combination.unlinkProperties();
    EXPECT_TRUE(combination.getStateOutput(ParamId::SEW_BASELINE_POSITION).isNull());
    EXPECT_TRUE(combination.getStateOutput(ParamId::KVD_PRESSER_FOOT_RECOMMENDATION).isNull());
    EXPECT_TRUE(combination.getControlInput(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL).isNull());
    EXPECT_FALSE(combination.getControlInput(ParamId::SEW_COMBINATION_OVERALL_WIDTH).isNull());
    EXPECT_EQ(static_cast<const USP::CControlLink&>(*mirror).getObserverCount(), 0u);
}

TEST(CCombinationLinks, BaselineOfTheMachineTakesTheNewParameter)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    auto& combination = static_cast<USP::CCombination&>(*tree.combination);
    const USP::OperandPtr machine =
        combinationLinkOf(usptest::rangedFloat(ParamId::SEW_BASELINE_POSITION, 9.0f, 0.0f, 100.0f));
    USP::AElement::MachineLinkMap outputs{{ParamId::SEW_BASELINE_POSITION, machine}};
    combination.setMachineStateOutputs(outputs);
    ASSERT_TRUE(combination.linkBaselinePosition());
    EXPECT_EQ(combination.getStateOutput(ParamId::SEW_BASELINE_POSITION).get(), machine.get());
    EXPECT_EQ(usptest::linkValue(machine), 0.0);
}

} // namespace
