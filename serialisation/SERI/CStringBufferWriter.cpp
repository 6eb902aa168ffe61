#include "serialisation/SERI/CStringBufferWriter.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/NumberText.h"

#include <cstring>

namespace SERI {

CStringBufferWriter::CStringBufferWriter(std::string& target, IStringBufferCB* callback, std::int32_t threshold)
    : m_buffer(target, callback, threshold)
{
}

CStringBufferWriter::~CStringBufferWriter()
{
    flush();
}

void CStringBufferWriter::flush()
{
    // Emptied before the append: see NOTE 1.
    const std::size_t staged = m_staged;
    m_staged = 0;
    m_buffer.append(m_staging, static_cast<std::int32_t>(staged), false);
}

std::int32_t CStringBufferWriter::getCurrentPos() const
{
    return m_buffer.size() + static_cast<std::int32_t>(m_staged);
}

void CStringBufferWriter::makeRoom()
{
    if (m_staged < kStagingMark) {
        return;
    }
    // Emptied before the append: see NOTE 1.
    const std::size_t staged = m_staged;
    m_staged = 0;
    m_buffer.append(m_staging, static_cast<std::int32_t>(staged), true);
}

void CStringBufferWriter::stage(const char* text, std::size_t length)
{
    makeRoom();
    // The longest value form ("-1.797693e+308 ") is far below the room left above the mark.
    TCSI_ASSERT(length <= kStagingSize - m_staged);
    std::memcpy(m_staging + m_staged, text, length);
    m_staged += length;
}

void CStringBufferWriter::stageNumber(const std::string& text)
{
    stage(text + ' ');
}

BTI::ITypedWriter& CStringBufferWriter::writeUChar(unsigned char value)
{
    const char character = static_cast<char>(value);
    stage(&character, 1);
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeChar(char value)
{
    stage(&value, 1);
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeBool(bool value)
{
    stageNumber(formatShort(value ? 1 : 0));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeUShort(std::uint16_t value)
{
    stageNumber(formatUShort(value));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeShort(std::int16_t value)
{
    stageNumber(formatShort(value));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeULong(std::uint32_t value)
{
    stageNumber(formatULong(value));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeLong(std::int32_t value)
{
    stageNumber(formatLong(value));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeFloat(float value)
{
    // As the C library's "%e" of a float: the value widened to a double.
    stageNumber(formatExponent(static_cast<double>(value)));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeDouble(double value)
{
    stageNumber(formatExponent(value));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeString(const std::string& value)
{
    CUtilities::writeQuotedString(value, *this);
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::writeByteArray(const BTI::CByteArray& value)
{
    std::string encoded;
    if (value.getSize() > 0) {
        CUtilities::encodeBase64(value.getData(), value.getSize(), encoded);
    }
    return writeString(encoded);
}

void CStringBufferWriter::writeBlock(const char* data, std::int32_t length)
{
    flush();
    m_buffer.append(data, length, true);
}

void CStringBufferWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    writeBlock(reinterpret_cast<const char*>(data), length);
}

} // namespace SERI

// NOTE 1: The staged text is handed on with the staging area already marked empty. A notifying
// append may call the callback, and the buffered file writer's callback flushes this writer; had
// the area still counted as full, that flush would append the same text a second time.
