/*
 * Works out the length of the text form of values and adds it up, without keeping any output. The
 * write methods format or measure their value and hand the size to add, so the running count is
 * the sole state. It must start from 0, or be reset with setCount, for a second object.
 */
#include "host_link/ADX/CADXOutputStreamCounter.h"

#include "framework/BTI/CByteArray.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/NumberText.h"

#include <cstring>

namespace ADX {

BTI::ITypedWriter& CADXOutputStreamCounter::writeUChar(unsigned char)
{
    add(1);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeCString(const char* text)
{
    // A null text counts as empty, and the terminating zero is not counted.
    add(text != nullptr ? std::strlen(text) : 0);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeByteArray(const BTI::CByteArray& value)
{
    // The data is really encoded into a temporary text, so the line breaks count just where
    // encodeBase64 puts them.
    std::string text;
    SERI::CUtilities::encodeBase64(value.getData(), value.getSize(), text);
    add(text.size());
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeUShort(std::uint16_t value)
{
    // 1234 counts as 5: four digits and the blank.
    add(SERI::formatUShort(value).size() + 1);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeULong(std::uint32_t value)
{
    add(SERI::formatULong(value).size() + 1);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeString(const std::string& value)
{
    add(value.size() + 2);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeShort(std::int16_t value)
{
    add(SERI::formatShort(value).size() + 1);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeLong(std::int32_t value)
{
    add(SERI::formatLong(value).size() + 1);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeFloat(float value)
{
    add(SERI::formatExponent(value).size() + 1);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeDouble(double value)
{
    add(SERI::formatExponent(value).size() + 1);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeChar(char)
{
    add(1);
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::writeBool(bool value)
{
    // A bool counts as the number 1 or 0 with its blank, so 2.
    add(SERI::formatShort(value ? 1 : 0).size() + 1);
    return *this;
}

void CADXOutputStreamCounter::writeBlock(const char*, std::int32_t length)
{
    // Without this test a length of -1 would wrap in add and lower the count by 1.
    if (length > 0) {
        add(static_cast<std::size_t>(length));
    }
}

void CADXOutputStreamCounter::writeBytes(const std::uint8_t*, std::int32_t length)
{
    if (length > 0) {
        add(static_cast<std::size_t>(length));
    }
}

} // namespace ADX
