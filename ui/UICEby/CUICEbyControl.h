#pragma once
// The embroidery UI's controller. This least form holds only what the setup screens take of it:
// the process-wide model that enables the embroidery module's calibration.
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"

namespace UICEby {

class CUICEbyControl {
public:
    class CModelCalibrateAllowed;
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
