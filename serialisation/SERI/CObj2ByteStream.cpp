/*
 * Flattens an object tree into a plain run of values on the typed writer. Each element operation
 * writes its short header, if it has one, and then calls writeTo, which comes back here with the
 * nested elements and values. The value operations drop what they are given once the writer has
 * failed, and checkWriter turns that failure into the stream status when the element ends.
 */
#include "serialisation/SERI/CObj2ByteStream.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"

namespace SERI {

CObj2ByteStream::CObj2ByteStream(BTI::ITypedWriter* writer, ReferenceList* references)
    : CObj2ByteStream(writer, this, references)
{
}

CObj2ByteStream::CObj2ByteStream(BTI::ITypedWriter* writer, IStreamer* owner, ReferenceList* references)
    : m_references(references), m_writer(writer)
{
    TCSI_ASSERT(writer != nullptr);
    m_context.setStreamer(owner);
}

std::int32_t CObj2ByteStream::getCurrentPos() const
{
    return m_writer->getCurrentPos();
}

bool CObj2ByteStream::isGood() const
{
    // The writer is asked as well, because it can fail in the middle of an element, before
    // checkWriter has set the status.
    return getStatus() == kStreamGood && m_writer->isOk();
}

void CObj2ByteStream::setCurrentPos(std::int32_t position)
{
    m_writer->setCurrentPos(position);
}

void CObj2ByteStream::flush()
{
    m_writer->flush();
}

// The version stands in front of the attributes, so a reader knows it before it meets the first
// value.
void CObj2ByteStream::writeComplexType(IComplexType& object)
{
    writeString(object.getName());
    writeUShort(object.getObjectId());
    writeLong(object.getVersion());
    object.writeTo(*this);
    checkWriter();
}

void CObj2ByteStream::writeSimpleAttribute(ISimpleAttribute& attribute)
{
    attribute.writeTo(*this);
    checkWriter();
}

void CObj2ByteStream::writeCollection(ICollectionAttribute& attribute)
{
    // The count goes first because nothing marks the end of a collection. It must equal the number
    // of elements writeTo produces: with a count of 3 and only two elements, a reader would take
    // the next attribute's bytes for the third.
    writeLong(attribute.getCount());
    attribute.writeTo(*this);
    checkWriter();
}

void CObj2ByteStream::writeComplexAttribute(CComplexAttribute& attribute)
{
    if (attribute.isNull()) {
        // Stands in the place of the type name, so this string alone tells a reader that no object
        // follows. A class must therefore not have the type name "NULL".
        writeString("NULL");
    } else {
        writeString(attribute.getTypeName());
        attribute.writeTo(*this);
    }
    checkWriter();
}

void CObj2ByteStream::writeChar(char value)
{
    if (m_writer->isOk()) {
        m_writer->writeChar(value);
    }
}

void CObj2ByteStream::writeUChar(unsigned char value)
{
    if (m_writer->isOk()) {
        m_writer->writeUChar(value);
    }
}

void CObj2ByteStream::writeBool(bool value)
{
    if (m_writer->isOk()) {
        m_writer->writeBool(value);
    }
}

void CObj2ByteStream::writeShort(std::int16_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeShort(value);
    }
}

void CObj2ByteStream::writeUShort(std::uint16_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeUShort(value);
    }
}

void CObj2ByteStream::writeLong(std::int32_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeLong(value);
    }
}

void CObj2ByteStream::writeULong(std::uint32_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeULong(value);
    }
}

void CObj2ByteStream::writeFloat(float value)
{
    if (m_writer->isOk()) {
        m_writer->writeFloat(value);
    }
}

void CObj2ByteStream::writeDouble(double value)
{
    if (m_writer->isOk()) {
        m_writer->writeDouble(value);
    }
}

void CObj2ByteStream::writeString(const std::string& value)
{
    if (m_writer->isOk()) {
        m_writer->writeString(value);
    }
}

void CObj2ByteStream::writeByteArray(const BTI::CByteArray& value)
{
    if (m_writer->isOk()) {
        m_writer->writeByteArray(value);
    }
}

// Adds no length of its own, so the caller has to make the extent of the bytes known to a reader.
void CObj2ByteStream::writeRaw(const std::uint8_t* data, std::uint32_t length)
{
    if (m_writer->isOk()) {
        m_writer->writeBytes(data, static_cast<std::int32_t>(length));
    }
}

// Nested elements end before the one around them, so the innermost element still open at the
// failure is the first to get here.
void CObj2ByteStream::checkWriter()
{
    if (!m_writer->isOk()) {
        fail(kStreamReadWriteError, nullptr);
    }
}

} // namespace SERI
