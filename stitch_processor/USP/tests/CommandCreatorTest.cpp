// The command creator on element trees built in code, driven like the command iterator drives
// it: a fake processor answers the control inputs, state outputs, the combination and the
// bookmarks, and a position that follows the walked element answers where the walk stands.
#include "stitch_processor/USP/commands/CCommandCreator.h"

#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/SegmentLinkFixture.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using USP::AElement;
using USP::CCommandCreator;
using USP::RcCommandPtr;
namespace ParamId = USP::ParamId;

// One pattern of segments with these action X values (Y 0).
USP::ElementPtr creatorTree(const std::vector<std::vector<float>>& segments)
{
    // The values are steps, not positions: {0.5, 1.0, 1.0} starts at X 0.5 and stands at 1.5 after
    // its second action.
    usptest::PatternLists pattern;
    for (const std::vector<float>& x : segments) {
        usptest::SegmentLists segment;
        segment.x = x;
        pattern.segments.push_back(segment);
    }
    return usptest::makeTree({pattern});
}

// An element's control input of the id, linked to a parameter of the value: the only kind of
// operand the elements keep as control inputs.
USP::OperandPtr creatorLink(std::uint16_t id, float value)
{
    return USP::OperandPtr(new USP::CControlLink(usptest::makeParameter(id, value)));
}

// Answers from maps that a test fills; counts the bookmarks.
class CCreatorTestProcessor : public USP::IProcessor {
public:
    void addControlInputObserver(Observer*) override {}
    void addStateOutputObserver(Observer*) override {}
    // An id that the test did not fill gives a null parameter, which is how the tests express a
    // missing input.
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t id) override { out = find(controlInputs, id); }
    // The overload with element numbers ignores them and clears the result, so values reach the
    // creator only by plain id or through the elements themselves.
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        out = PARI::ParameterConstPtr();
    }
    // Reports success even when a test sets no extent; the extent is then 0.0.
    bool getCurrentScaledExtendY(double& extentY) override
    {
        extentY = scaledExtentY;
        return true;
    }
    // Served from the same map as the plain control inputs, so one entry answers both questions
    // for its id.
    void getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t id) override
    {
        out = find(controlInputs, id);
    }
    bool reservedQuery(std::int32_t&, std::int32_t&, std::int32_t&) override { return false; }
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t id) override { out = find(stateOutputs, id); }
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        out = PARI::ParameterConstPtr();
    }
    std::int32_t getLastPatternIndex() override { return -1; }
    bool getVisualStitchSnapshot(std::int32_t, std::int32_t, MSBI::CSewCombinationStitches*,
                                 const PARI::ParameterConstPtr&, bool*, std::int32_t, std::int32_t) override
    {
        return false;
    }
    void getSequenceJumpTarget(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    bool isProcessed() override { return true; }
    bool isSidewayMotionRequired() override { return false; }
    bool isSkipOrRotationRequired() override { return false; }
    bool process(bool) override { return true; }
    void removeControlInputObserver(Observer*) override {}
    void removeStateOutputObserver(Observer*) override {}
    void reset() override {}
    bool rewind(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    bool setControlLinkRange(const PARI::ParameterConstPtr&, bool, bool, bool) override { return false; }
    bool setControlLinkRange(const PARI::ParameterConstPtr&, std::int32_t, std::int32_t, std::int32_t, bool, bool,
                             bool) override
    {
        return false;
    }
    bool setControlLinkValue(const PARI::ParameterConstPtr&, bool, bool, bool, std::int32_t) override { return false; }
    bool setControlLinkValue(const PARI::ParameterConstPtr&, std::int32_t, std::int32_t, std::int32_t, bool, bool, bool,
                             std::int32_t) override
    {
        return false;
    }
    void setPatternBreakEnabled(bool) override {}
    void reinitialize(bool) override {}
    void getCombination(USP::ElementPtr& out) override { out = combination; }
    // The fixture owns the position; this pointer is null until SetUp connects it.
    USP::IElementPosition* getCurrentPosition() override { return position; }
    // Only counts the request. The tests read the counters to see how often the creator asked for
    // a bookmark.
    void saveSecuringIteratorA() override { ++bookmarksA; }
    void saveSecuringIteratorB() override { ++bookmarksB; }

    std::map<std::int32_t, PARI::ParameterPtr> controlInputs;
    std::map<std::int32_t, PARI::ParameterPtr> stateOutputs;
    USP::ElementPtr combination;
    USP::IElementPosition* position = nullptr;
    double scaledExtentY = 0.0;
    int bookmarksA = 0;
    int bookmarksB = 0;

private:
    // Looks up without inserting: operator[] would add an empty entry for an unknown id and is not
    // available on a const map.
    static PARI::ParameterConstPtr find(const std::map<std::int32_t, PARI::ParameterPtr>& map, std::int32_t id)
    {
        auto found = map.find(id);
        return found == map.end() ? PARI::ParameterConstPtr() : PARI::ParameterConstPtr(found->second.get());
    }
};

// Stands where the walk's element is; the break value is scripted.
class CWalkedPosition : public USP::IElementPosition {
public:
    std::int32_t getBreakAtEnd() override { return breakAtEnd; }
    void getPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override
    {
        // All three numbers start at -1, so without an element every level reads as not reached.
        pattern = segment = action = -1;
        if (element != nullptr) {
            element->getElementNumbers(pattern, segment, action);
        }
    }
    std::int32_t getActionNumber() override { return numbers()[2]; }
    bool isAtLastAction(bool) override
    {
        // The type is tested before the parent is used, so the combination, which has no parent,
        // never gets that far. Action numbers count from 0: in a segment of three actions the last
        // is number 2.
        return element != nullptr && element->getType() == AElement::eAction &&
               numbers()[2] == element->getParent()->getChildCount() - 1;
    }
    bool isAtFirstPattern() override { return numbers()[0] == 0; }
    // The end of the combination is never reported, not even for its last pattern.
    bool isAtLastPattern() override { return false; }
    bool isAtFirstSegment() override { return numbers()[1] == 0; }
    bool isAtLastSegment(bool) override
    {
        // Answers for the segment itself and for the actions below it. On a pattern or the
        // combination no segment is found and the result is false.
        const AElement* segment = levelOf(AElement::eSegment);
        return segment != nullptr && numbers()[1] == segment->getParent()->getChildCount() - 1;
    }
    // The first action is number 1, since action 0 gives the start skip and the first stitch comes
    // from the one after it.
    bool isAtFirstAction() override { return numbers()[2] == 1; }

    // Not owned. A test must move this together with the creator's setElement, otherwise the
    // creator works on one element while the position answers for another.
    AElement* element = nullptr;
    std::int32_t breakAtEnd = 0;

private:
    std::vector<std::int32_t> numbers()
    {
        std::int32_t pattern = -1;
        std::int32_t segment = -1;
        std::int32_t action = -1;
        getPosition(pattern, segment, action);
        return {pattern, segment, action};
    }
    // Climbs through the parents and relies on type values that grow from the combination down to
    // the action. From an action the segment is one step up; from a pattern the loop does not run
    // and the result is null.
    const AElement* levelOf(std::int32_t level) const
    {
        const AElement* at = element;
        while (at != nullptr && at->getType() > level) {
            at = at->getParent();
        }
        return at != nullptr && at->getType() == level ? at : nullptr;
    }
};

// Connects one creator to the fake processor and the walked position. A test calls start with a
// tree, then either walk for all commands or setElement and getNext by hand for a single element.
class CommandCreatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        processor.position = &position;
        // The creator is given a plain pointer to the processor, which is declared before it and
        // therefore destroyed after it.
        creator.setProcessor(&processor);
        // The securing data is process-wide: every test starts from the default list.
        creator.makeDefaultSecuringData();
    }

    // Hands over the tree, then resets the creator for the mode, then sets the limits. They are
    // symmetric about 0, so a design that is itself centred on 0 keeps its X; the expected values
    // below build on that.
    void start(bool combinationMode, const USP::ElementPtr& tree)
    {
        processor.combination = tree;
        creator.reset(combinationMode);
        creator.setXRange(-4.5, 4.5);
    }

    // Every element in tree order, each asked until it owes nothing, as the iterator asks.
    std::vector<RcCommandPtr> walk(AElement* element)
    {
        std::vector<RcCommandPtr> commands;
        visit(element, commands);
        return commands;
    }

    // Parents come before their children and are not visited again afterwards. What closes a
    // pattern must therefore come out at its last action, as no later visit to the pattern would
    // fetch it.
    void visit(AElement* element, std::vector<RcCommandPtr>& commands)
    {
        // The position moves first, because the creator may question it as soon as it gets the
        // element.
        position.element = element;
        creator.setElement(element, &position);
        // One element can owe several commands: the last action of a pattern can give a
        // concatenation stitch, securing stitches and the stop skip. A null command ends the
        // element.
        for (RcCommandPtr command = creator.getNext(false, false); !command.isNull();
             command = creator.getNext(false, false)) {
            commands.push_back(command);
        }
        for (std::int32_t index = 0; index < element->getChildCount(); ++index) {
            visit(element->getChild(index).get(), commands);
        }
    }

    static std::vector<std::int32_t> typesOf(const std::vector<RcCommandPtr>& commands)
    {
        std::vector<std::int32_t> types;
        for (const RcCommandPtr& command : commands) {
            types.push_back(command->getMyType());
        }
        return types;
    }

    // The creator stays last of the three, so that it is destroyed before the objects it points
    // to.
    CCreatorTestProcessor processor;
    CWalkedPosition position;
    CCommandCreator creator{false};
};

// The first action of a segment gives the start skip, the last of at least two the stop skip, and
// those between give stitches. Segments of one, two and three actions cover this; the single
// action yields a start skip and no stop skip.
TEST_F(CommandCreatorTest, GivesEachElementTheCommandOfItsKind)
{
    USP::ElementPtr tree = creatorTree({{0.0f}, {0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}});
    start(false, tree);
    using namespace USP;
    const std::vector<std::int32_t> expected = {eCombinationOrigin, ePatternOrigin, eSegmentOrigin, eStartSkip,
                                                eSegmentOrigin,     eStartSkip,     eStopSkip,      eSegmentOrigin,
                                                eStartSkip,         eSew,           eStopSkip};
    EXPECT_EQ(typesOf(walk(tree.get())), expected);
}

TEST_F(CommandCreatorTest, SameElementAgainKeepsItsCountersAndOwesNothingMore)
{
    USP::ElementPtr tree = creatorTree({{0.0f, 1.0f, 1.0f}});
    start(false, tree);
    AElement* action = usptest::elementAt(tree, 0, 0, 1);
    // The walk ends on action 2, so returning to action 1 afterwards is a change of element and
    // makes it owe its command anew.
    walk(tree.get());
    position.element = action;
    creator.setElement(action, &position);
    ASSERT_FALSE(creator.getNext(false, false).isNull());
    // Setting the same element once more must not renew what it owes; a repeated call would
    // otherwise deliver the stitch twice.
    creator.setElement(action, &position);
    EXPECT_TRUE(creator.getNext(false, false).isNull());
    EXPECT_FALSE(creator.isElementPending());
}

// With two actions the stop skip carries out its own step, from 0.5 by 1.0 to 1.5. With three it
// returns to 0 from 1.5, a distance of -1.5, and the step of the end action is not used.
TEST_F(CommandCreatorTest, StopSkipReturnsTheSegmentsXOnlyWithMoreThanTwoActions)
{
    struct Case {
        std::vector<float> x;
        double stopNpx;
        double stopXDist;
    };
    const Case cases[] = {{{0.5f, 1.0f}, 1.5, 1.0}, {{0.5f, 1.0f, 1.0f}, 0.0, -1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.size());
        USP::ElementPtr tree = creatorTree({c.x});
        start(false, tree);
        const std::vector<RcCommandPtr> commands = walk(tree.get());
        ASSERT_EQ(commands.back()->getMyType(), USP::eStopSkip);
        EXPECT_NEAR(commands.back()->getMyNPX(), c.stopNpx, 1e-9);
        EXPECT_NEAR(commands.back()->getMyXDist(), c.stopXDist, 1e-9);
    }
}

// In combination mode the last action gives two commands: a concatenation stitch and then the stop
// skip that closes the pattern at 0. Returning to the start goes from 1.5 to 0.5 (-1.0) and on to
// 0 (-0.5); holding stays at 1.5 (0.0) and closes with -1.5.
TEST_F(CommandCreatorTest, ConcatenationStitchClosesAPatternInCombinationMode)
{
    struct Case {
        const char* what;
        // Kept apart from the value itself, because a missing state output must act like true and
        // not like false.
        bool finalizeSet;
        bool finalize;
        double stitchNpx;
        double stitchXDist;
        double closingXDist;
        int bookmarks;
    };
    // Start skip at 0.5, a stitch to 1.5, the stop skip at the end segment.
    const Case cases[] = {{"no finalize value: back to the start", false, false, 0.5, -1.0, -0.5, 1},
                          {"finalized: back to the start", true, true, 0.5, -1.0, -0.5, 1},
                          {"not finalized: held where it ends", true, false, 1.5, 0.0, -1.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 1.0f}});
        start(true, tree);
        // The processor serves all cases, so the previous case's value and count are removed
        // before the walk.
        processor.stateOutputs.clear();
        processor.bookmarksA = 0;
        if (c.finalizeSet) {
            processor.stateOutputs[ParamId::SEW_FINALIZE_PATTERN] =
                usptest::makeParameter(ParamId::SEW_FINALIZE_PATTERN, c.finalize);
        }
        const std::vector<RcCommandPtr> commands = walk(tree.get());
        using namespace USP;
        const std::vector<std::int32_t> expected = {
            eCombinationOrigin, ePatternOrigin, eSegmentOrigin, eStartSkip, eSew, eSew, eStopSkip};
        ASSERT_EQ(typesOf(commands), expected);
        // Index 4 is the ordinary stitch to 1.5, index 5 the concatenation stitch and index 6 the
        // closing stop skip, which carries the mark too.
        const RcCommandPtr& stitch = commands[5];
        EXPECT_TRUE(stitch->getMyIsConcatenationStitch());
        EXPECT_NEAR(stitch->getMyNPX(), c.stitchNpx, 1e-9);
        EXPECT_NEAR(stitch->getMyXDist(), c.stitchXDist, 1e-9);
        const RcCommandPtr& closing = commands[6];
        EXPECT_TRUE(closing->getMyIsConcatenationStitch());
        EXPECT_EQ(closing->getMyNPX(), 0.0);
        EXPECT_NEAR(closing->getMyXDist(), c.closingXDist, 1e-9);
        EXPECT_FALSE(commands[4]->getMyIsConcatenationStitch());
        EXPECT_EQ(processor.bookmarksA, c.bookmarks);
        // The X at which the next pattern would be joined is the one where the concatenation
        // stitch ended, 0.5 or 1.5 depending on the case.
        double startX = 0.0;
        creator.getConcatenationStartX(startX);
        EXPECT_NEAR(startX, c.stitchNpx, 1e-9);
    }
}

// A break value at the position calls for a concatenation stitch even outside combination mode.
// Walk mode 1 suppresses it, while modes 0 and 2 let it through.
TEST_F(CommandCreatorTest, SnapshotWalkOutsideCombinationModeMakesNoConcatenationStitch)
{
    for (const std::int32_t walkMode : {0, 1, 2}) {
        SCOPED_TRACE(walkMode);
        USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 1.0f}});
        start(false, tree);
        position.breakAtEnd = 1;
        // Set in every round after the reset in start, since the same creator goes through all
        // three modes.
        creator.setWalkMode(walkMode);
        const std::vector<RcCommandPtr> commands = walk(tree.get());
        bool concatenated = false;
        for (const RcCommandPtr& command : commands) {
            concatenated = concatenated || command->getMyIsConcatenationStitch();
        }
        EXPECT_EQ(concatenated, walkMode != 1);
    }
}

// With the skip property on all three actions the stitch turns into a move and the stop skip into
// its move variant. The start skip keeps its type, although its action is marked as well.
TEST_F(CommandCreatorTest, SkippedActionsBecomeMovesButTheStartSkipStays)
{
    USP::ElementPtr tree = creatorTree({{0.0f, 1.0f, 1.0f}});
    for (std::int32_t index = 0; index < 3; ++index) {
        usptest::setProperty(*usptest::elementAt(tree, 0, 0, index), ParamId::SEW_ACTION_SKIP, true);
    }
    start(false, tree);
    const std::vector<RcCommandPtr> commands = walk(tree.get());
    using namespace USP;
    const std::vector<std::int32_t> expected = {eCombinationOrigin, ePatternOrigin, eSegmentOrigin,
                                                eStartSkip,         eMove,          eStopSkipMove};
    EXPECT_EQ(typesOf(commands), expected);
}

// Pattern and combination angle are added and whole turns removed, but an exact multiple of 360
// ends at 360 and not at 0: 700 + 25 gives 5, while 700 + 20 gives 360.
TEST_F(CommandCreatorTest, StartSkipAngleIsReducedBelowOrTo360)
{
    struct Case {
        float pattern;
        float combination;
        double angle;
    };
    // A stored angle may be far beyond one turn: its whole turns go at once.
    const Case cases[] = {{700.0f, 25.0f, 5.0},
                          {300.0f, 60.0f, 360.0},
                          {700.0f, 20.0f, 360.0},
                          {10.0f, 0.0f, 10.0},
                          {1e30f, 0.0f, std::fmod(double{1e30f}, 360.0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + c.combination);
        USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 1.0f}});
        start(true, tree);
        // Both angles are replaced for every case and must be in place before the walk, during
        // which the creator asks for them.
        processor.controlInputs[ParamId::SEW_PATTERN_ORIENTATION_ANGLE] =
            usptest::makeParameter(ParamId::SEW_PATTERN_ORIENTATION_ANGLE, c.pattern);
        processor.controlInputs[ParamId::SEW_COMBINATION_ORIENTATION_ANGLE] =
            usptest::makeParameter(ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, c.combination);
        const std::vector<RcCommandPtr> commands = walk(tree.get());
        ASSERT_EQ(commands[3]->getMyType(), USP::eStartSkip);
        EXPECT_NEAR(commands[3]->getMyOrientationAngle(), c.angle, 1e-9);
        // The concatenation stitch keeps the sum as it is.
        EXPECT_NEAR(commands[5]->getMyOrientationAngle(), c.pattern + c.combination, 1e-9);
    }
}

// Two limits apply, and the narrower one wins. In a range of -10 to 10 a set value of 5.0 reads as
// 4.5, the machine limit; in -2 to 2 a set value of 3.0 reads as 2.0.
TEST_F(CommandCreatorTest, AbsoluteXIsHeldToTheRangeAndReadWithinTheMachineLimits)
{
    struct Case {
        double lower;
        double upper;
        double set;
        double read;
    };
    const Case cases[] = {{-10.0, 10.0, 5.0, 4.5}, {-10.0, 10.0, -12.0, -4.5}, {-2.0, 2.0, 3.0, 2.0},
                          {-2.0, 2.0, -3.0, -2.0}, {-2.0, 2.0, 1.5, 1.5},      {-10.0, 10.0, 4.5, 4.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        creator.setXRange(c.lower, c.upper);
        creator.setMyAbsoluteX(c.set);
        EXPECT_EQ(creator.getMyAbsoluteX(), c.read);
        // Read a second time because reading must not alter the stored value.
        EXPECT_EQ(creator.getMyAbsoluteX(), c.read);
    }
}

TEST_F(CommandCreatorTest, StandardPlacementCentresTheDesignInTheRange)
{
    // A segment's design range is 0..0 here, so the design X itself is the needle X.
    USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, -2.0f, 1.0f}});
    start(false, tree);
    const std::vector<RcCommandPtr> commands = walk(tree.get());
    // Three origins, the start skip, two stitches and the stop skip; the three commands with index
    // 3 to 5 are compared below.
    ASSERT_EQ(commands.size(), 7u);
    // Each position is the sum of the steps so far, and each distance is the difference to the
    // position before it, with the first counted from 0: 0.5, then 1.5 - 0.5 = 1.0, then -0.5 -
    // 1.5 = -2.0.
    const double npx[] = {0.5, 1.5, -0.5};
    const double xDist[] = {0.5, 1.0, -2.0};
    for (int index = 0; index < 3; ++index) {
        EXPECT_NEAR(commands[3 + index]->getMyNPX(), npx[index], 1e-9) << index;
        EXPECT_NEAR(commands[3 + index]->getMyXDist(), xDist[index], 1e-9) << index;
    }
}

// The design is 2 wide in a range of 9, which leaves 7 to move in. Its left edge lands at -4.5 +
// (t + 1) * 3.5, so t = -0.5 gives -2.75, and the stitch lies 2 further right.
TEST_F(CommandCreatorTest, StandardPlacementFollowsTheSegmentsTranslator)
{
    // Design range -1..1 (the pattern's box) at scale 1 in -4.5..4.5: the translator t puts it at
    // the lower limit (-1), in the middle (0) or at the upper limit (1).
    struct Case {
        float t;
        double startNpx;
        double sewNpx;
    };
    const Case cases[] = {{-1.0f, -4.5, -2.5}, {0.0f, -1.0, 1.0}, {1.0f, 2.5, 4.5}, {-0.5f, -2.75, -0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        usptest::SegmentLinkTree tree({usptest::SegmentLists{{-1.0f, 2.0f, -1.0f}, {0.0f, 1.0f, 1.0f}}});
        tree.segment(0).setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_OFFSET_X, c.t, -1.0f, 1.0f));
        // The offset must be on the segment before linking, and both linking and post-processing
        // must be done before the walk reads the placement.
        ASSERT_TRUE(tree.link(0));
        ASSERT_TRUE(tree.segment(0).postProcess());
        start(false, tree.combination);
        const std::vector<RcCommandPtr> commands = walk(tree.combination.get());
        ASSERT_EQ(typesOf(commands),
                  (std::vector<std::int32_t>{USP::eCombinationOrigin, USP::ePatternOrigin, USP::eSegmentOrigin,
                                             USP::eStartSkip, USP::eSew, USP::eStopSkip}));
        EXPECT_NEAR(commands[3]->getMyNPX(), c.startNpx, 1e-6);
        EXPECT_NEAR(commands[4]->getMyNPX(), c.sewNpx, 1e-6);
        // The translator shifts start and stitch alike, so their distance stays 2.0 for every t.
        EXPECT_NEAR(commands[4]->getMyXDist(), 2.0, 1e-6);
        EXPECT_NEAR(commands[5]->getMyNPX(), 0.0, 1e-6); // the stop skip returns to 0
    }
}

// The baseline moves the middle of the room by half its value. For b = 2 the middle is 1.0, so the
// design range -1 to 1 lands on 0.0 to 2.0.
TEST_F(CommandCreatorTest, BaselinePlacementOfALetterStartsAboveTheBaseline)
{
    // A letter of design range -1..1 in -4.5..4.5: its range is centred in the room above the
    // combination's baseline position b, so the design X -1 lands at -1 + b / 2.
    struct Case {
        float baseline;
        double startNpx;
        double sewNpx;
    };
    const Case cases[] = {{0.0f, -1.0, 1.0}, {1.0f, -0.5, 1.5}, {2.0f, 0.0, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseline);
        USP::ElementPtr tree = creatorTree({{-1.0f, 2.0f, -1.0f}});
        AElement* pattern = usptest::elementAt(tree, 0);
        // This property makes the pattern a letter; the baseline itself is a state output of the
        // combination, not of the pattern.
        usptest::setProperty(*pattern, ParamId::SEW_PATTERN_IS_ALPHABET_TYPE, true);
        tree->addStateOutput(ParamId::SEW_BASELINE_POSITION, creatorLink(ParamId::SEW_BASELINE_POSITION, c.baseline));
        // Gives the pattern its box of -1 to 1. The test sets no extents on the segment itself, so
        // the box has to be worked out here before the walk.
        pattern->calculateExtents();
        start(true, tree);
        const std::vector<RcCommandPtr> commands = walk(tree.get());
        ASSERT_GE(commands.size(), 5u);
        ASSERT_EQ(commands[3]->getMyType(), USP::eStartSkip);
        EXPECT_NEAR(commands[3]->getMyNPX(), c.startNpx, 1e-6);
        EXPECT_NEAR(commands[4]->getMyNPX(), c.sewNpx, 1e-6);
    }
}

// An offset of 0.5 gives -4.5 + 1.5 * 3.5 = 0.75, and -1 puts the left edge on the lower limit of
// -4.5.
TEST_F(CommandCreatorTest, BaselinePlacementInCombinationModeFollowsThePatternsOffset)
{
    // The letter of the test above on baseline 0, linked in combination mode: the pattern's
    // translator (its offset t) places the design range in the room: -1 lands at -4.5 + (t + 1) * 3.5.
    struct Case {
        float offset;
        double startNpx;
    };
    const Case cases[] = {{0.0f, -1.0}, {0.5f, 0.75}, {-1.0f, -4.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        USP::ElementPtr tree = creatorTree({{-1.0f, 2.0f, -1.0f}});
        // The mode has to be an input of the combination before the pattern links its properties,
        // since the linking depends on it. The true passed to start only sets the creator's own
        // mode.
        tree->addControlInput(
            ParamId::SEW_MODE_IS_COMBINATION,
            USP::OperandPtr(new USP::CControlLink(usptest::makeParameter(ParamId::SEW_MODE_IS_COMBINATION, true))));
        AElement* pattern = usptest::elementAt(tree, 0);
        usptest::setProperty(*pattern, ParamId::SEW_PATTERN_IS_ALPHABET_TYPE, true);
        usptest::setProperty(*pattern, ParamId::SEW_PATTERN_OFFSET_X, c.offset);
        tree->addStateOutput(ParamId::SEW_BASELINE_POSITION, creatorLink(ParamId::SEW_BASELINE_POSITION, 0.0f));
        // Linking comes last in the setup because it picks up the type, the offset and the mode
        // that were set above.
        ASSERT_TRUE(pattern->linkProperties());
        start(true, tree);
        const std::vector<RcCommandPtr> commands = walk(tree.get());
        ASSERT_GE(commands.size(), 5u);
        ASSERT_EQ(commands[3]->getMyType(), USP::eStartSkip);
        EXPECT_NEAR(commands[3]->getMyNPX(), c.startNpx, 1e-6);
    }
}

// The middle of the box -1 to 2 is 0.5, and moving it to 0 shifts everything by -0.5: the start
// point -1 becomes -1.5 and the end point 0 becomes -0.5.
TEST_F(CommandCreatorTest, PatternOriginInCombinationModeStoresThePatternsEndPoints)
{
    // Start point X -1 and end point X 0 (the steps' sum 1 from the first X -1) of a pattern whose
    // box is -1..2, centred in -4.5..4.5: shifted by -0.5.
    USP::ElementPtr tree = creatorTree({{-1.0f, 3.0f, -1.0f}});
    AElement* pattern = usptest::elementAt(tree, 0);
    pattern->calculateExtents();
    start(true, tree);
    // The commands are not needed. The walk is run for its effect on the pattern, whose end points
    // are stored when its origin is made.
    walk(tree.get());
    EXPECT_NEAR(pattern->getFirstAbsoluteX(), -1.5, 1e-6);
    EXPECT_NEAR(pattern->getLastAbsoluteX(), -0.5, 1e-6);
}

// The rest is 25 - 24.5 = 0.5, so the adjustable stitch is cut from 1.0 to 0.51. The following
// stitch still feeds its full 1.0.
TEST_F(CommandCreatorTest, AdjustableStitchLetsItsSegmentFillTheYGap)
{
    // 24.5 of 25 mm counted: the adjustable stitch of 1.0 shrinks to the rest plus 0.01; the stitch
    // without the property keeps its step.
    usptest::SegmentLinkTree tree({usptest::SegmentLists{{0.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 1.0f, 1.0f}}});
    usptest::setProperty(*tree.pattern, ParamId::SEW_MM_COUNTER_IS_ACTIVE, true);
    tree.pattern->setProperty(usptest::rangedLong(ParamId::SEW_LENGTH_CONTROL_MODE, 6, 0, 10));
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_MM_COUNTER_AMOUNT, 25.0f, 0.0f, 1000.0f));
    // Only child 1 may be adjusted; child 2 lacks the property and serves as the comparison.
    usptest::setProperty(*segment.getChild(1), ParamId::SEW_ACTION_ALLOW_ADJUST_Y, true);
    // Linking must come before the next line, which fetches the accumulated length as a control
    // input of the segment and dereferences it unchecked.
    ASSERT_TRUE(tree.link(0));
    segment.getControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH)->getParameter()->setTempValue(24.5f);
    start(false, tree.combination);
    const std::vector<RcCommandPtr> commands = walk(tree.combination.get());
    // Index 4 and 5 are the two stitches, after three origins and the start skip.
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_NEAR(commands[4]->getMyFFY(), 0.51, 1e-6);
    EXPECT_NEAR(commands[5]->getMyFFY(), 1.0, 1e-6);
}

// The width is counted in steps of the X resolution. With 1.0 / 0.2 = 5, an odd count, the offset
// moves by half a step, 0.1, to the right or left; with 1.2 / 0.2 = 6 it stays. Without a symmetry
// property it stays as well.
TEST_F(CommandCreatorTest, CuttingSpaceOfAnOddStepCountMovesTheReferenceOffset)
{
    struct Case {
        float width;
        int symmetry; // -1 none, 0 left, 1 right
        double npx;
    };
    const Case cases[] = {{1.0f, 1, 1.6}, {1.0f, 0, 1.4}, {1.0f, -1, 1.5}, {1.2f, 1, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.symmetry);
        USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 0.5f}});
        AElement* pattern = usptest::elementAt(tree, 0);
        AElement* segment = usptest::elementAt(tree, 0, 0);
        // The reference offset of 1.0 is added to the start X of 0.5, which explains the unmoved
        // result of 1.5.
        segment->setRefOffX(usptest::fixed(1.0));
        segment->setRefExtX(usptest::fixed(2.0));
        usptest::setProperty(*pattern, ParamId::SEW_PATTERN_CUTTING_SPACE_WIDTH, c.width);
        usptest::setProperty(*pattern, ParamId::SEW_X_AXIS_RESOLUTION, 0.2f);
        // A missing property and one set to false are different cases: false moves the offset to
        // the left, missing leaves it alone.
        if (c.symmetry >= 0) {
            usptest::setProperty(*pattern, ParamId::SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT, c.symmetry == 1);
        }
        start(false, tree);
        const std::vector<RcCommandPtr> commands = walk(tree.get());
        ASSERT_EQ(commands[3]->getMyType(), USP::eStartSkip);
        EXPECT_NEAR(commands[3]->getMyNPX(), c.npx, 1e-6);
    }
}

// The X is multiplied by position / length, or by one minus that for a negative angle: 2.0 * 1/4 =
// 0.5 and 2.0 * 3/4 = 1.5. With the period the result is 2.0 * (1 - 0.5 / 4) = 1.75. For the tiny
// length it is 0.0005 / 0.001 = 0.5, hence 1.0.
TEST_F(CommandCreatorTest, TaperingNarrowsTheStitchByItsAngle)
{
    struct Case {
        const char* what;
        double angle;
        double length;
        double position;
        double period;
        double npx;
    };
    // The command stands at 2.0; length 4 and position 1 give a factor of 1/4.
    const Case cases[] = {{"small angle leaves the width", 0.05, 4.0, 1.0, 0.0, 2.0},
                          {"negative angle reverses the factor", -0.2, 4.0, 1.0, 0.0, 1.5},
                          {"negative angle within a period: 4 - 3 * 1.5 = -0.5", -0.2, 4.0, 1.0, 1.5, 1.75},
                          {"positive angle decreases", 0.2, 4.0, 1.0, 0.0, 0.5},
                          {"length rounded to 0 divides as 0.001", 0.2, 0.004, 0.0005, 0.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        USP::ElementPtr tree = creatorTree({{0.0f, 1.0f, 1.0f}});
        AElement* segment = usptest::elementAt(tree, 0, 0);
        // Length, accumulated length and angle are inputs of the segment and must be present
        // before the creator is given that segment.
        segment->addControlInput(ParamId::SEW_SEGMENT_LENGTH,
                                 creatorLink(ParamId::SEW_SEGMENT_LENGTH, static_cast<float>(c.length)));
        segment->addControlInput(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH,
                                 creatorLink(ParamId::SEW_SEGMENT_ACCUMULATED_LENGTH, 0.0f));
        segment->addControlInput(ParamId::SEW_SEGMENT_TAPERING_ANGLE,
                                 creatorLink(ParamId::SEW_SEGMENT_TAPERING_ANGLE, static_cast<float>(c.angle)));
        start(false, tree);
        // Steps down from the combination to the segment without fetching commands. This brings
        // the creator to the segment that holds the angle, and the command is then built by hand.
        for (AElement* element : {tree.get(), usptest::elementAt(tree, 0), segment}) {
            position.element = element;
            creator.setElement(element, &position);
        }
        RcCommandPtr command;
        USP::CCommand::create(command, USP::eSew, 2.0, 0.0, 0.0, -10.0, 10.0, 0.0);
        // Called directly, so length, position and period can be chosen freely instead of
        // resulting from a walk.
        creator.applyTapering(command, c.length, c.position, c.period);
        EXPECT_NEAR(command->getMyNPX(), c.npx, 1e-9);
    }
}

// Setting a null position is accepted and the stop comes with the next command, while a null
// processor stops at once. Each death test runs its statement in a child process, so the first
// leaves this creator unchanged for the second.
TEST_F(CommandCreatorTest, StopsWithoutAnElementPositionOrAProcessor)
{
    USP::ElementPtr tree = creatorTree({{0.0f, 1.0f}});
    start(false, tree);
    creator.setElement(tree.get(), nullptr);
    EXPECT_DEATH(creator.getNext(false, false), "Assertion failed");
    EXPECT_DEATH(creator.setProcessor(nullptr), "Assertion failed");
}

// Adds securing stitches to the creator tests. They come from a list shared by the whole process,
// which the inherited SetUp restores, so a test may replace or clear it.
class SecuringTest : public CommandCreatorTest {
protected:
    static std::vector<RcCommandPtr> securingOf(const std::vector<RcCommandPtr>& commands)
    {
        std::vector<RcCommandPtr> securing;
        for (const RcCommandPtr& command : commands) {
            if (command->getMyIsSecuringStitch()) {
                securing.push_back(command);
            }
        }
        return securing;
    }
};

// The five feeds add up to 0 and the X stays at 0.5, so after securing the needle is back at the
// pattern's start and the first real stitch goes to 1.5 as if nothing had come between.
TEST_F(SecuringTest, SinglePatternGetsTheDefaultListBeforeItsFirstStitch)
{
    USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 1.0f, 1.0f}});
    usptest::setProperty(*usptest::elementAt(tree, 0), ParamId::SEW_INSERT_SECURING_STITCHES, true);
    start(false, tree);
    const std::vector<RcCommandPtr> commands = walk(tree.get());
    // Three origins, the start skip, five securing stitches and the first stitch make ten; without
    // that many the indices below would run past the end.
    ASSERT_GE(commands.size(), 10u);
    ASSERT_EQ(commands[3]->getMyType(), USP::eStartSkip);
    const double feeds[] = {0.125, -0.25, 0.25, -0.25, 0.125};
    for (int index = 0; index < 5; ++index) {
        const RcCommandPtr& securing = commands[4 + index];
        EXPECT_TRUE(securing->getMyIsSecuringStitch()) << index;
        EXPECT_NEAR(securing->getMyFFY(), feeds[index], 1e-9) << index;
        EXPECT_NEAR(securing->getMyNPX(), 0.5, 1e-9) << index;
    }
    EXPECT_FALSE(commands[9]->getMyIsSecuringStitch());
    EXPECT_EQ(commands[9]->getMyType(), USP::eSew);
    EXPECT_NEAR(commands[9]->getMyNPX(), 1.5, 1e-9);
    EXPECT_GE(processor.bookmarksB, 1);
}

// The pending count says how many times the whole list is still to be given, not how many
// stitches. Two runs of five fill index 2 to 11, after the segment origin and the start skip.
TEST_F(SecuringTest, PendingAtStartOfTwoEmitsTheListTwiceBeforeTheFirstStitch)
{
    USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 1.0f, 1.0f}});
    usptest::setProperty(*usptest::elementAt(tree, 0), ParamId::SEW_INSERT_SECURING_STITCHES, true);
    start(false, tree);
    for (AElement* element : {tree.get(), usptest::elementAt(tree, 0)}) {
        position.element = element;
        creator.setElement(element, &position);
        // Fetches and drops the commands of the combination and the pattern, so that only the
        // segment's commands are left to collect.
        while (!creator.getNext(false, false).isNull()) {
        }
    }
    // Must follow the pattern's setElement, which works out this count itself and would overwrite
    // the 2.
    creator.setPendingAtStartForTest(2);
    std::vector<RcCommandPtr> commands;
    visit(usptest::elementAt(tree, 0, 0), commands);
    ASSERT_GE(commands.size(), 13u);
    EXPECT_EQ(commands[1]->getMyType(), USP::eStartSkip);
    for (std::size_t index = 2; index < 12; ++index) {
        EXPECT_TRUE(commands[index]->getMyIsSecuringStitch()) << index;
    }
    EXPECT_NEAR(commands[2]->getMyFFY(), commands[7]->getMyFFY(), 1e-9); // the list again
    EXPECT_FALSE(commands[12]->getMyIsSecuringStitch());
    EXPECT_EQ(commands[12]->getMyType(), USP::eSew);
    // Each completed run takes one off the count, so nothing is left over for a later stitch.
    EXPECT_EQ(creator.getPendingAtStart(), 0);
}

// The break value sits on the last entry of the list but has to arrive on the stop skip that
// follows the run, so that the break comes after the pattern is closed.
TEST_F(SecuringTest, EndOfASinglePatternCarriesTheListsBreakValue)
{
    USP::CCommandList data;
    // The feeds 0.5 and -0.5 cancel out, so this list does not move the material on balance
    // either.
    for (const double ffy : {0.5, -0.5}) {
        RcCommandPtr command;
        USP::CCommand::create(command, USP::eSew, 0.0, 0.0, ffy, -10.0, 10.0, 0.0);
        data.append(command);
    }
    // Set after the loop, when the last entry exists; back() is not valid on an empty list.
    data.back()->setMyBreakAtEnd(2);
    creator.setSecuringData(data);
    USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 1.0f, 1.0f}});
    usptest::setProperty(*usptest::elementAt(tree, 0), ParamId::SEW_INSERT_SECURING_STITCHES, true);
    start(false, tree);
    const std::vector<RcCommandPtr> commands = walk(tree.get());
    ASSERT_GE(commands.size(), 3u);
    const RcCommandPtr& last = commands.back();
    EXPECT_EQ(last->getMyType(), USP::eStopSkip);
    EXPECT_EQ(last->getMyBreakAtEnd(), 2);
    EXPECT_TRUE(commands[commands.size() - 2]->getMyIsSecuringStitch());
    EXPECT_TRUE(commands[commands.size() - 3]->getMyIsSecuringStitch());
    // Two runs of two: at the start and at the end.
    EXPECT_EQ(securingOf(commands).size(), 4u);
}

// The count becomes 1 although the property is false, so it does not decide alone: the value of
// the property still keeps the walk free of securing stitches.
TEST_F(SecuringTest, PropertyPresentButFalseGivesNoSecuring)
{
    USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 1.0f, 1.0f}});
    usptest::setProperty(*usptest::elementAt(tree, 0), ParamId::SEW_INSERT_SECURING_STITCHES, false);
    start(false, tree);
    position.element = usptest::elementAt(tree, 0);
    creator.setElement(position.element, &position);
    EXPECT_EQ(creator.getPendingAtStart(), 1);
    EXPECT_TRUE(securingOf(walk(tree.get())).empty());
}

// A pattern asks for securing at its end when a T follows and at its start when a T precedes it.
// An X in between is looked past, and C asks for none after a T. The first pattern has nothing
// before it, so its start count is 0.
TEST_F(SecuringTest, NeighbouringSequenceOpenersAskForSecuringInCombinationMode)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> types; // 0: no type
        std::int32_t pattern;
        std::int32_t atStart;
        std::int32_t atEnd;
    };
    const Case cases[] = {{"[A, B, T] at B", {0, 0, 31}, 1, 0, 1},
                          {"[T, A] at A", {31, 0}, 1, 1, 0},
                          {"[T, X, A] at A", {31, 35, 0}, 2, 1, 0},
                          {"[T, C] at connection C", {31, 44}, 1, 0, 0},
                          {"[A] first", {0}, 0, 0, 0},
                          {"[A, T, B, T] at A", {0, 31, 0, 31}, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        USP::ElementPtr tree = usptest::makeUniformTree(c.types.size(), 1, 3);
        for (std::size_t index = 0; index < c.types.size(); ++index) {
            // A pattern without a type gets no property at all, rather than one with the value 0.
            if (c.types[index] != 0) {
                usptest::setProperty(*usptest::elementAt(tree, static_cast<std::int32_t>(index)),
                                     ParamId::SEW_PATTERN_TYPE, c.types[index]);
            }
        }
        start(true, tree);
        position.element = usptest::elementAt(tree, c.pattern);
        // The counts are already settled when the pattern is set; no command has to be fetched
        // first.
        creator.setElement(position.element, &position);
        EXPECT_EQ(creator.getPendingAtStart(), c.atStart);
        EXPECT_EQ(creator.getPendingAtEnd(), c.atEnd);
    }
}

// The end of the first pattern gives the concatenation stitch, then the five securing stitches,
// then the closing stop skip.
TEST_F(SecuringTest, PatternBeforeASequenceOpenerIsSecuredBeforeItsClosingStopSkip)
{
    USP::ElementPtr tree = usptest::makeUniformTree(2, 1, 3);
    usptest::setProperty(*usptest::elementAt(tree, 1), ParamId::SEW_PATTERN_TYPE, std::int32_t{31});
    start(true, tree);
    const std::vector<RcCommandPtr> commands = walk(tree.get());
    std::size_t closing = 0;
    // Looks for the first stop skip with the concatenation mark, which closes pattern 0. The bound
    // is tested first, so a search without a hit ends at the size and the check below reports it.
    while (closing < commands.size() &&
           !(commands[closing]->getMyType() == USP::eStopSkip && commands[closing]->getMyIsConcatenationStitch())) {
        ++closing;
    }
    // The index is unsigned, so closing - 6 would wrap around to a huge value if fewer than six
    // commands came before it.
    ASSERT_GE(closing, 6u);
    ASSERT_LT(closing, commands.size());
    EXPECT_TRUE(commands[closing - 6]->getMyIsConcatenationStitch());
    for (std::size_t index = closing - 5; index < closing; ++index) {
        EXPECT_TRUE(commands[index]->getMyIsSecuringStitch()) << index;
    }
    // Asked for by a neighbour, not by the pattern's property: no break after the run.
    EXPECT_EQ(commands[closing]->getMyBreakAtEnd(), 0);
    // One bookmark for the whole run, not one for each of its stitches.
    EXPECT_EQ(processor.bookmarksB, 1);
    // The opener itself gets none: nothing after it asks.
    EXPECT_EQ(securingOf(commands).size(), 5u);
}

// With the function chain input at 0 the request holds for one pass: an ordinary walk sets the
// property to false once the securing is given. Walk mode 1 gives the same stitches but leaves the
// request in place for the real sewing.
TEST_F(SecuringTest, OneShotSecuringIsSpentOnlyOutsideSnapshotWalks)
{
    for (const std::int32_t walkMode : {0, 1}) {
        SCOPED_TRACE(walkMode);
        USP::ElementPtr tree = creatorTree({{0.5f, 1.0f, 1.0f, 1.0f}});
        AElement* pattern = usptest::elementAt(tree, 0);
        // The returned parameter is kept, so that its value can be read again after the walk.
        PARI::ParameterPtr insert = usptest::setProperty(*pattern, ParamId::SEW_INSERT_SECURING_STITCHES, true);
        pattern->addControlInput(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE,
                                 creatorLink(ParamId::SEW_FUNCTION_CHAIN_IS_ACTIVE, 0.0f));
        start(false, tree);
        creator.setWalkMode(walkMode);
        EXPECT_FALSE(securingOf(walk(tree.get())).empty());
        EXPECT_EQ(insert->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool(), walkMode == 1);
    }
}

// An empty list has no last entry to take a break value from and reports 1 instead, and asking it
// for a stitch gives null. The default list reports 0.
TEST_F(SecuringTest, DefaultListHasFiveStitchesAndAnEmptyListBreaksWithOne)
{
    const USP::CCommandList& data = CCommandCreator::getSecuringData();
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(creator.getSecuringBreakValue(), 0);
    // Empties the list for the whole process; the next test gets the default list back through
    // SetUp.
    CCommandCreator::clearSecuringData();
    EXPECT_EQ(creator.getSecuringBreakValue(), 1);
    EXPECT_TRUE(creator.getNextSecuringCommand().isNull());
}

} // namespace
