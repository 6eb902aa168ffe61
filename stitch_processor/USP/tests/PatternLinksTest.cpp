// The pattern's links, its scale, offset and mirroring, its tapering and its length recording.
#include "stitch_processor/USP/elements/CPattern.h"

#include "parameters/PARI/CParamIdKeySet.h"
#include "stitch_processor/USP/elements/CAction.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/IRepeatCondition.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/SegmentLinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using USP::CPattern;
using USP::ElementPtr;
using usptest::observersOf;
using usptest::SegmentLinkTree;
namespace ParamId = USP::ParamId;

// All probe segments write to this one function-local log, since a probe may not carry a member of
// its own. It outlives each tree, so entries pile up until the ProbeTree constructor or a test
// clears it.
std::vector<std::string>& segmentProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

// A segment whose stitch period along Y is its title's number, that can be marked processed and
// logs the tapering angles and the mirror calls it gets. No member: it fits the pool blocks.
class ProbeSegment : public USP::CSegment {
public:
    explicit ProbeSegment(const char* title) : USP::CSegment(0.0f, 0.0f, title) {}

    // Sets the inherited flag directly, so a test can have a processed segment without running any
    // processing on it.
    void markProcessed() { m_processed = true; }
    // std::atof gives 0 for a title that does not start with a number, so tests of the length
    // rounding name their segments "3" or "5" while the mirror and angle tests can use letters.
    bool getScaledExtendY(double& extent) override
    {
        extent = std::atof(m_title.c_str());
        return true;
    }
    // The cast cuts the angle to a whole number to keep the expected text simple: -30.0 is logged
    // as "C angle -30".
    void updateSegmentTaperingAngle(double angle) override
    {
        segmentProbeLog().push_back(m_title + " angle " + std::to_string(static_cast<int>(angle)));
    }
    // The base method is not called, so the stitches stay where they were and a second mirroring
    // starts from the same coordinates. The entry ends in two flag digits, rotated first and then
    // mirrored: "C 2 20 11" is X 2, Y 20 with both flags set, "B 3 30 10" has only rotated set.
    void mirrorVertical(double firstX, double y, bool rotated, bool mirrored) override
    {
        segmentProbeLog().push_back(m_title + " " + std::to_string(static_cast<int>(firstX)) + " " +
                                    std::to_string(static_cast<int>(y)) + " " + std::to_string(rotated) +
                                    std::to_string(mirrored));
    }
};

// A pattern in a combination, of probe segments with the titles given, each with one action at
// X = 1, 2, 3 ... and Y ten times that; all marked processed unless listed in `unprocessed`.
struct ProbeTree {
    explicit ProbeTree(const std::vector<const char*>& titles, const std::vector<int>& unprocessed = {})
        : combination(new USP::CCombination), pattern(new CPattern(0.0f, 0.0f, "P"))
    {
        int index = 0;
        for (const char* title : titles) {
            auto* segment = new ProbeSegment(title);
            // The owning pointer takes the segment before anything else is done with it; the raw
            // pointer is kept beside it because markProcessed belongs to the probe class and is
            // out of reach through the element interface.
            ElementPtr held(segment);
            ++index;
            // The counter is raised before this use, so the first segment's action lies at (1, 10)
            // and the third's at (3, 30).
            segment->addChild(ElementPtr(new USP::CAction(static_cast<float>(index), 10.0f * index)));
            // The list of unprocessed segments counts from 0 while the coordinates count from 1,
            // hence the index less one.
            if (std::find(unprocessed.begin(), unprocessed.end(), index - 1) == unprocessed.end()) {
                segment->markProcessed();
            }
            pattern->addChild(held);
        }
        combination->addChild(pattern);
        combination->setParameterNotifier(&notifier);
        // Drops whatever an earlier test, or building this tree, has left in the shared log.
        segmentProbeLog().clear();
    }

    // Counts from 0 as the pattern's children do, so 0 is the intro, 1 the middle and 2 the finish
    // in the three-segment tests.
    USP::AElement& segment(std::int32_t index) const { return *pattern->getChild(index); }
    CPattern& thePattern() const { return static_cast<CPattern&>(*pattern); }

    usptest::ErrorReportLog errors;
    // Declared ahead of the two elements, so it is destroyed after them: the combination is given
    // its address and must not outlive it.
    usptest::CRecordingNotifier notifier;
    ElementPtr combination;
    ElementPtr pattern;
};

// The link refers to the given parameter and does not copy it, so a test can keep its own pointer
// and read there what the pattern wrote through the link.
USP::OperandPtr linkOf(const PARI::ParameterPtr& parameter)
{
    return USP::OperandPtr(new USP::CControlLink(parameter));
}

// The flag goes on the combination, not on the pattern under test. Tests call this before they
// link or configure the pattern, because both behave differently in this mode: outside it the
// scale factors stay 1 and no user scale input appears.
void enterCombinationMode(USP::AElement& combination)
{
    combination.addControlInput(ParamId::SEW_MODE_IS_COMBINATION,
                                linkOf(usptest::makeParameter(ParamId::SEW_MODE_IS_COMBINATION, true)));
}

// Picks the calls of one operation for one parameter id and keeps their order. Tests count the
// result, so a missing publication and a doubled one both show, while calls for other ids do not
// disturb the check.
std::vector<usptest::CRecordingNotifier::Call> published(const usptest::CRecordingNotifier& notifier,
                                                         const std::string& operation, std::int32_t id)
{
    std::vector<usptest::CRecordingNotifier::Call> found;
    for (const auto& call : notifier.calls) {
        if (call.operation == operation && call.id == id) {
            found.push_back(call);
        }
    }
    return found;
}

// Reads one named layer instead of the current value, so a test can tell that the pattern wrote
// the temporary layer in particular.
double layerValue(const PARI::ParameterPtr& parameter, std::int32_t layer)
{
    return parameter->getValue(layer, false)->getDouble();
}

// ---- Scale, offset and mirroring ----

// The tree in combination mode with a machine range 20 wide, a sewable range 12 wide and the
// pattern's design width 10: the X scale factor is 2 and the user scale reaches 0.6.
CPattern& widenedPattern(SegmentLinkTree& tree)
{
    enterCombinationMode(*tree.combination);
    // The last two arguments are the limits and the one before them the value: -10 to 10 gives the
    // width 20, and 20 / 10 of design width is the factor 2.
    tree.combination->addControlInput(ParamId::SEW_MACHINE_RANGE_X,
                                      linkOf(usptest::rangedFloat(ParamId::SEW_MACHINE_RANGE_X, 0.0f, -10.0f, 10.0f)));
    // From -6 to 6 is a width of 12, and 12 / 20 gives the upper user scale 0.6. Checked the other
    // way round, design width 10 times factor 2 times 0.6 is 12, which just fills the sewable
    // range.
    tree.combination->addStateOutput(ParamId::SEW_RANGE_SEWABLE,
                                     linkOf(usptest::rangedFloat(ParamId::SEW_RANGE_SEWABLE, 0.0f, -6.0f, 6.0f)));
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    // Here the value 10 is the design width; the limits 0 and 100 take no part in the factor.
    pattern.setProperty(usptest::rangedFloat(ParamId::SEW_PATTERN_INITIAL_WIDTH, 10.0f, 0.0f, 100.0f));
    return pattern;
}

// Both configure calls still report success when there is nothing to scale by. The factors stay 1,
// no user scale input or scaler comes into being, and postProcess leaves the sewable range
// unobserved.
TEST(CPatternScaling, FactorsStayOneOutsideCombinationModeAndWithoutExtentReferences)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    ASSERT_TRUE(pattern.linkProperties());
    EXPECT_TRUE(pattern.configureScaleX());
    EXPECT_TRUE(pattern.configureScaleY());
    EXPECT_EQ(pattern.getScaleFactorX(), 1.0);
    EXPECT_EQ(pattern.getScaleFactorY(), 1.0);
    EXPECT_TRUE(pattern.getControlInput(ParamId::SEW_SCALE_X).isNull());
    USP::OperandPtr scaler;
    pattern.getScalerX(scaler);
    EXPECT_TRUE(scaler.isNull());
    ASSERT_TRUE(pattern.postProcess());
    EXPECT_EQ(observersOf(tree.combination->getStateOutput(ParamId::SEW_RANGE_SEWABLE)), 0u);
}

TEST(CPatternScaling, UserScaleRangeFollowsTheMachineAndSewableWidths)
{
    struct Case {
        const char* name;
        bool restricted;
        double lo;
        double hi;
    };
    // The limits are user scales. The restriction gives pattern widths, which are divided by the
    // machine width: 4 / 20 = 0.2 and 10 / 20 = 0.5. The 5 passed as its value does not enter into
    // them. Without a restriction the range runs from 0 to 12 / 20 = 0.6.
    const Case cases[] = {{"unrestricted", false, 0.0, 0.6}, {"restricted to 4..10", true, 0.2, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentLinkTree tree({usptest::wideSegment()});
        auto& pattern = widenedPattern(tree);
        pattern.setProperty(usptest::rangedFloat(ParamId::SEW_PATTERN_SCALE_X, 1.0f, 0.0f, 100.0f));
        if (c.restricted) {
            pattern.setProperty(usptest::rangedFloat(ParamId::SEW_SCALE_X_RESTRICTION, 5.0f, 4.0f, 10.0f));
        }
        // The properties must be in place before the links are made, and the links before the
        // factors are configured, because the range checked below is that of the linked user scale
        // parameter.
        pattern.linkScaleStateOutputs();
        pattern.linkScaleControlInputs();
        ASSERT_TRUE(pattern.configureScaleX());

        EXPECT_DOUBLE_EQ(pattern.getScaleFactorX(), 2.0);
        const PARI::ParameterPtr user = pattern.getControlInput(ParamId::SEW_SCALE_X)->getParameter();
        // The upper limit of the user scale lies 0.001 above the computed one, 0.601 or 0.501,
        // while the lower limit is exact.
        EXPECT_NEAR(user->getMinValue()->getDouble(), c.lo, 1e-6);
        // Float values read back cut to five decimals.
        EXPECT_NEAR(user->getMaxValue()->getDouble(), c.hi + 0.001, 1e-5);
        // The pattern's own scale is the user scale times the factor 2, so its range is 0 to 1.2,
        // or 0.4 to 1.0 when restricted. It carries no extra 0.001.
        const PARI::ParameterPtr own = pattern.getProperty(ParamId::SEW_PATTERN_SCALE_X);
        EXPECT_NEAR(own->getMinValue()->getDouble(), c.lo * 2.0, 1e-6);
        EXPECT_NEAR(own->getMaxValue()->getDouble(), c.hi * 2.0, 1e-6);
        const auto ranges = published(tree.notifier, "range", ParamId::SEW_SCALE_X);
        // The new range must be announced exactly once, with notify set and apply cleared: what is
        // published is a range, not a value to be taken over.
        ASSERT_EQ(ranges.size(), 1u);
        EXPECT_TRUE(ranges[0].notify);
        EXPECT_FALSE(ranges[0].apply);
        EXPECT_NEAR(ranges[0].parameter->getMaxValue()->getDouble(), c.hi + 0.001, 1e-5);
    }
}

TEST(CPatternScaling, MachineRangeWithoutWidthLeavesTheUserScalesAlone)
{
    // A machine range of width 0 makes the X factor 0: the user's scale stays what it was instead
    // of becoming the pattern's scale divided by 0.
    SegmentLinkTree tree({usptest::wideSegment()});
    enterCombinationMode(*tree.combination);
    // Equal limits make the width 0, so the factor becomes 0 / 10 = 0.
    tree.combination->addControlInput(ParamId::SEW_MACHINE_RANGE_X,
                                      linkOf(usptest::rangedFloat(ParamId::SEW_MACHINE_RANGE_X, 0.0f, 0.0f, 0.0f)));
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    pattern.setProperty(usptest::rangedFloat(ParamId::SEW_PATTERN_INITIAL_WIDTH, 10.0f, 0.0f, 100.0f));
    const PARI::ParameterPtr own = usptest::rangedFloat(ParamId::SEW_PATTERN_SCALE_X, 1.5f, 0.0f, 100.0f);
    // A pattern scale of 1.5 in the temporary layer gives the synchronization something to pass
    // on; 1.5 divided by the factor 0 would be infinite.
    own->setTempValue(1.5f);
    pattern.setProperty(own);
    pattern.setProperty(usptest::rangedFloat(ParamId::SEW_PATTERN_SCALE_Y, 1.0f, 0.0f, 100.0f));
    pattern.linkScaleStateOutputs();
    pattern.linkScaleControlInputs();
    pattern.configureScaleX();
    // The precondition of the test. With any other factor the two synchronizing calls would be
    // free to rewrite the user scale, and the final check would say nothing.
    ASSERT_EQ(pattern.getScaleFactorX(), 0.0);

    const PARI::ParameterPtr user = pattern.getControlInput(ParamId::SEW_SCALE_X)->getParameter();
    // 0.7 matches neither the pattern scale 1.5 nor the start value, so finding it again after
    // both calls shows that neither has written the user scale.
    user->setTempValue(0.7f);
    pattern.synchronizeScale();
    EXPECT_TRUE(pattern.synchronizeCombinationScale());
    EXPECT_NEAR(layerValue(user, PARI::CParameter::eTemporaryLayer), 0.7, 1e-5);
}

TEST(CPatternScaling, UserScaleChangePublishesThePatternScaleOnlyWhenItChanges)
{
    struct Case {
        const char* name;
        float held;
        bool ownTemp;
        bool publishes;
    };
    // Each case sets the user scale to 0.5, which the factor 2 turns into a pattern scale of 1.0.
    // A held 0.8 differs and is published; a held 1.0 is not. The third case holds the same 1.0
    // also as a temporary value and is published all the same, so equality alone does not suppress
    // the publication.
    const Case cases[] = {
        {"another scale", 0.8f, false, true},
        {"the same scale", 1.0f, false, false},
        {"the same scale as own TEMP value", 1.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentLinkTree tree({usptest::wideSegment()});
        auto& pattern = widenedPattern(tree);
        const PARI::ParameterPtr own = usptest::rangedFloat(ParamId::SEW_PATTERN_SCALE_X, c.held, 0.0f, 100.0f);
        if (c.ownTemp) {
            own->setTempValue(c.held);
        }
        pattern.setProperty(own);
        pattern.linkScaleStateOutputs();
        pattern.linkScaleControlInputs();
        ASSERT_TRUE(pattern.configureScaleX());
        // Configuring has already published the scale range. Clearing here leaves only the calls
        // caused by the change of the user scale.
        tree.notifier.calls.clear();

        SegmentLinkTree::change(pattern.getControlInput(ParamId::SEW_SCALE_X), 0.5f);
        const auto outputs = published(tree.notifier, "state output", ParamId::SEW_PATTERN_SCALE_X);
        ASSERT_EQ(outputs.size(), c.publishes ? 1u : 0u);
        if (c.publishes) {
            // The pattern scale goes out with apply but without notify, the reverse of the flags
            // used for the range, and it is also written to the property's temporary layer.
            EXPECT_DOUBLE_EQ(usptest::currentOf(outputs[0].parameter), 1.0);
            EXPECT_FALSE(outputs[0].notify);
            EXPECT_TRUE(outputs[0].apply);
            EXPECT_DOUBLE_EQ(layerValue(own, PARI::CParameter::eTemporaryLayer), 1.0);
        }
    }
}

TEST(CPatternScaling, InvertingTheOffsetTwiceRestoresIt)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    const PARI::ParameterPtr offset = usptest::rangedFloat(ParamId::SEW_PATTERN_OFFSET_X, 0.3f, -1.0f, 1.0f);
    pattern.setProperty(offset);
    // The input starts at 0 on purpose: it ends at -0.3, so the pattern hands it the inverted
    // property value instead of turning the input's own sign.
    const PARI::ParameterPtr input = usptest::rangedFloat(ParamId::SEW_OFFSET_X, 0.0f, -1.0f, 1.0f);
    pattern.addControlInput(ParamId::SEW_OFFSET_X, linkOf(input));

    pattern.invertOffsetX();
    EXPECT_DOUBLE_EQ(layerValue(offset, PARI::CParameter::eTemporaryLayer), -0.3);
    EXPECT_DOUBLE_EQ(layerValue(input, PARI::CParameter::eTemporaryLayer), -0.3);
    pattern.invertOffsetX();
    EXPECT_DOUBLE_EQ(layerValue(offset, PARI::CParameter::eTemporaryLayer), 0.3);
    EXPECT_DOUBLE_EQ(layerValue(input, PARI::CParameter::eTemporaryLayer), 0.3);
}

// Without the property the update must neither fail nor create one. Once the property exists, the
// same call copies the input's 0.4 into its temporary layer.
TEST(CPatternScaling, ChangedOffsetNeedsTheOffsetProperty)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    const PARI::ParameterPtr input = usptest::rangedFloat(ParamId::SEW_OFFSET_X, 0.4f, -1.0f, 1.0f);
    pattern.addControlInput(ParamId::SEW_OFFSET_X, linkOf(input));
    pattern.updatePatternOffsetX();
    EXPECT_FALSE(pattern.hasProperty(ParamId::SEW_PATTERN_OFFSET_X));

    const PARI::ParameterPtr offset = usptest::rangedFloat(ParamId::SEW_PATTERN_OFFSET_X, 0.0f, -1.0f, 1.0f);
    pattern.setProperty(offset);
    pattern.updatePatternOffsetX();
    EXPECT_NEAR(layerValue(offset, PARI::CParameter::eTemporaryLayer), 0.4, 1e-6);
}

TEST(CPatternScaling, InheritedVerticalMirrorIsThePatternsExclusiveOrTheCombinations)
{
    struct Case {
        bool pattern;
        bool combination;
        bool own;
        bool inherited;
    };
    // The argument of isMirroredVertical decides whether the combination counts. With both flags
    // set the pattern alone is mirrored, but the two mirrorings cancel out once the combination is
    // included.
    const Case cases[] = {
        {false, false, false, false}, {true, false, true, true}, {false, true, false, true}, {true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pattern << c.combination);
        SegmentLinkTree tree({usptest::wideSegment()});
        usptest::setProperty(*tree.pattern, ParamId::SEW_PATTERN_MIRROR_VERTICAL, c.pattern);
        usptest::setProperty(*tree.combination, ParamId::SEW_COMBINATION_MIRROR_VERTICAL, c.combination);
        EXPECT_EQ(tree.pattern->isMirroredVertical(false), c.own);
        EXPECT_EQ(tree.pattern->isMirroredVertical(true), c.inherited);
    }
}

TEST(CPatternScaling, MirrorHandsEachSegmentTheFirstStitchOfTheNextInSewingOrder)
{
    ProbeTree tree({"A", "B", "C"});
    tree.thePattern().mirrorVertical(0.0, 0.0, false, false);
    // Each segment gets the first stitch of its successor, and the last one wraps round to the
    // first: A gets B's (2, 20), B gets C's (3, 30) and C gets A's (1, 10). The zeros passed in do
    // not appear in any entry.
    EXPECT_EQ(segmentProbeLog(), (std::vector<std::string>{"A 2 20 10", "B 3 30 10", "C 1 10 10"}));
    EXPECT_TRUE(tree.thePattern().isMirroredVerticallyNow());

    segmentProbeLog().clear();
    tree.thePattern().mirrorVertical(0.0, 0.0, false, false);
    // The second call walks the segments in the opposite order, as the first has turned the sewing
    // direction round. C now comes first and gets B's (2, 20), B gets A's (1, 10), and A, now
    // last, wraps to C's (3, 30). The mirrored flag is set for C alone, the first in this order.
    EXPECT_EQ(segmentProbeLog(), (std::vector<std::string>{"C 2 20 11", "B 1 10 10", "A 3 30 10"}));
    EXPECT_FALSE(tree.thePattern().isMirroredVerticallyNow());
}

TEST(CPatternScaling, MirrorTablesGrowWithTheSegments)
{
    std::vector<std::string> titles;
    for (int index = 0; index < 60; ++index) {
        titles.push_back("S" + std::to_string(index));
    }
    // The plain pointers point into the strings, so they are collected in a second loop after the
    // last push_back; a vector that grows later would move the strings and leave the pointers
    // dangling.
    std::vector<const char*> names;
    for (const std::string& title : titles) {
        names.push_back(title.c_str());
    }
    ProbeTree tree(names);
    tree.thePattern().mirrorVertical(0.0, 0.0, false, false);
    ASSERT_EQ(segmentProbeLog().size(), 60u);
    // S58 is followed by S59, the sixtieth segment, whose action lies at X 60 and Y 600. S59 wraps
    // to S0 at (1, 10), so the end of a long list is handled like that of a short one.
    EXPECT_EQ(segmentProbeLog()[58], "S58 60 600 10");
    EXPECT_EQ(segmentProbeLog()[59], "S59 1 10 10");
}

// ---- Links and reactions ----

TEST(CPatternLinks, RepeatCountInCombinationModeStartsAtOne)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    enterCombinationMode(*tree.combination);
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    // The count starts at 4 so that the 1 found afterwards must come from linking, which in
    // combination mode overwrites both the user and the temporary layer.
    const PARI::ParameterPtr count = usptest::rangedLong(ParamId::SEW_PATTERN_REPEAT_COUNT, 4, 0, 99);
    pattern.setProperty(count);
    ASSERT_TRUE(pattern.linkRepeatCount());
    EXPECT_EQ(count->getValue(PARI::CParameter::eUserLayer, false)->getLong(), 1);
    EXPECT_EQ(count->getValue(PARI::CParameter::eTemporaryLayer, false)->getLong(), 1);
    EXPECT_DOUBLE_EQ(usptest::linkValue(pattern.getStateOutput(ParamId::SEW_PATTERN_REPEAT_REMAINDER)), 1.0);
    EXPECT_FALSE(pattern.getMyRepeatCondition().isNull());
}

TEST(CPatternLinks, ChangedRepeatCountMovesTheRemainder)
{
    struct Case {
        std::int32_t last;
        std::int32_t remainder;
        std::int32_t count;
        std::int32_t moved;
    };
    // The remainder moves by the difference of the counts: 3 + (7 - 5) = 5 and 4 + (3 - 4) = 3.
    // From 7 to 2 it would be 5 - 5 = 0 but is held at 1, so a count above 0 leaves at least one
    // repeat. A count of 0 gives the remainder 0.
    const Case cases[] = {{5, 3, 7, 5}, {7, 5, 2, 1}, {7, 5, 0, 0}, {4, 4, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.last << " " << c.remainder << " -> " << c.count);
        SegmentLinkTree tree({usptest::wideSegment()});
        auto& pattern = static_cast<CPattern&>(*tree.pattern);
        pattern.setProperty(usptest::rangedLong(ParamId::SEW_PATTERN_REPEAT_COUNT, c.last, 0, 99));
        const PARI::ParameterPtr breakAtEnd = usptest::rangedLong(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END, 1, 0, 1);
        const USP::OperandPtr breakLink = linkOf(breakAtEnd);
        tree.combination->addControlInput(ParamId::SEW_PATTERN_TEMPORARY_BREAK_AT_END, breakLink);
        ASSERT_TRUE(pattern.linkRepeatCount());
        // Linking creates the remainder output, so the case's remainder can be put into it only
        // afterwards. It stands for a pattern partly sewn: 5 left of 7, for example.
        pattern.getStateOutput(ParamId::SEW_PATTERN_REPEAT_REMAINDER)->getParameter()->setTempValue(c.remainder);
        tree.notifier.calls.clear();

        SegmentLinkTree::change(pattern.getControlInput(ParamId::SEW_PATTERN_REPEAT_COUNT), c.count);
        const auto outputs = published(tree.notifier, "state output", ParamId::SEW_PATTERN_REPEAT_REMAINDER);
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_EQ(usptest::currentOf(outputs[0].parameter), c.moved);
        EXPECT_TRUE(outputs[0].notify && outputs[0].apply && outputs[0].unpositioned);
        EXPECT_EQ(published(tree.notifier, "state output changed", ParamId::SEW_PATTERN_REPEAT_REMAINDER).size(), 1u);
        // A changed count also withdraws the temporary break at the end, which is found on the
        // combination and stood at 1.
        EXPECT_EQ(usptest::currentOf(breakAtEnd), 0.0);
        // The new count becomes the last one, so a further change is measured from here and not
        // from the count at linking.
        EXPECT_EQ(usptest::currentOf(pattern.getLastRepeatCount()), c.count);
    }
}

TEST(CPatternLinks, SiblingIndexOfASingleSegmentPatternZooms)
{
    struct Case {
        const char* name;
        std::int32_t sibling; // -1: the property without value
        int segments;
        double zoom; // NaN: no zoom input
    };
    // NaN marks the case without a zoom input, as any real number could be a zoom. It compares
    // unequal even to itself, which is why the check below uses std::isnan.
    const double none = std::nan("");
    // The zoom input appears for a single segment and not for two. Its value is 0.67 for the
    // second sibling, and 1.0 both for the first sibling and when the property has no value.
    const Case cases[] = {{"second sibling", 1, 1, 0.67},
                          {"first sibling", 0, 1, 1.0},
                          {"two segments", 1, 2, none},
                          {"no value", -1, 1, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentLinkTree tree(
            std::vector<usptest::SegmentLists>(static_cast<std::size_t>(c.segments), usptest::wideSegment()));
        auto& pattern = static_cast<CPattern&>(*tree.pattern);
        const PARI::ParameterPtr sibling = usptest::rangedLong(ParamId::SEW_PATTERN_SIBLING_INDEX, 0, 0, 1);
        if (c.sibling >= 0) {
            sibling->setTempValue(c.sibling);
        } else {
            // A null default takes away the value the helper gave the parameter. The property
            // itself stays, which differs from having no sibling index at all.
            sibling->setDefaultValue(PARI::VariantPtr());
        }
        pattern.setProperty(sibling);
        ASSERT_TRUE(pattern.linkPatternProperties());
        // The sibling index is linked in every case, also where no zoom follows from it.
        EXPECT_FALSE(pattern.getControlInput(ParamId::SEW_PATTERN_SIBLING_INDEX).isNull());
        const USP::OperandPtr zoom = pattern.getControlInput(ParamId::SEW_ZOOM_X);
        if (std::isnan(c.zoom)) {
            EXPECT_TRUE(zoom.isNull());
        } else {
            ASSERT_FALSE(zoom.isNull());
            EXPECT_NEAR(usptest::linkValue(zoom), c.zoom, 1e-6);
        }
    }
}

TEST(CPatternLinks, MissingTaperingInputsBecomePropertiesLinkedTheNextTime)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    usptest::setProperty(pattern, ParamId::SEW_TAPERING_IS_ACTIVE, true);
    // The first call finds no angle or other tapering input. It reports three warnings, adds
    // properties with default values and still returns true; the angle property holds 45 within 1
    // to 89 but is not linked yet.
    ASSERT_TRUE(pattern.linkTapering());
    const PARI::ParameterPtr angle = pattern.getProperty(ParamId::SEW_PATTERN_TAPERING_ANGLE);
    ASSERT_FALSE(angle.isNull());
    EXPECT_DOUBLE_EQ(usptest::currentOf(angle), 45.0);
    EXPECT_DOUBLE_EQ(angle->getMinValue()->getDouble(), 1.0);
    EXPECT_DOUBLE_EQ(angle->getMaxValue()->getDouble(), 89.0);
    EXPECT_TRUE(pattern.getControlInput(ParamId::SEW_PATTERN_TAPERING_ANGLE).isNull());
    EXPECT_EQ(tree.errors.reports,
              (std::vector<std::string>{"warning 2 302 C || P", "warning 2 303 C || P", "warning 2 304 C || P"}));

    // The properties made by the first call are now found and linked, and the count of reports
    // stays at 3, so the warnings do not repeat.
    ASSERT_TRUE(pattern.linkTapering());
    EXPECT_FALSE(pattern.getControlInput(ParamId::SEW_PATTERN_TAPERING_ANGLE).isNull());
    EXPECT_EQ(tree.errors.reports.size(), 3u);
}

TEST(CPatternLinks, OverallLengthIsTheHeightTimesThePatternScale)
{
    // The steps along Y add up to 6.172 + 6.172 = 12.344, and twice that is 24.688. The expected
    // 24.68 has the third decimal dropped, so the length is kept in hundredths.
    SegmentLinkTree tree({usptest::SegmentLists{{0.0f, 1.0f, -1.0f}, {0.0f, 6.172f, 6.172f}}});
    enterCombinationMode(*tree.combination);
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    usptest::setProperty(pattern, ParamId::SEW_PATTERN_SCALE_Y, 2.0f);
    ASSERT_TRUE(pattern.linkProperties());
    EXPECT_NEAR(usptest::linkValue(pattern.getControlInput(ParamId::SEW_PATTERN_OVERALL_LENGTH)), 24.68, 1e-5);
}

TEST(CPatternLinks, UnlinkingLeavesOnlyTheSiblingIndexAndTheZoom)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    enterCombinationMode(*tree.combination);
    auto& pattern = static_cast<CPattern&>(*tree.pattern);
    const std::uint16_t owned[] = {
        ParamId::SEW_PATTERN_REPEAT_COUNT,
        ParamId::SEW_TAPERING_IS_ACTIVE,
        ParamId::SEW_PATTERN_TAPERING_ANGLE,
        ParamId::SEW_STITCH_COUNTER_IS_ACTIVE,
        ParamId::SEW_MANUAL_IS_ACTIVE,
        ParamId::SEW_INSERT_SECURING_STITCHES,
        ParamId::SEW_LMS_IS_ACTIVE,
        ParamId::SEW_PATTERN_MIRROR_HORIZONTAL,
        ParamId::SEW_PATTERN_ORIENTATION_ANGLE,
        ParamId::SEW_SKIP_STITCHES_COUNT,
        ParamId::SEW_PATTERN_TYPE,
    };
    for (std::uint16_t id : owned) {
        pattern.setProperty(usptest::rangedLong(id, 1, 0, 99));
    }
    pattern.setProperty(usptest::rangedLong(ParamId::SEW_PATTERN_MIRROR_VERTICAL, 0, 0, 1));
    pattern.setProperty(usptest::rangedLong(ParamId::SEW_PATTERN_SIBLING_INDEX, 1, 0, 1));
    // This property holds text, so it cannot go through the loop above, which gives each id a
    // whole number.
    pattern.setProperty(PARI::ParameterPtr(new PARI::CParameter(
        ParamId::KVD_PRESSER_FOOT_RECOMMENDATION, PARI::VariantPtr(new PARI::CVariant(std::string("5A"))))));
    ASSERT_TRUE(pattern.linkProperties());
    ASSERT_TRUE(pattern.postProcess());
    // Confirms that linking really made a scale input; otherwise its absence after unlinking would
    // prove nothing.
    ASSERT_FALSE(pattern.getControlInput(ParamId::SEW_SCALE_X).isNull());

    pattern.unlinkProperties();
    PARI::CParamIdKeySet inputs;
    pattern.acquireControlInputKeys(inputs, false);
    std::vector<std::int32_t> left;
    inputs.toVector(left);
    // The zoom exists here because the tree has one segment and the sibling index is 1. Everything
    // else that linking and postProcess added to the pattern must be gone, and the comparison also
    // fixes the order of the two keys.
    EXPECT_EQ(left, (std::vector<std::int32_t>{ParamId::SEW_PATTERN_SIBLING_INDEX, ParamId::SEW_ZOOM_X}));
    PARI::CParamIdKeySet outputs;
    pattern.acquireStateOutputKeys(outputs, false);
    std::vector<std::int32_t> stillPublished;
    outputs.toVector(stillPublished);
    EXPECT_TRUE(stillPublished.empty());
    EXPECT_TRUE(pattern.getMyRepeatCondition().isNull());
    USP::OperandPtr scaler;
    pattern.getScalerX(scaler);
    EXPECT_TRUE(scaler.isNull());
}

TEST(CPatternLinks, ObservedMachineLinksAreWithdrawnByUnlinkingAndDestruction)
{
    for (const bool unlink : {true, false}) {
        SCOPED_TRACE(unlink ? "unlinked" : "destroyed");
        // These handles live outside the inner block and keep both links alive after the tree is
        // gone, so their observers can still be counted. A pattern that stayed registered would
        // leave a link pointing at a destroyed observer.
        USP::OperandPtr sewable;
        USP::OperandPtr mode;
        {
            SegmentLinkTree tree({usptest::wideSegment()});
            enterCombinationMode(*tree.combination);
            sewable = tree.combination->getStateOutput(ParamId::SEW_RANGE_SEWABLE);
            mode = tree.combination->getControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
            auto& pattern = static_cast<CPattern&>(*tree.pattern);
            ASSERT_TRUE(pattern.linkProperties());
            ASSERT_TRUE(pattern.postProcess());
            EXPECT_EQ(observersOf(sewable), 1u);
            EXPECT_EQ(observersOf(mode), 1u);
            if (unlink) {
                pattern.unlinkProperties();
                EXPECT_EQ(observersOf(sewable), 0u);
            }
        }
        EXPECT_EQ(observersOf(sewable), 0u);
        EXPECT_EQ(observersOf(mode), 0u);
    }
}

// ---- Tapering and length recording ----

TEST(CPatternTapering, RoundToUnit)
{
    struct Case {
        double length;
        double unit;
        bool upward;
        double rounded;
        double remainder;
    };
    // Rounding goes to the nearest multiple: 10 becomes 9 with 1 left, 11 becomes 12 with -1.
    // Length and remainder together give the old length. Rounding upward moves even an exact
    // multiple on by a whole unit, 9 to 12 with -3. A unit of 0 leaves both values untouched.
    const Case cases[] = {{10, 3, false, 9, 1}, {11, 3, false, 12, -1}, {9, 3, true, 12, -3}, {10, 0, false, 10, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " " << c.unit << " " << c.upward);
        double length = c.length;
        double unit = c.unit;
        // The preset 7 is no result of the other cases, so it shows that the call with unit 0 does
        // not write the remainder.
        double remainder = 7.0;
        CPattern::roundToUnit(length, unit, remainder, c.upward);
        EXPECT_DOUBLE_EQ(length, c.rounded);
        EXPECT_DOUBLE_EQ(remainder, c.remainder);
    }
}

TEST(CPatternTapering, AngleGoesToTheIntroTheFinishReversedAndAFourth)
{
    struct Case {
        const char* name;
        std::vector<const char*> segments;
        std::vector<int> unprocessed;
        std::vector<std::string> log;
    };
    // The first segment gets the angle, the third the negated angle and a fourth the angle again;
    // the second gets none. If the finish is not processed even the intro gets nothing, so both
    // are checked before the first angle is handed out.
    const Case cases[] = {
        {"three", {"A", "B", "C"}, {}, {"A angle 30", "C angle -30"}},
        {"four", {"A", "B", "C", "D"}, {}, {"A angle 30", "C angle -30", "D angle 30"}},
        {"intro not processed", {"A", "B", "C"}, {0}, {}},
        {"finish not processed", {"A", "B", "C"}, {2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTree tree(c.segments, c.unprocessed);
        tree.pattern->addControlInput(ParamId::SEW_PATTERN_TAPERING_ANGLE,
                                      linkOf(usptest::makeParameter(ParamId::SEW_PATTERN_TAPERING_ANGLE, 30.0f)));
        tree.thePattern().updatePatternTaperingAngle();
        EXPECT_EQ(segmentProbeLog(), c.log);
    }
}

TEST(CPatternTapering, LengthSplitsIntoWholeStitchPeriods)
{
    struct Case {
        const char* name;
        float total;
        bool counter;
        double middle;
        double counted; // NaN: no counter
    };
    const double none = std::nan("");
    // Intro and finish of 10 are rounded up to 12, four periods of 3. Of 100, 76 remain, which
    // becomes 75, fifteen periods of 5. With a total of 20 the rest is 20 - 24 = -4, and the
    // middle still gets one period, 5.
    const Case cases[] = {
        {"segment length", 100.0f, false, 75.0, none},
        {"millimetre counter", 100.0f, true, 75.0, 70.1},
        {"shorter than intro and finish", 20.0f, false, 5.0, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTree tree({"3", "5", "3"});
        tree.pattern->addControlInput(ParamId::SEW_PATTERN_TAPERING_LENGTH,
                                      linkOf(usptest::makeParameter(ParamId::SEW_PATTERN_TAPERING_LENGTH, c.total)));
        for (std::int32_t index : {0, 2}) {
            tree.segment(index).addControlInput(ParamId::SEW_SEGMENT_LENGTH,
                                                linkOf(usptest::makeParameter(ParamId::SEW_SEGMENT_LENGTH, 10.0f)));
        }
        const std::uint16_t middleId = c.counter ? ParamId::SEW_MM_COUNTER_AMOUNT : ParamId::SEW_SEGMENT_LENGTH;
        const PARI::ParameterPtr middle = usptest::makeParameter(middleId, 1.0f);
        // The same parameter serves as property and as input, so what the update stores in the
        // middle segment can be read from this one pointer.
        tree.segment(1).setProperty(middle);
        tree.segment(1).addControlInput(middleId, linkOf(middle));

        tree.thePattern().updateTaperingLength();
        const auto values = published(tree.notifier, "value", middleId);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_DOUBLE_EQ(usptest::currentOf(values[0].parameter), c.middle);
        EXPECT_TRUE(values[0].notify && values[0].apply && values[0].unpositioned);
        if (!std::isnan(c.counted)) {
            // With the counter the middle segment itself holds 70.1, which is 75 less one period
            // of 5 plus 0.1, while the published value is the full 75.
            EXPECT_NEAR(usptest::currentOf(middle), c.counted, 1e-5);
        }
    }
}

TEST(CPatternTapering, LengthOfAPatternWithoutIntroMiddleAndFinishDoesNothing)
{
    // Length and middle parameter are set up as for a full pattern, so it is the missing third
    // segment alone that keeps the update from publishing anything.
    ProbeTree tree({"3", "5"});
    tree.pattern->addControlInput(ParamId::SEW_PATTERN_TAPERING_LENGTH,
                                  linkOf(usptest::makeParameter(ParamId::SEW_PATTERN_TAPERING_LENGTH, 100.0f)));
    const PARI::ParameterPtr middle = usptest::makeParameter(ParamId::SEW_SEGMENT_LENGTH, 1.0f);
    tree.segment(1).setProperty(middle);
    tree.segment(1).addControlInput(ParamId::SEW_SEGMENT_LENGTH, linkOf(middle));
    tree.thePattern().updateTaperingLength();
    EXPECT_TRUE(tree.notifier.calls.empty());
}

TEST(CPatternTapering, LengthControlModePublishesWhetherTheRecordingIsFinished)
{
    struct Case {
        std::int32_t mode;
        int publications;
        bool finished;
    };
    // Three outcomes are covered: modes 2, 5 and 6 publish that the recording is not finished,
    // modes 0 and 3 that it is, and mode 4 publishes nothing.
    const Case cases[] = {{2, 1, false}, {5, 1, false}, {6, 1, false}, {4, 0, false}, {0, 1, true}, {3, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SegmentLinkTree tree({usptest::wideSegment()});
        auto& pattern = static_cast<CPattern&>(*tree.pattern);
        // The pattern has to be linked before the mode changes, since linking makes it react to
        // the combination's mode link. The log is cleared next so that only the reaction is
        // counted.
        ASSERT_TRUE(pattern.linkLengthMeasurement());
        tree.notifier.calls.clear();
        SegmentLinkTree::change(tree.combination->getControlInput(ParamId::SEW_LENGTH_CONTROL_MODE), c.mode);
        const auto outputs = published(tree.notifier, "state output", ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED);
        ASSERT_EQ(outputs.size(), static_cast<std::size_t>(c.publications));
        if (c.publications == 1) {
            EXPECT_EQ(usptest::currentOf(outputs[0].parameter), c.finished ? 1.0 : 0.0);
        }
    }
}

TEST(CPatternTapering, LastCounterSequenceFinishesTheRecording)
{
    struct Case {
        std::int32_t mode;
        std::int32_t left;
        int publications;
        bool finished;
    };
    // Modes 2 and 6 publish finished once no sequence is left. With one left, mode 6 publishes
    // that it is not finished, and mode 5 publishes nothing even at 0.
    const Case cases[] = {{2, 0, 1, true}, {6, 0, 1, true}, {6, 1, 1, false}, {5, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.left);
        SegmentLinkTree tree({usptest::wideSegment(), usptest::wideSegment()});
        tree.mode->setTempValue(c.mode);
        auto& pattern = static_cast<CPattern&>(*tree.pattern);
        usptest::setProperty(pattern, ParamId::SEW_STITCH_COUNTER_IS_ACTIVE, true);
        // Each segment with a segment change and a stitch amount counts as one sequence, so
        // linking starts the number at 2. The changes to 1 or 0 below then stand for one or both
        // being done.
        for (std::int32_t index : {0, 1}) {
            usptest::setProperty(tree.segment(index), ParamId::SEW_SEGMENT_CHANGE, true);
            usptest::setProperty(tree.segment(index), ParamId::SEW_STITCH_COUNTER_AMOUNT, std::int32_t{5});
        }
        ASSERT_TRUE(pattern.linkCounterProgramming());
        const USP::OperandPtr sequences = pattern.getControlInput(ParamId::SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES);
        ASSERT_DOUBLE_EQ(usptest::linkValue(sequences), 2.0);
        tree.notifier.calls.clear();
        SegmentLinkTree::change(sequences, c.left);
        const auto outputs = published(tree.notifier, "state output", ParamId::SEW_RECORDING_OF_PATTERN_IS_FINISHED);
        ASSERT_EQ(outputs.size(), static_cast<std::size_t>(c.publications));
        if (c.publications == 1) {
            EXPECT_EQ(usptest::currentOf(outputs[0].parameter), c.finished ? 1.0 : 0.0);
        }
    }
}

// The segment's reaction to a segment change in millimetre-counter mode has the pattern count its
// tapering length from the recorded middle.
TEST(CPatternTapering, SegmentChangeInMillimetreModeUpdatesThePatternLength)
{
    ProbeTree tree({"3", "5", "3"});
    tree.combination->addControlInput(ParamId::SEW_LENGTH_CONTROL_MODE,
                                      linkOf(usptest::rangedLong(ParamId::SEW_LENGTH_CONTROL_MODE, 6, 0, 10)));
    tree.pattern->addControlInput(ParamId::SEW_TAPERING_IS_ACTIVE,
                                  linkOf(usptest::makeParameter(ParamId::SEW_TAPERING_IS_ACTIVE, true)));
    // 40 is not the length the recorded parts add up to, so the published 39 must have been
    // counted anew.
    tree.pattern->addControlInput(ParamId::SEW_PATTERN_TAPERING_LENGTH,
                                  linkOf(usptest::makeParameter(ParamId::SEW_PATTERN_TAPERING_LENGTH, 40.0f)));
    for (std::int32_t index : {0, 2}) {
        tree.segment(index).addControlInput(ParamId::SEW_SEGMENT_LENGTH,
                                            linkOf(usptest::makeParameter(ParamId::SEW_SEGMENT_LENGTH, 10.0f)));
    }
    // The recorded length is read from this state output of the middle segment and replaces what
    // the pattern length would otherwise leave for the middle.
    tree.segment(1).addStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP,
                                   linkOf(usptest::makeParameter(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP, 12.0f)));
    tree.segment(1).addControlInput(ParamId::SEW_SEGMENT_CHANGE,
                                    linkOf(usptest::makeParameter(ParamId::SEW_SEGMENT_CHANGE, true)));

    // The reaction is called directly with the id, without changing the parameter, so the flag and
    // all the other links must already be in place. The middle segment passes the work on to its
    // pattern, which adds 12 + 15 + 12 = 39.
    tree.segment(1).onControlLinkChanged(ParamId::SEW_SEGMENT_CHANGE);
    const auto lengths = published(tree.notifier, "value", ParamId::SEW_PATTERN_TAPERING_LENGTH);
    ASSERT_EQ(lengths.size(), 1u);
    // Intro and finish 10 rounded up to 12, the recorded 12 rounded up to 15.
    EXPECT_DOUBLE_EQ(usptest::currentOf(lengths[0].parameter), 39.0);
}

} // namespace
