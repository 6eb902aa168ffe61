#include "serialisation/SERI/CXMLENVParser.h"

#include "serialisation/SERI/CStringBufferReader.h"

#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TextIoTestSupport.h"

#include "framework/OSSI/CountingAllocator.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/tests/XmlenvDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using SERI::CXMLENVElement;
using SERI::CXMLENVParser;
using seritest::anyLineHas;
using seritest::elementCount;

struct ParseCase {
    const char* document;
    const char* tree;
    std::vector<const char*> traces; // pieces expected in the trace, in any order; none: no trace
};

void expectParses(const ParseCase& c)
{
    SCOPED_TRACE(c.document);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CXMLENVParser parser;
    EXPECT_EQ(seritest::dumpXmlenvTree(parser.parse(c.document, std::strlen(c.document))), c.tree);
    const auto lines = trace.lines();
    if (c.traces.empty()) {
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
    for (const char* piece : c.traces) {
        EXPECT_TRUE(anyLineHas(lines, piece)) << piece;
    }
}

TEST(CXMLENVParser, BuildsTheElementTree)
{
    const ParseCase cases[] = {
        {"<a><b>x</b></a>", "a{b\"x\"}", {}},
        {"<root>\r\n<T ID=\"7\">\r\n<A>12 </A>\r\n</T>\r\n</root>\r\n", "root{T(ID=7){A\"12 \"}}", {}},
        {"<a>  12 </a>", "a\"12 \"", {}},
        {"<a> x <b/> y </a>", "a\"x y \"{b}", {}},
        {"<a><b>1</b>tail</a>", "a\"tail\"{b\"1\"}", {}},
        {"junk <a>t</a> more", "a\"t\"", {}},
        {"<?xml version=\"1.0\"?>\r\n<a/>", "a", {}},
        {"<a x=\"1\" y='q\"r' />", "a(x=1,y=q\"r)", {}},
        {"<a x = \"1\"\ty=\"\"></a>", "a(x=1,y=)", {}},
        {"<a>\"x<y\" z</a>", "a\"\"x<y\" z\"", {}},
        {"<a:b.c>x</a:b.c >", "a:b.c\"x\"", {}},
        {"<r><!-- a --><b/></r>", "r{b}", {}},
        {"<r><!-- <b/> --></r>", "r", {}},
        {"", "none", {}},
        {"  \r\n\t ", "none", {}},
        {"just text", "none", {}},
    };
    for (const ParseCase& c : cases) {
        expectParses(c);
    }
}

TEST(CXMLENVParser, FailuresDecideByTheOpenElements)
{
    const ParseCase cases[] = {
        // The end tag compares exactly; the element is still closed, so a's tree stays.
        {"<a>x</A>", "a\"x\"", {"CXMLENVParser: Begin-End-Tag mismatch. Begin: a End: A"}},
        {"<r><a>x</A></r>", "none", {"Begin-End-Tag mismatch. Begin: a End: A", "CXMLENVParser::parse(). Error"}},
        {"<a/><b/>", "none", {"CXMLENVParser:: More than one Top-Element", "CXMLENVParser::parse(). Error"}},
        {"<a></a></b>", "a", {"CXMLENVParser: Unbalanced Elements"}},
        // "--->" does not end the comment: the third "-" starts the search again.
        {"<r><!-- a ---><b/></r>", "none", {"CXMLENVParser::parse(). Error"}},
        {"<a>", "none", {"CXMLENVParser::parse(). Error"}},
        {"<1>", "none", {"CXMLENVParser::parseChar(): Error at char: 1 in following traceback:"}},
        {"<a x=\"1\"y=\"2\"/>", "none", {"Error at char: y in following traceback:", "<a x=\"1\"y"}},
        {"<a x \"1\"/>", "none", {"Error at char: \" in following traceback:"}},
        {"<a/>\r\n<\x01", "a", {"Error at char: \\x01 in", "<a/>\\r\\n<\\x01"}},
    };
    for (const ParseCase& c : cases) {
        expectParses(c);
    }
}

TEST(CXMLENVParser, StopsAfterTheStopElement)
{
    const std::string document = "<root><MetaParams x=\"1\"/><Big><e>1</e></Big></root>";
    CXMLENVParser parser;
    parser.setStopElement("MetaParams");
    EXPECT_EQ(seritest::dumpXmlenvTree(parser.parse(document.data(), document.size())), "root{MetaParams(x=1)}");

    parser.setStopElement("metaparams"); // letter case counts: the whole document is read
    EXPECT_EQ(seritest::dumpXmlenvTree(parser.parse(document.data(), document.size())),
              "root{MetaParams(x=1),Big{e\"1\"}}");
}

TEST(CXMLENVParser, ChunkBoundariesDoNotMatter)
{
    std::string document = "<root>\r\n";
    for (int i = 0; i < 200; ++i) {
        document += "<e a=\"" + std::to_string(i) + "\">\"quoted < text " + std::to_string(i) + "\"</e>\r\n";
    }
    const std::string longText(1500, 'x');
    document += "<long>" + longText + "</long>\r\n</root>\r\n";

    CXMLENVParser fromMemory;
    const std::string expected = seritest::dumpXmlenvTree(fromMemory.parse(document.data(), document.size()));
    ASSERT_NE(expected, "none");
    EXPECT_EQ(fromMemory.getRoot()->getChildren().back()->getText(), longText);
    EXPECT_EQ(fromMemory.getRoot()->getChildren()[17]->getText(), "\"quoted < text 17\"");

    for (std::int32_t blockLimit : {1, 7, 511, 512}) {
        SCOPED_TRACE(blockLimit);
        seritest::TextReader reader(document, blockLimit);
        CXMLENVParser parser;
        EXPECT_EQ(seritest::dumpXmlenvTree(parser.parse(reader)), expected);
    }
}

// A text reader in memory is parsed where it lies; reading it must give what reading it in
// chunks gives: the tree, the traces, and the reader's cursor behind the chunk of the last byte
// parsed.
TEST(CXMLENVParser, TextInMemoryReadsAsInChunks)
{
    std::string items;
    for (int i = 0; i < 40; ++i) {
        items += "<e a=\"" + std::to_string(i) + "\">text " + std::to_string(i) + "</e>\r\n";
    }
    const std::string whole = "<root>\r\n" + items + "</root>\r\n";
    const std::string failing = "<root>\r\n" + items + "<e>1</x>" + items + "</root>";
    const std::string unclosed = "<root>\r\n" + items;
    const std::string prefixed = "<root>\r\n" + whole;
    // The failing byte is the 512th, the last of the first chunk.
    const std::string failingAtChunkEnd = "<root>" + std::string(504, 'y') + "<1" + items + "</root>";
    struct Case {
        const char* name;
        const std::string& document;
        std::int32_t start;
        const char* stopElement;
    };
    const Case cases[] = {
        {"whole", whole, 0, ""},
        {"after a prefix", prefixed, 8, ""},
        {"failure", failing, 0, ""},
        {"failure from an offset", failing, 100, ""},
        {"failure at a chunk's end", failingAtChunkEnd, 0, ""},
        {"left open", unclosed, 0, ""},
        {"stop element", whole, 0, "e"},
        {"only white space left", whole, static_cast<std::int32_t>(whole.size()) - 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seritest::TextReader chunked(c.document);
        chunked.setCurrentPos(c.start);
        SERI::CStringBufferReader inMemory(c.document.data(), static_cast<std::int32_t>(c.document.size()));
        inMemory.setCurrentPos(c.start);

        const auto parse = [&c](BTI::ITypedReader& reader, std::string& tree) {
            CXMLENVParser parser;
            parser.setStopElement(c.stopElement);
            kvdtest::TraceCapture trace(kvdtest::TraceController::console);
            tree = seritest::dumpXmlenvTree(parser.parse(reader));
            return trace.lines();
        };
        std::string expected;
        const auto expectedLines = parse(chunked, expected);
        std::string tree;
        EXPECT_EQ(parse(inMemory, tree), expectedLines);
        EXPECT_EQ(tree, expected);
        EXPECT_EQ(inMemory.getCurrentPos(), chunked.getCurrentPos());
    }
    // The cases show what they are meant to.
    seritest::TextReader stopped(whole);
    CXMLENVParser parser;
    parser.setStopElement("e");
    ASSERT_NE(parser.parse(stopped), nullptr);
    EXPECT_EQ(stopped.getCurrentPos(), 512);
    seritest::TextReader failedAtEnd(failingAtChunkEnd);
    EXPECT_EQ(parser.parse(failedAtEnd), nullptr);
    EXPECT_EQ(failedAtEnd.getCurrentPos(), 512);
}

TEST(CXMLENVParser, TracebackShowsAtMost200CharactersBeforeTheFailure)
{
    const std::string document = "<root>" + std::string(300, 'y') + "<1";
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CXMLENVParser parser;
    EXPECT_EQ(parser.parse(document.data(), document.size()), nullptr);
    const auto lines = trace.lines();
    ASSERT_TRUE(anyLineHas(lines, "Error at char: 1"));
    EXPECT_TRUE(anyLineHas(lines, std::string(199, 'y') + "<1"));
    EXPECT_FALSE(anyLineHas(lines, std::string(200, 'y') + "<1"));
}

TEST(CXMLENVParser, EachParseReplacesTheTree)
{
    CXMLENVParser parser;
    ASSERT_NE(parser.parse("<a/>", 4), nullptr);
    EXPECT_EQ(seritest::dumpXmlenvTree(parser.parse("<b/>", 4)), "b");
    EXPECT_EQ(parser.parse("", 0), nullptr);
    EXPECT_EQ(parser.getRoot(), nullptr);
}

class CTextFileReader : public FSAI::IReader {
public:
    explicit CTextFileReader(std::string text) : m_text(std::move(text)) {}
    std::int32_t tell() override { return static_cast<std::int32_t>(m_position); }
    bool isOk() const override { return m_position < m_text.size(); }
    std::uint32_t read(void* buffer, std::uint32_t length) override
    {
        const std::size_t count = std::min<std::size_t>(length, m_text.size() - m_position);
        std::memcpy(buffer, m_text.data() + m_position, count);
        m_position += count;
        return static_cast<std::uint32_t>(count);
    }
    void seek(std::int32_t, std::int32_t) override {}

private:
    std::string m_text;
    std::size_t m_position = 0;
};

TEST(CXMLENVParser, ParsesFromAFileReader)
{
    CXMLENVParser parser;
    CTextFileReader file("<a><b>x</b></a>" + std::string(1000, ' '));
    EXPECT_EQ(seritest::dumpXmlenvTree(parser.parse(&file)), "a{b\"x\"}");
    EXPECT_EQ(parser.parse(static_cast<FSAI::IReader*>(nullptr)), nullptr);
}

TEST(CXMLENVParser, DeepDocumentsNeitherOverflowNorLeak)
{
    constexpr int kDepth = 100000;
    std::string document;
    for (int i = 0; i < kDepth; ++i) {
        document += "<d>";
    }
    document += "<leaf>x</leaf>";
    for (int i = 0; i < kDepth; ++i) {
        document += "</d>";
    }
    CXMLENVParser parser;
    CXMLENVElement* root = parser.parse(document.data(), document.size());
    ASSERT_NE(root, nullptr);
    CXMLENVElement* leaf = root->findChild("LEAF", true);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->getText(), "x");
    EXPECT_EQ(root->findChild("leaf", false), nullptr);
}

// r { a { b { k3 }, k1 }, k2, c { k4 } }
TEST(CXMLENVElement, FindChildLooksAtDirectChildrenFirstThenDescendsInOrder)
{
    const char* document = "<r><a><b><k>3</k></b><K>1</K></a><k>2</k><c><k>4</k></c></r>";
    CXMLENVParser parser;
    CXMLENVElement* root = parser.parse(document, std::strlen(document));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->findChild("k", false)->getText(), "2"); // not consumed: found again
    std::string order;
    while (CXMLENVElement* found = root->findChild("k", true)) {
        order += found->getText();
    }
    EXPECT_EQ(order, "2134");

    // A consumed element hides what it holds.
    CXMLENVParser second;
    root = second.parse(document, std::strlen(document));
    root->findChild("a", true);
    EXPECT_EQ(root->findChild("b", false), nullptr);
    EXPECT_EQ(root->findChild("k", true)->getText(), "2");
    EXPECT_EQ(root->findChild("k", true)->getText(), "4");
}

TEST(CXMLENVElement, AttributesCountsAndSplitText)
{
    const char* document = "<r Size=\"3\" v='x'><e/><x/><e/><E/></r>";
    CXMLENVParser parser;
    CXMLENVElement* root = parser.parse(document, std::strlen(document));
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->findAttribute("SIZE"), nullptr);
    EXPECT_EQ(root->findAttribute("size")->getValue(), "3");
    EXPECT_EQ(root->findAttribute("V")->getValue(), "x");
    EXPECT_EQ(root->findAttribute("TYPE"), nullptr);

    std::map<std::string, std::int32_t> counts{{"x", 1}};
    root->countChildNames(counts);
    EXPECT_EQ(counts, (std::map<std::string, std::int32_t>{{"E", 1}, {"e", 2}, {"x", 2}}));
    EXPECT_EQ(root->childCount(), 4u);
    EXPECT_EQ(root->splitText(), 0); // has children

    CXMLENVElement* words = parser.parse("<L>3\t4\r\n 5  </L>", 16);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->splitText(), 3);
    EXPECT_EQ(seritest::dumpXmlenvTree(words), "L\"3\t4\r\n 5  \"{e\"3\",e\"4\",e\"5\"}");
    EXPECT_EQ(words->findChild("E", true)->getText(), "3");
    EXPECT_EQ(words->splitText(), 0); // has children now
    CXMLENVElement* blank = parser.parse("<L> \r\n</L>", 10);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->splitText(), 0);
}

TEST(CXMLENVElement, KnowsWhetherItsChildrenShareOneName)
{
    struct Case {
        const char* document;
        bool shared;
    };
    const Case cases[] = {
        {"<r/>", false},
        {"<r>text</r>", false},
        {"<r><e/></r>", true},
        {"<r><e/><e>1</e><e a='1'/></r>", true},
        {"<r><e/><e/><f/></r>", false},
        {"<r><f/><e/><e/></r>", false},
        {"<r><e/><E/></r>", false}, // letter case counts
        {"<r><e/><ee/></r>", false},
        {"<r><ab/><ba/></r>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        CXMLENVParser parser;
        CXMLENVElement* root = parser.parse(c.document, std::strlen(c.document));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->childrenShareOneName(), c.shared);
    }

    // Names are copied again once the names between them have taken their place in the parser's
    // table: equal names at different places still count as one.
    std::string document = "<r><item>";
    for (int i = 0; i < 1000; ++i) {
        document += "<k" + std::to_string(i) + "/>";
    }
    document += "</item><item/></r>";
    CXMLENVParser parser;
    CXMLENVElement* root = parser.parse(document.data(), document.size());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2u);
    ASSERT_NE(root->getChildren()[0]->getName().data(), root->getChildren()[1]->getName().data());
    EXPECT_TRUE(root->childrenShareOneName());
    EXPECT_FALSE(root->getChildren()[0]->childrenShareOneName());

    CXMLENVElement* words = parser.parse("<L>3 4</L>", 10);
    ASSERT_NE(words, nullptr);
    EXPECT_FALSE(words->childrenShareOneName());
    ASSERT_EQ(words->splitText(), 2);
    EXPECT_TRUE(words->childrenShareOneName());
}

// Documents of n items in the forms the reader takes collections in.
std::string repeated(int n, const std::string& item, const char* top = "L")
{
    std::string text = std::string("<") + top + ">\r\n";
    for (int i = 0; i < n; ++i) {
        text += item;
    }
    return text + "</" + top + ">\r\n";
}

TEST(CXMLENVElement, ReadingCollectionsInOrderLooksAtEachElementAFewTimes)
{
    struct Case {
        const char* what;
        std::string item;
        // Reads one item from the collection element; false when it was not there.
        std::function<bool(CXMLENVElement&)> readItem;
    };
    const Case cases[] = {
        {"items of one name", "<Element v=\"CLeaf\"><Value>1 </Value></Element>\r\n",
         [](CXMLENVElement& list) {
             CXMLENVElement* item = list.findChild("Element", true);
             return item != nullptr && item->findChild("Value", true) != nullptr;
         }},
        {"items between elements never read", "<e>1 </e><x>9</x>",
         [](CXMLENVElement& list) { return list.findChild("e", true) != nullptr; }},
        {"map entries, found one level down", "<e><Key>1 </Key>\r\n<Value>v</Value>\r\n</e>\r\n",
         [](CXMLENVElement& map) {
             return map.findChild("Key", true) != nullptr && map.findChild("VALUE", true) != nullptr;
         }},
        {"each item asked for before it is taken", "<e>1 </e>",
         [](CXMLENVElement& list) {
             CXMLENVElement* asked = list.findChild("E", false);
             return asked != nullptr && list.findChild("e", true) == asked;
         }},
    };
    for (const Case& c : cases) {
        for (int n : {1000, 10000}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(n) + " items");
            const std::string document = repeated(n, c.item);
            CXMLENVParser parser;
            CXMLENVElement* list = parser.parse(document.data(), document.size());
            ASSERT_NE(list, nullptr);
            const std::uint64_t before = CXMLENVElement::visitCount();
            for (int i = 0; i < n; ++i) {
                ASSERT_TRUE(c.readItem(*list)) << "item " << i;
            }
            EXPECT_FALSE(c.readItem(*list));
            // A search from the first child on would look at n * n / 2 elements.
            EXPECT_LE(CXMLENVElement::visitCount() - before, 6 * elementCount(list));
        }
    }
}

TEST(CXMLENVElement, CursorsKeepTheOrderWhenNamesDifferInCaseAndSearchesInterleave)
{
    const char* document = "<r><k>1</k><K>2</K><x><k>5</k></x><k>3</k><m><e><k>6</k></e></m><K>4</K></r>";
    CXMLENVParser parser;
    CXMLENVElement* root = parser.parse(document, std::strlen(document));
    ASSERT_NE(root, nullptr);
    std::string order;
    EXPECT_EQ(root->findChild("K", true)->getText(), "1");
    EXPECT_EQ(root->findChild("x", false)->getName(), "x"); // another name in between
    EXPECT_EQ(root->findChild("k", false)->getText(), "2");
    while (CXMLENVElement* found = root->findChild("k", true)) {
        order += found->getText();
    }
    // The direct children first, then what lies below the others, in document order.
    EXPECT_EQ(order, "23456");
}

TEST(CXMLENVParser, ParsesWithAFewHeapBlocksPerDocumentNotOnePerElement)
{
    const std::string document =
        repeated(5000, "<Element v=\"CLeaf\">\r\n<Value>12 </Value>\r\n<Label>twelve</Label>\r\n"
                       "</Element>\r\n");
    CXMLENVParser parser;
    const std::uint64_t before = OSSI::getAllocationCount();
    CXMLENVElement* root = parser.parse(document.data(), document.size());
    const std::uint64_t blocks = OSSI::getAllocationCount() - before;
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(elementCount(root), 15001u);
    EXPECT_LE(blocks, 100u);
}

// The document's storage is taken apart from operator new, but counts in the bytes in use that
// the memory limit watches, for as long as the tree lives.
TEST(CXMLENVParser, TheTreeCountsInTheBytesInUse)
{
    const std::string document = repeated(5000, "<Element v=\"CLeaf\">\r\n<Value>12 </Value>\r\n</Element>\r\n");
    {
        // What a first parse sets up once for the rest of the program is not the tree's.
        CXMLENVParser warmUp;
        ASSERT_NE(warmUp.parse(document.data(), document.size()), nullptr);
    }
    const std::uint32_t before = OSSI::getAllocatedBytes();
    {
        CXMLENVParser parser;
        ASSERT_NE(parser.parse(document.data(), document.size()), nullptr);
        // Each element takes more than its text in the document.
        const std::uint32_t withTree = OSSI::getAllocatedBytes();
        EXPECT_GE(withTree - before, document.size());
        // The next parse gives the storage of the first tree back.
        ASSERT_NE(parser.parse("<a/>", 4), nullptr);
        EXPECT_LT(OSSI::getAllocatedBytes(), withTree - document.size());
    }
    EXPECT_EQ(OSSI::getAllocatedBytes(), before);
}

} // namespace
