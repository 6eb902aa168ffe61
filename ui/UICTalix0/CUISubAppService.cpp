/*
 * Keeps two windows and one calibration action for the whole life of the sub-application and
 * switches between the windows as run modes start. create must come first, because the start and
 * de-initialise steps use the window pointers unchecked. Each known run mode closes the other
 * window before it builds its own; any other run mode leaves both as they are and goes straight to
 * the base.
 */
#include "ui/UICTalix0/CUISubAppService.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUIWinPTPAM.h"
#include "ui/UICTalix0/CUIWinService.h"
#include "ui/UICTalix0/SubAppScreen.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

namespace UICTalix0 {

CUISubAppService::CUISubAppService(FwThread* thread) : UICSrc::CUICSrcApp(thread) {}

CUISubAppService::~CUISubAppService()
{
    deleteWindows();
}

bool CUISubAppService::create()
{
    m_winService = new CUIWinService(this);
    m_winPTPAM = new CUIWinPTPAM(this);
    m_calibrateTouch = new CUIActionCalibrateTouch(nullptr);
    m_calibrateTouch->setParameters(getParameters());
    getThingContainer()->addThing(m_calibrateTouch);
    // The windows and the action stay after a failed base create, until terminateThings.
    return UICSrc::CUICSrcApp::create() && getThingContainer()->create();
}

void CUISubAppService::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    getThingContainer()->initialize(std::move(handle));
}

void CUISubAppService::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    m_winService->close();
    m_winPTPAM->close();
    getThingContainer()->deInitialize(std::move(handle));
}

void CUISubAppService::terminateThings()
{
    deleteWindows();
    getThingContainer()->terminate();
}

void CUISubAppService::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    if (runMode == kServiceRunMode) {
        m_winPTPAM->close();
        m_winService->build(subAppScreenParent());
        getModelSubMode()->setSubMode(subMode);
    } else if (runMode == kProductionTestRunMode) {
        m_winService->close();
        m_winPTPAM->build(subAppScreenParent());
        // Sub-mode 0 counts as none given: 0 becomes 2, while 5 stays 5. The base call below still
        // gets the 0.
        getModelSubMode()->setSubMode(subMode == 0 ? kDefaultProductionTestSubMode : subMode);
    }
    UICSrc::CUICSrcApp::onStartRunMode(runMode, subMode);
}

// Runs from terminateThings and again from the destructor; the pointers are nulled so that the
// second run deletes nothing.
void CUISubAppService::deleteWindows()
{
    delete m_winService;
    m_winService = nullptr;
    delete m_winPTPAM;
    m_winPTPAM = nullptr;
}

} // namespace UICTalix0
