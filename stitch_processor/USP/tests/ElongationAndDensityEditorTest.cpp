// The elongation-and-density editor on combinations read from their stored form (so that each
// segment keeps its design actions): the split style stretches and divides stitches within the
// machine's Y range, the zigzag style rebuilds a zigzag by its density, and unchanged settings
// leave a pattern alone.
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/editing/CSwcEditorElongationAndDensity.h"
#include "stitch_processor/USP/operands/IOperand.h"
#include "stitch_processor/USP/tests/EditTestSupport.h"
#include "stitch_processor/USP/tests/CombinationEditorFixture.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace DensityIds = USP::ParamId;

class ElongationAndDensity : public usptest::CombinationEditorFixture {
protected:
    // One pattern of one segment, read back from its stored form, with the size factor (and the
    // density, and style 1 when given) as own properties.
    USP::ElementPtr storedPattern(const usptest::SegmentLists& segment, float size, float density = 0.0f,
                                  bool zigzag = false)
    {
        USP::ElementPtr built = usptest::makeTree({usptest::PatternLists{{segment}, "P"}}, "C");
        USP::AElement& pattern = *built->getChild(0);
        usptest::setProperty(pattern, DensityIds::SEW_ELONGATION_SIZE_FACTOR, size);
        if (density > 0.0f) {
            usptest::setProperty(pattern, DensityIds::SEW_STITCH_DENSITY, density);
        }
        if (zigzag) {
            usptest::setProperty(*pattern.getChild(0), DensityIds::SEW_ELONGATION_STYLE, std::int32_t{1});
        }
        // The segments stored and read back, as a stored pattern holds them.
        usptest::ChildListHolder stored;
        for (std::int32_t index = 0; index < pattern.getChildCount(); ++index) {
            stored.children.append(pattern.getChild(index));
        }
        usptest::ChildListHolder read;
        EXPECT_EQ(usptest::readXmlenv(usptest::writeXmlenv(stored), read), SERI::kStreamGood);
        pattern.clearChildren();
        for (USP::AElement* segment : read.children) {
            pattern.addChild(USP::ElementPtr(segment));
        }
        built->initializeLinks(); // a read tree has no parent links yet
        return built;
    }
    bool run(const USP::ElementPtr& tree)
    {
        treeEditor->setCombination(tree);
        USP::CSwcEditorElongationAndDensity editor(&supplier, &stitchManager);
        return editor.execute();
    }
    static std::vector<usptest::Step> steps(const USP::ElementPtr& tree)
    {
        return usptest::stepsOf(*usptest::elementAt(tree, 0, 0));
    }
    void setMachineMaximumY(float maximum)
    {
        processor->findMachineControlInput(DensityIds::SEW_MACHINE_RANGE_Y)
            ->getParameter()
            ->setMaxValue(PARI::VariantPtr(new PARI::CVariant(maximum)));
    }
};

TEST_F(ElongationAndDensity, SplitStyleStretchesAndDividesWithinTheMachineRange)
{
    const float third = 1.0f / 3.0f;
    struct Case {
        const char* name;
        float size;
        std::vector<float> x, y;
        float maximumY;
        std::vector<usptest::Step> steps;
    };
    const Case cases[] = {
        {"2.5 gives two stitches each",
         2.5f,
         {0, 1, -1},
         {0, 0.8f, 0.8f},
         5.0f,
         {{0, 0}, {0.5f, 1}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 1}}},
        {"beyond the Y range one more",
         2.5f,
         {0, 1, -1},
         {0, 0.8f, 0.8f},
         0.9f,
         {{0, 0},
          {third, 2 * third},
          {third, 2 * third},
          {third, 2 * third},
          {-third, 2 * third},
          {-third, 2 * third},
          {-third, 2 * third}}},
        {"size 1 halves a stitch beyond the range",
         1.0f,
         {0, 0.4f, -0.4f},
         {0, 6, 1},
         5.0f,
         {{0, 0}, {0.2f, 3}, {0.2f, 3}, {-0.4f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMachineMaximumY(c.maximumY);
        const USP::ElementPtr tree = storedPattern({c.x, c.y}, c.size);
        ASSERT_EQ(tree->getChild(0)->getChild(0)->getDesignActionCount(), 3);
        EXPECT_TRUE(run(tree));
        usptest::expectSteps(steps(tree), c.steps);
        EXPECT_EQ(tree->getChild(0)->getMaxStepX(), -1.0f) << "marked for new extents";

        EXPECT_TRUE(run(tree)) << "again: from the design actions, not from the result";
        usptest::expectSteps(steps(tree), c.steps);
    }
}

TEST_F(ElongationAndDensity, ZigzagStyleRebuildsTheZigzagByItsDensity)
{
    // Seven design actions over a length of 10.
    const float rise = 10.0f / 6.0f;
    const usptest::SegmentLists zigzag{{0, 1, -1, 1, -1, 1, -1}, {0, rise, rise, rise, rise, rise, rise}};
    const USP::ElementPtr tree = storedPattern(zigzag, 1.0f, 2.4f, true);
    EXPECT_TRUE(run(tree));
    const std::vector<usptest::Step> rebuilt = steps(tree);
    ASSERT_EQ(rebuilt.size(), 5u) << "trunc((1.2 + 10) / 2.4) = 4 stitches after the first action";
    for (std::size_t index = 1; index < rebuilt.size(); ++index) {
        EXPECT_NEAR(rebuilt[index].second, 2.5f, 1e-4) << index;
    }
    float sumX = 0.0f;
    for (const usptest::Step& step : rebuilt) {
        sumX += step.first;
    }
    EXPECT_NEAR(sumX, 0.0f, 1e-5) << "balanced";
}

TEST_F(ElongationAndDensity, ADensityTooCoarseForTheLengthIsReducedAndWrittenBack)
{
    const float rise = 10.0f / 6.0f;
    const usptest::SegmentLists zigzag{{0, 1, -1, 1, -1, 1, -1}, {0, rise, rise, rise, rise, rise, rise}};
    const USP::ElementPtr tree = storedPattern(zigzag, 1.0f, 6.0f, true);
    use(tree, 0);
    EXPECT_TRUE(run(tree));
    EXPECT_EQ(steps(tree).size(), 3u) << "two stitches";
    PARI::ParameterConstPtr density;
    processor->getControlInput(density, DensityIds::SEW_STITCH_DENSITY);
    ASSERT_FALSE(density.isNull());
    EXPECT_NEAR(density->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble(), 5.0, 1e-5);
    EXPECT_NEAR(tree->getChild(0)->getAppliedStitchDensity(), 5.0, 1e-5);
}

TEST_F(ElongationAndDensity, UnchangedSettingsLeaveAPatternAloneUnlessItsSizeIsOne)
{
    struct Case {
        const char* name;
        float size;
        float applied;
        bool processed;
    };
    const Case cases[] = {
        {"same size within 0.005", 2.0f, 2.004f, false},
        {"another size", 2.0f, 2.006f, true},
        {"size 1 always", 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const USP::ElementPtr tree = storedPattern({{0, 0.4f, -0.4f}, {0, 6, 1}}, c.size, 0.3f);
        USP::AElement& pattern = *tree->getChild(0);
        for (std::uint16_t id : {DensityIds::SEW_ELONGATION_SIZE_FACTOR, DensityIds::SEW_STITCH_DENSITY}) {
            const PARI::ParameterPtr temp = pattern.getProperty(id)->clone();
            temp->setTempValue(id == DensityIds::SEW_STITCH_DENSITY ? 0.3f : c.size);
            pattern.addControlInput(id, USP::OperandPtr(new USP::CControlLink(temp)));
        }
        pattern.setAppliedElongationSizeFactor(c.applied);
        pattern.setAppliedStitchDensity(0.3);
        EXPECT_TRUE(run(tree));
        EXPECT_EQ(steps(tree).size(), c.processed ? (c.size > 1.0f ? 6u : 4u) : 3u);
        if (c.processed) {
            EXPECT_NEAR(pattern.getAppliedElongationSizeFactor(), c.size, 1e-6) << "remembered";
        }
    }
}

} // namespace
