#pragma once
// What the knob changes in the design editor: the selected knob action (0 to 4, -1 for none).
// Selecting the selected action again does its "once" work instead: action 0 centres the selected
// design (the whole combination when none is selected) in the hoop, action 2 undoes the rotation.
// The value -4 lets go of action 4 (a button that switched it on and now switches it off).
// Thread: the UI thread. Counted: the thing tree holds a reference from create to terminate; the
// sub-application is borrowed and outlives it.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICEby {

class CUICEbyApp;

class CUICEbyModelIncrementKnobActions : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    static constexpr std::int32_t kNone = -1;
    static constexpr std::int32_t kCentre = 0;
    static constexpr std::int32_t kRotate = 2;
    static constexpr std::int32_t kReleasable = 4;
    // The combined design's transformation that sets the rotation back to none.
    static constexpr std::int32_t kTransformResetRotation = 7;

    // The sub-application must be given (assertion).
    explicit CUICEbyModelIncrementKnobActions(CUICEbyApp* app);

    bool create() override;
    void terminate() override;

    float getValue() override { return static_cast<float>(m_action); }
    void setValue(float value) override;
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 4.0F; }

private:
    CUICEbyApp* m_app;
    std::int32_t m_action = kNone;
};

} // namespace UICEby
