/*
 * Collects the steps that IO commands share: finding a point by name, opening it, ending a run
 * with a trace or a variable, and reading a session variable.
 */
#include "io/IOPI/AIOPointCmd.h"

#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/CVariableContext.h"
#include "io/IOPI/IIOPoint.h"
#include "io/IOPI/IIOPointMGR.h"

namespace IOPI {

IIOPoint* AIOPointCmd::findRegisteredPoint(const std::string& name)
{
    IIOPointMGR* registry = IIOPointMGR::getInstance();
    // Asking isRegistered first makes an unknown name end as null here instead of reaching
    // getIOPoint.
    if (registry == nullptr || !registry->isRegistered(name)) {
        return nullptr;
    }
    return registry->getIOPoint(name);
}

void AIOPointCmd::checkAndOpen(IIOPoint* point)
{
    if (point != nullptr) {
        point->check();
        point->open();
    }
}

void AIOPointCmd::fail(const std::string& text, std::int32_t level)
{
    trace(text, level);
    notifyFailed();
}

void AIOPointCmd::succeedWithVariable(const std::string& name, double value)
{
    getSession()->getVariableContext(true)->setVariable(name, value);
    notifySuccessful();
}

bool AIOPointCmd::readVariable(const std::string& name, std::int32_t& value) const
{
    // With false no variables are made by a mere read; a session without them gives null, which
    // counts as "not read".
    const CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    return variables != nullptr && variables->getVariableLong(name, value);
}

} // namespace IOPI
