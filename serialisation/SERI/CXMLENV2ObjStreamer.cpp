#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/CXMLENVElement.h"
#include "serialisation/SERI/CXMLENVParser.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"
#include "serialisation/SERI/NumberText.h"
#include "serialisation/SERI/SeriTrace.h"

#include <algorithm>
#include <map>

namespace SERI {

namespace {

// The most bytes a byte array takes from the text form.
constexpr std::size_t kMaxByteArray = 65534;

bool isHexText(std::string_view text)
{
    return text.size() >= 2 && (text[1] == 'x' || text[1] == 'X');
}

// Strings in double quotes lose the quotes and their backslash escapes (see NOTE 1).
std::string unquoted(std::string_view text)
{
    if (text.empty() || text.front() != '"') {
        return std::string(text);
    }
    const std::size_t last = text.rfind('"');
    if (last == 0) {
        return std::string(text);
    }
    std::string result;
    result.reserve(last);
    for (std::size_t i = 1; i < last; ++i) {
        if (text[i] == '\\') {
            if (++i == last) {
                break;
            }
        }
        result += text[i];
    }
    return result;
}

// The number of different names among the element's children (letter case counts); the items of
// a collection mostly share one, which the tree knows without a look at them.
std::size_t distinctChildNames(const CXMLENVElement& element)
{
    if (element.childCount() == 0) {
        return 0;
    }
    if (element.childrenShareOneName()) {
        return 1;
    }
    std::map<std::string, std::int32_t> counts;
    element.countChildNames(counts);
    return counts.size();
}

} // namespace

CXMLENV2ObjStreamer::CXMLENV2ObjStreamer(BTI::ITypedReader* reader, ReferenceList* references)
    : m_parser(std::make_unique<CXMLENVParser>()), m_references(references)
{
    TCSI_ASSERT(reader != nullptr);
    start(m_parser->parse(*reader));
}

CXMLENV2ObjStreamer::CXMLENV2ObjStreamer(CXMLENVElement* element, ReferenceList* references) : m_references(references)
{
    start(element);
}

CXMLENV2ObjStreamer::~CXMLENV2ObjStreamer()
{
    m_stack.clear();
}

void CXMLENV2ObjStreamer::start(CXMLENVElement* element)
{
    if (element == nullptr) {
        setStatus(kStreamFormatError);
        return;
    }
    m_stack.push_back(element);
    m_rootWrapper = element->getName() == "root" ? 1 : 0;
}

bool CXMLENV2ObjStreamer::hasAttribute(const char* name) const
{
    return !m_stack.empty() && current()->findChild(name, false) != nullptr;
}

CXMLENVElement* CXMLENV2ObjStreamer::enter(const char* name)
{
    CXMLENVElement* element = current()->findChild(name, true);
    if (element == nullptr) {
        return nullptr;
    }
    if (m_stack.size() >= kMaxDepth) {
        failRead(" nested too deeply at ", name);
        return nullptr;
    }
    m_stack.push_back(element);
    return element;
}

void CXMLENV2ObjStreamer::failRead(const char* text, const char* name)
{
    g_trace.line(TCSI::kTraceError, "CXMLENV2ObjStreamer", text, name);
    setStatus(kStreamFormatError);
}

void CXMLENV2ObjStreamer::failValue(const char* kind, std::string_view text)
{
    std::string where = " in " + std::string(current()->getName()) + ": \"" + std::string(text) + "\"";
    // The class of the nearest object made by name (a message in a script, say) tells the reader
    // of the trace whose value it was.
    for (auto element = m_stack.rbegin(); element != m_stack.rend(); ++element) {
        if (const CXMLENVAttribute* type = (*element)->findAttribute("TYPE")) {
            where += " (" + std::string(type->getValue()) + ")";
            break;
        }
    }
    g_trace.line(TCSI::kTraceError, "CXMLENV2ObjStreamer: could not convert ", kind, where.c_str());
    setStatus(kStreamFormatError);
}

void CXMLENV2ObjStreamer::readComplexType(IComplexType& object)
{
    if (!isGood()) {
        return;
    }
    const char* name = object.getName();
    CXMLENVElement* element = enter(name);
    if (element == nullptr) {
        if (isGood()) {
            failRead(" failed to parse IComplexType: ", name);
        }
        return;
    }
    if (const CXMLENVAttribute* id = element->findAttribute("ID")) {
        std::uint16_t value = 0;
        if (scanUShort(id->getValue().data(), value)) {
            object.setObjectId(value);
        }
    }
    if (const CXMLENVAttribute* version = element->findAttribute("VERSION")) {
        std::int32_t value = 0;
        if (scanInt(version->getValue().data(), value)) {
            object.setVersion(value);
        }
    }
    object.readFrom(*this);
    leave();
}

void CXMLENV2ObjStreamer::readSimpleAttribute(ISimpleAttribute& attribute)
{
    if (!isGood()) {
        return;
    }
    const char* name = attribute.getName();
    CXMLENVElement* element = enter(name);
    if (element == nullptr) {
        if (isGood() && attribute.isMandatory()) {
            failRead(" failed to parse ISimpleAttribute: ", name);
        } else if (isGood() && !m_absentValue) {
            // The attribute's own read with no value: an optional template stores its default
            // (see NOTE 3).
            m_absentValue = true;
            attribute.readFrom(*this);
            m_absentValue = false;
        }
        return;
    }
    attribute.readFrom(*this);
    const CXMLENVAttribute* alias = element->findAttribute("alias");
    if (alias != nullptr && !alias->getValue().empty()) {
        if (std::unique_ptr<ISimpleAttribute> clone = attribute.clone()) {
            clone->setAlias(std::string(alias->getValue()));
            getAliases().push_back(MMU::CGenericRcPtr<ISimpleAttribute>(clone.release()));
        }
    }
    leave();
}

void CXMLENV2ObjStreamer::readComplexAttribute(CComplexAttribute& attribute)
{
    if (!isGood()) {
        return;
    }
    const char* name = attribute.getName();
    CXMLENVElement* element = enter(name);
    if (element == nullptr) {
        if (!isGood()) {
            return;
        }
        if (attribute.isDynamic()) {
            attribute.setNull();
        } else {
            failRead(" failed to parse CComplexAttribute: ", name);
        }
        return;
    }
    const CXMLENVAttribute* type = element->findAttribute("TYPE");
    if (type == nullptr) {
        type = element->findAttribute("v");
    }
    if (type == nullptr || type->getValue() == "null" || type->getValue() == "NULL") {
        // An embedded member always holds its object: "no object" does not fit it.
        if (!attribute.setNull()) {
            failRead(" found no object for embedded CComplexAttribute: ", name);
        }
    } else if (attribute.createObject(type->getValue().data()) == nullptr) {
        failRead(" failed create CComplexAttribute: ", name);
    } else {
        attribute.readFrom(*this);
    }
    leave();
}

void CXMLENV2ObjStreamer::readCollection(ICollectionAttribute& attribute)
{
    if (!isGood()) {
        return;
    }
    const char* name = attribute.getName();
    CXMLENVElement* element = enter(name);
    if (element == nullptr) {
        if (isGood()) {
            failRead(" failed to parse ICollectionAttribute: ", name);
        }
        return;
    }
    const std::size_t names = distinctChildNames(*element);
    std::int32_t count = 0;
    if (names == 0) {
        const CXMLENVAttribute* size = element->findAttribute("SIZE");
        std::int32_t announced = 0;
        if (size != nullptr && scanInt(size->getValue().data(), announced) && announced > 0) {
            count = announced;
            if (element->splitText() != announced) {
                g_trace.line(TCSI::kTraceError, "CXMLENV2ObjStreamer: could not parse simple collection");
                setStatus(kStreamFormatError);
            }
        }
    } else {
        count = static_cast<std::int32_t>(element->childCount() / names);
    }
    attribute.setCount(count);
    attribute.readFrom(*this);
    leave();
}

CXMLENVElement* CXMLENV2ObjStreamer::itemElement() const
{
    CXMLENVElement* element = current();
    if (element->childCount() > 0) {
        if (CXMLENVElement* item = element->findChild("e", true)) {
            return item;
        }
    }
    return element;
}

template <class T, class Scan>
void CXMLENV2ObjStreamer::readNumber(T& value, const char* kind, Scan scan)
{
    if (m_stack.empty() || m_absentValue) {
        return;
    }
    const std::string_view text = itemElement()->getText();
    if (isHexText(text)) {
        // The type's bits: digits beyond its width do not fit.
        std::uint32_t hex = 0;
        if (scanHex(text.data(), hex) && (sizeof(T) >= sizeof hex || hex <= 0xFFFFu)) {
            value = static_cast<T>(hex);
            return;
        }
    } else if (scan(text.data(), value)) {
        return;
    }
    failValue(kind, text);
}

void CXMLENV2ObjStreamer::readUShort(std::uint16_t& value)
{
    readNumber(value, "unsigned short", [](const char* text, std::uint16_t& v) { return scanUShort(text, v); });
}

void CXMLENV2ObjStreamer::readShort(std::int16_t& value)
{
    // "%hu" as for the unsigned kind, whose bits are the same: a short is read from -32768 to
    // 65535, the numbers either kind writes.
    readNumber(value, "short", [](const char* text, std::int16_t& v) {
        std::int32_t number = 0;
        if (!scanInt(text, number) || number < -32768 || number > 65535) {
            return false;
        }
        v = static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
        return true;
    });
}

void CXMLENV2ObjStreamer::readULong(std::uint32_t& value)
{
    readNumber(value, "unsigned long", [](const char* text, std::uint32_t& v) { return scanULong(text, v); });
}

void CXMLENV2ObjStreamer::readLong(std::int32_t& value)
{
    readNumber(value, "long", [](const char* text, std::int32_t& v) { return scanLong(text, v); });
}

void CXMLENV2ObjStreamer::readFloat(float& value)
{
    if (m_stack.empty() || m_absentValue) {
        return;
    }
    const std::string_view text = itemElement()->getText();
    if (!scanFloat(text.data(), value)) {
        failValue("float", text);
    }
}

void CXMLENV2ObjStreamer::readDouble(double& value)
{
    if (m_stack.empty() || m_absentValue) {
        return;
    }
    const std::string_view text = itemElement()->getText();
    if (!scanDouble(text.data(), value)) {
        failValue("double", text);
    }
}

void CXMLENV2ObjStreamer::readBool(bool& value)
{
    if (m_stack.empty() || m_absentValue) {
        return;
    }
    const std::string_view text = itemElement()->getText();
    std::int32_t number = 0;
    if (!scanLong(text.data(), number)) {
        failValue("bool", text);
        return;
    }
    value = number != 0;
}

void CXMLENV2ObjStreamer::readChar(char& value)
{
    if (m_stack.empty() || m_absentValue) {
        return;
    }
    const std::string_view text = itemElement()->getText();
    if (!text.empty()) {
        value = text.front();
    }
}

void CXMLENV2ObjStreamer::readUChar(unsigned char& value)
{
    char c = static_cast<char>(value);
    readChar(c);
    value = static_cast<unsigned char>(c);
}

void CXMLENV2ObjStreamer::readString(std::string& value)
{
    if (m_stack.empty() || m_absentValue) {
        return;
    }
    value = unquoted(itemElement()->getText());
}

void CXMLENV2ObjStreamer::readByteArray(BTI::CByteArray& value)
{
    if (m_stack.empty() || m_absentValue) {
        return;
    }
    const std::string text(itemElement()->getText());
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t length = 0;
    if (!CUtilities::decodeBase64(text, data, length)) {
        failRead(": byte array is no Base64 in ", current()->getName().data());
        return;
    }
    if (length > kMaxByteArray) {
        failRead(": byte array longer than 65534 bytes in ", current()->getName().data());
        return;
    }
    value.attach(data.release(), length);
}

void CXMLENV2ObjStreamer::readRaw(std::uint8_t*, std::uint32_t)
{
    // An object that reads its stored bytes was handed an XMLENV text (see NOTE 4).
    const std::string where = m_stack.empty() ? std::string("the document") : std::string(current()->getName());
    failRead(" has no raw bytes to read in ", where.c_str());
}

} // namespace SERI

// NOTE 1: The writer writes strings as they are; a text in double quotes is the form of the
// other XML dialect and of hand-written files, whose backslash escapes are resolved here. A
// backslash right before the closing quote is dropped.
//
// NOTE 2: Objects nest through their complex attributes and collections, and each level costs
// the reading thread several stack frames; stored objects nest a few levels deep, so the limit
// only ever meets hostile or broken input.
//
// NOTE 3: The optional template stores its default before it reads, and the machine relied on
// that for absent attributes, but its reader never called the template for an attribute it did
// not find, so an object read twice kept the first document's value. Here a missing
// non-mandatory attribute still gets its readFrom, with every value read doing nothing: an
// optional member takes its default, a plain one stays as it was.
//
// NOTE 4: A backup copies stored objects as the bytes of their stored form, which only a binary
// streamer holds. Handed an XMLENV text instead (a factory object that still waits as its import
// file), the copy once stopped the program; the file is outside input, so the read now fails as
// for any text that does not fit its object, and the caller decides.
