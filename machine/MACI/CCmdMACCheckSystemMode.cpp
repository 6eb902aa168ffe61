/*
 * Tests the mode in force first and ends at once if it fits; otherwise a receiver feeds later
 * announcements through the same matches() test until one fits or the time runs out. The negated
 * command reuses all of this and changes only isNegated().
 */
#include "machine/MACI/CCmdMACCheckSystemMode.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/MACI/MaciModeNames.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACCheckSystemMode::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACCheckSystemMode>);
}

void CCmdMACCheckNotSystemMode::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACCheckNotSystemMode>);
}

CCmdMACCheckSystemMode::CCmdMACCheckSystemMode() = default;

CCmdMACCheckSystemMode::~CCmdMACCheckSystemMode() = default;

void CCmdMACCheckSystemMode::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "RunMode", m_runMode);
    SERI::addSimple(context, "SubMode", m_subMode);
}

bool CCmdMACCheckSystemMode::matches(std::int32_t runMode, std::int32_t subMode) const
{
    // The inequality flips the result for the negated check. It negates the combined result of
    // both lists: if the run mode fits but the submode does not, the lists give false, so the
    // plain check fails to match and the negated one matches.
    return matchesModeLists(*this, m_runMode, m_subMode, runMode, subMode) != isNegated();
}

void CCmdMACCheckSystemMode::doExecute()
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (matches(runMode, subMode)) {
        notifySuccessful();
        return;
    }
    if (m_timeoutMs == 0) {
        notifyFailed();
        return;
    }
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CModeReceiver>(this);
    }
    // A negative value starts no timer, so the wait has no end of its own.
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdMACCheckSystemMode::onModeChanged(std::int32_t runMode, std::int32_t subMode)
{
    // The receiver outlives the wait, so announcements also arrive between runs and must not end
    // the command then. One that does not match leaves it waiting.
    if (isRunning() && matches(runMode, subMode)) {
        notifySuccessful();
    }
}

void CCmdMACCheckSystemMode::onTimeout()
{
    notifyFailed();
}

CCmdMACCheckSystemMode::CModeReceiver::CModeReceiver(CCmdMACCheckSystemMode* command) : m_command(command)
{
    TCSI_ASSERT(command != nullptr);
}

void CCmdMACCheckSystemMode::CModeReceiver::onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message)
{
    m_command->onModeChanged(message->getRunMode(), message->getSubMode());
}

} // namespace MACI
