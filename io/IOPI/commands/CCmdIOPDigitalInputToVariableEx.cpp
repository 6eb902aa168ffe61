#include "io/IOPI/commands/CCmdIOPDigitalInputToVariableEx.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/AddSimple.h"

namespace IOPI {

void CCmdIOPDigitalInputToVariableEx::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPDigitalInputToVariableEx>);
}

CCmdIOPDigitalInputToVariableEx::CCmdIOPDigitalInputToVariableEx()
    : CCmdIOPDigitalInputToVariable(
          {"Invalid DigitalInput ", TCSI::kTraceWarning, "Cant read from DigitalInput ", TCSI::kTraceWarning})
{
}

CCmdIOPDigitalInputToVariableEx::~CCmdIOPDigitalInputToVariableEx() = default;

void CCmdIOPDigitalInputToVariableEx::serialize(SERI::ISerContext& context)
{
    CCmdIOPDigitalInputToVariable::serialize(context);
    SERI::addSimple(context, "Enable", m_enable);
    SERI::addSimple(context, "Startup", m_startup);
    SERI::addSimple(context, "Disable", m_disable);
}

void CCmdIOPDigitalInputToVariableEx::onPrepare()
{
    findPoint(m_startup, m_enable);
}

// Closing is all that "Disable" asks: the command keeps the input, and should the same command
// object run again it reads the closed input (an emulated input reads the same either way).
void CCmdIOPDigitalInputToVariableEx::onTerminate()
{
    if (m_point != nullptr && m_disable) {
        m_point->close();
    }
}

} // namespace IOPI
