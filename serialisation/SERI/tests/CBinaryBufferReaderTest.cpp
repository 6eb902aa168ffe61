// The binary buffer reader: values read back as written, reading behind the end (traced once,
// values unchanged, reader out of order), truncated strings and arrays, positioning, and the
// programming errors that stop the program.
#include "serialisation/SERI/CBinaryBufferReader.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/tests/BinaryBufferTestSupport.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using binarytest::bytes;
using SERI::CBinaryBufferReader;

// Drives the reader over bytes in memory that come either from the binary writer or from hex text
// through bytes(). Four results are compared after the reads: the value, the position, isOk and
// the captured trace lines. The reader works on the caller's memory, so each data string is
// declared before its reader and stays unchanged while that reader is used. The trace capture is
// set up before the reads whose report it should hold.
const std::string kBehindEnd = "SERI/Error/Default> CBinaryBufferReader::checkForRead tried to read behind end!";

std::string asText(const BTI::CByteArray& array)
{
    // The size is passed along, so zero bytes inside the array take part in the comparison.
    return std::string(reinterpret_cast<const char*>(array.getData()), array.getSize());
}

TEST(CBinaryBufferReader, ReadsBackEveryValueThatTheWriterWrote)
{
    BTI::CByteArray array(4);
    for (int i = 0; i < 4; ++i) {
        // Fills in FC, FD, FE and FF, values with the top bit set, which a mix-up of signed and
        // unsigned bytes would change.
        array.getData()[i] = static_cast<std::uint8_t>(0xFC + i);
    }
    std::string data;
    {
        // The inner scope ends the writer before its string is read.
        SERI::CBinaryBufferWriter writer(data);
        writer.writeChar(static_cast<char>(-100)).writeUChar(200);
        writer.writeShort(std::numeric_limits<std::int16_t>::min()).writeUShort(65535);
        writer.writeLong(std::numeric_limits<std::int32_t>::min()).writeULong(0xFFFFFFFFu);
        writer.writeFloat(-1.25e-7f).writeDouble(6.02214076e23);
        writer.writeDouble(std::numeric_limits<double>::infinity());
        writer.writeBool(true).writeBool(false);
        writer.writeString("quote \" and \\").writeString("").writeByteArray(array);
        // writeBlock stores no length, so the reading side has to know the 3. The byte 0x5A behind
        // it shows that each earlier read took exactly as many bytes as were written.
        writer.writeBlock("raw", 3);
        writer.writeUChar(0x5A);
    }

    CBinaryBufferReader reader(data.data(), static_cast<std::int32_t>(data.size()));
    char c = 0;
    unsigned char uc = 0;
    std::int16_t s = 0;
    std::uint16_t us = 0;
    std::int32_t l = 0;
    std::uint32_t ul = 0;
    float f = 0;
    double d = 0;
    double infinite = 0;
    bool yes = false;
    // Starts as the opposite of the stored value, like "old" in the string below, so a read that
    // does nothing is noticed.
    bool no = true;
    std::string text;
    std::string empty = "old";
    BTI::CByteArray readArray;
    char raw[3] = {};
    unsigned char last = 0;
    reader.readChar(c).readUChar(uc).readShort(s).readUShort(us).readLong(l).readULong(ul);
    reader.readFloat(f).readDouble(d).readDouble(infinite).readBool(yes).readBool(no);
    reader.readString(text).readString(empty).readByteArray(readArray);
    EXPECT_EQ(reader.readBlock(raw, 3), 3);
    reader.readUChar(last);

    EXPECT_EQ(c, static_cast<char>(-100));
    EXPECT_EQ(uc, 200);
    EXPECT_EQ(s, std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(us, 65535);
    EXPECT_EQ(l, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ul, 0xFFFFFFFFu);
    // Exact comparison is right here, because the binary format keeps the bits of the number and
    // does not round through text.
    EXPECT_EQ(f, -1.25e-7f);
    EXPECT_EQ(d, 6.02214076e23);
    EXPECT_TRUE(std::isinf(infinite));
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(text, "quote \" and \\");
    EXPECT_EQ(empty, "");
    EXPECT_EQ(asText(readArray), asText(array));
    EXPECT_EQ(std::string(raw, 3), "raw");
    EXPECT_EQ(last, 0x5A);
    EXPECT_EQ(reader.getCurrentPos(), static_cast<std::int32_t>(data.size()));
    EXPECT_TRUE(reader.isOk());
}

TEST(CBinaryBufferReader, ABoolIsTrueForAnyStoredValueButZero)
{
    // A bool takes two bytes. The first pair has a zero low byte and a set high byte, so a reader
    // that looked at one byte only would take it for false.
    const std::string data = bytes("00 01 00 00 02 00");
    CBinaryBufferReader reader(data.data(), 6);
    bool first = false;
    bool second = true;
    bool third = false;
    reader.readBool(first).readBool(second).readBool(third);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
}

TEST(CBinaryBufferReader, ReadingBehindTheEndTracesOnceAndLeavesTheValueUnchanged)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    const std::string data = bytes("34 12 56");
    CBinaryBufferReader reader(data.data(), 3);
    std::uint16_t value = 0;
    reader.readUShort(value);
    EXPECT_EQ(value, 0x1234);
    EXPECT_TRUE(reader.isOk());

    // One byte, 56, is left and two are needed. The new start value shows that not even the low
    // half is filled in, and the position stays at 2.
    value = 0xBEEF;
    reader.readUShort(value);
    EXPECT_EQ(value, 0xBEEF);
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(reader.getCurrentPos(), 2);

    // The byte that is left is not handed out by a typed read any more, and nothing is traced.
    unsigned char left = 0x77;
    // One byte would fit, but a reader out of order refuses typed reads until the position or the
    // buffer is set anew. The refusal is silent, so the single report marks the first failure.
    reader.readUChar(left).readUShort(value);
    EXPECT_EQ(left, 0x77);
    EXPECT_EQ(value, 0xBEEF);
    EXPECT_EQ(trace.lines(), std::vector<std::string>{kBehindEnd});
}

TEST(CBinaryBufferReader, EveryTypedReadThatDoesNotFitKeepsItsVariable)
{
    struct Case {
        const char* name;
        int dataSize; // one byte short of the value
        std::function<bool(BTI::ITypedReader&)> readKeeps;
    };
    // Each entry sets its variable to a value that is neither zero nor in the data, reads, and
    // answers whether it survived. The bool is tried with both start values, since a read that
    // always stored the same result would pass one of them.
    const Case cases[] = {
        // clang-format off
        {"uchar", 0, [](auto& r) { unsigned char v = 9; r.readUChar(v); return v == 9; }},
        {"char", 0, [](auto& r) { char v = 9; r.readChar(v); return v == 9; }},
        {"short", 1, [](auto& r) { std::int16_t v = -9; r.readShort(v); return v == -9; }},
        {"ushort", 1, [](auto& r) { std::uint16_t v = 9; r.readUShort(v); return v == 9; }},
        {"long", 3, [](auto& r) { std::int32_t v = -9; r.readLong(v); return v == -9; }},
        {"ulong", 3, [](auto& r) { std::uint32_t v = 9; r.readULong(v); return v == 9; }},
        {"float", 3, [](auto& r) { float v = 9.5f; r.readFloat(v); return v == 9.5f; }},
        {"double", 7, [](auto& r) { double v = 9.5; r.readDouble(v); return v == 9.5; }},
        {"bool true", 1, [](auto& r) { bool v = true; r.readBool(v); return v; }},
        {"bool false", 1, [](auto& r) { bool v = false; r.readBool(v); return !v; }},
        {"byte array", 1, [](auto& r) { BTI::CByteArray v(2); v.getData()[0] = 7; r.readByteArray(v);
                                        // With one byte even the two-byte length is incomplete, so
                                        // the array keeps its size and content. Once the length
                                        // can be read, the old content is given up, as the test of
                                        // truncated data shows.
                                        return v.getSize() == 2 && v.getData()[0] == 7; }},
        // clang-format on
    };
    // A leading byte that a readUChar takes, so that each reader starts out in order.
    const std::string data = bytes("AA 01 02 03 04 05 06 07");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        // The reader sees the lead byte and dataSize more: for "double" 1 + 7 = 8 bytes, all of
        // the data, of which 7 remain where 8 are needed.
        CBinaryBufferReader reader(data.data(), 1 + c.dataSize);
        unsigned char lead = 0;
        reader.readUChar(lead);
        ASSERT_TRUE(reader.isOk() || c.dataSize == 0);
        EXPECT_TRUE(c.readKeeps(reader));
        EXPECT_FALSE(reader.isOk());
        // A read that fails takes nothing, so the position stays just behind the lead byte.
        EXPECT_EQ(reader.getCurrentPos(), 1);
        EXPECT_EQ(trace.lines(), std::vector<std::string>{kBehindEnd});
    }
}

TEST(CBinaryBufferReader, AValueThatEndsTheDataLeavesTheReaderInOrder)
{
    struct Case {
        const char* name;
        std::string data;
        std::function<void(BTI::ITypedReader&)> read;
    };
    // Each entry holds exactly the bytes that its read needs, for the string a length of 3 and
    // three letters. This guards the limit in the check: a value that ends with the data still
    // fits.
    const Case cases[] = {
        {"ushort", bytes("01 00"),
         [](auto& r) {
             std::uint16_t v;
             r.readUShort(v);
         }},
        {"string", bytes("03 00 61 62 63"),
         [](auto& r) {
             std::string v;
             r.readString(v);
         }},
        {"byte array", bytes("02 00 01 02"),
         [](auto& r) {
             BTI::CByteArray v;
             r.readByteArray(v);
         }},
        {"block", bytes("61 62"),
         [](auto& r) {
             char v[2];
             r.readBlock(v, 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CBinaryBufferReader reader(c.data.data(), static_cast<std::int32_t>(c.data.size()));
        c.read(reader);
        EXPECT_TRUE(reader.isOk());
        EXPECT_EQ(reader.getCurrentPos(), static_cast<std::int32_t>(c.data.size()));
        // The next value is behind the end.
        unsigned char next = 0;
        // Only the attempt to go further puts the reader out of order and is traced; arriving at
        // the end is not enough.
        reader.readUChar(next);
        EXPECT_FALSE(reader.isOk());
        EXPECT_EQ(trace.lines(), std::vector<std::string>{kBehindEnd});
    }
}

TEST(CBinaryBufferReader, ATruncatedStringOrArrayHoldsTheBytesThatCameAndFailsTheReader)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // The length 0A 00 promises 10 bytes and four follow. Strings and byte arrays share this
    // layout, so the same data serves both.
    const std::string data = bytes("0A 00 61 62 63 64");
    {
        CBinaryBufferReader reader(data.data(), 6);
        std::string text = "old";
        reader.readString(text);
        EXPECT_EQ(text, "abcd");
        EXPECT_FALSE(reader.isOk());
    }
    {
        CBinaryBufferReader reader(data.data(), 6);
        BTI::CByteArray array;
        reader.readByteArray(array);
        EXPECT_EQ(asText(array), "abcd");
        EXPECT_FALSE(reader.isOk());
    }
    {
        // Only the length is there.
        CBinaryBufferReader reader(data.data(), 2);
        BTI::CByteArray array(3);
        reader.readByteArray(array);
        EXPECT_EQ(array.getSize(), 0);
        EXPECT_FALSE(reader.isOk());
    }
    // One line for each of the three readers: the report is made once per reader, not once per
    // program.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{kBehindEnd, kBehindEnd, kBehindEnd}));
}

TEST(CBinaryBufferReader, AStoredEmptyStringOrArrayEmptiesTheTarget)
{
    // Two lengths of zero, then a byte that nobody reads. It keeps the end of the data away, so
    // position 4 is the result of the two lengths alone.
    const std::string data = bytes("00 00 00 00 FF");
    CBinaryBufferReader reader(data.data(), 5);
    std::string text = "old";
    BTI::CByteArray array(3);
    reader.readString(text).readByteArray(array);
    EXPECT_EQ(text, "");
    EXPECT_EQ(array.getSize(), 0);
    EXPECT_EQ(reader.getCurrentPos(), 4);
    EXPECT_TRUE(reader.isOk());
}

TEST(CBinaryBufferReader, WithoutDataItIsNotInOrderUntilSetBufferGivesSome)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    CBinaryBufferReader reader;
    EXPECT_FALSE(reader.isOk());
    char block[2] = {'x', 'y'};
    // The answer 0 comes with an untouched target, as the check of the first letter shows.
    EXPECT_EQ(reader.readBlock(block, 2), 0);
    EXPECT_EQ(block[0], 'x');

    const std::string data = bytes("05 00");
    // Giving a buffer starts afresh: the failed read before it does not keep the reader out of
    // order.
    reader.setBuffer(data.data(), 2);
    EXPECT_TRUE(reader.isOk());
    std::int16_t value = 0;
    reader.readShort(value);
    EXPECT_EQ(value, 5);

    // Empty data, also without a pointer, is no programming error: just nothing to read.
    reader.setBuffer(nullptr, 0);
    // A null pointer is accepted because the size is 0. With a size above 0 it stops the program,
    // as the last test shows.
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(reader.getCurrentPos(), 0);
    reader.setBuffer(data.data(), 0);
    EXPECT_FALSE(reader.isOk());
    value = 3;
    reader.readShort(value);
    EXPECT_EQ(value, 3);
    (void)trace.lines();
}

TEST(CBinaryBufferReader, RawReadsTakeWhatIsLeftAndAnswerTheCount)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    const std::string data = "abcdef";
    CBinaryBufferReader reader(data.data(), 6);
    char buffer[8] = {};
    std::uint8_t unsignedBuffer[8] = {};
    EXPECT_EQ(reader.readBlock(buffer, 0), 0);
    // A negative length counts as nothing to read and does not put the reader out of order.
    EXPECT_EQ(reader.readBytes(unsignedBuffer, -1), 0);
    // The buffer may be null as long as no bytes are asked for.
    EXPECT_EQ(reader.readBytes(nullptr, 0), 0);
    EXPECT_EQ(reader.readBlock(buffer, 2), 2);
    EXPECT_EQ(reader.readBytes(unsignedBuffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2) + std::string(reinterpret_cast<char*>(unsignedBuffer), 2), "abcd");
    EXPECT_TRUE(reader.isOk());

    // Asked for more than is left: the rest comes, and the reader has met the end.
    EXPECT_EQ(reader.readBlock(buffer, 8), 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(reader.readBlock(buffer, 1), 0);
    // Copying in chunks ends with a short chunk: that is no error to report.
    EXPECT_EQ(trace.lines(), std::vector<std::string>{});
}

TEST(CBinaryBufferReader, TheViewShowsTheBytesLeftAndPassingThemMovesAsReadingDoes)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    const std::string data = "abcdef";
    CBinaryBufferReader reader(data.data(), 6);
    std::int32_t size = 0;
    // The pointer leads into the caller's own data, not to a copy, so it is usable only as long as
    // that data stays in place. Looking does not move the position.
    EXPECT_EQ(reader.viewBytes(size), reinterpret_cast<const std::uint8_t*>(data.data()));
    EXPECT_EQ(size, 6);
    EXPECT_EQ(reader.skipBytes(2), 2);
    EXPECT_EQ(reader.viewBytes(size), reinterpret_cast<const std::uint8_t*>(data.data()) + 2);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(reader.getCurrentPos(), 2);
    EXPECT_TRUE(reader.isOk());
    // Up to the end: the reader stays in order, as after reading the last bytes.
    EXPECT_EQ(reader.skipBytes(4), 4);
    EXPECT_TRUE(reader.isOk());
    // With no bytes left the view is null and the size is set to 0, although the reader is still
    // in order. Callers should test the size and not isOk.
    EXPECT_EQ(reader.viewBytes(size), nullptr);
    EXPECT_EQ(size, 0);
    // Beyond it: nothing passes and the reader has met the end, without a report.
    EXPECT_EQ(reader.skipBytes(1), 0);
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(trace.lines(), std::vector<std::string>{});
    // A reader that never got data answers in the same way.
    EXPECT_EQ(CBinaryBufferReader().viewBytes(size), nullptr);
}

TEST(CBinaryBufferReader, SetCurrentPosMovesInsideTheDataAndRestoresOrder)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    const std::string data = bytes("01 02 03 04");
    CBinaryBufferReader reader(data.data(), 4);
    std::uint32_t whole = 0;
    reader.readULong(whole);
    reader.readULong(whole); // behind the end
    EXPECT_FALSE(reader.isOk());

    reader.setCurrentPos(2);
    EXPECT_TRUE(reader.isOk());
    EXPECT_EQ(reader.getCurrentPos(), 2);
    std::uint16_t half = 0;
    // From position 2 the bytes 03 04 are read with the low byte first, which gives 0x0403.
    reader.readUShort(half);
    EXPECT_EQ(half, 0x0403);

    reader.setCurrentPos(1);
    // Position 4 equals the size and is refused, though reading up to it is fine. The move to 1
    // just before makes the kept cursor visible.
    reader.setCurrentPos(4); // at the end: out of order, cursor stays
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(reader.getCurrentPos(), 1);

    reader.setCurrentPos(0);
    // Like the end position this is refused, but it is also traced with a message of its own.
    reader.setCurrentPos(-1); // from damaged data: out of order, cursor stays
    EXPECT_FALSE(reader.isOk());
    EXPECT_EQ(reader.getCurrentPos(), 0);

    // Two lines in all: one from the second readULong and one from the negative position. The move
    // to the end adds none.
    EXPECT_EQ(trace.lines(),
              (std::vector<std::string>{kBehindEnd,
                                        "SERI/Error/Default> CBinaryBufferReader::setCurrentPos negative position!"}));
}

TEST(CBinaryBufferReaderDeathTest, MissingDataOrBufferStopsTheProgram)
{
    // The expected exit code is the one of a failed assertion, so a crash or an ordinary exit does
    // not pass.
    const auto stops = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);
    const std::string data = "abc";
    // The pattern names the place of the check in CBinaryBufferReader.cpp. An edit there that
    // moves the check needs a matching change here. A null pointer with a size and a negative size
    // are caught by the same check.
    EXPECT_EXIT(CBinaryBufferReader(nullptr, 3), stops, "CBinaryBufferReader\\.cpp:247");
    EXPECT_EXIT(CBinaryBufferReader(data.data(), -1), stops, "CBinaryBufferReader\\.cpp:247");
    CBinaryBufferReader reader(data.data(), 3);
    // Each statement runs in a child process, so the reader here is unharmed and serves the next
    // line too. Two bytes are asked for, because a null buffer is an error only when something
    // would be copied.
    EXPECT_EXIT(reader.readBlock(nullptr, 2), stops, "CBinaryBufferReader\\.cpp:231");
    EXPECT_EXIT(reader.readBytes(nullptr, 2), stops, "CBinaryBufferReader\\.cpp:212");
}

} // namespace
