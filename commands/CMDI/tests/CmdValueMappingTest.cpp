// Value mappings: a table read with its command and registered with the session when the command
// runs, the lookup of a variable's value as an exact key into another variable, the failures with
// their texts, replacement by name, withdrawal at termination, the serial forms of the table, and
// tables from scripts that do not read.
#include "commands/CMDI/variables/CCmdMapVariableValues.h"
#include "commands/CMDI/variables/CCmdValueMapping.h"
#include "commands/CMDI/tests/CmdVariableTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using cmdvartest::text;
using Words = std::vector<std::string>;

namespace {

// A mapping's attributes with the table of the pairs, "Size" from the count given.
std::string mapping(const std::string& name, const std::vector<std::pair<std::string, std::string>>& pairs,
                    std::optional<int> size = std::nullopt)
{
    std::string table = "<Size>" + std::to_string(size.value_or(static_cast<int>(pairs.size()))) + "</Size>";
    for (const auto& [key, value] : pairs) table += "<Key>" + key + "</Key><Value>" + value + "</Value>";
    return text("Name", name) + "<Type>0</Type>" + table;
}
std::string mapTo(const std::string& name, const std::string& from, const std::string& to)
{
    return text("MappingName", name) + text("Variable1", from) + text("Variable2", to);
}

class CmdValueMapping : public cmdvartest::VariableFixture {
protected:
    void SetUp() override
    {
        cmdvartest::VariableFixture::SetUp();
        CMDI::CCmdValueMapping::registerClass();
        CMDI::CCmdMapVariableValues::registerClass();
    }
    // The mapping command, read, bound, prepared and run.
    CMDI::CCmdValueMapping* registerMapping(const std::string& attributes)
    {
        auto* made = make<CMDI::CCmdValueMapping>(attributes);
        if (made != nullptr) {
            EXPECT_EQ(start(*made).waitForCount(1), true);
            EXPECT_EQ(callbacks.back()->words(), Words{"ok"});
        }
        return made;
    }
};

std::string xmlenvOf(SERI::IComplexType& object)
{
    std::string bytes;
    SERI::CTextFileOutput::WriterPtr writer(new SERI::CStringBufferWriter(bytes));
    {
        SERI::CTextFileOutput output(writer, SERI::kFormatXmlenv);
        output.streamComplexType(object);
    }
    return bytes;
}

TEST_F(CmdValueMapping, MapsExactKeysAndFailsOtherValuesWithTheirTexts)
{
    ASSERT_NE(registerMapping(mapping("speeds", {{"1", "10"}, {"2", "20"}, {"3", "30"}})), nullptr);
    struct Case {
        std::optional<double> value; // of "in"; none: undefined
        std::string mappingName;
        Words outcome;
        std::optional<double> out;
        const char* trace;
    };
    const Case cases[] = {
        {2, "speeds", {"ok"}, 20, nullptr},
        {3, "speeds", {"ok"}, 30, nullptr},
        {2.5, "speeds", {"failed"}, std::nullopt, "Could not map value!"},
        {3.0000001, "speeds", {"failed"}, std::nullopt, "Could not map value!"},
        {std::nullopt, "speeds", {"failed"}, std::nullopt, "Variable1: in not found!"},
        {2, "Speeds", {"failed"}, std::nullopt, "MappingName: Speeds is not set!"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace != nullptr ? c.trace : "mapped");
        // Fresh variables for each case.
        const std::string in = "in" + std::to_string(i);
        const std::string out = "out" + std::to_string(i++);
        if (c.value) set(in, *c.value);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(runOnce<CMDI::CCmdMapVariableValues>(mapTo(c.mappingName, in, out)), c.outcome);
        EXPECT_EQ(valueOf(out), c.out);
        if (c.trace != nullptr) {
            std::string trace = c.trace;
            if (trace.find("Variable1") == 0) trace = "Variable1: " + in + " not found!";
            EXPECT_NE(capture.text().find("CCmdMapVariableValues: " + trace + "\n"), std::string::npos)
                << capture.text();
        }
    }
    // The looked-up variable may be the one that is set.
    set("x", 1);
    EXPECT_EQ(runOnce<CMDI::CCmdMapVariableValues>(mapTo("speeds", "x", "x")), Words{"ok"});
    EXPECT_EQ(valueOf("x"), 10);
}

TEST_F(CmdValueMapping, EmptyTableRegistersAndMapsNothing)
{
    ASSERT_NE(registerMapping(mapping("none", {})), nullptr);
    set("in", 0);
    EXPECT_EQ(runOnce<CMDI::CCmdMapVariableValues>(mapTo("none", "in", "out")), Words{"failed"});
}

TEST_F(CmdValueMapping, LaterMappingOfANameReplacesTheFirstForCommandsThatLookItUpLater)
{
    set("in", 1);
    auto* first = registerMapping(mapping("m", {{"1", "100"}}));
    auto* early = make<CMDI::CCmdMapVariableValues>(mapTo("m", "in", "early"));
    ASSERT_TRUE(first && early);
    ASSERT_TRUE(start(*early).waitForCount(1));
    auto* second = registerMapping(mapping("m", {{"1", "200"}}));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(runOnce<CMDI::CCmdMapVariableValues>(mapTo("m", "in", "late")), Words{"ok"});
    EXPECT_EQ(valueOf("late"), 200);
    // The command that found the first mapping keeps it.
    ASSERT_TRUE(start(*early).waitForCount(1));
    EXPECT_EQ(valueOf("early"), 100);

    // The replaced mapping's end leaves the name; the registered one's end withdraws it.
    ASSERT_TRUE(runOn(sessionThread, [&] { first->terminate(); }));
    EXPECT_EQ(runOnce<CMDI::CCmdMapVariableValues>(mapTo("m", "in", "late")), Words{"ok"});
    ASSERT_TRUE(runOn(sessionThread, [&] { second->terminate(); }));
    EXPECT_EQ(runOnce<CMDI::CCmdMapVariableValues>(mapTo("m", "in", "late")), Words{"failed"});
}

TEST_F(CmdValueMapping, TableIsWrittenInAscendingKeyOrderAndReadsBackFromEveryForm)
{
    auto* read = make<CMDI::CCmdValueMapping>(mapping("t", {{"3", "30"}, {"-1.5", "7"}, {"2", "20"}, {"3", "33"}}));
    ASSERT_NE(read, nullptr);
    const std::string xml = xmlenvOf(*read);
    std::string packed = xml; // without the line breaks and the blanks after numbers
    std::erase_if(packed, [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
    EXPECT_NE(packed.find("<Type>0</Type><Size>3</Size><Key>-1.500000e+000</Key><Value>7.000000e+000</Value>"
                          "<Key>2.000000e+000</Key><Value>2.000000e+001</Value>"
                          "<Key>3.000000e+000</Key><Value>3.300000e+001</Value>"),
              std::string::npos)
        << xml;

    std::string binary;
    {
        SERI::CTextFileOutput::WriterPtr writer(new SERI::CBinaryBufferWriter(binary));
        SERI::CTextFileOutput output(writer, SERI::kFormatBinary);
        output.streamComplexType(*read);
    }
    CMDI::CCmdValueMapping back;
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CBinaryBufferReader(binary.data(), static_cast<std::int32_t>(binary.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatBinary);
    input.streamComplexType(back);
    ASSERT_TRUE(input.isGood());
    EXPECT_EQ(xmlenvOf(back), xml);
    double value = 0;
    EXPECT_TRUE(back.map(-1.5, value));
    EXPECT_EQ(value, 7);
}

TEST_F(CmdValueMapping, TableWithASizeOutOfBoundsOrAKeyThatIsNoNumberDoesNotRead)
{
    struct Case {
        const char* title;
        std::string attributes;
        const char* trace;
    };
    const Case cases[] = {
        {"negative size", mapping("t", {}, -1), "CCmdValueMapping: Size of t outside 0..100000"},
        {"huge size", mapping("t", {{"1", "2"}}, 2000000000), "CCmdValueMapping: Size of t outside 0..100000"},
        {"fewer pairs than the size", mapping("t", {{"1", "2"}}, 2), "Key"},
        {"key not a number", mapping("t", {{"nan", "2"}}), "CCmdValueMapping: Key of t is not a number"},
        {"key bound to a variable",
         text("Name", "t") + "<Type>0</Type><Size>1</Size><Key alias=\"k\">1</Key><Value>2</Value>",
         "CCmdValueMapping: Key of t cannot be bound to a variable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_EQ(cmdflowtest::readCommand<CMDI::CCmdValueMapping>(c.attributes), nullptr);
        EXPECT_NE(capture.text().find(c.trace), std::string::npos) << capture.text();
    }
}

} // namespace
