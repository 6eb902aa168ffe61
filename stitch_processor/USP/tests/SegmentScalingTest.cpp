/*
 * Links small segment trees and checks the numbers that come out: design factors, permitted scale
 * ranges, scaler operands and the calls recorded by a notifier. Where linking is tested, the
 * sewable range, properties and pattern inputs are set first, because tree.link(0) computes the
 * ranges and copies the values. After that, properties, control inputs and operands follow one
 * another, so a test can change one side and read the other. The design factor joins the two
 * scales: the segment's scale is the machine's scale times that factor. The tests of vertical
 * mirroring and of the design range work on trees that are not linked.
 */
#include "stitch_processor/USP/elements/CSegment.h"

#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USP/tests/SegmentLinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using usptest::SegmentLinkTree;
namespace ParamId = USP::ParamId;

// One row of the X range test. A negative limit means that the property is not set at all, which
// differs from a limit of 0; lo and hi are the range expected on the SEW_SCALE_X parameter after
// linking.
struct ScaleRangeCase {
    const char* name;
    float sewableMin;
    float sewableMax;
    float scaleMaximum;       // below 0: the property that linking adds
    float restrictionMaximum; // below 0: no restriction
    double lo;
    double hi;
};

TEST(CSegmentScaling, ScaleXRangeFollowsTheMachineTheSewableRangeAndTheLimits)
{
    // The maximum is the sewable width over the machine width of 9. For -2.75 to 2.75 that is 5.5
    // / 9 = 0.6111, expected as 0.611, so this quotient keeps three decimals. A width of 12 would
    // give 1.33 and is held at 1.0. The restriction of 3 gives 3 / 9 = 0.33333 and has to keep its
    // further decimals: 0.333 would miss the tolerance of 1e-5.
    const ScaleRangeCase cases[] = {
        {"sewable range narrower than the machine", -2.75f, 2.75f, -1.0f, -1.0f, 0.0, 0.611},
        {"sewable range wider than the machine", -6.0f, 6.0f, -1.0f, -1.0f, 0.0, 1.0},
        {"scale maximum limits the sewable width first", -4.5f, 4.5f, 0.5f, -1.0f, 0.0, 0.5},
        {"restriction lowers the maximum unrounded", -4.5f, 4.5f, -1.0f, 3.0f, 0.0, 3.0 / 9.0},
    };
    for (const ScaleRangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree per row keeps the limits of one case from reaching the next.
        SegmentLinkTree tree({usptest::wideSegment()});
        // The sewable range has to be in place before link, which derives the scale range from it.
        tree.sewable->setMinValue(PARI::VariantPtr(new PARI::CVariant(c.sewableMin)));
        tree.sewable->setMaxValue(PARI::VariantPtr(new PARI::CVariant(c.sewableMax)));
        USP::CSegment& segment = tree.segment(0);
        // A skipped row leaves the property absent, so the path on which linking adds it is
        // covered too.
        if (c.scaleMaximum >= 0.0f) {
            segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_SCALE_X, 0.5f, 0.0f, c.scaleMaximum));
        }
        if (c.restrictionMaximum >= 0.0f) {
            segment.setProperty(
                usptest::rangedFloat(ParamId::SEW_SCALE_X_RESTRICTION, 0.0f, 0.0f, c.restrictionMaximum));
        }
        // The rows below dereference parameters that linking sets up, so a failed link ends the
        // test here and prints the errors reported by the tree.
        ASSERT_TRUE(tree.link(0)) << ::testing::PrintToString(tree.errors.reports);

        EXPECT_DOUBLE_EQ(segment.getDesignFactorX(), 1.0); // machine width 9 over pattern width 9
        const PARI::ParameterPtr scale = segment.getControlInput(ParamId::SEW_SCALE_X)->getParameter();
        // Float parameters keep five decimals.
        EXPECT_NEAR(scale->getMinValue()->getDouble(), c.lo, 1e-5);
        EXPECT_NEAR(scale->getMaxValue()->getDouble(), c.hi, 1e-5);
        // With a design factor of 1.0 the segment's own scale and the machine's scale share one
        // upper limit, so the same hi fits both. With another factor the two would differ, as the
        // Y tests show.
        const PARI::ParameterPtr segmentScale = segment.getStateOutput(ParamId::SEW_SEGMENT_SCALE_X)->getParameter();
        EXPECT_NEAR(segmentScale->getMaxValue()->getDouble(), c.hi, 1e-5);
        // The machine learns the range through a clone: notify, not applied.
        const auto& calls = tree.notifier.calls;
        // Linking records several kinds of calls, so the range call is picked by operation and id,
        // not by its position in the list.
        auto published = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
            return call.operation == "range" && call.id == ParamId::SEW_SCALE_X;
        });
        // Must stay an ASSERT: the iterator is dereferenced below, and it equals end() when no
        // range was published.
        ASSERT_NE(published, calls.end());
        EXPECT_NE(published->parameter.get(), scale.get());
        EXPECT_TRUE(published->notify);
        EXPECT_FALSE(published->apply);
        EXPECT_TRUE(published->unpositioned);
        // The clone has to carry the new maximum already, so it must be taken after the range is
        // set; a clone taken earlier would publish the old limit.
        EXPECT_NEAR(published->parameter->getMaxValue()->getDouble(), c.hi, 1e-5);
    }
}

// The pattern extent of 3 and the measure of 6 give a factor of 2. The segment's scale of 1.0 then
// reaches the machine as 1.0 / 2 = 0.5, and a machine scale of 1.0 corresponds to a segment scale
// of 2.0.
TEST(CSegmentScaling, ScaleYRangeComesFromTheScaleMeasureOverThePatternExtent)
{
    // The measure has to be known when link computes the factor. Without one the factor is 1.0, as
    // the test without a scale measure shows.
    usptest::deliverScaleMeasureY(6.0f);
    SegmentLinkTree tree({usptest::wideSegment()});
    tree.pattern->setProperty(usptest::rangedFloat(ParamId::SEW_PATTERN_EXTREMA_Y, 3.0f, 0.0f, 100.0f));
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_SCALE_Y, 1.0f, 0.0f, 100.0f));
    ASSERT_TRUE(tree.link(0));

    EXPECT_DOUBLE_EQ(segment.getDesignFactorY(), 2.0); // measure 6 over extent 3
    const PARI::ParameterPtr property = segment.getProperty(ParamId::SEW_SEGMENT_SCALE_Y);
    EXPECT_NEAR(property->getMinValue()->getDouble(), 0.0, 1e-6);
    EXPECT_NEAR(property->getMaxValue()->getDouble(), 2.0, 1e-6); // hi 1.0 (clamped from 1.5) x 2
    const PARI::ParameterPtr machine = segment.getControlInput(ParamId::SEW_SCALE_Y)->getParameter();
    // The machine's limit is 1.001, while the property's limit of 2.0 is exactly 1.0 x 2. The
    // tolerance of 1e-6 makes the extra 0.001 part of the expected result, not a rounding
    // allowance.
    EXPECT_NEAR(machine->getMaxValue()->getDouble(), 1.001, 1e-6);
    // The segment's scale 1.0 is the machine's 0.5.
    EXPECT_NEAR(usptest::currentOf(machine), 0.5, 1e-6);
    // Scaler Y reads the segment scale.
    USP::OperandPtr scaler;
    // getScalerY hands the operand back through its argument. The expected value is the segment's
    // 1.0 and not the machine's 0.5, so the design factor must not be applied a second time here.
    segment.getScalerY(scaler);
    EXPECT_NEAR(usptest::operandValue(scaler), 1.0, 1e-9);
}

// Without the pattern's Y extrema the segment's own largest Y step is the extent its scale refers
// to: the machine's Y scale times the measure is the stitch length as sewn, and the range lets
// the stitch grow up to the measure. (A fixed extent of 0.1 mm gave every stitch a scale of a
// sixtieth and let it grow to 60 times its length.)
TEST(CSegmentScaling, WithoutPatternExtremaTheScaleYRefersToTheSegmentsOwnExtent)
{
    usptest::deliverScaleMeasureY(6.0f);
    // A straight stitch: the start point and one stitch of 2.5 mm.
    SegmentLinkTree tree({usptest::SegmentLists{{0.0f, 0.0f}, {0.0f, 2.5f}}});
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_SCALE_Y, 1.0f, 0.0f, 100.0f));
    ASSERT_TRUE(tree.link(0));

    EXPECT_DOUBLE_EQ(segment.getDesignFactorY(), 2.4); // measure 6 over extent 2.5
    const PARI::ParameterPtr machine = segment.getControlInput(ParamId::SEW_SCALE_Y)->getParameter();
    // The machine's scale is 1 / 2.4 = 0.416667. Kept to five decimals it is 0.41667, and times 6
    // that is 2.50002, which is why the tolerance is 1e-4 and not 1e-6.
    EXPECT_NEAR(usptest::currentOf(machine) * 6.0, 2.5, 1e-4);
    EXPECT_NEAR(machine->getMaxValue()->getDouble(), 1.001, 1e-6);
    const PARI::ParameterPtr property = segment.getProperty(ParamId::SEW_SEGMENT_SCALE_Y);
    // A machine scale of 1.0 is a segment scale of 2.4, and 2.4 x 2.5 mm is the measure of 6 mm.
    EXPECT_NEAR(property->getMaxValue()->getDouble(), 2.4, 1e-6); // 6 mm at most
    USP::OperandPtr scaler;
    segment.getScalerY(scaler);
    EXPECT_NEAR(usptest::operandValue(scaler), 1.0, 1e-9); // sewn as drawn
}

// The segment must link without a measure. The factor falls back to 1.0, the Y range stays 0 to 1,
// and the missing measure shows up as a trace line instead of a failed link.
TEST(CSegmentScaling, WithoutAScaleMeasureTheYRangeStaysAndNoInfinityReachesAParameter)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    // The capture has to exist before link, as the message is written during linking.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    ASSERT_TRUE(tree.link(0));
    USP::CSegment& segment = tree.segment(0);
    EXPECT_DOUBLE_EQ(segment.getDesignFactorY(), 1.0);
    const PARI::ParameterPtr machine = segment.getControlInput(ParamId::SEW_SCALE_Y)->getParameter();
    EXPECT_DOUBLE_EQ(machine->getMinValue()->getDouble(), 0.0);
    EXPECT_DOUBLE_EQ(machine->getMaxValue()->getDouble(), 1.0);
    // Checked apart from the limits, because a division by a missing measure or extent would show
    // in the current value even where the range looks right.
    EXPECT_TRUE(std::isfinite(usptest::currentOf(machine)));
    EXPECT_NE(trace.text().find("no SEW_SCALE_MEASURE_Y"), std::string::npos) << trace.text();
    // No call of any kind may name SEW_SCALE_Y: an unchanged range is not announced to the
    // machine.
    for (const auto& call : tree.notifier.calls) {
        EXPECT_NE(call.id, ParamId::SEW_SCALE_Y) << call.operation;
    }
}

// The scaler is the segment's scale times -1 for a set mirror flag of the segment or the pattern,
// times the zoom. In the last row that is 0.5 x -1 x 2 = -1.0; with both mirrors set the signs
// cancel and 0.5 remains.
TEST(CSegmentScaling, ScalerXMultipliesTheMirrorFactorsAndTheZoom)
{
    struct Case {
        const char* name;
        bool segmentMirrored;
        bool patternMirrored;
        float zoom; // 0: none
        double scaler;
    };
    const Case cases[] = {
        {"plain", false, false, 0.0f, 0.5},
        {"segment mirrored", true, false, 0.0f, -0.5},
        {"segment and pattern mirrored cancel", true, true, 0.0f, 0.5},
        {"pattern zoom", false, true, 2.0f, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentLinkTree tree({usptest::wideSegment()});
        USP::CSegment& segment = tree.segment(0);
        segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_SCALE_X, 0.5f, 0.0f, 100.0f));
        usptest::setProperty(segment, ParamId::SEW_SEGMENT_MIRROR_HORIZONTAL, c.segmentMirrored);
        // Mirror and zoom belong to the pattern, although the segment's scaler multiplies them in.
        // They are added before link and postProcess, and the scaler is fetched after both.
        tree.pattern->addControlInput(
            ParamId::SEW_PATTERN_MIRROR_HORIZONTAL,
            SegmentLinkTree::link(usptest::makeParameter(ParamId::SEW_PATTERN_MIRROR_HORIZONTAL, c.patternMirrored)));
        // A zoom of 0 stands for no zoom input at all, so the first three rows also check that a
        // missing zoom leaves the product unchanged.
        if (c.zoom > 0.0f) {
            tree.pattern->addControlInput(ParamId::SEW_ZOOM_X,
                                          SegmentLinkTree::link(usptest::makeParameter(ParamId::SEW_ZOOM_X, c.zoom)));
        }
        ASSERT_TRUE(tree.link(0));
        ASSERT_TRUE(segment.postProcess());
        USP::OperandPtr scaler;
        segment.getScalerX(scaler);
        EXPECT_NEAR(usptest::operandValue(scaler), c.scaler, 1e-6);
        // The operands follow a later change without being rebuilt.
        SegmentLinkTree::change(segment.getControlInput(ParamId::SEW_SEGMENT_MIRROR_HORIZONTAL), !c.segmentMirrored);
        // Flipping the segment's mirror turns the sign in all rows. Where both mirrors were set,
        // only the pattern's remains and 0.5 becomes -0.5. The operand fetched before the change
        // is read again on purpose.
        EXPECT_NEAR(usptest::operandValue(scaler), -c.scaler, 1e-6);
    }
}

// A refusal cancels the temporary reverse but not the permanent one. What is left of the two is
// combined by exclusive or: temporary and permanent together give 1.0, and if the temporary one is
// refused, the permanent one alone gives -1.0.
TEST(CSegmentScaling, ScalerYReversesOnlyWhereReversingIsAllowed)
{
    struct Case {
        bool temporary;
        bool permanent;
        bool temporaryRefused;
        double scaler;
    };
    const Case cases[] = {{false, false, false, 1.0},
                          {true, false, false, -1.0},
                          {true, true, false, 1.0},
                          {true, false, true, 1.0},
                          {true, true, true, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.temporary << c.permanent << c.temporaryRefused);
        SegmentLinkTree tree({usptest::wideSegment()});
        const auto input = [&](std::uint16_t id, bool value) {
            tree.pattern->addControlInput(id, SegmentLinkTree::link(usptest::makeParameter(id, value)));
        };
        input(ParamId::SEW_TEMPORARY_REVERSE_Y, c.temporary);
        input(ParamId::SEW_PERMANENT_REVERSE_Y, c.permanent);
        // The refusal is a state output of the pattern, while the two reverse requests are control
        // inputs. Adding it as an input would not test the same lookup.
        tree.pattern->addStateOutput(ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED,
                                     SegmentLinkTree::link(usptest::makeParameter(
                                         ParamId::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED, c.temporaryRefused)));
        ASSERT_TRUE(tree.link(0));
        USP::OperandPtr scaler;
        // No segment scale is set here, so the magnitude stays 1.0 and the sign alone shows the
        // reversal.
        tree.segment(0).getScalerY(scaler);
        EXPECT_DOUBLE_EQ(usptest::operandValue(scaler), c.scaler);
    }
}

// checkInitialization refuses a segment that has not been processed and reports one error. Once
// processed, it writes the offset and scale back to the control inputs, overwriting whatever they
// held.
TEST(CSegmentScaling, InitialisationCheckNeedsAProcessedSegmentAndHandsTheScalesToTheInputs)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_OFFSET_X, 0.25f, -1.0f, 1.0f));
    EXPECT_FALSE(segment.checkInitialization());
    // The whole list is compared, so a second report would fail the test as well.
    EXPECT_EQ(tree.errors.reports, (std::vector<std::string>{"error 34 -1 Segment"}));

    // This test runs the extents and process itself instead of tree.link(0), so that the same
    // segment can be checked before and after processing.
    tree.pattern->calculateExtents();
    ASSERT_TRUE(segment.process(true, false, false));
    const USP::OperandPtr offset = segment.getControlInput(ParamId::SEW_OFFSET_X);
    // Both values are put out of step on purpose. The input's offset of 0.75 must give way to the
    // property's 0.25, and the scale of 0.5 set on the state output must arrive at SEW_SCALE_X,
    // unchanged because the design factor is 1.0.
    offset->getParameter()->setTempValue(0.75f);
    segment.getStateOutput(ParamId::SEW_SEGMENT_SCALE_X)->getParameter()->setTempValue(0.5f);
    EXPECT_TRUE(segment.checkInitialization());
    EXPECT_NEAR(usptest::linkValue(offset), 0.25, 1e-6); // the property's offset again
    EXPECT_NEAR(usptest::linkValue(segment.getControlInput(ParamId::SEW_SCALE_X)), 0.5, 1e-6);
}

// With the argument true the answer is the segment's flag exclusive-or the pattern's; with false
// the pattern's flag is ignored. Two set flags therefore give false when inherited and true
// otherwise.
TEST(CSegmentScaling, MirroredVerticallyIsTheOwnFlagOrItsExclusiveOrWithThePattern)
{
    struct Case {
        bool segment;
        bool pattern;
        bool inherited;
        bool mirrored;
    };
    const Case cases[] = {
        {true, true, true, false}, {true, false, true, true},   {false, true, true, true},
        {true, true, false, true}, {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.segment << c.pattern << c.inherited);
        SegmentLinkTree tree({usptest::wideSegment()});
        usptest::setProperty(tree.segment(0), ParamId::SEW_SEGMENT_MIRROR_VERTICAL, c.segment);
        usptest::setProperty(*tree.pattern, ParamId::SEW_PATTERN_MIRROR_VERTICAL, c.pattern);
        EXPECT_EQ(tree.segment(0).isMirroredVertical(c.inherited), c.mirrored);
    }
    // The inherited question needs a parent to combine with. Without one the answer is false, even
    // though the segment's own flag is set.
    USP::CSegment alone;
    usptest::setProperty(alone, ParamId::SEW_SEGMENT_MIRROR_VERTICAL, true);
    EXPECT_FALSE(alone.isMirroredVertical(true)); // no parent
}

// The steps are taken in reverse order with X and FFX negated, while Y keeps its sign. Unrotated,
// the last action keeps its place and those between first and last swap: Y 0, 1, 2, 3 becomes 0,
// 2, 1, 3. Rotated, the last action moves up behind the first: 0, 3, 2, 1. A single action is left
// as it is.
TEST(CSegmentScaling, MirrorVerticalWalksThePathBackToXZero)
{
    struct Case {
        const char* name;
        std::vector<float> x, y, ffx;
        double firstX;
        bool rotated;
        std::vector<float> wantX, wantY, wantFfx;
    };
    // Two of the X steps are equal, so X alone could not show a wrong order; the distinct Y and
    // FFX values do.
    const Case cases[] = {
        {"four actions",
         {0, 1, 1, -2},
         {0, 1, 2, 3},
         {0, 0.1f, 0.2f, 0.3f},
         0.0,
         false,
         {0, -1, -1, 2},
         {0, 2, 1, 3},
         {0, -0.2f, -0.1f, -0.3f}},
        {"four actions rotated",
         {0, 1, 1, -2},
         {0, 1, 2, 3},
         {0, 0.1f, 0.2f, 0.3f},
         0.0,
         true,
         {0, 2, -1, -1},
         {0, 3, 2, 1},
         {0, -0.3f, -0.2f, -0.1f}},
        {"two actions", {0.5f, -0.5f}, {0, 2}, {0, 0.25f}, 0.5, false, {-0.5f, 0.5f}, {0, 2}, {0, -0.25f}},
        {"one action stays", {1}, {2}, {0.5f}, 0.0, false, {1}, {2}, {0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentLinkTree tree({usptest::SegmentLists{c.x, c.y, c.ffx}});
        USP::CSegment& segment = tree.segment(0);
        segment.mirrorVertical(c.firstX, 0.0, c.rotated, false);
        // The count is asserted first because the loop fetches children by the wanted index.
        // Reordering must neither lose nor add an action.
        ASSERT_EQ(segment.getChildCount(), static_cast<std::int32_t>(c.wantX.size()));
        for (std::size_t index = 0; index < c.wantX.size(); ++index) {
            SCOPED_TRACE(index);
            const USP::ElementPtr action = segment.getChild(static_cast<std::int32_t>(index));
            // The actions are moved about in the child list, so the link back to the segment has
            // to be intact afterwards.
            EXPECT_EQ(action->getParent(), &segment);
            EXPECT_NEAR(action->getX(), c.wantX[index], 1e-6);
            EXPECT_NEAR(action->getY(), c.wantY[index], 1e-6);
            EXPECT_NEAR(action->getFFX(), c.wantFfx[index], 1e-6);
        }
    }
}

// The steps 0, 1 and -0.5 add up to 0.5, and the trace names the rest with the opposite sign,
// along with the titles of the pattern and segment.
TEST(CSegmentScaling, MirrorVerticalWarnsWhenThePathDoesNotReturnToZero)
{
    SegmentLinkTree tree({usptest::SegmentLists{{0, 1, -0.5f}, {0, 1, 1}, {}, "Loop"}});
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    tree.segment(0).mirrorVertical(0.0, 0.0, false, false);
    const std::string text = trace.text();
    EXPECT_NE(text.find("der StopSkip stimmt um -0.5 nicht! **** Pattern: P Segment: Loop"), std::string::npos) << text;
    // The reversal is carried out all the same: steps 0, -1 and back by 1.
    EXPECT_NEAR(tree.segment(0).getChild(1)->getX(), -1.0, 1e-6);
    // Negating the original last step would give 0.5. The expected 1.0 is the step that brings the
    // reversed path back to X zero: 0 - 1 + 1.
    EXPECT_NEAR(tree.segment(0).getChild(2)->getX(), 1.0, 1e-6);
}

// Covers both directions: a change of the property reaches the control input, and a change of the
// input reaches the property. For the scale it also reaches the notifier.
TEST(CSegmentScaling, ControlInputsAndPropertiesFollowEachOther)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_OFFSET_X, 0.25f, -1.0f, 1.0f));
    ASSERT_TRUE(tree.link(0));
    const USP::OperandPtr offset = segment.getControlInput(ParamId::SEW_OFFSET_X);
    EXPECT_NEAR(usptest::linkValue(offset), 0.25, 1e-6); // copied at link time

    // The inversion has to show in the property and in the linked input; if one of them were
    // missed, the two would disagree from here on.
    segment.invertOffsetX();
    EXPECT_NEAR(usptest::currentOf(segment.getProperty(ParamId::SEW_SEGMENT_OFFSET_X)), -0.25, 1e-6);
    EXPECT_NEAR(usptest::linkValue(offset), -0.25, 1e-6);

    SegmentLinkTree::change(offset, 0.5f);
    EXPECT_NEAR(usptest::currentOf(segment.getProperty(ParamId::SEW_SEGMENT_OFFSET_X)), 0.5, 1e-6);

    // Cleared so that front() below is the first call caused by this change and not one left over
    // from linking.
    tree.notifier.calls.clear();
    SegmentLinkTree::change(segment.getControlInput(ParamId::SEW_SCALE_X), 0.5f);
    EXPECT_NEAR(usptest::currentOf(segment.getProperty(ParamId::SEW_SEGMENT_SCALE_X)), 0.5, 1e-6);
    ASSERT_FALSE(tree.notifier.calls.empty());
    const auto& published = tree.notifier.calls.front();
    EXPECT_EQ(published.operation, "state output");
    EXPECT_EQ(published.id, ParamId::SEW_SEGMENT_SCALE_X);
    // The flags are the reverse of those for a published range: a changed state output is applied
    // but not notified.
    EXPECT_FALSE(published.notify);
    EXPECT_TRUE(published.apply);
    EXPECT_NEAR(usptest::currentOf(published.parameter), 0.5, 1e-6);
}

// The machine scale is a share of the machine range, not of the stitch's own width: a 3.5 mm
// zigzag in the 9 mm range sews its own width at 0.389, and the widest scale is the sewable
// 8.2 mm. A scale of 0 on the way changes neither the design factor nor the range, also when the
// sewable range is announced again meanwhile, so the stitch's own scale gives its own width back.
TEST(CSegmentScaling, MachineScaleIsAShareOfTheMachineRangeAndAZeroScaleLeavesFactorAndRange)
{
    SegmentLinkTree tree({usptest::SegmentLists{{0.0f, 3.5f, -3.5f}, {0.0f, 0.4f, 0.4f}, {}, "zigzag"}});
    tree.sewable->setMinValue(PARI::VariantPtr(new PARI::CVariant(-4.1f)));
    tree.sewable->setMaxValue(PARI::VariantPtr(new PARI::CVariant(4.1f)));
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_SCALE_X, 1.0f, 0.0f, 100.0f));
    ASSERT_TRUE(tree.link(0)) << ::testing::PrintToString(tree.errors.reports);

    // About 2.571. The machine's scale of 1 / 2.571 = 0.389 is the stitch's own width, and 8.2 / 9
    // = 0.9111 is the widest scale, kept as 0.911.
    const double designFactor = 9.0 / 3.5;
    const USP::OperandPtr machineScale = segment.getControlInput(ParamId::SEW_SCALE_X);
    // Called after linking and again after each step. It reads the parameter anew every time, so a
    // factor or limit that drifts with the current scale is caught at the step that moved it.
    const auto expectFactorAndRange = [&] {
        EXPECT_NEAR(segment.getDesignFactorX(), designFactor, 1e-9);
        EXPECT_NEAR(machineScale->getParameter()->getMinValue()->getDouble(), 0.0, 1e-6);
        EXPECT_NEAR(machineScale->getParameter()->getMaxValue()->getDouble(), 0.911, 1e-6);
    };
    expectFactorAndRange();
    // 0.389, the own 3.5 mm (float parameters keep five decimals)
    EXPECT_NEAR(usptest::linkValue(machineScale), 1.0 / designFactor, 1e-5);

    // The segment's scale times the stitch's width of 3.5 mm is the swing.
    struct Step {
        const char* name;
        float machine;
        double swing;
    };
    // The order matters: zero comes first and again after the widest scale, and the last step
    // needs an unchanged factor. At 0.911 the segment's scale is 0.911 x 2.571 = 2.343, and times
    // 3.5 that is a swing of 8.199.
    const Step steps[] = {
        {"zero: the needle stays in the centre", 0.0f, 0.0},
        {"the widest scale: the sewable 8.2 mm", 0.911f, 0.911 * 9.0},
        {"zero again", 0.0f, 0.0},
        {"the stitch's own scale gives its own width back", static_cast<float>(1.0 / designFactor), 3.5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Without clearing, the search below could find the state output published by an earlier
        // step and pass on an old value.
        tree.notifier.calls.clear();
        SegmentLinkTree::change(machineScale, step.machine);
        EXPECT_NEAR(usptest::currentOf(segment.getProperty(ParamId::SEW_SEGMENT_SCALE_X)) * 3.5, step.swing, 1e-3);
        const auto& calls = tree.notifier.calls;
        const auto published = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
            return call.operation == "state output" && call.id == ParamId::SEW_SEGMENT_SCALE_X;
        });
        ASSERT_NE(published, calls.end());
        EXPECT_NEAR(usptest::currentOf(published->parameter) * 3.5, step.swing, 1e-3);
        // The iterator published is not used from here on. The notification adds calls to the
        // list, which may invalidate iterators into it.
        if (step.machine == 0.0f) {
            // The range is computed and published anew at scale 0.
            tree.combination->getStateOutput(ParamId::SEW_RANGE_SEWABLE)->notify();
            // calls is a reference to the notifier's list, so it includes what the notification
            // has just added. The range published at scale 0 must still end at 0.911.
            EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& call) {
                return call.operation == "range" && call.id == ParamId::SEW_SCALE_X &&
                       std::fabs(call.parameter->getMaxValue()->getDouble() - 0.911) < 1e-6;
            }));
        }
        expectFactorAndRange();
    }
}

// With the local Y scale suppressed the X scaler is a constant of 1.0, the Y scaler is 1.0 and the
// translator 0.0. Width, height and length then equal the drawn 9, 3 and 3.
TEST(CSegmentScaling, SuppressedLocalScaleYMakesConstantTransforms)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    usptest::setProperty(segment, ParamId::SEW_SEGMENT_SUPPRESS_LOCAL_SCALE_Y, true);
    ASSERT_TRUE(tree.link(0));
    USP::OperandPtr scalerX;
    USP::OperandPtr scalerY;
    USP::OperandPtr translator;
    segment.getScalerX(scalerX);
    segment.getScalerY(scalerY);
    segment.getTranslatorX(translator);
    EXPECT_EQ(scalerX->getOperandType(), USP::IOperand::eConstantOperation);
    EXPECT_DOUBLE_EQ(usptest::operandValue(scalerX), 1.0);
    EXPECT_DOUBLE_EQ(usptest::operandValue(scalerY), 1.0);
    EXPECT_DOUBLE_EQ(usptest::operandValue(translator), 0.0);
    // Width and height of the box, times the scalers; the length per repetition is end Y x scale.
    EXPECT_DOUBLE_EQ(usptest::operandValue(segment.getWidthOperand()), 9.0);
    EXPECT_DOUBLE_EQ(usptest::operandValue(segment.getHeightOperand()), 3.0);
    EXPECT_DOUBLE_EQ(usptest::operandValue(segment.getLengthPerRepetition()), 3.0);
}

TEST(CSegmentScaling, ALinkWithoutScalerYFailsWithAnErrorInsteadOfStopping)
{
    // An X extent reference without an offset reference leaves the segment without scaler Y.
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    segment.setRefExtX(usptest::fixed(4.0));
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // The link has to return false and trace the reason, so the caller can carry on with an error
    // instead of meeting a missing scaler later.
    EXPECT_FALSE(tree.link(0));
    EXPECT_NE(trace.text().find("we need ScalerY here"), std::string::npos) << trace.text();
}

TEST(CSegmentScaling, DesignRangeIsThePatternsUnlessTheSegmentHasExtentReferences)
{
    SegmentLinkTree tree({usptest::wideSegment(), usptest::SegmentLists{{0, 1, -1}, {0, 1, 1}}});
    // Both answers below come from the calculated extents. The second segment's X runs 0, 1, 0, so
    // its own range is 0 to 1, while the first one spans the pattern's -4.5 to 4.5.
    tree.pattern->calculateExtents();
    double min = 0.0;
    double max = 0.0;
    tree.segment(1).getDesignRange(min, max);
    EXPECT_DOUBLE_EQ(min, -4.5);
    EXPECT_DOUBLE_EQ(max, 4.5);
    // The offset reference alone is enough to switch to the segment's own range, and the extents
    // need no new calculation for it.
    tree.segment(1).setRefOffX(usptest::fixed(0.0));
    tree.segment(1).getDesignRange(min, max);
    EXPECT_DOUBLE_EQ(min, 0.0);
    EXPECT_DOUBLE_EQ(max, 1.0);
}

} // namespace
