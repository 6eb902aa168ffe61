/*
 * Answers step counts by plain lookup in the front entry of a small cache, so calculate must run
 * before the first lookup. It brings the strategy's tables to the front and then extends them to
 * the requested count. Forward and backward moves share entries, since each lookup goes by the
 * absolute count. Stored tables never shrink, while m_lastCount follows the latest call and bounds
 * the answers.
 */
#include "io/IOPI/ramps/CStepperRampTraversingTimeCalculator.h"

#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace IOPI {

namespace {

std::size_t magnitude(std::int32_t steps)
{
    // Widened first, because the absolute value of the lowest 32-bit number, 2147483648, does not
    // fit in 32 bits.
    return static_cast<std::size_t>(std::llabs(static_cast<long long>(steps)));
}

} // namespace

CStepperRampTraversingTimeCalculator::CStepperRampTraversingTimeCalculator() = default;

CStepperRampTraversingTimeCalculator::~CStepperRampTraversingTimeCalculator() = default;

void CStepperRampTraversingTimeCalculator::calculate(const MMU::CRcPtr<IStepperRampStrategy>& strategy,
                                                     std::int32_t steps)
{
    TCSI_ASSERT(!strategy.isNull());
    m_lastCount = magnitude(steps);
    extend(tablesOf(strategy.get()), m_lastCount);
}

std::int32_t CStepperRampTraversingTimeCalculator::getTraversingTime(std::int32_t steps) const
{
    const std::size_t index = indexOf(steps);
    return m_cache.front().maximumTimes[index];
}

std::int32_t CStepperRampTraversingTimeCalculator::getTime(std::int32_t steps) const
{
    const std::size_t index = indexOf(steps);
    return m_cache.front().times[index];
}

std::int32_t CStepperRampTraversingTimeCalculator::getTimeWithinTravel(std::int32_t steps) const
{
    TCSI_ASSERT(!m_cache.empty());
    return m_cache.front().times[std::min(magnitude(steps), m_lastCount)];
}

CStepperRampTraversingTimeCalculator::Tables&
CStepperRampTraversingTimeCalculator::tablesOf(IStepperRampStrategy* strategy)
{
    auto found = std::find_if(m_cache.begin(), m_cache.end(),
                              [strategy](const Tables& tables) { return tables.strategy.get() == strategy; });
    if (found == m_cache.end()) {
        if (m_cache.size() == kCachedStrategies) {
            m_cache.pop_back();
        }
        Tables fresh;
        fresh.strategy = strategy;
        // Entry 0, the time of no steps, also gives extend a previous maximum to read with back().
        fresh.maximumTimes.push_back(0);
        fresh.times.push_back(0);
        m_cache.insert(m_cache.begin(), std::move(fresh));
    } else {
        // Keeps the others in order of use: with A, B, C, D cached, a hit on C gives C, A, B, D,
        // so D is still the next to go.
        std::rotate(m_cache.begin(), found, found + 1);
    }
    return m_cache.front();
}

void CStepperRampTraversingTimeCalculator::extend(Tables& tables, std::size_t lastCount)
{
    tables.times.reserve(lastCount + 1);
    tables.maximumTimes.reserve(lastCount + 1);
    // Starts at the first missing entry: with counts 0 to 10 stored, a limit of 15 runs 11 to 15
    // and a limit of 5 runs nothing.
    for (std::size_t count = tables.times.size(); count <= lastCount; ++count) {
        std::int32_t stepsLeft = static_cast<std::int32_t>(count);
        std::int32_t timeLeft = 0;
        tables.strategy->calculate(stepsLeft, timeLeft, nullptr);
        // The time left starts at 0 and only falls; its negation is the time spent.
        const std::int32_t time =
            timeLeft == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -timeLeft;
        tables.times.push_back(time);
        tables.maximumTimes.push_back(std::max(tables.maximumTimes.back(), time));
    }
}

std::size_t CStepperRampTraversingTimeCalculator::indexOf(std::int32_t steps) const
{
    const std::size_t index = magnitude(steps);
    // An entry left by an earlier, longer calculate is refused too once a shorter one has lowered
    // m_lastCount.
    TCSI_ASSERT(!m_cache.empty() && index <= m_lastCount);
    return index;
}

} // namespace IOPI
