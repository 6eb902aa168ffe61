#pragma once
// The byte-level output under every stream: one operation per value type, and each
// implementation decides how a value is laid down (raw little-endian bytes, text, a file, a
// compressed buffer, a protocol frame). Every typed write returns the writer so that writes
// chain. Created by its user and passed by reference; used by one thread at a time.
#include <cstdint>
#include <string>

namespace BTI {

class CByteArray;
class CByteBlock;

class ITypedWriter {
public:
    virtual ~ITypedWriter() = default;

    // Hands whatever the writer has staged to its target.
    virtual void flush() = 0;
    // How much has been written so far, staged data included.
    virtual std::int32_t getCurrentPos() const = 0;
    // True while the writer has met no error; the typed writes themselves report nothing.
    virtual bool isOk() const = 0;

    virtual ITypedWriter& writeUChar(unsigned char value) = 0;
    // Writes the text as writeString does; a null text writes an empty string.
    virtual ITypedWriter& writeCString(const char* text);
    virtual ITypedWriter& writeByteArray(const CByteArray& value) = 0;
    virtual ITypedWriter& writeUShort(std::uint16_t value) = 0;
    virtual ITypedWriter& writeULong(std::uint32_t value) = 0;
    virtual ITypedWriter& writeString(const std::string& value) = 0;
    virtual ITypedWriter& writeShort(std::int16_t value) = 0;
    virtual ITypedWriter& writeLong(std::int32_t value) = 0;
    virtual ITypedWriter& writeFloat(float value) = 0;
    virtual ITypedWriter& writeDouble(double value) = 0;
    virtual ITypedWriter& writeChar(char value) = 0;
    // Writes writeShort(1) for true and writeShort(0) for false: a bool takes the room of a
    // signed 16-bit value.
    virtual ITypedWriter& writeBool(bool value);

    virtual void setCurrentPos(std::int32_t position) = 0;
    // The bytes as they are, with no length in front.
    virtual void writeBlock(const char* data, std::int32_t length) = 0;
    // The same for unsigned bytes; a length of 0 or less writes nothing.
    virtual void writeBytes(const std::uint8_t* data, std::int32_t length) = 0;
    // Writes the block's bytes as writeBlock does. A writer that keeps its output in memory may
    // take the block over whole instead of copying it, leaving it empty (a message's writer, whose
    // message then carries the very block to its frames); by default the bytes are copied and the
    // block keeps them.
    virtual void writeTaken(CByteBlock& bytes);

protected:
    ITypedWriter() = default;
    ITypedWriter(const ITypedWriter&) = default;
    ITypedWriter& operator=(const ITypedWriter&) = default;
};

} // namespace BTI
