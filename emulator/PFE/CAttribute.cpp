#include "emulator/PFE/CAttribute.h"

#include "serialisation/SERI/AddSimple.h"

#include <cstdlib>

namespace PFE {

void CAttribute::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Type", m_type);
    SERI::addSimple(context, "Value", m_value);
}

bool CAttribute::getFloat(double& value) const
{
    if (m_type != "Float") {
        return false;
    }
    value = std::strtod(m_value.c_str(), nullptr);
    return true;
}

bool CAttribute::getUnsigned(std::uint32_t& value) const
{
    if (m_type != "UnsignedInteger") {
        return false;
    }
    // atoi keeps the low 32 bits of what strtol reads; taken as unsigned.
    value = static_cast<std::uint32_t>(static_cast<unsigned long>(std::strtol(m_value.c_str(), nullptr, 10)));
    return true;
}

bool CAttribute::getString(std::string& value) const
{
    if (m_type != "String" && m_type != "Text" && m_type != "Reference") {
        return false;
    }
    value = m_value;
    return true;
}

} // namespace PFE
