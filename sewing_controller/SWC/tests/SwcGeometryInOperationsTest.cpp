// The in-operations of thread tension, presser foot, pattern geometry and selection, reached as a
// component reaches them: change requests through the operation registry (so an id's in-operations
// run in their bound order), with the real combination starter and a scripted processor. Each
// family is one table of cases over the ordered log of what reaches the processor and the
// controller; the id checks that stop the process are death tests.
#include "sewing_controller/SWC/operations/in/CInOpPatternCuttingSpaceWidth.h"
#include "sewing_controller/SWC/operations/in/CInOpScaleXY.h"
#include "sewing_controller/SWC/operations/in/CInOpSegmentChange.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "sewing_controller/SWC/tests/SwcInOpTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using swctest::InOpLines;
using swctest::inOpParameter;

// The variant holds a float, so the request reaches the operation with the type a fractional
// setting has. No limits are set, which matters to operations that look for the request's own
// limits.
PARI::ParameterPtr number(std::uint16_t id, float value)
{
    return inOpParameter(id, new PARI::CVariant(value));
}

// Builds a parameter whose variant holds a 32-bit integer. The scale cases use it to show that 1
// is read as the scale 1.0, although the type is not float.
PARI::ParameterPtr whole(std::uint16_t id, std::int32_t value)
{
    return inOpParameter(id, new PARI::CVariant(value));
}

// Builds a parameter holding a bool, for mirrors and make-same requests. The log prints true as 1.
PARI::ParameterPtr flag(std::uint16_t id, bool value)
{
    return inOpParameter(id, new PARI::CVariant(value));
}

// A parameter with DEFAULT and limits, and the USER and TEMP layers where they are given (>= 0).
PARI::ParameterPtr layered(std::uint16_t id, float value, float min, float max, float user = -1.0f, float temp = -1.0f)
{
    // The value goes into the DEFAULT layer. A negative user or temp argument means that the layer
    // stays absent, so 0 is still a usable layer value but a negative one cannot be set through
    // this helper.
    PARI::ParameterPtr parameter = swctest::makeParameter(id, value, min, max);
    if (user >= 0.0f) {
        parameter->setUserValue(user);
    }
    if (temp >= 0.0f) {
        parameter->setTempValue(temp);
    }
    return parameter;
}

// One request and what it leads to.
struct Case {
    // Shown through SCOPED_TRACE, so a failing row of a table can be told from its neighbours.
    const char* name;
    // Prepares the links, positions and answers for this case. An empty function leaves the bare
    // state that runCases sets up, which means no control links and no position.
    std::function<void(swctest::InOpProcessor&, swctest::InOpController&)> given;
    PARI::ParameterConstPtr request;
    // The complete expected log in order. An empty list states that the request must have no
    // visible effect, so an additional write fails the case just as a missing one does.
    InOpLines log;
};

// Adds the table runner to the shared fixture. Tests that need state which outlives a single
// request drive the request and the log themselves instead of going through runCases.
class GeometryInOperations : public swctest::InOperationFixture {
protected:
    void TearDown() override
    {
        // The axis server is destroyed on the test's own thread and before the base fixture is
        // torn down, because that thread must still be running to carry out the call.
        ASSERT_TRUE(runOn(thread, [] { SWC::CSwcAxisServer::destroyInstance(); }));
        swctest::InOperationFixture::TearDown();
    }
    // Each case on a fresh processor script and controller answers; the traces are kept.
    void runCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Only the fields named here are reset between cases. Published parameters, special
            // patterns and the minimum segment length stay as they are, which some tests use by
            // changing one of them and then calling runCases a second time.
            processor.controlLinks.clear();
            processor.stateOutputs.clear();
            processor.acceptWrites = true;
            // With -1 as counts and position the processor reports no elements and no current one.
            // A case that needs patterns or a current pattern has to script them in its given
            // step.
            processor.counts = {-1, -1, -1};
            processor.position = {-1, -1, -1};
            controller.answers.clear();
            if (c.given) {
                c.given(processor, controller);
            }
            // Empties the log, so that whatever the preparation caused is not counted as an effect
            // of the request.
            actions();
            request(c.request);
            EXPECT_EQ(actions(), c.log);
        }
    }
    // Reading the log also clears it: each call returns what has happened since the previous call.
    // A call whose result is dropped therefore serves to discard earlier entries.
    InOpLines actions() { return actionsBesideRestarts(); }
};

// Checks which links a tension, correction, pressure or presser-foot request writes, and how
// often. The number of writes is part of the expectation: a tension request produces two equal
// writes, a pressure without a dedicated link only one.
TEST_F(GeometryInOperations, TensionAndPresserFootRequestsReachTheirControlLinks)
{
    // The link gets TEMP 0.8 beside its DEFAULT so that the two bases give different sums. With
    // DEFAULT 0.5 a correction of 0.1 gives 0.6, whereas adding it to TEMP would give 0.9.
    const auto tension = [](float defaultValue) {
        return [defaultValue](swctest::InOpProcessor& p, swctest::InOpController&) {
            p.setControlLink(layered(14, defaultValue, 0.0f, 1.0f, -1.0f, 0.8f));
        };
    };
    // A user value of -1 leaves the dedicated link without a USER layer, and 0.3 gives it one.
    // That layer alone decides whether the general pressure link 316 is written as well.
    const auto dedicated = [](float user) {
        return [user](swctest::InOpProcessor& p, swctest::InOpController&) {
            p.setControlLink(layered(519, 0.4f, 0.0f, 1.0f, user));
        };
    };
    runCases({
        {"a tension request: a copy, then the request itself",
         {},
         number(14, 0.25f),
         {"write SEW_THREAD_TENSION=0.25", "write SEW_THREAD_TENSION=0.25"}},
        {"a correction is added to the tension's DEFAULT, not its TEMP",
         tension(0.5f),
         number(409, 0.1f),
         {"write SEW_THREAD_TENSION=0.6"}},
        {"a correction without a tension link", {}, number(409, 0.1f), {}},
        {"a pressure without a dedicated link is forwarded once",
         {},
         number(316, 0.7f),
         {"write SEW_PRESSER_FOOT_PRESSURE=0.7"}},
        {"a dedicated link without USER layer: both take the pressure",
         dedicated(-1.0f),
         number(316, 0.7f),
         {"write SEW_PRESSER_FOOT_PRESSURE=0.7", "write SEW_DEDICATED_PRESSER_FOOT_PRESSURE=0.7"}},
        {"a dedicated pressure of the user's: only it is set",
         dedicated(0.3f),
         number(316, 0.7f),
         {"write SEW_DEDICATED_PRESSER_FOOT_PRESSURE=0.7"}},
        {"a presser foot's name tells the controller",
         {},
         inOpParameter(350, new PARI::CVariant(std::string("1C"))),
         {"notifyPresserFootChanged"}},
        {"a presser-foot request without a name", {}, PARI::ParameterConstPtr(new PARI::CParameter(350)), {}},
    });
}

// The correction request decides the limits of the written tension. This test looks at the limits
// only and leaves the resulting value to the table test above it.
TEST_F(GeometryInOperations, ACorrectionTakesItsOwnLimitsOrZeroToOne)
{
    processor.setControlLink(layered(14, 0.5f, 0.0f, 1.0f));
    // This request carries no limits of its own, so the written parameter has to get the range 0
    // to 1.
    request(number(409, 0.1f));
    ASSERT_EQ(processor.writes.size(), 1u);
    EXPECT_FLOAT_EQ(processor.writes[0].parameter->getMinValue()->getFloat(), 0.0f);
    EXPECT_FLOAT_EQ(processor.writes[0].parameter->getMaxValue()->getFloat(), 1.0f);

    // Cleared so that index 0 below is the write of the second request and not the first one
    // again.
    processor.writes.clear();
    // Now the correction brings -0.2 to 0.3. These limits must appear in the write, although the
    // tension link itself has 0 to 1.
    request(layered(409, 0.1f, -0.2f, 0.3f));
    ASSERT_EQ(processor.writes.size(), 1u);
    EXPECT_FLOAT_EQ(processor.writes[0].parameter->getMinValue()->getFloat(), -0.2f);
    EXPECT_FLOAT_EQ(processor.writes[0].parameter->getMaxValue()->getFloat(), 0.3f);
}

TEST_F(GeometryInOperations, ARefusedOrientationAngleIsTracedByName)
{
    // The scripted processor still records a write that it refuses. The log therefore shows the
    // attempt, and the trace is what shows that it failed.
    processor.acceptWrites = false;
    request(number(334, 90.0f));
    EXPECT_EQ(actions(), InOpLines{"write SEW_PATTERN_ORIENTATION_ANGLE=90"});
    EXPECT_EQ(tracesWith("setControlLinkValue("),
              InOpLines{"setControlLinkValue(aParameter)   Parameter: SEW_PATTERN_ORIENTATION_ANGLE failed"});
}

// Covers three conditions that decide whether an offset or mirror gets through: single-pattern or
// combination mode, a running or standing machine, and the angle of the combination.
TEST_F(GeometryInOperations, OffsetsAndMirrorsFollowTheModeTheMachineAndTheTurn)
{
    // The links hold 4 and 2 while the requests carry 3 and 1. The expected writes show 4 and 2,
    // which proves that the link's present value is set again and not the requested one. The angle
    // in link 338 blocks the balance offset at 90 but not the pattern offset.
    const auto combination = [](float angle) {
        return [angle](swctest::InOpProcessor& p, swctest::InOpController&) {
            p.setControlLink(number(338, angle));
            p.setControlLink(whole(382, 4));
            p.setControlLink(whole(404, 2));
        };
    };
    // Turns single-pattern mode on and leaves the machine standing, so a missing offset can only
    // be due to the mode.
    const auto single = [](swctest::InOpProcessor&, swctest::InOpController& c) {
        c.answers["isSinglePatternMode"] = true;
    };
    // A running machine lets the X offset through in single-pattern mode only, and then without
    // clearing the X geometry flag. The pattern given here is the one the restart has to return
    // to: from position 2, 0, 0 the rewind is 2 -1 -1, naming the pattern but no segment or
    // action.
    const auto runningAt = [](bool single, std::int32_t pattern) {
        return [single, pattern](swctest::InOpProcessor& p, swctest::InOpController& c) {
            c.answers["isMachineRunning"] = true;
            c.answers["isSinglePatternMode"] = single;
            p.position = {pattern, 0, 0};
        };
    };
    runCases({
        {"a pattern offset in combination mode goes to editing, then the link is set again",
         combination(0.0f),
         whole(382, 3),
         {"changeParameter SEW_CHANGE_PATTERN_OFFSET_X", "write SEW_CHANGE_PATTERN_OFFSET_X=4 [111]"}},
        {"a balance offset with the orientation angle 0",
         combination(0.0f),
         whole(404, 1),
         {"changeParameter SEW_CHANGE_PATTERN_OFFSET_BALANCE_X", "write SEW_CHANGE_PATTERN_OFFSET_BALANCE_X=2 [111]"}},
        {"a balance offset while the combination is turned", combination(90.0f), whole(404, 1), {}},
        {"a pattern offset while the combination is turned",
         combination(90.0f),
         whole(382, 3),
         {"changeParameter SEW_CHANGE_PATTERN_OFFSET_X", "write SEW_CHANGE_PATTERN_OFFSET_X=4 [111]"}},
        {"no pattern offset in single-pattern mode", single, whole(382, 3), {}},
        {"the X offset, standing: the needle-bar barrier is cleared",
         {},
         number(214, 1.5f),
         {"setXGeometryFlag 0", "write SEW_OFFSET_X=1.5"}},
        {"the X offset, running in single-pattern mode",
         runningAt(true, 0),
         number(214, 1.5f),
         {"write SEW_OFFSET_X=1.5"}},
        {"no X offset while running in combination mode", runningAt(false, 0), number(214, 1.5f), {}},
        {"the pattern mirror, standing",
         {},
         flag(34, true),
         {"setXGeometryFlag 0", "write SEW_PATTERN_MIRROR_HORIZONTAL=1"}},
        {"the combination mirror, running: restart at the current pattern and a new layout",
         runningAt(false, 2),
         flag(33, true),
         {"write SEW_COMBINATION_MIRROR_HORIZONTAL=1", "rewind 2 -1 -1", "refreshDisplay"}},
    });
}

TEST_F(GeometryInOperations, ScalesAreHeldToTheirLinksAndTheYScaleShowsTheDensityWithIt)
{
    // Gives both scales the range 0.5 to 1.2, so a request of 1.5 is written as 1.2 and 0.2 as
    // 0.5. The temp argument goes to the Y scale only. With TEMP 1.2 over DEFAULT 1.0 the density
    // 4.0 is shown as 4.0 * 1.2 = 4.8; with -1 there is no TEMP layer and nothing is published.
    const auto scales = [](float temp) {
        return [temp](swctest::InOpProcessor& p, swctest::InOpController&) {
            p.setControlLink(layered(215, 1.0f, 0.5f, 1.2f));
            p.setControlLink(layered(216, 1.0f, 0.5f, 1.2f, -1.0f, temp));
            p.setControlLink(layered(521, 4.0f, 0.0f, 10.0f));
        };
    };
    // A 3.5 mm zigzag in the 9 mm machine range with a sewable width of 8.2 mm.
    const auto zigzagScale = [](swctest::InOpProcessor& p, swctest::InOpController&) {
        // The numbers are shares of the 9 mm range: 3.5 / 9 is about 0.389 for the present width,
        // and 8.2 / 9 is about 0.911 for the upper limit. The requested 1 is therefore cut to
        // 0.911.
        p.setControlLink(layered(215, 0.389f, 0.0f, 0.911f));
    };
    runCases({
        {"X above the link's range, standing",
         scales(1.2f),
         number(215, 1.5f),
         {"setXGeometryFlag 0", "write SEW_SCALE_X=1.2"}},
        {"X below the link's range", scales(1.2f), number(215, 0.2f), {"setXGeometryFlag 0", "write SEW_SCALE_X=0.5"}},
        {"X without a link passes as requested", {}, number(215, 3.0f), {"setXGeometryFlag 0", "write SEW_SCALE_X=3"}},
        // The PC sends whole numbers: 1 is the scale 1.0, the whole machine range, held to the
        // sewable share; 0 lies within the range and passes.
        {"X as the whole number 1 from the PC",
         zigzagScale,
         whole(215, 1),
         {"setXGeometryFlag 0", "write SEW_SCALE_X=0.911"}},
        {"X as the whole number 0 from the PC",
         zigzagScale,
         whole(215, 0),
         {"setXGeometryFlag 0", "write SEW_SCALE_X=0"}},
        {"Y: the density is shown scaled by TEMP over DEFAULT, to 0.05",
         scales(1.2f),
         number(216, 1.5f),
         {"write SEW_SCALE_Y=1.2", "publishParameterChanged SEW_STITCH_DENSITY 4.8"}},
        {"Y whose link has no TEMP layer of its own shows no density",
         scales(-1.0f),
         number(216, 1.1f),
         {"write SEW_SCALE_Y=1.1"}},
    });
    // With the scaling restriction ignored, the needle-bar range is restricted anew first.
    publish(flag(570, true));
    // This needs a second run because the published flag stays in force for later requests; in the
    // first table it would add the range update to each X case. The update must come before the
    // flag and the write.
    runCases({{"X with the scaling restriction ignored",
               {},
               number(215, 1.0f),
               {"updateRestrictedRangeX 1", "setXGeometryFlag 0", "write SEW_SCALE_X=1"}}});
}

TEST_F(GeometryInOperations, CombinationScalesAndMakeSameActOnEveryPattern)
{
    // Three patterns, the third without scales; the combination has its X scale.
    const auto patterns = [](std::vector<float> xScales, std::vector<float> yScales) {
        // The vectors are captured by copy, since the returned function runs later, when the
        // arguments of the outer call no longer exist.
        return [xScales, yScales](swctest::InOpProcessor& p, swctest::InOpController&) {
            // Three patterns are counted but at most two get scale links. No write at index 2 may
            // appear, so a pattern without the link has to be skipped and not given a default
            // scale.
            p.counts = {3, 1, 1};
            for (std::size_t i = 0; i < xScales.size(); ++i) {
                // The link is stored under the pattern's index, and the log shows the same index
                // after "at". This is how a case can tell which pattern was written.
                p.setControlLink(layered(215, xScales[i], 0.0f, 4.0f), static_cast<std::int32_t>(i));
            }
            for (std::size_t i = 0; i < yScales.size(); ++i) {
                p.setControlLink(layered(216, yScales[i], 0.0f, 4.0f), static_cast<std::int32_t>(i));
            }
            // Stored without a pattern index, so it belongs to the whole combination. Only the X
            // scale is given; the Y case works without such a link.
            p.setControlLink(number(3, 1.0f));
        };
    };
    // Each factor is applied to a pattern's own scale: X gives 1.0 * 2 = 2 and 0.3333 * 2 =
    // 0.6666, written as 0.667, while Y gives 1.0 * 0.5 = 0.5 and 0.5 * 0.5 = 0.25. In the third
    // case 0.0005 is the scale of pattern 0. Make same takes the larger of 1.5 and 0.3333 for both
    // patterns.
    runCases({
        {"X 2.0 over the common scale 1.0 doubles each pattern's scale, to 0.001",
         patterns({1.0f, 0.3333f}, {}),
         number(3, 2.0f),
         {"write SEW_SCALE_X=2 [000 at 0]", "write SEW_SCALE_X=0.667 [000 at 1]", "write SEW_COMBINATION_SCALE_X=2",
          "refreshStitchSnapShot"}},
        {"Y 0.5 halves the Y scales and stores the factor",
         patterns({}, {1.0f, 0.5f}),
         number(4, 0.5f),
         {"write SEW_SCALE_Y=0.5 [000 at 0]", "write SEW_SCALE_Y=0.25 [000 at 1]", "write SEW_COMBINATION_SCALE_Y=0.5",
          "refreshStitchSnapShot"}},
        {"a common scale of 0.0005 leaves the patterns and stores the request",
         patterns({0.0005f}, {}),
         number(3, 2.0f),
         {"write SEW_COMBINATION_SCALE_X=2", "refreshStitchSnapShot"}},
        {"make same width: every pattern takes the largest X scale",
         patterns({1.5f, 0.3333f}, {}),
         flag(583, true),
         {"write SEW_SCALE_X=1.5 [111 at 0]", "write SEW_SCALE_X=1.5 [111 at 1]", "refreshStitchSnapShot"}},
        {"no make same without a combination scale", {}, flag(584, true), {}},
    });
}

// Checks the values that are changed on their way to the link: a length held to a minimum step, a
// density divided by the Y scale, and a second parameter that follows the first. Density and
// elongation are refused while the machine runs.
TEST_F(GeometryInOperations, LengthsDensityAndElongationKeepTheirRules)
{
    // Both lengths start at 10.0, the base from which a change is measured. Link 82 starts at 0,
    // so the expected write of 1 is a real change of the length control mode.
    const auto lengths = [](swctest::InOpProcessor& p, swctest::InOpController&) {
        p.setControlLink(layered(395, 10.0f, 0.0f, 50.0f));
        p.setControlLink(layered(304, 10.0f, 0.0f, 50.0f));
        p.setControlLink(whole(82, 0));
    };
    const auto running = [](swctest::InOpProcessor&, swctest::InOpController& c) {
        c.answers["isMachineRunning"] = true;
    };
    // TEMP 2.0 over DEFAULT 1.0 means that the pattern is stretched to twice its height. A
    // requested density of 4 is then stored as 4 / 2 = 2, the reverse of the calculation used when
    // the density is shown.
    const auto scaleY = [](swctest::InOpProcessor& p, swctest::InOpController&) {
        p.setControlLink(layered(216, 1.0f, 0.1f, 4.0f, -1.0f, 2.0f));
        p.setControlLink(layered(520, 1.0f, 0.0f, 10.0f));
    };
    // Pattern 2 of the three is made the special one, which is why the cutting-space case ends
    // with a rewind to 2.
    specialPatterns(3, {{2, 122}});
    // The starter's rewind to the LMS pattern (2) runs after the operation that asked for it.
    runCases({
        {"a cutting-space length: the darning length follows, LMS replay standing",
         lengths,
         number(167, 12.5f),
         {"write SEW_PATTERN_DARNING_LENGTH=12.5", "write SEW_PATTERN_CUTTING_SPACE_LENGTH=12.5",
          "write SEW_LENGTH_CONTROL_MODE=1", "refreshStitchSnapShot", "rewind 2 -1 -1"}},
        {"a darning length while running keeps the mode",
         running,
         number(395, 7.0f),
         {"write SEW_PATTERN_DARNING_LENGTH=7", "refreshStitchSnapShot"}},
        {"a tapering length 10.1 becomes one minimum step, 10.3",
         lengths,
         number(304, 10.1f),
         {"write SEW_PATTERN_TAPERING_LENGTH=10.3", "refreshStitchSnapShot"}},
        {"a tapering length 9.9 becomes 9.7",
         lengths,
         number(304, 9.9f),
         {"write SEW_PATTERN_TAPERING_LENGTH=9.7", "refreshStitchSnapShot"}},
        {"a tapering change of 0.005 passes",
         lengths,
         number(304, 10.005f),
         {"write SEW_PATTERN_TAPERING_LENGTH=10.005", "refreshStitchSnapShot"}},
        {"a density is unscaled by the Y scale", scaleY, number(521, 4.0f), {"write SEW_STITCH_DENSITY=2"}},
        {"no density while running", running, number(521, 4.0f), {}},
        {"an elongation factor: the size factor follows as a whole number",
         scaleY,
         whole(183, 3),
         {"write SEW_ELONGATION_FACTOR=3", "write SEW_ELONGATION_SIZE_FACTOR=3"}},
        {"an elongation size factor alone", scaleY, number(520, 2.5f), {"write SEW_ELONGATION_SIZE_FACTOR=2.5"}},
        {"no elongation while running", running, whole(183, 3), {}},
    });
    // The processor's own minimum segment length replaces the default step of 0.3.
    processor.minimumSegmentLength = 0.5;
    runCases({{"a tapering length 10.1 with a minimum of 0.5",
               lengths,
               number(304, 10.1f),
               {"write SEW_PATTERN_TAPERING_LENGTH=10.5", "refreshStitchSnapShot"}}});
}

// Compares two ways to the same link. An absolute request of 2.26 is written as it is, even with
// fitting switched on, while a relative change is added to the link's value and then fitted.
TEST_F(GeometryInOperations, TheCuttingSpaceWidthIsForwardedOnceUnfittedAndARelativeChangeIsFitted)
{
    // The factory configuration, fitting the width to a GUI resolution of 0.1.
    std::string text = kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"<FitCuttingSpaceWidthToResolution>1",
                                              "<FitCuttingSpaceWidthToResolution>0"},
          {"<FitCuttingSpaceWidthToGUIResolution>0", "<FitCuttingSpaceWidthToGUIResolution>1"}}) {
        const std::size_t at = text.find(from);
        // Without this check a renamed element in the factory file would make the replace below
        // throw for a position outside the text, instead of naming the entry that was not found.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    SWC::CSwcConfiguration configuration;
    // The reader is given a pointer into the string and its length, so the text must stay alive
    // and unchanged until the configuration has been streamed.
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(configuration);
    ASSERT_TRUE(configuration.getFitCuttingSpaceWidthToGUIResolution());
    // The controller keeps only a pointer to this local object. It has to be taken back before the
    // test ends, which the last statement does.
    controller.configuration = &configuration;

    processor.setControlLink(layered(128, 2.0f, 0.0f, 10.0f));
    request(number(128, 2.26f));
    EXPECT_EQ(actions(), InOpLines{"write SEW_PATTERN_CUTTING_SPACE_WIDTH=2.26"});
    // Relative changes reach it directly: the registry sends them only for the length measurement.
    SWC::CInOperation* width = inOperation("CInOpPatternCuttingSpaceWidth");
    // Starts from the link's 2.0: 2.0 + 0.26 = 2.26, which fits to 2.3 at a resolution of 0.1. The
    // call runs through on(), like the other direct calls to objects of the test's thread.
    const auto relative = [&] { on([&] { width->notifyRelativeChange(number(128, 0.26f)); }); };
    relative();
    EXPECT_EQ(actions(), InOpLines{"write SEW_PATTERN_CUTTING_SPACE_WIDTH=2.3"});

    // Not while running in combination mode; an id without a link is only warned about.
    controller.answers["isMachineRunning"] = true;
    relative();
    EXPECT_TRUE(actions().empty());
    controller.answers["isMachineRunning"] = false;
    // The machine is standing again at this point, so the empty log that follows is due to the
    // missing link and not to the running state checked before.
    processor.controlLinks.clear();
    relative();
    EXPECT_TRUE(actions().empty());
    EXPECT_EQ(tracesWith("Parameter SEW_PATTERN"),
              InOpLines{"Parameter SEW_PATTERN_CUTTING_SPACE_WIDTH not supported by ControlLink"});
    controller.configuration = nullptr;
}

// Selecting a pattern restarts at its beginning; selecting a segment also needs to know the
// current pattern. A real stitch manager is used, because the pattern request has to move it into
// another state.
TEST_F(GeometryInOperations, SelectionRestartsAtThePatternOrSegmentAsked)
{
    // Created on the test's thread and also given that thread, so its calls and state queries
    // below are made from there too.
    auto manager = makeOn<SWC::CStitchManager>(thread, thread);
    on([&] {
        // The controller is set before the behaviour starts, so it is already in place for
        // whatever the start brings about.
        manager->setItsISewingController(&controller);
        ASSERT_TRUE(manager->startBehavior());
    });
    controller.stitchManager = manager.get();
    // Drops the entries that starting the manager may have left, so the next comparison begins
    // with the pattern request.
    actions();

    request(whole(69, 3));
    EXPECT_EQ(actions(),
              (InOpLines{"setGenericAxisFlag", "rewind 3 -1 -1", "clearGenericAxisFlag", "updateThreadTension"}))
        << "the neutral axis values are set while the processor moves";
    std::string state;
    // The state is read on the manager's thread and copied into a local string, which the test can
    // then compare on its own side.
    on([&] { state = manager->getStateName(); });
    EXPECT_EQ(state, "selected") << "the stitch manager went into editing";

    request(whole(70, 2));
    EXPECT_TRUE(actions().empty()) << "no current pattern index";
    // Parameter 69 as a state output supplies the current pattern. The same request for segment 2,
    // ignored a moment ago, now leads to a rewind to pattern 1, segment 2.
    processor.setStateOutput(whole(69, 1));
    request(whole(70, 2));
    EXPECT_EQ(actions(), InOpLines{"rewind 1 2 -1"});

    // The controller's pointer is cleared before the manager is destroyed, so that it does not
    // point to a deleted object in between.
    controller.stitchManager = nullptr;
    manager.reset();
}

// The id checks that catch our own bugs stop the process with their source position.
TEST(GeometryInOperationChecks, RelativeScalesAndLinksOfAnotherIdStop)
{
    // These checks run without the fixture. The processor and the controller are plain locals, and
    // the operations are built directly on them and not taken from the registry.
    swctest::ScriptedSewingProcessor processor;
    swctest::RecordingSewingController controller;
    SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
    // A link answered under the width's id and the mode's id that carries another id.
    processor.controlLinks[{128, -1, -1, -1}] = number(215, 1.0f);
    // The key says 82 but the parameter says 215. Such a mismatch cannot come from setControlLink,
    // which takes the id from the parameter, so the map is filled by hand.
    processor.controlLinks[{82, -1, -1, -1}] = number(215, 1.0f);
    SWC::CInOpScaleXY scale(&controller);
    SWC::CInOpPatternCuttingSpaceWidth width(&controller);
    SWC::CInOpSegmentChange segmentChange(&controller);
    // EXPECT_DEATH runs the call in a child process, so the test itself goes on afterwards. The
    // pattern includes the position of the assertion, so moving code above it in that source means
    // adapting the expected text here.
    EXPECT_DEATH(scale.notifyRelativeChange(number(215, 0.1f)), "Assertion failed!.*CInOpScaleXY.cpp:160");
    EXPECT_DEATH(width.notifyRelativeChange(number(128, 0.1f)),
                 "Assertion failed!.*CInOpPatternCuttingSpaceWidth.cpp:75");
    EXPECT_DEATH(segmentChange.execute(), "Assertion failed!.*CInOpSegmentChange.cpp:78");
    // There is no TearDown to do this. The helper would otherwise keep the address of the local
    // processor after the test has returned.
    SWC::swchelper::resetClassWideState();
}

} // namespace
