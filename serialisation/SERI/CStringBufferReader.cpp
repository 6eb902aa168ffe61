#include "serialisation/SERI/CStringBufferReader.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/NumberText.h"
#include "serialisation/SERI/SeriTrace.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace SERI {

namespace {

// The longest number text looked at; see NOTE 1.
constexpr std::size_t kMaxNumberText = 511;

bool isReaderSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

CStringBufferReader::CStringBufferReader(const char* text, std::int32_t length) : m_text(text), m_length(length)
{
    // The line of the check is the one under which the machine reports it.
    TCSI_ASSERT_AT(text != nullptr, 197);
    if (m_length < 0) {
        m_length = 0;
    }
}

void CStringBufferReader::setCurrentPos(std::int32_t position)
{
    if (position >= 0 && position < m_length) {
        m_cursor = position;
    }
}

template <class T, class Scan>
bool CStringBufferReader::readNumber(T& value, Scan scan)
{
    if (!isOk()) {
        return false;
    }
    std::int32_t start = m_cursor;
    while (start < m_length && isReaderSpace(m_text[start])) {
        ++start;
    }
    std::int32_t end = start;
    while (end < m_length && !isReaderSpace(m_text[end]) && static_cast<std::size_t>(end - start) < kMaxNumberText) {
        ++end;
    }
    char number[kMaxNumberText + 1];
    const auto size = static_cast<std::size_t>(end - start);
    std::memcpy(number, m_text + start, size);
    number[size] = '\0';
    std::size_t consumed = 0;
    if (!scan(number, value, &consumed)) {
        return false;
    }
    m_cursor = start + static_cast<std::int32_t>(consumed);
    return true;
}

BTI::ITypedReader& CStringBufferReader::readShort(std::int16_t& value)
{
    readNumber(value, [](const char* t, std::int16_t& v, std::size_t* c) { return scanShort(t, v, c); });
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readUShort(std::uint16_t& value)
{
    readNumber(value, [](const char* t, std::uint16_t& v, std::size_t* c) { return scanUShort(t, v, c); });
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readLong(std::int32_t& value)
{
    readNumber(value, [](const char* t, std::int32_t& v, std::size_t* c) { return scanLong(t, v, c); });
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readULong(std::uint32_t& value)
{
    readNumber(value, [](const char* t, std::uint32_t& v, std::size_t* c) { return scanULong(t, v, c); });
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readFloat(float& value)
{
    readNumber(value, [](const char* t, float& v, std::size_t* c) { return scanFloat(t, v, c); });
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readDouble(double& value)
{
    readNumber(value, [](const char* t, double& v, std::size_t* c) { return scanDouble(t, v, c); });
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readBool(bool& value)
{
    std::int32_t number = 0;
    if (readNumber(number, [](const char* t, std::int32_t& v, std::size_t* c) { return scanLong(t, v, c); })) {
        // See NOTE 2.
        value = number != 0;
    }
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readChar(char& value)
{
    if (!isOk()) {
        value = '\0';
        return *this;
    }
    value = m_text[m_cursor++];
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readUChar(unsigned char& value)
{
    char c = '\0';
    readChar(c);
    value = static_cast<unsigned char>(c);
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readString(std::string& value)
{
    CUtilities::readQuotedString(*this, value);
    return *this;
}

BTI::ITypedReader& CStringBufferReader::readByteArray(BTI::CByteArray& value)
{
    std::string text;
    if (!CUtilities::readQuotedString(*this, text)) {
        return *this;
    }
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t length = 0;
    if (!CUtilities::decodeBase64(text, data, length)) {
        return *this;
    }
    if (length > BTI::CByteArray::kMaxSize) {
        g_trace.line(TCSI::kTraceError, "CStringBufferReader::readByteArray: more bytes than an array holds");
        return *this;
    }
    value.attach(data.release(), length);
    return *this;
}

std::int32_t CStringBufferReader::readBlock(char* buffer, std::int32_t length)
{
    TCSI_ASSERT(buffer != nullptr);
    if (!isOk() || length <= 0) {
        return 0;
    }
    const std::int32_t count = std::min(length, m_length - m_cursor);
    std::memcpy(buffer, m_text + m_cursor, static_cast<std::size_t>(count));
    m_cursor += count;
    return count;
}

std::int32_t CStringBufferReader::readBytes(std::uint8_t* buffer, std::int32_t length)
{
    return readBlock(reinterpret_cast<char*>(buffer), length);
}

} // namespace SERI

// NOTE 1: The machine converted with sscanf straight on the text and so needed a zero byte behind
// it. Here the number is copied out first, up to the next white space and at most 511
// characters, so a text without the zero byte (a message, a file read into memory) is never read
// behind its end. No number the writers produce comes near that length.
//
// NOTE 2: The machine kept only the number's lowest byte, so "256" read as false. Every writer
// puts 0 or 1 down; for other numbers any value that is not 0 means true, as in the XMLENV reader.
