#pragma once
// Stores attribute values into session variables, for commands whose aliases name the variables
// that receive values: built over one command, it writes the value of a binding's attribute,
// as a double, into the variable named by the binding's alias in the command's session (made
// when the session has no variables yet). Flags become 1 or 0; texts, byte arrays, nested
// objects and collections cannot be stored. Thread: the command's session's.
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>
#include <string>

namespace SERI {
class ISimpleAttribute;
}

namespace CMDI {

class ICmd;

class CAttributeToVariableStreamer : public SERI::IOutputStreamer {
public:
    // The command must be bound to a session before anything is stored (assertion).
    explicit CAttributeToVariableStreamer(ICmd& command);

    // Sets the variable named by the binding's alias to the attribute's value; false, with the
    // reason in getErrorText, for an empty alias or an attribute kind that has no number.
    bool copy(SERI::ISimpleAttribute& binding);
    // Whether the last binding was stored.
    bool isCopied() const { return m_copied; }
    // Why the last binding was not stored; empty after a store.
    const std::string& getErrorText() const { return m_errorText; }

    // IStreamer
    void endObject() override {}
    SERI::ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override { return 0; }
    bool isGood() const override { return m_copied; }
    void setCurrentPos(std::int32_t) override {}

    // IOutputStreamer: each value operation takes the attribute's value as a double.
    void flush() override {}
    void writeChar(char value) override;
    void writeByteArray(const BTI::CByteArray& value) override;
    void writeBool(bool value) override;
    void writeUChar(unsigned char value) override;
    void writeString(const std::string& value) override;
    void writeDouble(double value) override;
    void writeFloat(float value) override;
    void writeLong(std::int32_t value) override;
    void writeULong(std::uint32_t value) override;
    void writeShort(std::int16_t value) override;
    void writeUShort(std::uint16_t value) override;
    void writeComplexAttribute(SERI::CComplexAttribute& attribute) override;
    void writeSimpleAttribute(SERI::ISimpleAttribute& attribute) override;
    void writeCollection(SERI::ICollectionAttribute& attribute) override;
    void writeComplexType(SERI::IComplexType& object) override;
    void writeRaw(const std::uint8_t* data, std::uint32_t length) override;

private:
    void take(double value) { m_value = value; }
    void refuse(const char* reason);

    ICmd& m_command;
    double m_value = 0;
    bool m_copied = false;
    std::string m_errorText;
    SERI::CSContext m_context;
};

} // namespace CMDI
