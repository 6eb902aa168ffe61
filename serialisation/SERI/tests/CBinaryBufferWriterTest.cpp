// The binary buffer writer: the byte form of every value, the staging of small values and the
// hand-over to the target, the fill callback, and the refusal of strings too long for their
// length field.
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/IStringBufferCB.h"
#include "serialisation/SERI/tests/BinaryBufferTestSupport.h"
#include "serialisation/SERI/tests/BufferCallbacks.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using binarytest::hex;
using buffertest::CountingCallback;
using buffertest::DrainingCallback;
using SERI::CBinaryBufferWriter;

// What one write lays down once flushed.
std::string written(const std::function<void(BTI::ITypedWriter&)>& write)
{
    // The target is declared outside the inner scope so that it outlives the writer. The writer
    // hands on what it still has staged when it is destroyed, so reading the target inside the
    // scope would miss small values.
    std::string target;
    {
        CBinaryBufferWriter writer(target);
        write(writer);
    }
    return hex(target);
}

TEST(CBinaryBufferWriter, WritesEachValueAsLittleEndianBytesWithoutTagsOrPadding)
{
    // The three bytes cover a small value, one with all bits set and one with just the top bit
    // set, so a sign extension on the way out would show in the hex text.
    BTI::CByteArray threeBytes(3);
    threeBytes.getData()[0] = 0x01;
    threeBytes.getData()[1] = 0xFF;
    threeBytes.getData()[2] = 0x80;
    const std::string twoHundredBytes(200, 'z');
    // The length field is 16 bits with the low byte first: 200 is 0x00C8, hence C8 00. A length
    // above 127 also shows that the low byte is not taken as signed.
    std::string twoHundredBytesHex = "C8 00";
    for (int i = 0; i < 200; ++i) {
        twoHundredBytesHex += " 7A";
    }

    struct Case {
        const char* name;
        std::function<void(BTI::ITypedWriter&)> write;
        std::string want;
    };
    // The expected text follows from two's complement and IEEE 754 with the low byte first: short
    // -2 is 0xFFFE and gives FE FF, float 1.0 is 0x3F800000 and gives 00 00 80 3F. A bool takes
    // two bytes, a null C string is written like an empty one, and blocks carry no length. Two
    // cases capture locals by reference, so those must live until the loop below has run.
    const Case cases[] = {
        {"uchar", [](auto& w) { w.writeUChar(0xAB); }, "AB"},
        {"char", [](auto& w) { w.writeChar(static_cast<char>(-2)); }, "FE"},
        {"ushort", [](auto& w) { w.writeUShort(0x1234); }, "34 12"},
        {"short", [](auto& w) { w.writeShort(-2); }, "FE FF"},
        {"short min", [](auto& w) { w.writeShort(std::numeric_limits<std::int16_t>::min()); }, "00 80"},
        {"ulong", [](auto& w) { w.writeULong(0x12345678u); }, "78 56 34 12"},
        {"long", [](auto& w) { w.writeLong(-2); }, "FE FF FF FF"},
        {"long min", [](auto& w) { w.writeLong(std::numeric_limits<std::int32_t>::min()); }, "00 00 00 80"},
        {"float", [](auto& w) { w.writeFloat(1.0f); }, "00 00 80 3F"},
        {"float negative", [](auto& w) { w.writeFloat(-2.5f); }, "00 00 20 C0"},
        {"double", [](auto& w) { w.writeDouble(1.0); }, "00 00 00 00 00 00 F0 3F"},
        {"double negative", [](auto& w) { w.writeDouble(-0.1); }, "9A 99 99 99 99 99 B9 BF"},
        {"bool true", [](auto& w) { w.writeBool(true); }, "01 00"},
        {"bool false", [](auto& w) { w.writeBool(false); }, "00 00"},
        {"string", [](auto& w) { w.writeString("abc"); }, "03 00 61 62 63"},
        {"empty string", [](auto& w) { w.writeString(""); }, "00 00"},
        {"string with zero byte", [](auto& w) { w.writeString(std::string("a\0b", 3)); }, "03 00 61 00 62"},
        {"c string", [](auto& w) { w.writeCString("hi"); }, "02 00 68 69"},
        {"null c string", [](auto& w) { w.writeCString(nullptr); }, "00 00"},
        {"byte array", [&](auto& w) { w.writeByteArray(threeBytes); }, "03 00 01 FF 80"},
        {"empty byte array", [](auto& w) { w.writeByteArray(BTI::CByteArray()); }, "00 00"},
        {"block", [](auto& w) { w.writeBlock("xy", 2); }, "78 79"},
        {"bytes",
         [](auto& w) {
             const std::uint8_t b[] = {0, 9};
             w.writeBytes(b, 2);
         },
         "00 09"},
        {"empty and negative blocks",
         [](auto& w) {
             w.writeBlock("xy", 0);
             w.writeBlock("xy", -1);
             w.writeBytes(nullptr, 0);
             w.writeBytes(nullptr, -3);
         },
         ""},
        {"values in order", [](auto& w) { w.writeUChar(1).writeShort(2).writeLong(3).writeString("z"); },
         "01 02 00 03 00 00 00 01 00 7A"},
        {"string of 200 bytes", [&](auto& w) { w.writeString(twoHundredBytes); }, twoHundredBytesHex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a target and a writer of its own, so the bytes of one case cannot shift
        // those of the next.
        EXPECT_EQ(written(c.write), c.want);
    }
}

TEST(CBinaryBufferWriter, KeepsSmallValuesStagedUntilARawBlockAFlushOrTheEnd)
{
    std::string target;
    {
        CBinaryBufferWriter writer(target);
        // Four bytes for the long and two for the ushort make the position 6 while the target is
        // still empty: the position counts staged bytes as well.
        writer.writeLong(7).writeUShort(1);
        EXPECT_EQ(target, "");
        EXPECT_EQ(writer.getCurrentPos(), 6);

        // A raw block goes straight to the target, so the six staged bytes must be handed on
        // before it. Otherwise the block would overtake values written earlier. The target then
        // holds 6 + 2 = 8 bytes.
        writer.writeBlock("AB", 2);
        EXPECT_EQ(hex(target), "07 00 00 00 01 00 41 42");

        writer.writeChar('C');
        EXPECT_EQ(target.size(), 8u);
        writer.flush();
        EXPECT_EQ(hex(target), "07 00 00 00 01 00 41 42 43");

        // Nine bytes are in the target and one is staged, which gives position 10. No flush
        // follows, so the end of the scope has to deliver this last byte.
        writer.writeChar('D');
        EXPECT_EQ(writer.getCurrentPos(), 10);
    }
    EXPECT_EQ(hex(target), "07 00 00 00 01 00 41 42 43 44");
}

TEST(CBinaryBufferWriter, HandsStagedValuesOnOnceTheStagingMarkIsReached)
{
    std::string target;
    CountingCallback callback(target);
    // With a threshold of 1, a notifying hand-over of even one byte reaches the callback. The
    // recorded sizes therefore show when the writer hands on, and not when the target has grown
    // large enough.
    CBinaryBufferWriter writer(target, &callback, 1);

    // 248 values of two bytes fill 496 bytes of the staging area without a hand-over.
    for (int i = 0; i < 248; ++i) {
        writer.writeUShort(static_cast<std::uint16_t>(i));
    }
    EXPECT_EQ(target.size(), 0u);
    EXPECT_EQ(writer.getCurrentPos(), 496);

    // 496 bytes are staged: the 249th value first hands them on, with notification.
    writer.writeUShort(248);
    EXPECT_EQ(target.size(), 496u);
    EXPECT_EQ(callback.sizesSeen, std::vector<std::size_t>{496});
    EXPECT_EQ(writer.getCurrentPos(), 498);

    // The 51 values from 249 to 299 add 102 bytes, so the position goes from 498 to 600. With
    // value 248 just 104 bytes are staged, too few for a second hand-over.
    for (int i = 249; i < 300; ++i) {
        writer.writeUShort(static_cast<std::uint16_t>(i));
    }
    EXPECT_EQ(writer.getCurrentPos(), 600);
    EXPECT_EQ(callback.sizesSeen.size(), 1u);

    // A flush hands on without notification.
    writer.flush();
    EXPECT_EQ(callback.sizesSeen.size(), 1u);
    ASSERT_EQ(target.size(), 600u);
    for (int i = 0; i < 300; ++i) {
        // The casts to unsigned char keep bytes above 127 from being sign-extended before they are
        // combined. Value 299 is 0x012B and lies in the target as 2B 01, which gives 0x2B | (0x01
        // << 8) = 299.
        const auto low = static_cast<unsigned char>(target[2 * i]);
        const auto high = static_cast<unsigned char>(target[2 * i + 1]);
        ASSERT_EQ(low | (high << 8), i) << "value " << i;
    }
}

void writeMixture(BTI::ITypedWriter& writer)
{
    // Runs of small values long enough to fill the staging area, between strings and blocks.
    for (int i = 0; i < 1000; ++i) {
        // One round stages 4 + 8 + 2 = 14 bytes. With 11 strings of 6 bytes and 8 blocks of 7
        // bytes the whole mixture comes to 14000 + 66 + 56 = 14122 bytes.
        writer.writeLong(i).writeDouble(i * 0.5).writeBool(i % 2 == 0);
        if (i % 97 == 0) {
            writer.writeString("item");
        }
        if (i % 131 == 0) {
            writer.writeBlock("-block-", 7);
        }
    }
}

TEST(CBinaryBufferWriter, ACallbackThatFlushesAndDrainsTheTargetLosesAndRepeatsNothing)
{
    std::string reference;
    {
        // The reference run has no callback, so its bytes show what the draining run must add up
        // to.
        CBinaryBufferWriter writer(reference);
        writeMixture(writer);
    }

    std::string target;
    std::string file;
    DrainingCallback callback(target, file);
    {
        CBinaryBufferWriter writer(target, &callback, 100);
        // Writer and callback need each other, so the pointer is set after the writer is built and
        // before the first write. The callback is declared outside the scope because it must still
        // exist when the writer hands on its last bytes.
        callback.writer = &writer;
        writeMixture(writer);
    }
    // What was handed on after the last drain is still in the target and has to be added before
    // the comparison.
    file += target;

    // Without a good number of calls the comparison would prove little, since the drain would
    // hardly have interrupted the writing.
    EXPECT_GT(callback.calls, 10);
    EXPECT_EQ(file.size(), reference.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both byte strings of some 14000
    // bytes.
    EXPECT_TRUE(file == reference);
}

TEST(CBinaryBufferWriter, RefusesAStringTooLongForItsLengthAndIsNoLongerInOrder)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    std::string target;
    CBinaryBufferWriter writer(target);
    // 65535 is the largest length that fits the 16-bit field, written as FF FF. This string is
    // still accepted.
    writer.writeString(std::string(65535, 'a'));
    EXPECT_TRUE(writer.isOk());
    EXPECT_EQ(writer.getCurrentPos(), 2 + 65535);

    // The refused string leaves nothing behind, not even a length, and later writes still work.
    // The bytes 01 and 02 thus end up next to each other, and the target grows by just two bytes.
    writer.writeUChar(1).writeString(std::string(65536, 'b')).writeUChar(2);
    // The temporary string lives until the end of the full expression, so the pointer is valid
    // during the call. The C string meets the same limit, and its trace line names writeString
    // too.
    writer.writeCString(std::string(70000, 'c').c_str());
    writer.flush();

    // The writes and the flush after the refusal succeeded, yet the writer does not return to
    // being in order.
    EXPECT_FALSE(writer.isOk());
    EXPECT_EQ(target.size(), 2u + 65535u + 2u);
    EXPECT_EQ(hex(target.substr(0, 2)), "FF FF");
    EXPECT_EQ(hex(target.substr(target.size() - 2)), "01 02");
    const std::string refused =
        "SERI/Error/Default> CBinaryBufferWriter::writeString string longer than 65535 bytes, not written!";
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{refused, refused}));
}

TEST(CBinaryBufferWriter, SetCurrentPosOnlyWarns)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    std::string target;
    {
        CBinaryBufferWriter writer(target);
        writer.writeUShort(0x0102);
        // The call leaves the position at 2: the next value is appended behind the first instead
        // of replacing it, which makes four bytes in all. The writer stays in order, unlike after
        // a refused string.
        writer.setCurrentPos(0);
        writer.writeUShort(0x0304);
        EXPECT_EQ(writer.getCurrentPos(), 4);
        EXPECT_TRUE(writer.isOk());
    }
    EXPECT_EQ(hex(target), "02 01 04 03");
    EXPECT_EQ(trace.lines(), std::vector<std::string>{
                                 "SERI/Warning/Default> operation setCurrentPos in BinaryBufferWriter depreciated!"});
}

} // namespace
