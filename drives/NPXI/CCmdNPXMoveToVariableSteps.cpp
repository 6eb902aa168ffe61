/*
 * Reads a session variable as a whole number of steps and passes it unconverted to
 * ANPXMoveCmd::moveTo(), which succeeds at once or calls sendMove() and waits. No mapping is
 * involved, so the move can be sent even before the axis has reported a state.
 */
#include "drives/NPXI/CCmdNPXMoveToVariableSteps.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace NPXI {

void CCmdNPXMoveToVariableSteps::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdNPXMoveToVariableSteps>);
}

CCmdNPXMoveToVariableSteps::CCmdNPXMoveToVariableSteps() = default;

CCmdNPXMoveToVariableSteps::~CCmdNPXMoveToVariableSteps() = default;

void CCmdNPXMoveToVariableSteps::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Variable", m_variable, std::string());
    SERI::addOptional(context, "Behavior", m_behavior, 0);
}

void CCmdNPXMoveToVariableSteps::doExecute()
{
    const CMDI::CCmdSession::CVariableContext* variables = CMDI::variablesOf(*this, false);
    std::int32_t target = 0;
    // The null test guards the call through the pointer. A missing context and a missing variable
    // fail alike, before a receiver listens or a move is sent.
    if (variables == nullptr || !variables->getVariableLong(m_variable, target)) {
        notifyFailed("Variable not found in Context");
        return;
    }
    moveTo(target);
}

void CCmdNPXMoveToVariableSteps::sendMove(std::int32_t target)
{
    m_sender.send(target, m_behavior);
}

} // namespace NPXI
