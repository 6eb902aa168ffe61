#include "drives/MSSI/CCmdMSSResult.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/MSSI/CMSSCmdContext.h"
#include "drives/MSSI/MssiCmdSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace MSSI {

void CCmdMSSResult::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMSSResult>);
}

CCmdMSSResult::CCmdMSSResult() = default;

CCmdMSSResult::~CCmdMSSResult() = default;

void CCmdMSSResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "State", m_state);
}

void CCmdMSSResult::doExecute()
{
    contextOf(*this).sendResult(m_state, &m_sent);
    if (m_sent.waitHandled(MSGI::CHandledWatch::kBriefWaitMs)) {
        notifySuccessful();
        return;
    }
    restartTimeout(static_cast<std::int32_t>(MSGI::CHandledWatch::kLookAgainMs));
}

void CCmdMSSResult::onTimeout()
{
    if (m_sent.isWaiting()) {
        restartTimeout(static_cast<std::int32_t>(MSGI::CHandledWatch::kLookAgainMs));
        return;
    }
    notifySuccessful();
}

} // namespace MSSI
