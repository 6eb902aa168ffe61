#pragma once
// Which manual segment feature the sewing screen shows: 2.0 while tapering is active, else 1.0
// while the manual mode is, else 0. The user may dismiss the indicator (setValue 0); it stays at
// 0 until either of the two parameters changes again.
// Thread: UI thread (made there by the sewing sub-application, a child thing of it). Counted:
// create holds a reference on the model itself, terminate lets it go.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}

namespace UICSew {

class CUICSewModelIsManualSegmentFeatureActive : public UICI::IUIThing,
                                                 public UIF::CUIFValueModel,
                                                 public UIF::CUIFModelCB,
                                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr std::uint16_t kManualIsActive = 61;    // SEW_MANUAL_IS_ACTIVE
    static constexpr std::uint16_t kTaperingIsActive = 301; // SEW_TAPERING_IS_ACTIVE

    // A null parameter service is a programming error (assertion).
    explicit CUICSewModelIsManualSegmentFeatureActive(UICI::CUIParameters* parameters);
    ~CUICSewModelIsManualSegmentFeatureActive() override;

    // Takes the self reference and the two adapters, observes them and subscribes to both ids.
    bool create() override;
    void terminate() override;

    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 2.0F; }
    float getValue() override;
    // 0 dismisses the indicator; other values are ignored.
    void setValue(float value) override;
    void modelChanged() override;
    // A change of either parameter brings a dismissed indicator back.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

private:
    bool m_dismissed = false;
    UICI::CUIParamAdapter* m_manual = nullptr;
    UICI::CUIParamAdapter* m_tapering = nullptr;
    UICI::CUIParameters* m_parameters;
};

} // namespace UICSew
