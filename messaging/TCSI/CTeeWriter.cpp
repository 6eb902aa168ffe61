/*
 * Repeats every write, flush and repositioning on two writers, the first before the second, and
 * answers questions about position and state from the first alone. Each typed write returns the
 * tee itself, not what the inner writer returned, so that a chain of calls keeps reaching both. A
 * tee may be the first writer of another tee, which is how one record reaches the monitor, the
 * console and the log.
 */
#include "messaging/TCSI/CTeeWriter.h"

#include "framework/MMU/PooledClassDefinition.h"

#include <utility>

namespace TCSI {

MMU_DEFINE_PAGED_POOLED_CLASS(CTeeWriter, 14)

CTeeWriter::CTeeWriter(CWriterHandle first, CWriterHandle second)
    : m_first(std::move(first)), m_second(std::move(second))
{
}

// This does not end the record: a console writer ends its current line and takes more values after
// it.
void CTeeWriter::flush()
{
    m_first->flush();
    m_second->flush();
}

// When the first writer is itself a tee, the question passes on to that one's first writer.
std::int32_t CTeeWriter::getCurrentPos() const
{
    return m_first->getCurrentPos();
}

bool CTeeWriter::isOk() const
{
    return m_first->isOk();
}

BTI::ITypedWriter& CTeeWriter::writeUChar(unsigned char value)
{
    m_first->writeUChar(value);
    m_second->writeUChar(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeCString(const char* text)
{
    m_first->writeCString(text);
    m_second->writeCString(text);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeByteArray(const BTI::CByteArray& value)
{
    m_first->writeByteArray(value);
    m_second->writeByteArray(value);
    return *this;
}

// Passed on with its type rather than as text, because the console shows digits while the log
// holds binary records.
BTI::ITypedWriter& CTeeWriter::writeUShort(std::uint16_t value)
{
    m_first->writeUShort(value);
    m_second->writeUShort(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeULong(std::uint32_t value)
{
    m_first->writeULong(value);
    m_second->writeULong(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeString(const std::string& value)
{
    m_first->writeString(value);
    m_second->writeString(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeShort(std::int16_t value)
{
    m_first->writeShort(value);
    m_second->writeShort(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeLong(std::int32_t value)
{
    m_first->writeLong(value);
    m_second->writeLong(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeFloat(float value)
{
    m_first->writeFloat(value);
    m_second->writeFloat(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeDouble(double value)
{
    m_first->writeDouble(value);
    m_second->writeDouble(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeChar(char value)
{
    m_first->writeChar(value);
    m_second->writeChar(value);
    return *this;
}

BTI::ITypedWriter& CTeeWriter::writeBool(bool value)
{
    m_first->writeBool(value);
    m_second->writeBool(value);
    return *this;
}

// Both get the same number and each makes its own use of it; a text writer ignores it.
void CTeeWriter::setCurrentPos(std::int32_t position)
{
    m_first->setCurrentPos(position);
    m_second->setCurrentPos(position);
}

void CTeeWriter::writeBlock(const char* data, std::int32_t length)
{
    m_first->writeBlock(data, length);
    m_second->writeBlock(data, length);
}

void CTeeWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    m_first->writeBytes(data, length);
    m_second->writeBytes(data, length);
}

} // namespace TCSI
