#include "commands/CMDI/messages/CAttributeToVariableStreamer.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/ISimpleAttribute.h"

namespace CMDI {

CAttributeToVariableStreamer::CAttributeToVariableStreamer(ICmd& command) : m_command(command)
{
    m_context.setStreamer(this);
}

bool CAttributeToVariableStreamer::copy(SERI::ISimpleAttribute& binding)
{
    CCmdSession* session = m_command.getSession();
    TCSI_ASSERT(session != nullptr);
    CCmdSession::CVariableContext* variables = session->getVariableContext(true);
    m_errorText.clear();
    if (binding.getAlias().empty()) {
        m_copied = false;
        m_errorText = std::string("Variable for Attribute: ") + binding.getName() + " not found";
        return false;
    }
    m_copied = true;
    // The attribute calls the value operation of its kind, which takes the value, or refuses.
    binding.writeTo(*this);
    if (m_copied) {
        variables->setVariable(binding.getAlias(), m_value);
    }
    return m_copied;
}

void CAttributeToVariableStreamer::refuse(const char* reason)
{
    m_copied = false;
    m_errorText = reason;
}

void CAttributeToVariableStreamer::writeBool(bool value)
{
    take(value ? 1 : 0);
}

void CAttributeToVariableStreamer::writeChar(char value)
{
    take(static_cast<signed char>(value));
}

void CAttributeToVariableStreamer::writeUChar(unsigned char value)
{
    take(value);
}

void CAttributeToVariableStreamer::writeShort(std::int16_t value)
{
    take(value);
}

void CAttributeToVariableStreamer::writeUShort(std::uint16_t value)
{
    take(value);
}

void CAttributeToVariableStreamer::writeLong(std::int32_t value)
{
    take(value);
}

void CAttributeToVariableStreamer::writeULong(std::uint32_t value)
{
    take(value);
}

void CAttributeToVariableStreamer::writeFloat(float value)
{
    take(value);
}

void CAttributeToVariableStreamer::writeDouble(double value)
{
    take(value);
}

void CAttributeToVariableStreamer::writeString(const std::string&)
{
    refuse("String not supported");
}

void CAttributeToVariableStreamer::writeByteArray(const BTI::CByteArray&)
{
    refuse("CByteArray not supported");
}

void CAttributeToVariableStreamer::writeComplexAttribute(SERI::CComplexAttribute&)
{
    refuse("CComplexAttribute not supported");
}

void CAttributeToVariableStreamer::writeCollection(SERI::ICollectionAttribute&)
{
    refuse("ICollectionAttribute not supported");
}

void CAttributeToVariableStreamer::writeComplexType(SERI::IComplexType&)
{
    refuse("IComplexType not supported");
}

// Only an attribute kind without a value operation of its own comes here.
void CAttributeToVariableStreamer::writeSimpleAttribute(SERI::ISimpleAttribute&)
{
    refuse("ISimpleAttribute not supported");
}

void CAttributeToVariableStreamer::writeRaw(const std::uint8_t*, std::uint32_t)
{
    refuse("Raw data not supported");
}

} // namespace CMDI
