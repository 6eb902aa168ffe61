#include "emulator/PFE/CInputExpression.h"

#include "emulator/PFE/ExpressionLock.h"

namespace PFE {

void CInputExpression::resolveInputs()
{
    readFloat("InitialValue", m_inputValue);
    restoreValue(m_inputValue);
}

void CInputExpression::onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues*)
{
    saveValue();
}

void CInputExpression::setInputValue(double value)
{
    CExpressionLock lock;
    m_inputValue = value;
    update();
}

} // namespace PFE
