/*
 * Resolves a text to a step target, sends it and ends with the next state that has a position. The
 * same text is used twice: doExecute reads the target from it, and onState uses it as the name of
 * the variable that receives the reported position.
 */
#include "drives/TTAI/CCmdTTAStepperMoveToVariable.h"

#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/core/ScriptNumbers.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "drives/TTAI/CMsgTTAStepperStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace TTAI {

// Listed at the state channel while the command waits.
class CCmdTTAStepperMoveToVariable::CStateReceiver
    : public CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver {
public:
    explicit CStateReceiver(CCmdTTAStepperMoveToVariable& command) : m_command(command) {}
    void onMsgTTAStepperStateChanged(CMsgTTAStepperStateChanged* message) override { m_command.onState(*message); }

private:
    CCmdTTAStepperMoveToVariable& m_command;
};

void CCmdTTAStepperMoveToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdTTAStepperMoveToVariable>);
}

CCmdTTAStepperMoveToVariable::CCmdTTAStepperMoveToVariable() = default;

CCmdTTAStepperMoveToVariable::~CCmdTTAStepperMoveToVariable() = default;

void CCmdTTAStepperMoveToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "PositionSteps", m_positionSteps);
}

void CCmdTTAStepperMoveToVariable::doExecute()
{
    std::int32_t target = 0;
    // The text is resolved before anything is listed or sent, so both failures leave no receiver
    // to stop. A value of 12.7 gives target 12.
    switch (CMDI::readScriptWholeNumber(*this, m_positionSteps, CMDI::NumberForm::eFloating, target)) {
    case CMDI::ScriptNumber::eFound:
        break;
    case CMDI::ScriptNumber::eUndefined:
        notifyFailed("Position-Variable: " + m_positionSteps + " not defined!");
        return;
    case CMDI::ScriptNumber::eOutOfRange:
        notifyFailed("Position-Variable: " + m_positionSteps + " out of range!");
        return;
    }
    m_receiver.listen(*this);
    m_sender.send(target);
}

// The report is not compared with the target: after a request for 500, a report of 320 succeeds
// and stores 320. A null position is skipped and the wait goes on.
void CCmdTTAStepperMoveToVariable::onState(const CMsgTTAStepperStateChanged& state)
{
    // States queued before the receiver left the channel arrive while the command does not run.
    if (!isRunning() || state.getPositionSteps().isNull()) {
        return;
    }
    CMDI::CCmdSession::CVariableContext* variables = CMDI::variablesOf(*this, false);
    double value = 0;
    // The read serves only as a test that the variable exists; its value is not used. A plain
    // number such as "1200" that names no variable therefore causes no write.
    if (variables != nullptr && variables->getVariable(m_positionSteps, value)) {
        variables->setVariable(m_positionSteps, state.getPositionSteps().getValue());
    }
    m_receiver.stop();
    notifySuccessful();
}

void CCmdTTAStepperMoveToVariable::onTerminate()
{
    m_receiver.stop();
}

} // namespace TTAI
