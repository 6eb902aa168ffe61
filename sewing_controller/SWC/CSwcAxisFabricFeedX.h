#pragma once
// The logical axis of the fabric feed X: sends feed set-points in millimetres to the feed's
// component when the target differs from the reported position, sends its traversing range before
// the next move whenever it changed, and answers the device's limits from the feed's last state
// message. Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "drives/FFXI/CMsgFFXSetMaxTraversingRangeMm.h"
#include "drives/FFXI/CMsgFFXSetWorkFeedMm.h"
#include "sewing_controller/SWC/CSwcLogicalAxis.h"

namespace SWC {

class CSwcAxisFabricFeedX : public CSwcLogicalAxis {
public:
    explicit CSwcAxisFabricFeedX(const char* name = "CSwcAxisFabricFeedX");
    using CSwcLogicalAxis::doMove;
    using CSwcLogicalAxis::getActualValue;
    using CSwcLogicalAxis::getValue;

    // Available while someone receives the feed's set-points; asked anew on every call.
    bool isAvailable() override;
    void doMove(float aValue) override;
    // Sends the stored range whether or not the axis is available.
    void notifyMaxTraversingRange() override;
    void getActualValue(float& aValue) override;
    void getValue(float& aValue) override;
    void getMaxValueLowerBound(std::int32_t& aValue) override;
    void getMaxValueLowerBound(float& aValue) override;
    void getMaxValueUpperBound(std::int32_t& aValue) override;
    void getMaxValueUpperBound(float& aValue) override;
    void getMinValueLowerBound(std::int32_t& aValue) override;
    void getMinValueLowerBound(float& aValue) override;
    void getMinValueUpperBound(std::int32_t& aValue) override;
    void getMinValueUpperBound(float& aValue) override;

    // Without a set-point receiver.
    static constexpr std::int32_t kDefaultMaxSteps = 48;
    static constexpr float kDefaultMaxMm = 1.08f;

private:
    // Sets aValue to the answer when available and a state message is known; notes and sets the
    // default when not available; leaves it otherwise.
    template <class T, class FromState>
    void bound(T& aValue, T aDefault, FromState fromState);

    FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender mySetPointSender;
    FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmSender myRangeSender;
    float myLastValue = 0.0f;
};

} // namespace SWC
