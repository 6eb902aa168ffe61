/*
 * Puts a fixed text out twice, as a trace and as script output, and then reports success.
 */
#include "commands/CMDI/variables/CCmdTrace.h"

#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/ScriptOutputSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdTrace::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdTrace>);
}

CCmdTrace::CCmdTrace() = default;

CCmdTrace::~CCmdTrace() = default;

void CCmdTrace::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Level", m_level);
    SERI::addSimple(context, "Text", m_text);
}

void CCmdTrace::doExecute()
{
    // The level word is translated at each run and affects the trace only; sendScriptOutput() does
    // not receive it.
    trace(m_text, traceLevelOfWord(m_level));
    sendScriptOutput(*this, m_text);
    notifySuccessful();
}

} // namespace CMDI
