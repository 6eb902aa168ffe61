/*
 * Reports failure as soon as it runs, using neither attributes nor the session, and leaves what
 * follows to its callback.
 */
#include "commands/CMDI/flow/CCmdFail.h"

#include "commands/CMDI/core/ICmdFactory.h"

namespace CMDI {

void CCmdFail::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdFail>);
}

CCmdFail::CCmdFail() = default;

CCmdFail::~CCmdFail() = default;

void CCmdFail::serialize(SERI::ISerContext&) {}

void CCmdFail::doExecute()
{
    notifyFailed();
}

} // namespace CMDI
