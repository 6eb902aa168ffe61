#include "serialisation/SERI/CBufferedFileWriter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IWriter.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CStringBufferWriter.h"

namespace SERI {

CBufferedFileWriter::CBufferedFileWriter(const std::string& fileName, bool binary)
    : CBufferedFileWriter(1, fileName, binary)
{
}

CBufferedFileWriter::CBufferedFileWriter(int location, const std::string& fileName, bool binary) : m_binary(binary)
{
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    // The lines of the checks are those under which the machine reports them.
    TCSI_ASSERT_AT(factory != nullptr, 93);
    m_file = factory->createWriter(location, fileName, true);
    TCSI_ASSERT_AT(m_file != nullptr, 93);
    if (!m_file->isOk()) {
        return;
    }
    m_file->seek(0, 2);
    if (m_binary) {
        m_valueWriter = std::make_unique<CBinaryBufferWriter>(m_pending, this, kThreshold);
    } else {
        m_valueWriter = std::make_unique<CStringBufferWriter>(m_pending, this, kThreshold);
    }
}

CBufferedFileWriter::~CBufferedFileWriter()
{
    flush();
    // The value writer goes first: it refers to the pending bytes.
    m_valueWriter.reset();
    m_file.reset();
}

bool CBufferedFileWriter::isOk() const
{
    // See NOTE 2.
    return m_file->isOk() && (m_valueWriter == nullptr || m_valueWriter->isOk());
}

void CBufferedFileWriter::flush()
{
    if (!m_file->isOk() || m_valueWriter == nullptr) {
        return;
    }
    m_valueWriter->flush();
    if (!m_pending.empty()) {
        m_file->write(m_pending.data(), static_cast<std::uint32_t>(m_pending.size()));
        m_pending.clear();
    }
}

void CBufferedFileWriter::onBufferFull()
{
    flush();
}

std::int32_t CBufferedFileWriter::getCurrentPos() const
{
    TCSI_ASSERT_AT(m_file != nullptr, 85);
    // See NOTE 1.
    const std::int32_t unwritten = m_valueWriter != nullptr ? m_valueWriter->getCurrentPos() : 0;
    return m_file->tell() + unwritten;
}

void CBufferedFileWriter::setCurrentPos(std::int32_t position)
{
    flush();
    m_file->seek(position, 0);
}

BTI::ITypedWriter& CBufferedFileWriter::valueWriter()
{
    TCSI_ASSERT(m_valueWriter != nullptr);
    return *m_valueWriter;
}

BTI::ITypedWriter& CBufferedFileWriter::writeUChar(unsigned char value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeUChar(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeByteArray(const BTI::CByteArray& value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeByteArray(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeUShort(std::uint16_t value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeUShort(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeULong(std::uint32_t value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeULong(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeString(const std::string& value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeString(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeShort(std::int16_t value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeShort(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeLong(std::int32_t value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeLong(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeFloat(float value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeFloat(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeDouble(double value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeDouble(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeChar(char value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeChar(value);
    }
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::writeBool(bool value)
{
    if (BTI::ITypedWriter& writer = valueWriter(); writer.isOk()) {
        writer.writeBool(value);
    }
    return *this;
}

void CBufferedFileWriter::writeBlock(const char* data, std::int32_t length)
{
    // A block of the threshold or more goes to the file as it is, behind the pending bytes: a
    // file's bytes handed over whole (a design a PC stores) are not copied into the buffer first.
    if (length >= kThreshold && valueWriter().isOk()) {
        flush();
        if (m_file->isOk()) {
            m_file->write(data, static_cast<std::uint32_t>(length));
        }
        return;
    }
    valueWriter().writeBlock(data, length);
}

void CBufferedFileWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    writeBlock(reinterpret_cast<const char*>(data), length);
}

} // namespace SERI

// NOTE 1: The machine counted only the bytes already handed to the pending buffer and missed
// those still staged in the value writer (up to 512), so a position taken to come back to later
// pointed before the place meant. The value writer's own position counts both.
//
// NOTE 2: The binary value writer refuses a string too long for its 16-bit length and is out of
// order from then on; the file writer alone would still look fine, and the stream would end with
// a good status and a value missing. So the writer is in order only while both are.
