#include "commands/CMDI/CCmdAbortSession.h"

#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/ICmdFactory.h"

namespace CMDI {

void CCmdAbortSession::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdAbortSession>);
}

CCmdAbortSession::CCmdAbortSession() = default;

CCmdAbortSession::~CCmdAbortSession() = default;

void CCmdAbortSession::serialize(SERI::ISerContext&) {}

void CCmdAbortSession::doExecute()
{
    if (getSession() == nullptr) {
        notifyFailed();
        return;
    }
    getSession()->abort();
}

} // namespace CMDI
