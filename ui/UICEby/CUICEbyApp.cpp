#include "ui/UICEby/CUICEbyApp.h"

#include "ui/UICEby/CUIActionEbyStitchOut.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

namespace UICEby {

CUICEbyApp::CUICEbyApp(FwThread* thread) : UICI::IUISubApp(thread) {}

CUICEbyApp::~CUICEbyApp()
{
    // Things that no terminate step ended (the owner may delete the sub-application before its
    // statechart took the step) end here, before the delegator among them goes.
    getThingContainer()->terminate();
    // The only reactive thing that its terminate step does not end: its maker deletes it.
    delete m_actionDelegator;
}

bool CUICEbyApp::create()
{
    UICI::CUIThingContainer* things = getThingContainer();
    m_control = new CUICEbyControl;
    things->addThing(m_control);
    m_catalog = new UICUtil::CUIStorageDeviceCatalog(nullptr);
    things->addThing(m_catalog);
    m_actionDelegator = new UICUtil::CUIVFMActionDelegator(nullptr);
    things->addThing(m_actionDelegator);
    m_modeActions = new UICUtil::CUIActionInvokeSYMModeFactory;
    things->addThing(m_modeActions);
    m_stitchOut = new CUIActionEbyStitchOut(m_control);
    things->addThing(m_stitchOut);
    return true;
}

void CUICEbyApp::showHoopSelection() {}

} // namespace UICEby
