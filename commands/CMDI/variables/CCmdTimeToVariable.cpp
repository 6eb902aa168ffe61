#include "commands/CMDI/variables/CCmdTimeToVariable.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

namespace {

// The high-resolution counter as a 32-bit count of microseconds (its low 32 bits).
std::uint32_t microsecondStamp()
{
    std::int64_t stamp = 0;
    OSSI::getTimeStamp(stamp);
    return static_cast<std::uint32_t>(OSSI::getElapsedMicroseconds(0, stamp));
}

} // namespace

void CCmdTimeToVariable::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdTimeToVariable>);
}

CCmdTimeToVariable::CCmdTimeToVariable() = default;

CCmdTimeToVariable::~CCmdTimeToVariable() = default;

void CCmdTimeToVariable::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
}

std::uint32_t CCmdTimeToVariable::elapsedMilliseconds(std::uint32_t startMicroseconds, std::uint32_t endMicroseconds)
{
    // Unsigned subtraction is modulo 2^32: the wrap of the counts cancels out.
    return (endMicroseconds - startMicroseconds) / 1000;
}

void CCmdTimeToVariable::onPrepare()
{
    m_startStamp = microsecondStamp();
}

void CCmdTimeToVariable::doExecute()
{
    m_endStamp = microsecondStamp();
    variablesOf(*this, true)->setVariable(m_name, elapsedMilliseconds(m_startStamp, m_endStamp));
    notifySuccessful();
}

} // namespace CMDI
