#include "drives/UMSI/CCmdUMSCheckDriveState.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSCheckDriveState::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSCheckDriveState>);
}

CCmdUMSCheckDriveState::CCmdUMSCheckDriveState() = default;

CCmdUMSCheckDriveState::~CCmdUMSCheckDriveState() = default;

void CCmdUMSCheckDriveState::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "State", m_state);
}

void CCmdUMSCheckDriveState::doExecute()
{
    // Listening before the state is read: a change in between is not missed.
    if (m_receiver == nullptr && m_timeoutMs != 0) {
        m_receiver = std::make_unique<CStateReceiver>(*this);
    }
    if (CMsgUMSDriveState::getLastState() == m_state) {
        notifySuccessful();
        return;
    }
    waitForAnswer(m_timeoutMs);
}

void CCmdUMSCheckDriveState::onState(std::int32_t state)
{
    if (isRunning() && state == m_state) {
        notifySuccessful();
    }
}

void CCmdUMSCheckDriveState::onTimeout()
{
    notifyFailed();
}

void CCmdUMSCheckDriveState::CStateReceiver::onMsgUMSDriveState(CMsgUMSDriveState* message)
{
    m_command.onState(message->getState());
}

} // namespace UMSI
