// The text of a log-file line: value forms, the room each value needs, numbers longer than their
// reserved room, C strings that do not fit, and the operations a text line refuses.
#include "messaging/TCS/CLogToFileWriter.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

using TCS::CLogToFileWriter;

namespace {

// A writer whose line holds used characters already.
struct Line {
    explicit Line(std::size_t used) : writer("test.log", nullptr)
    {
        for (std::size_t i = 0; i < used; ++i) {
            writer.writeChar('.');
        }
        EXPECT_EQ(std::strlen(writer.getText()), used);
    }
    std::string tail(std::size_t used) const { return std::string(writer.getText()).substr(used); }
    CLogToFileWriter writer;
};

} // namespace

TEST(CLogToFileWriter, ValuesFollowEachOtherAsTextWithoutSeparator)
{
    struct Case {
        const char* name;
        std::function<void(BTI::ITypedWriter&)> write;
        const char* text;
    };
    const Case cases[] = {
        {"long then float", [](BTI::ITypedWriter& w) { w.writeLong(-5).writeFloat(1.5f); }, "-51.50"},
        {"float rounds to two", [](BTI::ITypedWriter& w) { w.writeFloat(2.006f); }, "2.01"},
        {"double", [](BTI::ITypedWriter& w) { w.writeDouble(-0.25); }, "-0.250000"},
        {"short extremes", [](BTI::ITypedWriter& w) { w.writeShort(-32768).writeChar(' ').writeShort(32767); },
         "-32768 32767"},
        {"unsigned short", [](BTI::ITypedWriter& w) { w.writeUShort(65535); }, "65535"},
        {"unsigned long above 2^31", [](BTI::ITypedWriter& w) { w.writeULong(4000000000u); }, "4000000000"},
        {"bool as number", [](BTI::ITypedWriter& w) { w.writeBool(true).writeBool(false); }, "10"},
        {"chars", [](BTI::ITypedWriter& w) { w.writeChar('a').writeUChar('b').writeChar('\0').writeChar('c'); }, "abc"},
        {"strings", [](BTI::ITypedWriter& w) { w.writeString("x=").writeCString("y;").writeCString(nullptr); }, "x=y;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLogToFileWriter writer("test.log", nullptr);
        c.write(writer);
        EXPECT_STREQ(writer.getText(), c.text);
    }
}

TEST(CLogToFileWriter, AValueIsDroppedUnlessItsRoomIsBelowTheFreeRoom)
{
    struct Case {
        const char* name;
        std::size_t used; // characters in the line before the value
        std::function<void(BTI::ITypedWriter&)> write;
        const char* appended;
    };
    constexpr std::size_t kSize = CLogToFileWriter::kLineSize;
    const Case cases[] = {
        {"number with 11 free", kSize - 11, [](BTI::ITypedWriter& w) { w.writeLong(7); }, "7"},
        {"number with 10 free", kSize - 10, [](BTI::ITypedWriter& w) { w.writeLong(7); }, ""},
        {"char with 2 free", kSize - 2, [](BTI::ITypedWriter& w) { w.writeChar('z'); }, "z"},
        {"char with 1 free", kSize - 1, [](BTI::ITypedWriter& w) { w.writeChar('z'); }, ""},
        {"string of 3 with 5 free", kSize - 5, [](BTI::ITypedWriter& w) { w.writeString("abc"); }, "abc"},
        {"string of 3 with 4 free", kSize - 4, [](BTI::ITypedWriter& w) { w.writeString("abc"); }, ""},
        {"a smaller value after a dropped one", kSize - 10,
         [](BTI::ITypedWriter& w) { w.writeDouble(1.0).writeChar('!'); }, "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line(c.used);
        c.write(line.writer);
        EXPECT_EQ(line.tail(c.used), c.appended);
        EXPECT_LT(std::strlen(line.writer.getText()), kSize);
    }
}

TEST(CLogToFileWriter, NumbersLongerThanTheirRoomAreWrittenWholeOrDroppedWhole)
{
    {
        CLogToFileWriter writer("test.log", nullptr);
        writer.writeDouble(1e300);
        EXPECT_EQ(std::strlen(writer.getText()), 308u) << "301 digits and six decimals fit an empty line";
        EXPECT_EQ(std::string(writer.getText()).substr(0, 10), "1000000000");
    }
    {
        Line line(300);
        line.writer.writeDouble(-1e300).writeChar('|');
        EXPECT_EQ(line.tail(300), "|") << "the long number does not fit and is dropped";
    }
    {
        Line line(CLogToFileWriter::kLineSize - 12);
        line.writer.writeLong(INT32_MIN);
        EXPECT_EQ(line.tail(CLogToFileWriter::kLineSize - 12), "-2147483648") << "11 characters with 11 left";
    }
    {
        Line line(CLogToFileWriter::kLineSize - 11);
        line.writer.writeLong(INT32_MIN).writeULong(4294967295u);
        EXPECT_EQ(line.tail(CLogToFileWriter::kLineSize - 11), "4294967295")
            << "no room for the NUL: the first number is dropped, not cut; the second fits";
    }
}

TEST(CLogToFileWriter, ACStringThatDoesNotFitBecomesBufferFull)
{
    const std::string longText(600, 'x');
    {
        CLogToFileWriter writer("test.log", nullptr);
        writer.writeCString(longText.c_str());
        EXPECT_STREQ(writer.getText(), "Buffer full!");
    }
    {
        Line line(CLogToFileWriter::kLineSize - 14);
        line.writer.writeCString(longText.c_str()).writeCString("12345678901234");
        EXPECT_EQ(line.tail(CLogToFileWriter::kLineSize - 14), "Buffer full!");
    }
    {
        Line line(CLogToFileWriter::kLineSize - 13);
        line.writer.writeCString(longText.c_str());
        EXPECT_EQ(line.tail(CLogToFileWriter::kLineSize - 13), "") << "no room for the marker either";
    }
    {
        // A std::string that does not fit is dropped without a marker.
        CLogToFileWriter writer("test.log", nullptr);
        writer.writeString(longText);
        EXPECT_STREQ(writer.getText(), "");
    }
}

TEST(CLogToFileWriter, BinaryOperationsAndForeignSizesStopTheProgram)
{
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    CLogToFileWriter writer("test.log", nullptr);
    BTI::CByteArray bytes;
    const std::uint8_t raw[2] = {1, 2};
    EXPECT_EXIT(writer.writeByteArray(bytes), assertion, "CLogToFileWriter.cpp:180");
    EXPECT_EXIT(writer.setCurrentPos(0), assertion, "CLogToFileWriter.cpp:209");
    EXPECT_EXIT(writer.writeBlock("ab", 2), assertion, "CLogToFileWriter.cpp:215");
    EXPECT_EXIT(writer.writeBytes(raw, 2), assertion, "CLogToFileWriter.cpp:222");
    EXPECT_EXIT(CLogToFileWriter::operator new(sizeof(CLogToFileWriter) + 4), assertion, "CLogToFileWriter.cpp:33");
}
