#pragma once
// Turns XMLENV text into a tree of elements, one character at a time, driven by a fixed graph
// of state nodes shared by all parsers. It knows nothing of objects: it only checks that
// elements nest and that end tags match their start tags. Built per use, it may parse several
// documents in turn; each parse discards the previous tree. The tree is owned by the parser
// and valid until the next parse or the parser's end. Thread: its user's.
#include "serialisation/SERI/CXMLENVAttribute.h"
#include "serialisation/SERI/CXMLENVElement.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BTI {
class ITypedReader;
}
namespace FSAI {
class IReader;
}

namespace SERI {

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
    // The typed reader is read with readBlock, 512 characters at a time.
    CXMLENVElement* parse(BTI::ITypedReader& reader);
    // A file reader of the file-system service; a null reader parses nothing.
    CXMLENVElement* parse(FSAI::IReader* reader);
    CXMLENVElement* parse(const char* data, std::size_t length);

    // The root of the last parse, or null.
    CXMLENVElement* getRoot() const { return m_root.get(); }

private:
    enum class Step { kGoOn, kStop, kFail };
    struct Move {
        int action;
        int node;
    };

    void begin();
    // Feeds the characters of one chunk; false when parsing has ended (stop element or failure).
    bool feed(const char* chunk, std::size_t length);
    CXMLENVElement* finish();
    Move tryNode(int node, char c);
    Step parseChar(char c);
    Step newElement(char c);
    Step closeElement();
    CXMLENVElement* current() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    void traceFailure(const char* chunk, std::size_t failing) const;

    std::string m_stopElement;
    bool m_whiteSeen = false;
    std::string m_token;
    int m_node = 0;
    std::optional<CXMLENVAttribute> m_attribute;
    std::unique_ptr<CXMLENVElement> m_root;
    // A second top element: kept only until the failed parse discards it.
    std::unique_ptr<CXMLENVElement> m_orphan;
    std::vector<CXMLENVElement*> m_stack;
};

} // namespace SERI
