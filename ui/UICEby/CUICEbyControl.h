#pragma once
// The embroidery UI's controller. This least form holds the screen number that the embroidery
// window's main card deck shows (its value-model part), the stitch-out request of the embroidery
// screens, and the process-wide model that enables the embroidery module's calibration, which
// the setup screens take.
// Thread: the UI thread. Counted: the thing tree holds its reference from create to terminate.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICEby {

class CUICEbyControl : public UICI::IUIThing, public UIF::CUIFValueModel {
public:
    class CModelCalibrateAllowed;

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // The screen number before the controller first sets one: the main deck shows no card.
    static constexpr std::int32_t kNoScreen = -1;

    CUICEbyControl() = default;
    ~CUICEbyControl() override = default;

    // One reference on the control from create to terminate.
    bool create() override;
    void terminate() override;

    // Stores the screen number and tells the observers when it changed.
    void setScreen(std::int32_t screen);
    std::int32_t getScreen() const { return m_screen; }
    // The embroidery screens ask for the stitch-out; without the embroidery sequence it is traced
    // (Info) and ignored.
    void stitchOut();

    // ---- the value-model part: the main deck's card ----
    UIF::CUIFValueModel* getValueModel() { return this; }
    float getValue() override { return static_cast<float>(m_screen); }
    // Truncated to a whole number, as setScreen.
    void setValue(float value) override;
    // The deck's range, whatever is set: the number is never held to it.
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 2.0F; }

private:
    std::int32_t m_screen = kNoScreen;
};

// Enabled exactly while the process-wide calibration-allowed flag is set (false at the start).
// One instance per process, made on first use and kept until the program ends; taking or letting
// go of a reference does nothing. Thread: the UI thread.
class CUICEbyControl::CModelCalibrateAllowed : public UIF::CUIFDefaultPresentationModel {
public:
    static CModelCalibrateAllowed* getInstance();
    // Stores the flag and, once the instance exists, notifies its observers.
    static void setCalibrateAllowed(bool allowed);
    static bool isCalibrateAllowed();

    bool isEnabled() override;
    void addRef() override {}
    void release() override {}

private:
    CModelCalibrateAllowed() = default;
};

} // namespace UICEby
