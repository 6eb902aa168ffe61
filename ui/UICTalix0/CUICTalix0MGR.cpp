/*
 * Creates the main application in the create phase, owns it until destruction and reports a fatal
 * error as a bus message.
 */
#include "ui/UICTalix0/CUICTalix0MGR.h"

#include "messaging/MSBI/CMsgException.h"
#include "ui/UICTalix0/CUIMainApp.h"
#include "ui/UICUtil/UICUtilMsgBus.h"

namespace UICTalix0 {

CUICTalix0MGR::CUICTalix0MGR()
{
    setVersion("UICQ9", 1, 23, 45);
}

CUICTalix0MGR::~CUICTalix0MGR()
{
    delete m_mainApp;
}

void CUICTalix0MGR::doCreateSubSystem()
{
    m_mainApp = new CUIMainApp(nullptr);
    m_mainApp->create();
}

void CUICTalix0MGR::onFatalError()
{
    UICUtil::sendBusMsg(new MSBI::CMsgException(kFatalErrorSeverity, kFatalErrorCode, kFatalErrorText));
}

// Null until doCreateSubSystem has run; the caller must not delete the result.
UICI::IUIMainApp* CUICTalix0MGR::getMainApp()
{
    return m_mainApp;
}

} // namespace UICTalix0
