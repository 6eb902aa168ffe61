#pragma once
// The logical axis of the fabric feed X: feed set-points in millimetres to the feed's component,
// its traversing range before the next move whenever it changed, and the device's limits from the
// feed's last state message (the step position through the message's mapping).
// Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "drives/FFXI/CMsgFFXSetMaxTraversingRangeMm.h"
#include "drives/FFXI/CMsgFFXSetWorkFeedMm.h"
#include "drives/FFXI/CMsgFFXWorkFeedStateChanged.h"
#include "sewing_controller/SWC/axes/SwcFeedAxis.h"

namespace SWC {

// What the fabric feed X's axis reads from its messages.
struct FabricFeedX {
    using SetPoint = FFXI::CMsgFFXSetWorkFeedMm;
    using State = FFXI::CMsgFFXWorkFeedStateChanged;
    using SetPointSender = FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender;
    using RangeSender = FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmSender;
    static constexpr std::int32_t kDefaultMaxSteps = 48;
    static constexpr float kDefaultMaxMm = 1.08f;
    static constexpr float kNotAvailableMinLowerMm = 0.0f;

    static bool actualMm(const State& state, float& mm);
    static std::int32_t maxLowerSteps(const State& state);
    static float maxLowerMm(const State& state);
    static std::int32_t maxUpperSteps(const State& state) { return state.getWorkFeedMaxSteps(); }
    static float maxUpperMm(const State& state) { return state.getWorkFeedMaxMm(); }
};

class CSwcAxisFabricFeedX : public TSwcFeedAxis<FabricFeedX> {
public:
    explicit CSwcAxisFabricFeedX(const char* name = "CSwcAxisFabricFeedX");
};

} // namespace SWC
