// The out-operations for element position, repetition and geometry, on the controller's thread
// with a scripted processor and a recording controller: element indices with titles and segment
// repetitions, siblings, mirrors restarting through a real combination starter, scales, density,
// tapering, offsets, orientation, baseline, segment change and repeat counts.
#include "sewing_controller/SWC/operations/out/COutOpBaselinePosition.h"
#include "sewing_controller/SWC/operations/out/COutOpChangePatternOffset.h"
#include "sewing_controller/SWC/operations/out/COutOpCombinationScaleXY.h"
#include "sewing_controller/SWC/operations/out/COutOpElementIndex.h"
#include "sewing_controller/SWC/operations/out/COutOpFunctionChainIsActive.h"
#include "sewing_controller/SWC/operations/out/COutOpMirrorHorizontal.h"
#include "sewing_controller/SWC/operations/out/COutOpMirrorVertical.h"
#include "sewing_controller/SWC/operations/out/COutOpOffsetX.h"
#include "sewing_controller/SWC/operations/out/COutOpOrientationAngle.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternCuttingSpaceLength.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternSiblingIndex.h"
#include "sewing_controller/SWC/operations/out/COutOpPatternTaperingLength.h"
#include "sewing_controller/SWC/operations/out/COutOpRepeatCount.h"
#include "sewing_controller/SWC/operations/out/COutOpRepeatRemainder.h"
#include "sewing_controller/SWC/operations/out/COutOpScaleXY.h"
#include "sewing_controller/SWC/operations/out/COutOpSegmentChange.h"
#include "sewing_controller/SWC/operations/out/COutOpStitchDensity.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "sewing_controller/SWC/core/CSwcCombinationStarter.h"
#include "sewing_controller/SWC/core/CSwcFunctionChainSecuring.h"
#include "sewing_controller/SWC/tests/SwcOutOpTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using swctest::OutLines;
using swctest::makeParameter;
using swctest::operationParameter;

// Scripts the processor's links, state outputs, position and counts, calls one handler of an
// operation through report, and compares the returned action lines, the published values and the
// recorded writes with exact expectations. The ids below tie these steps together: one number keys
// the scripted parameter, goes to the handler and turns up in the expected text, as 215 does in
// "updateCurrentStitch 215 0". Processor and controller state lasts through a test, so later steps
// build on earlier ones and cannot be reordered freely.
constexpr std::uint16_t kCombinationScaleX = 3;
constexpr std::uint16_t kCombinationRepeatCount = 22;
constexpr std::uint16_t kPatternRepeatCount = 23;
constexpr std::uint16_t kPatternRepeatRemainder = 26;
constexpr std::uint16_t kSegmentChange = 20;
constexpr std::uint16_t kCombinationMirrorHorizontal = 33;
constexpr std::uint16_t kPatternMirrorHorizontal = 34;
constexpr std::uint16_t kSegmentMirrorHorizontal = 35;
constexpr std::uint16_t kCombinationMirrorVertical = 36;
constexpr std::uint16_t kPatternMirrorVertical = 37;
constexpr std::uint16_t kSegmentMirrorVertical = 38;
constexpr std::uint16_t kCombinationIndex = 68;
constexpr std::uint16_t kSegmentIndex = 70;
constexpr std::uint16_t kActionIndex = 71;
constexpr std::uint16_t kLengthControlMode = 82;
constexpr std::uint16_t kShiftedBaseline = 112;
constexpr std::uint16_t kBaselinePosition = 113;
constexpr std::uint16_t kLmsIsActive = 122;
constexpr std::uint16_t kManualIsActive = 61;
constexpr std::uint16_t kOffsetX = 214;
constexpr std::uint16_t kScaleX = 215;
constexpr std::uint16_t kScaleY = 216;
constexpr std::uint16_t kCuttingSpaceLength = 167;
constexpr std::uint16_t kDarningLength = 395;
constexpr std::uint16_t kFunctionChainIsActive = 499;
constexpr std::uint16_t kTaperingLength = 304;
constexpr std::uint16_t kSegmentLength = 305;
constexpr std::uint16_t kPatternAngle = 334;
constexpr std::uint16_t kCombinationAngle = 338;
constexpr std::uint16_t kOffsetChangeX = 382;
constexpr std::uint16_t kOffsetChangeY = 383;
constexpr std::uint16_t kBalanceChangeX = 404;
constexpr std::uint16_t kStitchDensity = 521;
constexpr std::uint16_t kSiblingIndex = 562;
constexpr std::uint16_t kZoomX = 563;

// Builds an integer parameter with an explicit range, passing the constructor value, minimum and
// maximum in that order. The range matters as much as the value: equal bounds make a repeat count
// fixed, and a maximum of 4 lets a mirrored index 1 be shown as 3.
PARI::ParameterPtr indexParameter(std::uint16_t id, std::int32_t value, std::int32_t min, std::int32_t max)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                   PARI::VariantPtr(new PARI::CVariant(min)),
                                                   PARI::VariantPtr(new PARI::CVariant(max))));
}

// Adds to the shared fixture a filter on published values, a shortcut for index reports, and
// ownership of the combination starter that the mirror test needs.
class GeometryOutOperations : public swctest::OutOperationFixture {
protected:
    void TearDown() override
    {
        // The starter was built on the controller's thread with a pointer to the fixture's
        // controller, so it is destroyed on that thread and before the base tears down. In tests
        // that never create one the reset does nothing.
        ASSERT_TRUE(runOn(thread, [this] { starter.reset(); }));
        swctest::OutOperationFixture::TearDown();
    }
    // The values published for the id since the last report.
    OutLines publishedOf(std::uint16_t id) const
    {
        // Order and duplicates are kept, so comparing with a one-element list also proves that the
        // id was published exactly once, and an empty list means it was not published at all.
        OutLines lines;
        for (const PARI::ParameterConstPtr& parameter : controller.published) {
            if (parameter->getId() == id) {
                lines.push_back(swctest::valueText(parameter));
            }
        }
        return lines;
    }
    // Reports a new value of an index state output.
    OutLines reportIndex(SWC::COutOperation* operation, std::uint16_t id, std::int32_t value, std::int32_t max)
    {
        // The state output has to be in place before the handler runs, because the handler gets
        // just the id and looks the value up in the processor. The minimum is fixed at 0, so the
        // maximum alone describes the range.
        processor.setStateOutput(indexParameter(id, value, 0, max));
        return report([&] { operation->onSOChangeValue(id); });
    }

    // Stays null except in the mirror test, which also hands the raw pointer to the controller.
    std::unique_ptr<SWC::CSwcCombinationStarter> starter;
};

TEST_F(GeometryOutOperations, ActionIndexZeroCountsTheSegmentsRepetitionsUntilTheSegmentChanges)
{
    auto* indices = make<SWC::COutOpElementIndex>();
    processor.position = {0, 2, 0};
    // Reporting segment 2 first sets the repetition counter, published under id 250, to 0, which
    // is the starting point for the steps below.
    reportIndex(indices, kSegmentIndex, 2, 4);
    EXPECT_EQ(publishedOf(250), OutLines{"0"});
    // Three times action index 0 in the same segment, with other actions between.
    struct Step {
        std::int32_t action;
        const char* repetitions;
        const char* published;
    };
    // The count rises when action 0 is reported and holds for other actions: 0 gives 1, 3 keeps 1,
    // the next 0 gives 2, 5 keeps 2, and the last 0 gives 3. From the second pass on, action 0 is
    // published as 9, the maximum of the range, while 3 and 5 are published unchanged.
    const Step steps[] = {{0, "1", "0"}, {3, "1", "3"}, {0, "2", "9"}, {5, "2", "5"}, {0, "3", "9"}};
    // The steps share one operation and its counter, so a step's expectation holds only after the
    // steps before it.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        reportIndex(indices, kActionIndex, s.action, 9);
        EXPECT_EQ(publishedOf(250), OutLines{s.repetitions});
        EXPECT_EQ(publishedOf(kActionIndex), OutLines{s.published})
            << "a segment run through once more shows the last action";
    }
    // Earlier counts can match the same prefix, so the last matching trace is the one compared.
    EXPECT_EQ(tracesWith(" =====> SEW_SEGMENT_CURRENT_REPETITION = ").back(),
              " =====> SEW_SEGMENT_CURRENT_REPETITION = 3");
    // Going from segment 2 to 3 sets the count back from 3 to 0. Without a vertical mirror the
    // segment index itself is published as it is.
    reportIndex(indices, kSegmentIndex, 3, 4);
    EXPECT_EQ(publishedOf(250), OutLines{"0"});
    EXPECT_EQ(publishedOf(kSegmentIndex), OutLines{"3"});
}

TEST_F(GeometryOutOperations, IndicesPublishTheirTitlesOnceAndCountBackwardsInAVerticallyMirroredPattern)
{
    auto* indices = make<SWC::COutOpElementIndex>();
    processor.position = {0, 1, 0};
    processor.setStateOutput(indexParameter(kCombinationIndex, 0, 0, 0));
    // The whole sequence is pinned: the name is fetched before the title is published, the title
    // and the repetition count go out before the index, and the stitch update with its snapshot
    // comes last.
    EXPECT_EQ(report([&] { indices->onSOChangeValue(kCombinationIndex); }),
              (OutLines{"getCombinationName", "publishParameterChanged SEW_ELEMENT_COMB_TITLE",
                        "publishParameterChanged SEW_SEGMENT_CURRENT_REPETITION",
                        "publishParameterChanged SEW_ELEMENT_COMBINATION_INDEX", "publishElementPointerIndex",
                        "updateCurrentStitch -1 0", "refreshStitchSnapShot"}));
    EXPECT_EQ(publishedOf(437), OutLines{"\"unknown\""});
    // The same index is reported a second time with nothing changed, to show that the title is
    // sent on a change of combination and not on each report.
    report([&] { indices->onSOChangeValue(kCombinationIndex); });
    EXPECT_TRUE(publishedOf(437).empty()) << "the same combination has its title already";

    // While the machine runs the stitch is not updated.
    controller.answers["isMachineRunning"] = true;
    processor.setControlLink(operationParameter(kPatternMirrorVertical, new PARI::CVariant(true)));
    const OutLines running = reportIndex(indices, kSegmentIndex, 1, 4);
    // The pattern is now mirrored vertically, so the index is counted from the far end of its
    // range 0 to 4: segment 1 becomes 4 - 1 = 3.
    EXPECT_EQ(publishedOf(kSegmentIndex), OutLines{"3"});
    EXPECT_EQ(publishedOf(439), OutLines{"\"unknown\""});
    // In the first report "updateCurrentStitch" and "refreshStitchSnapShot" followed the element
    // pointer. With the machine running the pointer index has to be the final action.
    EXPECT_EQ(running.back(), "publishElementPointerIndex");

    // Without a state output nothing is computed; what the operation holds is published again.
    processor.stateOutputs.clear();
    // The action index is reported, yet the segment index is published: the operation still holds
    // the parameter from the segment report above, and with no state output there is nothing to
    // replace it.
    EXPECT_EQ(report([&] { indices->onSOChangeValue(kActionIndex); }),
              (OutLines{"publishParameterChanged SEW_ELEMENT_SEGMENT_INDEX", "publishElementPointerIndex"}));
}

TEST_F(GeometryOutOperations, APatternWithSiblingSegmentsJumpsToTheChosenSibling)
{
    auto* indices = make<SWC::COutOpElementIndex>();
    auto* sibling = make<SWC::COutOpPatternSiblingIndex>();
    // The counts are patterns, segments and actions, so there are two patterns of four segments.
    // The sibling link below chooses segment 2 out of 0 to 3.
    processor.counts = {2, 4, 6};
    processor.setControlLink(indexParameter(kSiblingIndex, 2, 0, 3));
    struct Case {
        const char* name;
        bool single;
        std::array<std::int32_t, 3> position;
        OutLines rewinds;
    };
    // Compared with the chosen sibling 2, segment 0 jumps forward to it and segment 2 stays.
    // Segment 3 has passed it: a single pattern goes back to sibling 2 of the same pattern, while
    // a combination goes to segment 0 of the next pattern. From pattern 1, the last of two, the
    // next one wraps round to pattern 0.
    const Case cases[] = {
        {"before the sibling", true, {0, 0, 0}, {"rewindProcessor 0 2 -1"}},
        {"at the sibling", true, {0, 2, 0}, {}},
        {"behind it, single pattern", true, {0, 3, 0}, {"rewindProcessor 0 2 -1"}},
        {"behind it, combination", false, {0, 3, 0}, {"rewindProcessor 1 0 -1"}},
        {"behind it in the last pattern", false, {1, 3, 0}, {"rewindProcessor 0 0 -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.answers["isSinglePatternMode"] = c.single;
        processor.position = c.position;
        // The state output repeats the segment of the scripted position, so the operation sees the
        // same place through both sources.
        processor.setStateOutput(indexParameter(kSegmentIndex, c.position[1], 0, 3));
        OutLines rewinds;
        // An index report also yields publications and other actions, so the lines that start with
        // "rewindProcessor" are picked out. An empty list then means that no jump took place.
        for (const std::string& line : report([&] { indices->onSOChangeValue(kSegmentIndex); })) {
            if (line.rfind("rewindProcessor", 0) == 0) {
                rewinds.push_back(line);
            }
        }
        EXPECT_EQ(rewinds, c.rewinds);
        const PARI::ParameterConstPtr segment = indices->getParameter();
        // The state output was given the range 0 to 3, so a maximum of 0 shows that the operation
        // replaced the range and did not pass it on.
        EXPECT_EQ(segment->getMaxValue()->getLong(), 0) << "sibling segments show no range";
    }

    // The sibling index itself: the jump, or with a zoom the sibling's zoom.
    processor.position = {1, 0, 0};
    // The sibling link still holds 2 from the start of the test, so from pattern 1 the jump goes
    // to segment 2 of that same pattern, and it is the first action of the report.
    EXPECT_EQ(report([&] { sibling->onCLChangeValue(kSiblingIndex); }).front(), "rewindProcessor 1 2 -1");
    processor.setControlLink(operationParameter(kZoomX, new PARI::CVariant(1.0f)));
    processor.setControlLink(indexParameter(kSiblingIndex, 1, 0, 3));
    // With a zoom link present the choice is expressed as a written value: sibling 1 out of 0 to 3
    // produces 0.67 under the zoom's id 563.
    report([&] { sibling->onCLEnterScope(kSiblingIndex); });
    EXPECT_EQ(takeWrites(), OutLines{"563=0.67 111 2"});
}

TEST_F(GeometryOutOperations, AMirrorRestartsAtTheStartOfWhatItMirrorsButAHorizontalCombinationMirrorDoesNot)
{
    // The real starter is created on the controller's thread and then made known to the
    // controller, so a restart asked for by a mirror ends up as rewinds recorded by the scripted
    // processor.
    on([&] { starter = std::make_unique<SWC::CSwcCombinationStarter>(&controller, thread); });
    controller.combinationStarter = starter.get();
    auto* vertical = make<SWC::COutOpMirrorVertical>();
    auto* horizontal = make<SWC::COutOpMirrorHorizontal>();
    // Pattern, segment and action get three different numbers, so the rewind target shows which of
    // them the mirror kept and which it replaced by -1.
    processor.position = {1, 2, 3};
    // This link is the X offset that a horizontal mirror publishes again at the end of the test.
    processor.setControlLink(operationParameter(kOffsetX, new PARI::CVariant(0.5f)));
    struct Case {
        SWC::COutOperation* operation;
        std::uint16_t id;
        std::vector<std::array<std::int32_t, 3>> rewinds;
    };
    // The rewind keeps the indices down to the mirrored level and uses -1 below it. From position
    // 1, 2, 3 a combination mirror gives -1, -1, -1, a pattern mirror 1, -1, -1 and a segment
    // mirror 1, 2, -1. The empty list of the horizontal combination mirror means no rewind.
    const Case cases[] = {
        {vertical, kCombinationMirrorVertical, {{-1, -1, -1}}}, {vertical, kPatternMirrorVertical, {{1, -1, -1}}},
        {vertical, kSegmentMirrorVertical, {{1, 2, -1}}},       {horizontal, kCombinationMirrorHorizontal, {}},
        {horizontal, kPatternMirrorHorizontal, {{1, -1, -1}}},  {horizontal, kSegmentMirrorHorizontal, {{1, 2, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The processor collects rewinds across reports, so they are dropped here to keep one case
        // from showing up in the next.
        processor.rewinds.clear();
        const OutLines actions = report([&] { c.operation->onCLChangeValue(c.id); });
        EXPECT_EQ(processor.rewinds, c.rewinds);
        EXPECT_EQ(actions.back(), "requestMaxDifferenceRecalc 0");
        // A restart shows itself twice, as a rewind in the processor and as "updateProcessorState"
        // from the controller, and the two have to agree in each case.
        const bool restarted = std::find(actions.begin(), actions.end(), "updateProcessorState") != actions.end();
        EXPECT_EQ(restarted, !c.rewinds.empty());
    }
    // A horizontal mirror publishes the X offset again, then updates the stitch.
    EXPECT_EQ(report([&] { horizontal->onCLChangeValue(kCombinationMirrorHorizontal); }),
              (OutLines{"publishParameterChanged SEW_OFFSET_X", "updateCurrentStitch 33 0", "refreshStitchSnapShot",
                        "requestMaxDifferenceRecalc 0"}));
}

TEST_F(GeometryOutOperations, TheDensityFollowsTheYScaleInStepsOfAFiftieth)
{
    auto* density = make<SWC::COutOpStitchDensity>();
    struct Case {
        float density;
        float scale;
        float scaleDefault; // 0: no scale link
        const char* published;
    };
    // The density is multiplied by the Y scale's TEMP value over its default: 2.0 * 150 / 100 = 3.
    // With a default of -1 the density stays 2. A ratio of 1 still turns 1.03 into 1.05, while
    // without a scale link 1.03 is published untouched, so the rounding belongs to the scaled
    // path.
    const Case cases[] = {{2.0f, 150.0f, 100.0f, "3"},
                          {2.0f, 150.0f, -1.0f, "2"},
                          {1.03f, 1.0f, 1.0f, "1.05"},
                          {1.03f, 0.0f, 0.0f, "1.03"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.published);
        // Links outlive an iteration, and the last case depends on having no Y scale at all, so
        // the links are emptied first.
        processor.controlLinks.clear();
        processor.setControlLink(makeParameter(kStitchDensity, c.density, 0.0f, 10.0f));
        if (c.scaleDefault != 0.0f) {
            // The value given to makeParameter becomes the default, and the TEMP value is laid
            // over it. The two must differ for the ratio to be anything but 1.
            PARI::ParameterPtr scale = makeParameter(kScaleY, c.scaleDefault, -1000.0f, 1000.0f);
            scale->setTempValue(c.scale);
            processor.setControlLink(scale);
        }
        EXPECT_EQ(report([&] { density->onCLChangeValue(kStitchDensity); }),
                  OutLines{"publishParameterChanged SEW_STITCH_DENSITY"});
        EXPECT_EQ(publishedOf(kStitchDensity), OutLines{c.published});
    }
}

TEST_F(GeometryOutOperations, TheTaperingLengthIsHeldToItsMinimumInWholeStitchPeriods)
{
    auto* tapering = make<SWC::COutOpPatternTaperingLength>();
    processor.scaledExtentY = 0.3;
    // Two segment lengths are placed at segments 0 and 2 of pattern 0, one well above the scripted
    // Y extent of 0.3 and one below it.
    processor.setControlLink(makeParameter(kSegmentLength, 1.0f, 0.0f, 100.0f), 0, 0, -1);
    processor.setControlLink(makeParameter(kSegmentLength, 0.1f, 0.0f, 100.0f), 0, 2, -1);
    processor.setControlLink(makeParameter(kTaperingLength, 1.7f, 0.0f, 10.0f));
    EXPECT_EQ(report([&] { tapering->onCLChangeValue(kTaperingLength); }),
              (OutLines{"publishParameterChanged SEW_PATTERN_TAPERING_LENGTH", "updateCurrentStitch -1 0",
                        "refreshStitchSnapShot"}));
    ASSERT_EQ(processor.writes.size(), 1u);
    // The minimum contains the 1.0 of the first segment as it is. The 0.1 of the other one does
    // not appear: the rest of the sum is two shares of 0.3, the scaled extent.
    EXPECT_FLOAT_EQ(processor.writes[0].parameter->getMinValue()->getFloat(), 1.6f) << "1.0 + 0.3 + 0.3";
    // The requested 1.7 lies above the minimum 1.6 and is moved to 1.8, which is six periods of
    // 0.3.
    EXPECT_EQ(takeWrites(), OutLines{"304=1.8 000 2"});

    processor.setControlLink(makeParameter(kTaperingLength, 1.0f, 0.0f, 10.0f));
    report([&] { tapering->onCLChangeRange(kTaperingLength); });
    // The request of 1.0 lies below the minimum and 1.6 is written. As 1.6 is no multiple of 0.3,
    // the minimum is taken as it is and not rounded up to a whole period.
    EXPECT_EQ(takeWrites(), OutLines{"304=1.6 000 2"}) << "raised to the minimum";

    // With manual length control the tapering length is hidden and nothing is written.
    processor.setControlLink(operationParameter(kManualIsActive, new PARI::CVariant(true)));
    report([&] { tapering->onCLEnterScope(kTaperingLength); });
    EXPECT_TRUE(takeWrites().empty());
    // A dash is how a hidden parameter shows in the published text, so hiding still takes a
    // publication; it is the write that has to stay away.
    EXPECT_EQ(publishedOf(kTaperingLength), OutLines{"-"});
}

TEST_F(GeometryOutOperations, BalanceOffsetsCountOnlyWhileAPatternOffsetIsSet)
{
    auto* offsets = make<SWC::COutOpChangePatternOffset>();
    processor.position = {1, 0, 0};
    // A balance of 3 is set while neither pattern offset has a link, so there is nothing for it to
    // balance.
    processor.setControlLink(operationParameter(kBalanceChangeX, new PARI::CVariant(std::int32_t(3))));
    EXPECT_EQ(
        report([&] { offsets->onCLChangeValue(kBalanceChangeX); }),
        (OutLines{"activateVirtualFunction 404 0", "publishParameterChanged SEW_CHANGE_PATTERN_OFFSET_BALANCE_X",
                  "activateVirtualFunction 405 0", "publishParameterChanged SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y"}));
    // Although X alone was reported, both balance values are written back to 0 and both functions
    // are switched off, which keeps the two axes in step.
    EXPECT_EQ(takeWrites(), (OutLines{"404=0 000 2", "405=0 000 2"}));
    EXPECT_EQ(publishedOf(kBalanceChangeX), OutLines{"-"});

    // An offset in Y is enough for the balance in X to count, and a negative one such as -2
    // qualifies as set.
    processor.setControlLink(operationParameter(kOffsetChangeY, new PARI::CVariant(std::int32_t(-2))));
    // The balance now takes effect: the snapshot is refreshed from pattern 1, the current one, and
    // nothing is written back to 0.
    EXPECT_EQ(report([&] { offsets->onCLChangeValue(kBalanceChangeX); }),
              (OutLines{"refreshStitchSnapShotFrom 1", "publishParameterChanged SEW_CHANGE_PATTERN_OFFSET_BALANCE_X"}));
    EXPECT_TRUE(takeWrites().empty());
    // When the X offset leaves its scope, the X balance goes with it, although the Y offset is
    // still set. The Y balance is not touched.
    EXPECT_EQ(
        report([&] { offsets->onCLExitScope(kOffsetChangeX); }),
        (OutLines{"activateVirtualFunction 382 0", "publishParameterChanged SEW_CHANGE_PATTERN_OFFSET_X",
                  "activateVirtualFunction 404 0", "publishParameterChanged SEW_CHANGE_PATTERN_OFFSET_BALANCE_X"}));
}

TEST_F(GeometryOutOperations, OrientationAnglesNeedAFabricFeedXAndUpdateFromWhereTheyTurn)
{
    auto* angle = make<SWC::COutOpOrientationAngle>();
    processor.position = {2, 0, 0};
    processor.setControlLink(operationParameter(kPatternAngle, new PARI::CVariant(90.0f)));
    processor.setControlLink(operationParameter(kCombinationAngle, new PARI::CVariant(45.0f)));
    // The feed is asked about first, and without it the handler ends there. The query is therefore
    // the whole list of actions.
    EXPECT_EQ(report([&] { angle->onCLChangeValue(kPatternAngle); }), OutLines{"hasFabricFeedX"})
        << "not even published";
    controller.answers["hasFabricFeedX"] = true;
    const OutLines turned = report([&] { angle->onCLChangeValue(kPatternAngle); });
    // A pattern angle affects the stitches from its own pattern onwards, so the refresh starts at
    // 2, the current pattern.
    EXPECT_NE(std::find(turned.begin(), turned.end(), "refreshStitchSnapShotFrom 2"), turned.end());
    // The tail is compared in order: the angle is notified first, then the thread tension is
    // published, and the parameter itself goes out last.
    EXPECT_EQ(OutLines(turned.end() - 3, turned.end()),
              (OutLines{"notifyOrientationAngle SEW_PATTERN_ORIENTATION_ANGLE", "publishThreadTension",
                        "publishParameterChanged SEW_PATTERN_ORIENTATION_ANGLE"}));
    // A combination angle turns the whole combination, so here the refresh carries no starting
    // pattern.
    const OutLines combination = report([&] { angle->onCLChangeValue(kCombinationAngle); });
    EXPECT_NE(std::find(combination.begin(), combination.end(), "refreshStitchSnapShot"), combination.end());

    // A pattern of type 44 hides the angle when it enters.
    processor.setStateOutput(operationParameter(59, new PARI::CVariant(std::int32_t(44))));
    // The angle link still exists and the feed is available, so the dash comes from the pattern
    // type alone.
    report([&] { angle->onCLEnterScope(kPatternAngle); });
    EXPECT_EQ(publishedOf(kPatternAngle), OutLines{"-"});
}

TEST_F(GeometryOutOperations, TheBaselineRefreshesTheSnapshotOnlyWhenItMovesAThousandth)
{
    auto* baseline = make<SWC::COutOpBaselinePosition>();
    // The positions run through one operation and are measured from the last refreshed one,
    // starting at 0. 0.0005 is too little; 0.001 is a full thousandth from 0 and refreshes,
    // although it is just 0.0005 from the previous report; 0.0015 is again 0.0005 from the
    // refreshed 0.001.
    for (const auto& [position, refreshed] :
         {std::pair{0.0005f, false}, std::pair{0.001f, true}, std::pair{0.0015f, false}}) {
        SCOPED_TRACE(position);
        processor.setStateOutput(operationParameter(kBaselinePosition, new PARI::CVariant(position)));
        // The shifted baseline is the reported id, but the value that decides comes from the
        // baseline position's state output set above.
        const OutLines actions = report([&] { baseline->onSOChangeValue(kShiftedBaseline); });
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "refreshStitchSnapShot"), refreshed ? 1 : 0);
    }
}

TEST_F(GeometryOutOperations, TheSegmentChangeFlagIsWrittenIntoEverySegmentOfThePattern)
{
    auto* change = make<SWC::COutOpSegmentChange>();
    processor.position = {1, 0, 0};
    processor.counts = {2, 2, 5};
    // Segment -1 addresses the pattern's own link, followed by the links of its two segments. The
    // operation has to visit the three of them in this order.
    for (const std::int32_t segment : {-1, 0, 1}) {
        processor.setControlLink(operationParameter(kSegmentChange, new PARI::CVariant(true)), 1, segment, -1);
    }
    processor.setControlLink(operationParameter(kLengthControlMode, new PARI::CVariant(std::int32_t(1))));
    processor.setControlLink(operationParameter(kLmsIsActive, new PARI::CVariant(true)));
    // With length control mode 1 and the LMS active, entering the scope writes true into the
    // pattern's link and both segment links.
    report([&] { change->onCLEnterScope(kSegmentChange); });
    EXPECT_EQ(takeWrites(), (OutLines{"20=1 at 1 -1 110 2", "20=1 at 1 0 110 2", "20=1 at 1 1 110 2"}));
    // The links and the mode are the same as before, so it is the kind of report that turns the
    // written flag to false.
    report([&] { change->onCLChangeScope(kSegmentChange); });
    EXPECT_EQ(takeWrites(), (OutLines{"20=0 at 1 -1 110 2", "20=0 at 1 0 110 2", "20=0 at 1 1 110 2"}));

    // A recording mode writes false; a refused write and a missing segment link are traced.
    processor.setControlLink(operationParameter(kLengthControlMode, new PARI::CVariant(std::int32_t(5))));
    // A third segment is counted now, but segment 2 was given no link. That accounts for the
    // single "not supported" trace below.
    processor.counts = {2, 3, 5};
    // A refused write is still recorded by the processor, so the three attempts can be checked
    // together with the three traces they cause.
    processor.acceptWrites = false;
    report([&] { change->onCLEnterScope(kSegmentChange); });
    EXPECT_EQ(takeWrites(), (OutLines{"20=0 at 1 -1 110 2", "20=0 at 1 0 110 2", "20=0 at 1 1 110 2"}));
    EXPECT_EQ(tracesWith("setControlLinkValue( SEW_SEGMENT_CHANGE )").size(), 3u);
    EXPECT_EQ(tracesWith("Parameter SEW_SEGMENT_CHANGE not supported by ControlLink").size(), 1u);
}

TEST_F(GeometryOutOperations, AFixedRepeatCountIsHiddenAndAMissingOrForeignOneIsTracedAndSkipped)
{
    auto* count = make<SWC::COutOpRepeatCount>();
    struct Case {
        const char* name;
        PARI::ParameterPtr link; // stored under the pattern repeat count's id
        OutLines actions;
        const char* published;
        // This is a running total, since traces are not cleared between cases: the case without a
        // link adds the first error and the foreign one the second. Moving a case changes the
        // numbers.
        std::size_t errors;
    };
    // Has a TEMP value but no minimum or maximum, so the operation cannot tell whether the count
    // may be changed.
    PARI::ParameterPtr withoutRange(new PARI::CParameter(kPatternRepeatCount));
    withoutRange->setTempValue(std::int32_t(2));
    // Equal bounds leave no choice, so a count of 3 in 3 to 3 is published as hidden and its
    // function is not activated. In 1 to 9 the 3 is shown and function 23 is activated. A count
    // without a range is skipped silently, while an absent link or one of another id is skipped
    // with a trace.
    const Case cases[] = {
        {"fixed",
         indexParameter(kPatternRepeatCount, 3, 3, 3),
         {"publishParameterChanged SEW_PATTERN_REPEAT_COUNT"},
         "-",
         0},
        {"changeable",
         indexParameter(kPatternRepeatCount, 3, 1, 9),
         {"publishParameterChanged SEW_PATTERN_REPEAT_COUNT", "activateVirtualFunction 23 1"},
         "3",
         0},
        {"without a range", withoutRange, {}, nullptr, 0},
        {"missing", PARI::ParameterPtr(), {}, nullptr, 1},
        {"of another id", indexParameter(kCombinationRepeatCount, 3, 1, 9), {}, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor.controlLinks.clear();
        if (!c.link.isNull()) {
            // The entry is put into the map directly so that the key and the parameter's id can
            // disagree: the last case stores id 22 under the key for 23.
            processor.controlLinks[{kPatternRepeatCount, -1, -1, -1}] = c.link;
        }
        EXPECT_EQ(report([&] { count->onCLEnterScope(kPatternRepeatCount); }), c.actions);
        // A null expectation stands for no publication, which differs from the dash of a hidden
        // count.
        EXPECT_EQ(publishedOf(kPatternRepeatCount), c.published != nullptr ? OutLines{c.published} : OutLines{});
        EXPECT_EQ(tracesWith("COutOpRepeatCount::onCLEnterScope(): no repeat count SEW_PATTERN_REPEAT_COUNT").size(),
                  c.errors);
    }
    // A changed value refreshes the stitch snapshot but does not activate the function again, the
    // reverse of what entering the scope did.
    processor.controlLinks[{kPatternRepeatCount, -1, -1, -1}] = indexParameter(kPatternRepeatCount, 3, 1, 9);
    EXPECT_EQ(report([&] { count->onCLChangeValue(kPatternRepeatCount); }),
              (OutLines{"publishParameterChanged SEW_PATTERN_REPEAT_COUNT", "refreshStitchSnapShot"}));
}

TEST_F(GeometryOutOperations, CombinationScalesAreTakenOverAllPatternsAndPatternScalesGoToTheSewingWorker)
{
    auto* combination = make<SWC::COutOpCombinationScaleXY>();
    auto* scale = make<SWC::COutOpScaleXY>();
    processor.counts = {2, 1, 1};
    processor.position = {1, 0, 0};
    // The combination's own 2.0 in 0.5 to 4.0 is chosen to differ from the values and limits of
    // the patterns, so it would be noticed if it were published in their place.
    processor.setControlLink(makeParameter(kCombinationScaleX, 2.0f, 0.5f, 4.0f));
    processor.setControlLink(makeParameter(kScaleX, 1.5f, 0.5f, 3.0f), 0, -1, -1);
    processor.setControlLink(makeParameter(kScaleX, 2.5f, 0.2f, 5.0f), 1, -1, -1);
    // The link without a position repeats the numbers of pattern 1, which is the current pattern.
    processor.setControlLink(makeParameter(kScaleX, 2.5f, 0.2f, 5.0f));

    EXPECT_EQ(report([&] { combination->onCLChangeValue(kCombinationScaleX); }),
              (OutLines{"publishParameterChanged SEW_COMBINATION_SCALE_X", "updateCurrentStitch -1 0",
                        "refreshStitchSnapShot"}));
    const PARI::ParameterConstPtr published = controller.published.front();
    // The combination value is derived from the patterns, so the published parameter must not
    // carry a TEMP value of its own.
    EXPECT_FALSE(published->hasLayerValue(PARI::CParameter::eTemporaryLayer));
    EXPECT_EQ(swctest::valueText(published), "2.5") << "the highest pattern scale";
    EXPECT_FLOAT_EQ(published->getMinValue()->getFloat(), 0.0f);
    // The upper limit is the larger of the pattern maxima 3 and 5, while the lower one is 0 and
    // not a pattern's 0.2 or 0.5.
    EXPECT_FLOAT_EQ(published->getMaxValue()->getFloat(), 5.0f);

    // Entering the scope also publishes 583 and 584 with 0, and on leaving 584 goes back to
    // hidden.
    report([&] { combination->onCLEnterScope(kCombinationScaleX); });
    EXPECT_EQ(publishedOf(584), OutLines{"0"});
    EXPECT_EQ(publishedOf(583), OutLines{"0"});
    report([&] { combination->onCLExitScope(kCombinationScaleX); });
    EXPECT_EQ(publishedOf(584), OutLines{"-"});

    // A pattern scale affects the combination scale, so that one is published again before the
    // pattern's own. The stored scale is reset before the new value is processed, and the refresh
    // starts at pattern 1.
    EXPECT_EQ(
        report([&] { scale->onCLEnterScope(kScaleX); }),
        (OutLines{"resetStoredScale", "processValue SEW_SCALE_X", "publishParameterChanged SEW_COMBINATION_SCALE_X",
                  "updateCurrentStitch 215 0", "refreshStitchSnapShotFrom 1", "publishParameterChanged SEW_SCALE_X",
                  "activateVirtualFunction 215 1"}));
}

TEST_F(GeometryOutOperations, TheOffsetGoesToTheSewingWorkerAndADarningPatternTakesTheCuttingSpaceLength)
{
    auto* offset = make<SWC::COutOpOffsetX>();
    auto* cutting = make<SWC::COutOpPatternCuttingSpaceLength>();
    processor.setControlLink(makeParameter(kOffsetX, 0.5f, -4.5f, 4.5f));
    // The value goes to the sewing worker before the stitch is updated. The offset is expected
    // twice at the end, so losing or adding a publication is noticed.
    EXPECT_EQ(report([&] { offset->onCLChangeValue(kOffsetX); }),
              (OutLines{"processValue SEW_OFFSET_X", "updateCurrentStitch 214 0", "refreshStitchSnapShot",
                        "publishParameterChanged SEW_OFFSET_X", "publishParameterChanged SEW_OFFSET_X"}));

    PARI::ParameterPtr length = makeParameter(kCuttingSpaceLength, 2.0f, 0.0f, 10.0f);
    // The TEMP value 2.5 differs from the default 2.0, so the writes below reveal which of them is
    // handed over.
    length->setTempValue(2.5f);
    processor.setControlLink(length);
    EXPECT_EQ(report([&] { cutting->onCLChangeValue(kCuttingSpaceLength); }),
              OutLines{"publishParameterChanged SEW_PATTERN_CUTTING_SPACE_LENGTH"})
        << "without a darning length";
    PARI::ParameterPtr darning = makeParameter(kDarningLength, 1.0f, 0.0f, 10.0f);
    // This second layer, next to the default, is what makes the operation write twice; its number
    // equals the default because just the presence of the layer counts here.
    darning->setTempValue(1.0f);
    processor.setControlLink(darning);
    // With a darning link present the darning length is published and activated in place of the
    // cutting space length.
    EXPECT_EQ(report([&] { cutting->onCLEnterScope(kCuttingSpaceLength); }),
              (OutLines{"publishParameterChanged SEW_PATTERN_DARNING_LENGTH", "activateVirtualFunction 395 1"}));
    // Both writes carry 2.5, the TEMP value of the cutting space length, and replace the darning
    // length's own 1.0.
    EXPECT_EQ(takeWrites(), (OutLines{"395=2.5 110 2", "395=2.5 110 0"})) << "the layers the darning link holds";
}

TEST_F(GeometryOutOperations, TheLastRepetitionStartsAPrimedFunctionChainWhoseEndTheActiveFlagReports)
{
    std::unique_ptr<SWC::CSwcFunctionChainSecuring> chain;
    on([&] {
        // The state machine lives on the controller's thread, so it is created and started there,
        // before the operations receive their pointer to it.
        chain = std::make_unique<SWC::CSwcFunctionChainSecuring>(&controller, thread);
        chain->startBehavior();
    });
    on([] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(1, 3); });
    auto* remainder = make<SWC::COutOpRepeatRemainder>(chain.get());
    auto* active = make<SWC::COutOpFunctionChainIsActive>(chain.get());
    controller.answers["isSinglePatternMode"] = true;
    processor.counts = {3, 2, 5};
    processor.position = {2, 0, 0};
    // The remainder is scripted twice, for pattern 2, the last of three, and without a position.
    // Later steps change just the one at pattern 2.
    processor.setStateOutput(operationParameter(kPatternRepeatRemainder, new PARI::CVariant(std::int32_t(1))), 2, -1,
                             -1);
    processor.setStateOutput(operationParameter(kPatternRepeatRemainder, new PARI::CVariant(std::int32_t(1))));

    report([&] { remainder->onSOChangeValue(kPatternRepeatRemainder); });
    // The state is kept for the failure message alone. What proves that the early report started
    // nothing is that priming still leads to "triggerPending".
    const std::string idle = chain->getActiveStateName();
    on([&] { chain->receiveEvSWCPrimeFunctionChain(2); });
    ASSERT_STREQ(chain->getActiveStateName(), "triggerPending")
        << "nothing started before the chain was primed, in " << idle;
    // The output without a position still says 1 here, yet the chain must go on waiting, so the
    // decision rests on the remainder stored for pattern 2.
    processor.setStateOutput(operationParameter(kPatternRepeatRemainder, new PARI::CVariant(std::int32_t(2))), 2, -1,
                             -1);
    report([&] { remainder->onSOChangeValue(kPatternRepeatRemainder); });
    EXPECT_STREQ(chain->getActiveStateName(), "triggerPending") << "two repetitions left";
    processor.setStateOutput(operationParameter(kPatternRepeatRemainder, new PARI::CVariant(std::int32_t(1))), 2, -1,
                             -1);
    report([&] { remainder->onSOChangeValue(kPatternRepeatRemainder); });
    // With one repetition left the primed chain moves from "triggerPending" to "runningSWCPart".
    EXPECT_STREQ(chain->getActiveStateName(), "runningSWCPart");

    processor.setControlLink(operationParameter(kFunctionChainIsActive, new PARI::CVariant(true)));
    // An active flag of true changes nothing in the running chain; it is the change to false below
    // that reports the end and leads to "finishPending".
    EXPECT_TRUE(report([&] { active->onCLChangeValue(kFunctionChainIsActive); }).empty()) << "never published";
    EXPECT_STREQ(chain->getActiveStateName(), "runningSWCPart");
    processor.setControlLink(operationParameter(kFunctionChainIsActive, new PARI::CVariant(false)));
    report([&] { active->onCLChangeValue(kFunctionChainIsActive); });
    EXPECT_STREQ(chain->getActiveStateName(), "finishPending");
    on([&] {
        // Both operations hold a plain pointer to the chain, so they are destroyed first. Both
        // steps run on the controller's thread, where the chain was created.
        operations.clear();
        chain.reset();
    });
}

} // namespace
