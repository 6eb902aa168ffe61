#include "messaging/TCS/CLogToFileWriter.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCS/CLogToFileController.h"
#include "messaging/TCS/evTCSLogToFile.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace TCS {

namespace {

// The room reserved for a number's text (see NOTE 1).
constexpr std::size_t kNumberRoom = 10;
} // namespace

MMU_DEFINE_PAGED_POOLED_CLASS(CLogToFileWriter, 33)

CLogToFileWriter::CLogToFileWriter(const char* fileName, CLogToFileController* controller)
    : m_buffer(std::make_unique<char[]>(kLineSize)), m_fileName(fileName), m_controller(controller)
{
}

CLogToFileWriter::~CLogToFileWriter()
{
    if (m_controller == nullptr) {
        return;
    }
    auto* event = new evTCSLogToFile(m_fileName != nullptr ? m_fileName : "", std::string(m_buffer.get(), m_length));
    if (!m_controller->send(event)) {
        delete event;
    }
}

void CLogToFileWriter::appendText(const char* text, std::size_t needed)
{
    if (needed >= freeRoom()) {
        return;
    }
    const std::size_t length = std::strlen(text);
    if (length >= freeRoom()) {
        return; // only when needed understates the text
    }
    std::memcpy(m_buffer.get() + m_length, text, length + 1);
    m_length += length;
}

template <class Value>
void CLogToFileWriter::appendNumber(const char* format, Value value)
{
    const std::size_t room = freeRoom();
    if (kNumberRoom >= room) {
        return;
    }
    char* end = m_buffer.get() + m_length;
    const int written = std::snprintf(end, room, format, value);
    if (written < 0 || static_cast<std::size_t>(written) >= room) {
        *end = '\0'; // cut by snprintf: the number is dropped whole (see NOTE 1)
        return;
    }
    m_length += static_cast<std::size_t>(written);
}

BTI::ITypedWriter& CLogToFileWriter::writeChar(char value)
{
    // A NUL would end the text where it stands: nothing to append.
    if (value != '\0') {
        const char text[2] = {value, '\0'};
        appendText(text, 1);
    }
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeUChar(unsigned char value)
{
    return writeChar(static_cast<char>(value));
}

BTI::ITypedWriter& CLogToFileWriter::writeCString(const char* text)
{
    if (text == nullptr) {
        text = "";
    }
    const std::size_t needed = std::strlen(text) + 1;
    if (needed < freeRoom()) {
        appendText(text, needed);
    } else {
        appendText(kBufferFull, std::strlen(kBufferFull) + 1);
    }
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeString(const std::string& value)
{
    appendText(value.c_str(), value.size() + 1);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeUShort(std::uint16_t value)
{
    appendNumber("%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeULong(std::uint32_t value)
{
    appendNumber("%u", static_cast<unsigned>(value)); // unsigned: see NOTE 2
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeShort(std::int16_t value)
{
    appendNumber("%d", static_cast<int>(value));
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeLong(std::int32_t value)
{
    appendNumber("%d", static_cast<int>(value));
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeFloat(float value)
{
    appendNumber("%.2f", static_cast<double>(value));
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeDouble(double value)
{
    appendNumber("%f", value);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::writeBool(bool value)
{
    return writeShort(value ? 1 : 0);
}

BTI::ITypedWriter& CLogToFileWriter::writeByteArray(const BTI::CByteArray&)
{
    TCSI::assertionFailed(__FILE__, 180);
}

void CLogToFileWriter::setCurrentPos(std::int32_t)
{
    TCSI::assertionFailed(__FILE__, 209);
}

void CLogToFileWriter::writeBlock(const char*, std::int32_t)
{
    TCSI::assertionFailed(__FILE__, 215);
}

void CLogToFileWriter::writeBytes(const std::uint8_t*, std::int32_t)
{
    TCSI::assertionFailed(__FILE__, 222);
}

} // namespace TCS

// NOTE 1: a value is appended only when the room reserved for it (1 for a character, the length
// plus 1 for a string, 10 for a number) is below the free room of the line, the NUL included;
// a value that fails this check is dropped, so a long line is cut at a value's end. A number's
// text may be longer than its 10 reserved characters ("-2147483648", or a double above about 1e9
// in "%f", which can run to over 300 characters). Such a number is written whole when it fits in
// the free room and otherwise dropped whole: the line never runs past its buffer, and a number
// cut short would read as a different number.
//
// NOTE 2: unsigned values are written as unsigned numbers; the signed form would show values
// from 2^31 upwards as negative numbers.
