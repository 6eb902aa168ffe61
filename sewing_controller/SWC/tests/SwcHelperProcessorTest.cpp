// The helper's work with the stitch-pattern processor, against a scripted processor: the current
// element, publishing the axes' geometry to the control links, fitting parameters to resolutions,
// and the presser-foot and scaling questions.
#include "sewing_controller/SWC/core/CSWCHelper.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using SWC::CSWCHelper;
using swctest::makeParameter;
using Write = swctest::ScriptedSewingProcessor::Write;

// The later controller tests stand on these two; both must stay complete.
static_assert(!std::is_abstract_v<swctest::RecordingSewingController>);
// A new pure virtual function in one of the interfaces stops the build here with a clear message,
// and not later at some place that creates the object.
static_assert(!std::is_abstract_v<swctest::ScriptedSewingProcessor>);

// A short name for the layer that most value checks read and that the step-length writes must
// address.
constexpr std::int32_t kTempLayer = PARI::CParameter::eTemporaryLayer;

// The second argument true lets the lookup fall back to a lower layer when TEMP is empty. A
// parameter with only a DEFAULT value therefore still gives a result here; code that must know
// whether the layer itself exists has to pass false.
float tempOf(const PARI::ParameterConstPtr& parameter)
{
    return parameter->getValue(kTempLayer, true)->getFloat();
}

// Builds a text parameter without limits, as used for presser-foot names and comma-separated lists
// of them.
PARI::ParameterPtr textParameter(std::uint16_t id, const char* text)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(text))));
}

// The helper with a scripted processor and the "SWC" traces at Info.
class HelperWithProcessor : public ::testing::Test {
protected:
    // Info level is needed because the tests compare trace texts, such as the one written by a
    // rewind. The processor is registered with the helper as class-wide state and not passed to
    // each call.
    void SetUp() override
    {
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        CSWCHelper::setUniversalSewingProcessor(&processor);
    }
    void TearDown() override
    {
        // Both changes reach beyond this fixture: the trace level is global, and the helper would
        // keep a pointer to a processor that is destroyed together with the fixture.
        SWC::g_trace.resetLevel();
        SWC::swchelper::resetClassWideState();
    }

    swctest::ScriptedSewingProcessor processor;
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
};

// Asks for the same position in several ways: as a triple, index by index and as text. It then
// checks what is answered when parts of it, or the processor itself, are absent.
TEST_F(HelperWithProcessor, TheCurrentElementComesFromTheProcessorsPosition)
{
    processor.position = {1, 2, 3};
    processor.counts = {4, 5, 6};
    // The start value 9 occurs in neither the position nor the counts, so a getter that leaves one
    // of its outputs untouched is noticed.
    std::int32_t pattern = 9;
    std::int32_t segment = 9;
    std::int32_t action = 9;
    CSWCHelper::getElementIndices(pattern, segment, action);
    EXPECT_EQ((std::vector<std::int32_t>{pattern, segment, action}), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(CSWCHelper::getPatternIndex(), 1);
    EXPECT_EQ(CSWCHelper::getSegmentIndex(), 2);
    EXPECT_EQ(CSWCHelper::getActionIndex(), 3);
    CSWCHelper::getElementCounts(pattern, segment, action);
    EXPECT_EQ((std::vector<std::int32_t>{pattern, segment, action}), (std::vector<std::int32_t>{4, 5, 6}));
    std::string text;
    CSWCHelper::getCurrentElementText(text);
    EXPECT_EQ(text, "element P: 1 S: 2 A: 3");

    // The four inputs show that a current action needs a processor, a combination and an action
    // index that is not negative. Index 0 already counts as an action.
    struct Case {
        bool combination;
        std::int32_t action;
        bool processor;
        bool hasAction;
    };
    for (const Case& c : {Case{true, 0, true, true}, Case{true, -1, true, false}, Case{false, 3, true, false},
                          Case{true, 3, false, false}}) {
        SCOPED_TRACE(c.action);
        processor.hasCombination = c.combination;
        processor.position[2] = c.action;
        // The last row leaves the helper without a processor, and the checks after the loop depend
        // on that. A row added at the end must keep this state.
        CSWCHelper::setUniversalSewingProcessor(c.processor ? &processor : nullptr);
        EXPECT_EQ(CSWCHelper::hasCurrentAction(), c.hasAction);
    }
    // Without a processor the outputs are set to -1. They do not keep the values of the earlier
    // calls.
    CSWCHelper::getElementIndices(pattern, segment, action);
    EXPECT_EQ((std::vector<std::int32_t>{pattern, segment, action}), (std::vector<std::int32_t>{-1, -1, -1}))
        << "no processor";
    // The processor object does enter single mode here, but the helper has no connection to it and
    // must answer false. Once it is registered again the answer becomes true without a further
    // call to enterSingleMode.
    processor.enterSingleMode();
    EXPECT_FALSE(CSWCHelper::isProcessorInSingleMode()) << "no processor";

    CSWCHelper::setUniversalSewingProcessor(&processor);
    EXPECT_TRUE(CSWCHelper::isProcessorInSingleMode());
    processor.enterCombiMode();
    EXPECT_FALSE(CSWCHelper::isProcessorInSingleMode());

    // The rewind has to be passed on unchanged, with -1 for the open action, and it also has to
    // leave a trace line.
    CSWCHelper::rewind(1, 0, -1);
    ASSERT_EQ(processor.rewinds.size(), 1u);
    EXPECT_EQ(processor.rewinds[0], (std::array<std::int32_t, 3>{1, 0, -1}));
    EXPECT_NE(capture.text().find("CProcessor::rewind( 1, 0, -1 )"), std::string::npos) << capture.text();
}

// Runs the seven functions that publish a pair of limits through one table. They differ in the id
// they write, in a factor on the limits and in the wording of the failure trace.
TEST_F(HelperWithProcessor, PublishesTheAxesGeometryAsControlLinkRanges)
{
    struct Case {
        void (*publish)(float, float);
        std::uint16_t id;
        // The X step limits are published doubled, the others unchanged. For -1.5 and 2.5 the
        // range written for id 163 is therefore -3.0 to 5.0, and for id 164 it stays -1.5 to 2.5.
        float factor;
        // The two groups of functions word this message differently, including the case of
        // "failed", so each row carries its full text.
        const char* failure;
    };
    const Case cases[] = {
        {&CSWCHelper::setMachineRangeFFX, 339, 1.0f,
         "setControlLinkRange( SEW_MACHINE_RANGE_FFX )  failed  ControlLink returned false"},
        {&CSWCHelper::setMachineRangeX, 196, 1.0f,
         "setControlLinkRange( SEW_MACHINE_RANGE_X )  failed  ControlLink returned false"},
        {&CSWCHelper::setMachineRangeY, 294, 1.0f,
         "setControlLinkRange( SEW_MACHINE_RANGE_Y )  failed  ControlLink returned false"},
        {&CSWCHelper::setMaxStepX, 163, 2.0f,
         "setControlLinkRange( SEW_MAX_STEP_X ) FAILED  ControlLink returns false"},
        {&CSWCHelper::setMaxStepY, 164, 1.0f,
         "setControlLinkRange( SEW_MAX_STEP_Y ) FAILED  ControlLink returns false"},
        {&CSWCHelper::setMinStepX, 199, 2.0f,
         "setControlLinkRange( SEW_MIN_STEP_X ) FAILED  ControlLink returns false"},
        {&CSWCHelper::setMinStepY, 200, 1.0f,
         "setControlLinkRange( SEW_MIN_STEP_Y ) FAILED  ControlLink returns false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        processor.writes.clear();
        processor.acceptWrites = true;
        c.publish(-1.5f, 2.5f);
        ASSERT_EQ(processor.writes.size(), 1u);
        const Write& write = processor.writes[0];
        EXPECT_EQ(write.kind, Write::eRange);
        EXPECT_EQ(write.parameter->getId(), c.id);
        EXPECT_FLOAT_EQ(write.parameter->getMinValue()->getFloat(), -1.5f * c.factor);
        EXPECT_FLOAT_EQ(write.parameter->getMaxValue()->getFloat(), 2.5f * c.factor);
        // A range write sets limits only; the value inside the parameter is expected to be 0. It
        // also carries no element address, so it is not tied to a single pattern.
        EXPECT_FLOAT_EQ(tempOf(write.parameter), 0.0f);
        EXPECT_FALSE(write.hasAddress);
        EXPECT_EQ(write.flags, (std::array<bool, 3>{true, true, false}));
        // take() hands over the text captured so far and starts afresh, so the failure check below
        // cannot match output from the accepted write.
        EXPECT_EQ(capture.take().find("failed"), std::string::npos);

        processor.acceptWrites = false;
        c.publish(0.0f, 1.0f);
        EXPECT_NE(capture.take().find(c.failure), std::string::npos);
    }
}

// The step length is the distance in millimetres divided by the number of steps. The link receives
// it as a value in the TEMP layer and not as a range.
TEST_F(HelperWithProcessor, PublishesTheLengthOfOneAxisStepAsTheLinksValue)
{
    struct Case {
        float minMm, maxMm;
        std::int32_t minSteps, maxSteps;
        float step;
        bool forced;
    };
    // The first row gives 9.0 / 50 = 0.18. In the second both step limits are 0, so they are
    // replaced by -1 and 1, which avoids a division by zero and gives 10.0 / 2 = 5.0. The third
    // has its millimetres in falling order, and the result is still a positive 0.1.
    for (const Case& c : {Case{-4.5f, 4.5f, -25, 25, 0.18f, false}, Case{-5.0f, 5.0f, 0, 0, 5.0f, true},
                          Case{1.0f, 0.0f, 0, 10, 0.1f, false}}) {
        SCOPED_TRACE(c.step);
        processor.writes.clear();
        CSWCHelper::setControlLinkValue(c.minMm, c.maxMm, c.minSteps, c.maxSteps, 163);
        ASSERT_EQ(processor.writes.size(), 1u);
        const Write& write = processor.writes[0];
        EXPECT_EQ(write.kind, Write::eValue);
        EXPECT_EQ(write.layer, kTempLayer);
        EXPECT_EQ(write.flags, (std::array<bool, 3>{true, true, false}));
        EXPECT_FLOAT_EQ(tempOf(write.parameter), c.step);
        // Both limits equal the value, so the published parameter leaves no room around the step
        // length.
        EXPECT_FLOAT_EQ(write.parameter->getMinValue()->getFloat(), c.step);
        EXPECT_FLOAT_EQ(write.parameter->getMaxValue()->getFloat(), c.step);
        // The comparison works both ways: the warning must appear in the forced row and must be
        // absent from the others.
        EXPECT_EQ(capture.take().find(" invalid Ranges ParamId: SEW_MAX_STEP_X MinSteps = 0 MaxSteps = 0  --> forced "
                                      "to -1, 1") != std::string::npos,
                  c.forced);
    }
    processor.acceptWrites = false;
    CSWCHelper::setControlLinkValue(0.0f, 1.0f, 0, 10, 163);
    EXPECT_NE(capture.take().find("setControlLinkValue( SEW_MAX_STEP_X ) FAILED  ControlLink returns false"),
              std::string::npos);
}

// A range query returns false unless a link for the whole combination exists, and it must then
// leave the caller's variables alone. A link for one pattern does not answer it.
TEST_F(HelperWithProcessor, ReadsACombinationWideRangeOnlyWhenTheLinkHasAValue)
{
    // Distinct start values make it visible when a failed query writes to its outputs.
    double min = 7.0;
    double max = 8.0;
    EXPECT_FALSE(CSWCHelper::getMachineRangeX(min, max));
    EXPECT_EQ(min, 7.0);
    processor.setControlLink(makeParameter(196, 0.0f, -4.5f, 4.5f), 0, -1, -1); // a pattern's, not the combination's
    EXPECT_FALSE(CSWCHelper::getMachineRangeX(min, max));
    processor.setControlLink(makeParameter(196, 0.0f, -4.5f, 4.5f));
    EXPECT_TRUE(CSWCHelper::getMachineRangeX(min, max));
    EXPECT_FLOAT_EQ(static_cast<float>(min), -4.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(max), 4.5f);
    EXPECT_FALSE(CSWCHelper::getControlLinkRange(min, max, 294));

    PARI::ParameterConstPtr element;
    // Asking for pattern 0 finds the link that was stored for that pattern, the one the
    // combination-wide query had to ignore.
    CSWCHelper::getElementParameter(element, 0, -1, -1, 196);
    EXPECT_FALSE(element.isNull());
    // Reading without a processor is a normal case and returns false. Publishing a range without
    // one stops the process, as the death test shows.
    CSWCHelper::setUniversalSewingProcessor(nullptr);
    EXPECT_FALSE(CSWCHelper::getMachineRangeX(min, max));
}

// Fitting rounds to the nearest multiple of the resolution. It covers the limits and each layer
// that is set, not just the value in use.
TEST_F(HelperWithProcessor, FitsLimitsAndEveryLayerToWholeSteps)
{
    const PARI::ParameterPtr scale = makeParameter(215, 0.2f, 0.10101f, 1.99999f);
    scale->setUserValue(0.3337f);
    scale->setTempValue(0.1234f);
    CSWCHelper::fitParameterToSteps(scale, 400); // a resolution of 0.0025
    // TEMP 0.1234 is 49.36 steps of 0.0025 and becomes 49 steps, or 0.1225. USER 0.3337 is 133.48
    // steps and becomes 133, or 0.3325. DEFAULT 0.2 is exactly 80 steps and stays.
    EXPECT_FLOAT_EQ(tempOf(scale), 0.1225f);
    EXPECT_FLOAT_EQ(scale->getValue(PARI::CParameter::eUserLayer, false)->getFloat(), 0.3325f);
    EXPECT_FLOAT_EQ(scale->getValue(PARI::CParameter::eDefaultLayer, false)->getFloat(), 0.2f);
    // The limits are rounded in the same way: 0.10101 is about 40.4 steps and gives 0.1, and
    // 1.99999 is just under 800 steps and gives 2.0. A limit can therefore move outwards as well
    // as inwards.
    EXPECT_FLOAT_EQ(scale->getMinValue()->getFloat(), 0.1f);
    EXPECT_FLOAT_EQ(scale->getMaxValue()->getFloat(), 2.0f);

    // Has a DEFAULT value only. 0.26 is 2.6 steps of 0.1 and is rounded up to 3, which gives 0.3.
    const PARI::ParameterPtr width = makeParameter(215, 0.26f, 0.0f, 9.0f);
    CSWCHelper::fitParameterToResolution(width, 0.1);
    EXPECT_FLOAT_EQ(tempOf(width), 0.3f) << "the DEFAULT layer seen through TEMP";
}

TEST(CSWCHelperDeathTest, ANonPositiveResolutionAStepCountAMismatchOrNoProcessorStops)
{
    // This is a plain TEST without the fixture, so no processor is registered here. The last check
    // depends on that.
    const PARI::ParameterPtr scale = makeParameter(215, 0.2f, 0.0f, 2.0f);
    EXPECT_DEATH(CSWCHelper::fitParameterToResolution(scale, 0.0), "Assertion failed!.*CSWCHelper.cpp:849");
    EXPECT_DEATH(CSWCHelper::fitParameterToSteps(scale, 0), "Assertion failed!.*CSWCHelper.cpp:836");
    // A relative change can only be applied to the parameter it was made for. The ids 215 and 216
    // differ, and this stops the process before a value is calculated.
    EXPECT_DEATH(CSWCHelper::relative2Abslolut(makeParameter(215, 1.0f, 0.0f, 2.0f),
                                               makeParameter(216, 1.0f, 0.0f, 2.0f), false),
                 "Assertion failed!.*CSWCHelper.cpp:1230");
    // The operations that need the processor do not run without one.
    EXPECT_DEATH(CSWCHelper::setMachineRangeX(0.0f, 1.0f), "Assertion failed!.*CSWCHelper.cpp");
}

// Widens one parameter so that it covers the links of all patterns. The minimum counts from 0, so
// it goes below 0 only if some pattern has a negative minimum.
TEST_F(HelperWithProcessor, TheRangeOverAllPatternsStartsAtZero)
{
    // Three patterns are announced but only two have the link at first, so the missing one must be
    // passed over.
    processor.counts = {3, -1, -1};
    processor.setControlLink(makeParameter(215, 1.2f, 0.5f, 2.004f), 0, -1, -1);
    processor.setControlLink(makeParameter(215, 2.0004f, 1.0f, 3.0f), 1, -1, -1);
    // Pattern 2 has no such link.
    const PARI::ParameterPtr scale = makeParameter(215, 1.0f, 0.2f, 1.0f);
    CSWCHelper::adjustParameterRangeToAllPatterns(scale);
    EXPECT_FLOAT_EQ(scale->getMinValue()->getFloat(), 0.0f) << "the minima are all positive";
    EXPECT_FLOAT_EQ(scale->getMaxValue()->getFloat(), 3.0f);
    // The value follows the larger of the pattern values 1.2 and 2.0004, rounded to 2.0.
    EXPECT_FLOAT_EQ(tempOf(scale), 2.0f);

    // Now one minimum is negative and takes the place of the 0. It is rounded to two decimals,
    // from -1.234 to -1.23.
    processor.setControlLink(makeParameter(215, -0.5f, -1.234f, -0.2f), 2, -1, -1);
    CSWCHelper::adjustParameterRangeToAllPatterns(scale);
    EXPECT_FLOAT_EQ(scale->getMinValue()->getFloat(), -1.23f);
}

// The relative value is added to the absolute parameter's value and the sum is held to that
// parameter's limits. The limits of the relative parameter, here -10 to 10, do not appear in the
// result.
TEST(CSWCHelperParameters, TurnsARelativeValueIntoAnAbsoluteOneWithinTheLimits)
{
    const PARI::ParameterPtr absolute = makeParameter(215, 2.0f, 0.0f, 3.0f);
    struct Case {
        float relative;
        bool onlyOwnTemp;
        float result;
    };
    // From the base 2.0 the sums are 3.5, held to 3.0, then 2.5, and -3.0, held to 0.0. In the
    // third row only an own TEMP value may serve as base; there is none yet, so the result is the
    // relative value 1.5 alone.
    for (const Case& c :
         {Case{1.5f, false, 3.0f}, Case{0.5f, false, 2.5f}, Case{1.5f, true, 1.5f}, Case{-5.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.relative);
        const PARI::ParameterPtr result =
            CSWCHelper::relative2Abslolut(absolute, makeParameter(215, c.relative, -10.0f, 10.0f), c.onlyOwnTemp);
        EXPECT_FLOAT_EQ(tempOf(result), c.result);
        EXPECT_FLOAT_EQ(result->getMaxValue()->getFloat(), 3.0f);
    }
    // With an own TEMP value of 1.0 the same mode gives 1.0 + 0.5 = 1.5. Starting from DEFAULT
    // would have given 2.5.
    absolute->setTempValue(1.0f);
    EXPECT_FLOAT_EQ(tempOf(CSWCHelper::relative2Abslolut(absolute, makeParameter(215, 0.5f, -1.0f, 1.0f), true)), 1.5f)
        << "its own TEMP value";
    EXPECT_FLOAT_EQ(tempOf(absolute), 1.0f) << "the absolute parameter is not changed";
}

// Checks the order of choice for the pressure: the dedicated link if the user has set it,
// otherwise the general link, otherwise a fixed 0.5. The output parameter tells the caller which
// one was used.
TEST_F(HelperWithProcessor, ThePresserFootPressurePrefersTheDedicatedUsersPressure)
{
    PARI::ParameterConstPtr used;
    EXPECT_FLOAT_EQ(CSWCHelper::getPresserFootPressure(used), 0.5f);
    // A null parameter shows the caller that 0.5 is the substitute value and was not read from a
    // link.
    EXPECT_TRUE(used.isNull());

    processor.setControlLink(makeParameter(316, 0.4f, 0.0f, 1.0f));
    // The handle is kept so that a USER value can be added after the processor has received the
    // link. The link refers to the same object, and the next query sees the change.
    const PARI::ParameterPtr dedicated = makeParameter(519, 0.7f, 0.0f, 1.0f);
    processor.setControlLink(dedicated);
    EXPECT_FLOAT_EQ(CSWCHelper::getPresserFootPressure(used), 0.4f) << "the dedicated pressure has no USER value";
    EXPECT_EQ(used->getId(), 316);
    dedicated->setUserValue(0.8f);
    EXPECT_FLOAT_EQ(CSWCHelper::getPresserFootPressure(used), 0.8f);
    EXPECT_EQ(used->getId(), 519);

    // The scale counts as temporary only when the link has a TEMP layer of its own. Neither a
    // missing link nor a DEFAULT value is enough.
    EXPECT_FALSE(CSWCHelper::isScaleXTemporary());
    const PARI::ParameterPtr scale = makeParameter(215, 1.0f, 0.0f, 2.0f);
    processor.setControlLink(scale);
    EXPECT_FALSE(CSWCHelper::isScaleXTemporary());
    scale->setTempValue(1.5f);
    EXPECT_TRUE(CSWCHelper::isScaleXTemporary());
}

// Builds on the axis bench because these questions are answered from published parameters as well,
// and publish() comes from there.
class HelperWithPublishedParameters : public swctest::AxisBench {
protected:
    void SetUp() override
    {
        // The bench is set up first and the processor registered afterwards, so it is registered
        // last and stays in place for the test.
        AxisBench::SetUp();
        CSWCHelper::setUniversalSewingProcessor(&processor);
    }
    swctest::ScriptedSewingProcessor processor;
};

TEST_F(HelperWithPublishedParameters, AnswersThePresserFootAndScalingQuestionsFromWhatWasPublished)
{
    // Before anything is published all three questions are answered with false.
    EXPECT_FALSE(CSWCHelper::isScalingRestrictionIgnored());
    EXPECT_FALSE(CSWCHelper::isNotFamilyPresserFoot());
    EXPECT_FALSE(CSWCHelper::isLmsPresserFootRecommended());

    publish(PARI::ParameterPtr(new PARI::CParameter(570, PARI::VariantPtr(new PARI::CVariant(true)))));
    EXPECT_TRUE(CSWCHelper::isScalingRestrictionIgnored());
    // A foot name that begins with FAMILY is not reported as a foot outside the families, whereas
    // FOOT_20 is. With no foot published the answer is false too.
    publish(textParameter(350, "FAMILY_3"));
    EXPECT_FALSE(CSWCHelper::isNotFamilyPresserFoot());
    publish(textParameter(350, "FOOT_20"));
    EXPECT_TRUE(CSWCHelper::isNotFamilyPresserFoot());

    // Without a published length-measuring foot the standard one, "3A", is looked for: the same
    // foot the sewing-tool notification signals to the length sensor.
    struct Case {
        const char* alternatives;
        bool recommended;
    };
    // The recommended feet are a comma-separated list, and the wanted foot may stand alone or as
    // one of several entries. The entry LMS does not count as the length-measuring foot.
    const Case cases[] = {{"FOOT_1,3A", true}, {"3A", true}, {"FOOT_1,LMS", false}, {"FOOT_1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternatives);
        processor.setStateOutput(textParameter(218, c.alternatives));
        EXPECT_EQ(CSWCHelper::isLmsPresserFootRecommended(), c.recommended);
    }
    processor.setStateOutput(textParameter(218, "FOOT_1,3A"));
    // Publishing 361 replaces the standard name. The list still contains 3A, but FOOT_50 is wanted
    // now, so the answer changes to false.
    publish(textParameter(361, "FOOT_50"));
    EXPECT_FALSE(CSWCHelper::isLmsPresserFootRecommended());
    // The control link 217 is consulted as well as the state output 218. FOOT_50 stands only in
    // the link, and this is enough for true.
    processor.setControlLink(textParameter(217, "FOOT_50,FOOT_2"));
    EXPECT_TRUE(CSWCHelper::isLmsPresserFootRecommended());
}

// Converts a value in proportion from one parameter's range to another's, and leaves it alone when
// one side gives no range.
TEST(CSWCHelperParameters, MapsBetweenTheRangesParametersGive)
{
    // Its limits are the texts "A" and "Z", which cannot be used as numbers. Such a parameter is
    // treated as having the range 0 to 1.
    const PARI::ParameterPtr textRange(new PARI::CParameter(350, PARI::VariantPtr(new PARI::CVariant("M")),
                                                            PARI::VariantPtr(new PARI::CVariant("A")),
                                                            PARI::VariantPtr(new PARI::CVariant("Z"))));
    struct Case {
        PARI::ParameterPtr from, to;
        float in, out;
    };
    // In the first row 40 of 100 is the share 0.4, which is also the result in a range of 0 to 1.
    // In the second 0.5 of 0 to 1 becomes 5.0 in 0 to 10. A null source or a target without limits
    // keeps 0.5.
    const Case cases[] = {
        {makeParameter(160, 0.0f, 0.0f, 100.0f), makeParameter(316, 0.0f, 0.0f, 1.0f), 40.0f, 0.4f}, // long to float
        {textRange, makeParameter(316, 0.0f, 0.0f, 10.0f), 0.5f, 5.0f},                              // text: 0 to 1
        {PARI::ParameterPtr(), makeParameter(316, 0.0f, 0.0f, 10.0f), 0.5f, 0.5f},                   // none
        {makeParameter(316, 0.0f, 0.0f, 1.0f), PARI::ParameterPtr(new PARI::CParameter(316)), 0.5f, 0.5f}, // no limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        float value = c.in;
        // The value is converted in place, so it is copied from the row first and the table stays
        // constant.
        CSWCHelper::mapParameterRange(c.from, c.to, value);
        EXPECT_FLOAT_EQ(value, c.out);
    }
}

// Picks the entries of a comma-separated parameter that occur in a given text, and covers what is
// returned when none match or when there is no parameter.
TEST(CSWCHelperLists, SelectsTheTokensOfAParameterWithAFallbackOrAReplacement)
{
    const PARI::ParameterPtr list = textParameter(217, "FOOT_1,FOOT_2,FOOT_3");
    struct Case {
        PARI::ParameterPtr parameter;
        const char* text;
        bool useReplacement;
        const char* result;
    };
    // The first row names FOOT_3 before FOOT_1, but the result keeps the order of the list. If
    // nothing matches, the fallback is returned; if something does and the flag is set, the
    // replacement stands in for the entries. A null parameter leaves the old text.
    const Case cases[] = {
        {list, "with FOOT_3 and FOOT_1", false, "FOOT_1,FOOT_3"},
        {list, "nothing", false, "fallback"},
        {list, "with FOOT_3", true, "replacement"},
        {PARI::ParameterPtr(), "with FOOT_3", false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The string is filled beforehand because the null case is expected to leave it as it is,
        // and an empty start value could not show that.
        std::string result = "old";
        CSWCHelper::selectParameterTokensWithFallback(result, c.parameter, c.text, "fallback", "replacement",
                                                      c.useReplacement);
        EXPECT_EQ(result, c.result);
    }
}

} // namespace
