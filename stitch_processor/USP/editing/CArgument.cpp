/*
 * Builds tagged values: the public constructors end in the private one, which sets the name and
 * the type code, and then the one field that belongs to that kind is filled. The accessors go
 * through expectType first, so the code given at construction decides for the whole life of the
 * object which accessor may be called. Nothing here changes the name or the type code afterwards.
 */
#include "stitch_processor/USP/editing/CArgument.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/operands/IOperand.h"

namespace USP {

CArgument::CArgument(const std::string& name, EType type) : m_name(name), m_type(type) {}

CArgument::CArgument(const std::string& name, bool value) : CArgument(name, eBool)
{
    m_bool = value;
}

CArgument::CArgument(const std::string& name, double value) : CArgument(name, eDouble)
{
    m_double = value;
}

CArgument::CArgument(const std::string& name, std::int32_t value) : CArgument(name, eInteger)
{
    m_integer = value;
}

CArgument::CArgument(const std::string& name, const std::string& value) : CArgument(name, eString)
{
    m_string = value;
}

// Goes through the std::string form, so value must not be null: building a std::string from a null
// pointer is undefined.
CArgument::CArgument(const std::string& name, const char* value) : CArgument(name, std::string(value)) {}

CArgument::CArgument(const std::string& name, const ElementPtr& value) : CArgument(name, eElement)
{
    m_element = value;
}

CArgument::CArgument(const std::string& name, const CElementVector& value) : CArgument(name, eElementVector)
{
    for (AElement* element : value) {
        m_elementVector.append(element);
    }
}

CArgument::CArgument(const std::string& name, const OperandPtr& value) : CArgument(name, eReference)
{
    m_reference = value;
}

CArgument::CArgument(const std::string& name, const PARI::ParameterPtr& value) : CArgument(name, eProperty)
{
    m_property = value;
}

CArgument::~CArgument() = default;

void CArgument::expectType(EType type) const
{
    TCSI_ASSERT(m_type == type);
}

// Hands out the field itself, so a caller can change the value in place, and everyone sharing this
// argument sees the change.
bool& CArgument::getBool()
{
    expectType(eBool);
    return m_bool;
}

double& CArgument::getDouble()
{
    expectType(eDouble);
    return m_double;
}

std::int32_t& CArgument::getInteger()
{
    expectType(eInteger);
    return m_integer;
}

std::string& CArgument::getString()
{
    expectType(eString);
    return m_string;
}

// A null result still passes the check: an argument made from an empty ElementPtr has the code
// eElement too.
ElementPtr CArgument::getElement() const
{
    expectType(eElement);
    return m_element;
}

CElementVector& CArgument::getElementVector()
{
    expectType(eElementVector);
    return m_elementVector;
}

OperandPtr CArgument::getReference() const
{
    expectType(eReference);
    return m_reference;
}

PARI::ParameterPtr CArgument::getProperty() const
{
    expectType(eProperty);
    return m_property;
}

} // namespace USP
