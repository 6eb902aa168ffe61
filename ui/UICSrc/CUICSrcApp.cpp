#include "ui/UICSrc/CUICSrcApp.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

namespace UICSrc {

CUICSrcApp::CUICSrcApp(FwThread* thread) : UICI::IUISubApp(thread) {}

CUICSrcApp::~CUICSrcApp()
{
    // The owner may delete the sub-application before its statechart took the terminate step.
    getThingContainer()->terminate();
}

bool CUICSrcApp::create()
{
    m_modelSubMode = new UICUtil::CUIModelSYMSubMode;
    getThingContainer()->addThing(m_modelSubMode);
    return true;
}

} // namespace UICSrc
