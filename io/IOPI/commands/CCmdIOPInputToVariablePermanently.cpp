/*
 * Copies an input's reading into a session variable, at the first read and at every poll, through
 * the one helper copyInput. Its answer decides whether the first read lets the run succeed; later
 * polls ignore it.
 */
#include "io/IOPI/commands/CCmdIOPInputToVariablePermanently.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace IOPI {

void CCmdIOPInputToVariablePermanently::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName,
                                                      &CMDI::cmdCreatorOf<CCmdIOPInputToVariablePermanently>);
}

CCmdIOPInputToVariablePermanently::CCmdIOPInputToVariablePermanently() = default;

CCmdIOPInputToVariablePermanently::~CCmdIOPInputToVariablePermanently() = default;

void CCmdIOPInputToVariablePermanently::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Variable", m_variable);
    SERI::addSimple(context, "PollingTimeMs", m_pollingTimeMs);
}

void CCmdIOPInputToVariablePermanently::onPrepare()
{
    // True admits a speed measurement when no other kind of input has the name.
    findInput(true);
}

bool CCmdIOPInputToVariablePermanently::copyInput()
{
    std::int32_t value = 0;
    if (!readInput(value, 1)) {
        return false;
    }
    // The bits are taken as unsigned, so a reading of -1 arrives in the variable as 4294967295.
    writeVariable(static_cast<std::uint32_t>(value));
    return true;
}

bool CCmdIOPInputToVariablePermanently::readFirst()
{
    return copyInput();
}

void CCmdIOPInputToVariablePermanently::poll()
{
    // After a refused read the variable keeps its last value and the next poll tries again.
    copyInput();
}

} // namespace IOPI
