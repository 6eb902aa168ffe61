#include "serialisation/SERI/CXML2ObjStreamer.h"

#include "framework/BTI/ITypedReader.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CXmlReaderContext.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "serialisation/SERI/NumberText.h"
#include "serialisation/SERI/SeriTrace.h"

namespace SERI {

namespace {

const std::string* findAttribute(const CUtilities::AttributeList& attributes, const char* name)
{
    for (const auto& attribute : attributes) {
        if (attribute.first == name) {
            return &attribute.second;
        }
    }
    return nullptr;
}

// The C run-time's integer conversion of an element attribute: the decimal number at the start
// of the text, 0 where none starts.
std::int32_t toInt(const std::string& text)
{
    std::int32_t value = 0;
    static_cast<void>(scanInt(text.c_str(), value));
    return value;
}

} // namespace

CXML2ObjStreamer::CXML2ObjStreamer(BTI::ITypedReader* reader, ReferenceList* references)
    : m_references(references), m_reader(reader)
{
    TCSI_ASSERT(reader != nullptr);
    getContext();
}

CXML2ObjStreamer::~CXML2ObjStreamer()
{
    endObject();
}

ISerContext& CXML2ObjStreamer::getContext()
{
    auto context = std::make_unique<CXmlReaderContext>();
    context->setElementName(m_tagName);
    context->setStreamer(this);
    m_current = context.get();
    m_contexts.push_back(std::move(context));
    return *m_current;
}

void CXML2ObjStreamer::endObject()
{
    if (!m_contexts.empty()) {
        m_contexts.pop_back();
    }
    m_current = m_contexts.empty() ? nullptr : m_contexts.back().get();
}

std::int32_t CXML2ObjStreamer::getCurrentPos() const
{
    return m_reader->getCurrentPos();
}

bool CXML2ObjStreamer::isGood() const
{
    return getStatus() == kStreamGood && m_reader->isOk();
}

void CXML2ObjStreamer::setCurrentPos(std::int32_t position)
{
    m_reader->setCurrentPos(position);
}

bool CXML2ObjStreamer::readStartTag(const std::string& name, CUtilities::AttributeList& attributes, bool& empty)
{
    attributes.clear();
    empty = false;
    return CUtilities::readStartTag(*m_reader, name.c_str(), attributes, empty);
}

void CXML2ObjStreamer::failMissing(const std::string& name, std::int32_t start)
{
    if (m_reader->isOk()) {
        m_reader->setCurrentPos(start);
        g_trace.line(TCSI::kTraceWarning, "CXML2ObjStreamer failed to parse tag: ", name.c_str());
        fail(kStreamFormatError, name.c_str());
        return;
    }
    g_trace.line(TCSI::kTraceError, "CXML2ObjStreamer: the text ends before ", name.c_str());
    fail(kStreamReadWriteError, name.c_str());
}

bool CXML2ObjStreamer::openMemberElement(const std::string& name, CUtilities::AttributeList& attributes, bool& empty)
{
    if (!m_reader->isOk()) {
        // See NOTE 3.
        g_trace.line(TCSI::kTraceError, "CXML2ObjStreamer: the text ends before ", name.c_str());
        fail(kStreamReadWriteError, name.c_str());
        return false;
    }
    m_tagName = name;
    const std::int32_t start = m_reader->getCurrentPos();
    if (!readStartTag(name, attributes, empty)) {
        failMissing(name, start);
        return false;
    }
    setFrameName(name);
    return true;
}

void CXML2ObjStreamer::failFormat(const char* text, const std::string& name)
{
    g_trace.line(TCSI::kTraceError, "CXML2ObjStreamer: ", text, name.c_str());
    fail(kStreamFormatError, name.c_str());
}

bool CXML2ObjStreamer::checkDepth(const std::string& name)
{
    if (m_contexts.size() < kMaxDepth) {
        return true;
    }
    failFormat("objects nested too deeply at ", name);
    return false;
}

void CXML2ObjStreamer::setFrameName(const std::string& name)
{
    if (m_current != nullptr) {
        m_current->setElementName(name);
    }
}

void CXML2ObjStreamer::readFrameEnd(const std::string& name)
{
    readEndTag(m_current != nullptr ? m_current->getElementName() : name);
}

void CXML2ObjStreamer::readEndTag(const std::string& name)
{
    if (getStatus() != kStreamGood) {
        return;
    }
    if (!CUtilities::readEndTag(*m_reader, name.c_str())) {
        // The scanner has reported the streaming error already.
        g_trace.line(TCSI::kTraceError, "CXML2ObjStreamer: found no end tag for ", name.c_str());
        setStatus(kStreamFormatError);
    }
}

void CXML2ObjStreamer::readComplexType(IComplexType& object)
{
    const std::string name = object.getName();
    if (!m_reader->isOk()) {
        // See NOTE 3.
        g_trace.line(TCSI::kTraceError, "CXML2ObjStreamer: the text ends before ", name.c_str());
        fail(kStreamReadWriteError, name.c_str());
        return;
    }
    m_tagName = name;
    CUtilities::AttributeList attributes;
    bool empty = false;
    if (!readStartTag(name, attributes, empty)) {
        g_trace.line(TCSI::kTraceWarning, "CXML2ObjStreamer failed to parse tag: ", name.c_str());
        fail(kStreamFormatError, name.c_str());
        return;
    }
    setFrameName(name);
    const std::string* id = findAttribute(attributes, "ID");
    if (id == nullptr) {
        failFormat("found no ID for the object ", name);
        return;
    }
    object.setObjectId(static_cast<std::uint16_t>(toInt(*id)));
    if (const std::string* version = findAttribute(attributes, "VERSION")) {
        object.setVersion(toInt(*version));
    }
    if (empty || !checkDepth(name)) {
        return;
    }
    object.readFrom(*this);
    readFrameEnd(name);
}

void CXML2ObjStreamer::readComplexAttribute(CComplexAttribute& attribute)
{
    const std::string name = attribute.getName();
    CUtilities::AttributeList attributes;
    bool empty = false;
    if (!openMemberElement(name, attributes, empty)) {
        return;
    }
    const std::string* type = findAttribute(attributes, "TYPE");
    if (type == nullptr) {
        failFormat("found no TYPE for ", name);
        return;
    }
    if (*type == "NULL") {
        // An embedded member always holds its object: "no object" does not fit it.
        if (!attribute.setNull()) {
            failFormat("found no object for the embedded attribute ", name);
            return;
        }
    } else {
        if (!checkDepth(name)) {
            return;
        }
        if (attribute.createObject(type->c_str()) == nullptr) {
            failFormat("could not create the object of ", name + ": " + *type);
            return;
        }
        if (!empty) {
            attribute.readFrom(*this);
        }
    }
    if (!empty) {
        readFrameEnd(name);
    }
}

void CXML2ObjStreamer::readCollection(ICollectionAttribute& attribute)
{
    const std::string name = attribute.getName();
    CUtilities::AttributeList attributes;
    bool empty = false;
    if (!openMemberElement(name, attributes, empty)) {
        return;
    }
    const std::string* size = findAttribute(attributes, "SIZE");
    if (size == nullptr) {
        attribute.setCount(0);
        failFormat("found no SIZE for ", name);
        return;
    }
    attribute.setCount(toInt(*size));
    if (empty) {
        return;
    }
    attribute.readFrom(*this);
    readFrameEnd(name);
}

void CXML2ObjStreamer::readSimpleAttribute(ISimpleAttribute& attribute)
{
    if (m_absentValue) {
        // An attribute kind without a value read of its own hands itself back: nothing to read.
        return;
    }
    const std::string name = attribute.getName();
    m_tagName = name;
    const std::int32_t start = m_reader->getCurrentPos();
    CUtilities::AttributeList attributes;
    bool empty = false;
    if (!readStartTag(name, attributes, empty)) {
        if (attribute.isMandatory()) {
            g_trace.line(TCSI::kTraceWarning, "CXML2ObjStreamer failed to parse tag: ", name.c_str());
            fail(kStreamFormatError, name.c_str());
            return;
        }
        // Not there (see NOTE 1 and NOTE 2).
        m_reader->setCurrentPos(start);
        m_absentValue = true;
        attribute.readFrom(*this);
        m_absentValue = false;
        return;
    }
    if (!empty) {
        attribute.readFrom(*this);
        readEndTag(name);
    }
    if (!attributes.empty() && getStatus() == kStreamGood) {
        recordAlias(attribute, attributes);
    }
}

void CXML2ObjStreamer::recordAlias(ISimpleAttribute& attribute, const CUtilities::AttributeList& attributes)
{
    const std::string* alias = findAttribute(attributes, "ALIAS");
    if (alias == nullptr) {
        const std::string text = "Unknown XML-Attribute: " + attributes.front().first +
                                 "::" + attributes.front().second +
                                 " found for ISimpleAttribute: " + attribute.getName();
        g_trace.line(TCSI::kTraceError, text.c_str());
        return;
    }
    std::unique_ptr<ISimpleAttribute> clone = attribute.clone();
    if (clone == nullptr) {
        return;
    }
    clone->setAlias(*alias);
    getAliases().push_back(MMU::CGenericRcPtr<ISimpleAttribute>(clone.release()));
}

template <class T, class Read>
void CXML2ObjStreamer::readNumber(T& value, const char* kind, Read read, bool always)
{
    if (m_absentValue) {
        return;
    }
    const bool textLeft = m_reader->isOk();
    if (!textLeft && !always) {
        return;
    }
    const std::int32_t before = m_reader->getCurrentPos();
    read(*m_reader, value);
    if (textLeft && m_reader->getCurrentPos() == before) {
        // See NOTE 4. A number is there but does not fit the type: said as such.
        char head[32] = {};
        m_reader->readBlock(head, static_cast<std::int32_t>(sizeof head - 1));
        m_reader->setCurrentPos(before);
        const std::string text = startsWithDigit(head) ? std::string("a number outside the range of a ") + kind + " in "
                                                       : std::string("found no ") + kind + " in ";
        failFormat(text.c_str(), m_tagName);
    }
}

void CXML2ObjStreamer::readShort(std::int16_t& value)
{
    readNumber(value, "short", [](BTI::ITypedReader& reader, std::int16_t& v) { reader.readShort(v); });
}

void CXML2ObjStreamer::readUShort(std::uint16_t& value)
{
    readNumber(value, "unsigned short", [](BTI::ITypedReader& reader, std::uint16_t& v) { reader.readUShort(v); });
}

void CXML2ObjStreamer::readLong(std::int32_t& value)
{
    readNumber(value, "long", [](BTI::ITypedReader& reader, std::int32_t& v) { reader.readLong(v); });
}

void CXML2ObjStreamer::readULong(std::uint32_t& value)
{
    readNumber(
        value, "unsigned long", [](BTI::ITypedReader& reader, std::uint32_t& v) { reader.readULong(v); }, true);
}

void CXML2ObjStreamer::readFloat(float& value)
{
    readNumber(value, "float", [](BTI::ITypedReader& reader, float& v) { reader.readFloat(v); });
}

void CXML2ObjStreamer::readDouble(double& value)
{
    readNumber(value, "double", [](BTI::ITypedReader& reader, double& v) { reader.readDouble(v); });
}

void CXML2ObjStreamer::readBool(bool& value)
{
    readNumber(value, "bool", [](BTI::ITypedReader& reader, bool& v) { reader.readBool(v); });
}

void CXML2ObjStreamer::readChar(char& value)
{
    if (!m_absentValue && m_reader->isOk()) {
        m_reader->readChar(value);
    }
}

void CXML2ObjStreamer::readUChar(unsigned char& value)
{
    if (!m_absentValue && m_reader->isOk()) {
        m_reader->readUChar(value);
    }
}

void CXML2ObjStreamer::readString(std::string& value)
{
    if (!m_absentValue && m_reader->isOk()) {
        m_reader->readString(value);
    }
}

void CXML2ObjStreamer::readByteArray(BTI::CByteArray& value)
{
    if (!m_absentValue && m_reader->isOk()) {
        m_reader->readByteArray(value);
    }
}

void CXML2ObjStreamer::readRaw(std::uint8_t* data, std::uint32_t length)
{
    if (!m_absentValue) {
        m_reader->readBytes(data, static_cast<std::int32_t>(length));
    }
}

} // namespace SERI

// NOTE 1: The optional template stores its default before it reads, and the machine relied on
// that for absent attributes, but its reader never called the template for an attribute it did
// not find, so an object read into twice kept the first text's value. Here a missing optional
// attribute still gets its readFrom, with every value read doing nothing: an optional member
// takes its default, a plain one stays as it was. The XMLENV reader does the same.
//
// NOTE 2: The machine took an optional attribute missing at the very end of the text for a
// read/write error. The writer leaves out optional attributes that hold their default, so a
// headless list of attributes (an object's writeTo, as the message gateway sends it) whose last
// attributes are at their defaults could not be read back. An optional attribute missing at the
// end of the text is simply absent here, as it is anywhere else.
//
// NOTE 3: The machine stopped the process when an object, a complex attribute or a collection was
// to be read after the end of the text. The text comes from the PC link and from files, so this
// is outside input: a trace and the read/write-error status.
//
// NOTE 4: The typed reader leaves its cursor where no number starts and reports nothing. The
// machine went on with the member unchanged, so a collection whose SIZE from the input was far
// larger than its values read the same nothing again and again and filled the memory with
// default values. A number that is not there is a format error here, as in the name-value reader.
