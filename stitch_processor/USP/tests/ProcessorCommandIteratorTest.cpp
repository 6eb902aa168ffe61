// The processor's command iterator on combinations built in code: the commands it assembles from
// the creator's, its position answers, and its walk through patterns, segments, mirrored patterns
// and pattern sequences.
#include "stitch_processor/USP/processor/CProcessorCommandIterator.h"

#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/ProcessorTestSupport.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using USP::ElementPtr;
using USP::RcCommandPtr;
using usptest::elementAt;
namespace ParamId = USP::ParamId;

// Used as the property id that mirrors a whole combination; a single pattern is mirrored through
// SEW_PATTERN_MIRROR_VERTICAL.
constexpr std::uint16_t kCombinationMirrorVertical = 36;
// Held as std::int32_t so that they compare with getMyType and fit into the same vectors and case
// tables as the plain command types.
constexpr std::int32_t kSewDualLayered = USPI::IUspDualLayeredCommand::eSewDualLayered;
constexpr std::int32_t kMoveDualLayered = USPI::IUspDualLayeredCommand::eMoveDualLayered;

// Mind the order of the last two: ffy comes before ffx. command(USP::eSew, 0.5, 1.0, 3.0, 2.0)
// therefore has ffy 3 and ffx 2. The limits of -10000 and 10000 are the same for all commands made
// here.
RcCommandPtr command(std::int32_t type, double npx = 0.0, double xDist = 0.0, double ffy = 0.0, double ffx = 0.0)
{
    RcCommandPtr made;
    USP::CCommand::create(made, type, npx, xDist, ffy, -10000.0, 10000.0, ffx);
    return made;
}

// Patterns of the given pattern types (-1: none), one segment of two actions each.
ElementPtr sequenceTree(const std::vector<std::int32_t>& types)
{
    ElementPtr tree = usptest::makeUniformTree(types.size(), 1, 2);
    for (std::size_t index = 0; index < types.size(); ++index) {
        // A negative type leaves the property unset, which is not the same as storing type 0.
        if (types[index] >= 0) {
            usptest::setProperty(*elementAt(tree, static_cast<std::int32_t>(index)), ParamId::SEW_PATTERN_TYPE,
                                 types[index]);
        }
    }
    return tree;
}

// Wraps the iterator's calls so that a test can compare plain values. The helpers drop the three
// end flags; a test that needs them calls walk() directly. They all act on the processor's one
// walk, so each call starts where the last one left it.
class CommandIteratorTest : public usptest::ProcessorTestBase {
protected:
    // Asks for a finished command, into which several raw ones may have gone. The default is the
    // sewing walk, which sends notices and can report errors; a silent one does not.
    RcCommandPtr assembled(bool aSilent = false)
    {
        RcCommandPtr out;
        bool lastPattern = false;
        bool lastAction = false;
        bool endOfPattern = false;
        walk().getNextAssembledSewCommand(out, aSilent, lastPattern, lastAction, endOfPattern);
        return out;
    }

    // Asks for a single command as the creator made it, without joining it to its neighbours,
    // which makes the kind of the current element visible.
    RcCommandPtr raw(bool aSilent)
    {
        RcCommandPtr out;
        bool lastPattern = false;
        bool lastAction = false;
        bool endOfPattern = false;
        walk().getNextCommand(out, aSilent, false, lastPattern, lastAction, endOfPattern);
        return out;
    }

    // Gives pattern, segment and action as one string. A level that has not been entered is -1, so
    // "0 1 -1" is segment 1 of pattern 0 before its first action.
    std::string position()
    {
        std::int32_t pattern = 0;
        std::int32_t segment = 0;
        std::int32_t action = 0;
        walk().getPosition(pattern, segment, action);
        return std::to_string(pattern) + " " + std::to_string(segment) + " " + std::to_string(action);
    }

    // Moves the walk by one element without asking for its command. "none" means that there was no
    // next element.
    std::string stepTo(bool aSilent = false)
    {
        return walk().stepToNextElement(aSilent) == nullptr ? "none" : position();
    }

    // Counts the raw commands the walk has told. Taking the log empties it of other notices too,
    // so one measurement needs one call, preceded by a take() that drops what came before.
    int commandNotices()
    {
        int count = 0;
        for (const std::string& call : status.take()) {
            count += call.rfind("command", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

// The one segment has a start skip, a stitch and a stop skip. A pass over it gives two assembled
// commands, so six requests go through the pattern three times.
TEST_F(CommandIteratorTest, ACombinationIsProcessedRewoundAndHandedOutOneCommandAtATime)
{
    start(usptest::makeTree({usptest::PatternLists{{usptest::SegmentLists{{0.5f, 1.0f, 1.0f}, {0.0f, 2.0f, 1.0f}}}}}));
    ASSERT_TRUE(processor->rewind(-1, -1, -1));
    // Drops what the rewind has told, so that the count further down covers the requests alone.
    status.take();
    // The origins and the start skip go into the first stitch; each stop skip closes its run.
    std::vector<std::int32_t> types;
    std::vector<double> feeds;
    std::vector<double> needles;
    for (int request = 0; request < 6; ++request) {
        const RcCommandPtr next = assembled();
        ASSERT_FALSE(next.isNull()) << request;
        types.push_back(next->getMyType());
        feeds.push_back(next->getMyFFY());
        needles.push_back(next->getMyNPX());
    }
    EXPECT_EQ(types, std::vector<std::int32_t>(6, kSewDualLayered));
    // Y steps 0, 2, 1: the stitch takes in the start skip, the stop skip the origins of the
    // pattern sewn again and its start skip.
    EXPECT_EQ(feeds, (std::vector<double>{2.0, 1.0, 2.0, 1.0, 2.0, 1.0}));
    for (std::size_t index = 1; index < needles.size(); ++index) {
        // Each command carries the needle X of the one before: the stitch's X step of 1 shows
        // on the stop skip, and the stop skip's step of -1 on the stitch after it.
        EXPECT_NEAR(needles[index] - needles[index - 1], index % 2 == 1 ? 1.0 : -1.0, 1e-9) << index;
    }
    // A lower bound, because a request can consume more than one raw command.
    EXPECT_GE(commandNotices(), 6) << "every raw command of the sewing walk is told";
    EXPECT_EQ(position().substr(0, 1), "0") << "a single pattern is sewn again and again";
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(CommandIteratorTest, OriginsTakeInTheCommandsThatFollowThem)
{
    struct Case {
        const char* what;
        std::int32_t pattern, segment, action;
        int taken;
    };
    // The combination's origin takes in the pattern's and segment's origins, the start skip and the
    // first stitch; a segment's origin its start skip and stitch; a start skip its stitch.
    const Case cases[] = {{"combination origin", -1, -1, -1, 5},
                          {"segment origin", 0, 0, -1, 3},
                          {"start skip", 0, 0, 0, 2},
                          {"a stitch", 0, 0, 1, 1}};
    start(usptest::makeUniformTree(1, 1, 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(processor->rewind(c.pattern, c.segment, c.action));
        // Without this, notices from the rewind would be counted among the commands the request
        // takes in.
        status.take();
        ASSERT_FALSE(assembled().isNull());
        EXPECT_EQ(commandNotices(), c.taken);
    }
}

// The iterator delays the needle X by one command. Handing in 1, 2 and 3 gives back 0, 1 and 2,
// and the 3 waits in getLastNPX for the next command. No combination is needed for this.
TEST_F(CommandIteratorTest, EachCommandCarriesTheNeedleXOfTheOneBefore)
{
    bool lastPattern = false;
    bool lastAction = false;
    bool endOfPattern = false;
    std::vector<double> handedOn;
    for (double npx : {1.0, 2.0, 3.0}) {
        RcCommandPtr sew = command(USP::eSew, npx);
        // The command is changed in place, and a plain stitch returns false because no skip run
        // had to be summed.
        EXPECT_FALSE(walk().makeSewCommand(sew, false, lastPattern, lastAction, endOfPattern));
        handedOn.push_back(sew->getMyNPX());
    }
    EXPECT_EQ(handedOn, (std::vector<double>{0.0, 1.0, 2.0}));
    EXPECT_EQ(walk().getLastNPX(), 3.0);
}

TEST_F(CommandIteratorTest, DualLayeredTypeFollowsWhetherTheCommandMoves)
{
    struct Case {
        std::int32_t type;
        std::int32_t dual;
        bool move;
    };
    const Case cases[] = {{USP::eMove, kMoveDualLayered, true},
                          {USP::eStopSkipMove, kMoveDualLayered, true},
                          {USP::eSewOrigin, kSewDualLayered, false},
                          {USP::eSew, kSewDualLayered, false},
                          {kMoveDualLayered, kSewDualLayered, false}};
    // The type is rewritten in place and the return value tells whether it was a move. The last
    // case shows that the test is on the plain move types: a command already of the dual-layered
    // move type counts as no move and becomes a sewing one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const RcCommandPtr made = command(c.type);
        EXPECT_EQ(walk().makeDualLayered(made), c.move);
        EXPECT_EQ(made->getMyType(), c.dual);
    }
    // A null command is accepted and counts as no move.
    EXPECT_FALSE(walk().makeDualLayered(RcCommandPtr()));
}

// The quarter turn traced: ffx becomes -3 and ffy becomes 1 - 2 = -1, while needle X and X
// distance drop to 0. Adding 4096 whole turns to the angle must give the same result.
TEST_F(CommandIteratorTest, RotatesByTheOrientationAnglesUnlessThePatternMovesSideways)
{
    struct Case {
        const char* what;
        double angle;
        bool sideway;
        double npx, xDist, ffx, ffy;
    };
    // Needle X 0.5, X distance 1, ffx 2, ffy 3. A quarter turn: ffx -ffy, ffy d - fx.
    const Case cases[] = {{"no angle", 0.0, false, 0.5, 1.0, 2.0, 3.0},
                          {"sideway motion", 90.0, true, 0.5, 1.0, 2.0, 3.0},
                          {"a quarter turn", 90.0, false, 0.0, 0.0, -3.0, -1.0},
                          {"a quarter turn and whole turns", 90.0 + 360.0 * 4096.0, false, 0.0, 0.0, -3.0, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 3);
        // The link hangs on the combination and is present in all cases, so its value decides and
        // not its presence.
        tree->addControlInput(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION,
                              usptest::linkTo(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION, c.sideway));
        start(tree);
        // Puts the walk on a pattern first, as the sideway motion is a matter of the current
        // element.
        ASSERT_TRUE(processor->rewind(0, -1, -1));
        const RcCommandPtr sew = command(USP::eSew, 0.5, 1.0, 3.0, 2.0);
        sew->setMyOrientationAngle(c.angle);
        const RcCommandPtr reference = command(kSewDualLayered);
        reference->setMyOrientationAngle(c.angle);
        walk().applyOrientationAngle(sew, reference);
        EXPECT_NEAR(sew->getMyNPX(), c.npx, 1e-9);
        EXPECT_NEAR(sew->getMyXDist(), c.xDist, 1e-9);
        EXPECT_NEAR(sew->getMyFFX(), c.ffx, 1e-6);
        EXPECT_NEAR(sew->getMyFFY(), c.ffy, 1e-6);
    }
}

// An angle from a stored stitch can be far too large for one turn less to change it.
TEST_F(CommandIteratorTest, AHugeOrientationAngleLosesItsWholeTurnsAtOnce)
{
    start(usptest::makeUniformTree(1, 1, 3));
    ASSERT_TRUE(processor->rewind(0, -1, -1));
    const RcCommandPtr sew = command(USP::eSew, 0.5, 1.0, 3.0, 2.0);
    // Doubles near 1e30 lie about 1.4e14 apart, so subtracting 360 gives back the same number, and
    // taking off one turn at a time would not end. At this size the remaining angle has no
    // meaning, hence the check for finite results alone.
    sew->setMyOrientationAngle(1e30);
    walk().applyOrientationAngle(sew, command(kSewDualLayered));
    EXPECT_TRUE(std::isfinite(sew->getMyFFX()) && std::isfinite(sew->getMyFFY()) && std::isfinite(sew->getMyNPX()));
}

TEST_F(CommandIteratorTest, AnUnprocessedCombinationGivesNoCommandAndOnlyTheSewingWalkReportsIt)
{
    // Calls setCombination directly instead of start(), which leaves the combination without the
    // processed state.
    ASSERT_TRUE(processor->setCombination(usptest::makeUniformTree(1, 1, 3)));
    status.take();
    // The silent walk comes first to show that it leaves both logs empty. The sewing walk after it
    // on the same processor yields no command, one error and one notice of a null command.
    EXPECT_FALSE(raw(true).isNull()) << "a silent walk goes on without the processed state";
    EXPECT_TRUE(errors.reports.empty());
    EXPECT_TRUE(status.take().empty());
    EXPECT_TRUE(raw(false).isNull());
    EXPECT_EQ(errors.reports, std::vector<std::string>{"error 26 -1 CProcessor::getNextCommand()"});
    EXPECT_EQ(status.take(), std::vector<std::string>{"command null"});
}

TEST_F(CommandIteratorTest, WithoutAnElementThePositionAnswersMinusOneAndFalse)
{
    start(usptest::makeUniformTree(1, 1, 3));
    // The combination itself has this position too, as the mirrored walk below shows, so the
    // string alone does not tell the two apart. What differs is that stepTo then returns an
    // element.
    EXPECT_EQ(position(), "-1 -1 -1");
    EXPECT_EQ(walk().getActionNumber(), -1);
    EXPECT_FALSE(walk().isAtLastAction(false));
    EXPECT_FALSE(walk().isAtLastAction(true));
    EXPECT_FALSE(walk().isAtFirstPattern());
    EXPECT_FALSE(walk().isAtLastPattern());
    EXPECT_FALSE(walk().isAtFirstSegment());
    EXPECT_FALSE(walk().isAtLastSegment(false));
    EXPECT_FALSE(walk().isAtFirstAction());
    EXPECT_EQ(walk().getBreakAtEnd(), 0);
}

// With finalizing switched off, the aware question is about the second-to-last action: action 2 of
// 4. The plain question is about the real last one, action 3. A single action has none before it,
// so the aware answer is false, and an empty segment gives false as well.
TEST_F(CommandIteratorTest, LastActionAllowsForAPatternThatIsNotFinalized)
{
    struct Case {
        const char* what;
        std::size_t actions;
        std::int32_t action;
        bool finalizeAware;
        bool last;
    };
    const Case cases[] = {
        {"second-to-last, aware", 4, 2, true, true}, {"second-to-last, plain", 4, 2, false, false},
        {"last, plain", 4, 3, false, true},          {"single action, aware", 1, 0, true, false},
        {"single action, plain", 1, 0, false, true}, {"no actions", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        usptest::PatternLists pattern;
        usptest::SegmentLists segment;
        segment.x.assign(c.actions, 0.0f);
        pattern.segments.push_back(segment);
        ElementPtr tree = usptest::makeTree({pattern});
        usptest::setProperty(*elementAt(tree, 0), ParamId::SEW_FINALIZE_PATTERN, false);
        // Places the element pointer directly, without start() or a rewind, so that a segment
        // without actions can be asked about as well.
        walk().getElementPointer().setRoot(tree.get());
        walk().getElementPointer().pointTo(0, 0, c.action);
        EXPECT_EQ(walk().isAtLastAction(c.finalizeAware), c.last);
        // The tree ends with this pass of the loop, and the pointer was given a raw address, so it
        // must let go before that.
        walk().getElementPointer().setRoot(nullptr);
    }
    start(usptest::makeUniformTree(1, 1, 3));
    ASSERT_TRUE(processor->rewind(0, 0, 0));
    EXPECT_FALSE(walk().isAtFirstAction()) << "action 0 is the start skip";
    ASSERT_TRUE(processor->rewind(0, 0, 1));
    EXPECT_TRUE(walk().isAtFirstAction());
    EXPECT_TRUE(walk().isAtFirstStitch());
}

// The boundary is tested from both sides: distance 4 reaches the third command ahead but not the
// fourth, and distance 1 reaches the next one but not the second.
TEST_F(CommandIteratorTest, AFadeDistanceAnnouncesABreakThatFollowsWithinIt)
{
    struct Case {
        const char* what;
        std::int32_t fade;
        std::int32_t breakAt;
        bool announced;
    };
    // From action 1, the distance 4 looks three commands ahead: actions 2, 3 and 4.
    const Case cases[] = {{"third command ahead", 4, 4, true},
                          {"fourth command ahead", 4, 5, false},
                          {"next command, distance 1", 1, 2, true},
                          {"second command, distance 1", 1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 8);
        usptest::setProperty(*elementAt(tree, 0, 0, c.breakAt), ParamId::SEW_BREAK_AT_END, std::int32_t(1));
        start(tree);
        machineInput(ParamId::KVD_FADE_DISTANCE_TO_STOP)->setTempValue(c.fade);
        ASSERT_TRUE(processor->rewind(0, 0, 1));
        // A sewing request is needed here, since besides setting the flag on the command it raises
        // the temporary break on the machine input.
        const RcCommandPtr next = assembled();
        ASSERT_FALSE(next.isNull());
        EXPECT_EQ(next->getMyIsTemporaryBreakAtEnd(), c.announced);
        EXPECT_EQ(position(), "0 0 1") << "the look-ahead does not move the walk";
        // The sewing walk raises the temporary break for an announced one.
        EXPECT_EQ(machineInput(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END)
                      ->getValue(PARI::CParameter::eTemporaryLayer, true)
                      ->getLong(),
                  c.announced ? 1 : 0);
    }
}

// Two patterns exist, but combination mode is off, so the walk stays in pattern 0 and pattern 1 is
// not reached.
TEST_F(CommandIteratorTest, ASinglePatternIsSewnAgainFromItsOrigin)
{
    start(usptest::makeUniformTree(2, 2, 3));
    ASSERT_TRUE(processor->rewind(0, 0, 2));
    EXPECT_EQ(stepTo(), "0 1 -1") << "the next segment";
    ASSERT_TRUE(processor->rewind(0, 1, 2));
    EXPECT_EQ(stepTo(), "0 -1 -1") << "back on the pattern, not on to the next";
    // The element just stepped to is still to be handed out: the next command is the pattern's
    // origin and not something after it.
    EXPECT_EQ(raw(true)->getMyType(), USP::ePatternOrigin);
}

// With the same kind of tree as before, the mode alone makes the walk leave the pattern. After
// pattern 1 it returns to pattern 0 itself and not to the combination above it.
TEST_F(CommandIteratorTest, CombinationModeGoesOnToTheNextPatternAndAfterTheLastToTheFirst)
{
    ElementPtr tree = usptest::makeUniformTree(2, 1, 3);
    setCombinationMode(true);
    start(tree);
    ASSERT_TRUE(processor->rewind(0, 0, 2));
    EXPECT_EQ(stepTo(), "1 -1 -1");
    ASSERT_TRUE(processor->rewind(1, 0, 2));
    EXPECT_EQ(stepTo(), "0 -1 -1");
    EXPECT_EQ(raw(true)->getMyType(), USP::ePatternOrigin);
}

// Mirroring the combination changes which pattern is entered, 1 instead of 0, and which segment
// counts as the first, 2 instead of 0. Stepping down from the pattern still leads to segment 0,
// unlike with a pattern that is mirrored itself.
TEST_F(CommandIteratorTest, AMirroredCombinationIsEnteredAtItsLastPatternAndItsSegmentsCountBackwards)
{
    ElementPtr tree = usptest::makeUniformTree(2, 3, 2);
    usptest::setProperty(*tree, kCombinationMirrorVertical, true);
    start(tree);
    EXPECT_EQ(stepTo(), "-1 -1 -1") << "the combination first";
    EXPECT_EQ(stepTo(), "1 -1 -1");
    EXPECT_EQ(stepTo(), "1 0 -1");
    EXPECT_EQ(stepTo(), "1 0 0");
    EXPECT_EQ(stepTo(), "1 0 1") << "actions still go forward";
    EXPECT_FALSE(walk().isAtFirstSegment()) << "the mirrored pattern's first segment is its last";
    ASSERT_TRUE(processor->rewind(1, 2, 1));
    EXPECT_TRUE(walk().isAtFirstSegment());
}

TEST_F(CommandIteratorTest, ASequenceStepPassesOverPassedPatternsOnlyWhenWrapping)
{
    // Types 0, 31, 0, 35, 0, 32.
    ElementPtr tree = sequenceTree({0, 31, 0, 35, 0, 32});
    start(tree);
    struct Case {
        std::int32_t from;
        bool wrap;
        std::int32_t to;
    };
    // When wrapping, 31 is passed over and 35 and 32 bound the sequence. From 0 the step skips
    // pattern 1 and lands on 2; from 2 it meets the 35 and returns to 0; pattern 4 stands alone
    // between 35 and 32 and returns to itself. Without wrapping the step simply goes to the next
    // number.
    const Case cases[] = {{0, false, 1}, {0, true, 2}, {4, true, 4}, {4, false, 5}, {2, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.wrap ? " wrap" : ""));
        // A pointer of its own, so the cases do not move the walk or depend on where the one
        // before ended.
        USP::CElementPointer pointer(tree.get(), false);
        pointer.pointTo(c.from, -1, -1);
        ASSERT_TRUE(walk().stepInPatternSequence(pointer, c.wrap));
        EXPECT_EQ(pointer.getPatternNumber(), c.to);
    }
}

// The start is searched backwards from the current pattern, here 3. A pattern of type 35 at number
// 1 stops the search and the walk stands on that pattern; without such a mark it goes up to the
// combination.
TEST_F(CommandIteratorTest, ARewindWithoutPatternGoesBackToTheStartOfTheSequence)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> types;
        std::string position;
    };
    const Case cases[] = {{"to the mark before", {0, 35, 0, 0}, "1 -1 -1"},
                          {"to the combination", {0, 0, 0, 0}, "-1 -1 -1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCombinationMode(true);
        start(sequenceTree(c.types));
        // This first rewind gives the second one a place to go back from.
        ASSERT_TRUE(processor->rewind(3, 0, 0));
        ASSERT_TRUE(processor->rewind(-1, -1, -1));
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(walk().getElementPointer().getCombinationNumber(), 0);
    }
}

TEST_F(CommandIteratorTest, TheRewindCountsStitchesAfreshOnlyAtAPatternStart)
{
    start(usptest::makeUniformTree(1, 2, 3));
    ASSERT_TRUE(processor->rewind(0, 0, 1));
    assembled();
    // The value depends on how many commands went into the request, so the test remembers it
    // instead of expecting a fixed number.
    const std::int32_t counted = walk().getStitchCounter();
    EXPECT_GT(counted, 0);
    ASSERT_TRUE(processor->rewind(0, 1, -1));
    // Rewinding to a segment keeps the count; rewinding to the pattern, three lines on, sets it to
    // -1.
    EXPECT_EQ(walk().getStitchCounter(), counted);
    ASSERT_TRUE(processor->rewind(0, -1, -1));
    EXPECT_EQ(walk().getStitchCounter(), -1);
}

} // namespace

namespace {

// The stored value is 3 so that it cannot be confused with the 1 a temporary break yields. The
// action's value counts at that action, while the pattern's and the segment's count at the last
// action, number 2, and give 0 before it.
TEST_F(CommandIteratorTest, TheBreakValueComesFromTheActionThePatternOrTheSegment)
{
    struct Case {
        const char* what;
        std::int32_t level; // 4 action 0 0 1, 2 pattern, 3 segment
        std::int32_t action;
        bool temporaryBreak;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"action's own value", 4, 1, false, 3},
        {"pattern's value at its end", 2, 2, false, 3},
        {"pattern's value before its end", 2, 1, false, 0},
        {"segment's value at its last action", 3, 2, false, 3},
        {"none: a single pattern goes on", 0, 2, false, 0},
        {"a temporary break at the end of the pattern", 0, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementPtr tree = usptest::makeUniformTree(1, 1, 3);
        // Level 0 selects no element, so the last two cases run without a stored break value.
        USP::AElement* element = c.level == 4   ? elementAt(tree, 0, 0, 1)
                                 : c.level == 2 ? elementAt(tree, 0)
                                 : c.level == 3 ? elementAt(tree, 0, 0)
                                                : nullptr;
        if (element != nullptr) {
            usptest::setProperty(*element, ParamId::SEW_BREAK_AT_END, std::int32_t(3));
        }
        start(tree);
        ASSERT_TRUE(processor->rewind(0, 0, c.action));
        // Written in each case, 0 included, because the input belongs to the processor and could
        // still hold the value of an earlier case.
        machineInput(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END)->setTempValue(std::int32_t(c.temporaryBreak ? 1 : 0));
        EXPECT_EQ(walk().computeBreakAtEnd(), c.expected);
    }
}

// The next pattern decides: type 32 raises the break, type 31 is looked past, and a plain pattern
// ends the search even with a 32 behind it. With the switch off the answer is false from the
// start.
TEST_F(CommandIteratorTest, ASequenceAheadThatReachesABreakPatternRaisesTheTemporaryBreak)
{
    struct Case {
        const char* what;
        bool switchOn;
        std::vector<std::int32_t> types;
        bool reaches;
    };
    const Case cases[] = {{"switch off", false, {0, 32}, false},
                          {"next pattern breaks", true, {0, 32}, true},
                          {"over a passed pattern", true, {0, 31, 32}, true},
                          {"a plain pattern first", true, {0, 0, 32}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        processor->setPatternBreakEnabled(c.switchOn);
        setCombinationMode(true);
        start(sequenceTree(c.types));
        ASSERT_TRUE(processor->rewind(0, 0, 0));
        // A copy is handed over because the search moves the pointer it is given, and the real
        // walk must still stand at its place for the step below.
        USP::CElementPointer ahead(walk().getElementPointer());
        EXPECT_EQ(walk().reachesBreakPattern(ahead), c.reaches);
        walk().stepToNextElement(false);
        EXPECT_EQ(machineInput(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END)
                      ->getValue(PARI::CParameter::eTemporaryLayer, true)
                      ->getLong(),
                  c.reaches ? 1 : 0);
        // Takes the raised break away again, so the next case does not find it already set.
        machineInput(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END)->clearTempValue();
    }
}

} // namespace

namespace {

// Eight stitches follow the start skip, more than the six a run may take, so the limit is what
// ends the run and not the end of the pattern.
TEST_F(CommandIteratorTest, ASkipRunSumsAtMostSixCommandsAndEndsAsAStitchOrAMove)
{
    struct Case {
        std::int32_t type;
        std::int32_t result;
        bool moveDistance;
    };
    const Case cases[] = {{USP::eStopSkip, USP::eSew, true}, {USP::eStopSkipMove, USP::eMove, false}};
    ElementPtr tree = usptest::makeTree({usptest::PatternLists{
        {usptest::SegmentLists{{0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f}, {}}}}});
    start(tree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(processor->rewind(0, 0, 1));
        // Where the sixth stitch ahead stands: a copy walks there silently.
        USP::CProcessor::CCommandIterator ahead(walk());
        RcCommandPtr sixth;
        bool lastPattern = false;
        bool lastAction = false;
        bool endOfPattern = false;
        for (int step = 0; step < 6; ++step) {
            ahead.getNextCommand(sixth, true, false, lastPattern, lastAction, endOfPattern);
        }
        // A known last needle X makes the result predictable: the run starts at -1, so its X
        // distance is the sixth needle X plus 1. The command's own 0.25 shows up in neither value.
        walk().setLastNPX(-1.0);
        status.take();
        RcCommandPtr run = command(c.type, 0.25);
        EXPECT_TRUE(walk().makeSewCommand(run, false, lastPattern, lastAction, endOfPattern));
        EXPECT_EQ(commandNotices(), 6) << "more stitches follow than a run takes: six are summed";
        // A stop skip ends as a stitch that covers the distance, a stop skip move as a move with
        // distance 0. Both leave the sixth stitch's needle X for the next command.
        EXPECT_EQ(run->getMyType(), c.result);
        EXPECT_DOUBLE_EQ(run->getMyNPX(), -1.0);
        EXPECT_NEAR(run->getMyXDist(), c.moveDistance ? sixth->getMyNPX() + 1.0 : 0.0, 1e-9);
        EXPECT_NEAR(walk().getLastNPX(), sixth->getMyNPX(), 1e-9);
    }
}

} // namespace

namespace {

// Here the pattern's own mirror property is set, and the walk itself runs backwards through the
// segments: 2, then 1, with 0 as the last. The actions inside a segment keep their order.
TEST_F(CommandIteratorTest, AMirroredPatternIsEnteredAtItsLastSegmentAndLeftAfterItsFirst)
{
    ElementPtr tree = usptest::makeUniformTree(1, 3, 2);
    usptest::setProperty(*elementAt(tree, 0), ParamId::SEW_PATTERN_MIRROR_VERTICAL, true);
    start(tree);
    ASSERT_TRUE(processor->rewind(0, -1, -1));
    EXPECT_EQ(stepTo(), "0 2 -1");
    EXPECT_TRUE(walk().isAtFirstSegment());
    EXPECT_EQ(stepTo(), "0 2 0");
    EXPECT_EQ(stepTo(), "0 2 1") << "actions still go forward";
    EXPECT_EQ(stepTo(), "0 1 -1");
    ASSERT_TRUE(processor->rewind(0, 0, 1));
    // Segment 0 is where a mirrored pattern ends, so the mirror-aware question answers true for
    // it.
    EXPECT_TRUE(walk().isAtLastSegment(true));
    EXPECT_EQ(stepTo(), "0 -1 -1") << "after its first segment the single pattern starts again";
}

} // namespace

namespace {

// The segment change parameter decides about repeating: while it is false, the segment starts
// again after its last action.
TEST_F(CommandIteratorTest, ASegmentThatMustRepeatIsSewnAgainFromItsOrigin)
{
    ElementPtr tree = usptest::makeUniformTree(1, 2, 3);
    // The pointer is kept so that the same parameter can be switched later without starting the
    // processor again.
    const PARI::ParameterPtr change = usptest::setProperty(*elementAt(tree, 0, 0), ParamId::SEW_SEGMENT_CHANGE, false);
    start(tree);
    // start() has to have given the segment its repeat condition; without one the step below would
    // go on to segment 1 at once.
    ASSERT_TRUE(elementAt(tree, 0, 0)->hasRepeatCondition());
    ASSERT_TRUE(processor->rewind(0, 0, 2));
    EXPECT_EQ(stepTo(), "0 0 -1") << "the segment's origin comes next";
    EXPECT_EQ(raw(true)->getMyType(), USP::eSegmentOrigin);
    // The condition reads the parameter when the walk reaches the segment's end, so changing the
    // value here is enough to let the next step through.
    change->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(true)));
    ASSERT_TRUE(processor->rewind(0, 0, 2));
    EXPECT_EQ(stepTo(), "0 1 -1") << "a finished repetition goes on to the next segment";
}

} // namespace
