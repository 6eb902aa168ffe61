// The XMLENV parser and the element search against plain models of what they do: the parser
// against an interpreter of the state graph that defines the document form (each node a byte
// class, an action, a next and an alternative node, walked once per byte), the search against a
// scan of all children from the first on. Random documents made of the pieces that matter to the
// form, and random searches, must give the same trees, traces and elements.
#include "framework/BTI/TextUtilities.h"
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CXMLENVParser.h"
#include "serialisation/SERI/tests/TextIoTestSupport.h"
#include "serialisation/SERI/tests/XmlenvDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using SERI::CXMLENVElement;
using SERI::CXMLENVParser;

// ---- The model of the parser -------------------------------------------------------------

struct ModelElement {
    // Appended from the token when the name ends; until then the element is already in the tree
    // with an empty name.
    std::string name;
    std::string text;
    // One flat string is enough, because the model's attributes are only ever dumped. Each entry
    // ends in a comma, and dumpModel() cuts off the last one.
    std::string attributes; // "name=value," each
    // Each child has its own allocation, so the plain pointers on the parser's stack stay valid
    // when this vector grows.
    std::vector<std::unique_ptr<ModelElement>> children;
};

// Must give the same form as seritest::dumpXmlenvTree(), since the tests compare the two strings.
// An element a with the attribute x=1 and an empty child b gives a(x=1){b} in both.
std::string dumpModel(const ModelElement* element)
{
    if (element == nullptr) {
        return "none";
    }
    std::string text = element->name;
    if (!element->attributes.empty()) {
        text += "(" + element->attributes.substr(0, element->attributes.size() - 1) + ")";
    }
    if (!element->text.empty()) {
        text += "\"" + element->text + "\"";
    }
    if (!element->children.empty()) {
        text += "{";
        for (const auto& child : element->children) {
            text += dumpModel(child.get()) + ",";
        }
        // Turns the comma after the last child into the closing brace.
        text.back() = '}';
    }
    return text;
}

// kLit matches the one byte of the node and kLet an ASCII letter, each once. kAny takes bytes
// until its next node matches, possibly none, and kWs repeats over white space.
enum Cls { kLit, kLet, kAny, kWs };
// clang-format off
enum Act { kNothing, kNew, kClose, kAppend, kToName, kTextChar, kToText, kNewAttr, kValueDone, kToAttrName, kStartEnd, kNoMatch };
// The identifiers index kGraph, so their order must be that of its rows; kNodes comes behind the
// last node and gives the size. The C group reads content, T a start tag, E an end tag, P and M
// the forms that begin with ? and !, A an attribute, Q and R its quoted value, and X the end of a
// start tag with attributes.
enum { C1, C2, C3, C4, C5, C6, T1, T2, T3, T4, T5, T6, E1, E2, E3, E4, E5, P1, P2, P3, M1, M2, M3, M4, M5,
       A1, A2, A3, A4, A5, Q1, Q2, Q3, Q4, R1, R2, R3, R4, X1, X2, X3, kNodes, kNone = -1 };
// clang-format on
struct Node {
    // The literal counts for kLit only. next is where to go on after a match, alternative is the
    // node to try with the same byte when this one does not match. A next of kNone leads back to
    // content at C1.
    Cls cls;
    char literal;
    Act action;
    int next;
    int alternative;
};
// clang-format off
const Node kGraph[kNodes] = {
    {kWs, 0, kTextChar, kNone, C2}, {kLit, '"', kTextChar, C3, C5}, {kAny, 0, kTextChar, C4, kNone},
    {kLit, '"', kTextChar, C1, kNone}, {kAny, 0, kTextChar, C6, kNone}, {kLit, '<', kToText, T1, kNone},
    {kLet, 0, kNew, T2, E1}, {kAny, 0, kAppend, T3, kNone}, {kWs, 0, kToName, A1, T4},
    {kLit, '/', kToName, T5, T6}, {kLit, '>', kClose, kNone, kNone}, {kLit, '>', kToName, kNone, kNone},
    {kLit, '/', kNothing, E2, P1}, {kLet, 0, kStartEnd, E3, kNone}, {kAny, 0, kAppend, E4, kNone},
    {kWs, 0, kNothing, kNone, E5}, {kLit, '>', kClose, kNone, kNone},
    {kLit, '?', kNothing, P2, M1}, {kAny, 0, kNothing, P3, kNone}, {kLit, '>', kNothing, kNone, kNone},
    {kLit, '!', kNothing, M2, kNone}, {kAny, 0, kNothing, M3, kNone}, {kLit, '-', kNothing, M4, kNone},
    {kLit, '-', kNothing, M5, M2}, {kLit, '>', kNothing, kNone, M2},
    {kLet, 0, kNewAttr, A2, kNone}, {kAny, 0, kAppend, A3, kNone}, {kWs, 0, kNothing, kNone, A4},
    {kLit, '=', kToAttrName, A5, kNone}, {kWs, 0, kNothing, kNone, Q1},
    {kLit, '"', kNothing, Q2, R1}, {kAny, 0, kAppend, Q3, kNone}, {kLit, '"', kValueDone, Q4, kNone},
    {kWs, 0, kNothing, A1, X1},
    {kLit, '\'', kNothing, R2, kNone}, {kAny, 0, kAppend, R3, kNone}, {kLit, '\'', kValueDone, R4, kNone},
    {kWs, 0, kNothing, A1, X1},
    {kLit, '/', kNothing, X2, X3}, {kLit, '>', kClose, kNone, kNone}, {kLit, '>', kNothing, kNone, kNone},
};
// clang-format on

bool white(char c)
{
    // A fixed list that does not depend on the locale. Bytes from 0x80 on are neither white space
    // here nor letters below, also where char is signed.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What a trace line shows of a text: up to its first zero byte.
std::string shown(const std::string& text)
{
    // Without a zero byte find() gives npos and the whole text is kept. A name can hold a zero
    // byte, because one of the pieces is just that byte.
    return text.substr(0, text.find('\0'));
}

// Takes a length, since the text may hold zero bytes, which come out as \x00. The expected trace
// lines are built with it, so its form has to agree with that of the parser's trace.
std::string escaped(const char* text, std::size_t length)
{
    std::string result;
    for (std::size_t i = 0; i < length; ++i) {
        // Without the cast a negative char would be widened with its sign, and 0xC3 would print
        // with more than two digits.
        const auto c = static_cast<unsigned char>(text[i]);
        char code[8];
        if (c == '\r') {
            result += "\\r";
        } else if (c == '\n') {
            result += "\\n";
        } else if (c == '\t') {
            result += "\\t";
        } else if (c < 32 || c >= 127) {
            std::snprintf(code, sizeof code, "\\x%02X", c);
            result += code;
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

class ModelParser {
public:
    // An empty stop means that no element stops the parse. The chunk must be above zero, or the
    // loop in parse() would not advance; it changes the traceback text but not the tree.
    ModelParser(std::string stop, std::size_t chunk) : m_stop(std::move(stop)), m_chunk(chunk) {}

    // The tree's dump and the trace texts the parse writes.
    std::pair<std::string, std::vector<std::string>> parse(const std::string& document)
    {
        for (std::size_t offset = 0; offset < document.size(); offset += m_chunk) {
            const std::size_t length = std::min(m_chunk, document.size() - offset);
            // A stop and a failure both end the input here, and the stack tells them apart
            // afterwards.
            if (!feed(document.data() + offset, length)) {
                break;
            }
        }
        // Elements are still open, because the text ended early or a failure struck inside them,
        // so the whole tree is dropped. A stop has cleared the stack before and keeps its tree,
        // even with open parents.
        if (!m_stack.empty()) {
            m_traces.push_back("CXMLENVParser::parse(). Error");
            m_root.reset();
        }
        return {dumpModel(m_root.get()), m_traces};
    }

private:
    enum Step { kGoOn, kStop, kFail };

    // Finds what the current byte does and at which node the next byte starts. It follows the
    // alternatives in the loop and looks ahead into a next node by recursion. A result with the
    // node's own id means that the node stays current.
    std::pair<Act, int> tryNode(int id, char c)
    {
        for (;;) {
            const Node& node = kGraph[id];
            if ((node.cls == kLit && c == node.literal) || (node.cls == kLet && letter(c))) {
                return {node.action, node.next};
            }
            // The next node is asked first, so a run ends as soon as something behind it matches.
            // In a tag name a slash, a greater sign or white space thus ends the name, and other
            // bytes extend it.
            if (node.cls == kAny) {
                if (node.next != kNone) {
                    const auto ahead = tryNode(node.next, c);
                    if (ahead.first != kNoMatch) {
                        return ahead;
                    }
                }
                return {node.action, id};
            }
            if (node.cls == kWs) {
                if (white(c)) {
                    // Remembers that white space was seen, for the first other byte, which arrives
                    // in a later call and perhaps in a later chunk.
                    m_white = true;
                    return {node.action, id};
                }
                const bool before = m_white;
                m_white = false;
                // The next node counts only after at least one white byte. Two attributes with no
                // space between them, as in x="1"y="2", therefore fail: at the y no white space
                // was seen, and the alternatives accept just a slash or a greater sign.
                if (before && node.next != kNone) {
                    const auto ahead = tryNode(node.next, c);
                    if (ahead.first != kNoMatch) {
                        return ahead;
                    }
                }
            }
            // No alternative is left, so the byte has no place in the form here.
            if (node.alternative == kNone) {
                return {kNoMatch, kNone};
            }
            id = node.alternative;
        }
    }

    bool feed(const char* chunk, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i) {
            const Step step = parseChar(chunk[i]);
            if (step == kGoOn) {
                continue;
            }
            if (step == kFail) {
                // Follows the message of the tree check, if there was one, so such a failure gives
                // two texts before the traceback.
                m_traces.push_back("CXMLENVParser::parseChar(): Error at char: " + escaped(chunk + i, 1) +
                                   " in following traceback:");
                // The traceback shows at most 200 bytes before the failing one and never reaches
                // into an earlier chunk. This is why model and parser must work with the same
                // chunk size.
                const std::size_t start = i > 200 ? i - 200 : 0;
                m_traces.push_back(escaped(chunk + start, i + 1 - start));
            }
            return false;
        }
        return true;
    }

    Step parseChar(char c)
    {
        const auto [action, node] = tryNode(m_node, c);
        // The node is set before the action runs. kNone, the end of a tag, comment or declaration,
        // puts the model back into content.
        m_node = node == kNone ? C1 : node;
        // The innermost open element, or null outside the tree. For kNew it is the parent of the
        // new element.
        ModelElement* element = m_stack.empty() ? nullptr : m_stack.back();
        switch (action) {
        case kNothing:
            return kGoOn;
        case kNew: {
            auto made = std::make_unique<ModelElement>();
            ModelElement* raw = made.get();
            Step step = kGoOn;
            if (m_root == nullptr) {
                m_root = std::move(made);
            } else if (m_stack.empty()) {
                // A second top element fails. m_orphan keeps it alive for the pointer pushed
                // below, and that push leaves the stack filled, so parse() also drops the first
                // tree.
                m_traces.push_back("CXMLENVParser:: More than one Top-Element");
                m_orphan = std::move(made);
                step = kFail;
            } else {
                element->children.push_back(std::move(made));
            }
            m_stack.push_back(raw);
            // The byte that opened the element is the first letter of its name.
            m_token.assign(1, c);
            return step;
        }
        case kClose:
            return close();
        case kAppend:
            m_token += c;
            return kGoOn;
        case kToName:
            // May run twice for one tag: with a space before the closing slash it runs at the
            // space and again at the slash. The token is empty the second time, so appending adds
            // nothing.
            element->name += m_token;
            m_token.clear();
            return kGoOn;
        case kTextChar:
            // Outside any element text is dropped. White space is kept only once the token has
            // begun, so "  3 " in an element gives "3 ". Quotes are kept as part of the text.
            if (element != nullptr && (!white(c) || !m_token.empty())) {
                m_token += c;
            }
            return kGoOn;
        case kToText:
            if (element != nullptr) {
                // Appends, so text before and after a child joins: x, a child and y give the text
                // xy. A comment between them does the same.
                element->text += m_token;
            }
            m_token.clear();
            return kGoOn;
        case kNewAttr:
            m_token.assign(1, c);
            return kGoOn;
        case kToAttrName:
            // The name is set aside because the token is needed for the value next.
            m_attributeName = m_token;
            m_token.clear();
            return kGoOn;
        case kValueDone:
            // element is not null here: values are reached only through a start tag, whose kNew
            // has put the element on the stack.
            element->attributes += m_attributeName + "=" + m_token + ",";
            m_token.clear();
            return kGoOn;
        case kStartEnd:
            // Collects the name of the end tag, which close() compares with the open element.
            m_token.assign(1, c);
            return kGoOn;
        case kNoMatch:
            return kFail;
        }
        return kFail;
    }

    Step close()
    {
        // An end tag with nothing open. The tree read so far stays, since the stack is empty.
        if (m_stack.empty()) {
            m_traces.push_back("CXMLENVParser: Unbalanced Elements");
            return kFail;
        }
        ModelElement* element = m_stack.back();
        // An empty token means that the element was closed by a slash in its own start tag, so
        // there is no second name to compare. The comparison respects letter case: a closed by A
        // is a mismatch.
        if (!m_token.empty() && m_token != element->name) {
            m_traces.push_back("CXMLENVParser: Begin-End-Tag mismatch. Begin: " + shown(element->name) +
                               " End: " + shown(m_token));
            // The element is popped before the failure. If it was the top element, the stack is
            // empty and parse() still returns the tree; with a parent left open the tree is
            // dropped.
            m_stack.pop_back();
            return kFail;
        }
        if (!m_stop.empty() && m_stop == element->name) {
            // Clears the open parents too, so parse() does not take them for unclosed elements.
            m_stack.clear();
            return kStop;
        }
        m_stack.pop_back();
        // Otherwise the name from the end tag would begin the parent's next text.
        m_token.clear();
        return kGoOn;
    }

    std::string m_stop;
    std::size_t m_chunk;
    // This and the members below outlive a chunk, so a name, a value or a run of white space may
    // cross from one chunk into the next.
    bool m_white = false;
    int m_node = C1;
    std::string m_token;
    std::string m_attributeName;
    std::unique_ptr<ModelElement> m_root;
    std::unique_ptr<ModelElement> m_orphan;
    // Open elements from the outermost to the innermost; m_root or m_orphan owns them.
    std::vector<ModelElement*> m_stack;
    std::vector<std::string> m_traces;
};

// Pieces that documents are made of: tags, attribute forms, text with and without quotes,
// comments, declarations, and the bytes where the form branches, one by one.
const char* const kPieces[] = {
    // clang-format off
    "<a>", "</a>", "<b>", "</b>", "<a/>", "<b />", "<A>", "</A>", "<ab x=\"1\">", "</ab>", "<a y='2' z=\"\">",
    "<b\tq = \"v\" />", "<a x=\"1\"y=\"2\">", "<!-- c -->", "<!--->", "<?xml v?>", "</a >", "</b\r\n>",
    "text", " t ", "\"q<\"", "\"", "'", "<", ">", "/", "=", "?", "!", "-", "--", "-->", " ", "\r\n", "\t", "a", "B",
    "1", "x", "\xC3\xA9", "\0", "\x01", "<e>3 </e>", "<e>\"s\" t</e>",
    // clang-format on
};

// Joins 1 to 40 pieces at random, with no care for balance, so failures are exercised along with
// trees. No piece is an empty string, so a zero first byte marks the zero byte piece and no other.
std::string randomDocument(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> pieceCount(1, 40);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    std::string document;
    const std::size_t count = pieceCount(random);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = pick(random);
        // The zero byte piece is one byte long; strlen would make it none.
        if (kPieces[index][0] == '\0') {
            document += '\0';
        } else {
            document += kPieces[index];
        }
    }
    return document;
}

// The trace lines of a parse, each expected text found in its line, in order.
void expectTraces(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    // A different count is fatal, but the ASSERT leaves only this function; the tests therefore
    // ask HasFatalFailure() after the call.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i] << " lacks " << expected[i];
    }
}

TEST(XmlenvParserModel, RandomDocumentsParseAsTheStateGraphReadsThem)
{
    // The fixed seed repeats the same documents on each run with the same standard library. The
    // distributions may give other values in another library.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> stopPick(0, 3);
    // The empty string sets no stop. The others are names that occur in the pieces, also nested,
    // so a parse can stop inside open parents.
    const char* const stops[] = {"", "a", "b", "e"};
    for (int round = 0; round < 4000; ++round) {
        const std::string document = randomDocument(random);
        const std::string stop = stops[stopPick(random)];
        SCOPED_TRACE(escaped(document.data(), document.size()) + " stop " + stop);

        // Parsing from memory has to be modelled with chunks of 512 bytes, since the start of the
        // traceback depends on it.
        ModelParser model(stop, 512);
        const auto [tree, traces] = model.parse(document);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CXMLENVParser parser;
        parser.setStopElement(stop);
        // A missing tree is "none" on both sides, so failed parses compare like the others.
        ASSERT_EQ(seritest::dumpXmlenvTree(parser.parse(document.data(), document.size())), tree);
        expectTraces(trace.lines(), traces);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(XmlenvParserModel, ChunksOfAnySizeParseAsTheStateGraphReadsThem)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> blockPick(1, 9);
    for (int round = 0; round < 1500; ++round) {
        // Long documents, so that runs of names, texts and values cross the chunks.
        std::string document;
        for (int part = 0; part < 6; ++part) {
            document += randomDocument(random);
        }
        // Blocks of 1 to 9 bytes cut through tags, names and quoted values alike.
        const std::int32_t block = blockPick(random);
        SCOPED_TRACE(escaped(document.data(), document.size()) + " block " + std::to_string(block));

        // The same size as the reader's blocks. With a block of 1 the traceback holds the failing
        // byte alone.
        ModelParser model("", static_cast<std::size_t>(block));
        const auto [tree, traces] = model.parse(document);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        seritest::TextReader reader(document, block);
        CXMLENVParser parser;
        ASSERT_EQ(seritest::dumpXmlenvTree(parser.parse(reader)), tree);
        expectTraces(trace.lines(), traces);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// ---- The model of the search -------------------------------------------------------------

bool matches(const CXMLENVElement* element, const char* name)
{
    // A consumed element is passed over, and letter case does not count, so KEY finds key.
    return !element->isConsumed() && BTI::equalsIgnoreCase(element->getName().data(), name);
}

const CXMLENVElement* directModel(const CXMLENVElement* element, const char* name)
{
    for (const CXMLENVElement* child : element->getChildren()) {
        if (matches(child, name)) {
            return child;
        }
    }
    return nullptr;
}

// The first direct child that matches; else, depth first, each child not consumed searched the
// same way.
const CXMLENVElement* findModel(const CXMLENVElement* element, const char* name)
{
    // Direct children come before anything deeper, even if the deeper one stands first in the
    // text. Searching a from r in r{b{a},a} gives the second a. The starting element itself is not
    // tested, not even for being consumed.
    if (const CXMLENVElement* found = directModel(element, name)) {
        return found;
    }
    for (const CXMLENVElement* child : element->getChildren()) {
        // A consumed child hides everything below it as well.
        if (child->isConsumed()) {
            continue;
        }
        // Goes to the bottom of one child before the next is looked at. In r{b{e{a}},b{a}} the a
        // in the first b is found, although the other lies higher.
        if (const CXMLENVElement* found = findModel(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A random tree of a few levels whose names repeat in several letter cases.
std::string randomTree(std::mt19937& random, int depth)
{
    const char* const names[] = {"a", "A", "b", "e", "E", "key"};
    std::uniform_int_distribution<int> namePick(0, 5);
    // At depth 0 the only choice is no children, which ends the recursion. Depth 3 gives at most 1
    // + 6 + 36 + 216 = 259 elements.
    std::uniform_int_distribution<int> fanOut(0, depth > 0 ? 6 : 0);
    const std::string name = names[namePick(random)];
    std::string text = "<" + name + ">";
    for (int children = fanOut(random); children > 0; --children) {
        text += randomTree(random, depth - 1);
    }
    return text + "</" + name + ">";
}

// Lists the element itself first, so the result is never empty and the upper bound all.size() - 1
// below is valid.
void allElements(CXMLENVElement* element, std::vector<CXMLENVElement*>& all)
{
    all.push_back(element);
    for (CXMLENVElement* child : element->getChildren()) {
        allElements(child, all);
    }
}

TEST(XmlenvParserModel, RandomSearchesFindWhatAScanFromTheFirstChildFinds)
{
    std::mt19937 random(99);
    // B is searched for but occurs in the trees only as b, and none does not occur, so misses are
    // covered too.
    const char* const names[] = {"a", "A", "b", "B", "e", "KEY", "none"};
    std::uniform_int_distribution<int> namePick(0, 6);
    std::uniform_int_distribution<int> consumePick(0, 3);
    for (int round = 0; round < 600; ++round) {
        const std::string document =
            "<r>" + randomTree(random, 3) + randomTree(random, 3) + randomTree(random, 2) + "</r>";
        SCOPED_TRACE(document);
        CXMLENVParser parser;
        CXMLENVElement* root = parser.parse(document.data(), document.size());
        ASSERT_NE(root, nullptr);
        std::vector<CXMLENVElement*> all;
        allElements(root, all);
        std::uniform_int_distribution<std::size_t> elementPick(0, all.size() - 1);
        // Most searches start where the reader would, at the root or an element it took.
        for (int search = 0; search < 60; ++search) {
            // Each third search starts at a random element, which may be consumed already or lie
            // below a consumed one.
            CXMLENVElement* from = search % 3 == 0 ? all[elementPick(random)] : root;
            const char* name = names[namePick(random)];
            // Three of four searches on average consume what they find. The marks pile up over the
            // 60 searches, so later ones must step over more and more elements.
            const bool consume = consumePick(random) != 0;
            // The model has to look first, because findChild() may mark the element and the model
            // would then pass over it.
            const CXMLENVElement* expected = findModel(from, name);
            ASSERT_EQ(from->findChild(name, consume), expected) << "search " << search << " for " << name;
            if (expected != nullptr) {
                // The element was not consumed when the model chose it, so after a search that
                // does not consume it must still be free.
                EXPECT_EQ(expected->isConsumed(), consume);
            }
        }
    }
}

} // namespace
