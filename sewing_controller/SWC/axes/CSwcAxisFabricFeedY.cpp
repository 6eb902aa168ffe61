#include "sewing_controller/SWC/axes/CSwcAxisFabricFeedY.h"

namespace SWC {

bool FabricFeedY::actualMm(const State& state, float& mm)
{
    if (state.getWorkFeedSteps().isNull() || state.getWorkFeedMm().isNull()) {
        return false;
    }
    mm = static_cast<float>(state.getWorkFeedMm().getValue());
    return true;
}

std::int32_t FabricFeedY::maxLowerSteps(const State& state)
{
    return feedaxis::negatedWhenPositive(state.getWorkFeedMaxSteps());
}

float FabricFeedY::maxLowerMm(const State& state)
{
    return feedaxis::negatedWhenPositive(state.getWorkFeedMinMm());
}

CSwcAxisFabricFeedY::CSwcAxisFabricFeedY(const char* name) : TSwcFeedAxis(name, " !!! no FabricFeedY available !!!") {}

} // namespace SWC

// NOTE 1: The feed's lower limit is taken from WorkFeedMinMm, negated only when it is positive,
// where the fabric feed X takes its maximum. A feed that reports a negative minimum thus gives that
// minimum; one that reports a positive minimum (a feed that only goes forward) gives its negation.
