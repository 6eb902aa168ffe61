// The connecting-stitches editor: a pattern moved by its offsets gets connection patterns around
// it whose stitches follow the offsets, the following pattern is compensated, removals hand the
// offsets on, and the stepping rules over boundary patterns.
#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/editing/CSwcEditorConnectingStitches.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USP/tests/CombinationEditorFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace Ids = USP::ParamId;

// The value of SEW_PATTERN_TYPE that marks a connection pattern here. The trees use it to place
// existing connections, and the expected type lists use it to show where the editor inserted new
// ones.
constexpr std::int32_t kConnection = 44;

// Patterns of two actions, of the types given, each holding its own offsets with the value 0; the
// connection patterns with an orientation angle and a stitch length of 0.
USP::ElementPtr connectingTree(const std::vector<std::int32_t>& types)
{
    std::vector<usptest::PatternLists> patterns;
    for (std::size_t index = 0; index < types.size(); ++index) {
        patterns.push_back({{usptest::SegmentLists{{0.0f, 0.5f}, {0.0f, 1.0f}}}, "P" + std::to_string(index)});
    }
    USP::ElementPtr tree = usptest::makeTree(patterns, "C");
    for (std::size_t index = 0; index < types.size(); ++index) {
        USP::AElement& pattern = *tree->getChild(static_cast<std::int32_t>(index));
        usptest::setProperty(pattern, Ids::SEW_PATTERN_TYPE, types[index]);
        // The value types are spelled out: offsets are stored as 32-bit integers, the angle and
        // the stitch length below as floats.
        usptest::setProperty(pattern, Ids::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{0});
        usptest::setProperty(pattern, Ids::SEW_CHANGE_PATTERN_OFFSET_Y, std::int32_t{0});
        if (types[index] == kConnection) {
            usptest::setProperty(pattern, Ids::SEW_PATTERN_ORIENTATION_ANGLE, 0.0f);
            // The length belongs to the pattern's first child, while the angle belongs to the
            // pattern itself; the checks have to read each from the same place.
            usptest::setProperty(*pattern.getChild(0), Ids::SEW_MM_COUNTER_AMOUNT, 0.0f);
        }
    }
    return tree;
}

// Reads the types in child order, so that one comparison with a vector checks the number of
// patterns, their order and where connections were inserted.
std::vector<std::int32_t> typesOf(const USP::ElementPtr& tree)
{
    std::vector<std::int32_t> types;
    for (std::int32_t index = 0; index < tree->getChildCount(); ++index) {
        types.push_back(static_cast<std::int32_t>(usptest::ownValue(*tree->getChild(index), Ids::SEW_PATTERN_TYPE)));
    }
    return types;
}

class ConnectingStitches : public usptest::CombinationEditorFixture {
protected:
    // A move of the pattern at the number by the parameter; answers the editor's result.
    struct Move {
        // Starts as true because the tested moves answer false; a false in the result therefore
        // comes from the editor.
        bool result = true;
        PARI::ParameterConstPtr changed;
        bool structureChanged = false;
        // Both numbers start at -1, which the tests also expect when no connection pattern was
        // used on that side.
        std::int32_t first = -1;
        std::int32_t second = -1;
    };
    // The parameter goes in and out: the editor can replace the one in done.changed with another
    // that holds the pattern's number after the move. The remaining arguments are filled by the
    // same call. The editor is local, so it is already destroyed when a test looks at the tree.
    Move move(std::uint16_t id, std::int32_t value)
    {
        Move done;
        done.changed = PARI::ParameterConstPtr(usptest::makeParameter(id, value));
        USP::CSwcEditorConnectingStitches editor(&supplier, &stitchManager);
        done.result = editor.applyParameterChange(done.changed, done.structureChanged, done.first, done.second);
        return done;
    }
    double offsetX(const USP::ElementPtr& tree, std::int32_t pattern)
    {
        return usptest::ownValue(*tree->getChild(pattern), Ids::SEW_CHANGE_PATTERN_OFFSET_X);
    }
};

TEST_F(ConnectingStitches, MovingTheMiddlePatternPutsConnectionsAroundItAndKeepsTheRestInPlace)
{
    const USP::ElementPtr tree = connectingTree({4, 4, 4});
    use(tree, 1);
    // Taken before the move so that the last check can tell whether the tree editor holds the very
    // same combination object again.
    const USP::ElementPtr before = treeEditor->getCombination();
    const Move done = move(Ids::SEW_CHANGE_PATTERN_OFFSET_X, 500);

    EXPECT_FALSE(done.result);
    // Two insertions shift the numbers: the moved pattern goes from 1 to 2 and the one after it
    // from 2 to 4, with the connections at 1 and 3. The checks below use these new numbers.
    EXPECT_EQ(typesOf(tree), std::vector<std::int32_t>({4, kConnection, 4, kConnection, 4}));
    EXPECT_EQ(done.first, 1);
    EXPECT_EQ(done.second, 3);
    EXPECT_TRUE(done.structureChanged);
    ASSERT_FALSE(done.changed.isNull());
    EXPECT_EQ(done.changed->getId(), Ids::SEW_ELEMENT_PATTERN_INDEX);
    EXPECT_EQ(done.changed->getValue(PARI::CParameter::eDefaultLayer, false)->getLong(), 2) << "the moved pattern";

    EXPECT_EQ(offsetX(tree, 2), 500.0);
    // Offsets carry on to the patterns that follow, so the 500 is taken back with -500 and the sum
    // from here on is 0 again.
    EXPECT_EQ(offsetX(tree, 4), -500.0) << "the following pattern is compensated";
    const USP::AElement& connection = *tree->getChild(1);
    // The length is the offset divided by 1000, so 500 gives 0.5. A move towards positive X gives
    // an angle of 270, and the way back after the pattern gives 90.
    EXPECT_NEAR(usptest::ownValue(*connection.getChild(0), Ids::SEW_MM_COUNTER_AMOUNT), 0.5, 1e-6);
    EXPECT_NEAR(usptest::ownValue(connection, Ids::SEW_PATTERN_ORIENTATION_ANGLE), 270.0, 1e-4);
    const PARI::ParameterPtr sideways = connection.getProperty(Ids::SEW_PATTERN_HAS_SIDEWAY_MOTION);
    ASSERT_FALSE(sideways.isNull());
    EXPECT_TRUE(sideways->getValue(PARI::CParameter::eDefaultLayer, false)->getBool());
    const USP::AElement& after = *tree->getChild(3);
    EXPECT_NEAR(usptest::ownValue(*after.getChild(0), Ids::SEW_MM_COUNTER_AMOUNT), 0.5, 1e-6);
    EXPECT_NEAR(usptest::ownValue(after, Ids::SEW_PATTERN_ORIENTATION_ANGLE), 90.0, 1e-4);
    EXPECT_EQ(treeEditor->getCombination().get(), before.get()) << "the editor's previous combination is back";
}

TEST_F(ConnectingStitches, SeveralPatternsMovingTogetherGetNoConnectionAfter)
{
    const USP::ElementPtr tree = connectingTree({4, 4, 4});
    use(tree, 1);
    // Marks the move as one of several patterns moving together. Only the connection before the
    // pattern is then inserted, which moves the following pattern from 2 to 3.
    processor->findMachineControlInput(Ids::SEW_MULTI_PATTERN_MOVE)->getParameter()->setTempValue(true);
    const Move done = move(Ids::SEW_CHANGE_PATTERN_OFFSET_Y, -700);

    EXPECT_EQ(typesOf(tree), std::vector<std::int32_t>({4, kConnection, 4, 4}));
    EXPECT_EQ(done.first, 1);
    EXPECT_EQ(done.second, -1);
    EXPECT_EQ(usptest::ownValue(*tree->getChild(3), Ids::SEW_CHANGE_PATTERN_OFFSET_Y), 0.0) << "not compensated";
    // The X offset is 0, so the direction comes from Y alone, and a negative Y gives 180.
    EXPECT_NEAR(usptest::ownValue(*tree->getChild(1), Ids::SEW_PATTERN_ORIENTATION_ANGLE), 180.0, 1e-4);
}

TEST_F(ConnectingStitches, ExistingConnectionsAreUsedAndBalanceOnlyBendsTheOneBefore)
{
    // Connections already stand on both sides of pattern 2. Nothing is inserted, the count stays
    // at 5 and the reported number remains 2.
    const USP::ElementPtr tree = connectingTree({4, kConnection, 4, kConnection, 4});
    use(tree, 2);
    const Move done = move(Ids::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, 1000);

    EXPECT_FALSE(done.structureChanged);
    EXPECT_EQ(done.changed->getValue(PARI::CParameter::eDefaultLayer, false)->getLong(), 2);
    EXPECT_EQ(tree->getChildCount(), 5);
    const USP::AElement& connection = *tree->getChild(1);
    const PARI::ParameterPtr length = connection.getChild(0)->getProperty(Ids::SEW_MM_COUNTER_AMOUNT);
    // The same length parameter holds two results: the temporary layer includes the balance, 1000
    // / 1000 = 1.0, while the default layer is computed from the offsets alone and stays 0.
    // Reading only one layer would miss a mix-up of the two.
    EXPECT_NEAR(length->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble(), 1.0, 1e-6) << "with balance";
    EXPECT_NEAR(length->getValue(PARI::CParameter::eDefaultLayer, false)->getDouble(), 0.0, 1e-6) << "without";
}

TEST_F(ConnectingStitches, NoConnectionPatternLeavesTheCombinationAlone)
{
    // With this switched off, the editor gets no connection pattern to insert. The offset is still
    // stored, and on number 1, since nothing was put in front of the pattern.
    stitchManager.withConnections = false;
    const USP::ElementPtr tree = connectingTree({4, 4, 4});
    use(tree, 1);
    const Move done = move(Ids::SEW_CHANGE_PATTERN_OFFSET_X, 500);
    EXPECT_EQ(tree->getChildCount(), 3);
    EXPECT_FALSE(done.structureChanged);
    EXPECT_EQ(done.first, -1);
    EXPECT_EQ(done.second, -1);
    EXPECT_EQ(offsetX(tree, 1), 500.0);
}

TEST_F(ConnectingStitches, AParameterWithoutValueOrAPositionWithoutPatternChangesNothing)
{
    const USP::ElementPtr tree = connectingTree({4, 4});
    use(tree);
    Move done;
    // Built from the id alone, the parameter carries no value. The editor returns early enough to
    // leave both it and the tree untouched.
    done.changed = PARI::ParameterConstPtr(new PARI::CParameter(Ids::SEW_CHANGE_PATTERN_OFFSET_X));
    {
        // The block ends this editor's life before the processor is rewound and move creates the
        // next one.
        USP::CSwcEditorConnectingStitches editor(&supplier, &stitchManager);
        EXPECT_FALSE(editor.applyParameterChange(done.changed, done.structureChanged, done.first, done.second));
    }
    EXPECT_EQ(done.changed->getId(), Ids::SEW_CHANGE_PATTERN_OFFSET_X) << "not replaced";

    // Rewinding to -1 leaves the processor without a current pattern. Unlike the parameter without
    // a value, the one passed now is replaced, and the number it reports is -1.
    ASSERT_TRUE(processor->rewind(-1, -1, -1));
    done = move(Ids::SEW_CHANGE_PATTERN_OFFSET_X, 500);
    EXPECT_EQ(done.changed->getValue(PARI::CParameter::eDefaultLayer, false)->getLong(), -1);
    EXPECT_FALSE(done.structureChanged);
    EXPECT_EQ(tree->getChildCount(), 2);
}

TEST_F(ConnectingStitches, AHugeMoveIsTracedAsAWarning)
{
    struct Case {
        std::int32_t move;
        std::optional<std::int32_t> threshold;
        const char* level;
        bool huge;
    };
    // Without a threshold of its own the callback leaves the limit at 10000, which already counts
    // as huge, while 9999 does not. A threshold of 500 replaces that limit, so a move of 600 is
    // enough for the warning.
    const Case cases[] = {
        {10000, std::nullopt, "Warning", true},
        {-20000, std::nullopt, "Info", false},
        {9999, std::nullopt, "Info", false},
        {600, 500, "Warning", true},
    };
    // Lets lines of level Info through as well; the rows that expect no warning look for such a
    // line.
    USP::g_trace.setLevel(TCSI::kTraceInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // Each move inserts patterns and changes offsets, so each case needs a new tree. The
        // threshold is also assigned in each round, even when empty, so that no earlier one stays
        // in force.
        const USP::ElementPtr tree = connectingTree({4, 4, 4});
        use(tree, 1);
        stitchManager.callback.threshold = c.threshold;
        // Opened only after the tree has been set up, so that the text holds just what the move
        // traces.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        move(Ids::SEW_CHANGE_PATTERN_OFFSET_X, c.move);
        // Level and wording are checked in one piece. For 600 the text reads "USP/Warning/In>
        // ====> huge DragAndDrop-Move    delta SEW_CHANGE_PATTERN_OFFSET_X = 600", and a normal
        // move must have "delta" directly after the arrow.
        const std::string expected = std::string("USP/") + c.level + "/In>   ====> " +
                                     (c.huge ? "huge DragAndDrop-Move    " : "") +
                                     "delta SEW_CHANGE_PATTERN_OFFSET_X = " + std::to_string(c.move);
        EXPECT_NE(capture.text().find(expected), std::string::npos) << capture.text();
    }
}

TEST_F(ConnectingStitches, RemovalsHandTheOffsetsOn)
{
    // A normal pattern between two connections: the connection before goes with it, and the
    // following pattern takes over the offset.
    USP::ElementPtr tree = connectingTree({4, kConnection, 4, kConnection, 4});
    usptest::setProperty(*tree->getChild(2), Ids::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{500});
    usptest::setProperty(*tree->getChild(4), Ids::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{-200});
    use(tree);
    std::int32_t extra = -1;
    {
        USP::CSwcEditorConnectingStitches editor(&supplier, &stitchManager);
        // The call only prepares the removal: the tree keeps its five patterns, so the numbers
        // below are still the old ones. The second argument returns the number of a further
        // pattern that has to go too.
        EXPECT_TRUE(editor.prepareRemovePattern(2, extra));
    }
    EXPECT_EQ(extra, 1);
    // The offsets are added: 500 + (-200) = 300. The connection at 3 stays and now leads to that
    // offset, which makes its length 300 / 1000 = 0.3.
    EXPECT_EQ(offsetX(tree, 4), 300.0);
    EXPECT_NEAR(usptest::ownValue(*tree->getChild(3)->getChild(0), Ids::SEW_MM_COUNTER_AMOUNT), 0.3, 1e-6);

    // A connection: the pattern after it loses its offsets.
    tree = connectingTree({4, kConnection, 4});
    usptest::setProperty(*tree->getChild(2), Ids::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{500});
    usptest::setProperty(*tree->getChild(2), Ids::SEW_CHANGE_PATTERN_OFFSET_Y, std::int32_t{-100});
    use(tree);
    // Reset because the first part left 1 here; otherwise the -1 expected below would not show
    // that no second pattern has to be removed.
    extra = -1;
    {
        USP::CSwcEditorConnectingStitches editor(&supplier, &stitchManager);
        EXPECT_TRUE(editor.prepareRemovePattern(1, extra));
    }
    EXPECT_EQ(extra, -1);
    EXPECT_EQ(offsetX(tree, 2), 0.0);
    EXPECT_EQ(usptest::ownValue(*tree->getChild(2), Ids::SEW_CHANGE_PATTERN_OFFSET_Y), 0.0);
}

TEST_F(ConnectingStitches, UpdateSetsEachConnectionFromThePatternAfterIt)
{
    // Each connection is computed from the pattern right after it: number 2 from the offsets of 3,
    // and number 0 from those of 1.
    const USP::ElementPtr tree = connectingTree({kConnection, 4, kConnection, 4});
    usptest::setProperty(*tree->getChild(3), Ids::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{300});
    usptest::setProperty(*tree->getChild(3), Ids::SEW_CHANGE_PATTERN_OFFSET_Y, std::int32_t{400});
    usptest::setProperty(*tree->getChild(1), Ids::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{-100});
    use(tree);
    USP::CSwcEditorConnectingStitches editor(&supplier, &stitchManager);
    EXPECT_TRUE(editor.updateConnectionPatterns(tree));
    // Both axes count: the square root of 300² + 400² is 500, which gives a length of 0.5. The
    // direction lies 36.8699 degrees from positive Y towards positive X, and 360 - 36.8699 =
    // 323.1301.
    EXPECT_NEAR(usptest::ownValue(*tree->getChild(2)->getChild(0), Ids::SEW_MM_COUNTER_AMOUNT), 0.5, 1e-6);
    EXPECT_NEAR(usptest::ownValue(*tree->getChild(2), Ids::SEW_PATTERN_ORIENTATION_ANGLE), 323.1301, 1e-3);
    EXPECT_NEAR(usptest::ownValue(*tree->getChild(0), Ids::SEW_PATTERN_ORIENTATION_ANGLE), 90.0, 1e-4);
    // An empty tree is no failure; there is simply nothing to update.
    EXPECT_TRUE(editor.updateConnectionPatterns(USP::ElementPtr()));
}

TEST_F(ConnectingStitches, SteppingTurnsAtTheEndsAndAtBoundaryPatterns)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> types;
        int which; // 0 next, 1 previous, 2 marker
        // The number is passed by reference, so start is what the editor gets and end is what it
        // leaves there.
        std::int32_t start;
        std::int32_t end;
        bool found;
    };
    // Type 35 acts as the boundary. Going to the next from 1 in {4, 4, 35, 4} meets it at once,
    // turns and walks down to 0. From 3 in {4, 35, 4, 4} there is no next, so the walk goes down
    // and stops on the boundary at 1 with true. In these rows true means the number ended on a 35.
    // After false it can be -1 or the child count, so callers must check the range before using it
    // as an index.
    const Case cases[] = {
        {"next, plain", {4, 4, 4}, 0, 0, 1, false},
        {"next skips 31 and 32", {4, 31, 32, 4}, 0, 0, 3, false},
        {"next before a boundary walks down, 0 unchecked", {4, 4, 35, 4}, 0, 1, 0, false},
        {"next at the end walks down to the boundary", {4, 35, 4, 4}, 0, 3, 1, true},
        {"next from the only pattern ends at -1", {4}, 0, 0, -1, false},
        {"next outside", {4, 4}, 0, 2, 2, false},
        {"previous, plain", {4, 4, 4}, 1, 2, 1, false},
        {"previous at 0 walks up to the boundary", {4, 4, 35, 4}, 1, 0, 2, true},
        {"previous after a boundary walks up to the end unchecked", {4, 35, 4, 4}, 1, 2, 3, false},
        {"previous from the last after a boundary ends past it", {4, 35, 4}, 1, 2, 3, false},
        {"marker found", {4, 4, 35}, 2, 0, 2, true},
        {"marker missing", {4, 4, 4}, 2, 1, 3, false},
        {"marker outside", {4, 4}, 2, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const USP::ElementPtr tree = connectingTree(c.types);
        use(tree);
        USP::CSwcEditorConnectingStitches editor(&supplier, &stitchManager);
        std::int32_t number = c.start;
        // 0 and 1 choose a stepping direction; any other value runs the marker search, which in
        // these rows only goes upwards.
        const bool found = c.which == 0   ? editor.stepToNextPattern(number, tree)
                           : c.which == 1 ? editor.stepToPreviousPattern(number, tree)
                                          : editor.findMarkerPattern(number, tree);
        EXPECT_EQ(number, c.end);
        EXPECT_EQ(found, c.found);
    }
}

} // namespace
