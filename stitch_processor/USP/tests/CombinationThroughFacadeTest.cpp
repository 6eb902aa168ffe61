// A whole combination of three patterns (scaled, mirrored, tapering) through the real facade, in
// single and in combination mode: the feed the processor delivers for one pass of each pattern,
// the pattern's visual snapshot and the adaptor's descriptions of where the delivery stands agree.
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorMGR.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace TrioIds = USP::ParamId;

// Three patterns of three segments each: P0 scaled to twice its width, P1 mirrored vertically,
// P2 tapering.
USP::ElementPtr trio()
{
    // The segments of one pattern feed 6, 9 and 12 in Y (for s = 1: 0 + 2 + 3 + 4), 27 together,
    // so a segment that is dropped or delivered twice shows up in the sum. The X steps add up to
    // 0.
    std::vector<usptest::PatternLists> patterns;
    for (int p = 0; p < 3; ++p) {
        usptest::PatternLists pattern{{}, "P" + std::to_string(p)};
        for (int s = 0; s < 3; ++s) {
            pattern.segments.push_back({{0.0f, 0.5f, -0.5f, 0.0f},
                                        {0.0f, 1.0f + s, 2.0f + s, 3.0f + s},
                                        {},
                                        "P" + std::to_string(p) + "S" + std::to_string(s)});
        }
        patterns.push_back(pattern);
    }
    // The properties go onto the finished tree, before the caller hands it to the processor, so
    // linking and processing see them.
    USP::ElementPtr tree = usptest::makeTree(patterns, "Trio");
    usptest::setProperty(*usptest::elementAt(tree, 0), TrioIds::SEW_PATTERN_SCALE_X, 2.0f);
    usptest::setProperty(*usptest::elementAt(tree, 1), TrioIds::SEW_PATTERN_MIRROR_VERTICAL, std::int32_t{1});
    usptest::setProperty(*usptest::elementAt(tree, 2), TrioIds::SEW_TAPERING_IS_ACTIVE, true);
    usptest::setProperty(*usptest::elementAt(tree, 2), TrioIds::SEW_PATTERN_TAPERING_ANGLE, 30.0f);
    return tree;
}

// The parameter is the mode: false sews a single pattern, true the combination.
class CombinationThroughFacade : public ::testing::TestWithParam<bool> {
protected:
    // The members initialise in the order of their declaration, so the manager must stay declared
    // before the facade that is taken from it. The cast gives access to calls of the concrete
    // processor that the tests need beside the facade.
    CombinationThroughFacade()
        : manager(std::make_unique<USP::CUniversalSewingProcessorMGR>()),
          facade(manager->getUniversalSewingProcessor()),
          processor(static_cast<USP::CProcessor*>(USP::CUspManager::instance()->getProcessor()))
    {
        // These offsets are static in the class and would otherwise carry over from a test that
        // ran earlier in the same process.
        USP::CProcessor::resetSnapshotStartOffsetsForTest();
    }
    ~CombinationThroughFacade() override
    {
        // The manager is released while the singleton still exists. Afterwards facade and
        // processor dangle, as neither owns its object.
        manager.reset();
        USP::CUspManager::destroyInstance();
    }

    // The Y steps of the pattern's snapshot, summed over its segments' repetitions.
    static double snapshotFeedY(const MSBI::CSewCombinationStitches& stitches, std::vector<std::uint16_t>& segments)
    {
        MSBI::CSewCombinationStitches::PatternIterator patterns = 0;
        MSBI::CSewCombinationStitches::PatternPtr pattern;
        double total = 0.0;
        while (stitches.getNextPattern(patterns, pattern)) {
            MSBI::CSewPatternStitches::SegmentIterator at = 0;
            MSBI::CSewPatternStitches::SegmentPtr segment;
            while (pattern->getNextSegment(at, segment)) {
                segments.push_back(segment->getSegmentIndex());
                std::int32_t x = 0;
                std::int32_t y = 0;
                segment->getTotalOffset(x, y);
                total += y * segment->getRepeatCount() / 1000.0;
            }
        }
        return total;
    }

    std::unique_ptr<USP::CUniversalSewingProcessorMGR> manager;
    USPI::IUniversalSewingProcessor* facade;
    USP::CProcessor* processor;
};

TEST_P(CombinationThroughFacade, DeliveredFeedSnapshotAndDescriptionsAgree)
{
    const bool combinationMode = GetParam();
    // The mode has to stand before the combination is set and processed, because both steps run
    // under it.
    processor->findMachineControlInput(TrioIds::SEW_MODE_IS_COMBINATION)->getParameter()->setTempValue(combinationMode);
    ASSERT_TRUE(processor->setCombination(trio()));
    ASSERT_TRUE(facade->process(false));
    std::string title;
    ASSERT_TRUE(facade->getCombinationTitle(title));
    EXPECT_EQ(title, "Trio");

    for (std::int32_t pattern = 0; pattern < 3; ++pattern) {
        SCOPED_TRACE(pattern);
        // A new container for each pattern keeps the stitches of the previous snapshot out of the
        // sum.
        MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches);
        // The limits -10 to 10 leave ample room: the patterns' X steps are 0.5, or 1.0 at the
        // doubled scale. The flag starts false, so a true result must come from the call.
        const PARI::ParameterPtr ranges(
            new PARI::CParameter(373, PARI::VariantPtr(new PARI::CVariant(std::vector<double>{-10.0, 10.0}))));
        bool inRange = false;
        ASSERT_TRUE(facade->getVisualStitchSnapshot(pattern, -1, stitches.get(), ranges, &inRange, 0, 0));
        EXPECT_TRUE(inRange);
        std::vector<std::uint16_t> segments;
        const double snapshotY = snapshotFeedY(*stitches, segments);
        // The vertically mirrored pattern is sewn from its last segment to its first, and the
        // snapshot lists the segments in that sewing order.
        EXPECT_EQ(segments,
                  pattern == 1 ? std::vector<std::uint16_t>({2, 1, 0}) : std::vector<std::uint16_t>({0, 1, 2}));

        // Deliver the pattern once: from its start until its last action of its last segment in
        // sewing order has been handed out.
        ASSERT_TRUE(facade->rewind(pattern, -1, -1));
        // Fetched once and asked again after every command, so the loop relies on the processor
        // moving this same object.
        USP::IElementPosition* position = processor->getCurrentPosition();
        double deliveredY = 0.0;
        std::int32_t commands = 0;
        bool atEnd = false;
        bool lastSegmentSeen = false;
        // The limit of 200 keeps a pass whose end is not recognised from running forever; the
        // check of atEnd after the loop then fails.
        for (; commands < 200 && !atEnd; ++commands) {
            USP::RcCommandPtr command;
            processor->getNextDualLayeredCommand(command, false);
            ASSERT_FALSE(command.isNull());
            deliveredY += command->getMyFFY();
            std::int32_t p = -1;
            std::int32_t s = -1;
            std::int32_t a = -1;
            facade->getCurrentPosition(p, s, a);
            ASSERT_EQ(p, pattern) << "command " << commands;
            std::string line;
            facade->getElementTitles(line, p, s, -1);
            // Searching backwards from position 0 can match only at the start of the line, so this
            // tests a prefix.
            EXPECT_EQ(
                line.rfind("title: C: Trio  P: idx=   " + std::to_string(pattern) + "  P" + std::to_string(pattern), 0),
                0u)
                << line;
            // The segment stays -1 while the delivery stands on the pattern itself, and then there
            // is no segment title to look for.
            if (s >= 0) {
                EXPECT_NE(line.find("S: idx=   " + std::to_string(s) + "  P" + std::to_string(pattern) + "S" +
                                    std::to_string(s)),
                          std::string::npos)
                    << line;
            }
            if (combinationMode) {
                atEnd = position->isAtLastSegment(true) && position->isAtLastAction(false);
            } else {
                // A single pattern is sewn again from its origin: the command that closes its
                // last segment already stands in the first segment of the next pass.
                atEnd = lastSegmentSeen && position->isAtFirstSegment();
                lastSegmentSeen = lastSegmentSeen || position->isAtLastSegment(true);
            }
        }
        EXPECT_TRUE(atEnd);
        // The snapshot holds whole thousandths while the commands carry doubles, so the tolerance
        // grows by 0.001 per command: 20 commands allow 0.02.
        EXPECT_NEAR(deliveredY, snapshotY, 0.001 * commands + 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(SingleAndCombinationMode, CombinationThroughFacade, ::testing::Bool());

} // namespace
