// The compressed buffers: typed values deflated into a zlib stream and inflated back, the stream's
// form, the refusal of strings too long for their length field, and streams that are cut off,
// corrupt or shorter than the values asked for.
#include "persistence/PLA/CDeflateBufferWriter.h"
#include "persistence/PLA/CInflateBufferReader.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>

namespace {

using PLA::CDeflateBufferWriter;
using PLA::CInflateBufferReader;

// Only the start of the trace line; the zlib error code that follows differs from case to case and
// is not checked.
constexpr const char* kReadFailure = "PLA::CInflateBufferReader failed - invalid data! z_err: ";

BTI::CByteArray byteArray(const std::string& bytes)
{
    // An empty string gives an array of size 0, and the loop then does nothing.
    BTI::CByteArray array(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        array.getData()[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    return array;
}

std::string bytesOf(const BTI::CByteArray& array)
{
    // Built from pointer and size, so zero bytes inside the array are kept and compared.
    return std::string(reinterpret_cast<const char*>(array.getData()), array.getSize());
}

// Bytes that do not compress, so that the compressed stream outgrows the staging area.
std::string noise(std::size_t size)
{
    // The same seed on every call: two Values objects are equal, and a shorter noise is the
    // beginning of a longer one. noise(5000) equals the first 5000 bytes of noise(9000).
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// One value of every kind, the strings and arrays long enough to fill the staging area several
// times over.
struct Values {
    // The numbers sit where a wrong width or sign would show: 0xE4 has its top bit set, 65535 is
    // the largest 16-bit value, 4000000000 does not fit a signed 32-bit integer, and -1.25e300 is
    // beyond the range of a float.
    unsigned char uchar = 0xE4;
    char character = 'c';
    std::int16_t shortValue = -8;
    std::uint16_t ushortValue = 65535;
    std::int32_t longValue = std::numeric_limits<std::int32_t>::min();
    std::uint32_t ulongValue = 4000000000u;
    float floatValue = 3.5f;
    double doubleValue = -1.25e300;
    bool boolValue = true;
    std::string text = "text";
    // 65535 bytes is the longest text that the 16-bit length field of a string can describe.
    std::string longText = noise(65535);
    std::string emptyText;
    BTI::CByteArray bytes = byteArray(noise(9000));
    BTI::CByteArray emptyBytes;
    std::string block = noise(5000);
};

// The order of the calls is the format: nothing in the stream names a value, so readValues must
// ask for the same kinds in the same order. A C string is stored like a string and is read back
// with readString. Blocks and bytes go in without a length, so the reader has to know their size.
void writeValues(BTI::ITypedWriter& writer, const Values& v)
{
    writer.writeUChar(v.uchar).writeChar(v.character).writeShort(v.shortValue).writeUShort(v.ushortValue);
    writer.writeLong(v.longValue).writeULong(v.ulongValue).writeFloat(v.floatValue).writeDouble(v.doubleValue);
    writer.writeBool(v.boolValue).writeCString(v.text.c_str()).writeString(v.longText).writeString(v.emptyText);
    writer.writeByteArray(v.bytes).writeByteArray(v.emptyBytes);
    writer.writeBlock(v.block.data(), static_cast<std::int32_t>(v.block.size()));
    writer.writeBytes(reinterpret_cast<const std::uint8_t*>(v.text.data()), static_cast<std::int32_t>(v.text.size()));
}

// Reads the values back into a set that starts different everywhere.
Values readValues(BTI::ITypedReader& reader)
{
    // A new Values object already holds the expected content, so each member read back is first
    // changed. Without that, a read that did nothing would go unnoticed.
    Values v;
    v.uchar = 0;
    v.character = 0;
    v.shortValue = 0;
    v.ushortValue = 0;
    v.longValue = 0;
    v.ulongValue = 0;
    v.floatValue = 0;
    v.doubleValue = 0;
    v.boolValue = false;
    v.text = "old";
    v.longText = "old";
    v.emptyText = "old";
    v.bytes = byteArray("old");
    v.emptyBytes = byteArray("old");
    reader.readUChar(v.uchar).readChar(v.character).readShort(v.shortValue).readUShort(v.ushortValue);
    reader.readLong(v.longValue).readULong(v.ulongValue).readFloat(v.floatValue).readDouble(v.doubleValue);
    reader.readBool(v.boolValue).readString(v.text).readString(v.longText).readString(v.emptyText);
    reader.readByteArray(v.bytes).readByteArray(v.emptyBytes);
    // Only the content is cleared; the size of 5000 stays, because it tells how many bytes to ask
    // for.
    v.block.assign(v.block.size(), '\0');
    EXPECT_EQ(reader.readBlock(v.block.data(), static_cast<std::int32_t>(v.block.size())),
              static_cast<std::int32_t>(v.block.size()));
    // The raw bytes written last, "text", come without a length field, so the four is fixed here.
    // They have no member of their own and are checked on the spot.
    std::string tail(4, '\0');
    EXPECT_EQ(reader.readBytes(reinterpret_cast<std::uint8_t*>(tail.data()), 4), 4);
    EXPECT_EQ(tail, "text");
    return v;
}

// The long contents are compared with == inside EXPECT_TRUE, so that a mismatch prints a short
// message instead of thousands of binary bytes. Floating-point values are compared exactly,
// because a round trip must not change them.
void expectSame(const Values& got, const Values& want)
{
    EXPECT_EQ(got.uchar, want.uchar);
    EXPECT_EQ(got.character, want.character);
    EXPECT_EQ(got.shortValue, want.shortValue);
    EXPECT_EQ(got.ushortValue, want.ushortValue);
    EXPECT_EQ(got.longValue, want.longValue);
    EXPECT_EQ(got.ulongValue, want.ulongValue);
    EXPECT_EQ(got.floatValue, want.floatValue);
    EXPECT_EQ(got.doubleValue, want.doubleValue);
    EXPECT_EQ(got.boolValue, want.boolValue);
    EXPECT_EQ(got.text, want.text);
    EXPECT_TRUE(got.longText == want.longText) << "the 65535-byte string";
    EXPECT_EQ(got.emptyText, "");
    EXPECT_TRUE(bytesOf(got.bytes) == bytesOf(want.bytes)) << "the 9000-byte array";
    EXPECT_EQ(got.emptyBytes.getSize(), 0) << "a stored empty array empties the target";
    EXPECT_TRUE(got.block == want.block) << "the 5000-byte block";
}

// Inflates with zlib itself and not with the reader under test, so that an error shared by writer
// and reader cannot cancel out.
std::string inflateAll(const std::string& stream)
{
    z_stream zlib{};
    EXPECT_EQ(inflateInit(&zlib), Z_OK);
    // Z_FINISH is to deliver everything in one call, so the output needs room for the whole
    // content. 1 MiB is ample for the roughly 80000 bytes of the largest input; a larger one would
    // miss Z_STREAM_END.
    std::string out(1 << 20, '\0');
    // zlib declares its input pointer without const by default but does not write through it.
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zlib.avail_in = static_cast<uInt>(stream.size());
    zlib.next_out = reinterpret_cast<Bytef*>(out.data());
    zlib.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&zlib, Z_FINISH), Z_STREAM_END);
    out.resize(zlib.total_out);
    EXPECT_EQ(zlib.avail_in, 0u) << "one stream, nothing after it";
    inflateEnd(&zlib);
    return out;
}

TEST(CompressedBuffers, EveryTypedValueRoundTripsAtBothLevels)
{
    const Values values;
    for (const bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "default level" : "level 0");
        std::string stream;
        {
            CDeflateBufferWriter writer(stream, compress);
            writeValues(writer, values);
            // Ends the stream while the writer still exists, so that its state and position can be
            // checked. The position counts compressed bytes, as the comparison with the size of
            // the target shows.
            writer.flush();
            EXPECT_TRUE(writer.isOk());
            EXPECT_EQ(writer.getCurrentPos(), static_cast<std::int32_t>(stream.size()));
        }
        // A zlib stream (RFC 1950): the header names the level, the checksum closes it.
        ASSERT_GE(stream.size(), 6u);
        EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);
        // The second header byte carries the level and makes the pair a multiple of 31, as the
        // format demands: 0x789C is 30876 = 31 * 996, and 0x7801 is 30721 = 31 * 991.
        EXPECT_EQ(static_cast<unsigned char>(stream[1]), compress ? 0x9C : 0x01);

        CInflateBufferReader reader(stream.data(), static_cast<std::int32_t>(stream.size()));
        expectSame(readValues(reader), values);
        // The reader is in order once the values have arrived, but only checkStreamEnd shows that
        // the stream ends there with a matching checksum.
        EXPECT_TRUE(reader.isOk());
        EXPECT_TRUE(reader.checkStreamEnd());
        EXPECT_TRUE(reader.isOk());
    }
}

TEST(CompressedBuffers, ValuesAreCompressedInTheBinaryValueForm)
{
    const Values values;
    std::string plain;
    {
        SERI::CBinaryBufferWriter writer(plain);
        writeValues(writer, values);
    }
    std::string stream;
    {
        // No flush here: the destructor finishes the stream, so the stream may be looked at only
        // after this block.
        CDeflateBufferWriter writer(stream, true);
        writeValues(writer, values);
    }
    EXPECT_TRUE(inflateAll(stream) == plain) << "the same bytes as the binary value form";
    // Most of the content is noise that deflate cannot shrink; 64 bytes is the allowance for
    // header, block headers and checksum.
    EXPECT_LT(stream.size(), plain.size() + 64) << "noise does not grow much";

    std::string flags;
    {
        CDeflateBufferWriter writer(flags, false);
        writer.writeBool(true).writeBool(false).writeString("abc").writeLong(-2);
    }
    // A bool takes two bytes, the low one first: 01 00 and 00 00. Then come the length 03 00, the
    // text, and -2 as FE FF FF FF, together 4 + 2 + 3 + 4 = 13 bytes. The literal is split because
    // "\x00abc" would be read as one long hex escape, and the count is given because of the zero
    // bytes.
    EXPECT_EQ(inflateAll(flags), std::string("\x01\x00\x00\x00\x03\x00"
                                             "abc\xFE\xFF\xFF\xFF",
                                             13));
}

TEST(CompressedBuffers, AnEmptyWriterLeavesACompleteEmptyStream)
{
    std::string stream;
    {
        CDeflateBufferWriter writer(stream, true);
    }
    // Two bytes of header, two for an empty deflate block and four of checksum. Zero bytes would
    // not be a valid stream.
    EXPECT_EQ(stream.size(), 8u);
    EXPECT_EQ(inflateAll(stream), "");

    CInflateBufferReader reader(stream.data(), static_cast<std::int32_t>(stream.size()));
    EXPECT_TRUE(reader.isOk());
    EXPECT_TRUE(reader.checkStreamEnd());
    std::string text = "old";
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // The end has been reached in good order; it is the further read that turns the reader bad.
    // The string is emptied because not even its length could be read.
    reader.readString(text);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(reader.isOk()) << "nothing can be read past the end of the stream";
    EXPECT_NE(trace.text().find(kReadFailure), std::string::npos) << trace.text();
}

TEST(CompressedBuffers, FlushFinishesTheStreamAndLaterValuesStartAnother)
{
    std::string stream;
    CDeflateBufferWriter writer(stream, true);
    writer.writeString("abc");
    writer.flush();
    // A copy, since the writer goes on appending to the same string.
    const std::string first = stream;
    writer.flush();
    EXPECT_EQ(stream, first) << "a second flush adds nothing";
    // The first stream is closed by its checksum, so a later value cannot be added to it. The
    // writer begins a second complete stream behind it, and its position counts the bytes of both.
    writer.writeLong(42);
    writer.flush();
    ASSERT_GT(stream.size(), first.size());
    EXPECT_TRUE(writer.isOk());
    EXPECT_EQ(writer.getCurrentPos(), static_cast<std::int32_t>(stream.size()));

    {
        CInflateBufferReader reader(stream.data(), static_cast<std::int32_t>(stream.size()));
        std::string text;
        // Starts at a value that the stream does not hold, so that a read into the following bytes
        // would show.
        std::uint16_t after = 7;
        reader.readString(text);
        EXPECT_EQ(text, "abc");
        EXPECT_TRUE(reader.checkStreamEnd()) << "the bytes of the second stream are never looked at";
        reader.readUShort(after);
        EXPECT_EQ(after, 7) << "nothing is delivered past the end";
        EXPECT_FALSE(reader.isOk());
    }
    // Each stream needs a reader of its own, starting at its own header.
    const std::string second = stream.substr(first.size());
    CInflateBufferReader reader(second.data(), static_cast<std::int32_t>(second.size()));
    std::int32_t value = 0;
    reader.readLong(value);
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(reader.checkStreamEnd());
}

TEST(CompressedBuffers, AStringTooLongForItsLengthFailsTheWriteInsteadOfBeingCut)
{
    struct Case {
        std::size_t length;
        bool written;
    };
    // 65535 is the largest length that 16 bits hold. Cut to 16 bits, 65536 would be stored as 0
    // and 70000 as 4464, and a reader would take the rest of the text for the next values.
    const Case cases[] = {{65535, true}, {65536, false}, {70000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        std::string stream;
        // Declared outside the block, because the stream is judged after the writer is gone while
        // its state can be asked only before.
        bool ok = false;
        {
            CDeflateBufferWriter writer(stream, true);
            writer.writeString(std::string(c.length, 'x'));
            // Later writes neither stop the machine nor make the writer good again.
            writer.writeLong(5).writeCString(std::string(c.length, 'y').c_str());
            writer.flush();
            ok = writer.isOk();
        }
        EXPECT_EQ(ok, c.written);
        const std::string printed = trace.text();
        EXPECT_EQ(printed.find("PLA::CDeflateBufferWriter::writeString string longer than 65535 bytes, not written!") !=
                      std::string::npos,
                  !c.written)
            << printed;
        // A failed writer's stream is not read at all. In the good case the second long string
        // follows the 5 and stays unread, which is no error as long as the end is not asked for.
        if (c.written) {
            CInflateBufferReader reader(stream.data(), static_cast<std::int32_t>(stream.size()));
            std::string text;
            std::int32_t value = 0;
            reader.readString(text).readLong(value);
            EXPECT_EQ(text.size(), c.length);
            EXPECT_EQ(value, 5);
        }
    }
}

// A thread keeps a finished writer's stream for its next writer of the same level: whatever the
// writers before it did, a writer gives the bytes that a writer with a stream of its own gives.
TEST(CompressedBuffers, AWriterGivesTheBytesOfAFreshStreamWhateverTheWritersBeforeItDid)
{
    const Values values;
    // The flush is needed before the return: the return value may be taken before the writer's
    // destructor runs, and an unfinished stream could then be handed out.
    auto streamOf = [&values](bool compress) {
        std::string stream;
        CDeflateBufferWriter writer(stream, compress);
        writeValues(writer, values);
        writer.flush();
        EXPECT_TRUE(writer.isOk());
        return stream;
    };
    // Threads of their own have no stream kept yet.
    std::string freshCompressed;
    std::string freshStored;
    // Joined at once, so the result is complete before it is read and the two runs do not overlap.
    std::thread([&] { freshCompressed = streamOf(true); }).join();
    std::thread([&] { freshStored = streamOf(false); }).join();
    ASSERT_NE(freshCompressed, freshStored);

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // The second round meets the streams that the first one left with this thread, so every
    // combination is also tried on a stream that has been used several times.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            // Out of order in the middle of its stream.
            std::string broken;
            CDeflateBufferWriter writer(broken, true);
            writer.writeBlock(values.block.data(), 3000);
            // 70000 bytes do not fit the length field, so the writer fails with 3000 bytes already
            // in its stream. The next writer of this level must see nothing of them.
            writer.writeString(std::string(70000, 'x'));
            EXPECT_FALSE(writer.isOk());
        }
        EXPECT_TRUE(streamOf(true) == freshCompressed);
        {
            // Ended without a flush, at the other level.
            std::string unflushed;
            CDeflateBufferWriter writer(unflushed, false);
            // Ended by its destructor at level 0, so the writer that follows at the same level
            // would show anything left over from this block.
            writer.writeBlock(values.block.data(), 5000);
        }
        EXPECT_TRUE(streamOf(false) == freshStored);
        {
            // Another writer of the same level while this one is in use.
            std::string outer;
            CDeflateBufferWriter writer(outer, true);
            writer.writeLong(1);
            // The inner writer runs from start to end between the outer writer's value and its
            // flush. If both used the same stream, the outer one would be reset and the 1 could
            // not be read back below.
            EXPECT_TRUE(streamOf(true) == freshCompressed);
            writer.flush();
            EXPECT_TRUE(writer.isOk());
            CInflateBufferReader reader(outer.data(), static_cast<std::int32_t>(outer.size()));
            std::int32_t value = 0;
            reader.readLong(value);
            EXPECT_EQ(value, 1);
        }
        EXPECT_TRUE(streamOf(true) == freshCompressed);
        EXPECT_TRUE(streamOf(false) == freshStored);
    }
}

TEST(CompressedBuffers, PositionsCannotBeSet)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    std::string stream;
    {
        CDeflateBufferWriter writer(stream, true);
        writer.writeLong(1);
        // Bytes that have gone through the compressor cannot be written over, so the request puts
        // the writer out of order for good; a caller can still tell after the flush.
        writer.setCurrentPos(0);
        EXPECT_FALSE(writer.isOk());
        writer.flush();
        EXPECT_FALSE(writer.isOk()) << "a finish does not hide the failure";
    }
    EXPECT_NE(trace.text().find("operation setCurrentPos in DeflateBufferWriter not possible!"), std::string::npos);

    std::string good;
    {
        CDeflateBufferWriter writer(good, true);
        writer.writeLong(1).writeLong(2);
    }
    CInflateBufferReader reader(good.data(), static_cast<std::int32_t>(good.size()));
    std::int32_t value = 0;
    reader.readLong(value);
    // The reader merely traces and ignores the request, unlike the writer: it stays in order and
    // its position does not move.
    reader.setCurrentPos(0);
    EXPECT_NE(trace.text().find("operation setCurrentPos in InflateBufferReader not possible!"), std::string::npos);
    EXPECT_TRUE(reader.isOk());
    // One long of four bytes has been delivered. The position counts these, not the compressed
    // bytes consumed, whereas the writer's position counts compressed ones.
    EXPECT_EQ(reader.getCurrentPos(), 4) << "uncompressed bytes delivered";
    reader.readLong(value);
    EXPECT_EQ(value, 2) << "the reader went on where it was";
}

std::string sampleStream()
{
    std::string stream;
    CDeflateBufferWriter writer(stream, true);
    writer.writeString("the parameter values of the machine, a few dozen of them");
    writer.writeLong(1234567).writeDouble(2.5);
    // Finishes the stream before the return value is taken; the destructor of the writer might
    // come too late for that.
    writer.flush();
    return stream;
}

// wrongValues is the outcome that must not occur: the reader reports a good end although the
// values differ from those written. A damaged stream may fail, or do no harm at all.
enum class Outcome { intact, failed, wrongValues };

// Reads what sampleStream wrote and asks for the end: whether the reader took the stream for
// intact, and if so, whether with the values written.
Outcome readBack(const std::string& bytes)
{
    CInflateBufferReader reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // The starting values differ from the written ones, so a read that delivers nothing cannot
    // count as intact.
    std::string text = "old";
    std::int32_t number = -1;
    double real = -1;
    reader.readString(text).readLong(number).readDouble(real);
    // The values are handed out before the checksum at the end has been compared, so they may be
    // used only after this call has succeeded.
    const bool ended = reader.checkStreamEnd();
    EXPECT_EQ(ended, reader.isOk());
    if (!ended) {
        return Outcome::failed;
    }
    const bool same =
        text == "the parameter values of the machine, a few dozen of them" && number == 1234567 && real == 2.5;
    return same ? Outcome::intact : Outcome::wrongValues;
}

TEST(CompressedBuffers, EveryCutAndEveryCorruptByteOfAStreamFails)
{
    const std::string stream = sampleStream();
    // The undamaged stream must pass first; otherwise every failure below would prove nothing.
    ASSERT_EQ(readBack(stream), Outcome::intact);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // Goes from no input at all to one byte short. The last four cuts take away checksum bytes
    // only, so all values still arrive and the failure has to come from checkStreamEnd.
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        SCOPED_TRACE("cut to " + std::to_string(cut) + " bytes");
        EXPECT_EQ(readBack(stream.substr(0, cut)), Outcome::failed);
    }
    int failed = 0;
    int corruptions = 0;
    for (std::size_t at = 0; at < stream.size(); ++at) {
        // Flips the lowest bit, the highest bit and all bits of the byte.
        for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
            SCOPED_TRACE("byte " + std::to_string(at) + " xor " + std::to_string(flip));
            std::string corrupt = stream;
            corrupt[at] = static_cast<char>(corrupt[at] ^ flip);
            const Outcome outcome = readBack(corrupt);
            ++corruptions;
            failed += outcome == Outcome::failed ? 1 : 0;
            // The last deflate byte ends in padding bits that carry nothing; a flip there changes
            // no value. Any other flip must fail.
            EXPECT_NE(outcome, Outcome::wrongValues);
            // Four checksum bytes end the stream, so the last deflate byte is the fifth from the
            // end, at size - 5.
            if (at + 5 != stream.size()) {
                EXPECT_EQ(outcome, Outcome::failed);
            }
        }
    }
    // Only the three flips of that one byte may leave the stream intact; every other corruption
    // has to be counted as failed.
    EXPECT_GE(failed, corruptions - 3);
    EXPECT_NE(trace.text().find(kReadFailure), std::string::npos);
}

TEST(CompressedBuffers, BytesThatAreNoStreamFailAtTheFirstRead)
{
    const std::string garbage(16, '\xFF');
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    // 0xFF 0xFF cannot be a zlib header: 65535 leaves a remainder of 1 when divided by 31, and the
    // header must divide evenly.
    CInflateBufferReader reader(garbage.data(), 16);
    EXPECT_TRUE(reader.isOk()) << "nothing is looked at before the first read";
    std::string text = "old";
    reader.readString(text);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(reader.isOk());
    const std::string printed = trace.text();
    EXPECT_NE(printed.find(kReadFailure), std::string::npos) << printed;
    std::int32_t value = 9;
    char block[4] = {'a', 'b', 'c', 'd'};
    // A failed reader can still be called in a chain, which then does nothing: the long keeps its
    // 9, the block its letters, and the count is 0. A string differs, since it was emptied above.
    EXPECT_EQ(reader.readLong(value).readBlock(block, 4), 0);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(std::string(block, 4), "abcd");
    EXPECT_FALSE(reader.checkStreamEnd());
}

TEST(CompressedBuffers, TrailingBytesAfterTheStreamAreNeverLookedAt)
{
    // The count of 9 keeps the leading zero byte in the string. 78 9C among the extra bytes looks
    // like the header of another stream, and must not tempt the reader to go on.
    const std::string stream = sampleStream() + std::string("\x00\xFF\x78\x9C junk", 9);
    EXPECT_EQ(readBack(stream), Outcome::intact);
}

TEST(CompressedBuffers, AValueThatTheStreamHoldsOnlyInPartFails)
{
    struct Case {
        const char* name;
        std::function<void(BTI::ITypedWriter&)> write;
        // Returns whether the target is left as the case expects, which depends on the kind: a
        // long, a double and a byte array keep their old value, a string becomes empty, and a
        // block holds the bytes that did arrive and returns their number.
        std::function<bool(BTI::ITypedReader&)> readKeepsOldValue;
    };
    const Case cases[] = {
        {"a long from two bytes", [](BTI::ITypedWriter& w) { w.writeShort(0x1234); },
         [](BTI::ITypedReader& r) {
             std::int32_t value = 77;
             r.readLong(value);
             return value == 77;
         }},
        {"a double from one byte", [](BTI::ITypedWriter& w) { w.writeUChar(1); },
         [](BTI::ITypedReader& r) {
             double value = 0.5;
             r.readDouble(value);
             return value == 0.5;
         }},
        {"a string whose text is cut", [](BTI::ITypedWriter& w) { w.writeUShort(10).writeBlock("abc", 3); },
         [](BTI::ITypedReader& r) {
             std::string value = "old";
             r.readString(value);
             return value.empty();
         }},
        {"a byte array whose bytes are cut", [](BTI::ITypedWriter& w) { w.writeUShort(10).writeBlock("abc", 3); },
         [](BTI::ITypedReader& r) {
             BTI::CByteArray value = byteArray("old");
             r.readByteArray(value);
             return bytesOf(value) == "old";
         }},
        {"a block of more bytes than there are", [](BTI::ITypedWriter& w) { w.writeBlock("abc", 3); },
         [](BTI::ITypedReader& r) {
             char block[8] = {};
             return r.readBlock(block, 8) == 3 && std::string(block, 3) == "abc";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string stream;
        {
            // The destructor finishes the stream, so it is complete and its checksum is right. The
            // failure in these cases comes only from asking for more than it holds.
            CDeflateBufferWriter writer(stream, true);
            c.write(writer);
        }
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        CInflateBufferReader reader(stream.data(), static_cast<std::int32_t>(stream.size()));
        EXPECT_TRUE(c.readKeepsOldValue(reader));
        EXPECT_FALSE(reader.isOk());
        EXPECT_NE(trace.text().find(kReadFailure), std::string::npos);
    }
}

// A copy of stored bytes reads blocks until one comes back short: with raw reads ending with the
// stream, the whole stream arrives and the reader stays in order with its checksum checked; a
// stream cut anywhere still fails, and typed reads still fail at the end.
TEST(CompressedBuffers, ACopysRawReadsEndWithTheStreamButACutStreamStillFails)
{
    std::string plain;
    for (int i = 0; i < 700; ++i) {
        // The pattern repeats every 251 bytes, which does not line up with the blocks of 256, so a
        // block that was lost or delivered twice would show in the comparison.
        plain += static_cast<char>((i * 37) % 251);
    }
    std::string stream;
    {
        CDeflateBufferWriter writer(stream, true);
        writer.writeBlock(plain.data(), static_cast<std::int32_t>(plain.size()));
    }
    const auto copy = [](const std::string& bytes, bool& ok, bool& ended) {
        CInflateBufferReader reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // Without this call the short read at the end would count as a failure, as in the block
        // case of the test before.
        reader.endRawReadsWithTheStream();
        std::string copied;
        std::uint8_t block[256];
        for (;;) {
            const std::int32_t arrived = reader.readBytes(block, sizeof block);
            copied.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(arrived));
            // A short block ends the loop: 700 bytes arrive as 256, 256 and 188. A cut stream ends
            // it in the same way, so the loop alone cannot tell the two apart; ok and ended do
            // that afterwards.
            if (arrived < static_cast<std::int32_t>(sizeof block)) {
                break;
            }
        }
        // Asked before checkStreamEnd, so that the state left by the raw reads is seen on its own.
        ok = reader.isOk();
        ended = reader.checkStreamEnd();
        return copied;
    };
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    bool ok = false;
    bool ended = false;
    EXPECT_EQ(copy(stream, ok, ended), plain);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ended);
    // Checked before the reads below, which do fail and leave this very trace.
    EXPECT_EQ(trace.text().find(kReadFailure), std::string::npos) << trace.text();
    {
        CInflateBufferReader reader(stream.data(), static_cast<std::int32_t>(stream.size()));
        reader.endRawReadsWithTheStream();
        std::string all(plain.size(), '\0');
        // Asks for exactly the 700 bytes there are, so no raw read has come back short when the
        // typed read meets the end.
        EXPECT_EQ(reader.readBytes(reinterpret_cast<std::uint8_t*>(all.data()), static_cast<std::int32_t>(all.size())),
                  static_cast<std::int32_t>(plain.size()));
        std::int32_t value = 5;
        reader.readLong(value);
        EXPECT_EQ(value, 5) << "a typed read after the end fails";
        EXPECT_FALSE(reader.isOk());
    }
    // The cuts leave the header alone, about half of the stream, and everything but the last
    // checksum byte. In the last case all 700 bytes can still arrive.
    for (const std::size_t cut : {std::size_t{2}, stream.size() / 2, stream.size() - 1}) {
        SCOPED_TRACE("cut to " + std::to_string(cut) + " bytes");
        copy(stream.substr(0, cut), ok, ended);
        // A cut may be noticed by the raw reads or only by checkStreamEnd, so a copy counts as
        // complete only if both are good.
        EXPECT_FALSE(ok && ended);
    }
}

} // namespace
