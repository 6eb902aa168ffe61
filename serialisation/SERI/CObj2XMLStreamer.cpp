#include "serialisation/SERI/CObj2XMLStreamer.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"

namespace SERI {

namespace {

// Raises the writer's depth for the elements written inside one frame.
class DepthStep {
public:
    explicit DepthStep(std::int32_t& depth) : m_depth(depth) { ++m_depth; }
    ~DepthStep() { --m_depth; }
    DepthStep(const DepthStep&) = delete;
    DepthStep& operator=(const DepthStep&) = delete;

private:
    std::int32_t& m_depth;
};

} // namespace

CObj2XMLStreamer::CObj2XMLStreamer(BTI::ITypedWriter* writer, ReferenceList* references)
    : CObj2XMLStreamer(writer, this, references)
{
}

CObj2XMLStreamer::CObj2XMLStreamer(BTI::ITypedWriter* writer, IStreamer* owner, ReferenceList* references)
    : m_references(references), m_writer(writer)
{
    TCSI_ASSERT(writer != nullptr);
    m_context.setStreamer(owner);
}

std::int32_t CObj2XMLStreamer::getCurrentPos() const
{
    return m_writer->getCurrentPos();
}

bool CObj2XMLStreamer::isGood() const
{
    return getStatus() == kStreamGood && m_writer->isOk();
}

void CObj2XMLStreamer::setCurrentPos(std::int32_t position)
{
    m_writer->setCurrentPos(position);
}

void CObj2XMLStreamer::flush()
{
    m_writer->flush();
}

void CObj2XMLStreamer::put(const char* text)
{
    CUtilities::writeText(*m_writer, text);
}

void CObj2XMLStreamer::indent()
{
    for (std::int32_t level = 0; level < m_depth; ++level) {
        put("  ");
    }
}

void CObj2XMLStreamer::writeComplexType(IComplexType& object)
{
    const char* name = object.getName();
    indent();
    put("<");
    put(name);
    CUtilities::writeIntAttribute(*m_writer, "ID", object.getObjectId());
    put(" ");
    CUtilities::writeIntAttribute(*m_writer, "VERSION", object.getVersion());
    put(">");
    CUtilities::writeLineEnd(*m_writer);
    {
        DepthStep step(m_depth);
        object.writeTo(*this);
    }
    indent();
    CUtilities::writeEndTag(*m_writer, name);
    checkWriter(name);
}

void CObj2XMLStreamer::writeComplexAttribute(CComplexAttribute& attribute)
{
    const char* name = attribute.getName();
    indent();
    put("<");
    put(name);
    if (attribute.isNull()) {
        CUtilities::writeStringAttribute(*m_writer, "TYPE", "NULL");
        put("/>");
        checkWriter(name);
        return;
    }
    CUtilities::writeStringAttribute(*m_writer, "TYPE", attribute.getTypeName());
    put(">");
    CUtilities::writeLineEnd(*m_writer);
    {
        DepthStep step(m_depth);
        attribute.writeTo(*this);
    }
    indent();
    CUtilities::writeEndTag(*m_writer, name);
    checkWriter(name);
}

void CObj2XMLStreamer::writeSimpleAttribute(ISimpleAttribute& attribute)
{
    if (!attribute.isMandatory() && attribute.isDefaultValue()) {
        return;
    }
    const char* name = attribute.getName();
    indent();
    put("<");
    put(name);
    put(">");
    attribute.writeTo(*this);
    CUtilities::writeEndTag(*m_writer, name);
    checkWriter(name);
}

void CObj2XMLStreamer::writeCollection(ICollectionAttribute& attribute)
{
    const char* name = attribute.getName();
    indent();
    put("<");
    put(name);
    CUtilities::writeIntAttribute(*m_writer, "SIZE", attribute.getCount());
    put(">");
    CUtilities::writeLineEnd(*m_writer);
    {
        DepthStep step(m_depth);
        indent();
        attribute.writeTo(*this);
    }
    CUtilities::writeLineEnd(*m_writer);
    indent();
    CUtilities::writeEndTag(*m_writer, name);
    checkWriter(name);
}

void CObj2XMLStreamer::checkWriter(const char* name)
{
    if (!m_writer->isOk()) {
        fail(kStreamReadWriteError, name);
    }
}

void CObj2XMLStreamer::writeChar(char value)
{
    if (m_writer->isOk()) {
        m_writer->writeChar(value);
    }
}

void CObj2XMLStreamer::writeUChar(unsigned char value)
{
    if (m_writer->isOk()) {
        m_writer->writeUChar(value);
    }
}

void CObj2XMLStreamer::writeBool(bool value)
{
    if (m_writer->isOk()) {
        m_writer->writeBool(value);
    }
}

void CObj2XMLStreamer::writeShort(std::int16_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeShort(value);
    }
}

void CObj2XMLStreamer::writeUShort(std::uint16_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeUShort(value);
    }
}

void CObj2XMLStreamer::writeLong(std::int32_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeLong(value);
    }
}

void CObj2XMLStreamer::writeULong(std::uint32_t value)
{
    if (m_writer->isOk()) {
        m_writer->writeULong(value);
    }
}

void CObj2XMLStreamer::writeFloat(float value)
{
    if (m_writer->isOk()) {
        m_writer->writeFloat(value);
    }
}

void CObj2XMLStreamer::writeDouble(double value)
{
    if (m_writer->isOk()) {
        m_writer->writeDouble(value);
    }
}

void CObj2XMLStreamer::writeString(const std::string& value)
{
    if (m_writer->isOk()) {
        m_writer->writeString(value);
    }
}

void CObj2XMLStreamer::writeByteArray(const BTI::CByteArray& value)
{
    if (m_writer->isOk()) {
        m_writer->writeByteArray(value);
    }
}

void CObj2XMLStreamer::writeRaw(const std::uint8_t* data, std::uint32_t length)
{
    if (m_writer->isOk()) {
        m_writer->writeBytes(data, static_cast<std::int32_t>(length));
    }
}

} // namespace SERI
