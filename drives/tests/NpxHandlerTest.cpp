// The needle position X handler on a fake stepper "stNeedlePositionX" (its motions end when the
// test says so) over the manual tick, with the main shaft's window reports sent by hand: the
// configuration and its thickness windows, the strategy near the range's ends, moves bound to the
// window or at once, the current switched off and on, the window time of a stroke, the strategy
// parameter, and an unusable configuration.
#include "drives/NPXI/CMsgNPXMoveToPositionSteps.h"
#include "drives/NPXI/CMsgNPXSetCurrent.h"
#include "drives/NPXI/CMsgNPXSetMaxTraversingRangeMm.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "drives/NPXZB2/CNPXHandler.h"
#include "drives/NPXZB2/CStepperCmdTriggerThickness.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"
#include "drives/testsupport/StepperAxisFixture.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using NPXI::CMsgNPXStateChanged;
using NPXZB2::CNPXHandler;

// Keeps the positions of the state messages, "null" for none.
class NeedleStates : public CMsgNPXStateChanged::CMsgNPXStateChangedReceiver {
public:
    void onMsgNPXStateChanged(CMsgNPXStateChanged* message) override
    {
        std::lock_guard lock(m_mutex);
        const auto position = message->getPositionSteps();
        m_positions.push_back(position.isNull() ? "null" : std::to_string(position.getValue()));
    }
    std::vector<std::string> positions() const
    {
        std::lock_guard lock(m_mutex);
        return m_positions;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_positions;
};

std::string npxStrategies()
{
    using namespace ramptest;
    return children({simpleRamp("Default", {1000}), simpleRamp("Calibrate", {2000}), simpleRamp("CurrentOff", {100}),
                     simpleRamp("ReduceSwing", {1500}), simpleRamp("Slow", {3000})});
}

std::string thicknessItem(const char* window, float min, float max)
{
    return std::string("<Element v=\"CStepperCmdTriggerThickness\"><UMSWindow>") + window +
           "</UMSWindow><FabricThicknessMin>" + std::to_string(min) + "</FabricThicknessMin><FabricThicknessMax>" +
           std::to_string(max) + "</FabricThicknessMax></Element>";
}

// 0 to 200 steps over 0 to 10 mm: 20 steps a millimetre. The items are listed out of order.
std::string npxConfiguration(const std::string& strategies)
{
    return "<root><NPXZB2_CNPXHandler><LogicalUnitRangeMin>0</LogicalUnitRangeMin>"
           "<LogicalUnitRangeMax>10</LogicalUnitRangeMax><LogicalUnitMappingOrigin>0</LogicalUnitMappingOrigin>"
           "<DeviceUnitRangeMin>0</DeviceUnitRangeMin><DeviceUnitRangeMax>200</DeviceUnitRangeMax>"
           "<DeviceUnitMappingOrigin>0</DeviceUnitMappingOrigin><CalibrationSteps>-250</CalibrationSteps>"
           "<StepPositionAfterCalibration>0</StepPositionAfterCalibration>"
           "<UseStepperDiagnostic>0</UseStepperDiagnostic><StepperCmdTriggerThickness>" +
           thicknessItem("NPX_Thick", 2, 5) + thicknessItem("NPX_Enable", 0, 2) + thicknessItem("NPX_Thicker", 1, 20) +
           "</StepperCmdTriggerThickness><StepperRampStrategies v=\"CStepperRampStrategyRoot\">"
           "<StrategyName>NPX</StrategyName>" +
           strategies + "</StepperRampStrategies></NPXZB2_CNPXHandler></root>";
}

class NpxHandler : public axistest::StepperAxisFixture {
protected:
    NpxHandler() : StepperAxisFixture(CNPXHandler::kStepperName) {}

    void SetUp() override
    {
        StepperAxisFixture::SetUp();
        // The class factory takes the class once per process, as the start-up registers it.
        static const bool triggerClassRegistered = (NPXZB2::CStepperCmdTriggerThickness::registerClass(), true);
        static_cast<void>(triggerClassRegistered);
        onAxis([this] {
            states = std::make_unique<NeedleStates>();
            minTimes = std::make_unique<uhdtest::MinWindowTimeRecorder>();
            handler = std::make_unique<CNPXHandler>(axis);
        });
    }
    void TearDown() override
    {
        onAxis([this] {
            handler.reset();
            minTimes.reset();
            states.reset();
        });
        StepperAxisFixture::TearDown();
    }

    bool configure(const std::string& strategies = npxStrategies())
    {
        return configureFrom(npxConfiguration(strategies));
    }
    bool configureFromFactory()
    {
        const std::string text = kvdtest::factoryFileText("V/Config/Machine/NPX/NPXZB2_CNPXHandler1.xml");
        EXPECT_FALSE(text.empty());
        return configureFrom(text);
    }
    // The minimum time the handler asks of NPX_Enable for the stroke; 0 when it asks nothing new.
    std::int64_t windowTimeFor(float stroke)
    {
        const std::size_t before = minTimes->sent().size();
        onAxis([&] {
            NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmSender().send(-4.5F, 4.5F, stroke);
        });
        const std::vector<std::string> sent = minTimes->sent();
        if (sent.size() == before || sent.back().rfind("NPX_Enable ", 0) != 0) {
            return 0;
        }
        return std::stoll(sent.back().substr(std::string("NPX_Enable ").size()));
    }
    bool configureFrom(const std::string& text)
    {
        bool configured = false;
        onAxis([&] {
            EXPECT_TRUE(cmditest::readScriptForm(*handler, text));
            configured = handler->configure();
        });
        return configured;
    }
    void window(const char* name, bool inWindow)
    {
        onAxis([&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send(name, inWindow, 1, 50000);
        });
    }
    void moveSteps(std::int32_t steps, std::int32_t behavior)
    {
        onAxis([&] { NPXI::CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsSender().send(steps, behavior); });
    }
    void setCurrent(std::int32_t setting)
    {
        onAxis([&] { NPXI::CMsgNPXSetCurrent::CMsgNPXSetCurrentSender().send(setting); });
    }
    void announce(std::uint16_t id, PARI::CVariant* value)
    {
        onAxis([&] {
            PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(0.0F))));
            parameter->setTempValue(PARI::VariantPtr(value));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        });
    }
    std::vector<std::int32_t> plannedSteps() const
    {
        std::vector<std::int32_t> steps;
        for (const auto& plan : stepper.plans()) steps.push_back(plan.steps);
        return steps;
    }
    std::string strategyName(std::int32_t from, std::int32_t to)
    {
        std::string name;
        onAxis([&] { name = handler->selectStrategy(from, to)->getStrategyName(); });
        return name;
    }
    std::string selectedWindow()
    {
        std::string name;
        onAxis([&] { name = handler->getSelectedWindow(); });
        return name;
    }
    int commands()
    {
        int count = -1;
        onAxis([&] { count = handler->getRunner().getCmdCount(); });
        return count;
    }

    std::unique_ptr<NeedleStates> states;
    std::unique_ptr<uhdtest::MinWindowTimeRecorder> minTimes;
    std::unique_ptr<CNPXHandler> handler;
};

TEST_F(NpxHandler, ConfigurationAnnouncesTheMappingAndThicknessPicksTheWindow)
{
    ASSERT_TRUE(configure());
    EXPECT_EQ(states->positions(), std::vector<std::string>{"null"});
    EXPECT_EQ(CMsgNPXStateChanged::mmToSteps(2.5F).getValue(), 50);
    EXPECT_EQ(selectedWindow(), "NPX_Enable");

    struct Case {
        float thickness;
        const char* window;
    };
    // Items by ascending minimum: NPX_Enable 0-2, NPX_Thicker 1-20, NPX_Thick 2-5.
    const Case cases[] = {
        {1.5F, "NPX_Enable"},                          // inside the selected one: kept
        {3.0F, "NPX_Thicker"},                         // the first whose maximum covers it, not the narrowest
        {4.0F, "NPX_Thicker"}, {25.0F, "NPX_Thicker"}, // none covers it: kept, with an Error trace
        {0.5F, "NPX_Enable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        announce(CNPXHandler::kThicknessParameter, new PARI::CVariant(c.thickness));
        EXPECT_EQ(selectedWindow(), c.window);
    }
    EXPECT_TRUE(traced("no StepperCmdTriggerThickness covers the fabric thickness 25"));
}

TEST_F(NpxHandler, ReducesTheSwingOnlyOutwardsNearTheEnds)
{
    ASSERT_TRUE(configure());
    struct Case {
        std::int32_t from, to;
        const char* strategy;
    };
    const Case cases[] = {{10, 5, "ReduceSwing"}, {20, 5, "Default"},  {190, 195, "ReduceSwing"},
                          {180, 195, "Default"},  {10, 15, "Default"}, {190, 185, "Default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(strategyName(c.from, c.to), c.strategy);
    }
}

TEST_F(NpxHandler, MovesWaitForTheWindowOrDropThePendingOnesAndGoAtOnce)
{
    ASSERT_TRUE(configure());
    moveSteps(100, 0);
    EXPECT_EQ(stepper.starts(), 0) << "waits for NPX_Enable";
    moveSteps(100, 0);
    EXPECT_EQ(commands(), 1) << "the same target again does nothing";
    window("NPX_Enable", true);
    EXPECT_EQ(stepper.starts(), 1);
    EXPECT_EQ(plannedSteps().back(), 100);
    finishSettled();
    EXPECT_EQ(states->positions(), (std::vector<std::string>{"null", "100"}));

    window("NPX_Enable", false);
    moveSteps(150, 0);
    EXPECT_EQ(commands(), 1);
    EXPECT_EQ(stepper.starts(), 1);
    moveSteps(60, 1);
    EXPECT_EQ(stepper.starts(), 2) << "the waiting move is dropped, this one goes at once";
    EXPECT_EQ(plannedSteps().back(), -40);
    finishSettled();
    EXPECT_EQ(commands(), 0);
    EXPECT_EQ(states->positions().back(), "60");

    // A move that the stepper refuses keeps position and target, and says so.
    const std::size_t reports = states->positions().size();
    onAxis([&] { stepper.acceptStart = false; });
    moveSteps(150, 1);
    onAxis([&] { stepper.acceptStart = true; });
    EXPECT_TRUE(traced("stepper command to 150 failed; position 60 and target 150 kept"));
    EXPECT_EQ(handler->getPosition(), 60);
    EXPECT_EQ(commands(), 0);
    // Back to where it stands, with nothing running: neither a move nor a report.
    const int starts = stepper.starts();
    moveSteps(60, 1);
    EXPECT_EQ(commands(), 0);
    EXPECT_EQ(stepper.starts(), starts);
    EXPECT_EQ(states->positions().size(), reports);
}

TEST_F(NpxHandler, CurrentOffKeepsTheTargetAndCurrentOnCalibratesToIt)
{
    ASSERT_TRUE(configure());
    setCurrent(0);
    EXPECT_EQ(commands(), 0) << "not switched off: nothing";

    moveSteps(100, 0);
    setCurrent(1);
    EXPECT_TRUE(handler->isSwitchedOff());
    EXPECT_EQ(stepper.starts(), 1) << "the waiting move is dropped, the current goes off";
    EXPECT_EQ(stepper.strategy()->getStrategyName(), "CurrentOff");
    finishSettled();
    moveSteps(120, 1);
    EXPECT_EQ(handler->getTarget(), 120);
    EXPECT_EQ(commands(), 0) << "no motion while switched off";

    setCurrent(0);
    EXPECT_EQ(stepper.starts(), 1) << "the calibration waits for the window";
    window("NPX_Enable", true);
    EXPECT_EQ(stepper.starts(), 2);
    EXPECT_EQ(plannedSteps().back(), -250);
    finishCalibrationRun();
    EXPECT_EQ(stepper.starts(), 3);
    EXPECT_EQ(plannedSteps().back(), 120);
    finishSettled();
    EXPECT_EQ(states->positions().back(), "120");
}

TEST_F(NpxHandler, StrokeAsksForTheWindowTimeOfOneStepMore)
{
    ASSERT_TRUE(configure());
    IOPI::CStepperRampTraversingTimeCalculator expected;
    expected.calculate(
        ramptest::strategyOf(ramptest::document({ramptest::simpleRamp("ReduceSwing", {1500})}), "ReduceSwing"), 250);
    const std::string wanted = "NPX_Enable " + std::to_string(expected.getTraversingTime(8));
    for (float stroke : {0.35F, -0.35F}) { // 7 steps either way
        SCOPED_TRACE(stroke);
        onAxis([&] {
            NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmSender().send(-5.0F, 5.0F, stroke);
        });
        ASSERT_FALSE(minTimes->sent().empty());
        EXPECT_EQ(minTimes->sent().back(), wanted);
    }
}

TEST_F(NpxHandler, StrategyParameterReplacesTheDefaultByName)
{
    ASSERT_TRUE(configure());
    announce(CNPXHandler::kStrategyParameter, new PARI::CVariant("Fast"));
    EXPECT_TRUE(traced("NPX Strategy: Fast not found!"));
    EXPECT_EQ(strategyName(100, 120), "Default");
    announce(CNPXHandler::kStrategyParameter, new PARI::CVariant("Slow"));
    EXPECT_EQ(strategyName(100, 120), "Slow");
    EXPECT_EQ(strategyName(10, 5), "ReduceSwing");
}

TEST_F(NpxHandler, WithoutARequiredStrategyNothingMoves)
{
    using namespace ramptest;
    EXPECT_FALSE(configure(children({simpleRamp("Default", {1000}), simpleRamp("CurrentOff", {100})})));
    EXPECT_TRUE(states->positions().empty());
    moveSteps(100, 1);
    setCurrent(1);
    setCurrent(0);
    onAxis([&] { handler->calibrate(true); });
    EXPECT_EQ(commands(), 0);
    EXPECT_TRUE(stepper.plans().empty());
}

// The stroke is a length: on the factory's needle, centred on 0 mm at step 576, a stitch that does
// not swing asks the main shaft for the time of one step, and a stroke either way for the same
// time, growing with the stroke. Taken as a position, 0 mm asked for 577 steps (about 210 ms,
// which held the shaft to some 140 rpm in every sewing mode) and -3.5 mm for fewer than 0 mm.
TEST_F(NpxHandler, StrokeOfTheCentredFactoryNeedleCountsFromItsMiddle)
{
    ASSERT_TRUE(configureFromFactory());
    const std::int64_t wide = windowTimeFor(9.0F);
    const std::int64_t zigzag = windowTimeFor(7.0F);
    const std::int64_t narrow = windowTimeFor(1.0F);
    const std::int64_t still = windowTimeFor(0.0F);
    EXPECT_GT(still, 0);
    EXPECT_LT(still, narrow);
    EXPECT_LT(narrow, zigzag);
    EXPECT_LT(zigzag, wide);
    EXPECT_LT(still, 20000) << "the time of one step, far below a revolution at full speed";
    EXPECT_EQ(windowTimeFor(-7.0F), zigzag);
    EXPECT_EQ(windowTimeFor(-1.0F), narrow);
}

TEST_F(NpxHandler, FactoryConfigurationHasEveryStrategyAndCoversEveryThickness)
{
    ASSERT_TRUE(configureFromFactory());
    // The needle swings around the centre of the stitch processor's coordinates: the sewing
    // controller publishes this range as the machine's X range, in which the processor places the
    // stitches centred on 0 (a range of 0 to 9 pushed every stitch to one side and cut it at 4.5).
    const MMU::CRcPtr<CMsgNPXStateChanged> announced = CMsgNPXStateChanged::getLast();
    ASSERT_FALSE(announced.isNull());
    EXPECT_FLOAT_EQ(announced->getMinMm(), -4.5F);
    EXPECT_FLOAT_EQ(announced->getMaxMm(), 4.5F);
    EXPECT_EQ(CMsgNPXStateChanged::mmToSteps(-4.5F).getValue(), 0);
    EXPECT_EQ(CMsgNPXStateChanged::mmToSteps(0.0F).getValue(), 576);
    EXPECT_EQ(CMsgNPXStateChanged::mmToSteps(4.5F).getValue(), 1152);
    EXPECT_EQ(strategyName(10, 5), "ReduceSwing");
    EXPECT_EQ(strategyName(500, 600), "Default");
    for (float thickness : {0.0F, 12.5F, 20.0F}) {
        SCOPED_TRACE(thickness);
        announce(CNPXHandler::kThicknessParameter, new PARI::CVariant(thickness));
        EXPECT_EQ(selectedWindow(), "NPX_Enable");
    }
    EXPECT_FALSE(traced("covers the fabric thickness"));
}

} // namespace
