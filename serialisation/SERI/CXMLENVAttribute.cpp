/*
 * Constructs an attribute by moving its by-value name and value into members.
 */
#include "serialisation/SERI/CXMLENVAttribute.h"

#include <utility>

namespace SERI {

CXMLENVAttribute::CXMLENVAttribute(std::string name, std::string value)
    : m_name(std::move(name)), m_value(std::move(value))
{
}

} // namespace SERI
