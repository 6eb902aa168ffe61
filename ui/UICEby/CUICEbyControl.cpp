#include "ui/UICEby/CUICEbyControl.h"

#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICEby/UICEbyTrace.h"

namespace UICEby {

namespace {

bool s_ebyCalibrateAllowed = false;
CUICEbyControl::CModelCalibrateAllowed* s_ebyCalibrateAllowedModel = nullptr;

} // namespace

bool CUICEbyControl::create()
{
    UIF::CUIFValueModel::addRef();
    return UICI::IUIThing::create();
}

void CUICEbyControl::terminate()
{
    UICI::IUIThing::terminate();
    UIF::CUIFValueModel::release();
}

void CUICEbyControl::setScreen(std::int32_t screen)
{
    if (screen == m_screen) {
        return;
    }
    m_screen = screen;
    notifyObservers();
}

void CUICEbyControl::setValue(float value)
{
    setScreen(static_cast<std::int32_t>(value));
}

void CUICEbyControl::stitchOut()
{
    trace(TCSI::kTraceInfo, "Stitch-out asked for: no embroidery sequence to start it");
}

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
