/*
 * Checks how a segment turns its properties into control inputs, state outputs and scalers, and
 * how it borrows properties and links from another segment by reference. Tests work on their own
 * SegmentLinkTree; where links matter, properties are set first and tree.link(index) then measures
 * the pattern and links that one segment. Reference links are a later step, taken by
 * linkRefProperties() or postProcess(), and they need the source segment to be linked already.
 * Outcomes are read from the links themselves and from the tree's error log, which holds the
 * reports as strings.
 */
#include "stitch_processor/USP/elements/CSegment.h"

#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/COperandMap.h"
#include "stitch_processor/USP/operands/CPropertyOperation.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "stitch_processor/USP/tests/SegmentLinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using usptest::observersOf;
using usptest::SegmentLinkTree;
namespace ParamId = USP::ParamId;

// A property operation on the property of the segment at (pattern, segment), resolved in the
// tree.
USP::OperandPtr propertyOf(const USP::ElementPtr& tree, std::int32_t pattern, std::int32_t segment, std::uint16_t id)
{
    USP::CElementPointer position;
    position.pointTo(pattern, segment, -1);
    USP::OperandPtr operation(new USP::CPropertyOperation(position, id));
    // The numbers in the position count from this owner: with the combination as owner, (0, 1) is
    // the second segment of the first pattern. The operation needs the owner before it is handed
    // to setRefProperty(), which accepts an operation only if it resolves.
    operation->setOwnerElement(tree);
    return operation;
}

TEST(CSegmentLinks, LinkingAddsTheMissingScalePropertiesWithAWarning)
{
    // The wide segment comes without offset or scale properties, so the link has to supply the
    // three with neutral values: offset 0 and scale 1 leave the design as it is.
    SegmentLinkTree tree({usptest::wideSegment()});
    ASSERT_TRUE(tree.link(0));
    USP::CSegment& segment = tree.segment(0);
    const struct {
        std::uint16_t id;
        double value, minimum, maximum;
    } added[] = {{ParamId::SEW_SEGMENT_OFFSET_X, 0.0, -1.0, 1.0},
                 {ParamId::SEW_SEGMENT_SCALE_X, 1.0, 0.0, 100.0},
                 {ParamId::SEW_SEGMENT_SCALE_Y, 1.0, 0.0, 100.0}};
    for (const auto& property : added) {
        SCOPED_TRACE(property.id);
        // The qualified call bypasses the override in CSegment and looks at what the segment
        // itself stores, so a property reached through a reference could not satisfy this check.
        const PARI::ParameterPtr parameter = segment.AElement::getProperty(property.id);
        ASSERT_FALSE(parameter.isNull());
        EXPECT_DOUBLE_EQ(usptest::currentOf(parameter), property.value);
        const std::string warning = "warning 2 " + std::to_string(property.id) + " C || P";
        // The log is searched instead of compared as a whole, so the order of the warnings and
        // further reports do not matter here.
        EXPECT_NE(std::find(tree.errors.reports.begin(), tree.errors.reports.end(), warning), tree.errors.reports.end())
            << ::testing::PrintToString(tree.errors.reports);
    }
}

TEST(CSegmentLinks, ASegmentOfOneActionIsInconsistent)
{
    SegmentLinkTree tree({usptest::SegmentLists{{1}, {1}}});
    EXPECT_FALSE(tree.link(0));
    // Comparing the whole log also fixes the order inside the link: the segment is refused before
    // missing scale properties are added, or their warnings would stand here as well.
    EXPECT_EQ(tree.errors.reports, (std::vector<std::string>{"error 9 -1 Segment"}));
}

TEST(CSegmentLinks, BothCountersLinkOnlyTheStitchCounter)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    // Both amounts are present when the segment is linked. The stitch counter wins, and the
    // millimetre counter gets neither its input nor its TEMP output, so a segment never ends up
    // with two competing counters here.
    segment.setProperty(usptest::rangedLong(ParamId::SEW_STITCH_COUNTER_AMOUNT, 7, 0, 9999));
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_MM_COUNTER_AMOUNT, 25.0f, 0.0f, 1000.0f));
    ASSERT_TRUE(tree.link(0));
    EXPECT_FALSE(segment.getControlInput(ParamId::SEW_STITCH_COUNTER_AMOUNT).isNull());
    EXPECT_FALSE(segment.getStateOutput(ParamId::SEW_STITCH_COUNTER_AMOUNT_TEMP).isNull());
    EXPECT_TRUE(segment.getControlInput(ParamId::SEW_MM_COUNTER_AMOUNT).isNull());
    EXPECT_TRUE(segment.getStateOutput(ParamId::SEW_MM_COUNTER_AMOUNT_TEMP).isNull());
}

TEST(CSegmentLinks, TaperingGivesTheThirdSegmentTheOppositeDefaultAngle)
{
    SegmentLinkTree tree(
        {usptest::wideSegment(), usptest::wideSegment(), usptest::wideSegment(), usptest::wideSegment()});
    // Tapering is a property of the pattern, not of the segment, and has to be set before the
    // segments are linked, because the default angles are handed out during the link.
    usptest::setProperty(*tree.pattern, ParamId::SEW_TAPERING_IS_ACTIVE, true);
    tree.segment(3).setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_TAPERING_ANGLE, 30.0f, -90.0f, 90.0f));
    // Indexes 0 and 1 get the default 45, index 2 the same angle with the opposite sign. Index 3
    // brings its own 30, which the link must keep instead of a default.
    const double angles[] = {45.0, 45.0, -45.0, 30.0};
    for (std::int32_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(tree.link(index));
        const USP::CSegment& segment = tree.segment(index);
        EXPECT_DOUBLE_EQ(usptest::linkValue(segment.getControlInput(ParamId::SEW_SEGMENT_TAPERING_ANGLE)),
                         angles[index]);
        EXPECT_DOUBLE_EQ(
            usptest::linkValue(segment.getControlInput(ParamId::SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION)), 0.0);
    }
}

TEST(CSegmentLinks, DynamicFeedRangeSwitchesScalerYBetweenItsLimits)
{
    // Feed range 0.5..2.0 over end point Y 4.0: 0.125 or 0.5 per unit of the design.
    SegmentLinkTree tree({usptest::SegmentLists{{0, 1, -1}, {0, 2, 2}}});
    USP::CSegment& segment = tree.segment(0);
    segment.setProperty(usptest::rangedFloat(ParamId::SEW_DYNAMIC_FEED_RANGE, 1.0f, 0.5f, 2.0f));
    // The Y steps 0, 2, 2 add up to the end point 4, so the limits become 0.5 / 4 = 0.125 and 2.0
    // / 4 = 0.5.
    ASSERT_TRUE(tree.link(0));
    USP::OperandPtr scaler;
    segment.getScalerY(scaler);
    const struct {
        std::int32_t mode;
        bool snapshot;
        double scale;
    } cases[] = {{1, false, 0.5}, {1, true, 0.125}, {0, false, 0.125}, {5, false, 0.125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.snapshot);
        // Mode and snapshot change after the link, with no new link and no notification. The
        // scaler fetched above must therefore look at both each time its value is read.
        tree.mode->setTempValue(c.mode);
        tree.snapshot->setTempValue(c.snapshot);
        EXPECT_DOUBLE_EQ(usptest::operandValue(scaler), c.scale);
    }
    // Neither manual nor automatic length control: the range is noted as ignored.
    EXPECT_NE(std::find(tree.errors.reports.begin(), tree.errors.reports.end(), "warning 8 187 C || P"),
              tree.errors.reports.end())
        << ::testing::PrintToString(tree.errors.reports);
}

TEST(CSegmentLinks, DynamicFeedRangeWithoutYExtentFailsTheLink)
{
    // The Y steps 0, 2, -2 cancel out, so the end point is 0 and the feed range has no length to
    // be divided by. The link has to fail instead of producing a scaler.
    SegmentLinkTree tree({usptest::SegmentLists{{0, 1, -1}, {0, 2, -2}}});
    tree.segment(0).setProperty(usptest::rangedFloat(ParamId::SEW_DYNAMIC_FEED_RANGE, 1.0f, 0.5f, 2.0f));
    EXPECT_FALSE(tree.link(0));
    EXPECT_EQ(tree.errors.reports.back(), "error 52 187 ");
}

TEST(CSegmentLinks, ReferencePropertiesAcceptOnlyResolvedPropertyOperations)
{
    SegmentLinkTree tree({usptest::wideSegment(), usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    usptest::setProperty(tree.segment(1), ParamId::SEW_MAX_SPEED, std::int32_t{600});

    // A fixed number is an operand but no property operation, so it is refused. A refused call
    // must not leave an empty map behind, hence the null check after both refusals.
    EXPECT_FALSE(segment.setRefProperty(ParamId::SEW_MAX_SPEED, usptest::fixed(600.0)));
    EXPECT_EQ(segment.getRefPropertyMap(), nullptr);
    EXPECT_FALSE(
        segment.setRefProperty(ParamId::SEW_MAX_SPEED, propertyOf(tree.combination, 0, 0, ParamId::SEW_MAX_SPEED)))
        << "the own segment has no such property: nothing resolves";
    EXPECT_EQ(segment.getRefPropertyMap(), nullptr);

    ASSERT_TRUE(
        segment.setRefProperty(ParamId::SEW_MAX_SPEED, propertyOf(tree.combination, 0, 1, ParamId::SEW_MAX_SPEED)));
    EXPECT_EQ(segment.getRefPropertyCount(), 1);
    EXPECT_TRUE(segment.hasRefProperty(ParamId::SEW_MAX_SPEED));
    EXPECT_TRUE(segment.hasProperty(ParamId::SEW_MAX_SPEED));
    // The pointers are compared, not the values: a reference hands out the other segment's own
    // parameter, so a change made there is seen here too.
    EXPECT_EQ(segment.getProperty(ParamId::SEW_MAX_SPEED).get(),
              tree.segment(1).getProperty(ParamId::SEW_MAX_SPEED).get());
    EXPECT_EQ(segment.getPropertyCopy(ParamId::SEW_MAX_SPEED)->getId(), ParamId::SEW_MAX_SPEED);
    PARI::CParamIdKeySet ids;
    // Collects the ids of the referenced properties into the caller's set.
    segment.acquireRefProperties(ids);
    EXPECT_TRUE(ids.contains(ParamId::SEW_MAX_SPEED));

    segment.removeRefProperty(ParamId::SEW_MAX_SPEED);
    EXPECT_EQ(segment.getRefPropertyMap(), nullptr); // the last entry takes the map with it
    EXPECT_FALSE(segment.hasProperty(ParamId::SEW_MAX_SPEED));
}

TEST(CSegmentLinks, ReferencedControlInputReplacesTheOwnOrFailsWithError33)
{
    SegmentLinkTree tree({usptest::wideSegment(), usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    usptest::setProperty(tree.segment(1), ParamId::SEW_MAX_SPEED, std::int32_t{600});
    ASSERT_TRUE(
        segment.setRefProperty(ParamId::SEW_MAX_SPEED, propertyOf(tree.combination, 0, 1, ParamId::SEW_MAX_SPEED)));
    // Linking the segment's own properties succeeds although the source is not linked yet; the
    // reference is only followed in the separate step below.
    ASSERT_TRUE(tree.link(0));

    // The referenced segment is not linked: it has no control input yet.
    EXPECT_FALSE(segment.linkRefProperties());
    EXPECT_EQ(tree.errors.reports.back(), "error 33 1 ");
    // Since the answer is true even here, a caller cannot tell from it that a reference failed.
    // The error log and the missing scaler X show it.
    EXPECT_TRUE(segment.postProcess()); // reports, but answers true
    USP::OperandPtr scalerX;
    segment.getScalerX(scalerX);
    EXPECT_TRUE(scalerX.isNull()) << "a failed reference link builds no scaler X";

    // Once the source is linked, the same call succeeds without setting the reference again, and
    // both segments then share one control input object.
    ASSERT_TRUE(tree.link(1));
    ASSERT_TRUE(segment.linkRefProperties());
    EXPECT_EQ(segment.getControlInput(ParamId::SEW_MAX_SPEED).get(),
              tree.segment(1).getControlInput(ParamId::SEW_MAX_SPEED).get());
}

TEST(CSegmentLinks, AReferencedScaleBindsTheSegmentToTheOtherSegmentsScaleLinks)
{
    SegmentLinkTree tree({usptest::wideSegment(), usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    USP::CSegment& source = tree.segment(1);
    source.setProperty(usptest::rangedFloat(ParamId::SEW_SEGMENT_SCALE_X, 0.5f, 0.0f, 100.0f));
    // The source is linked first, because its scale links must exist when postProcess() binds the
    // other segment to them.
    ASSERT_TRUE(tree.link(1));
    ASSERT_TRUE(segment.setRefProperty(ParamId::SEW_SEGMENT_SCALE_X,
                                       propertyOf(tree.combination, 0, 1, ParamId::SEW_SEGMENT_SCALE_X)));
    ASSERT_TRUE(tree.link(0));
    EXPECT_FALSE(segment.AElement::hasProperty(ParamId::SEW_SEGMENT_SCALE_X)) << "nothing added: it is referenced";
    ASSERT_TRUE(segment.postProcess());

    // For the state output the parameters behind the links are compared, for the control input
    // below the link object itself.
    EXPECT_EQ(segment.getStateOutput(ParamId::SEW_SEGMENT_SCALE_X)->getParameter().get(),
              source.getStateOutput(ParamId::SEW_SEGMENT_SCALE_X)->getParameter().get());
    EXPECT_EQ(segment.getControlInput(ParamId::SEW_SCALE_X).get(), source.getControlInput(ParamId::SEW_SCALE_X).get());
    USP::OperandPtr scaler;
    segment.getScalerX(scaler);
    // The design is 9 wide, as wide as the machine range of -4.5..4.5, so the referenced scale 0.5
    // comes through as the scaler. The tolerance allows for float arithmetic.
    EXPECT_NEAR(usptest::operandValue(scaler), 0.5, 1e-6);

    segment.unlinkProperties();
    // Unlinking gives up this segment's hold on the shared link, while the source must keep its
    // own.
    EXPECT_TRUE(segment.getControlInput(ParamId::SEW_SCALE_X).isNull());
    EXPECT_FALSE(source.getControlInput(ParamId::SEW_SCALE_X).isNull());
}

TEST(CSegmentLinks, AStoredMapEntryThatIsNoPropertyOperationFailsTheLink)
{
    SegmentLinkTree tree({usptest::wideSegment()});
    USP::CSegment& segment = tree.segment(0);
    USP::COperandMap stored;
    stored.setOperand(ParamId::SEW_MAX_SPEED, usptest::fixed(600.0));
    // Setting a whole map skips the check that setRefProperty() makes, so the fixed number gets in
    // and is counted. It yields no property, and the mistake surfaces only when the references are
    // linked.
    segment.setRefPropertyMap(stored);
    ASSERT_EQ(segment.getRefPropertyCount(), 1);
    EXPECT_TRUE(segment.getProperty(ParamId::SEW_MAX_SPEED).isNull());
    ASSERT_TRUE(tree.link(0));
    // The capture starts after the ordinary link, so the text searched below comes from
    // linkRefProperties().
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_FALSE(segment.linkRefProperties());
    EXPECT_NE(trace.text().find("no property operation"), std::string::npos) << trace.text();
}

TEST(CSegmentLinks, UnlinkingAndDestructionWithdrawFromTheAncestorsLinks)
{
    SegmentLinkTree tree({usptest::wideSegment(), usptest::wideSegment()});
    // These handles keep the combination's two links at hand for the rest of the test, so the
    // observers can still be counted after the segments are gone.
    const USP::OperandPtr mode = tree.combination->getControlInput(ParamId::SEW_LENGTH_CONTROL_MODE);
    const USP::OperandPtr sewable = tree.combination->getStateOutput(ParamId::SEW_RANGE_SEWABLE);
    for (std::int32_t index : {0, 1}) {
        tree.segment(index).setProperty(usptest::rangedLong(ParamId::SEW_STITCH_COUNTER_AMOUNT, 7, 0, 9999));
        ASSERT_TRUE(tree.link(index));
        ASSERT_TRUE(tree.segment(index).postProcess());
    }
    // Two linked segments give two observers, one per segment on either link.
    EXPECT_EQ(observersOf(mode), 2u);
    EXPECT_EQ(observersOf(sewable), 2u);

    tree.segment(0).unlinkProperties();
    EXPECT_EQ(observersOf(mode), 1u);
    EXPECT_EQ(observersOf(sewable), 1u);

    // A segment destroyed while linked leaves no observer behind (ASan would see the change
    // reach a freed segment).
    tree.pattern->removeChild(&tree.segment(1));
    EXPECT_EQ(observersOf(mode), 0u);
    EXPECT_EQ(observersOf(sewable), 0u);
    // With no observer left the notification must reach nobody. There is no expectation to check:
    // a leftover observer would show as an access to freed memory.
    SegmentLinkTree::change(mode, std::int32_t{2});
}

TEST(CSegmentLinks, IsReferencingNamesTheSegmentThatHoldsTheReference)
{
    SegmentLinkTree tree({usptest::wideSegment(), usptest::wideSegment(), usptest::wideSegment()});
    usptest::setProperty(tree.segment(0), ParamId::SEW_MAX_SPEED, std::int32_t{600});
    // The third segment refers to the first, the second to nothing.
    ASSERT_TRUE(tree.segment(2).setRefProperty(ParamId::SEW_MAX_SPEED,
                                               propertyOf(tree.combination, 0, 0, ParamId::SEW_MAX_SPEED)));
    USP::CElementPointer moved;
    moved.pointTo(0, 0, -1);
    USP::CElementPointer owner;
    EXPECT_FALSE(tree.segment(1).isReferencing(moved, owner));
    // The pattern is asked about the first segment and writes the position of the referring one
    // into owner: pattern 0, segment 2. The second segment, asked directly above, holds no
    // reference and answers false.
    ASSERT_TRUE(tree.pattern->isReferencing(moved, owner));
    EXPECT_EQ(owner.getPatternNumber(), 0);
    EXPECT_EQ(owner.getSegmentNumber(), 2);
    // Renumbering from the referenced segment's place finds it.
    EXPECT_TRUE(tree.segment(2).resolveReverseReferenceInformation());
}

} // namespace
