#pragma once
// A typed setting of an expression node, one entry of the node's "Attributes" map: a type name
// ("Float", "UnsignedInteger", "String", "Text" or "Reference") and the value as text. Read while
// the namespace is resolved. Thread: the emulator's. Owned by its node.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace PFE {

class CAttribute : public SERI::IComplexType {
public:
    CAttribute() = default;
    CAttribute(std::string type, std::string value) : m_type(std::move(type)), m_value(std::move(value)) {}

    const char* getName() const override { return "Attribute"; }
    // "Type" and "Value", both strings.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Each answers false, leaving the argument as it was, when the type is not one it accepts.
    // "Float": the text as by atof.
    bool getFloat(double& value) const;
    // "UnsignedInteger": the text as by atoi, taken as unsigned 32-bit.
    bool getUnsigned(std::uint32_t& value) const;
    // "String", "Text" or "Reference": the text itself.
    bool getString(std::string& value) const;

    const std::string& getType() const { return m_type; }
    const std::string& getText() const { return m_value; }

private:
    std::uint16_t m_objectId = 1;
    std::string m_type;
    std::string m_value;
};

} // namespace PFE
