#include "ui/UICSrc/CUICSrcApp.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

namespace UICSrc {

CUICSrcApp::CUICSrcApp(FwThread* thread) : UICI::IUISubApp(thread) {}

bool CUICSrcApp::create()
{
    m_modelSubMode = new UICUtil::CUIModelSYMSubMode;
    getThingContainer()->addThing(m_modelSubMode);
    return true;
}

} // namespace UICSrc
