// The traversing-time tables of the stepper ramps: how long a move of 0 ... n steps takes under
// a strategy. The calculator keeps the tables of its last few strategies, since a table costs a
// run of the strategy for every count.
//
// The strategies are the factory data set's ("Default", "Slow" and "Calibrate" of the internal
// drive's strategy file). Two figures: an axis that moves under the three strategies in turn and
// asks for the time of each move, which the calculator answers from its kept tables, against
// reading the same times from tables computed beforehand (the least any cache can cost); and the
// first fill of one table, against the same table computed the plain way (one run per count and
// a running maximum), written out here.
#include "bench/BenchSupport.h"
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;
using StrategyPtr = MMU::CRcPtr<IOPI::IStepperRampStrategy>;

constexpr const char* kStrategyNames[] = {"Default", "Slow", "Calibrate"};
constexpr std::size_t kStrategyCount = std::size(kStrategyNames);

// The longest move the tables cover, in (quarter) steps.
std::int32_t longestMove()
{
    return kvdbench::smoke() ? 40 : 400;
}

// The move lengths the axis asks for, in turn: short and long moves mixed.
constexpr std::int32_t kMoves[] = {3, 40, 8, 400, 120, 1, 250, 16};

// The named strategies of the factory strategy file, read as the machine reads it; empty when
// the file cannot be read or lacks one of them.
std::vector<StrategyPtr> factoryStrategies()
{
    kvdbench::useOsServices();
    IOPI::CStepperRampStrategyRoot::registerTreeClasses();
    const std::string text = kvdtest::factoryFileText("V/Config/Machine/IOP/StepperRampStrategies.xml");
    MMU::CRcPtr<IOPI::CStepperRampStrategyRoot> root(new IOPI::CStepperRampStrategyRoot);
    {
        SERI::CTextFileInput::ReaderPtr reader(
            new SERI::CStringBufferReader(text.c_str(), static_cast<std::int32_t>(text.size())));
        SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
        input.streamComplexType(*root);
        if (input.getStatus() != SERI::kStreamGood || !root->checkTree()) {
            return {};
        }
    }
    std::vector<StrategyPtr> strategies;
    for (const char* name : kStrategyNames) {
        StrategyPtr found = root->find(name);
        if (found.isNull()) {
            return {};
        }
        strategies.push_back(found);
    }
    return strategies;
}

// The plain computation: the time of every count from 0 to last, one strategy run each, and the
// longest time of any count up to each.
struct PlainTables {
    std::vector<std::int32_t> times;
    std::vector<std::int32_t> maximumTimes;
};

PlainTables plainTables(IOPI::IStepperRampStrategy& strategy, std::int32_t last)
{
    PlainTables tables;
    tables.times.reserve(static_cast<std::size_t>(last) + 1);
    tables.maximumTimes.reserve(static_cast<std::size_t>(last) + 1);
    std::int32_t longest = 0;
    for (std::int32_t count = 0; count <= last; ++count) {
        std::int32_t stepsLeft = count;
        std::int32_t timeLeft = 0;
        if (count > 0) {
            strategy.calculate(stepsLeft, timeLeft, nullptr);
        }
        const std::int32_t time =
            timeLeft == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -timeLeft;
        longest = std::max(longest, time);
        tables.times.push_back(time);
        tables.maximumTimes.push_back(longest);
    }
    return tables;
}

// The moves of one round: each strategy in turn with the next move length; the answer adds up the
// traversing times asked for, so that both sides can be checked against each other.
template <class AskTime>
std::int64_t runMoves(std::size_t& next, AskTime&& askTime)
{
    std::int64_t total = 0;
    for (std::size_t s = 0; s < kStrategyCount; ++s) {
        const std::int32_t move = std::min(kMoves[next % std::size(kMoves)], longestMove());
        ++next;
        total += askTime(s, move);
    }
    return total;
}

// The machine: one calculator for the axis, asked for the whole table of the move's strategy
// before each move, as the stepper commands ask.
void BM_RampTimesPerMove_kvd(benchmark::State& state)
{
    const std::vector<StrategyPtr> strategies = factoryStrategies();
    if (strategies.empty()) {
        state.SkipWithError("the factory strategy file could not be read");
        return;
    }
    IOPI::CStepperRampTraversingTimeCalculator calculator;
    // The first fills, untimed: the loop measures the answers from kept tables.
    for (const StrategyPtr& strategy : strategies) {
        calculator.calculate(strategy, longestMove());
    }
    std::size_t next = 0;
    std::int64_t total = 0;
    for (auto _ : state) {
        total += runMoves(next, [&](std::size_t s, std::int32_t move) {
            calculator.calculate(strategies[s], longestMove());
            return calculator.getTraversingTime(move);
        });
    }
    benchmark::DoNotOptimize(total);
    // The same answers as the plain computation.
    std::size_t checkNext = 0;
    const std::int64_t expected = runMoves(checkNext, [&](std::size_t s, std::int32_t move) {
        return plainTables(*strategies[s], longestMove()).maximumTimes[static_cast<std::size_t>(move)];
    });
    std::size_t againNext = 0;
    const std::int64_t again = runMoves(againNext, [&](std::size_t s, std::int32_t move) {
        calculator.calculate(strategies[s], longestMove());
        return calculator.getTraversingTime(move);
    });
    if (again != expected) {
        state.SkipWithError("the calculator's times differ from the plain computation");
    }
}

// The reference: the tables of the three strategies computed beforehand, read at the move's
// count.
void BM_RampTimesPerMove_precomputed(benchmark::State& state)
{
    const std::vector<StrategyPtr> strategies = factoryStrategies();
    if (strategies.empty()) {
        state.SkipWithError("the factory strategy file could not be read");
        return;
    }
    std::vector<PlainTables> tables;
    for (const StrategyPtr& strategy : strategies) {
        tables.push_back(plainTables(*strategy, longestMove()));
    }
    std::size_t next = 0;
    std::int64_t total = 0;
    for (auto _ : state) {
        total += runMoves(next, [&](std::size_t s, std::int32_t move) {
            benchmark::DoNotOptimize(tables[s].maximumTimes.data());
            return tables[s].maximumTimes[static_cast<std::size_t>(move)];
        });
    }
    benchmark::DoNotOptimize(total);
}

// The first fill of one strategy's table by a new calculator.
void BM_RampTableFill_kvd(benchmark::State& state)
{
    const std::vector<StrategyPtr> strategies = factoryStrategies();
    if (strategies.empty()) {
        state.SkipWithError("the factory strategy file could not be read");
        return;
    }
    for (auto _ : state) {
        IOPI::CStepperRampTraversingTimeCalculator calculator;
        calculator.calculate(strategies[0], longestMove());
        benchmark::DoNotOptimize(calculator.getTraversingTime(longestMove()));
    }
}

void BM_RampTableFill_plain(benchmark::State& state)
{
    const std::vector<StrategyPtr> strategies = factoryStrategies();
    if (strategies.empty()) {
        state.SkipWithError("the factory strategy file could not be read");
        return;
    }
    for (auto _ : state) {
        PlainTables tables = plainTables(*strategies[0], longestMove());
        benchmark::DoNotOptimize(tables.maximumTimes.back());
    }
}

} // namespace

BENCHMARK(BM_RampTimesPerMove_kvd)->Name("BM_RampTimesPerMove/kvd");
BENCHMARK(BM_RampTimesPerMove_precomputed)->Name("BM_RampTimesPerMove/precomputed");
BENCHMARK(BM_RampTableFill_kvd)->Name("BM_RampTableFill/kvd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RampTableFill_plain)->Name("BM_RampTableFill/plain")->Unit(benchmark::kMicrosecond);

// A kept table is found among a few and read: the goal allows a move about 40 ns where the read
// of a precomputed table takes under 2 ns.
KVD_BENCH_FIGURE({"ramp times, 3 strategies in turn, ns: kept tables / precomputed", "BM_RampTimesPerMove/kvd",
                  "BM_RampTimesPerMove/precomputed", Metric::RealTime, nullptr, Goal::RatioAtMost, 25});
KVD_BENCH_FIGURE({"ramp table 0..400 steps, first fill, us: calculator / plain", "BM_RampTableFill/kvd",
                  "BM_RampTableFill/plain", Metric::RealTime, nullptr, Goal::RatioAtMost, 1.25});
