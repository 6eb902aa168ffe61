// The text buffer reader: numbers converted at the cursor, characters one by one, quoted strings
// and Base64 arrays read back from what the text value writer writes, and never a look behind
// the text's length.
#include "serialisation/SERI/CStringBufferReader.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using SERI::CStringBufferReader;

CStringBufferReader over(const std::string& text)
{
    // The reader gets a pointer and a length. Each caller here keeps its string in a named local
    // declared before the reader, so the characters exist as long as they are read.
    return CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size()));
}

TEST(CStringBufferReader, ReadsNumbersOneAfterTheOtherAndStopsWhereNoneStarts)
{
    const std::string text = "12 34";
    CStringBufferReader reader(text.data(), 5);
    std::int16_t first = 0;
    std::int16_t second = 0;
    // The first read stops behind "12" and the second skips the blank before "34", which brings
    // the cursor to 5. isOk() is then false although both reads succeeded: it tells that nothing
    // is left, not that a read failed.
    reader.readShort(first).readShort(second);
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 34);
    EXPECT_EQ(reader.getCurrentPos(), 5);
    EXPECT_FALSE(reader.isOk());

    std::int16_t third = 99;
    reader.readShort(third);
    EXPECT_EQ(third, 99) << "no number left: the value stays";
    EXPECT_EQ(reader.getCurrentPos(), 5);

    const std::string letters = " x1";
    CStringBufferReader stuck(letters.data(), 3);
    std::int32_t value = 7;
    stuck.readLong(value);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(stuck.getCurrentPos(), 0) << "the white space before a failed number is not consumed";
}

TEST(CStringBufferReader, ConvertsEachKindAsTheRunTimeReadsIt)
{
    // Blanks separate the numbers, and the last one stays unread, so the reader is still in order
    // at the end. 0x1F is read as 31.
    const std::string text = " -7 65535 0x1F 4294967295 1.500000e+000 -2.5e-03 2 0 ";
    CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    std::int16_t s = 0;
    std::uint16_t us = 0;
    std::int32_t l = 0;
    std::uint32_t ul = 0;
    float f = 0;
    double d = 0;
    // The two flags start with the opposite of what is expected, so a read that leaves its value
    // alone would be noticed.
    bool yes = false;
    bool no = true;
    reader.readShort(s).readUShort(us).readLong(l).readULong(ul).readFloat(f).readDouble(d).readBool(yes).readBool(no);
    EXPECT_EQ(s, -7);
    EXPECT_EQ(us, 65535);
    EXPECT_EQ(l, 31) << "\"%li\" takes the base from the text";
    EXPECT_EQ(ul, 4294967295u);
    EXPECT_EQ(f, 1.5f);
    // 1.5 has an exact binary form and can be compared directly. -0.0025 has none, so this
    // comparison allows a few units in the last place.
    EXPECT_DOUBLE_EQ(d, -0.0025);
    EXPECT_TRUE(yes) << "any number but 0 is true";
    EXPECT_FALSE(no);
    EXPECT_TRUE(reader.isOk()) << "the last space is left";
}

TEST(CStringBufferReader, NeverLooksBehindTheLength)
{
    // The text goes on behind the length, without a terminating zero.
    const char text[] = {'1', '2', '3', '4', '5', '6'};
    // With length 3 the number must end at 123, although more digits follow directly in memory.
    CStringBufferReader reader(text, 3);
    std::int32_t value = 0;
    reader.readLong(value);
    EXPECT_EQ(value, 123);
    EXPECT_FALSE(reader.isOk());

    char buffer[8] = {};
    CStringBufferReader block(text, 4);
    // Eight characters are asked for and four are there, so four are copied and their count is
    // returned. The buffer was zeroed, which is what ends the string built from it.
    EXPECT_EQ(block.readBlock(buffer, 8), 4);
    EXPECT_EQ(std::string(buffer), "1234");
}

TEST(CStringBufferReader, CharactersComeOneByOneWithoutSkippingWhiteSpace)
{
    const std::string text = " a";
    CStringBufferReader reader = over(text);
    char c = 'x';
    reader.readChar(c);
    EXPECT_EQ(c, ' ');
    unsigned char u = 0;
    reader.readUChar(u);
    EXPECT_EQ(u, 'a');
    // At the end a character read sets its argument to zero and the cursor stays at 2. Number
    // reads differ: they leave their argument as it was.
    reader.readChar(c);
    EXPECT_EQ(c, '\0') << "at the end";
    EXPECT_EQ(reader.getCurrentPos(), 2);
}

TEST(CStringBufferReader, ReadsBackStringsAndByteArraysOfTheTextValueWriter)
{
    std::string text;
    BTI::CByteArray bytes(3);
    bytes.getData()[0] = 0x00;
    bytes.getData()[1] = 0x7F;
    bytes.getData()[2] = 0xFF;
    {
        // The scope ends the writer so that its staged text reaches the string before the reader
        // is built over it.
        SERI::CStringBufferWriter writer(text);
        // The three quoted texts follow each other without a separator: "a\"b\\c", then "AH//" for
        // the bytes 00 7F FF, then "". The reader has to tell the escaped quote from the closing
        // ones to find where each text ends.
        writer.writeString("a\"b\\c").writeByteArray(bytes).writeString("");
    }
    CStringBufferReader reader = over(text);
    std::string first = "old";
    BTI::CByteArray array;
    std::string empty = "old";
    reader.readString(first).readByteArray(array).readString(empty);
    EXPECT_EQ(first, "a\"b\\c");
    ASSERT_EQ(array.getSize(), 3);
    EXPECT_EQ(std::memcmp(array.getData(), bytes.getData(), 3), 0);
    EXPECT_EQ(empty, "");
    EXPECT_FALSE(reader.isOk());
}

TEST(CStringBufferReader, BrokenQuotedTextsDoNotStopTheProgram)
{
    // The opening quote has no partner, so the text ends before the string does.
    const std::string open = "\"abc";
    CStringBufferReader unclosed = over(open);
    std::string value;
    unclosed.readString(value);
    EXPECT_EQ(value, "abc") << "what came before the end";
    EXPECT_FALSE(unclosed.isOk());

    // The two bytes C3 A9 lie outside the Base64 alphabet. The array starts with two elements to
    // show that a failed read neither empties nor resizes it.
    const std::string notBase64 = "\"ab\xC3\xA9\"";
    CStringBufferReader reader = over(notBase64);
    BTI::CByteArray array(2);
    reader.readByteArray(array);
    EXPECT_EQ(array.getSize(), 2) << "the array stays as it was";
}

TEST(CStringBufferReader, BlockReadsCopyWhatIsLeft)
{
    const std::string text = "abcdefghij";
    CStringBufferReader reader = over(text);
    // From position 6 four of the ten characters are left, so a read of ten returns 4. Further
    // reads return 0 instead of failing.
    reader.setCurrentPos(6);
    char buffer[10] = {};
    EXPECT_EQ(reader.readBlock(buffer, 10), 4);
    EXPECT_EQ(std::string(buffer, 4), "ghij");
    EXPECT_EQ(reader.getCurrentPos(), 10);
    EXPECT_EQ(reader.readBlock(buffer, 10), 0);
    std::uint8_t raw[2] = {};
    EXPECT_EQ(reader.readBytes(raw, 2), 0);

    // For ten characters the positions 0 to 9 are accepted. The end position 10 is refused here
    // although reading can reach it, and a refused position leaves the cursor at 3.
    for (std::int32_t outside : {-1, 10, 11}) {
        reader.setCurrentPos(3);
        reader.setCurrentPos(outside);
        EXPECT_EQ(reader.getCurrentPos(), 3) << outside;
    }
}

TEST(CStringBufferReader, ReaderWithoutTextIsNeverInOrder)
{
    // A reader built without a text behaves like one at its end: numbers keep their value and
    // characters become zero.
    CStringBufferReader none;
    EXPECT_FALSE(none.isOk());
    std::int32_t value = 5;
    none.readLong(value);
    EXPECT_EQ(value, 5);
    char c = 'x';
    none.readChar(c);
    EXPECT_EQ(c, '\0');
    const char text[] = "1";
    // A valid pointer with length 0 gives nothing to read either, whatever the memory behind it
    // holds.
    EXPECT_FALSE(CStringBufferReader(text, 0).isOk());
}

TEST(CStringBufferReaderDeathTest, NullTextOrBufferStopsTheProgram)
{
    // In this style the child process starts the test program anew and runs just this test up to
    // the checked statement, instead of continuing from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto assertion = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);
    // The null pointer comes with a length of 3, so it cannot pass for an empty text.
    EXPECT_EXIT(CStringBufferReader(nullptr, 3), assertion, "CStringBufferReader.cpp:197");
    const std::string text = "abc";
    CStringBufferReader reader = over(text);
    EXPECT_EXIT(reader.readBlock(nullptr, 2), assertion, "CStringBufferReader.cpp");
}

} // namespace
