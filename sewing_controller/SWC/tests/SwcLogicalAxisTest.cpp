// The logical-axis base and the default axis: the notes of an axis that is not there, the stop of
// an operation that reaches the wrong kind of axis, and how ranges are rounded, limited to the
// device and dropped when nothing changed.
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

#include "framework/OSSI/CountingAllocator.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/TraceLevels.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/SwcAxisInternals.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using SWC::CSwcLogicalAxis;

// An axis whose device reports fixed limits and that "sends" its range by recording it.
class RangeAxis : public CSwcLogicalAxis {
public:
    RangeAxis(float lower, float upper) : CSwcLogicalAxis("RangeAxis"), m_lower(lower), m_upper(upper) {}
    void getMaxValueLowerBound(float& value) override { value = m_lower; }
    void getMaxValueUpperBound(float& value) override { value = m_upper; }
    void notifyMaxTraversingRange() override
    {
        float lower = 0.0f;
        float upper = 0.0f;
        getMaxTraversingRange(lower, upper);
        sent.push_back({lower, upper, getMyMaxStroke()});
        myMaxTraversingRangeChanged = false;
    }
    struct Range {
        float lower, upper, stroke;
    };
    std::vector<Range> sent;

private:
    float m_lower;
    float m_upper;
};

// The "SWC" channel at level Info, written to a capture, for one test.
class AxisTraces : public ::testing::Test {
protected:
    void SetUp() override { SWC::g_trace.setLevel(TCSI::kTraceInfo); }
    void TearDown() override
    {
        SWC::g_trace.resetLevel();
        SWC::swcaxis::resetClassWideState();
        SWC::swchelper::resetClassWideState();
    }
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
};

TEST_F(AxisTraces, TheDefaultAxisOnlyNotesThatNoAxisIsMounted)
{
    CSwcLogicalAxis axis;
    axis.doMove(2.5f);
    EXPECT_NE(capture.take().find("no axis mounted ---> default axis used instead"), std::string::npos);

    float value = 7.0f;
    axis.getValue(value);
    axis.getMaxValueUpperBound(value);
    EXPECT_EQ(value, 7.0f) << "out-arguments keep the caller's value";
    EXPECT_FALSE(axis.enable());
    EXPECT_FALSE(axis.isAvailable());
    EXPECT_EQ(axis.getMyComputedThreadTension(), -1.0f);
    axis.setMyNeedleBarClutchInvolvedAlways(true); // harmless on every axis
}

// A stitch notes a missing axis several times; at the channel's usual level (Warning) the notes
// cost no heap block and write nothing.
TEST(AxisTracesOff, AMissingAxisIsNotedWithoutAHeapBlockWhileInfoIsOff)
{
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    SWC::g_trace.resetLevel();
    CSwcLogicalAxis axis;
    float value = 0.0f;
    axis.getValue(value);
    const std::uint64_t before = OSSI::getAllocationCount();
    for (int i = 0; i < 100; ++i) {
        axis.doMove(2.5f);
        axis.getValue(value);
    }
    EXPECT_EQ(OSSI::getAllocationCount() - before, 0u);
    EXPECT_EQ(capture.take(), "");
}

TEST(CSwcLogicalAxisDeathTest, AKindSpecificOperationOnTheWrongAxisStopsTheProcess)
{
    CSwcLogicalAxis axis;
    float emphasis = 0.0f;
    // The dying process shows its console trace lines on the error stream, where the death test
    // looks.
    EXPECT_DEATH(
        {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            TCS::CConsoleTraceController console;
            TCSI::setTraceController(&console);
            axis.getMyIsNeedleBarClutchInvolved();
        },
        "CSwcLogicalAxis::getMyIsNeedleBarClutchInvolved\\(\\)  base class does nothing");
    EXPECT_DEATH(axis.getMyIsNeedleBarClutchInvolved(), "Assertion failed!.*CSwcLogicalAxis");
    EXPECT_DEATH(axis.getEmphasis(emphasis), "Assertion failed!.*CSwcLogicalAxis");
    EXPECT_DEATH(axis.setOffset(0.5f), "Assertion failed!.*CSwcLogicalAxis");
}

TEST_F(AxisTraces, RangesAreRoundedToHundredthsLimitedToTheDeviceAndTraced)
{
    RangeAxis axis(-1.08f, 1.08f);
    axis.setMaxTraversingRange(-2.0f, 0.5f, 3.0f, false);
    ASSERT_EQ(axis.sent.size(), 1u);
    EXPECT_FLOAT_EQ(axis.sent[0].lower, -1.08f);
    EXPECT_FLOAT_EQ(axis.sent[0].upper, 0.5f);
    EXPECT_FLOAT_EQ(axis.sent[0].stroke, 2.16f);
    const std::string traces = capture.take();
    EXPECT_NE(traces.find("RangeAxis::setMaxTraversingRange( aValueLowerBound = -2 )  is out of range!!! It will be "
                          "Limited to -1.08"),
              std::string::npos)
        << traces;
    EXPECT_NE(traces.find("RangeAxis::setMaxTraversingRange( aMaxStroke = 3 )"), std::string::npos) << traces;
    EXPECT_EQ(traces.find("aValueUpperBound"), std::string::npos) << traces;

    // With a processor, the trace ends with its description of the current element.
    swctest::ScriptedSewingProcessor processor;
    processor.position = {0, 1, 2};
    SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
    axis.setMaxTraversingRange(-1.0f, 1.5f, 2.0f, false);
    EXPECT_NE(capture.take().find("aValueUpperBound = 1.5 )  is out of range!!! It will be Limited to 1.08 "
                                  "CombinationInfo: element P: 0 S: 1 A: 2"),
              std::string::npos);

    struct Case {
        float in, stored;
    };
    for (const Case& c : {Case{0.014f, 0.01f}, Case{0.016f, 0.02f}, Case{-0.016f, -0.02f}}) {
        SCOPED_TRACE(c.in);
        axis.setMyMaxTraversingRangeMmUpperBound(c.in);
        float lower = 0.0f;
        float upper = 0.0f;
        axis.getMaxTraversingRange(lower, upper);
        EXPECT_FLOAT_EQ(upper, c.stored);
    }
}

TEST_F(AxisTraces, AnUnchangedRangeIsDroppedOnlyWithTheNotifyDifferentFlagAndWithoutForce)
{
    RangeAxis axis(-1.5f, 1.5f);
    axis.setNotifyDifferentMaxTraversingRangeOnly(true);
    axis.setMaxTraversingRange(-1.0f, 1.0f, 2.0f, false);
    axis.setMaxTraversingRange(-1.0f, 1.0f, 2.0f, false);
    EXPECT_EQ(axis.sent.size(), 1u);
    axis.setMaxTraversingRange(-1.0f, 1.0f, 2.0f, true);
    EXPECT_EQ(axis.sent.size(), 2u);

    // A limited request is compared with the stored, limited values: repeating it sends it again.
    axis.setMaxTraversingRange(-3.0f, 1.0f, 2.0f, false);
    axis.setMaxTraversingRange(-3.0f, 1.0f, 2.0f, false);
    EXPECT_EQ(axis.sent.size(), 4u);

    RangeAxis always(-1.5f, 1.5f);
    for (int i = 0; i < 3; ++i) always.setMaxTraversingRange(-1.0f, 1.0f, 2.0f, false);
    EXPECT_EQ(always.sent.size(), 3u);
}

TEST(CSwcLogicalAxis, LimitToRangeClampsToTheAxisAndLeavesTheValueWithoutOne)
{
    RangeAxis axis(-1.08f, 1.08f);
    struct Case {
        float in, out;
        CSwcLogicalAxis* axis;
    };
    for (const Case& c :
         {Case{5.0f, 1.08f, &axis}, Case{-5.0f, -1.08f, &axis}, Case{0.3f, 0.3f, &axis}, Case{5.0f, 5.0f, nullptr}}) {
        SCOPED_TRACE(c.in);
        float value = c.in;
        CSwcLogicalAxis::limitToRange(value, c.axis);
        EXPECT_FLOAT_EQ(value, c.out);
    }
}

} // namespace
