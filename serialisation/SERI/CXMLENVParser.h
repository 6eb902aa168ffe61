#pragma once
// Turns XMLENV text into a tree of elements in one pass over its bytes, taking runs of name,
// text and value bytes at a time. It knows nothing of objects: it only checks that elements nest
// and that end tags match their start tags. Built per use, it may parse several documents in
// turn; each parse discards the previous tree. The tree lives in storage of the parser's own and
// is valid until the next parse or the parser's end. Thread: its user's.
#include "serialisation/SERI/CXMLENVArena.h"
#include "serialisation/SERI/CXMLENVAttribute.h"
#include "serialisation/SERI/CXMLENVElement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BTI {
class ITypedReader;
}
namespace FSAI {
class IReader;
}

namespace SERI {

class CStringBufferReader;

class CXMLENVParser {
public:
    CXMLENVParser();
    ~CXMLENVParser();
    CXMLENVParser(const CXMLENVParser&) = delete;
    CXMLENVParser& operator=(const CXMLENVParser&) = delete;

    // Parsing ends after the first element of that name (letter case counts) is closed; the
    // tree read so far is the result. Empty (the default) reads the whole document.
    void setStopElement(const std::string& name) { m_stopElement = name; }

    // Each parses a whole document and answers its root element, or null when the document
    // had no element or an element was left open (a failure is traced on the SERI channel at
    // level Error; an empty document is no failure and is not traced).
    // The typed reader is read with readBlock, 512 characters at a time; the text of a
    // CStringBufferReader is parsed where it lies, and its cursor ends where reading in chunks
    // would have left it.
    CXMLENVElement* parse(BTI::ITypedReader& reader);
    // A file reader of the file-system service; a null reader parses nothing.
    CXMLENVElement* parse(FSAI::IReader* reader);
    CXMLENVElement* parse(const char* data, std::size_t length);

    // The root of the last parse, or null.
    CXMLENVElement* getRoot() const { return m_root; }

private:
    // Where in the document the next byte falls (see NOTE 1 in the .cpp).
    enum class State : std::uint8_t {
        kText,            // between tags, where a piece of text may begin
        kPlainText,       // in a piece of text that began with another byte than a quote
        kQuotedText,      // in a piece of text after its opening quote
        kTagOpen,         // after "<"
        kTagName,         // in the name of a start tag
        kTagSpace,        // after white space behind a start tag's name or an attribute
        kTagSlash,        // after "/" in a start tag
        kEndTagOpen,      // after "</"
        kEndTagName,      // in the name of an end tag
        kEndTagSpace,     // after white space behind an end tag's name
        kDeclaration,     // after "<?", up to ">"
        kComment,         // after "<!", up to "-->"
        kCommentDash,     // one "-" seen
        kCommentDashes,   // two "-" seen
        kAttributeName,   // in an attribute's name
        kAttributeSpace,  // after white space behind an attribute's name
        kAttributeEquals, // after "="
        kDoubleQuoted,    // in an attribute's value in double quotes
        kSingleQuoted,    // in an attribute's value in single quotes
        kAfterValue,      // right after an attribute's closing quote
    };
    // An element whose end tag has not come yet.
    struct Open {
        CXMLENVElement* element;
        // Its children are m_children from here on.
        std::size_t firstChild;
        // Its text continues in m_joinedText from here on once a second piece came; else npos.
        std::size_t joinedText;
    };
    // A name kept in the document's storage, to be shared by the elements that bear it.
    struct KnownName {
        const char* text = nullptr;
        std::size_t length = 0;
    };

    void begin();
    void parseInPlace(CStringBufferReader& reader);
    // Reads the bytes of one chunk; false when parsing has ended (stop element or failure).
    bool feed(const char* chunk, std::size_t length);
    bool suspend(State state)
    {
        m_state = state;
        return true;
    }
    CXMLENVElement* finish();
    // A failure at the byte at failing: traced with what comes before it in its chunk.
    bool fail(const char* chunk, const char* failing);

    bool newElement();
    void endStartTag();
    // Closes the innermost element; endName is the end tag's name, empty after "/>". Sets
    // m_stopped when the element was the stop element. False on a failure (traced).
    bool closeElement(std::string_view endName);
    // closeElement's failures and the stop element.
    bool closeElementSlowly(std::string_view endName);
    // Gives the innermost open element its children and joined text.
    void complete(Open& open);
    void addText(std::string_view piece);
    // The copy of a name in the document's storage, shared with earlier elements of that name.
    const char* internName(std::string_view name);
    // The token so far followed by the run from start to end, as one text.
    std::string_view takeToken(const char* start, const char* end);
    void keepInToken(const char* start, const char* end) { m_token.append(start, end); }
    CXMLENVElement* current() const { return m_open.empty() ? nullptr : m_open.back().element; }

    std::string m_stopElement;
    State m_state = State::kText;
    bool m_stopped = false;
    // The byte at which the last feed ended parsing (failure or stop element), or null.
    const char* m_endedAt = nullptr;
    // What has been read of a name, text or value that began in an earlier chunk.
    std::string m_token;
    CXMLENVArena m_arena;
    CXMLENVElement* m_root = nullptr;
    std::vector<Open> m_open;
    std::vector<CXMLENVElement*> m_children;
    std::string m_joinedText;
    // The attributes of the start tag being read, and the name of the one whose value comes next.
    std::vector<CXMLENVAttribute> m_attributes;
    std::string_view m_attributeName;
    // The names met last, by a hash of the name.
    std::array<KnownName, 64> m_knownNames{};
};

} // namespace SERI
