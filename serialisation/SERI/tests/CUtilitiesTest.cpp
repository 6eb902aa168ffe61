#include "serialisation/SERI/CUtilities.h"

#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TextIoTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using SERI::CUtilities;
using seritest::anyLineHas;
using seritest::TextReader;
using seritest::TextWriter;

std::string listed(const CUtilities::AttributeList& attributes)
{
    std::string text;
    for (const auto& [name, value] : attributes) {
        text += name + "=" + value + ";";
    }
    return text;
}

TEST(CUtilities, ReadsStartTagsWithTheirAttributes)
{
    struct Case {
        const char* text;
        bool ok;
        bool empty;
        const char* attributes;
        const char* trace;
    };
    const Case cases[] = {
        {"<OBJECT>", true, false, "", nullptr},
        {"  <object TYPE=\"CLeaf\" size='3'>", true, false, "TYPE=CLeaf;SIZE=3;", nullptr},
        {"<Object/>", true, true, "", nullptr},
        {"<OBJECT a = \"1\" />", true, true, "A=1;", nullptr},
        {"<OBJECT q='say \"hi\"' r=\"it's\">", true, false, "Q=say \"hi\";R=it's;", nullptr},
        {"<!-- note -->\r\n<OBJECT v=\"x\">", true, false, "V=x;", nullptr},
        {"<OBJECT>", true, false, "", nullptr},
        {"<OBJ>", false, false, "", nullptr},
        {"<OBJECTS>", false, false, "", nullptr},
        {"<OBJECT a>", false, false, "", "no = after attribute A"},
        {"<OBJECT a=\"1\" A=\"2\">", false, false, "A=1;", "repeated attribute A"},
        {"<OBJECT a=\"1", false, false, "", "text ends inside a tag"},
        {"<OBJECT a=\"1\"", false, false, "A=1;", "text ends inside a tag"},
        {"<OBJECT", false, false, "", nullptr},
        {"<OBJECT / a>", false, false, "", "/ not followed by >"},
        {"", false, false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        TextReader reader(c.text);
        CUtilities::AttributeList attributes;
        bool empty = !c.empty;
        EXPECT_EQ(CUtilities::readStartTag(reader, "OBJECT", attributes, empty), c.ok);
        if (c.ok) {
            EXPECT_EQ(empty, c.empty);
        }
        EXPECT_EQ(listed(attributes), c.attributes);
        const auto lines = trace.lines();
        if (c.trace != nullptr) {
            EXPECT_TRUE(anyLineHas(lines, c.trace));
        }
    }
}

TEST(CUtilities, EndTagFailuresAreStreamingErrors)
{
    struct Case {
        const char* text;
        bool ok;
        const char* report;
    };
    const Case cases[] = {
        {"</OBJECT>", true, nullptr},
        {" \r\n</object >", true, nullptr},
        {"<OBJECT>", false, "OBJECT : BadFormat Error during streaming at position 2"},
        {"</OTHER>", false, "OBJECT : BadFormat"},
        {"x", false, "OBJECT : BadFormat"},
        {"</OBJECT", false, "OBJECT : ReadWrite"},
        {"</", false, "OBJECT : ReadWrite"},
        {"", false, "OBJECT : ReadWrite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        TextReader reader(c.text);
        EXPECT_EQ(CUtilities::readObjectEnd(reader), c.ok);
        const auto lines = trace.lines();
        if (c.report != nullptr) {
            EXPECT_TRUE(anyLineHas(lines, c.report));
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST(CUtilities, ObjectStartSkipsTheDeclarationOrGoesBackBehindIt)
{
    CUtilities::AttributeList attributes;
    bool empty = false;

    TextReader withDeclaration("<?xml version=\"1.0\"?>\r\n<OBJECT TYPE=\"T\">");
    EXPECT_TRUE(CUtilities::readObjectStart(withDeclaration, attributes, empty));
    EXPECT_EQ(listed(attributes), "TYPE=T;");

    TextReader otherTag("<?xml?><NOTOBJECT>");
    EXPECT_FALSE(CUtilities::readObjectStart(otherTag, attributes, empty));
    EXPECT_EQ(otherTag.getCurrentPos(), 7);

    TextReader noDeclaration("<OTHER>");
    EXPECT_FALSE(CUtilities::readObjectStart(noDeclaration, attributes, empty));
    EXPECT_EQ(noDeclaration.getCurrentPos(), 0);
}

TEST(CUtilities, SkipsOnlyWellFormedComments)
{
    struct Case {
        const char* text;
        bool skipped;
        char next; // the character read after the call
        bool warned;
    };
    const Case cases[] = {
        {"<!-- a -->x", true, 'x', false},      {"  <!--a-b-->x", true, 'x', false}, {"<a>", false, '<', false},
        {"<!-- a -- b -->x", false, 'b', true}, {"<!-- a -->", false, '\0', true},   {"<!--->x", false, '\0', false},
        {"<!-- open", false, '\0', false},      {"x<a>", false, '<', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        TextReader reader(c.text);
        EXPECT_EQ(CUtilities::skipComment(reader), c.skipped);
        char next = '\0';
        reader.readChar(next);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(anyLineHas(trace.lines(), "-- not followed by >"), c.warned);
    }
}

TEST(CUtilities, TokensAndTagNames)
{
    TextReader reader("  abc=def/>\"q");
    std::vector<std::string> tokens;
    for (std::string token; CUtilities::nextToken(reader, token);) {
        tokens.push_back(token);
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"abc", "=", "def", "/", ">", "\"", "q"}));

    TextReader tags(" name/> other");
    std::string name;
    EXPECT_TRUE(CUtilities::readTagName(tags, name));
    EXPECT_EQ(name, "name");
    EXPECT_TRUE(CUtilities::readCharIs(tags, '/'));
    EXPECT_TRUE(CUtilities::matchLiteral(tags, ">"));
    EXPECT_FALSE(CUtilities::readTagName(tags, name)); // ends inside the name
    {
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_FALSE(CUtilities::matchLiteral(tags, "x"));
        EXPECT_TRUE(anyLineHas(trace.lines(), "CUtilities::matchLiteral: text ends before x"));
    }
    EXPECT_FALSE(CUtilities::readCharIs(tags, '\0'));
}

TEST(CUtilities, QuotedStringsComeBackUnchanged)
{
    const std::string values[] = {"", "plain", "say \"hi\"", "back\\slash\\", "\"\\\""};
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        TextWriter writer;
        EXPECT_TRUE(CUtilities::writeQuotedString(value, writer));
        TextReader reader("  " + writer.text + "rest");
        std::string back;
        EXPECT_TRUE(CUtilities::readQuotedString(reader, back));
        EXPECT_EQ(back, value);
    }
    TextWriter writer;
    EXPECT_TRUE(CUtilities::writeQuotedString("a\"b", writer));
    EXPECT_EQ(writer.text, "\"a\\\"b\"");
}

TEST(CUtilities, MalformedQuotedStringsFail)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    std::string value;
    TextReader trailingBackslash("\"abc\\");
    EXPECT_FALSE(CUtilities::readQuotedString(trailingBackslash, value));
    TextReader unclosed("\"abc");
    EXPECT_FALSE(CUtilities::readQuotedString(unclosed, value));
    TextReader noQuote("abc");
    EXPECT_FALSE(CUtilities::readQuotedString(noQuote, value));
    TextReader unclosedValue("'abc\"");
    EXPECT_FALSE(CUtilities::readAttributeValue(unclosedValue, value));
    EXPECT_TRUE(anyLineHas(trace.lines(), "text ends after a backslash"));
}

TEST(CUtilities, QuotedStringStopsWhenTheWriterFails)
{
    TextWriter writer;
    writer.failAfter = 3;
    EXPECT_FALSE(CUtilities::writeQuotedString("abcdef", writer));
    EXPECT_EQ(writer.text, "\"ab");
}

TEST(CUtilities, WritesTagPieces)
{
    TextWriter writer;
    CUtilities::writeText(writer, "<X");
    CUtilities::writeIntAttribute(writer, "SIZE", -3);
    CUtilities::writeStringAttribute(writer, "NAME", "a\"b");
    CUtilities::writeText(writer, ">");
    CUtilities::writeLineEnd(writer);
    CUtilities::writeEndTag(writer, "X");
    EXPECT_EQ(writer.text, "<X SIZE=\"-3 \" NAME=\"a\\\"b\">\r\n</X>\r\n");
}

std::vector<std::uint8_t> counting(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

std::string base64Of(const std::vector<std::uint8_t>& bytes)
{
    std::string text = "junk";
    CUtilities::encodeBase64(bytes.data(), bytes.size(), text);
    return text;
}

TEST(CUtilities, Base64KnownTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        const std::string text(plain);
        EXPECT_EQ(base64Of(std::vector<std::uint8_t>(text.begin(), text.end())), encoded);
    }
    std::string empty = "junk";
    CUtilities::encodeBase64(nullptr, 0, empty);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(base64Of({0xFB, 0xFF}), "+/8=");
}

TEST(CUtilities, Base64BreaksLinesAfter76Characters)
{
    const std::string full = base64Of(counting(57));
    EXPECT_EQ(full.size(), 76u);
    EXPECT_EQ(full.find('\r'), std::string::npos);

    const std::string longer = base64Of(counting(58));
    ASSERT_EQ(longer.size(), 76u + 2u + 4u);
    EXPECT_EQ(longer.substr(0, 76), full);
    EXPECT_EQ(longer.substr(76, 2), "\r\n");

    const std::string two = base64Of(counting(114));
    EXPECT_EQ(two.size(), 154u);
    EXPECT_EQ(two.find("\r\n"), 76u);
    EXPECT_EQ(two.rfind("\r\n"), 76u);
}

TEST(CUtilities, Base64RoundTripsEveryLength)
{
    for (std::size_t length : {0u, 1u, 2u, 3u, 56u, 57u, 58u, 256u, 1000u}) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> bytes = counting(length);
        std::unique_ptr<std::uint8_t[]> data;
        std::size_t decoded = 99;
        ASSERT_TRUE(CUtilities::decodeBase64("\"" + base64Of(bytes) + "\" ", data, decoded));
        ASSERT_EQ(decoded, length);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data.get()));
    }
}

TEST(CUtilities, BadBase64FailsWithATrace)
{
    const char* cases[] = {"Zg=", "Zm9", "Zm9\x80", "Zg==Zg==", "Z===", "Zm=v"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        std::unique_ptr<std::uint8_t[]> data = std::make_unique<std::uint8_t[]>(1);
        std::size_t length = 5;
        EXPECT_FALSE(CUtilities::decodeBase64(text, data, length));
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_TRUE(anyLineHas(trace.lines(), "CUtilities::decodeBase64"));
    }
}

TEST(CUtilitiesDeathTest, Base64OfNullBytesIsAProgrammingError)
{
    std::string text;
    EXPECT_EXIT(CUtilities::encodeBase64(nullptr, 3, text), ::testing::ExitedWithCode(3), "Assertion failed");
}

TEST(CUtilities, SplitsAtTheSeparator)
{
    struct Case {
        std::vector<std::string> before;
        const char* text;
        const char* separator;
        bool result;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{}, "a|b|", "|", true, {"a", "b"}},
        {{}, "abc", "|", false, {}},
        {{"kept"}, "abc", "|", false, {"kept"}},
        {{}, "scripts.zip|", "|", false, {"scripts.zip"}},
        {{}, "a||b", "|", true, {"a", "", "b"}},
        {{}, "|a", "|", true, {"", "a"}},
        {{"x"}, "a|", "|", true, {"x", "a"}},
        {{}, "a::b", "::", true, {"a", "b"}},
        {{}, "a.b", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> pieces = c.before;
        EXPECT_EQ(CUtilities::split(c.text, c.separator, pieces), c.result);
        EXPECT_EQ(pieces, c.after);
    }
}

TEST(CUtilities, SuffixTestLooksAtTheEndOnly)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Scripts.XML", "xml", true}, {"xml/a.xml", "xml", true}, {"a.xml.xml", ".XML", true},
        {"a.xm", "xml", false},       {"ml", "xml", false},       {"a.xml.bak", "xml", false},
    };
    for (const auto& [text, suffix, want] : cases) {
        SCOPED_TRACE(std::string(text) + " / " + suffix);
        EXPECT_EQ(CUtilities::endsWithIgnoreCase(text, suffix), want);
    }
    std::string mixed = "aBc1";
    CUtilities::toUpper(mixed);
    EXPECT_EQ(mixed, "ABC1");
    CUtilities::toLower(mixed);
    EXPECT_EQ(mixed, "abc1");
}

class CUtilitiesCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            std::filesystem::temp_directory_path() / ("kvd-copy-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string path(const char* name) const { return (m_folder / name).string(); }
    void writeFile(const char* name, const std::string& content) const
    {
        std::ofstream(path(name), std::ios::binary) << content;
    }
    std::string readFile(const char* name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_folder;
};

TEST_F(CUtilitiesCopy, CopiesWholeFilesOfAnySize)
{
    for (std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 10000u}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            content[i] = static_cast<char>(i * 13);
        }
        writeFile("source.bin", content);
        writeFile("target.bin", "old content that is longer than some sources");
        EXPECT_TRUE(CUtilities::copyFile(path("source.bin"), path("target.bin")));
        EXPECT_EQ(readFile("target.bin"), content);
    }
}

TEST_F(CUtilitiesCopy, RefusesMissingFilesAndParentComponents)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    writeFile("source.bin", "data");
    EXPECT_FALSE(CUtilities::copyFile(path("missing.bin"), path("target.bin")));
    EXPECT_FALSE(std::filesystem::exists(path("target.bin")));
    EXPECT_FALSE(CUtilities::copyFile(path("source.bin"), path("no-folder/target.bin")));
    EXPECT_FALSE(CUtilities::copyFile(path("source.bin"), m_folder.string() + "/sub/../target.bin"));
    EXPECT_FALSE(CUtilities::copyFile(m_folder.string() + "\\..\\x\\source.bin", path("target.bin")));
    EXPECT_FALSE(std::filesystem::exists(path("target.bin")));
    const auto lines = trace.lines();
    EXPECT_TRUE(anyLineHas(lines, "cannot open"));
    EXPECT_TRUE(anyLineHas(lines, "cannot create"));
    EXPECT_TRUE(anyLineHas(lines, "refused path with .."));
    // A name that only contains two dots is no parent component.
    EXPECT_TRUE(CUtilities::copyFile(path("source.bin"), path("target..bin")));
}

} // namespace
