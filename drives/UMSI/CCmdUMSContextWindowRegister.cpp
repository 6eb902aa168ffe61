#include "drives/UMSI/CCmdUMSContextWindowRegister.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/CUMSCmdWindowContext.h"
#include "drives/UMSI/UmsiCmdSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSContextWindowRegister::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSContextWindowRegister>);
}

CCmdUMSContextWindowRegister::CCmdUMSContextWindowRegister() = default;

CCmdUMSContextWindowRegister::~CCmdUMSContextWindowRegister() = default;

void CCmdUMSContextWindowRegister::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "Register", m_register);
}

void CCmdUMSContextWindowRegister::doExecute()
{
    if (!isKnownWindow(m_windowName)) {
        notifyFailed();
        return;
    }
    getSession()->getContext<CUMSCmdWindowContext>().registerWindow(m_windowName, m_register);
    notifySuccessful();
}

} // namespace UMSI
