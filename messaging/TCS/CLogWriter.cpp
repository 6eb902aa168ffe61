/*
 * Passes each typed value to an inner binary writer that fills m_bytes, and sends those bytes to
 * the log controller part by part. Both flush and the destructor close a part through endPart;
 * flush then makes a new inner writer, while the destructor leaves none. The write methods use the
 * inner writer unchecked, so it must exist between calls.
 */
#include "messaging/TCS/CLogWriter.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "messaging/TCS/CLogController.h"
#include "messaging/TCS/TcsEvents.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

namespace TCS {

MMU_DEFINE_PAGED_POOLED_CLASS(CLogWriter, 34)

CLogWriter::CLogWriter(CLogController* controller)
    : m_writer(std::make_unique<SERI::CBinaryBufferWriter>(m_bytes)), m_controller(controller)
{
    TCSI_ASSERT_AT(controller != nullptr, 51);
}

CLogWriter::~CLogWriter()
{
    endPart();
}

void CLogWriter::endPart()
{
    // Must come before the empty check: bytes still staged in the inner writer would otherwise be
    // missed, and a short part could look empty.
    m_writer.reset(); // its staged bytes reach the string
    if (m_bytes.empty()) {
        return;
    }
    auto* event = new evTCSLogData(std::move(m_bytes));
    // A moved-from string has an unspecified value; clearing it makes the next part start from
    // nothing.
    m_bytes.clear();
    // A refused event still belongs to this writer, so it is deleted here and its part is lost.
    if (!m_controller->send(event)) {
        delete event;
    }
}

void CLogWriter::flush()
{
    endPart();
    m_writer = std::make_unique<SERI::CBinaryBufferWriter>(m_bytes);
}

std::int32_t CLogWriter::getCurrentPos() const
{
    return m_writer != nullptr ? m_writer->getCurrentPos() : 0;
}

bool CLogWriter::isOk() const
{
    return m_writer != nullptr && m_writer->isOk();
}

BTI::ITypedWriter& CLogWriter::writeUChar(unsigned char value)
{
    m_writer->writeUChar(value);
    // Returns this writer, not the inner one, so a chained call keeps going through the wrapper.
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeCString(const char* text)
{
    m_writer->writeCString(text);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeByteArray(const BTI::CByteArray& value)
{
    m_writer->writeByteArray(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeUShort(std::uint16_t value)
{
    m_writer->writeUShort(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeULong(std::uint32_t value)
{
    m_writer->writeULong(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeString(const std::string& value)
{
    m_writer->writeString(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeShort(std::int16_t value)
{
    m_writer->writeShort(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeLong(std::int32_t value)
{
    m_writer->writeLong(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeFloat(float value)
{
    m_writer->writeFloat(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeDouble(double value)
{
    m_writer->writeDouble(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeChar(char value)
{
    m_writer->writeChar(value);
    return *this;
}

BTI::ITypedWriter& CLogWriter::writeBool(bool value)
{
    m_writer->writeBool(value);
    return *this;
}

void CLogWriter::setCurrentPos(std::int32_t position)
{
    // Reaches the current part only; earlier parts have already left with their events.
    m_writer->setCurrentPos(position);
}

void CLogWriter::writeBlock(const char* data, std::int32_t length)
{
    m_writer->writeBlock(data, length);
}

void CLogWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    m_writer->writeBytes(data, length);
}

} // namespace TCS
