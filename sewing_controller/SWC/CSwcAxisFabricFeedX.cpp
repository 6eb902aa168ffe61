#include "sewing_controller/SWC/CSwcAxisFabricFeedX.h"

#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"
#include "framework/BTI/TextUtilities.h"

namespace SWC {

namespace {

using FFXI::CMsgFFXWorkFeedStateChanged;

// Set-points within this distance of the reported position are not sent.
constexpr float kPositionTolerance = 0.001f;

// The signed lower limit: a positive maximum stands for the symmetric range.
template <class T>
T negatedWhenPositive(T aValue)
{
    return aValue > 0 ? -aValue : aValue;
}

} // namespace

CSwcAxisFabricFeedX::CSwcAxisFabricFeedX(const char* name) : CSwcLogicalAxis(name)
{
    myNotAvailableText = " !!! no FabricFeedX available !!!";
}

bool CSwcAxisFabricFeedX::isAvailable()
{
    return FFXI::CMsgFFXSetWorkFeedMm::getReceiverCount() > 0;
}

void CSwcAxisFabricFeedX::doMove(float aValue)
{
    if (!isAvailable()) {
        noteNotAvailable();
        return;
    }
    float actual = myLastValue;
    getActualValue(actual);
    if (!areMovesEnabled() || BTI::isNearlyEqual(actual, aValue, kPositionTolerance)) {
        return;
    }
    if (myMaxTraversingRangeChanged) {
        notifyMaxTraversingRange();
    }
    limitToRange(aValue, this);
    mySetPointSender.send(aValue);
    myLastValue = aValue;
}

void CSwcAxisFabricFeedX::notifyMaxTraversingRange()
{
    myRangeSender.send(myMaxTraversingRangeMmLowerBound, myMaxTraversingRangeMmUpperBound, myMaxStroke);
    myMaxTraversingRangeChanged = false;
}

void CSwcAxisFabricFeedX::getActualValue(float& aValue)
{
    aValue = myLastValue;
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> state = CMsgFFXWorkFeedStateChanged::getLast();
    if (state.isNull() || state->getWorkFeedSteps().isNull()) {
        return;
    }
    const std::int32_t stepSpan = state->getWorkFeedMaxSteps() - state->getWorkFeedMinSteps();
    const float mmPerStep = stepSpan != 0 ? (state->getWorkFeedMaxMm() - state->getWorkFeedMinMm()) / stepSpan : 0.0f;
    aValue = state->getWorkFeedMappingMmOrg() +
             static_cast<float>(state->getWorkFeedSteps().getValue() - state->getWorkFeedMappingStepOrg()) * mmPerStep;
}

void CSwcAxisFabricFeedX::getValue(float& aValue)
{
    if (!isAvailable()) {
        aValue = 0.0f;
        noteNotAvailable();
        return;
    }
    aValue = myLastValue;
}

template <class T, class FromState>
void CSwcAxisFabricFeedX::bound(T& aValue, T aDefault, FromState fromState)
{
    if (!isAvailable()) {
        aValue = aDefault;
        noteNotAvailable();
        return;
    }
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> state = CMsgFFXWorkFeedStateChanged::getLast();
    if (!state.isNull()) {
        aValue = fromState(*state);
    }
}

void CSwcAxisFabricFeedX::getMaxValueLowerBound(std::int32_t& aValue)
{
    bound(aValue, -kDefaultMaxSteps,
          [](const CMsgFFXWorkFeedStateChanged& state) { return negatedWhenPositive(state.getWorkFeedMaxSteps()); });
}

void CSwcAxisFabricFeedX::getMaxValueLowerBound(float& aValue)
{
    bound(aValue, -kDefaultMaxMm,
          [](const CMsgFFXWorkFeedStateChanged& state) { return negatedWhenPositive(state.getWorkFeedMaxMm()); });
}

void CSwcAxisFabricFeedX::getMaxValueUpperBound(std::int32_t& aValue)
{
    bound(aValue, kDefaultMaxSteps, [](const CMsgFFXWorkFeedStateChanged& state) { return state.getWorkFeedMaxSteps(); });
}

void CSwcAxisFabricFeedX::getMaxValueUpperBound(float& aValue)
{
    bound(aValue, kDefaultMaxMm, [](const CMsgFFXWorkFeedStateChanged& state) { return state.getWorkFeedMaxMm(); });
}

void CSwcAxisFabricFeedX::getMinValueLowerBound(std::int32_t& aValue)
{
    bound(aValue, std::int32_t{0}, [](const CMsgFFXWorkFeedStateChanged&) { return std::int32_t{0}; });
}

void CSwcAxisFabricFeedX::getMinValueLowerBound(float& aValue)
{
    bound(aValue, 0.0f, [](const CMsgFFXWorkFeedStateChanged&) { return 0.0f; });
}

void CSwcAxisFabricFeedX::getMinValueUpperBound(std::int32_t& aValue)
{
    bound(aValue, std::int32_t{0}, [](const CMsgFFXWorkFeedStateChanged&) { return std::int32_t{0}; });
}

void CSwcAxisFabricFeedX::getMinValueUpperBound(float& aValue)
{
    bound(aValue, 0.0f, [](const CMsgFFXWorkFeedStateChanged&) { return 0.0f; });
}

} // namespace SWC
