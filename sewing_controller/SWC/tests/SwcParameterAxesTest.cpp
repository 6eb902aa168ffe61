// The presser-foot-pressure and thread-tension axes on real threads: they read the pattern's values
// from a scripted processor on the controller thread and request the machine parameters from the
// parameters' owners on the device thread, only while an owner takes the requests.
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/axes/CSwcAxisPresserFootPressure.h"
#include "sewing_controller/SWC/axes/CSwcAxisThreadTension.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using swctest::makeParameter;

constexpr std::uint16_t kSewThreadTension = 14;
constexpr std::uint16_t kSewThreadTensionOffset = 15;
constexpr std::uint16_t kKvdPresserFootPressure = 160;
constexpr std::uint16_t kKvdThreadTension = 300;
constexpr std::uint16_t kSewPresserFootPressure = 316;

class ParameterAxes : public swctest::AxisBench {
protected:
    void SetUp() override
    {
        AxisBench::SetUp();
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
    }
    bool traced(const std::string& text) { return traces.text().find(text) != std::string::npos; }

    swctest::ScriptedSewingProcessor processor;
};

TEST_F(ParameterAxes, PresserFootSendsARoundedPressureOnlyWhenItMovedMoreThanAHundredth)
{
    SWC::CSwcAxisPresserFootPressure axis;
    onController([&] { axis.doMove(47.6f); });
    EXPECT_TRUE(traced(" !!! no PresserFootPressure available !!!"));

    attachPresserFootPressure();
    onController([&] { axis.doMove(47.6f); });
    EXPECT_EQ(received(), Lines{}) << "the pattern has no presser-foot pressure";

    processor.setControlLink(makeParameter(kSewPresserFootPressure, 0.5f, 0.0f, 100.0f));
    onController([&] {
        axis.doMove(47.6f);
        axis.doMove(47.6f);
        axis.doMove(47.605f);
        SWC::CSwcAxisPresserFootPressure().doMove(47.6f); // the last pressure sent is class-wide
        axis.doMove(48.2f);                               // compared with 47.6, not with the 48 sent
        SWC::CSwcLogicalAxis::setMovesEnabled(false);
        axis.doMove(20.0f);
        SWC::CSwcLogicalAxis::setMovesEnabled(true);
        SWC::CSWCHelper::setUniversalSewingProcessor(nullptr);
        axis.doMove(30.0f);
    });
    EXPECT_EQ(received(), (Lines{"PAR KVD_PRESSER_FOOT_PRESSURE 48", "PAR KVD_PRESSER_FOOT_PRESSURE 48"}));

    float actual = 9.0f;
    onController([&] { axis.getActualValue(actual); });
    EXPECT_EQ(actual, 0.0f) << "nothing published yet";
    publish(makeParameter(kKvdPresserFootPressure, 40.0f, 0.0f, 100.0f));
    onController([&] { axis.getActualValue(actual); });
    EXPECT_EQ(actual, 40.0f);
}

TEST_F(ParameterAxes, PresserFootMapsThePatternsPressureOntoTheMachinesRange)
{
    attachPresserFootPressure();
    processor.setControlLink(makeParameter(kSewPresserFootPressure, 0.5f, 0.0f, 2.0f));
    SWC::CSwcAxisPresserFootPressure axis;
    axis.setMappingActive(true);

    // The machine's range is not known yet: 0 to 100 is assumed and the pattern's range used.
    onController([&] { axis.doMove(0.5f); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_PRESSER_FOOT_PRESSURE 25"}));
    EXPECT_TRUE(traced("CSwcAxisPresserFootPressure::doMove()   param \"PARI::KVD_PRESSER_FOOT_PRESSURE\" is invalid "
                       "--> assumed: Min = 0 and Max = 100"));
    EXPECT_TRUE(processor.writes.empty());

    // Once known, the pattern's link gets the machine's range in its own unit, and the arrival is
    // noted once.
    publish(makeParameter(kKvdPresserFootPressure, 50.0f, 0.0f, 100.0f));
    traces.take();
    onController([&] {
        axis.doMove(0.5f);
        axis.doMove(0.7f);
    });
    EXPECT_EQ(received(), (Lines{"PAR KVD_PRESSER_FOOT_PRESSURE 50", "PAR KVD_PRESSER_FOOT_PRESSURE 70"}));
    const std::string text = traces.take();
    const std::string valid =
        "param \"PARI::KVD_PRESSER_FOOT_PRESSURE\" is now valid and notified: Min = 0 and Max = 100";
    ASSERT_NE(text.find(valid), std::string::npos) << text;
    EXPECT_EQ(text.find(valid, text.find(valid) + 1), std::string::npos) << "noted once";
    ASSERT_EQ(processor.writes.size(), 2u);
    const auto& write = processor.writes[0];
    EXPECT_EQ(write.kind, swctest::ScriptedSewingProcessor::Write::eRange);
    EXPECT_EQ(write.parameter->getId(), kSewPresserFootPressure);
    EXPECT_FLOAT_EQ(write.parameter->getMinValue()->getFloat(), 0.0f);
    EXPECT_FLOAT_EQ(write.parameter->getMaxValue()->getFloat(), 1.0f);
    EXPECT_FALSE(write.hasAddress);

    // A refused range is traced; the pressure is sent all the same.
    processor.acceptWrites = false;
    onController([&] { axis.doMove(0.2f); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_PRESSER_FOOT_PRESSURE 20"}));
    EXPECT_TRUE(traced("setControlLinkRange(aParameter)   Parameter: SEW_PRESSER_FOOT_PRESSURE failed"));
}

TEST_F(ParameterAxes, PresserFootLeavesAPressureUnmappedWhenTheMachinesRangeIsEmptyOrUnknown)
{
    attachPresserFootPressure();
    processor.setControlLink(makeParameter(kSewPresserFootPressure, 0.5f, 0.0f, 1.0f));
    publish(makeParameter(kKvdPresserFootPressure, 50.0f, 50.0f, 50.0f));
    SWC::CSwcAxisPresserFootPressure axis;
    axis.setMappingActive(true);
    onController([&] { axis.doMove(3.4f); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_PRESSER_FOOT_PRESSURE 3"})) << "no division by zero";
    EXPECT_TRUE(traced("empty source range"));

    // A machine parameter without limits gives no range at all: unmapped as well.
    publish(PARI::ParameterPtr(
        new PARI::CParameter(kKvdPresserFootPressure, PARI::VariantPtr(new PARI::CVariant(std::int32_t{50})))));
    onController([&] { axis.doMove(7.6f); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_PRESSER_FOOT_PRESSURE 8"}));
    EXPECT_TRUE(traced("the range of KVD_PRESSER_FOOT_PRESSURE is unknown --> value 7.6 not mapped"));
}

TEST_F(ParameterAxes, ThreadTensionShiftsThenEmphasisesThePatternsTensionAndAddsTheOffsets)
{
    SWC::CSwcAxisThreadTension axis;
    onController([&] { axis.doMove(); });
    EXPECT_TRUE(traced(" !!! no ThreadTension available !!!"));

    attachThreadTension();
    onController([&] {
        axis.setMyThreadTensionValue(0.4f);
        axis.doMove();
    });
    EXPECT_EQ(received(), Lines{}) << "without SEW_THREAD_TENSION at the processor's position";
    EXPECT_EQ(axis.getMyComputedThreadTension(), -1.0f);

    processor.setControlLink(makeParameter(kSewThreadTension, 0.4f, 0.0f, 1.0f));
    float emphasis = 0.0f;
    float last = 0.0f;
    onController([&] {
        axis.setOffset(0.1f);   // 0.5
        axis.setEmphasis(1.2f); // 0.6
        axis.getEmphasis(emphasis);
        axis.getValue(last);
        axis.setEmphasis(1.2f); // the same again: within 0.01 of the last request
    });
    EXPECT_EQ(received(), (Lines{"PAR KVD_THREAD_TENSION 0.5", "PAR KVD_THREAD_TENSION 0.6"}));
    EXPECT_FLOAT_EQ(axis.getMyComputedThreadTension(), 0.6f);
    EXPECT_FLOAT_EQ(emphasis, 1.2f);
    EXPECT_FLOAT_EQ(last, 0.6f);

    // The user's offset (published) and the combination's offset (the processor's) are added
    // after shift and emphasis.
    publish(makeParameter(kSewThreadTensionOffset, 0.1f, -0.5f, 0.5f));
    processor.setControlLink(makeParameter(581, 0.05f, -0.5f, 0.5f));
    onController([&] { axis.doMove(); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_THREAD_TENSION 0.75"}));
    EXPECT_FLOAT_EQ(axis.getMyComputedThreadTension(), 0.6f) << "before the offsets";

    // reset: emphasis 1.0 and shift 0.0, each with its own move.
    onController([&] { axis.reset(); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_THREAD_TENSION 0.65", "PAR KVD_THREAD_TENSION 0.55"}));
}

TEST_F(ParameterAxes, ThreadTensionIsHeldToZeroToOneAndALowTensionIsAnErrorButSent)
{
    attachThreadTension();
    processor.setControlLink(makeParameter(kSewThreadTension, 0.4f, 0.0f, 1.0f));
    processor.position = {1, 2, 3};
    SWC::CSwcAxisThreadTension axis;
    struct Case {
        float tension;
        const char* sent;
        const char* warning;
        bool error;
    };
    const Case cases[] = {
        {1.3f, "PAR KVD_THREAD_TENSION 1", "CSwcAxisThreadTension::doMove( 1.3) out of range --> forced to 1.0", false},
        {-0.2f, "PAR KVD_THREAD_TENSION 0", "CSwcAxisThreadTension::doMove( -0.2) out of range --> forced to 0.0",
         true},
        {0.5f, "PAR KVD_THREAD_TENSION 0.5", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tension);
        traces.take();
        onController([&] {
            axis.setMyThreadTensionValue(c.tension);
            axis.doMove();
        });
        EXPECT_EQ(received(), Lines{c.sent});
        const std::string text = traces.take();
        if (c.warning != nullptr) {
            EXPECT_NE(text.find(c.warning), std::string::npos) << text;
        }
        EXPECT_EQ(text.find("KVD_THREAD_TENSION   CSwcAxisThreadTension::doMove( 0 )  P: 1 S: 2 A: 3    der Wert ist "
                            "zu tief!!!") != std::string::npos,
                  c.error)
            << text;
    }

    // doMove with a value requests it as it is, without the moves switch.
    onController([&] {
        SWC::CSwcLogicalAxis::setMovesEnabled(false);
        axis.doMove(0.8f);
        axis.doMove(0.805f);
        axis.doMove();
    });
    EXPECT_EQ(received(), (Lines{"PAR KVD_THREAD_TENSION 0.8"}));
}

TEST_F(ParameterAxes, ThreadTensionMapsOntoTheMachinesRangeOnlyFromAKnownNonEmptySourceRange)
{
    attachThreadTension();
    publish(makeParameter(kKvdThreadTension, 0.45f, 0.0f, 1.0f));
    SWC::CSwcAxisThreadTension axis;
    axis.setMappingActive(true);
    axis.setMyThreadTensionValue(0.9f);

    // The user offset's range is not known before it is published: left unmapped.
    processor.setControlLink(makeParameter(kSewThreadTension, 0.9f, 0.0f, 1.0f));
    onController([&] { axis.doMove(); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_THREAD_TENSION 0.9"}));
    EXPECT_TRUE(traced("source range unknown --> value 0.9 not mapped"));

    // Source -0.5 to 1.5 (tension plus offset ranges) onto 0 to 1.
    publish(makeParameter(kSewThreadTensionOffset, 0.0f, -0.5f, 0.5f));
    onController([&] { axis.doMove(); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_THREAD_TENSION 0.7"}));

    // An empty source range leaves the tension as it is instead of dividing by zero.
    processor.setControlLink(makeParameter(kSewThreadTension, 0.9f, 0.0f, 0.0f));
    publish(makeParameter(kSewThreadTensionOffset, 0.0f, 0.0f, 0.0f));
    traces.take();
    onController([&] { axis.doMove(); });
    EXPECT_EQ(received(), (Lines{"PAR KVD_THREAD_TENSION 0.9"}));
    EXPECT_TRUE(traced("empty source range"));
}

} // namespace
