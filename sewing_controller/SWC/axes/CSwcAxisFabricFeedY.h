#pragma once
// The logical axis of the fabric feed Y: as the fabric feed X, but the reported position is the
// state's own millimetre value and the lower limit is the negated minimum, not the maximum.
// Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "drives/FFYI/CMsgFFYSetMaxTraversingRangeMm.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"
#include "drives/FFYI/CMsgFFYWorkFeedStateChanged.h"
#include "sewing_controller/SWC/axes/SwcFeedAxis.h"

namespace SWC {

// What the fabric feed Y's axis reads from its messages.
struct FabricFeedY {
    using SetPoint = FFYI::CMsgFFYSetWorkFeedMm;
    using State = FFYI::CMsgFFYWorkFeedStateChanged;
    using SetPointSender = FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender;
    using RangeSender = FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmSender;
    static constexpr std::int32_t kDefaultMaxSteps = 100;
    static constexpr float kDefaultMaxMm = 5.0f;
    static constexpr float kNotAvailableMinLowerMm = -5.0f;

    static bool actualMm(const State& state, float& mm);
    static std::int32_t maxLowerSteps(const State& state);
    // The negated minimum (see NOTE 1 in the .cpp).
    static float maxLowerMm(const State& state);
    static std::int32_t maxUpperSteps(const State& state) { return state.getWorkFeedMaxSteps(); }
    static float maxUpperMm(const State& state) { return state.getWorkFeedMaxMm(); }
};

class CSwcAxisFabricFeedY : public TSwcFeedAxis<FabricFeedY> {
public:
    explicit CSwcAxisFabricFeedY(const char* name = "CSwcAxisFabricFeedY");
};

} // namespace SWC
