#include "drives/UMSI/CCmdUMSDisableStart.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSDisableStart::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSDisableStart>);
}

CCmdUMSDisableStart::CCmdUMSDisableStart() = default;

CCmdUMSDisableStart::~CCmdUMSDisableStart() = default;

void CCmdUMSDisableStart::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Disable", m_disable);
}

void CCmdUMSDisableStart::doExecute()
{
    CMDI::CCmdSession* session = getSession();
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CResultReceiver>(*this);
    }
    m_requestId = static_cast<std::int32_t>(session->getContext<CUMSDisableStartContext>().sendDisableStart(m_disable));
    if (!m_disable) {
        notifySuccessful();
    }
}

void CCmdUMSDisableStart::onAnswer(std::int32_t state, std::int32_t id)
{
    if (!isRunning() || id != m_requestId) {
        return;
    }
    if (state != 0) {
        notifyFailed("the drive is moving");
    } else {
        notifySuccessful();
    }
}

void CCmdUMSDisableStart::CResultReceiver::onMsgUMSDisableStartResult(CMsgUMSDisableStartResult* message)
{
    m_command.onAnswer(message->getState(), message->getId());
}

} // namespace UMSI
