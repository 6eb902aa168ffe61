#include "serialisation/SERI/CXMLENVParser.h"

#include "framework/BTI/ITypedReader.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/SeriTrace.h"

#include <algorithm>
#include <cstdio>

namespace SERI {

namespace {

constexpr std::size_t kChunkSize = 512;
constexpr std::size_t kTracebackLength = 200;

// The state graph (see NOTE 1).
enum NodeId {
    C1, C2, C3, C4, C5, C6,
    T1, T2, T3, T4, T5, T6,
    E1, E2, E3, E4, E5,
    P1, P2, P3,
    M1, M2, M3, M4, M5,
    A1, A2, A3, A4, A5,
    Q1, Q2, Q3, Q4,
    R1, R2, R3, R4,
    X1, X2, X3,
    kNodeCount,
    kNone = -1,
};

enum CharClass { kLiteral, kLetter, kAny, kWhite };

enum Action {
    kNothing = 0,
    kNewElement = 1,
    kCloseElement = 2,
    kAppendName = 3,
    kTokenToName = 4,
    kTextChar = 5,
    kTokenToText = 6,
    kNewAttribute = 7,
    kValueDone = 8,
    kAppendAttributeName = 9,
    kTokenToAttributeName = 10,
    kAppendValue = 11,
    kStartEndName = 12,
    kAppendEndName = 13,
    kNoMatch = 14,
};

struct Node {
    CharClass charClass;
    char literal;
    int action;
    int next;
    int alternative;
};

constexpr Node kGraph[kNodeCount] = {
    /* C1 */ {kWhite, 0, kTextChar, kNone, C2},
    /* C2 */ {kLiteral, '"', kTextChar, C3, C5},
    /* C3 */ {kAny, 0, kTextChar, C4, kNone},
    /* C4 */ {kLiteral, '"', kTextChar, C1, kNone},
    /* C5 */ {kAny, 0, kTextChar, C6, kNone},
    /* C6 */ {kLiteral, '<', kTokenToText, T1, kNone},
    /* T1 */ {kLetter, 0, kNewElement, T2, E1},
    /* T2 */ {kAny, 0, kAppendName, T3, kNone},
    /* T3 */ {kWhite, 0, kTokenToName, A1, T4},
    /* T4 */ {kLiteral, '/', kTokenToName, T5, T6},
    /* T5 */ {kLiteral, '>', kCloseElement, kNone, kNone},
    /* T6 */ {kLiteral, '>', kTokenToName, kNone, kNone},
    /* E1 */ {kLiteral, '/', kNothing, E2, P1},
    /* E2 */ {kLetter, 0, kStartEndName, E3, kNone},
    /* E3 */ {kAny, 0, kAppendEndName, E4, kNone},
    /* E4 */ {kWhite, 0, kNothing, kNone, E5},
    /* E5 */ {kLiteral, '>', kCloseElement, kNone, kNone},
    /* P1 */ {kLiteral, '?', kNothing, P2, M1},
    /* P2 */ {kAny, 0, kNothing, P3, kNone},
    /* P3 */ {kLiteral, '>', kNothing, kNone, kNone},
    /* M1 */ {kLiteral, '!', kNothing, M2, kNone},
    /* M2 */ {kAny, 0, kNothing, M3, kNone},
    /* M3 */ {kLiteral, '-', kNothing, M4, kNone},
    /* M4 */ {kLiteral, '-', kNothing, M5, M2},
    /* M5 */ {kLiteral, '>', kNothing, kNone, M2},
    /* A1 */ {kLetter, 0, kNewAttribute, A2, kNone},
    /* A2 */ {kAny, 0, kAppendAttributeName, A3, kNone},
    /* A3 */ {kWhite, 0, kNothing, kNone, A4},
    /* A4 */ {kLiteral, '=', kTokenToAttributeName, A5, kNone},
    /* A5 */ {kWhite, 0, kNothing, kNone, Q1},
    /* Q1 */ {kLiteral, '"', kNothing, Q2, R1},
    /* Q2 */ {kAny, 0, kAppendValue, Q3, kNone},
    /* Q3 */ {kLiteral, '"', kValueDone, Q4, kNone},
    /* Q4 */ {kWhite, 0, kNothing, A1, X1},
    /* R1 */ {kLiteral, '\'', kNothing, R2, kNone},
    /* R2 */ {kAny, 0, kAppendValue, R3, kNone},
    /* R3 */ {kLiteral, '\'', kValueDone, R4, kNone},
    /* R4 */ {kWhite, 0, kNothing, A1, X1},
    /* X1 */ {kLiteral, '/', kNothing, X2, X3},
    /* X2 */ {kLiteral, '>', kCloseElement, kNone, kNone},
    /* X3 */ {kLiteral, '>', kNothing, kNone, kNone},
};

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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
    for (std::size_t offset = 0; data != nullptr && offset < length; offset += kChunkSize) {
        if (!feed(data + offset, std::min(kChunkSize, length - offset))) {
            break;
        }
    }
    return finish();
}

void CXMLENVParser::begin()
{
    m_stack.clear();
    m_root.reset();
    m_orphan.reset();
    m_attribute.reset();
    m_token.clear();
    m_whiteSeen = false;
    m_node = C1;
}

bool CXMLENVParser::feed(const char* chunk, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        const Step step = parseChar(chunk[i]);
        if (step == Step::kGoOn) {
            continue;
        }
        if (step == Step::kFail) {
            traceFailure(chunk, i);
        }
        return false;
    }
    return true;
}

CXMLENVElement* CXMLENVParser::finish()
{
    m_orphan.reset();
    if (!m_stack.empty()) {
        traceText(TCSI::kTraceError, "CXMLENVParser::parse(). Error");
        m_stack.clear();
        m_root.reset();
    }
    return m_root.get();
}

CXMLENVParser::Move CXMLENVParser::tryNode(int id, char c)
{
    for (;;) {
        const Node& node = kGraph[id];
        switch (node.charClass) {
        case kLiteral:
            if (c == node.literal) {
                return {node.action, node.next};
            }
            break;
        case kLetter:
            if (isLetter(c)) {
                return {node.action, node.next};
            }
            break;
        case kAny:
            if (node.next != kNone) {
                const Move ahead = tryNode(node.next, c);
                if (ahead.action != kNoMatch) {
                    return ahead;
                }
            }
            return {node.action, id};
        case kWhite: {
            if (isWhite(c)) {
                m_whiteSeen = true;
                return {node.action, id};
            }
            const bool whiteBefore = m_whiteSeen;
            m_whiteSeen = false;
            if (whiteBefore && node.next != kNone) {
                const Move ahead = tryNode(node.next, c);
                if (ahead.action != kNoMatch) {
                    return ahead;
                }
            }
            break;
        }
        }
        if (node.alternative == kNone) {
            return {kNoMatch, kNone};
        }
        id = node.alternative;
    }
}

CXMLENVParser::Step CXMLENVParser::parseChar(char c)
{
    const Move move = tryNode(m_node, c);
    m_node = move.node == kNone ? C1 : move.node;
    CXMLENVElement* element = current();
    switch (move.action) {
    case kNothing:
        break;
    case kNewElement:
        return newElement(c);
    case kCloseElement:
        return closeElement();
    case kAppendName:
    case kAppendAttributeName:
    case kAppendValue:
    case kAppendEndName:
        m_token += c;
        break;
    case kTokenToName:
        if (element != nullptr) {
            element->appendName(m_token);
        }
        m_token.clear();
        break;
    case kTextChar:
        if (element != nullptr && (!isWhite(c) || !m_token.empty())) {
            m_token += c;
        }
        break;
    case kTokenToText:
        if (element != nullptr) {
            element->appendText(m_token);
        }
        m_token.clear();
        break;
    case kNewAttribute:
        if (!m_attribute) {
            m_attribute.emplace();
            m_token.assign(1, c);
        }
        break;
    case kValueDone:
        if (m_attribute) {
            m_attribute->appendValue(m_token);
            if (element != nullptr) {
                element->addAttribute(std::move(*m_attribute));
            }
            m_attribute.reset();
        }
        m_token.clear();
        break;
    case kTokenToAttributeName:
        if (m_attribute) {
            m_attribute->appendName(m_token);
        }
        m_token.clear();
        break;
    case kStartEndName:
        m_token.assign(1, c);
        break;
    default:
        return Step::kFail;
    }
    return Step::kGoOn;
}

CXMLENVParser::Step CXMLENVParser::newElement(char c)
{
    auto made = std::make_unique<CXMLENVElement>();
    CXMLENVElement* element = made.get();
    Step step = Step::kGoOn;
    if (m_root == nullptr) {
        m_root = std::move(made);
    } else if (m_stack.empty()) {
        traceText(TCSI::kTraceError, "CXMLENVParser:: More than one Top-Element");
        m_orphan = std::move(made);
        step = Step::kFail;
    } else {
        m_stack.back()->addChild(std::move(made));
    }
    m_stack.push_back(element);
    m_token.assign(1, c);
    return step;
}

CXMLENVParser::Step CXMLENVParser::closeElement()
{
    if (m_stack.empty()) {
        traceText(TCSI::kTraceError, "CXMLENVParser: Unbalanced Elements");
        return Step::kFail;
    }
    CXMLENVElement* element = m_stack.back();
    if (!m_token.empty() && m_token != element->getName()) {
        const std::string begin = element->getName();
        traceText(TCSI::kTraceError, "CXMLENVParser: Begin-End-Tag mismatch. Begin: ", begin.c_str(), " End: ",
                  m_token.c_str());
        m_stack.pop_back();
        return Step::kFail;
    }
    if (!m_stopElement.empty() && m_stopElement == element->getName()) {
        m_stack.clear();
        return Step::kStop;
    }
    m_stack.pop_back();
    m_token.clear();
    return Step::kGoOn;
}

void CXMLENVParser::traceFailure(const char* chunk, std::size_t failing) const
{
    const std::string character = printable(chunk + failing, 1);
    traceText(TCSI::kTraceError, "CXMLENVParser::parseChar(): Error at char: ", character.c_str(),
              " in following traceback:");
    const std::size_t start = failing > kTracebackLength ? failing - kTracebackLength : 0;
    const std::string context = printable(chunk + start, failing + 1 - start);
    traceText(TCSI::kTraceError, context.c_str());
}

} // namespace SERI

// NOTE 1: Each node has a character class, an action, a next node and an alternative node.
// Trying a node: a literal or letter node that takes the character gives its action and its
// next node. An "any" node first tries its next node as a look-ahead and takes that result when
// it matches; otherwise it gives its own action and the machine stays on it. A white-space node
// that takes the character sets the white-space flag and stays; on another character it clears
// the flag and, when the flag was set, tries its next node. A node that does not match passes
// the character to its alternative; without one the result is "no match" (action 14). When the
// node to go to is none, the machine returns to C1. So "<" starts a tag, a letter after it an
// element, "/" an end tag, "?" a declaration up to ">", "!" a comment up to "-->"; text between
// tags belongs to the open element, and a text piece that starts with a double quote runs to the
// next one and may hold "<".
