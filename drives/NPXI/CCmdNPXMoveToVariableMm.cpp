/*
 * Reads a session variable as a double, converts it to steps with the last reported mapping and
 * hands the result to ANPXMoveCmd::moveTo(), which succeeds at once or calls sendMove() and waits.
 */
#include "drives/NPXI/CCmdNPXMoveToVariableMm.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace NPXI {

void CCmdNPXMoveToVariableMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdNPXMoveToVariableMm>);
}

CCmdNPXMoveToVariableMm::CCmdNPXMoveToVariableMm() = default;

CCmdNPXMoveToVariableMm::~CCmdNPXMoveToVariableMm() = default;

void CCmdNPXMoveToVariableMm::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Variable", m_variable, std::string());
    SERI::addOptional(context, "Behavior", m_behavior, 0);
}

void CCmdNPXMoveToVariableMm::doExecute()
{
    const CMDI::CCmdSession::CVariableContext* variables = CMDI::variablesOf(*this, false);
    double mm = 0;
    // The null test must come first because the lookup goes through the pointer. A missing context
    // and an unknown name fail alike.
    if (variables == nullptr || !variables->getVariable(m_variable, mm)) {
        notifyFailed("Variable not found in Context");
        return;
    }
    // Narrowed to float because the mapping computes in single precision. With 0 to 1000 steps
    // over 0 to 10 mm and both origins 0, a variable of 2.5 gives 250 steps.
    const PARI::CNullableValue<std::int32_t> target = CMsgNPXStateChanged::mmToSteps(static_cast<float>(mm));
    if (target.isNull()) {
        notifyFailed("NPX not yet initialized. Missing CMsgNPXStateChanged");
        return;
    }
    moveTo(target.getValue());
}

// Sends the converted steps, not the millimetres, so the axis receives exactly the number that
// onState() waits for.
void CCmdNPXMoveToVariableMm::sendMove(std::int32_t target)
{
    m_sender.send(target, m_behavior);
}

} // namespace NPXI
