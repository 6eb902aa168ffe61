#pragma once
// Copies session variables into the attributes that a script bound to them by an alias: built
// over one command, it reads the variable named by a binding's alias from the command's session
// and converts it to the attribute's kind (flags: not 0; whole numbers: truncated toward zero,
// their low bits kept; floats: the nearest). Texts, byte arrays, nested objects and collections
// cannot be bound. Thread: the command's session's. Lives for one resolving.
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IInputStreamer.h"

#include <cstdint>
#include <string>

namespace SERI {
class ISimpleAttribute;
}

namespace CMDI {

class ICmd;

class CVariableToAttributeStreamer : public SERI::IInputStreamer {
public:
    explicit CVariableToAttributeStreamer(ICmd& command);

    // Copies the variable named by the binding's alias into the bound member; false, with the
    // reason in getErrorText, when the session has no such variable or the attribute's kind
    // cannot take it.
    bool copy(SERI::ISimpleAttribute& binding);
    // Whether the last binding was copied.
    bool isCopied() const { return m_copied; }
    // Why the last binding was not copied; empty after a copy.
    const std::string& getErrorText() const { return m_errorText; }

    // IStreamer
    void endObject() override {}
    SERI::ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override { return 0; }
    bool isGood() const override { return m_copied; }
    void setCurrentPos(std::int32_t) override {}

    // IInputStreamer: each value operation stores the variable's value converted to its kind.
    void readChar(char& value) override;
    void readByteArray(BTI::CByteArray& value) override;
    void readFloat(float& value) override;
    void readUShort(std::uint16_t& value) override;
    void readULong(std::uint32_t& value) override;
    void readString(std::string& value) override;
    void readShort(std::int16_t& value) override;
    void readLong(std::int32_t& value) override;
    void readDouble(double& value) override;
    void readUChar(unsigned char& value) override;
    void readBool(bool& value) override;
    void readComplexAttribute(SERI::CComplexAttribute& attribute) override;
    void readCollection(SERI::ICollectionAttribute& attribute) override;
    void readSimpleAttribute(SERI::ISimpleAttribute& attribute) override;
    void readComplexType(SERI::IComplexType& object) override;
    void readRaw(std::uint8_t* data, std::uint32_t length) override;

private:
    void refuse(const char* reason);

    ICmd& m_command;
    double m_value = 0;
    bool m_copied = false;
    std::string m_errorText;
    SERI::CSContext m_context;
};

} // namespace CMDI
