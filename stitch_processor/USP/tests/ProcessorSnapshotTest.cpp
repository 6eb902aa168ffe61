// The processor's snapshots compute the commands and stitches ahead with a walk of their own:
// the sewing position, the observers and snapshot mode are as before, and the stitch container
// holds the patterns and segments as the display needs them (mirrored segments under their own
// index, connection patterns fed by the pattern they lead to, the range check).
#include "stitch_processor/USP/tests/ProcessorTestSupport.h"

#include "messaging/MSBI/CSewCombinationStitches.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace usptest {
namespace {

namespace SnapshotIds = USP::ParamId;

// One line per pattern, segment and stitch of the container, for comparing whole snapshots.
std::vector<std::string> snapshotLines(const MSBI::CSewCombinationStitches& stitches)
{
    std::vector<std::string> lines;
    MSBI::CSewCombinationStitches::PatternIterator patterns = 0;
    stitches.getFirstPattern(patterns);
    MSBI::CSewCombinationStitches::PatternPtr pattern;
    while (stitches.getNextPattern(patterns, pattern)) {
        lines.push_back("P" + std::to_string(pattern->getPatternIndex()) + " x" +
                        std::to_string(pattern->getRepeatCount()) + " " + pattern->getName());
        MSBI::CSewPatternStitches::SegmentIterator segments = 0;
        pattern->getFirstSegment(segments);
        MSBI::CSewPatternStitches::SegmentPtr segment;
        while (pattern->getNextSegment(segments, segment)) {
            lines.push_back(" S" + std::to_string(segment->getSegmentIndex()) + " x" +
                            std::to_string(segment->getRepeatCount()) + " " + segment->getName());
            MSBI::CSewSegmentStitches::StitchIterator at = 0;
            segment->getFirstStitch(at);
            while (const MSBI::CSewStitch* stitch = segment->getNextStitch(at)) {
                lines.push_back("  " + std::to_string(stitch->getRelX()) + "," + std::to_string(stitch->getRelY()) +
                                (stitch->isSkip() ? " skip" : "") + (stitch->isInRangeX() ? "" : " out"));
            }
        }
    }
    return lines;
}

// The allowed needle-bar range, as the sewing controller passes it: alternating starts and ends.
PARI::ParameterPtr rangeParameter(const std::vector<double>& bounds)
{
    constexpr std::uint16_t kAllowedNeedleBarRange = 373;
    return PARI::ParameterPtr(
        new PARI::CParameter(kAllowedNeedleBarRange, PARI::VariantPtr(new PARI::CVariant(bounds))));
}

class ProcessorSnapshot : public ProcessorTestBase {
protected:
    ProcessorSnapshot()
    {
        USP::CProcessor::resetSnapshotStartOffsetsForTest();
        stitches = MMU::CRcPtr<MSBI::CSewCombinationStitches>(new MSBI::CSewCombinationStitches);
    }

    // Three patterns of two segments of four actions, titled.
    static USP::ElementPtr threePatterns()
    {
        std::vector<PatternLists> patterns;
        for (int p = 0; p < 3; ++p) {
            PatternLists pattern{{}, "P" + std::to_string(p)};
            for (int s = 0; s < 2; ++s) {
                pattern.segments.push_back(
                    {{0.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 2.0f, 3.0f}, {}, "S" + std::to_string(s)});
            }
            patterns.push_back(pattern);
        }
        return makeTree(patterns, "Three");
    }

    bool visual(std::int32_t pattern, std::int32_t segment, const PARI::ParameterPtr& ranges, bool& inRange)
    {
        return processor->getVisualStitchSnapshot(pattern, segment, stitches.get(), ranges, &inRange, 0, 0);
    }

    MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches;
};

TEST_F(ProcessorSnapshot, AnUnprocessedCombinationHasNoSnapshot)
{
    ASSERT_TRUE(processor->setCombination(threePatterns()));
    USP::CCommandList list;
    EXPECT_FALSE(processor->getSnapshot(list, 0, 0, -1));
    bool inRange = true;
    EXPECT_FALSE(visual(-1, -1, rangeParameter({-10.0, 10.0}), inRange));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(errors.reports, std::vector<std::string>({"error 26 -1 CProcessor::getSnapshot()",
                                                        "error 26 -1 CProcessor::getVisualStitchSnapshot()"}));
}

TEST_F(ProcessorSnapshot, APatternsCommandSnapshotRunsFromItsOriginToItsLastCommandOnce)
{
    const USP::ElementPtr tree = threePatterns();
    setProperty(*elementAt(tree, 1), SnapshotIds::SEW_PATTERN_TYPE, std::int32_t{4});
    start(tree);
    ASSERT_TRUE(processor->rewind(2, 1, 2));
    std::int32_t before[3] = {};
    walk().getPosition(before[0], before[1], before[2]);
    inputs.take();
    outputs.take();
    status.take();

    USP::CCommandList list;
    ASSERT_TRUE(processor->getSnapshot(list, 1, 0, -1));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front()->getMyType(), USP::ePatternOrigin);
    ASSERT_FALSE(list.front()->getProperty(SnapshotIds::SEW_PATTERN_TYPE).isNull());
    int patternOrigins = 0;
    int segmentOrigins = 0;
    for (const USP::RcCommandPtr& command : list) {
        patternOrigins += command->getMyType() == USP::ePatternOrigin ? 1 : 0;
        segmentOrigins += command->getMyType() == USP::eSegmentOrigin ? 1 : 0;
    }
    EXPECT_EQ(patternOrigins, 1);
    EXPECT_EQ(segmentOrigins, 2);
    EXPECT_EQ(list.back()->getMyType(), USP::eStopSkip);

    // The same snapshot again gives the same commands: nothing of the walk was kept.
    USP::CCommandList again;
    ASSERT_TRUE(processor->getSnapshot(again, 1, 0, -1));
    ASSERT_EQ(again.size(), list.size());
    for (std::size_t index = 0; index < list.size(); ++index) {
        EXPECT_EQ(again.at(index)->getMyType(), list.at(index)->getMyType()) << index;
        EXPECT_EQ(again.at(index)->getMyNPX(), list.at(index)->getMyNPX()) << index;
    }

    std::int32_t after[3] = {};
    walk().getPosition(after[0], after[1], after[2]);
    EXPECT_EQ(std::vector<std::int32_t>(after, after + 3), std::vector<std::int32_t>(before, before + 3));
    EXPECT_TRUE(inputs.take().empty());
    EXPECT_TRUE(outputs.take().empty());
    EXPECT_TRUE(status.take().empty());
    EXPECT_FALSE(processor->isInSnapshotMode());
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(ProcessorSnapshot, TheWholeCombinationsCommandSnapshotHoldsEveryPatternOnce)
{
    start(threePatterns());
    USP::CCommandList list;
    ASSERT_TRUE(processor->getSnapshot(list, -1, 0, -1));
    std::vector<std::int32_t> origins;
    for (const USP::RcCommandPtr& command : list) {
        if (command->getMyType() <= USP::eSegmentOrigin) {
            origins.push_back(command->getMyType());
        }
    }
    EXPECT_EQ(origins, std::vector<std::int32_t>({1, 2, 3, 3, 2, 3, 3, 2, 3, 3}));
}

TEST_F(ProcessorSnapshot, BalanceAppliesUnlessASelectiveSegmentsActionIsNotMarkedForIt)
{
    const USP::ElementPtr tree = threePatterns();
    USP::AElement* segment = elementAt(tree, 0, 0);
    USP::AElement* marked = elementAt(tree, 0, 0, 1);
    USP::AElement* plain = elementAt(tree, 0, 0, 2);
    segment->addControlInput(SnapshotIds::SEW_BALANCE_X, linkTo(SnapshotIds::SEW_BALANCE_X, 0.25f));
    segment->addControlInput(SnapshotIds::SEW_BALANCE_Y, linkTo(SnapshotIds::SEW_BALANCE_Y, -0.5f));
    setProperty(*segment, SnapshotIds::SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X, false);
    setProperty(*marked, SnapshotIds::SEW_ACTION_HAS_TO_BE_X_BALANCED, false);
    struct Case {
        const char* name;
        USP::AElement* element;
        float x, y;
    };
    const Case cases[] = {
        {"segment itself", segment, 0.25f, -0.5f},
        {"marked action", marked, 0.25f, -0.5f},
        {"unmarked action", plain, 0.0f, -0.5f},
        {"pattern without inputs", elementAt(tree, 1), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        USP::RcCommandPtr command;
        USP::CCommand::create(command, USP::eSew, 0.0, 0.0, 0.0, -10.0, 10.0, 0.0);
        processor->applyBalance(c.element, command);
        EXPECT_EQ(command->getMyBalanceX(), c.x);
        EXPECT_EQ(command->getMyBalanceY(), c.y);
    }
}

TEST_F(ProcessorSnapshot, TheVisualSnapshotNamesPatternsAndSegmentsAndLeavesTheSewingAlone)
{
    start(threePatterns());
    ASSERT_TRUE(processor->rewind(1, 0, 1));
    inputs.take();
    outputs.take();
    const std::int32_t runs = USP::CProcessor::getSnapshotRunCount();
    bool inRange = false;
    ASSERT_TRUE(visual(-1, -1, rangeParameter({-10.0, 10.0}), inRange));
    EXPECT_TRUE(inRange);
    EXPECT_EQ(USP::CProcessor::getSnapshotRunCount(), runs + 1);
    EXPECT_EQ(stitches->getName(), "Three");
    EXPECT_TRUE(stitches->isStretchable());
    EXPECT_EQ(stitches->getPatternCount(), 3);
    const std::vector<std::string> lines = snapshotLines(*stitches);
    std::vector<std::string> heads;
    for (const std::string& line : lines) {
        if (line.rfind("  ", 0) != 0) {
            heads.push_back(line);
        }
    }
    EXPECT_EQ(heads, std::vector<std::string>({"P0 x1 P0", " S0 x1 S0", " S1 x1 S1", "P1 x1 P1", " S0 x1 S0",
                                               " S1 x1 S1", "P2 x1 P2", " S0 x1 S0", " S1 x1 S1"}));
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    walk().getPosition(pattern, segment, action);
    EXPECT_EQ(std::vector<std::int32_t>({pattern, segment, action}), std::vector<std::int32_t>({1, 0, 1}));
    EXPECT_TRUE(inputs.take().empty());
    EXPECT_TRUE(outputs.take().empty());
    EXPECT_FALSE(processor->isInSnapshotMode());

    // One pattern only: the container is not stretched as a whole.
    ASSERT_TRUE(visual(2, -1, rangeParameter({-10.0, 10.0}), inRange));
    EXPECT_FALSE(stitches->isStretchable());
    EXPECT_EQ(stitches->getPatternCount(), 1);
}

TEST_F(ProcessorSnapshot, ASegmentsStitchesReturnToItsStartX)
{
    start(makeTree({{{{{0.0f, 1.0f, -1.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}}}}}));
    bool inRange = false;
    ASSERT_TRUE(visual(-1, -1, rangeParameter({-10.0, 10.0}), inRange));
    std::int32_t x = 0;
    std::int32_t y = 0;
    stitches->getTotalOffset(x, y);
    EXPECT_EQ(x, 0) << testing::PrintToString(snapshotLines(*stitches));
}

TEST_F(ProcessorSnapshot, StitchesAreStepsThatCloseTheSegmentAndJoinItsRepetitions)
{
    struct Case {
        const char* name;
        bool finalize;
        std::int32_t repeats;
        std::vector<std::string> lines;
        std::int32_t skipCount = 0;
    };
    const Case cases[] = {
        // The start skip's step is the start offset; the finalised end returns it in two
        // stitches, the last a skip.
        {"finalised",
         true,
         1,
         {"P0 x1 ", " S0 x1 ", "  -500,0 skip", "  1000,1000", "  -1000,2000", "  0,3000", "  500,0 skip"}},
        // Without finalising, the stop is one skip back to the segment's start X.
        {"not finalised",
         false,
         1,
         {"P0 x1 ", " S0 x1 ", "  -500,0 skip", "  1000,1000", "  -1000,2000", "  500,3000 skip"}},
        // The first repetition's stop and the second's start join into one sewn stitch.
        {"repeated",
         true,
         2,
         {"P0 x1 ", " S0 x2 ", "  -500,0 skip", "  1000,1000", "  -1000,2000", "  0,3000", "  1000,1000",
          "  -1000,2000", "  0,3000", "  500,0 skip"}},
        // Skip count 1: every second stitch becomes a move; the closing stop stays sewn.
        {"skip count 1",
         true,
         1,
         {"P0 x1 ", " S0 x1 ", "  -500,0 skip", "  1000,1000 skip", "  -1000,2000", "  0,3000", "  500,0 skip"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        USP::CProcessor::resetSnapshotStartOffsetsForTest();
        const USP::ElementPtr tree = makeTree({{{{{0.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 2.0f, 3.0f}}}}});
        if (!c.finalize) {
            setProperty(*elementAt(tree, 0), SnapshotIds::SEW_FINALIZE_PATTERN, false);
        }
        if (c.repeats != 1) {
            setProperty(*elementAt(tree, 0, 0), SnapshotIds::SEW_SEGMENT_REPEAT_COUNT, c.repeats);
        }
        start(tree);
        if (c.skipCount != 0) {
            elementAt(tree, 0)->addControlInput(SnapshotIds::SEW_SKIP_STITCHES_COUNT,
                                                linkTo(SnapshotIds::SEW_SKIP_STITCHES_COUNT, c.skipCount));
        }
        bool inRange = false;
        ASSERT_TRUE(visual(-1, -1, rangeParameter({-10.0, 10.0}), inRange));
        EXPECT_EQ(snapshotLines(*stitches), c.lines);
        processor->reset();
    }
}

// A stored stitch can give steps and balances as large as the 32-bit stitch units themselves: the
// steps that close a segment and return to its start are sums of those, and must stay in range.
TEST_F(ProcessorSnapshot, StitchValuesAtTheEdgeOfTheirRangeCloseTheSegmentWithoutOverflow)
{
    const PARI::ParameterPtr range =
        processor->findControlInputOperand(SnapshotIds::SEW_MACHINE_RANGE_FFX)->getParameter();
    const double balanceRange = range->getMaxValue()->getDouble();
    ASSERT_GT(balanceRange, 0.0);
    // Stitch units of about 2^31 * 0.9: one fits, the sum of two does not.
    const float balance = static_cast<float>(1.9e9 / 1000.0 / balanceRange);
    const USP::ElementPtr tree = makeTree({{{{{0.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 2.0f, 3.0f}}}}});
    for (std::uint16_t id : {SnapshotIds::SEW_BALANCE_X, SnapshotIds::SEW_BALANCE_Y}) {
        setProperty(*elementAt(tree, 0), id, balance);
    }
    start(tree);
    bool inRange = false;
    ASSERT_TRUE(visual(-1, -1, rangeParameter({-10.0, 10.0}), inRange));
    EXPECT_EQ(snapshotLines(*stitches).size(), 7u) << testing::PrintToString(snapshotLines(*stitches));
}

TEST_F(ProcessorSnapshot, TheRangeCheckFailsForStitchesOutsideAndWithoutRanges)
{
    start(makeTree({{{{{0.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 2.0f, 3.0f}}}}}));
    struct Case {
        const char* name;
        std::vector<double> bounds;
        bool inRange;
    };
    const Case cases[] = {
        {"covering", {-2.0, 2.0}, true},
        {"two ranges", {-2.0, -0.5, -0.001, 2.0}, true},
        {"left side missing", {-0.2, 2.0}, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool inRange = !c.inRange;
        ASSERT_TRUE(visual(-1, -1, rangeParameter(c.bounds), inRange));
        EXPECT_EQ(inRange, c.inRange) << testing::PrintToString(snapshotLines(*stitches));
    }
}

TEST_F(ProcessorSnapshot, AMirroredPatternStoresItsSegmentsUnderTheirOwnIndex)
{
    std::vector<SegmentLists> segments;
    for (int s = 0; s < 3; ++s) {
        segments.push_back({{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 2.0f}, {}, "S" + std::to_string(s)});
    }
    const USP::ElementPtr tree = makeTree({{segments, "M"}});
    setProperty(*elementAt(tree, 0), SnapshotIds::SEW_PATTERN_MIRROR_VERTICAL, std::int32_t{1});
    start(tree);
    bool inRange = false;
    ASSERT_TRUE(visual(-1, -1, rangeParameter({-10.0, 10.0}), inRange));
    std::vector<std::string> heads;
    for (const std::string& line : snapshotLines(*stitches)) {
        if (line.rfind(" S", 0) == 0) {
            heads.push_back(line);
        }
    }
    // Sewn from the last segment: the first one visited is segment 2 and is stored under 2.
    EXPECT_EQ(heads, std::vector<std::string>({" S2 x1 S2", " S1 x1 S1", " S0 x1 S0"}));
}

TEST_F(ProcessorSnapshot, AConnectionPatternIsFedByTheNextPatternThatIsNoSequencePattern)
{
    const USP::ElementPtr tree = threePatterns();
    USP::AElement* connection = elementAt(tree, 0);
    setProperty(*connection, SnapshotIds::SEW_PATTERN_TYPE, std::int32_t{44});
    setProperty(*elementAt(tree, 1), SnapshotIds::SEW_PATTERN_TYPE, std::int32_t{32});
    setProperty(*elementAt(tree, 1), SnapshotIds::SEW_CHANGE_PATTERN_OFFSET_Y, 9000.0f);
    USP::AElement* target = elementAt(tree, 2);
    setProperty(*target, SnapshotIds::SEW_CHANGE_PATTERN_OFFSET_Y, 1500.0f);
    setProperty(*target, SnapshotIds::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, 7.0f);
    start(tree);
    bool inRange = false;
    ASSERT_TRUE(visual(0, -1, rangeParameter({-10.0, 10.0}), inRange));
    MSBI::CSewCombinationStitches::PatternIterator patterns = 0;
    MSBI::CSewCombinationStitches::PatternPtr pattern;
    ASSERT_TRUE(stitches->getNextPattern(patterns, pattern));
    EXPECT_EQ(pattern->getPatternType(), 44);
    MSBI::CSewPatternStitches::SegmentIterator segments = 0;
    MSBI::CSewPatternStitches::SegmentPtr segment;
    ASSERT_TRUE(pattern->getNextSegment(segments, segment));
    MSBI::CSewSegmentStitches::StitchIterator at = 0;
    const MSBI::CSewStitch* first = segment->getNextStitch(at);
    ASSERT_NE(first, nullptr);
    const MSBI::CSewStitch* second = segment->getNextStitch(at);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getRelY(), 1500);
    EXPECT_EQ(second->getBalanceY(), 7);
}

} // namespace
} // namespace usptest
