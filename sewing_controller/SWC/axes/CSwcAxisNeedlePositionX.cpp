#include "sewing_controller/SWC/axes/CSwcAxisNeedlePositionX.h"

namespace SWC {

bool NeedlePositionX::actualMm(const State& state, float& mm)
{
    if (state.getPositionSteps().isNull()) {
        return false;
    }
    mm = feedaxis::stepsToMm(state.getPositionSteps().getValue(), state.getMappingStepOrg(), state.getMappingMmOrg(),
                             state.getMinSteps(), state.getMaxSteps(), state.getMinMm(), state.getMaxMm());
    return true;
}

float NeedlePositionX::maxLowerMm(const State& state)
{
    return feedaxis::negatedWhenPositive(state.getMinMm());
}

CSwcAxisNeedlePositionX::CSwcAxisNeedlePositionX(const char* name)
    : TSwcFeedAxis(name, " !!! no NeedlePositionX available !!!")
{
}

void CSwcAxisNeedlePositionX::getActualValue(float& aValue)
{
    if (!isAvailable()) {
        aValue = 0.0f;
        noteNotAvailable();
        return;
    }
    getValue(aValue);
    TSwcFeedAxis::getActualValue(aValue);
}

} // namespace SWC
