#pragma once
// Tabulates how long a ramp strategy needs for every step count from 0 up to a limit, so that an
// axis or a stepper command can tell the time of a move of n steps without running the strategy.
// Filling a table runs the strategy once for every count, which costs the square of the limit;
// so the tables of the last few strategies are kept, and a strategy calculated again only runs
// for the counts it has not had yet. Thread: its owner's (an axis or a stepper command).
#include "framework/MMU/CRcPtr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace IOPI {

class IStepperRampStrategy;

class CStepperRampTraversingTimeCalculator {
public:
    // How many strategies keep their tables.
    static constexpr std::size_t kCachedStrategies = 4;

    CStepperRampTraversingTimeCalculator();
    ~CStepperRampTraversingTimeCalculator();
    CStepperRampTraversingTimeCalculator(const CStepperRampTraversingTimeCalculator&) = delete;
    CStepperRampTraversingTimeCalculator& operator=(const CStepperRampTraversingTimeCalculator&) = delete;

    // Makes the tables of the strategy for 0 ... |steps| steps the ones answered. An empty
    // strategy is a fatal error. A strategy tree does not change once read; the tables of a node
    // are therefore kept for as long as the calculator holds the node.
    void calculate(const MMU::CRcPtr<IStepperRampStrategy>& strategy, std::int32_t steps);
    // The longest time, in microseconds, of any move of 0 ... |steps| steps. A count beyond the
    // last calculate is a fatal error.
    std::int32_t getTraversingTime(std::int32_t steps) const;
    // The time, in microseconds, of a move of exactly |steps| steps. A count beyond the last
    // calculate is a fatal error.
    std::int32_t getTime(std::int32_t steps) const;
    // As getTime, but a count beyond the last calculate is answered with the time of the last
    // count: the tables span the axis's travel, and a move ordered beyond it ends at the travel's
    // end, where the stepper holds.
    std::int32_t getTimeWithinTravel(std::int32_t steps) const;

private:
    struct Tables {
        MMU::CRcPtr<IStepperRampStrategy> strategy;
        // Entry n: the longest time of any count from 0 to n.
        std::vector<std::int32_t> maximumTimes;
        // Entry n: the time of exactly n steps.
        std::vector<std::int32_t> times;
    };

    // The tables of the strategy, moved to the front of the cache; new ones when it has none.
    Tables& tablesOf(IStepperRampStrategy* strategy);
    static void extend(Tables& tables, std::size_t lastCount);
    std::size_t indexOf(std::int32_t steps) const;

    // Most recently used first; the front holds the tables answered.
    std::vector<Tables> m_cache;
    // The count of the last calculate: answers go up to it.
    std::size_t m_lastCount = 0;
};

} // namespace IOPI
