/*
 * Turns typed values into characters and passes them to put, which the derived writer supplies.
 * Numbers are formatted in a small stack buffer first, while text and bytes go on straight from
 * the caller's memory. Empty or null text and blocks are stopped here, which keeps the rule that
 * put never gets a length of 0.
 */
#include "messaging/TCSI/CTextWriter.h"

#include "framework/BTI/CByteArray.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace TCSI {

// The values pass as variable arguments without conversion to the format's type, so callers cast
// them to unsigned, int or double to match it.
template <class... Values>
void CTextWriter::putFormatted(const char* format, Values... values)
{
    char text[32];
    int length = std::snprintf(text, sizeof(text), format, values...);
    // snprintf returns the full length even when it had to cut the text, so the cap of 31 keeps
    // put inside the buffer; a negative result means failure and writes nothing.
    if (length > 0) {
        put(text, std::min(static_cast<std::size_t>(length), sizeof(text) - 1));
    }
}

// The value goes out as a character, not as a number: 65 appears as "A".
BTI::ITypedWriter& CTextWriter::writeUChar(unsigned char value)
{
    const char c = static_cast<char>(value);
    put(&c, 1);
    return *this;
}

BTI::ITypedWriter& CTextWriter::writeChar(char value)
{
    put(&value, 1);
    return *this;
}

BTI::ITypedWriter& CTextWriter::writeCString(const char* text)
{
    if (text != nullptr && *text != '\0') {
        put(text, std::strlen(text));
    }
    return *this;
}

// The size comes from the string, so zero bytes inside it are passed on, whereas writeCString
// stops at the first.
BTI::ITypedWriter& CTextWriter::writeString(const std::string& value)
{
    if (!value.empty()) {
        put(value.data(), value.size());
    }
    return *this;
}

BTI::ITypedWriter& CTextWriter::writeByteArray(const BTI::CByteArray& value)
{
    if (value.getSize() > 0) {
        put(reinterpret_cast<const char*>(value.getData()), value.getSize());
    }
    return *this;
}

BTI::ITypedWriter& CTextWriter::writeUShort(std::uint16_t value)
{
    putFormatted("%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CTextWriter::writeULong(std::uint32_t value)
{
    putFormatted("%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CTextWriter::writeShort(std::int16_t value)
{
    putFormatted("%d", static_cast<int>(value));
    return *this;
}

BTI::ITypedWriter& CTextWriter::writeLong(std::int32_t value)
{
    putFormatted("%d", static_cast<int>(value));
    return *this;
}

// The stream's default notation: six significant digits.
BTI::ITypedWriter& CTextWriter::writeFloat(float value)
{
    putFormatted("%g", static_cast<double>(value));
    return *this;
}

// 0.5 appears as "0.5" and 1234567.0 as "1.23457e+06".
BTI::ITypedWriter& CTextWriter::writeDouble(double value)
{
    putFormatted("%g", value);
    return *this;
}

BTI::ITypedWriter& CTextWriter::writeBool(bool value)
{
    put(value ? "1" : "0", 1);
    return *this;
}

void CTextWriter::writeBlock(const char* data, std::int32_t length)
{
    // The sign is checked before the cast, which would turn -1 into a huge size.
    if (data != nullptr && length > 0) {
        put(data, static_cast<std::size_t>(length));
    }
}

void CTextWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    writeBlock(reinterpret_cast<const char*>(data), length);
}

} // namespace TCSI
