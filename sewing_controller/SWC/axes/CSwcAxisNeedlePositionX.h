#pragma once
// The logical axis of the needle position X: moves the needle to a position in millimetres
// (behaviour 0) as the feed axes send their set-points, with the limits and the step position of
// the needle position's last state message, and keeps a step value that callers store and read.
// Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"
#include "drives/NPXI/CMsgNPXSetMaxTraversingRangeMm.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "sewing_controller/SWC/axes/SwcFeedAxis.h"

namespace SWC {

// What the needle position X's axis reads from its messages.
struct NeedlePositionX {
    using SetPoint = NPXI::CMsgNPXMoveToPositionMm;
    using State = NPXI::CMsgNPXStateChanged;
    using SetPointSender = NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmSender;
    using RangeSender = NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmSender;
    static constexpr std::int32_t kDefaultMaxSteps = 25;
    static constexpr float kDefaultMaxMm = 4.5f;
    static constexpr float kNotAvailableMinLowerMm = 0.0f;
    static constexpr std::int32_t kSetPointBehavior = 0;

    static bool actualMm(const State& state, float& mm);
    static std::int32_t maxLowerSteps(const State& state) { return -state.getMinSteps(); }
    static float maxLowerMm(const State& state);
    static std::int32_t maxUpperSteps(const State& state) { return state.getMaxSteps(); }
    static float maxUpperMm(const State& state) { return state.getMaxMm(); }
};

class CSwcAxisNeedlePositionX : public TSwcFeedAxis<NeedlePositionX> {
public:
    explicit CSwcAxisNeedlePositionX(const char* name = "CSwcAxisNeedlePositionX");
    using TSwcFeedAxis::getValue;

    // Not available: 0, noted. Otherwise the last set-point, or the reported position.
    void getActualValue(float& aValue) override;
    void getValue(std::int32_t& aValue) override { aValue = myStoredValue; }
    void setValue(std::int32_t aValue) override { myStoredValue = aValue; }

private:
    std::int32_t myStoredValue = 0;
};

} // namespace SWC
