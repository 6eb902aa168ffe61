// The text value form: the text of every value type, where values are separated and where not,
// the staging of text and its hand-over to the target, and the fill callback.
#include "serialisation/SERI/CStringBufferWriter.h"

#include "framework/BTI/CByteArray.h"
#include "serialisation/SERI/IStringBufferCB.h"
#include "serialisation/SERI/tests/BufferCallbacks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using buffertest::CountingCallback;
using buffertest::DrainingCallback;
using SERI::CStringBufferWriter;

// The text that the writes lay down once flushed.
std::string writtenText(const std::function<void(BTI::ITypedWriter&)>& write)
{
    std::string target;
    {
        // The writer must be gone before the target is returned, because its end hands on the text
        // still staged.
        CStringBufferWriter writer(target);
        write(writer);
    }
    return target;
}

BTI::CByteArray countingBytes(std::size_t size)
{
    BTI::CByteArray bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte holds its own index, so a lost or swapped byte changes the encoded text. The
        // cast would wrap after 255; the sizes used here stay below that.
        bytes.getData()[i] = static_cast<std::uint8_t>(i);
    }
    return bytes;
}

TEST(CStringBufferWriter, WritesEachValueInTheTextValueForm)
{
    // The bytes 00 01 02 are one full Base64 group and become AAEC without padding.
    const BTI::CByteArray threeBytes = countingBytes(3);
    struct Case {
        const char* name;
        std::function<void(BTI::ITypedWriter&)> write;
        std::string want;
    };
    // Floating values have six decimals and an exponent of at least three digits, so 1.5 gives
    // e+000 and 1e100 gives e+100. 123456789.0 is rounded to 1.234568e+008. The zero character is
    // expected as a string of length 1, since a plain literal would be taken as empty. The lambda
    // with a capture refers to threeBytes, which outlives the table.
    const Case cases[] = {
        {"uchar", [](auto& w) { w.writeUChar('A'); }, "A"},
        {"uchar above 127", [](auto& w) { w.writeUChar(0xE9); }, "\xE9"},
        {"char", [](auto& w) { w.writeChar('z'); }, "z"},
        {"char zero", [](auto& w) { w.writeChar('\0'); }, std::string(1, '\0')},
        {"bool true", [](auto& w) { w.writeBool(true); }, "1 "},
        {"bool false", [](auto& w) { w.writeBool(false); }, "0 "},
        {"ushort", [](auto& w) { w.writeUShort(65535); }, "65535 "},
        {"short", [](auto& w) { w.writeShort(std::numeric_limits<std::int16_t>::min()); }, "-32768 "},
        {"ulong", [](auto& w) { w.writeULong(4294967295u); }, "4294967295 "},
        {"long", [](auto& w) { w.writeLong(std::numeric_limits<std::int32_t>::min()); }, "-2147483648 "},
        {"long zero", [](auto& w) { w.writeLong(0); }, "0 "},
        {"float", [](auto& w) { w.writeFloat(1.5f); }, "1.500000e+000 "},
        {"float widened", [](auto& w) { w.writeFloat(0.1f); }, "1.000000e-001 "},
        {"float largest", [](auto& w) { w.writeFloat(std::numeric_limits<float>::max()); }, "3.402823e+038 "},
        {"float negative zero", [](auto& w) { w.writeFloat(-0.0f); }, "-0.000000e+000 "},
        {"double", [](auto& w) { w.writeDouble(1.5); }, "1.500000e+000 "},
        {"double zero", [](auto& w) { w.writeDouble(0.0); }, "0.000000e+000 "},
        {"double three-digit exponent", [](auto& w) { w.writeDouble(-2.5e-300); }, "-2.500000e-300 "},
        {"double exponent 100", [](auto& w) { w.writeDouble(1e100); }, "1.000000e+100 "},
        {"double rounded", [](auto& w) { w.writeDouble(123456789.0); }, "1.234568e+008 "},
        {"double largest", [](auto& w) { w.writeDouble(std::numeric_limits<double>::max()); }, "1.797693e+308 "},
        {"string", [](auto& w) { w.writeString("abc"); }, "\"abc\""},
        {"string escapes", [](auto& w) { w.writeString("a\"b\\c"); }, "\"a\\\"b\\\\c\""},
        {"empty string", [](auto& w) { w.writeString(""); }, "\"\""},
        {"c string", [](auto& w) { w.writeCString("hi"); }, "\"hi\""},
        {"null c string", [](auto& w) { w.writeCString(nullptr); }, "\"\""},
        {"byte array", [&](auto& w) { w.writeByteArray(threeBytes); }, "\"AAEC\""},
        {"empty byte array", [](auto& w) { w.writeByteArray(BTI::CByteArray()); }, "\"\""},
        {"block", [](auto& w) { w.writeBlock("<x>", 3); }, "<x>"},
        {"bytes",
         [](auto& w) {
             const std::uint8_t b[] = {'o', 'k'};
             w.writeBytes(b, 2);
         },
         "ok"},
        {"empty and negative blocks",
         [](auto& w) {
             w.writeBlock("xy", 0);
             w.writeBlock("xy", -1);
             w.writeBytes(nullptr, 0);
         },
         ""},
        // Numbers end in a space; characters and strings have nothing after them.
        {"long then string", [](auto& w) { w.writeLong(5).writeString("s"); }, "5 \"s\""},
        {"string then long", [](auto& w) { w.writeString("s").writeLong(-5); }, "\"s\"-5 "},
        {"characters in a row", [](auto& w) { w.writeChar('a').writeUChar('b').writeChar('c'); }, "abc"},
        {"mixed", [](auto& w) { w.writeUShort(1).writeBool(true).writeDouble(-0.5).writeChar('x'); },
         "1 1 -5.000000e-001 x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole texts are compared, so a missing or an additional blank after a value fails the
        // case.
        EXPECT_EQ(writtenText(c.write), c.want);
    }
}

TEST(CStringBufferWriter, ByteArraysBreakTheirBase64LineEvery76Characters)
{
    // 57 bytes are 19 groups of three and give 19 * 4 = 76 characters, exactly one full line. No
    // break may follow a line that ends the data. The two further characters are the quotes.
    const std::string oneLine = writtenText([](auto& w) { w.writeByteArray(countingBytes(57)); });
    ASSERT_EQ(oneLine.size(), 2u + 76u);
    EXPECT_EQ(oneLine.find('\r'), std::string::npos);
    // The bytes 0 to 5 encode to AAECAwQF, behind the opening quote.
    EXPECT_EQ(oneLine.substr(0, 9), "\"AAECAwQF");

    const std::string twoLines = writtenText([](auto& w) { w.writeByteArray(countingBytes(58)); });
    // The 58th byte starts a new line: two quotes, 76 characters, the two characters of the break
    // and one padded group of four make 84.
    ASSERT_EQ(twoLines.size(), 2u + 76u + 2u + 4u);
    EXPECT_EQ(twoLines.substr(0, 77), oneLine.substr(0, 77));
    // The last byte has the value 57, or 0x39. Its eight bits fill two Base64 characters, O and Q,
    // and two padding signs complete the group.
    EXPECT_EQ(twoLines.substr(77), "\r\nOQ==\"");
}

TEST(CStringBufferWriter, TextReachesTheTargetOnlyAtARawBlockAFlushTheMarkOrTheEnd)
{
    std::string target;
    {
        CStringBufferWriter writer(target);
        // "12 " and the quoted q are three characters each, so the position is 6 while the target
        // is still empty. Quoted strings are staged like numbers.
        writer.writeLong(12).writeString("q");
        EXPECT_EQ(target, "");
        EXPECT_EQ(writer.getCurrentPos(), 6);

        // The block goes to the target directly, so the staged text has to be handed on first to
        // keep the order of the writes.
        writer.writeBlock("|", 1);
        EXPECT_EQ(target, "12 \"q\"|");

        writer.writeShort(7);
        EXPECT_EQ(target, "12 \"q\"|");
        writer.flush();
        EXPECT_EQ(target, "12 \"q\"|7 ");

        // Nine characters are in the target and one is staged, hence position 10. The end of the
        // scope delivers that last one.
        writer.writeChar('e');
        EXPECT_EQ(writer.getCurrentPos(), 10);
    }
    EXPECT_EQ(target, "12 \"q\"|7 e");
}

TEST(CStringBufferWriter, HandsStagedTextOnOnceTheStagingMarkIsReached)
{
    std::string target;
    CountingCallback callback(target);
    // The threshold of 1 lets even a short notifying hand-over reach the callback, so the recorded
    // sizes depend on the staging alone.
    CStringBufferWriter writer(target, &callback, 1);

    // 96 values of five characters: 480 staged, none handed on yet.
    for (int i = 0; i < 96; ++i) {
        writer.writeLong(1000 + i);
    }
    EXPECT_EQ(target, "");
    EXPECT_EQ(writer.getCurrentPos(), 480);

    // The 97th value finds 480 characters staged. These are handed on before it is staged itself,
    // so the target ends with a complete value and the position is 480 + 5.
    writer.writeLong(1096);
    EXPECT_EQ(target.size(), 480u);
    EXPECT_EQ(target.substr(0, 10), "1000 1001 ");
    EXPECT_EQ(callback.sizesSeen, std::vector<std::size_t>{480});
    EXPECT_EQ(writer.getCurrentPos(), 485);

    // The flush delivers the remaining five characters without calling the callback.
    writer.flush();
    EXPECT_EQ(callback.sizesSeen.size(), 1u);
    // Each value takes five characters, so offset 470 is where the value of index 94 starts. The
    // three values checked lie on both sides of the hand-over at 480.
    EXPECT_EQ(target.substr(470), "1094 1095 1096 ");
}

void writeTextMixture(BTI::ITypedWriter& writer)
{
    // Runs of small values long enough to fill the staging area, between strings and blocks
    // (a quoted string goes through the staging area too).
    for (int i = 0; i < 1000; ++i) {
        // The numbers grow in length from round to round, so hand-overs fall at differing places
        // within the sequence of values.
        writer.writeLong(i).writeDouble(i * 0.25).writeBool(i % 3 == 0).writeChar(';');
        if (i % 53 == 0) {
            // The inner quotes have to be escaped on writing, so item "53" becomes longer in the
            // text than in memory. This happens in 19 of the 1000 rounds.
            writer.writeString("item \"" + std::to_string(i) + "\"");
        }
        if (i % 131 == 0) {
            writer.writeBlock("\r\n", 2);
        }
    }
}

TEST(CStringBufferWriter, ACallbackThatFlushesAndDrainsTheTargetLosesAndRepeatsNothing)
{
    std::string reference;
    {
        // The same writes without a callback give the text that the drained pieces must add up to.
        CStringBufferWriter writer(reference);
        writeTextMixture(writer);
    }

    std::string target;
    std::string file;
    DrainingCallback callback(target, file);
    {
        // The higher threshold lets several hand-overs collect in the target before the callback
        // drains it.
        CStringBufferWriter writer(target, &callback, 1000);
        // The callback flushes through this pointer, so it must be set before the first write.
        callback.writer = &writer;
        writeTextMixture(writer);
    }
    // The writer's last text arrives in the target when the scope ends, after the last drain, and
    // completes the file.
    file += target;

    // Draining must have interrupted the writing repeatedly for the comparison below to say
    // something about lost or repeated text.
    EXPECT_GT(callback.calls, 10);
    EXPECT_EQ(file.size(), reference.size());
    EXPECT_TRUE(file == reference);
}

// Writes a marker through the same writer from inside the callback.
class WritingCallback : public SERI::IStringBufferCB {
public:
    void onBufferFull() override
    {
        ++calls;
        // A raw block is itself a write that can notify. If the call were not held back while the
        // callback is running, this line would lead into itself without end.
        writer->writeBlock("#", 1);
    }
    // Null until the test sets it. That has to happen before the first write that can reach the
    // threshold, since onBufferFull() uses it unchecked.
    BTI::ITypedWriter* writer = nullptr;
    int calls = 0;
};

TEST(CStringBufferWriter, ACallbackThatWritesThroughTheSameWriterIsNotCalledFromInside)
{
    std::string target;
    WritingCallback callback;
    CStringBufferWriter writer(target, &callback, 3);
    callback.writer = &writer;

    // The staged "1 " goes out ahead of the block. With "ab" the target holds four characters,
    // which reaches the threshold of 3, and the callback adds its marker. The marker is written in
    // full but causes no second call.
    writer.writeLong(1).writeBlock("ab", 2);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(target, "1 ab#");

    // The suppression ends with the callback: the next block notifies again and gets a marker of
    // its own.
    writer.writeBlock("c", 1);
    EXPECT_EQ(callback.calls, 2);
    EXPECT_EQ(target, "1 ab#c#");
}

} // namespace
