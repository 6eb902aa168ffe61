#include "serialisation/SERI/CString2ObjStreamer.h"

#include "framework/BTI/CByteArray.h"
#include "framework/BTI/ITypedReader.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "serialisation/SERI/NumberText.h"
#include "serialisation/SERI/SeriTrace.h"

#include <cctype>
#include <memory>

namespace SERI {

namespace {

bool isTextSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// clang-format off
void typedRead(BTI::ITypedReader& reader, std::int16_t& value) { reader.readShort(value); }
void typedRead(BTI::ITypedReader& reader, std::uint16_t& value) { reader.readUShort(value); }
void typedRead(BTI::ITypedReader& reader, std::int32_t& value) { reader.readLong(value); }
void typedRead(BTI::ITypedReader& reader, std::uint32_t& value) { reader.readULong(value); }
void typedRead(BTI::ITypedReader& reader, float& value) { reader.readFloat(value); }
void typedRead(BTI::ITypedReader& reader, double& value) { reader.readDouble(value); }
void typedRead(BTI::ITypedReader& reader, bool& value) { reader.readBool(value); }
// clang-format on

} // namespace

CString2ObjStreamer::CString2ObjStreamer(BTI::ITypedReader* reader, ReferenceList* references)
    : CString2ObjStreamer(reader, this, references)
{
}

CString2ObjStreamer::CString2ObjStreamer(BTI::ITypedReader* reader, IStreamer* owner, ReferenceList* references)
    : m_references(references), m_reader(reader)
{
    // The line of the check is the one under which the machine reports it.
    TCSI_ASSERT_AT(reader != nullptr, 38);
    m_context.setStreamer(owner);
}

std::int32_t CString2ObjStreamer::getCurrentPos() const
{
    return m_reader->getCurrentPos();
}

bool CString2ObjStreamer::isGood() const
{
    return getStatus() == kStreamGood && m_reader->isOk();
}

void CString2ObjStreamer::setCurrentPos(std::int32_t position)
{
    m_reader->setCurrentPos(position);
}

bool CString2ObjStreamer::skipWhitespace()
{
    char c = '\0';
    while (m_reader->isOk()) {
        m_reader->readChar(c);
        if (!isTextSpace(c)) {
            m_reader->setCurrentPos(m_reader->getCurrentPos() - 1);
            return true;
        }
    }
    return false;
}

bool CString2ObjStreamer::readNext(char& c)
{
    if (!m_reader->isOk()) {
        return false;
    }
    m_reader->readChar(c);
    return true;
}

bool CString2ObjStreamer::readWord(const char* word)
{
    char c = '\0';
    for (; *word != '\0'; ++word) {
        if (!readNext(c) || c != *word) {
            return false;
        }
    }
    return true;
}

bool CString2ObjStreamer::checkReader(const char* what, const char* name)
{
    if (m_reader->isOk()) {
        return true;
    }
    if (getStatus() == kStreamGood) {
        g_trace.line(TCSI::kTraceError, "CString2ObjStreamer: text ends before ", what, name);
    }
    fail(kStreamReadWriteError, name);
    return false;
}

bool CString2ObjStreamer::checkDepth(const char* name)
{
    if (m_depth < kMaxDepth) {
        return true;
    }
    failFormat("objects nested too deeply at ", name);
    return false;
}

void CString2ObjStreamer::failFormat(const char* text, const char* name)
{
    if (getStatus() != kStreamGood) {
        return;
    }
    g_trace.line(TCSI::kTraceError, "CString2ObjStreamer: ", text, name);
    fail(kStreamFormatError, name);
}

bool CString2ObjStreamer::readNameUpToEquals(const char* name, bool& mismatch)
{
    mismatch = false;
    skipWhitespace();
    const char* expected = name;
    char c = '\0';
    while (true) {
        if (!checkReader("the '=' of ", name)) {
            return false;
        }
        m_reader->readChar(c);
        if (c == '=') {
            break;
        }
        if (*expected == '\0' || c != *expected) {
            mismatch = true;
        } else {
            ++expected;
        }
    }
    if (*expected != '\0') {
        mismatch = true;
    }
    return true;
}

void CString2ObjStreamer::readComplexType(IComplexType& object)
{
    const char* name = object.getName();
    if (!checkReader("the object ", name)) {
        return;
    }
    const std::int32_t start = m_reader->getCurrentPos();
    skipWhitespace();
    char after = '\0';
    const bool match = readWord(name) && readNext(after) && isTextSpace(after);
    if (!match) {
        m_reader->setCurrentPos(start);
        failFormat("expected the object ", name);
        return;
    }
    std::uint16_t id = 0;
    readNumber(id, "object ID");
    if (getStatus() != kStreamGood || !checkDepth(name)) {
        return;
    }
    object.setObjectId(id);
    ++m_depth;
    object.readFrom(*this);
    --m_depth;
}

void CString2ObjStreamer::readSimpleAttribute(ISimpleAttribute& attribute)
{
    const char* name = attribute.getName();
    if (!checkReader("the attribute ", name)) {
        return;
    }
    bool mismatch = false;
    if (!readNameUpToEquals(name, mismatch)) {
        return;
    }
    if (mismatch) {
        failFormat("found another name than the attribute ", name);
    }
    attribute.readFrom(*this);
}

void CString2ObjStreamer::readCollection(ICollectionAttribute& attribute)
{
    const char* name = attribute.getName();
    if (!checkReader("the collection ", name)) {
        return;
    }
    skipWhitespace();
    if (!readWord(name)) {
        // See NOTE 2.
        failFormat("found another name than the collection ", name);
        return;
    }
    std::int32_t count = 0;
    readNumber(count, "collection count");
    if (getStatus() != kStreamGood) {
        return;
    }
    char c = '\0';
    do {
        if (!checkReader("the '=' of ", name)) {
            return;
        }
        m_reader->readChar(c);
    } while (c != '=');
    attribute.setCount(count);
    attribute.readFrom(*this);
}

void CString2ObjStreamer::readComplexAttribute(CComplexAttribute& attribute)
{
    const std::string name = attribute.getName();
    if (!checkReader("the attribute ", name.c_str())) {
        return;
    }
    bool mismatch = false;
    if (!readNameUpToEquals(name.c_str(), mismatch)) {
        return;
    }
    if (mismatch) {
        failFormat("found another name than the attribute ", name.c_str());
        return;
    }
    skipWhitespace();
    std::string typeName;
    char c = '\0';
    while (m_reader->isOk()) {
        m_reader->readChar(c);
        if (isTextSpace(c)) {
            break;
        }
        typeName += c;
    }
    if (typeName == "NULL") {
        // An embedded member always holds its object: "no object" does not fit it.
        if (!attribute.setNull()) {
            failFormat("found no object for the embedded attribute ", name.c_str());
        }
        return;
    }
    if (!checkDepth(name.c_str())) {
        return;
    }
    if (attribute.createObject(typeName.c_str()) == nullptr) {
        const std::string what = name + ": " + typeName;
        failFormat("could not create the object of ", what.c_str());
        return;
    }
    ++m_depth;
    attribute.readFrom(*this);
    --m_depth;
}

template <class T>
void CString2ObjStreamer::readNumber(T& value, const char* kind)
{
    if (!checkReader("the value of ", kind)) {
        return;
    }
    const std::int32_t before = m_reader->getCurrentPos();
    typedRead(*m_reader, value);
    if (m_reader->getCurrentPos() == before) {
        // A number is there but does not fit the type: said as such.
        char head[32] = {};
        m_reader->readBlock(head, static_cast<std::int32_t>(sizeof head - 1));
        m_reader->setCurrentPos(before);
        failFormat(startsWithDigit(head) ? "found a number outside the range of a " : "found no number for ", kind);
    }
}

void CString2ObjStreamer::readShort(std::int16_t& value)
{
    readNumber(value, "short");
}

void CString2ObjStreamer::readUShort(std::uint16_t& value)
{
    readNumber(value, "unsigned short");
}

void CString2ObjStreamer::readLong(std::int32_t& value)
{
    readNumber(value, "long");
}

void CString2ObjStreamer::readULong(std::uint32_t& value)
{
    readNumber(value, "unsigned long");
}

void CString2ObjStreamer::readFloat(float& value)
{
    readNumber(value, "float");
}

void CString2ObjStreamer::readDouble(double& value)
{
    readNumber(value, "double");
}

void CString2ObjStreamer::readBool(bool& value)
{
    readNumber(value, "bool");
}

void CString2ObjStreamer::skipSpaceAfterCharacter()
{
    if (!m_reader->isOk()) {
        return;
    }
    char c = '\0';
    m_reader->readChar(c);
    if (c != ' ') {
        m_reader->setCurrentPos(m_reader->getCurrentPos() - 1);
    }
}

void CString2ObjStreamer::readChar(char& value)
{
    if (checkReader("the value of ", "char")) {
        m_reader->readChar(value);
        skipSpaceAfterCharacter();
    }
}

void CString2ObjStreamer::readUChar(unsigned char& value)
{
    if (checkReader("the value of ", "unsigned char")) {
        m_reader->readUChar(value);
        skipSpaceAfterCharacter();
    }
}

void CString2ObjStreamer::readString(std::string& value)
{
    if (checkReader("the value of ", "string") && !CUtilities::readQuotedString(*m_reader, value)) {
        failFormat("found no complete quoted text for ", "string");
    }
}

void CString2ObjStreamer::readByteArray(BTI::CByteArray& value)
{
    if (!checkReader("the value of ", "byte array")) {
        return;
    }
    std::string text;
    if (!CUtilities::readQuotedString(*m_reader, text)) {
        failFormat("found no complete quoted text for ", "byte array");
        return;
    }
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t length = 0;
    if (!CUtilities::decodeBase64(text, data, length)) {
        failFormat("found no Base64 text for ", "byte array");
        return;
    }
    if (length > BTI::CByteArray::kMaxSize) {
        failFormat("found more bytes than an array holds for ", "byte array");
        return;
    }
    value.attach(data.release(), length);
}

void CString2ObjStreamer::readRaw(std::uint8_t* data, std::uint32_t length)
{
    m_reader->readBytes(data, static_cast<std::int32_t>(length));
}

} // namespace SERI

// NOTE 1: The machine let a type name that did not match pass silently: the object stayed as it
// was and the stream still counted as good, so a caller that read the wrong file never learnt of
// it. Here it is a format error, as in the XMLENV and binary readers; the cursor goes back to
// where the object was expected.
//
// NOTE 2: The machine passed over a collection's name without looking at the result; a name
// that differs means the text does not belong to the class, and reading its values into the
// collection would take them for something they are not, so it is a format error here.
