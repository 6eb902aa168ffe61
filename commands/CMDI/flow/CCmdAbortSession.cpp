/*
 * Turns a script step into an abort call on the session, and reports an outcome itself only when
 * there is no session.
 */
#include "commands/CMDI/flow/CCmdAbortSession.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"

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
    // Without a session there is nothing to abort, so the command ends itself as failed.
    if (getSession() == nullptr) {
        notifyFailed();
        return;
    }
    getSession()->abort();
}

} // namespace CMDI
