#include "commands/CMDI/variables/CCmdCalculateVariablePermanent.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "messaging/TCSI/TraceLevels.h"

namespace CMDI {

void CCmdCalculateVariablePermanent::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdCalculateVariablePermanent>);
}

CCmdCalculateVariablePermanent::CCmdCalculateVariablePermanent() = default;

CCmdCalculateVariablePermanent::~CCmdCalculateVariablePermanent()
{
    leaveVariableObservers(*this, *this);
}

void CCmdCalculateVariablePermanent::onPrepare()
{
    m_watchFirst = m_nameResult != m_name1;
    m_watchSecond = m_nameResult != m_name2;
}

void CCmdCalculateVariablePermanent::doExecute()
{
    if (!m_watchFirst && !m_watchSecond) {
        notifyFailed("Result and both Variables have the same name: " + m_nameResult);
        return;
    }
    if (calculate() != CalculationOutcome::eCalculated) {
        notifyFailed("Variable1: " + m_name1 + " or Variable2: " + m_name2 +
                     " not found or unknown Calculation: " + m_calculationName);
        return;
    }
    variablesOf(*this, true)->addObserver(this);
    notifySuccessful();
}

void CCmdCalculateVariablePermanent::variableChanged(const std::string& name, double)
{
    const bool watched = (m_watchFirst && name == m_name1) || (m_watchSecond && name == m_name2);
    if (!watched) {
        return;
    }
    if (m_recalculating) {
        // See NOTE 1.
        trace("Permanent calculations form a ring through: " + m_nameResult + "; " + name +
                  " changed again while it was recalculated",
              TCSI::kTraceError);
        return;
    }
    m_recalculating = true;
    // A failure here is silent: the result keeps its value until the operands fit again.
    calculate();
    m_recalculating = false;
}

} // namespace CMDI

// NOTE 1: permanent calculations that feed one another (a = b + 1 and b = a + 1) would recalculate
// each other without end, each inside the other's change of a variable, until the stack
// overflows. A change that reaches a calculation while its own recalculation is still on the
// stack has come round such a ring: that calculation stops there, with an Error trace, and the
// variables keep the values set so far. A chain that does not close on itself is not limited.
