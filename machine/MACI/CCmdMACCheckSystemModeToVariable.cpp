/*
 * Writes the match result to a session variable once in doExecute() and, if permanent, again from
 * the receiver at each announcement. Both paths go through setVariable(), so the lists are
 * evaluated in the same way each time. The run itself ends at once; the receiver's lifetime, not
 * the running state, decides how long updates go on.
 */
#include "machine/MACI/CCmdMACCheckSystemModeToVariable.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/MACI/MaciModeNames.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACCheckSystemModeToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdMACCheckSystemModeToVariable>);
}

CCmdMACCheckSystemModeToVariable::CCmdMACCheckSystemModeToVariable() = default;

CCmdMACCheckSystemModeToVariable::~CCmdMACCheckSystemModeToVariable() = default;

void CCmdMACCheckSystemModeToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RunMode", m_runMode);
    SERI::addSimple(context, "SubMode", m_subMode);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "Permanent", m_permanent);
}

void CCmdMACCheckSystemModeToVariable::doExecute()
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    // Made before the first write and kept when the command succeeds below; a repeated run does
    // not make a second one.
    if (m_permanent && m_receiver == nullptr) {
        m_receiver = std::make_unique<CModeReceiver>(this);
    }
    setVariable(runMode, subMode);
    notifySuccessful();
}

void CCmdMACCheckSystemModeToVariable::onTerminate()
{
    // Dropping the receiver is what ends the permanent updates.
    m_receiver.reset();
}

void CCmdMACCheckSystemModeToVariable::setVariable(std::int32_t runMode, std::int32_t subMode)
{
    // Without a session there is nowhere to store the result; the write is skipped and doExecute()
    // still reports success.
    if (CMDI::CCmdSession* session = getSession()) {
        const bool matching = matchesModeLists(*this, m_runMode, m_subMode, runMode, subMode);
        session->getVariableContext(true)->setVariable(m_variable, matching ? 1 : 0);
    }
}

CCmdMACCheckSystemModeToVariable::CModeReceiver::CModeReceiver(CCmdMACCheckSystemModeToVariable* command)
    : m_command(command)
{
    TCSI_ASSERT(command != nullptr);
}

void CCmdMACCheckSystemModeToVariable::CModeReceiver::onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message)
{
    // There is no isRunning() test here, since permanent updates arrive after the command has
    // already succeeded. Adding one would stop them.
    m_command->setVariable(message->getRunMode(), message->getSubMode());
}

} // namespace MACI
