// The traversing-time tables of a strategy, the single-step recording and its replay, and the
// stepper-timing message.
#include "io/IOPI/points/CMsgIOPStepperTiming.h"
#include "io/IOPI/ramps/CStepperRampSingleStep.h"
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"
#include "io/IOPI/tests/IopiDeathTestSupport.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using IOPI::CStepperRampSingleStep;
using IOPI::CStepperRampTraversingTimeCalculator;
using StrategyPtr = MMU::CRcPtr<IOPI::IStepperRampStrategy>;
using ioptest::kFatal;
using namespace ramptest;

// 100 µs per step, counting its calculations.
class CountingStrategy : public IOPI::IStepperRampStrategy {
public:
    const char* getName() const override { return "CountingStrategy"; }
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB*) override
    {
        ++calculations;
        timeUs -= 100 * steps;
        steps = 0;
    }
    std::int32_t getSteps() override { return 1; }

    int calculations = 0;
};

std::vector<std::int32_t> timesOf(const CStepperRampTraversingTimeCalculator& calculator, int last)
{
    std::vector<std::int32_t> times;
    for (int steps = 0; steps <= last; ++steps) {
        times.push_back(calculator.getTime(steps));
    }
    return times;
}

std::vector<std::int32_t> maximaOf(const CStepperRampTraversingTimeCalculator& calculator, int last)
{
    std::vector<std::int32_t> maxima;
    for (int steps = 0; steps <= last; ++steps) {
        maxima.push_back(calculator.getTraversingTime(steps));
    }
    return maxima;
}

} // namespace

TEST(CStepperRampTraversingTimeCalculator, TablesForNegativeAndPositiveCountsAreEqual)
{
    const StrategyPtr ramp = strategyOf(document({calculatedRamp("Default", 500, 2000)}), "Default");
    CStepperRampTraversingTimeCalculator backward;
    CStepperRampTraversingTimeCalculator forward;
    backward.calculate(ramp, -5);
    forward.calculate(ramp, 5);
    EXPECT_EQ(timesOf(backward, 5), timesOf(forward, 5));
    EXPECT_EQ(maximaOf(backward, 5), maximaOf(forward, 5));
    for (int steps = 1; steps <= 5; ++steps) {
        SCOPED_TRACE(steps);
        EXPECT_EQ(backward.getTime(-steps), backward.getTime(steps));
        EXPECT_EQ(backward.getTraversingTime(-steps), backward.getTraversingTime(steps));
    }
    // 2000; 2000 2000; 2000 1200 2000; 2000 1200 1200 2000; 2000 1200 933 1200 2000.
    EXPECT_EQ(timesOf(forward, 5), (std::vector<std::int32_t>{0, 2000, 4000, 5200, 6400, 7333}));

    CStepperRampTraversingTimeCalculator ten;
    ten.calculate(ramp, 10);
    EXPECT_EQ(ten.getTime(10), 11240) << "2000, 1200, 933, 790, 697, 697, 790, 933, 1200, 2000";
}

TEST(CStepperRampTraversingTimeCalculator, MaximumStaysFlatWhereMoreStepsTakeLessTime)
{
    // Up to 2 steps a slow ramp, beyond them a fast one.
    const std::string slow = calculatedRamp("Slow", 5000, 5000, "", "", "StrategyLowerEqualStepRange");
    const std::string fast = calculatedRamp("Fast", 1000, 1000, "", "", "StrategyUpperStepRange");
    const StrategyPtr range = strategyOf(document({stepRange("Range", 2, slow, fast)}), "Range");
    CStepperRampTraversingTimeCalculator calculator;
    calculator.calculate(range, 4);
    EXPECT_EQ(timesOf(calculator, 4), (std::vector<std::int32_t>{0, 5000, 10000, 3000, 4000}));
    EXPECT_EQ(maximaOf(calculator, 4), (std::vector<std::int32_t>{0, 5000, 10000, 10000, 10000}));
}

TEST(CStepperRampTraversingTimeCalculator, KeepsTheTablesOfEachStrategyAndRunsOnlyNewCounts)
{
    MMU::CRcPtr<CountingStrategy> first(new CountingStrategy);
    MMU::CRcPtr<CountingStrategy> second(new CountingStrategy);
    CStepperRampTraversingTimeCalculator calculator;
    calculator.calculate(first.get(), 100);
    EXPECT_EQ(first->calculations, 100);
    calculator.calculate(second.get(), 10);
    EXPECT_EQ(calculator.getTime(10), 1000);
    calculator.calculate(first.get(), -50);
    EXPECT_EQ(first->calculations, 100) << "the counts up to 100 are known";
    EXPECT_EQ(calculator.getTime(50), 5000);
    calculator.calculate(first.get(), 120);
    EXPECT_EQ(first->calculations, 120) << "only counts 101 ... 120 are new";
    EXPECT_EQ(calculator.getTraversingTime(120), 12000);
    EXPECT_EQ(second->calculations, 10);
    // Reordering the kept tables hands their strategies over: each keeps one reference there.
    EXPECT_EQ(first->getRefCount(), 2);
    EXPECT_EQ(second->getRefCount(), 2);

    // The oldest strategy gives way when more than the kept number are calculated.
    std::vector<MMU::CRcPtr<CountingStrategy>> others;
    for (std::size_t i = 0; i < CStepperRampTraversingTimeCalculator::kCachedStrategies; ++i) {
        others.emplace_back(new CountingStrategy);
        calculator.calculate(others.back().get(), 3);
    }
    EXPECT_EQ(first->getRefCount(), 1) << "its tables were dropped";
    calculator.calculate(first.get(), 3);
    EXPECT_EQ(first->calculations, 123) << "its tables were dropped";
    EXPECT_EQ(calculator.getTime(3), 300);
}

TEST(CStepperRampTraversingTimeCalculatorDeathTest, AskingBeyondTheTablesOrCalculatingNothingStops)
{
    MMU::CRcPtr<CountingStrategy> strategy(new CountingStrategy);
    EXPECT_EXIT(
        {
            CStepperRampTraversingTimeCalculator calculator;
            calculator.getTime(0);
        },
        kFatal, "Assertion failed");
    EXPECT_EXIT(
        {
            CStepperRampTraversingTimeCalculator calculator;
            calculator.calculate(strategy.get(), 3);
            calculator.getTime(-4);
        },
        kFatal, "Assertion failed");
    EXPECT_EXIT(
        {
            // Longer tables of the strategy are kept, but answers end at the last count asked.
            CStepperRampTraversingTimeCalculator calculator;
            calculator.calculate(strategy.get(), 30);
            calculator.calculate(strategy.get(), 3);
            calculator.getTraversingTime(4);
        },
        kFatal, "Assertion failed");
    EXPECT_EXIT(
        {
            CStepperRampTraversingTimeCalculator calculator;
            calculator.calculate(StrategyPtr(), 3);
        },
        kFatal, "Assertion failed");
}

// ---- Single-step recording ------------------------------------------------------------------

namespace {

// Word i of a test table: i × 10 + 7, so that a value tells its position.
std::vector<std::int64_t> numberedTable(int size)
{
    std::vector<std::int64_t> words;
    for (int i = 0; i < size; ++i) {
        words.push_back(i * 10 + 7);
    }
    return words;
}

std::string setTable(int slot, int size)
{
    return node("CStepperRampStrategySetCurrentTable", "Table" + std::to_string(slot),
                simple("TableIdx", std::to_string(slot)) + list("Table", numberedTable(size)));
}

std::string useTable(int slot)
{
    return node("CStepperRampStrategyUseCurrentTable", "Use", simple("TableIdx", std::to_string(slot)));
}

std::string divisor(int value)
{
    return node("CStepperRampStrategyUseStepDivisor", "Divisor", simple("StepDivisor", std::to_string(value)));
}

std::string itemIndex(int index)
{
    return node("CStepperRampStrategyUseCurrentTableItemIndex", "Item", simple("ItemIdx", std::to_string(index)));
}

// A move strategy named "Move": a table in slot 0, used, divisor, then the nodes.
StrategyPtr moveStrategy(const std::vector<std::string>& nodes, int tableSize = 16, int stepDivisor = 1)
{
    std::vector<std::string> all{setTable(0, tableSize), useTable(0), divisor(stepDivisor)};
    all.insert(all.end(), nodes.begin(), nodes.end());
    return strategyOf(document({group("CStepperRampStrategyRoot", "Move", all)}), "Move");
}

struct Replayed {
    int phase;
    std::int32_t value;
    std::uint16_t timeUs;
};

// Every step left to replay, from the phase.
std::vector<Replayed> replayAll(CStepperRampSingleStep& recorder, int phase)
{
    std::vector<Replayed> steps;
    std::int32_t value = 0;
    std::uint16_t timeUs = 0;
    while (recorder.nextStep(phase, value, timeUs)) {
        steps.push_back({phase, value, timeUs});
    }
    return steps;
}

std::vector<std::uint16_t> timesOf(const std::vector<Replayed>& steps)
{
    std::vector<std::uint16_t> times;
    for (const Replayed& step : steps) {
        times.push_back(step.timeUs);
    }
    return times;
}

std::vector<int> phasesOf(const std::vector<Replayed>& steps)
{
    std::vector<int> phases;
    for (const Replayed& step : steps) {
        phases.push_back(step.phase);
    }
    return phases;
}

} // namespace

TEST(CStepperRampSingleStep, RepeatBlockIsRecordedAsOftenAsItRepeats)
{
    const std::vector<std::uint32_t> table(16, 0);
    auto recorder = std::make_unique<CStepperRampSingleStep>();
    recorder->setCurrentTable(table, 0, nullptr);
    recorder->setStepDivisor(1);
    recorder->addStep(50);
    recorder->beginRepeat(3);
    recorder->addStep(100);
    recorder->addStep(200);
    recorder->endRepeat();
    recorder->addStep(60);
    recorder->addTime(15);
    EXPECT_EQ(recorder->getStepCount(), 8);
    EXPECT_EQ(timesOf(replayAll(*recorder, 0)), (std::vector<std::uint16_t>{50, 100, 200, 100, 200, 100, 200, 75}));
}

TEST(CStepperRampSingleStep, StartDecelerationPlaysTheRestFromThePresentSpeed)
{
    const StrategyPtr move = moveStrategy({simpleRamp("Ramp", {300, 200, 100, 100, 100, 200, 300})});
    auto recorder = std::make_unique<CStepperRampSingleStep>();
    ASSERT_TRUE(recorder->record(move, 7, 100000));
    int phase = 0;
    std::int32_t value = 0;
    std::uint16_t timeUs = 0;
    recorder->startDeceleration();
    for (std::uint16_t expected : {300, 200, 100, 100}) {
        ASSERT_TRUE(recorder->nextStep(phase, value, timeUs));
        EXPECT_EQ(timeUs, expected);
    }
    recorder->startDeceleration();
    EXPECT_EQ(timesOf(replayAll(*recorder, phase)), (std::vector<std::uint16_t>{200, 300}));
    EXPECT_FALSE(recorder->nextStep(phase, value, timeUs));

    // From the top speed of a ramp that accelerates once more, the last step no slower is taken.
    ASSERT_TRUE(recorder->record(move, 7, 100000));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(recorder->nextStep(phase, value, timeUs));
    }
    recorder->startDeceleration();
    EXPECT_EQ(timesOf(replayAll(*recorder, phase)), (std::vector<std::uint16_t>{300}));
}

TEST(CStepperRampSingleStep, PhaseMovesByTheStepSizeWithinItsTable)
{
    struct Case {
        const char* name;
        int tableSize;
        int stepDivisor;
        int steps;
        int fromPhase;
        std::vector<int> phases;
    };
    const Case cases[] = {
        {"16 words, half steps forward", 16, 2, 3, 14, {0, 2, 4}},
        {"16 words, half steps backward", 16, 2, -2, 1, {15, 13}},
        {"16 words, full steps forward", 16, 1, 3, 9, {13, 1, 5}},
        {"16 words, quarter steps backward", 16, 4, -2, 0, {15, 14}},
        {"32 words, full steps forward", 32, 1, 3, 30, {6, 14, 22}},
        {"32 words, eighth steps backward", 32, 8, -2, 0, {31, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> ramp(static_cast<std::size_t>(std::abs(c.steps)), 1000);
        const StrategyPtr move = moveStrategy({simpleRamp("Ramp", ramp)}, c.tableSize, c.stepDivisor);
        auto recorder = std::make_unique<CStepperRampSingleStep>();
        ASSERT_TRUE(recorder->record(move, c.steps, 100000)) << "a negative count moves backward";
        const std::vector<Replayed> steps = replayAll(*recorder, c.fromPhase);
        EXPECT_EQ(phasesOf(steps), c.phases);
        for (const Replayed& step : steps) {
            EXPECT_EQ(step.value, step.phase * 10 + 7) << "the table's word at the phase";
        }
    }
}

TEST(CStepperRampSingleStep, FixedTablePositionAndTheEndOfTheReplay)
{
    const StrategyPtr move = moveStrategy({itemIndex(5), simpleRamp("Ramp", {400, 500})});
    auto recorder = std::make_unique<CStepperRampSingleStep>();
    ASSERT_TRUE(recorder->record(move, 2, 0)) << "the time may run over";
    int phase = 11;
    std::int32_t value = 0;
    std::uint16_t timeUs = 0;
    ASSERT_TRUE(recorder->nextStep(phase, value, timeUs));
    EXPECT_EQ(phase, 5) << "regardless of the previous phase";
    EXPECT_EQ(value, 57);
    ASSERT_TRUE(recorder->nextStep(phase, value, timeUs));
    EXPECT_EQ(phase, 9) << "the next step advances again";
    EXPECT_EQ(timeUs, 500);
    phase = 3;
    EXPECT_FALSE(recorder->nextStep(phase, value, timeUs));
    EXPECT_EQ(value, 37) << "the current table's word at the phase";
    EXPECT_EQ(timeUs, 500) << "unchanged";
    EXPECT_EQ(phase, 3);
}

TEST(CStepperRampSingleStep, RecordAnswersWhetherTheStrategyUsedUpTheSteps)
{
    auto recorder = std::make_unique<CStepperRampSingleStep>();
    const StrategyPtr three = moveStrategy({simpleRamp("Ramp", {100, 100, 100})});
    EXPECT_FALSE(recorder->record(three, 5, 100000)) << "two steps left over";
    EXPECT_TRUE(recorder->record(three, 3, 100000));
    EXPECT_FALSE(recorder->record(StrategyPtr(), 3, 100000)) << "no strategy";
    EXPECT_TRUE(replayAll(*recorder, 0).empty()) << "nothing recorded, nothing replayed";
}

TEST(CStepperRampSingleStep, StrategiesThatCannotBeReplayedFailTheRecording)
{
    const std::vector<std::int64_t> ramp{100, 100, 100};
    struct Case {
        const char* name;
        std::vector<std::string> nodes;
        std::int32_t steps;
    };
    const Case cases[] = {
        {"more steps than the recording holds",
         {setTable(0, 16), useTable(0), divisor(1), calculatedRamp("Ramp", 500, 2000)},
         CStepperRampSingleStep::kCapacity + 1},
        {"repeats beyond the recording",
         {setTable(0, 16), useTable(0), divisor(1),
          group("CStepperRampStrategyRepeatableRamp", "Repeat",
                {simpleRamp("Ten", std::vector<std::int64_t>(10, 100))})},
         CStepperRampSingleStep::kCapacity + 10},
        {"no current table", {divisor(1), simpleRamp("Ramp", ramp)}, 3},
        {"no step divisor", {setTable(0, 16), useTable(0), simpleRamp("Ramp", ramp)}, 3},
        {"a table of 10 words", {setTable(0, 10), useTable(0), divisor(1), simpleRamp("Ramp", ramp)}, 3},
        {"eighth steps in a 16-word table", {setTable(0, 16), useTable(0), divisor(8), simpleRamp("Ramp", ramp)}, 3},
        {"a position beyond the table",
         {setTable(0, 16), useTable(0), divisor(1), itemIndex(16), simpleRamp("Ramp", ramp)},
         3},
        {"slot 20", {setTable(20, 16), useTable(0), divisor(1), simpleRamp("Ramp", ramp)}, 3},
        {"a pause first", {setTable(0, 16), useTable(0), divisor(1), delay("Wait", 500), simpleRamp("Ramp", ramp)}, 3},
    };
    auto recorder = std::make_unique<CStepperRampSingleStep>();
    const StrategyPtr good = moveStrategy({simpleRamp("Ramp", ramp)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StrategyPtr strategy = strategyOf(document({group("CStepperRampStrategyRoot", "Move", c.nodes)}), "Move");
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_FALSE(recorder->record(strategy, c.steps, 10000000));
        EXPECT_NE(capture.text().find("is not recorded"), std::string::npos) << capture.text();
        EXPECT_TRUE(replayAll(*recorder, 0).empty()) << "a failed recording replays nothing";
        EXPECT_TRUE(recorder->record(good, 3, 1000));
        EXPECT_EQ(replayAll(*recorder, 0).size(), 3u) << "the next recording starts afresh";
    }
}

// ---- The stepper-timing message -------------------------------------------------------------

TEST(CMsgIOPStepperTiming, TravelsAsTextAndIsMadeByName)
{
    IOPI::CMsgIOPStepperTiming::registerClass();
    MMU::CRcPtr<IOPI::CMsgIOPStepperTiming> sent(new IOPI::CMsgIOPStepperTiming("stFeedX", {2000, 1200, 933}));
    std::string text;
    {
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(*sent);
        ASSERT_EQ(streamer.getStatus(), SERI::kStreamGood);
    }
    std::unique_ptr<SERI::IComplexType> made = MSGI::IMsgFactory::getInstance()->create("CMsgIOPStepperTiming");
    ASSERT_NE(made, nullptr);
    {
        SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
        SERI::CXML2ObjStreamer streamer(&reader, nullptr);
        streamer.streamComplexType(*made);
        ASSERT_EQ(streamer.getStatus(), SERI::kStreamGood) << text;
    }
    MMU::CRcPtr<IOPI::CMsgIOPStepperTiming> read(dynamic_cast<IOPI::CMsgIOPStepperTiming*>(made.release()));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read->getStepperName(), "stFeedX");
    EXPECT_EQ(read->getSteppingTimesUs(), (std::vector<std::int32_t>{2000, 1200, 933}));
    EXPECT_STREQ(read->getChannel()->getName(), "CMsgIOPStepperTiming");
}
