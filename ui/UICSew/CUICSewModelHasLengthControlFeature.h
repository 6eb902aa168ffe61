#pragma once
// Whether the machine has a length control: 1.0 as soon as the length-control mode parameter has
// a value, whatever the value, else 0. A change of the stitch counter's switch also tells the
// observers, so that the widgets bound here look again.
// Thread: UI thread (a child thing of the sewing sub-application). Counted: create holds a
// reference on the model itself, terminate lets it go.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}

namespace UICSew {

class CUICSewModelHasLengthControlFeature : public UICI::IUIThing, public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr std::uint16_t kLengthControlMode = 82;      // SEW_LENGTH_CONTROL_MODE
    static constexpr std::uint16_t kStitchCounterIsActive = 123; // SEW_STITCH_COUNTER_IS_ACTIVE

    // A null parameter service is a programming error (assertion).
    explicit CUICSewModelHasLengthControlFeature(UICI::CUIParameters* parameters);
    ~CUICSewModelHasLengthControlFeature() override;

    bool create() override;
    void terminate() override;

    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 1.0F; }
    float getValue() override;
    void modelChanged() override;

private:
    UICI::CUIParamAdapter* m_lengthControl = nullptr;
    UICI::CUIParamAdapter* m_stitchCounter = nullptr;
    UICI::CUIParameters* m_parameters;
};

} // namespace UICSew
