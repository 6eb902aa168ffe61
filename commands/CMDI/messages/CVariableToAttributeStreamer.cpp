#include "commands/CMDI/messages/CVariableToAttributeStreamer.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/variables/VariableConversions.h"
#include "serialisation/SERI/ISimpleAttribute.h"

namespace CMDI {

CVariableToAttributeStreamer::CVariableToAttributeStreamer(ICmd& command) : m_command(command)
{
    m_context.setStreamer(this);
}

bool CVariableToAttributeStreamer::copy(SERI::ISimpleAttribute& binding)
{
    m_errorText.clear();
    CCmdSession* session = m_command.getSession();
    CCmdSession::CVariableContext* variables = session != nullptr ? session->getVariableContext(false) : nullptr;
    m_copied = variables != nullptr && variables->getVariable(binding.getAlias(), m_value);
    if (!m_copied) {
        m_errorText = "Variable: " + binding.getAlias() + " for Attribute: " + binding.getName() + " not found";
        return false;
    }
    // The attribute calls the value operation of its kind, which converts and stores, or refuses.
    binding.readFrom(*this);
    return m_copied;
}

void CVariableToAttributeStreamer::refuse(const char* reason)
{
    m_copied = false;
    m_errorText = reason;
}

void CVariableToAttributeStreamer::readBool(bool& value)
{
    value = m_value != 0;
}

void CVariableToAttributeStreamer::readChar(char& value)
{
    value = static_cast<char>(static_cast<std::int8_t>(toLow32Bits(m_value)));
}

void CVariableToAttributeStreamer::readUChar(unsigned char& value)
{
    value = static_cast<unsigned char>(toLow32Bits(m_value));
}

void CVariableToAttributeStreamer::readShort(std::int16_t& value)
{
    value = static_cast<std::int16_t>(toLow32Bits(m_value));
}

void CVariableToAttributeStreamer::readUShort(std::uint16_t& value)
{
    value = static_cast<std::uint16_t>(toLow32Bits(m_value));
}

void CVariableToAttributeStreamer::readLong(std::int32_t& value)
{
    value = static_cast<std::int32_t>(toLow32Bits(m_value));
}

void CVariableToAttributeStreamer::readULong(std::uint32_t& value)
{
    value = toLow32Bits(m_value);
}

void CVariableToAttributeStreamer::readFloat(float& value)
{
    value = toNearestFloat(m_value);
}

void CVariableToAttributeStreamer::readDouble(double& value)
{
    value = m_value;
}

void CVariableToAttributeStreamer::readString(std::string&)
{
    refuse("String not supported");
}

void CVariableToAttributeStreamer::readByteArray(BTI::CByteArray&)
{
    refuse("CByteArray not supported");
}

void CVariableToAttributeStreamer::readComplexAttribute(SERI::CComplexAttribute&)
{
    refuse("CComplexAttribute not supported");
}

void CVariableToAttributeStreamer::readCollection(SERI::ICollectionAttribute&)
{
    refuse("ICollectionAttribute not supported");
}

void CVariableToAttributeStreamer::readComplexType(SERI::IComplexType&)
{
    refuse("ComplexType not supported");
}

// Only an attribute kind without a value operation of its own comes here.
void CVariableToAttributeStreamer::readSimpleAttribute(SERI::ISimpleAttribute&)
{
    refuse("ISimpleAttribute not supported");
}

void CVariableToAttributeStreamer::readRaw(std::uint8_t*, std::uint32_t)
{
    refuse("Raw data not supported");
}

} // namespace CMDI
