/*
 * Stores objects by forwarding each operation to one of three inner streamers, made once the
 * writer is known to be in order. For XMLENV it also frames the document: makeInner puts the root
 * start tag before the streamer exists, and the destructor puts the end tag after the streamer is
 * gone. The streamer borrows the writer and the reference list from this object, so the order of
 * teardown matters. Operations are held back only when there is no inner streamer; a bad status
 * does not stop them here, unlike in CTextFileInput.
 */
#include "serialisation/SERI/CTextFileOutput.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CBufferedFileWriter.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/CObj2StringStreamer.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <cstring>

namespace SERI {

namespace {

// Used for both the start tag in makeInner and the end tag in the destructor, which must agree.
constexpr const char* kRootElement = "root";

} // namespace

CTextFileOutput::CTextFileOutput(const std::string& fileName, std::int32_t format)
    : CTextFileOutput(1, fileName, format)
{
}

CTextFileOutput::CTextFileOutput(int location, const std::string& fileName, std::int32_t format) : m_format(format)
{
    // Set before open, which may leave no inner streamer; getContext then falls back to this
    // context.
    m_idleContext.setStreamer(this);
    open(location, fileName);
}

CTextFileOutput::CTextFileOutput(const WriterPtr& writer, std::int32_t format)
    : m_format(format == kFormatByName ? kFormatBinary : format), m_writer(writer)
{
    m_idleContext.setStreamer(this);
    // The lines of the checks are those under which the machine reports them.
    TCSI_ASSERT_AT(m_writer.get() != nullptr, 61);
    // A caller's writer has to be in order already. A file that cannot be created is treated more
    // mildly: open goes through makeInner, which just leaves m_inner null.
    TCSI_ASSERT_AT(m_writer->isOk(), 64);
    makeInner();
}

CTextFileOutput::~CTextFileOutput()
{
    // An inner streamer exists only if makeInner got past its check, and for XMLENV that means the
    // start tag was put. The end tag is therefore written only where there is a start tag to
    // match.
    if (m_inner != nullptr) {
        // Flushed and ended before the end tag, so that what the streamer still held stands inside
        // the root element. Its reset here also comes before m_references is destroyed, to which
        // it has a pointer.
        m_inner->flush();
        m_inner.reset();
        // Asked again because the writer may have failed since construction, for instance on a
        // full device.
        if (m_format == kFormatXmlenv && m_writer->isOk()) {
            putText("</");
            putText(kRootElement);
            putText(">\r\n");
        }
    }
    m_references.clear();
}

void CTextFileOutput::open(int location, const std::string& fileName)
{
    // Must come before the writer is made: its last argument depends on the final format and is
    // true for the binary form only.
    if (m_format == kFormatByName) {
        m_format = chooseTextFileFormat(fileName);
    }
    m_writer = WriterPtr(new CBufferedFileWriter(location, fileName, m_format == kFormatBinary));
    makeInner();
}

void CTextFileOutput::makeInner()
{
    if (!m_writer->isOk()) {
        return;
    }
    BTI::ITypedWriter* writer = m_writer.get();
    switch (m_format) {
    case kFormatXmlenv:
        // Goes straight to the writer before the streamer is made, so the tag comes ahead of
        // anything the streamer puts out.
        putText("<");
        putText(kRootElement);
        putText(">");
        // Carriage return and line feed, the same line end that the destructor puts after the end
        // tag.
        writer->writeUChar(13).writeUChar(10);
        m_inner = std::make_unique<CObj2XMLENVStreamer>(writer, &m_references);
        break;
    case kFormatNameValue:
        // This streamer and the binary one also get this output itself, while the XMLENV streamer
        // works with the writer and the references alone.
        m_inner = std::make_unique<CObj2StringStreamer>(writer, this, &m_references);
        break;
    // Also takes codes that match neither case above, as CTextFileInput does, so an unknown code
    // is written and read back in the same form.
    default:
        m_inner = std::make_unique<CObj2ByteStream>(writer, this, &m_references);
        break;
    }
}

void CTextFileOutput::putText(const char* text)
{
    // The length leaves out the closing zero, which must not get into the file.
    m_writer->writeBytes(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::int32_t>(std::strlen(text)));
}

// Every operation below does nothing without an inner streamer: see NOTE 1.
void CTextFileOutput::endObject()
{
    if (m_inner != nullptr) {
        m_inner->endObject();
    }
}

ISerContext& CTextFileOutput::getContext()
{
    return m_inner != nullptr ? m_inner->getContext() : m_idleContext;
}

std::int32_t CTextFileOutput::getCurrentPos() const
{
    return m_inner != nullptr ? m_inner->getCurrentPos() : 0;
}

bool CTextFileOutput::isGood() const
{
    // Stricter than getStatus, which asks the inner streamer alone: here the writer must be in
    // order too, so this is the call that covers both.
    return m_writer.get() != nullptr && m_writer->isOk() && getStatus() == kStreamGood && m_inner != nullptr &&
           m_inner->isGood();
}

std::int32_t CTextFileOutput::getStatus() const
{
    return m_inner != nullptr ? m_inner->getStatus() : kStreamReadWriteError;
}

void CTextFileOutput::setCurrentPos(std::int32_t position)
{
    if (m_inner != nullptr) {
        m_inner->setCurrentPos(position);
    }
}

void CTextFileOutput::finishReferences()
{
    if (m_inner != nullptr) {
        m_inner->finishReferences();
    }
}

void CTextFileOutput::flush()
{
    // Reaches the inner streamer only; this method makes no call on the writer itself.
    if (m_inner != nullptr) {
        m_inner->flush();
    }
}

void CTextFileOutput::writeChar(char value)
{
    if (m_inner != nullptr) {
        m_inner->writeChar(value);
    }
}

void CTextFileOutput::writeByteArray(const BTI::CByteArray& value)
{
    if (m_inner != nullptr) {
        m_inner->writeByteArray(value);
    }
}

void CTextFileOutput::writeBool(bool value)
{
    if (m_inner != nullptr) {
        m_inner->writeBool(value);
    }
}

void CTextFileOutput::writeUChar(unsigned char value)
{
    if (m_inner != nullptr) {
        m_inner->writeUChar(value);
    }
}

void CTextFileOutput::writeComplexAttribute(CComplexAttribute& attribute)
{
    if (m_inner != nullptr) {
        m_inner->writeComplexAttribute(attribute);
    }
}

void CTextFileOutput::writeString(const std::string& value)
{
    if (m_inner != nullptr) {
        m_inner->writeString(value);
    }
}

void CTextFileOutput::writeDouble(double value)
{
    if (m_inner != nullptr) {
        m_inner->writeDouble(value);
    }
}

void CTextFileOutput::writeFloat(float value)
{
    if (m_inner != nullptr) {
        m_inner->writeFloat(value);
    }
}

void CTextFileOutput::writeLong(std::int32_t value)
{
    if (m_inner != nullptr) {
        m_inner->writeLong(value);
    }
}

void CTextFileOutput::writeULong(std::uint32_t value)
{
    if (m_inner != nullptr) {
        m_inner->writeULong(value);
    }
}

void CTextFileOutput::writeShort(std::int16_t value)
{
    if (m_inner != nullptr) {
        m_inner->writeShort(value);
    }
}

void CTextFileOutput::writeUShort(std::uint16_t value)
{
    if (m_inner != nullptr) {
        m_inner->writeUShort(value);
    }
}

void CTextFileOutput::writeSimpleAttribute(ISimpleAttribute& attribute)
{
    if (m_inner != nullptr) {
        m_inner->writeSimpleAttribute(attribute);
    }
}

void CTextFileOutput::writeCollection(ICollectionAttribute& attribute)
{
    if (m_inner != nullptr) {
        m_inner->writeCollection(attribute);
    }
}

void CTextFileOutput::writeComplexType(IComplexType& object)
{
    if (m_inner != nullptr) {
        m_inner->writeComplexType(object);
    }
}

void CTextFileOutput::writeRaw(const std::uint8_t* data, std::uint32_t length)
{
    if (m_inner != nullptr) {
        m_inner->writeRaw(data, length);
    }
}

} // namespace SERI

// NOTE 1: The machine stopped the process when an operation reached an output whose file could
// not be created. A file that cannot be created (a full or missing device, a refused path) is no
// programming error; such an output does nothing and answers status 2.
