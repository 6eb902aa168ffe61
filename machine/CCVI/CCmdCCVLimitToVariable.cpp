/*
 * Reads a limit's current bound into a session variable and, if permanent, registers a receiver
 * that writes later changes through the same setVariable. The command reports success at once in
 * both cases, so the permanent updates go on after that, until onTerminate ends the registration.
 */
#include "machine/CCVI/CCmdCCVLimitToVariable.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

class CCmdCCVLimitToVariable::CLimitReceiver : public CMsgCCVLimit::CMsgCCVLimitReceiver {
public:
    explicit CLimitReceiver(CCmdCCVLimitToVariable& command) : m_command(command) {}
    void onMsgCCVLimit(CMsgCCVLimit* message) override { m_command.onLimit(*message); }

private:
    CCmdCCVLimitToVariable& m_command;
};

void CCmdCCVLimitToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdCCVLimitToVariable>);
}

CCmdCCVLimitToVariable::CCmdCCVLimitToVariable() = default;

CCmdCCVLimitToVariable::~CCmdCCVLimitToVariable() = default;

void CCmdCCVLimitToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_limitName);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "Max", m_max);
    SERI::addSimple(context, "Permanent", m_permanent);
}

void CCmdCCVLimitToVariable::setVariable(double value)
{
    // Without a session there is no variable context to write to, and the value is dropped.
    if (CMDI::CCmdSession* session = getSession()) {
        session->getVariableContext(true)->setVariable(m_variable, value);
    }
}

void CCmdCCVLimitToVariable::doExecute()
{
    setVariable(CMsgCCVLimit::getLimit(m_limitName, m_max));
    if (m_permanent) {
        if (m_receiver == nullptr) {
            m_receiver = std::make_unique<CLimitReceiver>(*this);
        }
        // Registered by limit name only, which covers both bounds; onLimit sorts out the one
        // wanted.
        m_receiver->registerForLimit(m_limitName, true);
    }
    notifySuccessful();
}

void CCmdCCVLimitToVariable::onLimit(const CMsgCCVLimit& limit)
{
    // With "Max" true, a message about the minimum is ignored and the variable keeps its value.
    // There is no check for a running command, since updates are meant to arrive after success.
    if (limit.isMax() == m_max) {
        setVariable(limit.getValue());
    }
}

void CCmdCCVLimitToVariable::onTerminate()
{
    // The receiver exists only after a permanent run, so a command terminated earlier has nothing
    // to unregister.
    if (m_permanent && m_receiver != nullptr) {
        m_receiver->registerForLimit(m_limitName, false);
    }
}

} // namespace CCVI
