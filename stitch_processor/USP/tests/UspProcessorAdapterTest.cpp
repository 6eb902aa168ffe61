// The processor adaptor answers the sewing side's questions about the loaded combination from
// its element tree: titles and a position in one line, counts, pattern sequences, extents, the
// presser-foot recommendation, function switches and rotation; without a combination it writes
// nothing or answers as specified.
#include "stitch_processor/USP/processor/CDov2003Processor.h"

#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace ParamId = USP::ParamId;
using usptest::elementAt;
using usptest::setProperty;

class UspProcessorAdapter : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so the manager has built its
    // package before the adaptor is requested.
    UspProcessorAdapter()
        : processor(static_cast<USP::CProcessor*>(USP::CUspManager::instance()->getProcessor())),
          adapter(USP::CDov2003Processor::getInstance())
    {
    }
    ~UspProcessorAdapter() override
    {
        // The adaptor is destroyed first, while the processor and the rest of the package still
        // exist. Both are singletons, so each test starts with new ones.
        adapter->destroyInstance();
        USP::CUspManager::destroyInstance();
    }

    // Setting a combination is not enough for most queries; it must also be processed. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void load(const USP::ElementPtr& tree)
    {
        ASSERT_TRUE(processor->setCombination(tree));
        ASSERT_TRUE(processor->process(false));
    }

    // A titled combination of patterns "P0".. with segments "S0".. of three actions "A"..
    static USP::ElementPtr titledTree(std::size_t patterns, std::size_t segments)
    {
        // The titles repeat the indices, so a title read back tells which element was reached.
        // Segment titles start again at "S0" in each pattern: titledTree(3, 2) has an "S1" in all
        // three patterns.
        std::vector<usptest::PatternLists> lists;
        for (std::size_t p = 0; p < patterns; ++p) {
            usptest::PatternLists pattern{{}, "P" + std::to_string(p)};
            for (std::size_t s = 0; s < segments; ++s) {
                pattern.segments.push_back({{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {}, "S" + std::to_string(s)});
            }
            lists.push_back(pattern);
        }
        return usptest::makeTree(lists, "Combo");
    }

    void setCombinationMode(bool on)
    {
        // The mode is set as a temporary value on the machine's control input and not on the tree,
        // so it can be switched before or after a combination is loaded.
        processor->findMachineControlInput(ParamId::SEW_MODE_IS_COMBINATION)->getParameter()->setTempValue(on);
    }

    USP::CProcessor* processor;
    USP::CDov2003Processor* adapter;
};

TEST_F(UspProcessorAdapter, WithoutACombinationWritesNothingAndAnswersAsForAnEmptyMachine)
{
    // The marker text has to survive the next four calls. The presser-foot query is the one among
    // them with a result, and it reports true although it writes nothing.
    std::string text = "kept";
    adapter->describePosition(text, 0, 0, 0);
    adapter->getCurrentPatternTitle(text);
    adapter->getCurrentSegmentTitle(text);
    EXPECT_TRUE(adapter->getCommonPresserFootRecommendation(text));
    EXPECT_EQ(text, "kept");
    // This query does write without a combination: it returns false but replaces the text with a
    // fixed message.
    EXPECT_FALSE(adapter->getCombinationTitle(text));
    EXPECT_EQ(text, "no combination loaded....");

    // The 7 is a marker that tells an untouched output from a written one. The counts are
    // overwritten with -1, whereas the speeds further down keep their 7.
    std::int32_t patterns = 7;
    std::int32_t segments = 7;
    std::int32_t actions = 7;
    adapter->getElementCounts(patterns, segments, actions);
    EXPECT_EQ(std::vector<std::int32_t>({patterns, segments, actions}), std::vector<std::int32_t>({-1, -1, -1}));
    std::int32_t speed = 7;
    std::int32_t copy = 7;
    adapter->getMaxSpeed(speed, copy, 0);
    EXPECT_EQ(speed, 7);
    std::int32_t last = 7;
    // Unlike the sequence searches below, this query succeeds without a combination and reports -1
    // as the last index.
    EXPECT_TRUE(adapter->getLastPatternIndex(last));
    EXPECT_EQ(last, -1);
    // The index is both input and output. A failed search without a combination leaves the 5 in
    // place.
    std::int32_t pattern = 5;
    EXPECT_FALSE(adapter->findSequenceStart(pattern));
    EXPECT_FALSE(adapter->findSequenceEnd(pattern));
    EXPECT_EQ(pattern, 5);

    EXPECT_TRUE(adapter->getPropertyAt(0, 0, 0, ParamId::SEW_PATTERN_TYPE).isNull());
    EXPECT_FALSE(adapter->isRotated(false));
    EXPECT_FALSE(adapter->hasPatternFunctionSwitch(0));
    EXPECT_FALSE(adapter->rewind(0, -1, -1));
    // There is no result to compare; the call only has to return without a combination to work on.
    adapter->applyLengthControlAt(0, 0);

    float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The extents are computed differently inside and outside combination mode, so the refusal is
    // checked in both.
    for (bool combination : {true, false}) {
        SCOPED_TRACE(combination);
        setCombinationMode(combination);
        EXPECT_FALSE(adapter->setMaxDifferenceCoords(values[0], values[1], values[2], 0, 0, 0, 0, values[3], values[4],
                                                     values[5], values[6], values[7]));
        // The first and the last of the eight outputs stand for the whole set.
        EXPECT_EQ(values[0], 1.0f);
        EXPECT_EQ(values[7], 8.0f);
    }
}

TEST_F(UspProcessorAdapter, DescribesAPositionUpToTheFirstMissingLevel)
{
    load(titledTree(3, 2));
    struct Case {
        std::int32_t pattern, segment, action;
        const char* text;
    };
    // The tree has patterns 0 to 2 with segments 0 and 1. For {2, 5, 0} pattern 2 is found and
    // segment 5 is not, so the text ends after "P2" and the valid action index 0 is ignored. With
    // pattern -1 only the combination is named. Indices are padded to four places, and an action
    // gets a fixed text in place of a title.
    const Case cases[] = {
        {-1, 0, 0, "title: C: Combo"},
        {2, -1, -1, "title: C: Combo  P: idx=   2  P2"},
        {2, 5, 0, "title: C: Combo  P: idx=   2  P2"},
        {1, 1, 2, "title: C: Combo  P: idx=   1  P1  S: idx=   1  S1  A: idx=   2  action (const title)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The old content must vanish, which shows that the description replaces the text and does
        // not append to it.
        std::string text = "old";
        adapter->describePosition(text, c.pattern, c.segment, c.action);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(UspProcessorAdapter, TitlesAndCountsFollowTheSewingPosition)
{
    std::string text;
    std::int32_t counts[3] = {0, 0, 0};
    const USP::ElementPtr tree = titledTree(3, 2);
    // The combination is set without load, so that the state between setting and processing can be
    // observed.
    ASSERT_TRUE(processor->setCombination(tree));
    adapter->getElementCounts(counts[0], counts[1], counts[2]);
    EXPECT_EQ(counts[0], -1) << "not processed yet";
    ASSERT_TRUE(processor->process(false));

    // Pattern 2, segment 1 and action 1 all exist, so the current titles are "P2" and "S1".
    ASSERT_TRUE(adapter->rewind(2, 1, 1));
    adapter->getCurrentPatternTitle(text);
    EXPECT_EQ(text, "P2");
    adapter->getCurrentSegmentTitle(text);
    EXPECT_EQ(text, "S1");
    EXPECT_TRUE(adapter->getCombinationTitle(text));
    EXPECT_EQ(text, "Combo");
    // The counts follow the position: three patterns in the combination, two segments in the
    // current pattern and three actions in the current segment.
    adapter->getElementCounts(counts[0], counts[1], counts[2]);
    EXPECT_EQ(std::vector<std::int32_t>(counts, counts + 3), std::vector<std::int32_t>({3, 2, 3}));
    std::int32_t last = 0;
    EXPECT_TRUE(adapter->getLastPatternIndex(last));
    EXPECT_EQ(last, 2);

    // Now the position stops at the pattern level. There is no current segment, so its title is
    // not written and the action count becomes -1, while the two segments of pattern 1 are still
    // counted.
    ASSERT_TRUE(adapter->rewind(1, -1, -1));
    // The text still holds "Combo" from above, so it is set to a known marker before the call that
    // must not write.
    text = "kept";
    adapter->getCurrentSegmentTitle(text);
    EXPECT_EQ(text, "kept");
    adapter->getElementCounts(counts[0], counts[1], counts[2]);
    EXPECT_EQ(std::vector<std::int32_t>(counts, counts + 3), std::vector<std::int32_t>({3, 2, -1}));
}

TEST_F(UspProcessorAdapter, TheMaximumSpeedIsTheSmallestBelowTheCombinationInBothOutputs)
{
    const USP::ElementPtr tree = titledTree(2, 2);
    // The limits sit on segments of two different patterns, 900 in the first and 700 in the
    // second. The smaller one lies in the later pattern, so a search that stopped at the first
    // limit found would answer 900.
    setProperty(*elementAt(tree, 0, 1), ParamId::SEW_MAX_SPEED, std::int32_t{900});
    setProperty(*elementAt(tree, 1, 0), ParamId::SEW_MAX_SPEED, std::int32_t{700});
    load(tree);
    std::int32_t speed = 0;
    std::int32_t copy = 0;
    adapter->getMaxSpeed(speed, copy, 0);
    EXPECT_EQ(speed, 700);
    EXPECT_EQ(copy, 700);

    // The new combination has no limit. Both variables enter the call with 700 and speed leaves it
    // with the largest 32-bit value, so neither the caller's value nor the previous combination's
    // limit takes part.
    load(titledTree(1, 1));
    adapter->getMaxSpeed(speed, copy, 0);
    EXPECT_EQ(speed, 2147483647) << "no element limits the speed";
}

TEST_F(UspProcessorAdapter, FindsTheBoundsOfAPatternSequenceAroundItsMark)
{
    const USP::ElementPtr tree = titledTree(6, 1);
    // The type value 35 marks pattern 3 as the divider between two sequences: patterns 0 to 2
    // before it, 4 and 5 after it.
    setProperty(*elementAt(tree, 3), ParamId::SEW_PATTERN_TYPE, std::int32_t{35});
    const USP::ElementPtr plain = titledTree(6, 1);
    struct Case {
        bool marked;
        bool start;
        std::int32_t from, to;
        bool found;
    };
    // A start is the pattern after the mark and an end the one before it: from 5 the start is 4,
    // from 1 the end is 2. Asked on the mark itself, the answers are 4 and 2. Without a mark in
    // the search direction the result is false and the index moves to the first or last pattern,
    // as from 2 to 0 or from 4 to 5. A negative index searches for an end as from the front, and
    // 6, one past the last pattern, is left as it is.
    const Case cases[] = {
        {true, true, 5, 4, true},   {true, true, 3, 4, true},   {true, true, 2, 0, false},  {true, true, -1, 0, false},
        {true, false, 1, 2, true},  {true, false, 3, 2, true},  {true, false, 4, 5, false}, {false, false, 0, 5, false},
        {true, false, 6, 6, false}, {true, false, -3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.marked ? "marked " : "plain ") << (c.start ? "start from " : "end from ")
                                        << c.from);
        // Each case loads its tree again, which starts it from a newly processed combination.
        load(c.marked ? tree : plain);
        // The call overwrites its argument, so the search runs on a copy of the case's value.
        std::int32_t pattern = c.from;
        EXPECT_EQ(c.start ? adapter->findSequenceStart(pattern) : adapter->findSequenceEnd(pattern), c.found);
        EXPECT_EQ(pattern, c.to);
    }
}

TEST_F(UspProcessorAdapter, RecommendsAPresserFootOnlyWhenEveryPatternThatNamesOneAgrees)
{
    struct Case {
        std::vector<const char*> feet; // null: the pattern names none
        bool common;
        const char* text;
    };
    // A pattern without a recommendation does not count as disagreement. With A, B, A the result
    // is false and the text is not written. If no pattern names a foot, the result is true and the
    // text becomes empty.
    const Case cases[] = {
        {{"A", "A", "A"}, true, "A"},
        {{"A", nullptr, "A"}, true, "A"},
        {{"A", "B", "A"}, false, "unchanged"},
        {{nullptr, nullptr, nullptr}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const USP::ElementPtr tree = titledTree(c.feet.size(), 1);
        for (std::size_t index = 0; index < c.feet.size(); ++index) {
            // Patterns with a null entry get no property at all, which is different from a
            // property with an empty text.
            if (c.feet[index] != nullptr) {
                elementAt(tree, static_cast<std::int32_t>(index))
                    ->setProperty(
                        PARI::ParameterPtr(new PARI::CParameter(ParamId::KVD_PRESSER_FOOT_RECOMMENDATION,
                                                                PARI::VariantPtr(new PARI::CVariant(c.feet[index])))));
            }
        }
        load(tree);
        // The marker separates the two quiet outcomes: it survives a disagreement but is replaced
        // by an empty text when nobody names a foot.
        std::string text = "unchanged";
        EXPECT_EQ(adapter->getCommonPresserFootRecommendation(text), c.common);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(UspProcessorAdapter, AFunctionSwitchCountsByItsPresenceNotItsValue)
{
    for (std::uint16_t id : {ParamId::SEW_MANUAL_IS_ACTIVE, ParamId::SEW_LMS_IS_ACTIVE,
                             ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, ParamId::SEW_MM_COUNTER_IS_ACTIVE}) {
        SCOPED_TRACE(id);
        const USP::ElementPtr tree = titledTree(2, 1);
        // The value is false on purpose. A lookup that evaluated the switch would report nothing
        // for pattern 1.
        setProperty(*elementAt(tree, 1), id, false);
        load(tree);
        // Pattern 0 exists without the switch, 2 is one past the last pattern, and -1 does not
        // stand for the current pattern or the combination.
        EXPECT_FALSE(adapter->hasPatternFunctionSwitch(0));
        EXPECT_TRUE(adapter->hasPatternFunctionSwitch(1));
        EXPECT_FALSE(adapter->hasPatternFunctionSwitch(2));
        EXPECT_FALSE(adapter->hasPatternFunctionSwitch(-1));
    }
}

TEST_F(UspProcessorAdapter, AnAngleTurnsAPatternOnlyBetweenAHundredthAndAFullTurn)
{
    struct Case {
        float angle;
        bool rotated;
    };
    // 0.005 is less than a hundredth away from zero and 359.995 less than a hundredth away from a
    // full turn, so both count as not turned. 0.02 lies just inside the range.
    const Case cases[] = {{0.005f, false}, {359.995f, false}, {0.02f, true}, {180.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const USP::ElementPtr onCombination = titledTree(2, 1);
        setProperty(*onCombination, ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, c.angle);
        load(onCombination);
        // The combination's input is visible from a position inside it.
        ASSERT_TRUE(adapter->rewind(0, -1, -1));
        // With false the question covers the combination, so its own angle is enough although no
        // pattern carries one.
        EXPECT_EQ(adapter->isRotated(false), c.rotated);

        // A second tree has the angle on pattern 1 only, to separate the two meanings of the
        // argument.
        const USP::ElementPtr onPattern = titledTree(2, 1);
        setProperty(*elementAt(onPattern, 1), ParamId::SEW_PATTERN_ORIENTATION_ANGLE, c.angle);
        load(onPattern);
        // No rewind is made before this call: with false, the turned pattern is found wherever it
        // stands in the combination.
        EXPECT_EQ(adapter->isRotated(false), c.rotated);
        // With true only the current pattern is asked. The position is on pattern 0 first, which
        // has no angle, and then on pattern 1, which has.
        ASSERT_TRUE(adapter->rewind(0, -1, -1));
        EXPECT_FALSE(adapter->isRotated(true)) << "the current pattern is not turned";
        ASSERT_TRUE(adapter->rewind(1, -1, -1));
        EXPECT_EQ(adapter->isRotated(true), c.rotated);
    }
}

TEST_F(UspProcessorAdapter, ASidewayMotionPropertyCountsAsRotatedWhateverItsValue)
{
    const USP::ElementPtr tree = titledTree(2, 1);
    // As with the function switches, the property is present but false. No angle is set in this
    // tree, so the answer can come only from this property.
    setProperty(*elementAt(tree, 1), ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION, false);
    load(tree);
    EXPECT_TRUE(adapter->isRotated(false));
}

TEST_F(UspProcessorAdapter, PropertiesAreReadAtTheDeepestElementThatExists)
{
    const USP::ElementPtr tree = titledTree(2, 2);
    // The same property gets a different value on each level, so the number read back names the
    // element that answered: 1 the combination, 2 the pattern, 3 the segment.
    setProperty(*tree, ParamId::SEW_PATTERN_TYPE, std::int32_t{1});
    setProperty(*elementAt(tree, 1), ParamId::SEW_PATTERN_TYPE, std::int32_t{2});
    setProperty(*elementAt(tree, 1, 1), ParamId::SEW_PATTERN_TYPE, std::int32_t{3});
    load(tree);
    struct Case {
        std::int32_t pattern, segment, action;
        std::int32_t type; // 0: none
    };
    // For {1, 1, 9} action 9 is missing, so segment 1 of pattern 1 answers with 3; for {7, 1, 1}
    // the pattern is missing and the combination answers with 1. In {1, 0, 0} the action exists
    // but has no such property, and the result is null: a missing element falls back to its
    // parent, a missing property does not.
    const Case cases[] = {{-1, 0, 0, 1}, {1, -1, -1, 2}, {1, 1, 9, 3}, {1, 0, 0, 0}, {7, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << "/" << c.segment << "/" << c.action);
        const PARI::ParameterConstPtr type =
            adapter->getPropertyAt(c.pattern, c.segment, c.action, ParamId::SEW_PATTERN_TYPE);
        if (c.type == 0) {
            EXPECT_TRUE(type.isNull());
        } else {
            // The pointer has to be checked with ASSERT, because the next line dereferences it.
            ASSERT_FALSE(type.isNull());
            EXPECT_EQ(type->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), c.type);
        }
    }
}

TEST_F(UspProcessorAdapter, LengthControlAtAMissingPatternOrSegmentDoesNothing)
{
    load(titledTree(2, 2));
    // In {2, 0}, {-1, 0} and {7, 9} the pattern is missing; in {0, 2} and {1, -1} the pattern
    // exists and the segment does not.
    const std::pair<std::int32_t, std::int32_t> missing[] = {{2, 0}, {-1, 0}, {0, 2}, {1, -1}, {7, 9}};
    for (const auto& [pattern, segment] : missing) {
        SCOPED_TRACE(testing::Message() << pattern << "/" << segment);
        adapter->applyLengthControlAt(pattern, segment);
    }
    // The calls return nothing, so a count read afterwards shows that the combination is still
    // loaded and can be queried.
    std::int32_t patterns = 0;
    std::int32_t segments = 0;
    std::int32_t actions = 0;
    adapter->getElementCounts(patterns, segments, actions);
    EXPECT_EQ(patterns, 2);
}

TEST_F(UspProcessorAdapter, InCombinationModeTheGapBetweenPatternsWidensTheXDifference)
{
    const USP::ElementPtr tree = titledTree(2, 1);
    load(tree);
    setCombinationMode(true);
    USP::AElement* first = elementAt(tree, 0);
    USP::AElement* second = elementAt(tree, 1);
    // These positions are set after processing, which would otherwise determine them. The first
    // pattern ends at 1.0 and the second starts at 7.0, a gap of 6.0.
    first->setLastAbsoluteX(1.0f);
    second->setFirstAbsoluteX(7.0f);
    second->setLastAbsoluteX(7.0f);
    // The second pattern's own largest step must be below 6.0. Otherwise the difference checked
    // later could come from that step and would say nothing about the gap.
    ASSERT_LT(second->getMaxStepX(), 6.0f);

    float xDifference = 0.0f;
    // The lows start high and the highs start low, because in this mode the call merges the
    // patterns' extents into the caller's values. With neutral starting values the result is that
    // of the patterns alone.
    float xLow = 100.0f;
    float xHigh = -100.0f;
    float ffxLow = 100.0f;
    float ffxHigh = -100.0f;
    float yDifference = 0.0f;
    float yLow = 100.0f;
    float yHigh = -100.0f;
    ASSERT_TRUE(adapter->setMaxDifferenceCoords(xDifference, xLow, xHigh, 0, 0, 0, 0, ffxLow, ffxHigh, yDifference,
                                                yLow, yHigh));
    EXPECT_GE(xDifference, 6.0f);
    // The extents span both patterns, not just the current one.
    EXPECT_EQ(xLow, std::min(first->getMinX(), second->getMinX()));
    EXPECT_EQ(yHigh, std::max(first->getMaxY(), second->getMaxY()));

    // The first pattern has no gap before it: the caller's larger values stay.
    first->setFirstAbsoluteX(50.0f);
    // The 40 lies between the real gap of 6 and the 50 that would result if the first pattern's
    // start were measured from zero. Only the second would raise it, so an unchanged 40 shows that
    // no such gap is counted.
    xDifference = 40.0f;
    ASSERT_TRUE(adapter->setMaxDifferenceCoords(xDifference, xLow, xHigh, 0, 0, 0, 0, ffxLow, ffxHigh, yDifference,
                                                yLow, yHigh));
    EXPECT_EQ(xDifference, 40.0f);
}

TEST_F(UspProcessorAdapter, OutsideCombinationModeTheCurrentPatternsExtentsReplaceTheCallersValues)
{
    const USP::ElementPtr tree = titledTree(2, 1);
    load(tree);
    // The position is moved to pattern 1, since outside combination mode it decides which pattern
    // supplies the extents.
    ASSERT_TRUE(adapter->rewind(1, 0, 1));
    USP::AElement* pattern = elementAt(tree, 1);
    // All outputs start at 100. A call that merged maxima, as combination mode does, would keep
    // the larger caller's value where the pattern's is smaller.
    float values[8] = {100, 100, 100, 100, 100, 100, 100, 100};
    ASSERT_TRUE(adapter->setMaxDifferenceCoords(values[0], values[1], values[2], 0, 0, 0, 0, values[3], values[4],
                                                values[5], values[6], values[7]));
    // The values stand in the order of the call's output arguments: largest X step, lowest and
    // highest X, lowest and highest FFX, then the same three for Y. The four integers between them
    // are inputs and take no place here.
    const float expected[8] = {pattern->getMaxStepX(), pattern->getMinX(),     pattern->getMaxX(), pattern->getMinFFX(),
                               pattern->getMaxFFX(),   pattern->getMaxStepY(), pattern->getMinY(), pattern->getMaxY()};
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(values[index], expected[index]) << index;
    }
}

TEST_F(UspProcessorAdapter, RewindsOnlyAProcessedCombinationAndAsksTheWalkForItsFirstStitch)
{
    const USP::ElementPtr tree = titledTree(2, 2);
    ASSERT_TRUE(processor->setCombination(tree));
    // The combination is set but not processed, so even an existing position is refused.
    EXPECT_FALSE(adapter->rewind(0, 0, 1));
    ASSERT_TRUE(processor->process(false));
    ASSERT_TRUE(adapter->rewind(1, 0, 1));
    // Both positions use action 1 of pattern 1 and differ only in the segment: in segment 0 the
    // walk reports the first stitch, in segment 1 it does not.
    EXPECT_TRUE(adapter->isAtFirstStitch());
    ASSERT_TRUE(adapter->rewind(1, 1, 1));
    EXPECT_FALSE(adapter->isAtFirstStitch());
}

// An adaptor that leaves the last-pattern query to the interface.
class MinimalAdaptor : public USP::IUspProcessor {
public:
    // Every override does nothing or returns a constant, and none of them writes to its reference
    // arguments. getLastPatternIndex is left out on purpose, since overriding it would hide the
    // default under test. A pure virtual method added to the interface needs an override here too,
    // or the class can no longer be instantiated.
    bool addControlInputObserver(Observer*) override { return true; }
    bool addStateOutputObserver(Observer*) override { return true; }
    // The test creates the adaptor on the stack, so there is no instance to delete here.
    void destroyInstance() override {}
    void getControlInput(PARI::ParameterConstPtr&, std::int32_t) override {}
    void getControlInput(PARI::ParameterConstPtr&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void describePosition(std::string&, std::int32_t, std::int32_t, std::int32_t) override {}
    void getMaxSpeed(std::int32_t&, std::int32_t&, std::int32_t) override {}
    bool getCombinationTitle(std::string&) override { return false; }
    void getCurrentPatternTitle(std::string&) override {}
    void getCurrentPosition(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    void getCurrentScaledExtendY(double&) override {}
    void getCurrentSegmentTitle(std::string&) override {}
    bool findSequenceStart(std::int32_t&) override { return false; }
    bool findSequenceEnd(std::int32_t&) override { return false; }
    void getMachineControlInput(PARI::ParameterConstPtr&, std::int32_t) override {}
    bool setMaxDifferenceCoords(float&, float&, float&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float&,
                                float&, float&, float&, float&) override
    {
        return false;
    }
    void getElementCounts(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    bool getCommonPresserFootRecommendation(std::string&) override { return true; }
    PARI::ParameterConstPtr getPropertyAt(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        return PARI::ParameterConstPtr();
    }
    bool reservedQuery(std::int32_t&, std::int32_t&, std::int32_t&) override { return false; }
    void getStateOutput(PARI::ParameterConstPtr&, std::int32_t) override {}
    void getStateOutput(PARI::ParameterConstPtr&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    bool getVisualStitchSnapshot(std::int32_t, std::int32_t, MSBI::CSewCombinationStitches*,
                                 const PARI::ParameterConstPtr&, bool*, std::int32_t, std::int32_t) override
    {
        return false;
    }
    bool hasPatternFunctionSwitch(std::int32_t) override { return false; }
    bool isRotated(bool) override { return false; }
    bool isAtFirstStitch() override { return false; }
    void getSequenceJumpTarget(std::int32_t&, std::int32_t&, std::int32_t&) override {}
    bool isProcessed() override { return false; }
    bool isSidewayMotionRequired() override { return false; }
    bool isSkipOrRotationRequired() override { return false; }
    bool process(bool) override { return false; }
    bool removeControlInputObserver(Observer*) override { return true; }
    bool removeStateOutputObserver(Observer*) override { return true; }
    void reset() override {}
    bool rewind(std::int32_t, std::int32_t, std::int32_t) override { return false; }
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
    void applyLengthControlAt(std::int32_t, std::int32_t) override {}
};

TEST(UspProcessorInterface, TheDefaultLastPatternQueryAnswersFalseAndWritesNothing)
{
    MinimalAdaptor adaptor;
    // The query goes through the interface, as a caller that does not know the concrete adaptor
    // would make it.
    USP::IUspProcessor& asInterface = adaptor;
    // The 42 is a marker: the default must report failure through its result alone and must not
    // write an index such as -1.
    std::int32_t last = 42;
    EXPECT_FALSE(asInterface.getLastPatternIndex(last));
    EXPECT_EQ(last, 42);
}

} // namespace
