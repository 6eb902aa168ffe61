#include "ui/UICEby/CUIActionEbySelectHoop.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyApp.h"

namespace UICEby {

CUIActionEbySelectHoop::CUIActionEbySelectHoop(CUICEbyApp* app) : m_app(app)
{
    TCSI_ASSERT(app != nullptr);
}

bool CUIActionEbySelectHoop::create()
{
    UICI::IUIAction::addRef();
    return UICI::IUIThing::create();
}

void CUIActionEbySelectHoop::terminate()
{
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionEbySelectHoop::execute(float /*argument*/)
{
    m_app->showSelectHoop();
}

} // namespace UICEby
