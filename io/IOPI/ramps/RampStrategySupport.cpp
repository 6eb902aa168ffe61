#include "io/IOPI/ramps/RampStrategySupport.h"

#include <algorithm>
#include <limits>

namespace IOPI {

TCSI::CTraceObservable g_trace("IOPI");

void traceError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, text.c_str());
}

std::string describe(const IStepperRampStrategy& strategy)
{
    return std::string(strategy.getName()) + " '" + strategy.getStrategyName() + "'";
}

namespace ramp {

namespace {

// An amount held to +-2^40: far past the 32-bit limits already, and a 32-bit value plus or minus
// it cannot overflow 64 bits (a saturated product may be anything up to the 64-bit limits).
std::int64_t heldAmount(std::int64_t amount)
{
    constexpr std::int64_t kLimit = std::int64_t{1} << 40;
    return std::clamp(amount, -kLimit, kLimit);
}

} // namespace

std::int32_t saturate(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int64_t product(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return result;
}

void lower(std::int32_t& value, std::int64_t amount)
{
    value = saturate(value - heldAmount(amount));
}

void raise(std::int32_t& value, std::int64_t amount)
{
    value = saturate(value + heldAmount(amount));
}

void addPauses(IStepperRampStrategy::IStepperRampCB& callback, std::int64_t timeUs)
{
    callback.beginNested(1);
    for (std::int64_t left = timeUs; left > 0; left -= kMaxPauseUs) {
        callback.addTime(static_cast<std::int32_t>(std::min<std::int64_t>(left, kMaxPauseUs)));
    }
    callback.endNested();
}

} // namespace ramp

} // namespace IOPI

// NOTE 1: The machine kept the steps and the time in 32-bit numbers and let them wrap. Steps and
// time budgets come from scripts and strategy files, and a wrapped budget turns an overrun into
// time to spare (a best-speed choice then picks the slowest child). The strategies compute in 64
// bits and hold the results at the 32-bit limits instead.
