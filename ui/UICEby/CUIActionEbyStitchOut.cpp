#include "ui/UICEby/CUIActionEbyStitchOut.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyControl.h"

namespace UICEby {

CUIActionEbyStitchOut::CUIActionEbyStitchOut(CUICEbyControl* control) : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
}

bool CUIActionEbyStitchOut::create()
{
    UICI::IUIAction::addRef();
    return UICI::IUIThing::create();
}

void CUIActionEbyStitchOut::terminate()
{
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionEbyStitchOut::execute(float /*argument*/)
{
    m_control->stitchOut();
}

} // namespace UICEby
