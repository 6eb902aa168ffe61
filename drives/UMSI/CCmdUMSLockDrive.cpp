#include "drives/UMSI/CCmdUMSLockDrive.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace UMSI {

void CCmdUMSLockDrive::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSLockDrive>);
}

CCmdUMSLockDrive::CCmdUMSLockDrive() = default;

CCmdUMSLockDrive::~CCmdUMSLockDrive()
{
    unlock();
}

void CCmdUMSLockDrive::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    addNestedCommand(context, "NestedCommands", m_nested);
}

std::vector<CMDI::ICmd*> CCmdUMSLockDrive::getNestedCommands() const
{
    return presentOf({m_nested.get()});
}

void CCmdUMSLockDrive::doExecute()
{
    m_waitingForRest = false;
    m_nestedStarted = false;
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CDriveReceiver>(*this);
    }
    m_lockRequestId = static_cast<std::int32_t>(m_lock.send(true));
    m_locked = true;
}

void CCmdUMSLockDrive::onLockAnswer(std::int32_t state, std::int32_t id)
{
    if (!isRunning() || id != m_lockRequestId || m_nestedStarted || m_waitingForRest) {
        return;
    }
    if (state == 0) {
        runNested();
        return;
    }
    if (m_timeoutMs == 0) {
        notifyFailed("the drive is moving");
        return;
    }
    m_waitingForRest = true;
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdUMSLockDrive::onDriveState(std::int32_t state)
{
    if (isRunning() && m_waitingForRest && state == 0) {
        runNested();
    }
}

// Without nested commands the command stays running and the drive locked.
void CCmdUMSLockDrive::runNested()
{
    m_waitingForRest = false;
    m_nestedStarted = true;
    if (m_nested != nullptr) {
        m_nested->execute(this);
    }
}

void CCmdUMSLockDrive::unlock()
{
    m_waitingForRest = false;
    if (!m_locked) {
        return;
    }
    m_locked = false;
    m_lockRequestId = static_cast<std::int32_t>(m_lock.send(false));
}

void CCmdUMSLockDrive::onCmdSuccessful()
{
    unlock();
    notifySuccessful();
}

void CCmdUMSLockDrive::onCmdFailed()
{
    unlock();
    notifyFailed();
}

void CCmdUMSLockDrive::onTimeout()
{
    if (!m_waitingForRest) {
        return;
    }
    unlock();
    notifyFailed("the drive did not come to rest in time");
}

void CCmdUMSLockDrive::onTerminate()
{
    CMDI::ICmdParent::onTerminate();
    unlock();
}

void CCmdUMSLockDrive::CDriveReceiver::onMsgUMSDisableStartResult(CMsgUMSDisableStartResult* message)
{
    m_command.onLockAnswer(message->getState(), message->getId());
}

void CCmdUMSLockDrive::CDriveReceiver::onMsgUMSDriveState(CMsgUMSDriveState* message)
{
    m_command.onDriveState(message->getState());
}

} // namespace UMSI

// NOTE 1: "TimeoutMs" is how long the command waits for the drive to come to rest. The time-out
// runs on until the command ends, so an expiry after the nested commands have started would cut
// them short and unlock the drive under them; it is ignored then.
