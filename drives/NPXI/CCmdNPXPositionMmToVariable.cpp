/*
 * Takes the step position from the last kept state message, converts it to millimetres and stores
 * it in the session's variables, all within doExecute() and without waiting for the axis.
 */
#include "drives/NPXI/CCmdNPXPositionMmToVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace NPXI {

void CCmdNPXPositionMmToVariable::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdNPXPositionMmToVariable>);
}

CCmdNPXPositionMmToVariable::CCmdNPXPositionMmToVariable() = default;

CCmdNPXPositionMmToVariable::~CCmdNPXPositionMmToVariable() = default;

void CCmdNPXPositionMmToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Variable", m_variable, std::string());
}

void CCmdNPXPositionMmToVariable::doExecute()
{
    const MMU::CRcPtr<CMsgNPXStateChanged> last = CMsgNPXStateChanged::getLast();
    // A message can exist while its position is still null, so both are tested, the pointer first.
    // An empty name takes the same way to the failure at the end.
    if (!m_variable.empty() && !last.isNull() && !last->getPositionSteps().isNull()) {
        const PARI::CNullableValue<float> mm = CMsgNPXStateChanged::stepsToMm(last->getPositionSteps().getValue());
        if (!mm.isNull()) {
            // Reached only after all the checks have passed, so a failing command leaves the
            // variable as it was.
            CMDI::variablesOf(*this, true)->setVariable(m_variable, mm.getValue());
            notifySuccessful();
            return;
        }
    }
    notifyFailed("NPX not yet initialized. Missing CMsgNPXStateChanged");
}

} // namespace NPXI
