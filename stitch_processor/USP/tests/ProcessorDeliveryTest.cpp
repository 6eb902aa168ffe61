// The processor's command delivery on small combinations built in code: feeds split into the
// machine's ranges, the command update, the look-ahead and history lists, and the compilation
// of short combinations into command lists and securing data.
#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/commands/CCommandCreator.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/ProcessorTestSupport.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using USP::CCommandList;
using USP::ElementPtr;
using USP::RcCommandPtr;
using usptest::PatternLists;
using usptest::SegmentLists;
namespace ParamId = USP::ParamId;

// The values are kept as std::int32_t so that expected types can stand in a vector and be compared
// directly with getMyType().
constexpr std::int32_t kDeliverySew = USPI::IUspDualLayeredCommand::eSewDualLayered;
constexpr std::int32_t kDeliveryMove = USPI::IUspDualLayeredCommand::eMoveDualLayered;

// One pattern of one segment. A segment of actions 0..n-1 hands out one command per action
// after the first, with that action's Y as ffy and its fabric-feed X as ffx (scaled by the
// pattern's X scale: a pattern without width would feed nothing sideways).
ElementPtr singleSegment(const SegmentLists& segment)
{
    // The lists of a SegmentLists are X, Y and ffx in this order. A list left out stays empty, as
    // ffx does in the tests that look at Y alone.
    return usptest::makeTree({PatternLists{{segment}}});
}

// The feeds come out in list order, so one comparison checks both the values and the sequence.
// Each entry is dereferenced, so the list must hold no null command.
std::vector<double> feedsY(const CCommandList& list)
{
    std::vector<double> feeds;
    for (const RcCommandPtr& command : list) {
        feeds.push_back(command->getMyFFY());
    }
    return feeds;
}

// The tests share one sequence: ranges are set on the machine inputs, startAtTheBeginning()
// readies the tree, and each deliver() takes one command or one part of a split command. The
// processor lives through the whole test, so a test that loops over cases has to start the tree
// again for each of them.
class ProcessorDelivery : public usptest::ProcessorTestBase {
protected:
    // The pointer starts out null, so a call that fills in nothing reaches the test as a null
    // command. The return value of the call is not looked at here.
    RcCommandPtr deliver()
    {
        RcCommandPtr out;
        processor->getNextDualLayeredCommand(out, false);
        return out;
    }

    // Both bounds are replaced and stay so for the rest of the test. The FFX tests call this
    // before starting the tree, so that the deliveries which follow meet the new range.
    void setRange(std::uint16_t id, float lower, float upper)
    {
        machineInput(id)->setMinValue(PARI::VariantPtr(new PARI::CVariant(lower)));
        machineInput(id)->setMaxValue(PARI::VariantPtr(new PARI::CVariant(upper)));
    }

    // Sets, processes and rewinds the tree.
    void startAtTheBeginning(const ElementPtr& tree)
    {
        // The rewind comes after the tree is set and processed. The next deliver() then yields the
        // command of action 1, whatever the case before had reached. The function returns void
        // because ASSERT_TRUE can only be used in such a function.
        start(tree);
        ASSERT_TRUE(processor->rewind(-1, -1, -1));
    }
};

// An axis needs as many parts as keep each one inside its range, and the axis that needs more
// decides when sewing happens. With ffx 2.5 and a limit of 1 there are three parts of 0.833. A Y
// feed of 7 with a limit of 5 needs two parts of 3.5, so the third part carries Y 0.0 and is the
// one that sews.
TEST_F(ProcessorDelivery, FeedBeyondTheRangeGoesOutInEqualPartsThatMoveUntilTheLast)
{
    // The three vectors are read with the same part index, so they must be equally long. Their
    // length is also the expected number of parts.
    struct Case {
        const char* what;
        float ffx, ffy;
        std::vector<std::int32_t> types;
        std::vector<double> partsX, partsY;
    };
    // Three is the smallest number of equal parts of 2.5 that fit a limit of 1, since two parts
    // would be 1.25 each.
    const double third = 2.5 / 3.0;
    // ffx range -1..1, Y range -5..5.
    const Case cases[] = {
        {"positive X: the maximum decides",
         2.5f,
         1.0f,
         {kDeliveryMove, kDeliveryMove, kDeliverySew},
         {third, third, third},
         {1.0, 0.0, 0.0}},
        {"negative X: the minimum decides",
         -2.5f,
         1.0f,
         {kDeliveryMove, kDeliveryMove, kDeliverySew},
         {-third, -third, -third},
         {1.0, 0.0, 0.0}},
        {"below the X tolerance: one part without X", 0.005f, 1.0f, {kDeliverySew}, {0.0}, {1.0}},
        {"within both ranges: one part", 0.5f, 4.0f, {kDeliverySew}, {0.5}, {4.0}},
        {"both axes, three parts and two: moves until both are done",
         2.5f,
         7.0f,
         {kDeliveryMove, kDeliveryMove, kDeliverySew},
         {third, third, third},
         {3.5, 3.5, 0.0}},
    };
    // Only the sideways range is narrowed. The Y range keeps the value it has in the base fixture.
    setRange(ParamId::SEW_MACHINE_RANGE_FFX, -1.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Action 1 carries the feed under test. Action 2, with its Y of 0.5, is a marker that
        // shows when the split is over and the walk has gone on.
        startAtTheBeginning(singleSegment(SegmentLists{{0.0f, 1.0f, 2.0f}, {0.0f, c.ffy, 0.5f}, {0.0f, c.ffx, 0.0f}}));
        for (std::size_t part = 0; part < c.types.size(); ++part) {
            SCOPED_TRACE(part);
            const RcCommandPtr command = deliver();
            ASSERT_FALSE(command.isNull());
            EXPECT_EQ(command->getMyType(), c.types[part]);
            // The tolerance is finer than the 0.005 of the third case, so an X feed that was
            // passed on instead of dropped would fail here.
            EXPECT_NEAR(command->getMyFFX(), c.partsX[part], 0.001);
            EXPECT_NEAR(command->getMyFFY(), c.partsY[part], 0.001);
            // The flag tells whether more parts follow the one just delivered. For three parts it
            // reads true, true, false.
            EXPECT_EQ(processor->isSplitPending(), part + 1 < c.types.size());
        }
        EXPECT_DOUBLE_EQ(deliver()->getMyFFY(), 0.5) << "then the next command";
    }
}

TEST_F(ProcessorDelivery, ARangeWithoutAValueSplitsNothing)
{
    // Taking the default value away leaves the range parameter in place but without a value, so
    // there is no limit to divide by. The feed must then pass whole, with a warning.
    machineInput(ParamId::SEW_MACHINE_RANGE_FFX)->setDefaultValue(PARI::VariantPtr());
    startAtTheBeginning(singleSegment(SegmentLists{{0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 0.5f}, {0.0f, 2.5f, 0.0f}}));
    // The capture begins after the tree has been started, so the text searched below comes from
    // the delivery.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    const RcCommandPtr command = deliver();
    EXPECT_NE(trace.text().find("USP/Warning/Default> CProcessor::fitFeedInRanges()   no machine feed range"),
              std::string::npos)
        << trace.text();
    EXPECT_EQ(command->getMyType(), kDeliverySew);
    EXPECT_DOUBLE_EQ(command->getMyFFX(), 2.5);
    EXPECT_FALSE(processor->isSplitPending());
}

// Feeds that no stored stitch holds (they are refused as read) but that arithmetic on outside
// values can still make: a feed of no number is not sewn, and a huge one goes out in a bounded
// number of parts.
TEST_F(ProcessorDelivery, AFeedOfNoNumberIsNotSewnAndAHugeOneGoesOutInBoundedParts)
{
    // sewn is the sum of the X feeds over all parts, parts is how many deliveries the split takes,
    // and error says whether the trace must name the bad feed.
    struct Case {
        const char* what;
        float ffx;
        double sewn;
        std::size_t parts;
        bool error;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // With a limit of 1, a feed of 1e9 would need 1e9 parts. Held to 1000 parts, they carry 1e6 on
    // average, far outside the range, so that the total feed is still kept.
    const Case cases[] = {{"1e9: at most 1000 parts", 1e9f, 1e9, 1000, false},
                          {"-1e9: the same backwards", -1e9f, -1e9, 1000, false},
                          {"infinite", inf, 0.0, 1, true},
                          {"no number", std::numeric_limits<float>::quiet_NaN(), 0.0, 1, true}};
    setRange(ParamId::SEW_MACHINE_RANGE_FFX, -1.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAtTheBeginning(singleSegment(SegmentLists{{0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 0.5f}, {0.0f, c.ffx, 0.0f}}));
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        double sewn = 0.0;
        std::size_t parts = 0;
        // The second condition lets the loop run one part past the expected count and no further.
        // If one part is expected and the split goes on, the loop ends at two and the comparison
        // below fails, instead of the test running on without end.
        do {
            const RcCommandPtr command = deliver();
            ASSERT_FALSE(command.isNull());
            sewn += command->getMyFFX();
            ++parts;
        } while (processor->isSplitPending() && parts <= c.parts);
        EXPECT_EQ(parts, c.parts);
        // The margin of 1.0 leaves room for rounding over 1000 additions. A single NaN part would
        // make the sum NaN and fail, so the sum of 0.0 shows that the bad feed was replaced by
        // zero.
        EXPECT_NEAR(sewn, c.sewn, 1.0);
        // The comparison works both ways: the message must appear for the infinite and the NaN
        // feed, and must be absent for the huge but finite ones.
        EXPECT_EQ(trace.text().find("USP/Error/Default> CProcessor::fitFeedInRanges()   a feed that is no number") !=
                      std::string::npos,
                  c.error);
        EXPECT_DOUBLE_EQ(deliver()->getMyFFY(), 0.5) << "then the next command";
    }
}

// After the walk has lost its place, a delivery must still hand out a command. The expected one
// equals the last command made, here that of action 1 with feed 1.0.
TEST_F(ProcessorDelivery, WithNothingLeftTheLastCommandComesOnceMore)
{
    startAtTheBeginning(singleSegment(SegmentLists{{0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 2.0f}}));
    const RcCommandPtr last = deliver();
    processor->reset(); // the walk now makes no command
    const RcCommandPtr again = deliver();
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(again->getMyFFY(), last->getMyFFY());
    EXPECT_EQ(again->getMyNPX(), last->getMyNPX());
    EXPECT_FALSE(processor->isSplitPending());
}

// The second command has ffx 1.5 against a limit of 1, so it goes out as two parts of 0.75 while
// the first and third stay whole. The update is tried between those two parts, and again once the
// third command is out.
TEST_F(ProcessorDelivery, UpdateIsRefusedDuringASplitAndReassemblesThePreviousAndTheCurrentCommand)
{
    setRange(ParamId::SEW_MACHINE_RANGE_FFX, -1.0f, 1.0f);
    startAtTheBeginning(
        singleSegment(SegmentLists{{0.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 1.5f, 0.0f}}));
    EXPECT_DOUBLE_EQ(deliver()->getMyFFY(), 1.0);
    EXPECT_DOUBLE_EQ(deliver()->getMyFFY(), 2.0) << "the first of two parts";
    CCommandList list;
    // A null entry marks the list. If the refused update had cleared or filled it, the size would
    // no longer be 1.
    list.append(RcCommandPtr());
    EXPECT_FALSE(processor->getDualLayeredCommandUpdate(list));
    EXPECT_EQ(list.size(), 1u) << "list untouched";

    // The whole Y feed of 2.0 went out with the first part, so nothing is left of it for the
    // second.
    EXPECT_DOUBLE_EQ(deliver()->getMyFFY(), 0.0) << "the second part";
    EXPECT_DOUBLE_EQ(deliver()->getMyFFY(), 3.0);
    // The marker is gone after this call: the update replaces what the list held and does not
    // append to it.
    ASSERT_TRUE(processor->getDualLayeredCommandUpdate(list));
    EXPECT_EQ(feedsY(list), (std::vector<double>{2.0, 3.0})) << "previous, then current";
    // A value of 0.75 here would mean that the update had kept a delivered part rather than making
    // the command again from its action.
    EXPECT_DOUBLE_EQ(list.at(0)->getMyFFX(), 1.5) << "the previous command whole, not its last part";
}

// The update hands the sewing walk's creator a new concatenation start: a finalized pattern's
// start made again (from bookmark A) with the values now in force, the command before the current
// one for a pattern that is not finalized, nothing without a bookmark.
TEST_F(ProcessorDelivery, UpdateMovesTheConcatenationStartToThePatternStartMadeAgainOrThePreviousCommand)
{
    // These are the three possible outcomes for the start value: computed afresh, taken from the
    // previous command, or left at the sentinel.
    enum class Start { madeAgain, previous, untouched };
    struct Case {
        const char* what;
        bool finalized;
        bool combinationMode;
        Start want;
    };
    const Case cases[] = {
        {"finalized: bookmarked at the start skip", true, false, Start::madeAgain},
        {"not finalized, combination mode: bookmarked at the last stitch", false, true, Start::previous},
        {"not finalized, single pattern without a break: no bookmark", false, false, Start::untouched},
    };
    // The loop changes this machine input in each case, so its first lower bound is kept to be put
    // back before the next one.
    const PARI::ParameterPtr restricted = machineInput(ParamId::SEW_RESTRICTED_RANGE_X);
    const PARI::VariantConstPtr lowerBefore = restricted->getMinValue();
    ASSERT_FALSE(lowerBefore.isNull());
    // The value lies outside the sewable range of -4.5 to 4.5, so it can't be confused with a
    // start that the update computed.
    constexpr double kSentinel = 7.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // X steps 0, 0, 1, 1, 1: the design range 0..3, centred in the sewable range -4.5..4.5,
        // starts at -1.5, and its first stitch stands there too.
        ElementPtr tree = singleSegment(SegmentLists{{0.0f, 0.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}});
        // A finalized case leaves the property alone and relies on the tree being finalized as
        // built.
        if (!c.finalized) {
            usptest::setProperty(*tree->getChild(0), ParamId::SEW_FINALIZE_PATTERN, false);
        }
        setCombinationMode(c.combinationMode);
        // The bound is put back before the tree is started, because the case before left it at
        // -3.5. A clone is passed, so the saved value remains a separate object.
        restricted->setMinValue(lowerBefore->clone());
        startAtTheBeginning(tree);
        // Five actions make four commands, so this delivers the whole pattern. The fourth command
        // is then the current one and the third the previous one.
        for (int stitch = 0; stitch < 4; ++stitch) {
            ASSERT_FALSE(deliver().isNull());
        }
        // The sentinel is set after the deliveries, so a different value read later can only come
        // from the update.
        walk().getCommandCreator().setConcatenationStartX(kSentinel);
        // The sewable range narrows to -3.5..4.5: the design range now starts at -1.0.
        restricted->setMinValue(PARI::VariantPtr(new PARI::CVariant(-3.5f)));
        // The position is noted before the update, which makes commands again and could otherwise
        // leave the walk at another action.
        std::int32_t pattern = 0, segment = 0, action = 0;
        walk().getPosition(pattern, segment, action);

        CCommandList list;
        ASSERT_TRUE(processor->getDualLayeredCommandUpdate(list));
        ASSERT_EQ(list.size(), 2u);
        double startX = 0.0;
        walk().getCommandCreator().getConcatenationStartX(startX);
        switch (c.want) {
        case Start::madeAgain:
            EXPECT_DOUBLE_EQ(startX, -1.0);
            break;
        case Start::previous:
            EXPECT_DOUBLE_EQ(startX, list.at(0)->getMyNPX());
            // This rules out that the previous command's value just happens to equal the sentinel,
            // in which case the line above would prove nothing.
            EXPECT_NE(startX, kSentinel);
            break;
        case Start::untouched:
            EXPECT_DOUBLE_EQ(startX, kSentinel);
            break;
        }
        std::int32_t patternAfter = 0, segmentAfter = 0, actionAfter = 0;
        walk().getPosition(patternAfter, segmentAfter, actionAfter);
        EXPECT_EQ(std::tie(patternAfter, segmentAfter, actionAfter), std::tie(pattern, segment, action))
            << "the sewing walk stays where it is";
        // The place in the pattern is unchanged, but the walk takes over the values of the current
        // command as made again. The next stitch then goes on from the updated values and not from
        // those delivered before the range changed.
        EXPECT_DOUBLE_EQ(walk().getLastNPX(), list.at(1)->getMyNPX());
        EXPECT_DOUBLE_EQ(walk().getLastXDist(), list.at(1)->getMyXDist());
    }
}

// The list starts with the command just before the offset and goes backwards, passing from the
// first command to the last. Offset 1 with count 2 therefore gives 1.0 and then 3.0.
TEST_F(ProcessorDelivery, HistoryListHoldsTheCommandsBeforeTheOffsetNewestFirstWrappingRoundThePattern)
{
    struct Case {
        std::int32_t count, offset;
        std::vector<double> feeds;
    };
    // The pattern's commands have the feeds 1, 2, 3.
    const Case cases[] = {{3, 0, {3.0, 2.0, 1.0}}, {2, 1, {1.0, 3.0}},  {5, 2, {2.0, 1.0, 3.0, 2.0, 1.0}},
                          {2, 7, {1.0, 3.0}},      {2, -4, {3.0, 2.0}}, {0, 1, {}}};
    start(singleSegment(SegmentLists{{0.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 2.0f, 3.0f}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " offset " << c.offset);
        CCommandList list;
        ASSERT_TRUE(processor->getDualLayeredHistoryCommandList(list, c.count, 0, 0, c.offset));
        EXPECT_EQ(feedsY(list), c.feeds);
    }
}

TEST_F(ProcessorDelivery, HistoryListIsBuiltOnlyForAProcessedPatternOfOneSegment)
{
    const SegmentLists segment{{0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 2.0f}};
    CCommandList list;
    // setCombination() alone doesn't process the tree, and that is the one case here in which the
    // call returns false.
    ASSERT_TRUE(processor->setCombination(usptest::makeTree({PatternLists{{segment}}})));
    EXPECT_FALSE(processor->getDualLayeredHistoryCommandList(list, 2, 0, 0, 0)) << "not processed";

    // An unsuitable or absent pattern still returns true, so a caller has to look at the list to
    // learn that nothing was built. Pattern 1 has a single segment and is the one that yields a
    // history.
    start(usptest::makeTree({PatternLists{{segment, segment}}, PatternLists{{segment}}}));
    EXPECT_TRUE(processor->getDualLayeredHistoryCommandList(list, 2, 0, 0, 0)) << "two segments";
    EXPECT_TRUE(processor->getDualLayeredHistoryCommandList(list, 2, 5, 0, 0)) << "no such pattern";
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(processor->getDualLayeredHistoryCommandList(list, 2, 1, 0, 0));
    EXPECT_EQ(feedsY(list), (std::vector<double>{2.0, 1.0}));
}

TEST_F(ProcessorDelivery, CommandListStartsThePatternAgainUntilCountCommandsAreMade)
{
    start(singleSegment(SegmentLists{{0.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 2.0f, 3.0f}}));
    CCommandList list;
    // One pass gives the feeds 1, 2, 3. Five commands therefore take a full pass and the first two
    // commands of the next.
    ASSERT_TRUE(processor->getDualLayeredCommandList(list, 5, 0, -1, -1));
    EXPECT_EQ(feedsY(list), (std::vector<double>{1.0, 2.0, 3.0, 1.0, 2.0}));
}

// ---------------------------------------------------------------------------------------------
// Compilation

struct CompiledCommand {
    // The values are copied out of the commands, so a result can be compared as a whole and kept
    // after the list it came from has changed.
    double npx, xDist, ffy, ffx;
    std::int32_t breakAtEnd;
    bool fade;
    // The doubles are compared exactly. The tests that spell out expected values use numbers such
    // as 0.25 and 0.75, which binary floating point holds without rounding.
    bool operator==(const CompiledCommand&) const = default;
};

// GoogleTest uses this operator to print a mismatch. It has to be in the namespace of the type to
// be found.
std::ostream& operator<<(std::ostream& out, const CompiledCommand& c)
{
    return out << "{" << c.npx << " " << c.xDist << " " << c.ffy << " " << c.ffx << " break " << c.breakAtEnd
               << " fade " << c.fade << "}";
}

std::vector<CompiledCommand> compiledOf(const CCommandList& list)
{
    std::vector<CompiledCommand> out;
    for (const RcCommandPtr& command : list) {
        // Compiled commands have the plain type eSew and not the dual-layered one that delivery
        // hands out. EXPECT is used because ASSERT can't stand in a function that returns a value.
        EXPECT_EQ(command->getMyType(), USP::eSew);
        out.push_back({command->getMyNPX(), command->getMyXDist(), command->getMyFFY(), command->getMyFFX(),
                       command->getMyBreakAtEnd(), command->getMyIsTemporaryBreakAtEnd()});
    }
    return out;
}

class ProcessorCompilation : public ProcessorDelivery {
protected:
    // The compiled positions in these tests are sums of X steps and reach 6.0, so the X range is
    // opened wide before a test body runs.
    ProcessorCompilation() { setRange(ParamId::SEW_MACHINE_RANGE_X, -20.0f, 20.0f); }

    std::vector<CompiledCommand> dualLayered(const ElementPtr& tree)
    {
        CCommandList list;
        EXPECT_TRUE(processor->compileToDualLayeredCommands(tree, list));
        return compiledOf(list);
    }

    std::vector<CompiledCommand> securing(const ElementPtr& tree)
    {
        // The result isn't handed back through an argument. It is installed in CCommandCreator and
        // read from there by a static call, so it is shared and stays until a later compilation
        // replaces it.
        EXPECT_TRUE(processor->compileToSecuringData(tree));
        return compiledOf(USP::CCommandCreator::getSecuringData());
    }
};

TEST_F(ProcessorCompilation, DualLayeredCommandsCarryThePositionBeforeTheActionAndSecuringCommandsTheOneAfter)
{
    // The X steps 1, 2, 3 add up to the positions 1, 3, 6. Action 1 is therefore compiled with 1.0
    // in one form and 3.0 in the other. The securing form also carries no ffx, although the
    // segment has one.
    const ElementPtr tree = singleSegment(SegmentLists{{1.0f, 2.0f, 3.0f}, {0.0f, 0.5f, 0.75f}, {0.0f, 0.25f, -0.25f}});
    EXPECT_EQ(dualLayered(tree),
              (std::vector<CompiledCommand>{{1.0, 1.0, 0.5, 0.25, 0, false}, {3.0, 2.0, 0.75, -0.25, 0, false}}));
    EXPECT_EQ(securing(tree),
              (std::vector<CompiledCommand>{{3.0, 2.0, 0.5, 0.0, 0, false}, {6.0, 3.0, 0.75, 0.0, 0, false}}));
    EXPECT_TRUE(errors.reports.empty());
}

// A segment makes one command fewer than it has actions, times the repeats: three actions repeated
// twice give four commands. The length of fade must match that number.
TEST_F(ProcessorCompilation, RepeatsStartAgainFromTheFirstActionAndTheLastCommandCarriesTheBreak)
{
    struct Case {
        const char* what;
        std::int32_t actions, repeats, breakAtEnd;
        std::vector<bool> fade;
        std::int32_t lastBreak;
    };
    // The machine's fade distance is 3: remaining counts 2 and 1 are within it, and the very last
    // command carries the break instead.
    const Case cases[] = {{"two actions three times", 2, 3, 0, {false, false, false}, 0},
                          {"no break: no fade", 6, 1, 0, {false, false, false, false, false}, 0},
                          {"break 2 over five commands", 6, 1, 2, {false, false, false, true, false}, 2},
                          {"break 1 over two repeats", 3, 2, 1, {false, false, true, false}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SegmentLists segment;
        for (std::int32_t index = 0; index < c.actions; ++index) {
            segment.x.push_back(1.0f);
            segment.y.push_back(static_cast<float>(index));
        }
        const ElementPtr tree = singleSegment(segment);
        // The repeat count belongs to the segment and the break to the pattern, hence the two
        // depths of elementAt().
        usptest::setProperty(*usptest::elementAt(tree, 0, 0), ParamId::SEW_SEGMENT_REPEAT_COUNT, c.repeats);
        usptest::setProperty(*usptest::elementAt(tree, 0), ParamId::SEW_BREAK_AT_END, c.breakAtEnd);
        for (const std::vector<CompiledCommand>& commands : {dualLayered(tree), securing(tree)}) {
            ASSERT_EQ(commands.size(), c.fade.size());
            for (std::size_t index = 0; index < commands.size(); ++index) {
                SCOPED_TRACE(index);
                EXPECT_EQ(commands[index].fade, c.fade[index]);
                EXPECT_EQ(commands[index].breakAtEnd, index + 1 == commands.size() ? c.lastBreak : 0);
            }
        }
        // Every repeat starts from action 0's X again: the first command of each repeat is alike.
        const std::vector<CompiledCommand> commands = dualLayered(tree);
        // With two commands per repeat and four in all, index 2 is compared with index 0. Had the
        // X steps kept adding up across repeats, the two positions would differ.
        const std::size_t perRepeat = static_cast<std::size_t>(c.actions - 1);
        EXPECT_EQ(commands[commands.size() - perRepeat].npx, commands[0].npx);
    }
}

TEST_F(ProcessorCompilation, OnlyTheFirstSegmentOfTheFirstPatternIsCompiled)
{
    const SegmentLists first{{0.0f, 1.0f}, {0.0f, 2.0f}};
    // The feed of 9.0 occurs in no action of the first segment, so it would give away a command
    // taken from another segment or pattern.
    const SegmentLists other{{0.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 9.0f, 9.0f, 9.0f}};
    const ElementPtr tree = usptest::makeTree({PatternLists{{first, other}}, PatternLists{{other}}});
    CCommandList list;
    ASSERT_TRUE(processor->compileToDualLayeredCommands(tree, list));
    EXPECT_EQ(feedsY(list), (std::vector<double>{2.0}));
}

TEST_F(ProcessorCompilation, AnUnusableCombinationIsErrorFiftyFiveAndLeavesTheListAsItWas)
{
    struct Case {
        const char* what;
        ElementPtr tree;
        const char* dualInfo;
    };
    // The elements are named C, P and S so that the reported text shows how far the check got: the
    // path ends at the element where the compilation stopped.
    const ElementPtr noPattern = usptest::makeTree({}, "C");
    const ElementPtr noSegment = usptest::makeTree({PatternLists{{}, "P"}}, "C");
    const ElementPtr oneAction = usptest::makeTree({PatternLists{{SegmentLists{{1.0f}, {1.0f}, {}, "S"}}, "P"}}, "C");
    // Repeat counts from outside: one that would overflow the count of commands, one that would
    // make billions of them.
    const auto repeated = [](std::int32_t repeats) {
        // Three actions make two commands per repeat. Twice -1325399983 is -2650799966, which
        // wrapped to 32 bits would look like the positive count 1644167330. Twice 2000000000 is
        // 4000000000, beyond the largest signed 32-bit number.
        const SegmentLists segment{{0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, {}, "S"};
        const ElementPtr tree = usptest::makeTree({PatternLists{{segment}, "P"}}, "C");
        usptest::setProperty(*usptest::elementAt(tree, 0, 0), ParamId::SEW_SEGMENT_REPEAT_COUNT, repeats);
        return tree;
    };
    const Case cases[] = {
        {"no combination", ElementPtr(), "CProcessor::compileToDualLayeredCommands()  pCombination.isNull() == true"},
        {"no pattern", noPattern, "CProcessor::compileToDualLayeredCommands()   C"},
        {"no segment", noSegment, "CProcessor::compileToDualLayeredCommands()   C || P"},
        {"one action", oneAction, "CProcessor::compileToDualLayeredCommands()   C || P || S"},
        {"negative repeats", repeated(-1325399983), "CProcessor::compileToDualLayeredCommands()   C || P || S"},
        {"too many repeats", repeated(2000000000), "CProcessor::compileToDualLayeredCommands()   C || P || S"},
    };
    const ElementPtr good = singleSegment(SegmentLists{{0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}});
    // A good tree is compiled first, so that there is securing data which the failing calls below
    // could damage. Its values are copied for the comparison after each case.
    ASSERT_TRUE(processor->compileToSecuringData(good));
    const std::vector<CompiledCommand> installed = compiledOf(USP::CCommandCreator::getSecuringData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCommandList list;
        list.append(RcCommandPtr());
        errors.reports.clear();
        EXPECT_FALSE(processor->compileToDualLayeredCommands(c.tree, list));
        EXPECT_EQ(list.size(), 1u);
        EXPECT_FALSE(processor->compileToSecuringData(c.tree));
        EXPECT_EQ(compiledOf(USP::CCommandCreator::getSecuringData()), installed);
        // Exactly two reports are expected, in call order: the dual-layered one with the path,
        // then the securing one with the method name alone.
        EXPECT_EQ(errors.reports, (std::vector<std::string>{std::string("error 55 -1 ") + c.dualInfo,
                                                            "error 55 -1 CProcessor::compileToSecuringData()"}));
    }
}

} // namespace
