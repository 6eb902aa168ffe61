#include "machine/MACI/CCmdMACChangeSystemMode.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/MACI/MaciModeNames.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACChangeSystemMode::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACChangeSystemMode>);
}

CCmdMACChangeSystemMode::CCmdMACChangeSystemMode() = default;

CCmdMACChangeSystemMode::~CCmdMACChangeSystemMode() = default;

void CCmdMACChangeSystemMode::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RunMode", m_runMode);
    SERI::addSimple(context, "SubMode", m_subMode);
}

bool CCmdMACChangeSystemMode::resolveTarget(std::int32_t& runMode, std::int32_t& subMode) const
{
    return resolveTargetMode(*this, m_runMode, m_subMode, runMode, subMode);
}

void CCmdMACChangeSystemMode::doExecute()
{
    m_retries = 0;
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    if (!resolveTarget(runMode, subMode)) {
        notifyFailed();
        return;
    }
    std::int32_t currentRunMode = 0;
    std::int32_t currentSubMode = 0;
    CMsgMACSystemModeChanged::getCurrentSystemMode(currentRunMode, currentSubMode);
    if (runMode == currentRunMode && subMode == currentSubMode) {
        notifySuccessful();
        return;
    }
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CModeReceiver>(this);
    }
    m_sender.send(runMode, subMode);
}

void CCmdMACChangeSystemMode::onModeChanged(std::int32_t runMode, std::int32_t subMode)
{
    std::int32_t targetRunMode = 0;
    std::int32_t targetSubMode = 0;
    if (!isRunning() || !resolveTarget(targetRunMode, targetSubMode)) {
        return;
    }
    if (runMode == targetRunMode && subMode == targetSubMode) {
        notifySuccessful();
    }
}

void CCmdMACChangeSystemMode::onRefused(std::int32_t runMode, std::int32_t subMode)
{
    std::int32_t targetRunMode = 0;
    std::int32_t targetSubMode = 0;
    if (!isRunning() || !resolveTarget(targetRunMode, targetSubMode)) {
        return;
    }
    if (runMode == targetRunMode && subMode == targetSubMode && m_retries == 0) {
        startTimeout(kRetryMs);
    }
}

void CCmdMACChangeSystemMode::onTimeout()
{
    if (!isRunning()) {
        return;
    }
    if (++m_retries >= kMaxRetries) {
        notifyFailed("the mode controller refused the mode " + std::to_string(kMaxRetries) + " times");
        return;
    }
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    if (!resolveTarget(runMode, subMode)) {
        notifyFailed();
        return;
    }
    m_sender.send(runMode, subMode);
    startTimeout(kRetryMs);
}

CCmdMACChangeSystemMode::CModeReceiver::CModeReceiver(CCmdMACChangeSystemMode* command) : m_command(command)
{
    TCSI_ASSERT(command != nullptr);
}

void CCmdMACChangeSystemMode::CModeReceiver::onMsgMACRequestedSystemModeNotSet(
    CMsgMACRequestedSystemModeNotSet* message)
{
    m_command->onRefused(message->getRunMode(), message->getSubMode());
}

void CCmdMACChangeSystemMode::CModeReceiver::onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message)
{
    m_command->onModeChanged(message->getRunMode(), message->getSubMode());
}

} // namespace MACI
