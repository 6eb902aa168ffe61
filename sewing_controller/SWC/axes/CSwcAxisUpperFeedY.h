#pragma once
// The logical axis of the upper feed Y: set-points and ranges as the fabric feed Y, but it answers
// only its float max-value limits; its other value and limit queries only note, as the base does.
// Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "drives/UFYI/CMsgUFYSetMaxTraversingRangeMm.h"
#include "drives/UFYI/CMsgUFYSetWorkFeedMm.h"
#include "drives/UFYI/CMsgUFYWorkFeedStateChanged.h"
#include "sewing_controller/SWC/axes/SwcFeedAxis.h"

namespace SWC {

// What the upper feed Y's axis reads from its messages.
struct UpperFeedY {
    using SetPoint = UFYI::CMsgUFYSetWorkFeedMm;
    using State = UFYI::CMsgUFYWorkFeedStateChanged;
    using SetPointSender = UFYI::CMsgUFYSetWorkFeedMm::CMsgUFYSetWorkFeedMmSender;
    using RangeSender = UFYI::CMsgUFYSetMaxTraversingRangeMm::CMsgUFYSetMaxTraversingRangeMmSender;
    static constexpr std::int32_t kDefaultMaxSteps = 0;
    static constexpr float kDefaultMaxMm = 5.0f;
    static constexpr float kNotAvailableMinLowerMm = 0.0f;

    static bool actualMm(const State& state, float& mm);
    static std::int32_t maxLowerSteps(const State&) { return 0; }
    static float maxLowerMm(const State& state);
    static std::int32_t maxUpperSteps(const State&) { return 0; }
    static float maxUpperMm(const State& state) { return state.getWorkFeedMaxMm(); }
};

class CSwcAxisUpperFeedY : public TSwcFeedAxis<UpperFeedY> {
public:
    explicit CSwcAxisUpperFeedY(const char* name = "CSwcAxisUpperFeedY");
    using TSwcFeedAxis::getMaxValueLowerBound;
    using TSwcFeedAxis::getMaxValueUpperBound;

    // The base's note only.
    void getValue(float& aValue) override { CSwcLogicalAxis::getValue(aValue); }
    void getMaxValueLowerBound(std::int32_t& aValue) override { CSwcLogicalAxis::getMaxValueLowerBound(aValue); }
    void getMaxValueUpperBound(std::int32_t& aValue) override { CSwcLogicalAxis::getMaxValueUpperBound(aValue); }
    void getMinValueLowerBound(std::int32_t& aValue) override { CSwcLogicalAxis::getMinValueLowerBound(aValue); }
    void getMinValueLowerBound(float& aValue) override { CSwcLogicalAxis::getMinValueLowerBound(aValue); }
    void getMinValueUpperBound(std::int32_t& aValue) override { CSwcLogicalAxis::getMinValueUpperBound(aValue); }
    void getMinValueUpperBound(float& aValue) override { CSwcLogicalAxis::getMinValueUpperBound(aValue); }
};

} // namespace SWC
