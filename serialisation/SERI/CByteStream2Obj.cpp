#include "serialisation/SERI/CByteStream2Obj.h"

#include "framework/BTI/CByteBlock.h"
#include "framework/BTI/ITypedReader.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "serialisation/SERI/SeriTrace.h"

namespace SERI {

CByteStream2Obj::CByteStream2Obj(BTI::ITypedReader* reader, ReferenceList* references)
    : m_references(references), m_reader(reader)
{
    // The line of the check is the one under which the machine reports it.
    TCSI_ASSERT_AT(reader != nullptr, 40);
    m_context.setStreamer(this);
}

std::int32_t CByteStream2Obj::getCurrentPos() const
{
    return m_reader->getCurrentPos();
}

bool CByteStream2Obj::isGood() const
{
    return getStatus() == kStreamGood && m_reader->isOk();
}

void CByteStream2Obj::setCurrentPos(std::int32_t position)
{
    m_reader->setCurrentPos(position);
}

bool CByteStream2Obj::checkReader(const char* what, const char* name)
{
    if (m_reader->isOk()) {
        return true;
    }
    // Only the first failure is traced: the elements around it find the reader failed too.
    if (getStatus() == kStreamGood) {
        g_trace.line(TCSI::kTraceError, "Reader-Error while streaming ", what, ": ", name);
    }
    fail(kStreamReadWriteError, name);
    return false;
}

bool CByteStream2Obj::checkDepth(const char* name)
{
    if (m_depth < kMaxDepth) {
        return true;
    }
    g_trace.line(TCSI::kTraceError, "CByteStream2Obj: objects nested too deeply at ", name);
    fail(kStreamFormatError, name);
    return false;
}

void CByteStream2Obj::readComplexType(IComplexType& object)
{
    // See NOTE 1.
    const char* name = object.getName();
    if (!checkReader("IComplexType", name)) {
        return;
    }
    std::string stored;
    m_reader->readString(stored);
    if (stored != name) {
        const std::string what = std::string(name) + " (found \"" + stored + "\")";
        g_trace.line(TCSI::kTraceError, "CByteStream2Obj: expected the object ", what.c_str());
        fail(kStreamFormatError, name);
    }
    std::uint16_t id = 0;
    m_reader->readUShort(id);
    object.setObjectId(id);
    std::int32_t version = 0;
    m_reader->readLong(version);
    object.setVersion(version);
    if (!checkDepth(name)) {
        return;
    }
    ++m_depth;
    object.readFrom(*this);
    --m_depth;
    checkReader("IComplexType", name);
}

void CByteStream2Obj::readSimpleAttribute(ISimpleAttribute& attribute)
{
    attribute.readFrom(*this);
    checkReader("ISimpleAttribute", attribute.getName());
}

void CByteStream2Obj::readCollection(ICollectionAttribute& attribute)
{
    if (!checkReader("ICollectionAttribute", attribute.getName())) {
        attribute.setCount(0);
        return;
    }
    std::int32_t count = 0;
    m_reader->readLong(count);
    attribute.setCount(count);
    attribute.readFrom(*this);
    checkReader("ICollectionAttribute", attribute.getName());
}

void CByteStream2Obj::readComplexAttribute(CComplexAttribute& attribute)
{
    const std::string name = attribute.getName();
    if (!checkReader("ComplexAttribute", name.c_str())) {
        return;
    }
    std::string typeName;
    m_reader->readString(typeName);
    if (!checkReader("ComplexAttribute", name.c_str())) {
        return;
    }
    if (typeName == "NULL") {
        // An embedded member always holds its object: "no object" does not fit it.
        if (!attribute.setNull()) {
            g_trace.line(TCSI::kTraceError, "CByteStream2Obj: found no object for the embedded attribute ",
                         name.c_str());
            fail(kStreamFormatError, name.c_str());
        }
        return;
    }
    if (!checkDepth(name.c_str())) {
        return;
    }
    if (attribute.createObject(typeName.c_str()) == nullptr) {
        const std::string what = name + ": " + typeName;
        g_trace.line(TCSI::kTraceError, "CByteStream2Obj: could not create the object of ", what.c_str());
        fail(kStreamFormatError, name.c_str());
        return;
    }
    ++m_depth;
    attribute.readFrom(*this);
    --m_depth;
    checkReader("ComplexAttribute", name.c_str());
}

void CByteStream2Obj::readChar(char& value)
{
    if (m_reader->isOk()) {
        m_reader->readChar(value);
    }
}

void CByteStream2Obj::readUChar(unsigned char& value)
{
    if (m_reader->isOk()) {
        m_reader->readUChar(value);
    }
}

void CByteStream2Obj::readBool(bool& value)
{
    if (m_reader->isOk()) {
        m_reader->readBool(value);
    }
}

void CByteStream2Obj::readShort(std::int16_t& value)
{
    if (m_reader->isOk()) {
        m_reader->readShort(value);
    }
}

void CByteStream2Obj::readUShort(std::uint16_t& value)
{
    if (m_reader->isOk()) {
        m_reader->readUShort(value);
    }
}

void CByteStream2Obj::readLong(std::int32_t& value)
{
    if (m_reader->isOk()) {
        m_reader->readLong(value);
    }
}

void CByteStream2Obj::readULong(std::uint32_t& value)
{
    if (m_reader->isOk()) {
        m_reader->readULong(value);
    }
}

void CByteStream2Obj::readFloat(float& value)
{
    if (m_reader->isOk()) {
        m_reader->readFloat(value);
    }
}

void CByteStream2Obj::readDouble(double& value)
{
    if (m_reader->isOk()) {
        m_reader->readDouble(value);
    }
}

void CByteStream2Obj::readString(std::string& value)
{
    if (m_reader->isOk()) {
        m_reader->readString(value);
    }
}

void CByteStream2Obj::readByteArray(BTI::CByteArray& value)
{
    if (m_reader->isOk()) {
        m_reader->readByteArray(value);
    }
}

void CByteStream2Obj::readRaw(std::uint8_t* data, std::uint32_t length)
{
    if (m_reader->isOk()) {
        m_reader->readBytes(data, static_cast<std::int32_t>(length));
    }
}

const std::uint8_t* CByteStream2Obj::viewRaw(std::uint32_t& size)
{
    std::int32_t available = 0;
    const std::uint8_t* bytes = m_reader->isOk() ? m_reader->viewBytes(available) : nullptr;
    size = bytes != nullptr && available > 0 ? static_cast<std::uint32_t>(available) : 0;
    return size > 0 ? bytes : nullptr;
}

void CByteStream2Obj::skipRaw(std::uint32_t length)
{
    if (m_reader->isOk()) {
        m_reader->skipBytes(static_cast<std::int32_t>(length));
    }
}

bool CByteStream2Obj::takeRaw(BTI::CByteBlock& bytes, const char* name)
{
    const std::int32_t left = m_reader->isOk() ? m_reader->getBytesLeft() : 0;
    if (left < 0) {
        return IInputStreamer::takeRaw(bytes, name);
    }
    bytes.clear();
    if (left == 0) {
        return true;
    }
    if (!bytes.resize(static_cast<std::size_t>(left))) {
        fail(kStreamReadWriteError, name);
        return false;
    }
    // A file shortened since it was measured gives fewer: those are the bytes.
    const std::int32_t got = m_reader->readBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), left);
    bytes.truncate(got > 0 ? static_cast<std::size_t>(got) : 0);
    return true;
}

} // namespace SERI

// NOTE 1: The machine stopped the process when a top-level object was to be read from a reader
// that had run out of data. Binary data comes from files, archives and the PC link, so data that
// ends early is outside input: here it is traced and answered with status 2, as for the other
// elements. After every element the reader is checked once more, so that data cut short inside
// the last values of a stream also ends with status 2 and not with a good status.
