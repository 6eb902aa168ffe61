/*
 * Converts the work feed's state message into millimetres and limits for the shared feed-axis
 * template, which gets the axis name and its not-available text from the constructor.
 */
#include "sewing_controller/SWC/CSwcAxisFabricFeedX.h"

namespace SWC {

// Answers false and leaves mm untouched while the state holds no step position.
bool FabricFeedX::actualMm(const State& state, float& mm)
{
    if (state.getWorkFeedSteps().isNull()) {
        return false;
    }
    // A state whose step range is empty maps every position onto its origin.
    const std::int32_t stepSpan = state.getWorkFeedMaxSteps() - state.getWorkFeedMinSteps();
    const float mmPerStep =
        stepSpan != 0 ? (state.getWorkFeedMaxMm() - state.getWorkFeedMinMm()) / static_cast<float>(stepSpan) : 0.0f;
    // Offset from the step origin, scaled, plus the millimetre origin. With -48 to 48 steps for
    // -1.08 to 1.08 mm, a step is 0.0225 mm; step 20 with both origins 0 gives 0.45 mm.
    mm = state.getWorkFeedMappingMmOrg() +
         static_cast<float>(state.getWorkFeedSteps().getValue() - state.getWorkFeedMappingStepOrg()) * mmPerStep;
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

CSwcAxisFabricFeedX::CSwcAxisFabricFeedX(const char* name)
    : TSwcFeedAxis(name, " !!! no FabricFeedX available !!!")
{
}

} // namespace SWC
