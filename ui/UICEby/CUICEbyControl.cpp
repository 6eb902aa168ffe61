#include "ui/UICEby/CUICEbyControl.h"

namespace UICEby {

namespace {

bool s_ebyCalibrateAllowed = false;
CUICEbyControl::CModelCalibrateAllowed* s_ebyCalibrateAllowedModel = nullptr;

} // namespace

CUICEbyControl::CModelCalibrateAllowed* CUICEbyControl::CModelCalibrateAllowed::getInstance()
{
    if (s_ebyCalibrateAllowedModel == nullptr) {
        static CModelCalibrateAllowed instance;
        s_ebyCalibrateAllowedModel = &instance;
    }
    return s_ebyCalibrateAllowedModel;
}

void CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(bool allowed)
{
    s_ebyCalibrateAllowed = allowed;
    if (s_ebyCalibrateAllowedModel != nullptr) {
        s_ebyCalibrateAllowedModel->notifyObservers();
    }
}

bool CUICEbyControl::CModelCalibrateAllowed::isCalibrateAllowed()
{
    return s_ebyCalibrateAllowed;
}

bool CUICEbyControl::CModelCalibrateAllowed::isEnabled()
{
    return s_ebyCalibrateAllowed;
}

} // namespace UICEby
