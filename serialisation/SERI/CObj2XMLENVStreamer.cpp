/*
 * Writes an object tree as nested tags. Objects, attributes and collections each write an opening
 * tag, call writeTo for the content and close with the same name, while values come back through
 * the value operations. m_inSimpleAttribute links the two sides: it tells writeValue whether a tag
 * already encloses the value or the value needs an "<e>" frame of its own. Failures of the typed
 * writer become the stream status in checkWriter.
 */
#include "serialisation/SERI/CObj2XMLENVStreamer.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "serialisation/SERI/NumberText.h"

#include <cstring>

namespace SERI {

CObj2XMLENVStreamer::CObj2XMLENVStreamer(BTI::ITypedWriter* writer, ReferenceList* references)
    : m_references(references), m_writer(writer)
{
    TCSI_ASSERT(writer != nullptr);
}

std::int32_t CObj2XMLENVStreamer::getCurrentPos() const
{
    return m_writer->getCurrentPos();
}

bool CObj2XMLENVStreamer::isGood() const
{
    return getStatus() == kStreamGood && m_writer->isOk();
}

void CObj2XMLENVStreamer::setCurrentPos(std::int32_t position)
{
    m_writer->setCurrentPos(position);
}

void CObj2XMLENVStreamer::flush()
{
    m_writer->flush();
}

void CObj2XMLENVStreamer::writeComplexType(IComplexType& object)
{
    const char* name = object.getName();
    put("<");
    put(name);
    // For an object CPoint with ID 7 the opening tag reads <CPoint ID="7">, and </CPoint> on its
    // own line closes it after the attributes.
    put(" ID=\"" + formatUShort(object.getObjectId()) + "\">\r\n");
    object.writeTo(*this);
    put("</");
    put(name);
    put(">\r\n");
    checkWriter();
}

void CObj2XMLENVStreamer::writeSimpleAttribute(ISimpleAttribute& attribute)
{
    // Left out only when it is both optional and at its default; a mandatory attribute is written
    // even then. A missing tag says nothing of the value, so a reader has to start from the same
    // default.
    if (!attribute.isMandatory() && attribute.isDefaultValue()) {
        return;
    }
    const char* name = attribute.getName();
    put("<");
    put(name);
    put(">");
    // Set only around writeTo. If it stayed set, the values of a later collection would lose their
    // frames and run together.
    m_inSimpleAttribute = true;
    attribute.writeTo(*this);
    m_inSimpleAttribute = false;
    put("</");
    put(name);
    put(">\r\n");
    checkWriter();
}

void CObj2XMLENVStreamer::writeComplexAttribute(CComplexAttribute& attribute)
{
    // A null object leaves no tag at all, unlike the binary and text forms, which write "NULL". A
    // reader has to take the missing tag as null.
    if (attribute.isNull()) {
        return;
    }
    const char* name = attribute.getName();
    put("<");
    put(name);
    put(" v=\"");
    put(attribute.getTypeName());
    put("\">\r\n");
    attribute.writeTo(*this);
    put("</");
    put(name);
    put(">\r\n");
    checkWriter();
}

// The count is not written; the closing tag marks the end. An empty collection still gets both
// tags, each on a line of its own.
void CObj2XMLENVStreamer::writeCollection(ICollectionAttribute& attribute)
{
    const char* name = attribute.getName();
    put("<");
    put(name);
    put(">\r\n");
    // The flag is normally false here, so values are framed one by one: 3 and 4 in a collection xs
    // give <xs>, <e>3</e>, <e>4</e> and </xs>, each on its own line.
    attribute.writeTo(*this);
    put("</");
    put(name);
    put(">\r\n");
    checkWriter();
}

// Takes the actual write as a callable, so the choice of frame is made in one place for the value
// types that use it. The writer is checked before the frame is opened, so a writer that has
// already failed gets neither value nor tags.
template <class Write>
void CObj2XMLENVStreamer::writeValue(Write write)
{
    if (!m_writer->isOk()) {
        return;
    }
    if (m_inSimpleAttribute) {
        write();
        return;
    }
    put("<e>");
    write();
    put("</e>\r\n");
}

void CObj2XMLENVStreamer::writeBool(bool value)
{
    writeValue([this, value] { m_writer->writeBool(value); });
}

void CObj2XMLENVStreamer::writeChar(char value)
{
    writeValue([this, value] { m_writer->writeChar(value); });
}

void CObj2XMLENVStreamer::writeUChar(unsigned char value)
{
    writeValue([this, value] { m_writer->writeUChar(value); });
}

void CObj2XMLENVStreamer::writeShort(std::int16_t value)
{
    writeValue([this, value] { m_writer->writeShort(value); });
}

void CObj2XMLENVStreamer::writeUShort(std::uint16_t value)
{
    writeValue([this, value] { m_writer->writeUShort(value); });
}

void CObj2XMLENVStreamer::writeLong(std::int32_t value)
{
    writeValue([this, value] { m_writer->writeLong(value); });
}

void CObj2XMLENVStreamer::writeULong(std::uint32_t value)
{
    writeValue([this, value] { m_writer->writeULong(value); });
}

void CObj2XMLENVStreamer::writeFloat(float value)
{
    writeValue([this, value] { m_writer->writeFloat(value); });
}

void CObj2XMLENVStreamer::writeDouble(double value)
{
    writeValue([this, value] { m_writer->writeDouble(value); });
}

void CObj2XMLENVStreamer::writeString(const std::string& value)
{
    // Capturing by reference is enough because writeValue runs the callable before it returns. The
    // text goes through put, not the writer's string operation; NOTE 1 tells what this means for
    // reading back.
    writeValue([this, &value] { put(value); });
}

// Bypasses writeValue, so a byte array gets no "<e>" frame, whether or not a simple attribute
// encloses it.
void CObj2XMLENVStreamer::writeByteArray(const BTI::CByteArray& value)
{
    if (m_writer->isOk()) {
        m_writer->writeByteArray(value);
    }
}

void CObj2XMLENVStreamer::writeRaw(const std::uint8_t* data, std::uint32_t length)
{
    m_writer->writeBytes(data, static_cast<std::int32_t>(length));
}

void CObj2XMLENVStreamer::put(const char* text)
{
    m_writer->writeBytes(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::int32_t>(std::strlen(text)));
}

// Takes the length from the string, so a zero byte inside a value is written too, where the
// overload for plain pointers would stop at it.
void CObj2XMLENVStreamer::put(const std::string& text)
{
    m_writer->writeBytes(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::int32_t>(text.size()));
}

void CObj2XMLENVStreamer::checkWriter()
{
    if (!m_writer->isOk()) {
        fail(kStreamReadWriteError, nullptr);
    }
}

} // namespace SERI

// NOTE 1: Nothing is escaped, as in the machine's files: a string value holding "<", or one that
// starts and ends with a double quote, or starts with white space, does not read back as
// written. Stored files rely on this form, so it is kept byte for byte.
