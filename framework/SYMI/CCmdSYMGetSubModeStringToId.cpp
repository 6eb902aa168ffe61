#include "framework/SYMI/CCmdSYMGetSubModeStringToId.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace SYMI {

void CCmdSYMGetSubModeStringToId::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdSYMGetSubModeStringToId>);
}

void CCmdSYMGetSubModeStringToId::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "SubMode", m_subMode);
    SERI::addSimple(context, "Id", m_id);
}

void CCmdSYMGetSubModeStringToId::doExecute()
{
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    if (variables == nullptr) {
        notifyFailed();
        return;
    }
    const std::int32_t subMode = findSubMode(m_subMode);
    if (subMode < 0) {
        trace("SubMode: " + m_subMode + " is not valid SubMode!", TCSI::kTraceError);
    }
    // Set even when unknown: a script that goes on after the failure reads -1.
    variables->setVariable(m_id, subMode);
    if (subMode >= 0) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace SYMI
