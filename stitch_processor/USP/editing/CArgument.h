#pragma once
// One named, typed argument of an edit command: a bool, a double, a 32-bit integer, a text, an
// element, an element vector, a reference operand or a property. Exactly one value is
// meaningful, chosen by the type code; a typed accessor of another kind is a programming error
// (stops). Shared through ArgumentPtr between the callers' argument maps and the commands.
// Thread: the sewing controller's.
#include "framework/MMU/CRefCounted.h"
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <map>
#include <string>

namespace USP {

class CArgument : public MMU::CRefCounted {
public:
    enum EType : std::uint32_t {
        eBool = 1,
        eDouble = 2,
        eInteger = 3,
        eString = 4,
        eElement = 5,
        eElementVector = 6,
        eReference = 7,
        eProperty = 8,
    };

    CArgument(const std::string& name, bool value);
    CArgument(const std::string& name, double value);
    CArgument(const std::string& name, std::int32_t value);
    CArgument(const std::string& name, const std::string& value);
    // A text: without this form a literal would make a bool.
    CArgument(const std::string& name, const char* value);
    CArgument(const std::string& name, const ElementPtr& value);
    CArgument(const std::string& name, const CElementVector& value);
    CArgument(const std::string& name, const OperandPtr& value);
    CArgument(const std::string& name, const PARI::ParameterPtr& value);
    // A plain pointer would make a bool: pass the counted pointer.
    template <class T>
    CArgument(const std::string& name, T* value) = delete;
    ~CArgument() override;
    CArgument(const CArgument&) = delete;
    CArgument& operator=(const CArgument&) = delete;

    const std::string& getName() const { return m_name; }
    std::uint32_t getType() const { return m_type; }

    // Each checks the type code (another kind stops the program).
    bool& getBool();
    double& getDouble();
    std::int32_t& getInteger();
    std::string& getString();
    // Null when the argument holds none.
    ElementPtr getElement() const;
    CElementVector& getElementVector();
    OperandPtr getReference() const;
    PARI::ParameterPtr getProperty() const;

private:
    CArgument(const std::string& name, EType type);
    void expectType(EType type) const;

    bool m_bool = false;
    double m_double = 0.0;
    ElementPtr m_element;
    CElementVector m_elementVector;
    std::int32_t m_integer = 0;
    const std::string m_name;
    OperandPtr m_reference;
    PARI::ParameterPtr m_property;
    std::string m_string;
    std::uint32_t m_type;
};

using ArgumentPtr = MMU::CRcPtr<CArgument>;
// Argument name to argument; the key is always the argument's own name.
using ArgumentMap = std::map<std::string, ArgumentPtr>;

// Puts the argument into the map under its name, replacing an entry of that name.
template <class Value>
void putArgument(ArgumentMap& arguments, const std::string& name, const Value& value)
{
    arguments[name] = ArgumentPtr(new CArgument(name, value));
}

} // namespace USP
