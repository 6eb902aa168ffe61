#include "ui/UICEby/CUICEbyWinMain.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyApp.h"

namespace UICEby {

CUICEbyWinMain::CUICEbyWinMain(CUICEbyApp* app) : m_app(app)
{
    TCSI_ASSERT(app != nullptr);
}

CUICEbyControl* CUICEbyWinMain::getControl() const
{
    return m_app->getControl();
}

CUIActionEbyStitchOut* CUICEbyWinMain::getActionStitchOut() const
{
    return m_app->getActionStitchOut();
}

} // namespace UICEby
