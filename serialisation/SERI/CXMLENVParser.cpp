#include "serialisation/SERI/CXMLENVParser.h"

#include "framework/BTI/ITypedReader.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/SeriTrace.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <typeinfo>

namespace SERI {

namespace {

constexpr std::size_t kChunkSize = 512;
constexpr std::size_t kTracebackLength = 200;
constexpr std::size_t kNoJoinedText = static_cast<std::size_t>(-1);

// Byte classes: the bytes that end the runs the parser takes at a time.
enum : std::uint8_t {
    kWhite = 1,
    kLetter = 2,
    kEndsTagName = 4,       // white space, "/", ">"
    kEndsEndTagName = 8,    // white space, ">"
    kEndsAttributeName = 16 // white space, "="
};

constexpr std::array<std::uint8_t, 256> makeClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        classes[c] = kWhite | kEndsTagName | kEndsEndTagName | kEndsAttributeName;
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        classes[c] = kLetter;
        classes[c - 'A' + 'a'] = kLetter;
    }
    classes['/'] = kEndsTagName;
    classes['>'] = kEndsTagName | kEndsEndTagName;
    classes['='] = kEndsAttributeName;
    return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();

bool is(char c, std::uint8_t byteClass)
{
    return (kClasses[static_cast<unsigned char>(c)] & byteClass) != 0;
}

// The first byte from start on that is of the class, or end.
const char* findClass(const char* start, const char* end, std::uint8_t byteClass)
{
    while (start < end && !is(*start, byteClass)) {
        ++start;
    }
    return start;
}

const char* skipWhite(const char* start, const char* end)
{
    while (start < end && is(*start, kWhite)) {
        ++start;
    }
    return start;
}

// The first byte from start on that equals c, or null.
const char* findByte(const char* start, const char* end, char c)
{
    return static_cast<const char*>(std::memchr(start, c, static_cast<std::size_t>(end - start)));
}

// Names are short: a plain loop beats a call to the library's comparison.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Printable characters as they are, others escaped, so that a traceback stays on one line.
std::string printable(const char* text, std::size_t length)
{
    std::string result;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            result += "\\r";
        } else if (c == '\n') {
            result += "\\n";
        } else if (c == '\t') {
            result += "\\t";
        } else if (c < 32 || c >= 127) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            result += escaped;
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

} // namespace

CXMLENVParser::CXMLENVParser() = default;

CXMLENVParser::~CXMLENVParser() = default;

CXMLENVElement* CXMLENVParser::parse(BTI::ITypedReader& reader)
{
    begin();
    if (typeid(reader) == typeid(CStringBufferReader)) {
        // Text in memory is parsed where it lies, without copying it out in chunks.
        parseInPlace(static_cast<CStringBufferReader&>(reader));
        return finish();
    }
    char chunk[kChunkSize];
    for (;;) {
        const std::int32_t count = reader.readBlock(chunk, static_cast<std::int32_t>(kChunkSize));
        if (count <= 0 || !feed(chunk, static_cast<std::size_t>(count))) {
            break;
        }
    }
    return finish();
}

CXMLENVElement* CXMLENVParser::parse(FSAI::IReader* reader)
{
    begin();
    if (reader == nullptr) {
        return nullptr;
    }
    char chunk[kChunkSize];
    for (;;) {
        const std::uint32_t count = reader->read(chunk, static_cast<std::uint32_t>(kChunkSize));
        if (count == 0 || !feed(chunk, count)) {
            break;
        }
    }
    return finish();
}

CXMLENVElement* CXMLENVParser::parse(const char* data, std::size_t length)
{
    begin();
    if (data != nullptr && length > 0) {
        feed(data, length);
    }
    return finish();
}

void CXMLENVParser::parseInPlace(CStringBufferReader& reader)
{
    const std::string_view text = reader.getRest();
    if (text.empty()) {
        return;
    }
    m_endedAt = nullptr;
    std::size_t taken = text.size();
    if (!feed(text.data(), text.size()) && m_endedAt != nullptr) {
        // The reader is left where reading in chunks would have left it: behind the chunk that
        // held the last byte parsed.
        const auto last = static_cast<std::size_t>(m_endedAt - text.data());
        taken = std::min(text.size(), (last / kChunkSize + 1) * kChunkSize);
    }
    reader.skip(taken);
}

void CXMLENVParser::begin()
{
    m_open.clear();
    m_children.clear();
    m_joinedText.clear();
    m_attributes.clear();
    m_token.clear();
    m_root = nullptr;
    m_arena.clear();
    m_knownNames.fill(KnownName{});
    m_state = State::kText;
    m_stopped = false;
}

CXMLENVElement* CXMLENVParser::finish()
{
    if (!m_open.empty()) {
        g_trace.line(TCSI::kTraceError, "CXMLENVParser::parse(). Error");
        m_open.clear();
        m_root = nullptr;
        m_arena.clear();
    }
    return m_root;
}

inline std::string_view CXMLENVParser::takeToken(const char* start, const char* end)
{
    if (m_token.empty()) {
        return {start, static_cast<std::size_t>(end - start)};
    }
    m_token.append(start, end);
    return m_token;
}

inline const char* CXMLENVParser::internName(std::string_view name)
{
    // Documents repeat a few names many times: a small table by length and three bytes finds
    // most of them again.
    const auto byte = [&name](std::size_t index) { return static_cast<unsigned char>(name[index]); };
    std::size_t hash = name.size();
    if (!name.empty()) {
        hash = hash * 31 + byte(0);
        hash = hash * 31 + byte(name.size() / 2);
        hash = hash * 31 + byte(name.size() - 1);
    }
    KnownName& known = m_knownNames[hash % m_knownNames.size()];
    if (known.text == nullptr || !sameText({known.text, known.length}, name)) {
        known.text = m_arena.copyText(name);
        known.length = name.size();
    }
    return known.text;
}

inline bool CXMLENVParser::newElement()
{
    CXMLENVElement* element = CXMLENVElement::make(m_arena);
    if (!m_open.empty()) {
        m_children.push_back(element);
    } else if (m_root == nullptr) {
        m_root = element;
    } else {
        // Kept open only until the failed parse discards the tree.
        g_trace.line(TCSI::kTraceError, "CXMLENVParser:: More than one Top-Element");
        m_open.push_back({element, m_children.size(), kNoJoinedText});
        return false;
    }
    m_open.push_back({element, m_children.size(), kNoJoinedText});
    return true;
}

inline void CXMLENVParser::endStartTag()
{
    if (m_attributes.empty()) {
        return;
    }
    auto* attributes = static_cast<CXMLENVAttribute*>(
        m_arena.allocate(m_attributes.size() * sizeof(CXMLENVAttribute), alignof(CXMLENVAttribute)));
    std::uninitialized_copy(m_attributes.begin(), m_attributes.end(), attributes);
    CXMLENVElement* element = m_open.back().element;
    element->m_attributes = attributes;
    element->m_attributeCount = static_cast<std::uint32_t>(m_attributes.size()) & 0x3FFFFFFFu;
    m_attributes.clear();
}

inline bool CXMLENVParser::closeElement(std::string_view endName)
{
    if (!m_open.empty() && m_stopElement.empty()) {
        Open& open = m_open.back();
        if (endName.empty() || sameText(endName, open.element->getName())) {
            complete(open);
            m_open.pop_back();
            return true;
        }
    }
    return closeElementSlowly(endName);
}

bool CXMLENVParser::closeElementSlowly(std::string_view endName)
{
    if (m_open.empty()) {
        g_trace.line(TCSI::kTraceError, "CXMLENVParser: Unbalanced Elements");
        return false;
    }
    Open& open = m_open.back();
    const std::string_view name = open.element->getName();
    if (!endName.empty() && !sameText(endName, name)) {
        const std::string begin(name);
        const std::string end(endName);
        g_trace.line(TCSI::kTraceError, "CXMLENVParser: Begin-End-Tag mismatch. Begin: ", begin.c_str(),
                     " End: ", end.c_str());
        complete(open);
        m_open.pop_back();
        return false;
    }
    if (!m_stopElement.empty() && m_stopElement == name) {
        // The elements still open keep what was read of them.
        while (!m_open.empty()) {
            complete(m_open.back());
            m_open.pop_back();
        }
        m_stopped = true;
        return true;
    }
    complete(open);
    m_open.pop_back();
    return true;
}

inline void CXMLENVParser::complete(Open& open)
{
    CXMLENVElement* element = open.element;
    const std::size_t childCount = m_children.size() - open.firstChild;
    if (childCount > 0) {
        CXMLENVElement** children = CXMLENVElement::makeChildArray(m_arena, childCount);
        std::copy(m_children.begin() + static_cast<std::ptrdiff_t>(open.firstChild), m_children.end(), children);
        element->m_children = children;
        element->m_childCount = static_cast<std::uint32_t>(childCount);
        m_children.resize(open.firstChild);
        // The children were made just now and are still in the cache: whether they share one
        // name is cheap to settle here, and would cost a look at each of them while reading.
        // Interned names of equal text mostly share their storage.
        const CXMLENVElement* first = children[0];
        bool oneName = true;
        for (std::size_t index = 1; index < childCount && oneName; ++index) {
            const CXMLENVElement* child = children[index];
            oneName = child->m_name == first->m_name || sameText(child->getName(), first->getName());
        }
        element->m_oneChildName = oneName ? 1 : 0;
    }
    if (open.joinedText != kNoJoinedText) {
        const std::string_view text = std::string_view(m_joinedText).substr(open.joinedText);
        element->m_text = m_arena.copyText(text);
        element->m_textLength = CXMLENVAttribute::length32(text.size());
        m_joinedText.resize(open.joinedText);
    }
}

inline void CXMLENVParser::addText(std::string_view piece)
{
    if (piece.empty()) {
        return;
    }
    Open& open = m_open.back();
    CXMLENVElement* element = open.element;
    if (open.joinedText == kNoJoinedText) {
        if (element->m_textLength == 0) {
            element->m_text = m_arena.copyText(piece);
            element->m_textLength = CXMLENVAttribute::length32(piece.size());
            return;
        }
        // A second piece: the text grows at the end of the joined texts until the element closes
        // (the elements inside it, closed by now, have given theirs back).
        open.joinedText = m_joinedText.size();
        m_joinedText.append(element->m_text, element->m_textLength);
    }
    m_joinedText.append(piece);
}

bool CXMLENVParser::feed(const char* chunk, std::size_t length)
{
    // Each state is a label: the byte that ends a run decides where reading goes on, and a state
    // that runs out of bytes keeps itself for the next chunk.
    const char* p = chunk;
    const char* const end = chunk + length;
    switch (m_state) {
    case State::kText:
        goto text;
    case State::kPlainText:
        goto plainText;
    case State::kQuotedText:
        goto quotedText;
    case State::kTagOpen:
        goto tagOpen;
    case State::kTagName:
        goto tagName;
    case State::kTagSpace:
        goto tagSpace;
    case State::kTagSlash:
        goto tagSlash;
    case State::kEndTagOpen:
        goto endTagOpen;
    case State::kEndTagName:
        goto endTagName;
    case State::kEndTagSpace:
        goto endTagSpace;
    case State::kDeclaration:
        goto declaration;
    case State::kComment:
        goto comment;
    case State::kCommentDash:
        goto commentDash;
    case State::kCommentDashes:
        goto commentDashes;
    case State::kAttributeName:
        goto attributeName;
    case State::kAttributeSpace:
        goto attributeSpace;
    case State::kAttributeEquals:
        goto attributeEquals;
    case State::kDoubleQuoted:
    case State::kSingleQuoted:
        goto value;
    case State::kAfterValue:
        goto afterValue;
    }
    return suspend(State::kText);

text:
    // A piece's leading white space is dropped; after a quoted part it belongs to it.
    if (m_token.empty()) {
        p = skipWhite(p, end);
    } else {
        while (p < end && is(*p, kWhite)) {
            m_token += *p++;
        }
    }
    if (p == end) {
        return suspend(State::kText);
    }
    if (*p == '<') {
        if (!m_token.empty()) {
            addText(m_token);
            m_token.clear();
        }
        ++p;
        goto tagOpen;
    }
    if (*p == '"') {
        if (current() != nullptr) {
            m_token += '"';
        }
        ++p;
        goto quotedText;
    }
    goto plainText;

plainText : {
    const char* stop = findByte(p, end, '<');
    if (stop == nullptr) {
        if (current() != nullptr) {
            keepInToken(p, end);
        }
        return suspend(State::kPlainText);
    }
    if (current() != nullptr) {
        addText(takeToken(p, stop));
    }
    m_token.clear();
    p = stop + 1;
    goto tagOpen;
}

quotedText : {
    const char* stop = findByte(p, end, '"');
    const char* last = stop == nullptr ? end : stop + 1;
    if (current() != nullptr) {
        keepInToken(p, last);
    }
    p = last;
    if (stop == nullptr) {
        return suspend(State::kQuotedText);
    }
    goto text;
}

tagOpen:
    if (p == end) {
        return suspend(State::kTagOpen);
    }
    if (is(*p, kLetter)) {
        if (!newElement()) {
            return fail(chunk, p);
        }
        goto tagName; // the name begins with this letter
    }
    switch (*p++) {
    case '/':
        goto endTagOpen;
    case '?':
        goto declaration;
    case '!':
        goto comment;
    default:
        return fail(chunk, p - 1);
    }

tagName : {
    const char* stop = findClass(p, end, kEndsTagName);
    if (stop == end) {
        keepInToken(p, end);
        return suspend(State::kTagName);
    }
    const std::string_view name = takeToken(p, stop);
    CXMLENVElement* element = m_open.back().element;
    element->m_name = internName(name);
    element->m_nameLength = CXMLENVAttribute::length32(name.size());
    m_token.clear();
    p = stop + 1;
    if (*stop == '>') {
        endStartTag();
        goto text;
    }
    if (*stop == '/') {
        goto tagSlash;
    }
    goto tagSpace;
}

tagSpace:
    // White space came: an attribute may follow.
    p = skipWhite(p, end);
    if (p == end) {
        return suspend(State::kTagSpace);
    }
    if (is(*p, kLetter)) {
        goto attributeName; // the name begins with this letter
    }
    goto afterValue;

afterValue:
    if (p == end) {
        return suspend(State::kAfterValue);
    }
    switch (*p++) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        goto tagSpace;
    case '/':
        goto tagSlash;
    case '>':
        endStartTag();
        goto text;
    default:
        return fail(chunk, p - 1);
    }

tagSlash:
    if (p == end) {
        return suspend(State::kTagSlash);
    }
    if (*p != '>') {
        return fail(chunk, p);
    }
    endStartTag();
    if (!closeElement({})) {
        return fail(chunk, p);
    }
    ++p;
    if (m_stopped) {
        m_endedAt = p - 1;
        return false;
    }
    goto text;

endTagOpen:
    if (p == end) {
        return suspend(State::kEndTagOpen);
    }
    if (!is(*p, kLetter)) {
        return fail(chunk, p);
    }
    goto endTagName; // the name begins with this letter

endTagName : {
    const char* stop = findClass(p, end, kEndsEndTagName);
    if (stop == end) {
        keepInToken(p, end);
        return suspend(State::kEndTagName);
    }
    if (*stop != '>') {
        keepInToken(p, stop);
        p = stop + 1;
        goto endTagSpace;
    }
    if (!closeElement(takeToken(p, stop))) {
        return fail(chunk, stop);
    }
    m_token.clear();
    p = stop + 1;
    if (m_stopped) {
        m_endedAt = p - 1;
        return false;
    }
    goto text;
}

endTagSpace:
    p = skipWhite(p, end);
    if (p == end) {
        return suspend(State::kEndTagSpace);
    }
    if (*p != '>' || !closeElement(m_token)) {
        return fail(chunk, p);
    }
    m_token.clear();
    ++p;
    if (m_stopped) {
        m_endedAt = p - 1;
        return false;
    }
    goto text;

declaration : {
    const char* stop = findByte(p, end, '>');
    if (stop == nullptr) {
        return suspend(State::kDeclaration);
    }
    p = stop + 1;
    goto text;
}

comment : {
    const char* stop = findByte(p, end, '-');
    if (stop == nullptr) {
        return suspend(State::kComment);
    }
    p = stop + 1;
    goto commentDash;
}

commentDash:
    if (p == end) {
        return suspend(State::kCommentDash);
    }
    if (*p++ == '-') {
        goto commentDashes;
    }
    goto comment;

commentDashes:
    if (p == end) {
        return suspend(State::kCommentDashes);
    }
    switch (*p++) {
    case '>':
        goto text;
    case '-':
        goto commentDash; // a third "-" counts as the first of two again (see NOTE 1)
    default:
        goto comment;
    }

attributeName : {
    const char* stop = findClass(p, end, kEndsAttributeName);
    if (stop == end) {
        keepInToken(p, end);
        return suspend(State::kAttributeName);
    }
    if (*stop != '=') {
        keepInToken(p, stop);
        p = stop + 1;
        goto attributeSpace;
    }
    const std::string_view name = takeToken(p, stop);
    m_attributeName = {internName(name), name.size()};
    m_token.clear();
    p = stop + 1;
    goto attributeEquals;
}

attributeSpace:
    p = skipWhite(p, end);
    if (p == end) {
        return suspend(State::kAttributeSpace);
    }
    if (*p != '=') {
        return fail(chunk, p);
    }
    m_attributeName = {internName(m_token), m_token.size()};
    m_token.clear();
    ++p;
    goto attributeEquals;

attributeEquals:
    p = skipWhite(p, end);
    if (p == end) {
        return suspend(State::kAttributeEquals);
    }
    if (*p == '"') {
        m_state = State::kDoubleQuoted;
    } else if (*p == '\'') {
        m_state = State::kSingleQuoted;
    } else {
        return fail(chunk, p);
    }
    ++p;
    goto value;

value : {
    // m_state tells which quote ends the value.
    const char* stop = findByte(p, end, m_state == State::kDoubleQuoted ? '"' : '\'');
    if (stop == nullptr) {
        keepInToken(p, end);
        return true;
    }
    const std::string_view text = takeToken(p, stop);
    m_attributes.emplace_back(m_attributeName, std::string_view(m_arena.copyText(text), text.size()));
    m_token.clear();
    p = stop + 1;
    goto afterValue;
}
}

bool CXMLENVParser::fail(const char* chunk, const char* failing)
{
    m_endedAt = failing;
    // The traceback stays within the 512 bytes the failing one was read with.
    const auto offset = static_cast<std::size_t>(failing - chunk);
    const char* block = chunk + offset / kChunkSize * kChunkSize;
    const std::string character = printable(failing, 1);
    g_trace.line(TCSI::kTraceError, "CXMLENVParser::parseChar(): Error at char: ", character.c_str(),
                 " in following traceback:");
    const char* start = std::max(block, failing - std::min<std::size_t>(kTracebackLength, offset));
    const std::string context = printable(start, static_cast<std::size_t>(failing + 1 - start));
    g_trace.line(TCSI::kTraceError, context.c_str());
    return false;
}

} // namespace SERI

// NOTE 1: The grammar the parser reads. Between tags, "<" starts a tag; a piece of text that
// starts with the quote character '"' runs to the next '"' and may hold "<", and the piece
// goes on after it; a quote later in a piece is an ordinary byte. Leading white space of each
// piece is dropped and the pieces of an element around its children are joined. After "<", a
// letter starts an element whose name runs to white space, "/" or ">"; "/" starts an end tag
// whose name (a letter first) runs to white space or ">", and only white space may follow it
// before ">"; "?" starts a declaration that runs to the next ">"; "!" starts a comment that runs
// to "-->", where a "-" after two counts as the first of two again (so "--->" does not end it).
// In a start tag, attributes follow white space: a name that starts with a letter and runs to
// white space or "=", white space, "=", white space, and a value in double or single quotes that
// runs to the next quote of its kind; the next attribute needs white space before it. "/>" closes
// the element at once. An end tag's name must equal the start tag's exactly. Text before the top
// element and after it is dropped; a second top element fails the parse.
