#pragma once
// How far a value model lies from its default, as a percentage: -100 at the minimum, 0 at the
// default, 100 at the maximum (the thread-tension screens show it). A side of the range that has
// no width (the maximum or the minimum equals the default) gives 0. With ramp, every change of
// the source shows the value running from 0 to its new percentage in steps of 5 every 50 ms (at
// once while every message timer of the process runs).
// Life: counted; holds one reference on its source and observes it.
// Thread: the framework thread that makes it (the UI thread), which also gets the ramp's ticks.
#include "messaging/MSGI/CMsgTimer.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICUtil {

class CUIModelModifiedPercentage : public UIF::CUIFValueModel,
                                   public UIF::CUIFModelCB,
                                   public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    static constexpr std::uint32_t kRampPeriodMs = 50;
    static constexpr float kRampStep = 5.0f;

    // A null source is a fatal assertion.
    CUIModelModifiedPercentage(UIF::CUIFValueModel* source, bool ramp);
    ~CUIModelModifiedPercentage() override;

    float getValue() override { return m_shown; }
    float getMaximum() override { return 100.0f; }
    float getMinimum() override { return -100.0f; }
    bool isSelected() override;
    bool isVisible() override;

    // The source changed: computes the new percentage and, with ramp, starts the ramp from 0.
    void modelChanged() override;
    // One step of the ramp towards the percentage.
    void onTimeout(MSGI::CMsgTimer* message) override;

    // The percentage the ramp runs to.
    float getTarget() const { return m_target; }

private:
    void updatePercentage();

    bool m_ramp;
    float m_shown = 0.0f;
    float m_target = 0.0f;
    UIF::CUIFValueModel* m_source;
};

} // namespace UICUtil
