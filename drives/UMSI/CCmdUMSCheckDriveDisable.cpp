#include "drives/UMSI/CCmdUMSCheckDriveDisable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSCheckDriveDisable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSCheckDriveDisable>);
}

CCmdUMSCheckDriveDisable::CCmdUMSCheckDriveDisable() = default;

CCmdUMSCheckDriveDisable::~CCmdUMSCheckDriveDisable() = default;

void CCmdUMSCheckDriveDisable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "Set", m_set);
}

void CCmdUMSCheckDriveDisable::doExecute()
{
    // Listening before the state is read: a change in between is not missed.
    if (m_receiver == nullptr && m_timeoutMs != 0) {
        m_receiver = std::make_unique<CRefusalReceiver>(*this);
    }
    if (CMsgUMSDisableStart::isStartDisabled() == m_set) {
        notifySuccessful();
        return;
    }
    waitForAnswer(m_timeoutMs);
}

void CCmdUMSCheckDriveDisable::onRefusal(bool set)
{
    if (isRunning() && set == m_set) {
        notifySuccessful();
    }
}

void CCmdUMSCheckDriveDisable::onTimeout()
{
    notifyFailed();
}

void CCmdUMSCheckDriveDisable::CRefusalReceiver::onMsgUMSDisableStart(CMsgUMSDisableStart* message)
{
    m_command.onRefusal(message->getSet());
}

} // namespace UMSI
