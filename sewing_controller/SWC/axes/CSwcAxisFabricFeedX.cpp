#include "sewing_controller/SWC/axes/CSwcAxisFabricFeedX.h"

namespace SWC {

bool FabricFeedX::actualMm(const State& state, float& mm)
{
    if (state.getWorkFeedSteps().isNull()) {
        return false;
    }
    mm = feedaxis::stepsToMm(state.getWorkFeedSteps().getValue(), state.getWorkFeedMappingStepOrg(),
                             state.getWorkFeedMappingMmOrg(), state.getWorkFeedMinSteps(), state.getWorkFeedMaxSteps(),
                             state.getWorkFeedMinMm(), state.getWorkFeedMaxMm());
    return true;
}

std::int32_t FabricFeedX::maxLowerSteps(const State& state)
{
    return feedaxis::negatedWhenPositive(state.getWorkFeedMaxSteps());
}

float FabricFeedX::maxLowerMm(const State& state)
{
    return feedaxis::negatedWhenPositive(state.getWorkFeedMaxMm());
}

CSwcAxisFabricFeedX::CSwcAxisFabricFeedX(const char* name) : TSwcFeedAxis(name, " !!! no FabricFeedX available !!!") {}

} // namespace SWC
