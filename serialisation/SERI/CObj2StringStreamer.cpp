/*
 * Lays out an object tree as indented text lines. The element operations write names, separators
 * and line ends through put and its helpers, and leave the values to the typed writer by way of
 * writeTo. They share m_depth, which is raised around the content of an object or a complex
 * attribute and read by putIndentation, so each increment needs its decrement.
 */
#include "serialisation/SERI/CObj2StringStreamer.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"

#include <cstring>

namespace SERI {

CObj2StringStreamer::CObj2StringStreamer(BTI::ITypedWriter* writer, ReferenceList* references)
    : CObj2StringStreamer(writer, this, references)
{
}

CObj2StringStreamer::CObj2StringStreamer(BTI::ITypedWriter* writer, IStreamer* owner, ReferenceList* references)
    : m_references(references), m_writer(writer)
{
    TCSI_ASSERT(writer != nullptr);
    m_context.setStreamer(owner);
}

std::int32_t CObj2StringStreamer::getCurrentPos() const
{
    return m_writer->getCurrentPos();
}

bool CObj2StringStreamer::isGood() const
{
    return getStatus() == kStreamGood && m_writer->isOk();
}

void CObj2StringStreamer::setCurrentPos(std::int32_t position)
{
    m_writer->setCurrentPos(position);
}

void CObj2StringStreamer::flush()
{
    m_writer->flush();
}

// An object CPoint with ID 7 and one attribute x of 3, written at depth 0, gives the line "CPoint
// 7", then "  x=3" indented by one level, then an empty line.
void CObj2StringStreamer::writeComplexType(IComplexType& object)
{
    putIndentation();
    put(object.getName());
    put(" ");
    m_writer->writeUShort(object.getObjectId());
    putLineEnd();
    ++m_depth;
    object.writeTo(*this);
    --m_depth;
    // The header or the last attribute has already ended its own line, so this second line end
    // makes the empty line after the object.
    putLineEnd();
    checkWriter();
}

void CObj2StringStreamer::writeSimpleAttribute(ISimpleAttribute& attribute)
{
    putIndentation();
    put(attribute.getName());
    put("=");
    attribute.writeTo(*this);
    putLineEnd();
    checkWriter();
}

void CObj2StringStreamer::writeCollection(ICollectionAttribute& attribute)
{
    putIndentation();
    put(attribute.getName());
    put(" ");
    m_writer->writeLong(attribute.getCount());
    put("=");
    // The elements start on the same line. In a collection of objects the first one follows the
    // equals sign directly, as in "points 2=Element=CPoint", since writeComplexAttribute neither
    // breaks the line nor indents.
    attribute.writeTo(*this);
    putLineEnd();
    checkWriter();
}

void CObj2StringStreamer::writeComplexAttribute(CComplexAttribute& attribute)
{
    // No indentation in front: the form the machine's files have.
    put(attribute.getName());
    put("=");
    if (attribute.isNull()) {
        put("NULL");
        // Ends the line here too, so that the next attribute starts on a line of its own.
        putLineEnd();
    } else {
        put(attribute.getTypeName());
        putLineEnd();
        // Only the attributes inside the object move in by a level; the line with its type name is
        // already written.
        ++m_depth;
        attribute.writeTo(*this);
        --m_depth;
    }
    checkWriter();
}

void CObj2StringStreamer::writeChar(char value)
{
    if (m_writer->isOk()) {
        // The space keeps neighbouring characters of a collection apart. It is written after a
        // single attribute as well, so a lone value a gives "name=a " with a space before the line
        // end.
        m_writer->writeChar(value).writeChar(' ');
    }
}

void CObj2StringStreamer::writeUChar(unsigned char value)
{
    if (m_writer->isOk()) {
        m_writer->writeUChar(value).writeChar(' ');
    }
}

void CObj2StringStreamer::writeByteArray(const BTI::CByteArray& value)
{
    if (m_writer->isOk()) {
        m_writer->writeByteArray(value).writeChar(' ');
    }
}

void CObj2StringStreamer::writeBool(bool value)
{
    if (m_writer->isOk()) {
        m_writer->writeBool(value);
    }
}

void CObj2StringStreamer::writeString(const std::string& value)
{
    m_writer->writeString(value);
}

void CObj2StringStreamer::writeDouble(double value)
{
    if (m_writer->isOk()) {
        m_writer->writeDouble(value);
    }
}

void CObj2StringStreamer::writeFloat(float value)
{
    if (m_writer->isOk()) {
        m_writer->writeFloat(value);
    }
}

void CObj2StringStreamer::writeLong(std::int32_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeLong(value);
    }
}

void CObj2StringStreamer::writeULong(std::uint32_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeULong(value);
    }
}

void CObj2StringStreamer::writeShort(std::int16_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeShort(value);
    }
}

void CObj2StringStreamer::writeUShort(std::uint16_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeUShort(value);
    }
}

void CObj2StringStreamer::writeRaw(const std::uint8_t* data, std::uint32_t length)
{
    m_writer->writeBytes(data, static_cast<std::int32_t>(length));
}

void CObj2StringStreamer::put(const char* text)
{
    // Goes out as bytes rather than as a string value, so names and punctuation bypass the
    // writer's form for strings. The terminating zero is not written.
    m_writer->writeBytes(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::int32_t>(std::strlen(text)));
}

void CObj2StringStreamer::putIndentation()
{
    // Two spaces per level: depth 2 gives four, depth 0 none.
    for (std::int32_t i = 0; i < m_depth; ++i) {
        put("  ");
    }
}

void CObj2StringStreamer::putLineEnd()
{
    // CR and LF by their codes. This relies on the writer putting an unsigned character out as the
    // byte itself, not as the digits "13" and "10".
    m_writer->writeUChar(13).writeUChar(10);
}

// The helpers for names and line ends do not report a failure themselves; it reaches the stream
// status here, at the end of the element.
void CObj2StringStreamer::checkWriter()
{
    if (!m_writer->isOk()) {
        fail(kStreamReadWriteError, nullptr);
    }
}

} // namespace SERI
