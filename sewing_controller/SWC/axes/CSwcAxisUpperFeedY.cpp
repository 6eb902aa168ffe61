/*
 * Reads the upper feed's position and lower limit in millimetres out of its state message, for the
 * shared feed-axis template.
 */
#include "sewing_controller/SWC/axes/CSwcAxisUpperFeedY.h"

namespace SWC {

bool UpperFeedY::actualMm(const State& state, float& mm)
{
    // A state with only one of steps and millimetres counts as having no position, and mm stays
    // untouched.
    if (state.getWorkFeedSteps().isNull() || state.getWorkFeedMm().isNull()) {
        return false;
    }
    mm = static_cast<float>(state.getWorkFeedMm().getValue());
    return true;
}

float UpperFeedY::maxLowerMm(const State& state)
{
    return feedaxis::negatedWhenPositive(state.getWorkFeedMinMm());
}

CSwcAxisUpperFeedY::CSwcAxisUpperFeedY(const char* name) : TSwcFeedAxis(name, " !!! no UpperFeedY available !!!") {}

} // namespace SWC
