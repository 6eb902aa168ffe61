/*
 * Looks the name up once in the system manager and ends within doExecute(), so a subsystem that
 * registers later is not waited for.
 */
#include "machine/MACI/CCmdMACCheckSubSystemRegistered.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/SYM/CSystemMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACCheckSubSystemRegistered::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACCheckSubSystemRegistered>);
}

void CCmdMACCheckSubSystemRegistered::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
}

void CCmdMACCheckSubSystemRegistered::doExecute()
{
    SYM::CSystemMGR* system = SYM::CSystemMGR::existingInstance();
    // Without a system manager nothing can be registered, so that case fails with the same text as
    // an unknown name.
    if (system != nullptr && system->isSubSystemRegistered(m_name)) {
        notifySuccessful();
    } else {
        notifyFailed("no subsystem " + m_name + " is registered");
    }
}

} // namespace MACI
