#pragma once
// Package-internal: what the fabric-feed axes share. A feed axis sends its set-point in millimetres
// when the target differs from the reported position, its traversing range before the next move
// whenever it changed, and answers the device's limits from the feed's last state message. The
// feeds differ only in their messages, in how the state gives the position and the limits, and in
// their defaults without a receiver; Feed names them:
//   SetPoint, State; SetPointSender, RangeSender   the message classes and senders
//   actualMm(state, mm) -> bool               the reported position, false when the state has none
//   maxLowerSteps/maxLowerMm/maxUpperSteps/maxUpperMm(state)
//   kDefaultMaxSteps, kDefaultMaxMm           the symmetric limits without a receiver
//   kNotAvailableMinLowerMm                   the float min-value lower bound without a receiver
//   kSetPointBehavior (optional)              sent with each set-point where the message has one
// Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "framework/BTI/TextUtilities.h"
#include "framework/MMU/CRcPtr.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

#include <cstdint>

namespace SWC {

namespace feedaxis {

// Set-points within this distance of the reported position are not sent.
constexpr float kPositionTolerance = 0.001f;

// The signed lower limit: a positive value stands for the symmetric range.
template <class T>
T negatedWhenPositive(T value)
{
    return value > 0 ? -value : value;
}

// A step position in millimetres by a state's linear mapping; a state whose step range is empty
// maps every position onto its origin.
inline float stepsToMm(std::int32_t steps, std::int32_t stepOrg, float mmOrg, std::int32_t minSteps,
                       std::int32_t maxSteps, float minMm, float maxMm)
{
    const std::int32_t stepSpan = maxSteps - minSteps;
    const float mmPerStep = stepSpan != 0 ? (maxMm - minMm) / static_cast<float>(stepSpan) : 0.0f;
    return mmOrg + static_cast<float>(steps - stepOrg) * mmPerStep;
}

} // namespace feedaxis

template <class Feed>
class TSwcFeedAxis : public CSwcLogicalAxis {
public:
    using CSwcLogicalAxis::doMove;
    using CSwcLogicalAxis::getActualValue;
    using CSwcLogicalAxis::getValue;

    TSwcFeedAxis(const char* name, const char* notAvailableText) : CSwcLogicalAxis(name)
    {
        myNotAvailableText = notAvailableText;
    }

    // Available while someone receives the set-points; asked anew on every call.
    bool isAvailable() override { return Feed::SetPoint::getReceiverCount() > 0; }

    void doMove(float aValue) override
    {
        if (!isAvailable()) {
            noteNotAvailable();
            return;
        }
        float actual = myLastValue;
        getActualValue(actual);
        if (!areMovesEnabled() || BTI::isNearlyEqual(actual, aValue, feedaxis::kPositionTolerance)) {
            return;
        }
        if (myMaxTraversingRangeChanged) {
            notifyMaxTraversingRange();
        }
        limitToRange(aValue, this);
        if constexpr (requires { Feed::kSetPointBehavior; }) {
            mySetPointSender.send(aValue, Feed::kSetPointBehavior);
        } else {
            mySetPointSender.send(aValue);
        }
        myLastValue = aValue;
    }

    // Sends the stored range whether or not the axis is available.
    void notifyMaxTraversingRange() override
    {
        myRangeSender.send(myMaxTraversingRangeMmLowerBound, myMaxTraversingRangeMmUpperBound, myMaxStroke);
        myMaxTraversingRangeChanged = false;
    }

    void getActualValue(float& aValue) override
    {
        aValue = myLastValue;
        const MMU::CRcPtr<typename Feed::State> state = Feed::State::getLast();
        float reported = 0.0f;
        if (!state.isNull() && Feed::actualMm(*state, reported)) {
            aValue = reported;
        }
    }

    void getValue(float& aValue) override
    {
        if (!isAvailable()) {
            aValue = 0.0f;
            noteNotAvailable();
            return;
        }
        aValue = myLastValue;
    }

    void getMaxValueLowerBound(std::int32_t& aValue) override
    {
        bound(aValue, -Feed::kDefaultMaxSteps, &Feed::maxLowerSteps);
    }
    void getMaxValueLowerBound(float& aValue) override { bound(aValue, -Feed::kDefaultMaxMm, &Feed::maxLowerMm); }
    void getMaxValueUpperBound(std::int32_t& aValue) override
    {
        bound(aValue, Feed::kDefaultMaxSteps, &Feed::maxUpperSteps);
    }
    void getMaxValueUpperBound(float& aValue) override { bound(aValue, Feed::kDefaultMaxMm, &Feed::maxUpperMm); }
    // The min-value bounds are 0 once the device is known.
    void getMinValueLowerBound(std::int32_t& aValue) override { bound(aValue, std::int32_t{0}, &zero<std::int32_t>); }
    void getMinValueLowerBound(float& aValue) override { bound(aValue, Feed::kNotAvailableMinLowerMm, &zero<float>); }
    void getMinValueUpperBound(std::int32_t& aValue) override { bound(aValue, std::int32_t{0}, &zero<std::int32_t>); }
    void getMinValueUpperBound(float& aValue) override { bound(aValue, 0.0f, &zero<float>); }

protected:
    float myLastValue = 0.0f;

private:
    template <class T>
    static T zero(const typename Feed::State&)
    {
        return T{0};
    }

    // Not available: the default, noted. Available with a known state: its answer. Otherwise the
    // caller's value stays.
    template <class T>
    void bound(T& aValue, T aDefault, T (*fromState)(const typename Feed::State&))
    {
        if (!isAvailable()) {
            aValue = aDefault;
            noteNotAvailable();
            return;
        }
        const MMU::CRcPtr<typename Feed::State> state = Feed::State::getLast();
        if (!state.isNull()) {
            aValue = fromState(*state);
        }
    }

    typename Feed::SetPointSender mySetPointSender;
    typename Feed::RangeSender myRangeSender;
};

} // namespace SWC
