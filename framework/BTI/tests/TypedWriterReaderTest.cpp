/*
 * Tests the calls that the typed reader and writer interfaces build on their own virtual
 * operations, such as writeBool, writeCString and readBool, using two small in-memory
 * implementations. CLogWriter appends to a byte vector, and the tests hand that vector to a
 * CLogReader, which walks it with a position. The bytes carry no type marks, so values must be
 * read in the order and with the types they were written. Strings and byte arrays have a 16-bit
 * length in front on both sides; a change to one class's layout needs the same change in the
 * other.
 */
#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"

#include "framework/BTI/CByteArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The least writer: lays every value down as little-endian bytes and logs which typed
// operation ran, so that a test sees what the interface's own bodies forward to.
class CLogWriter : public BTI::ITypedWriter {
public:
    Bytes bytes;
    // One entry per typed operation, with the text added for strings; writeBlock and writeBytes
    // leave no entry.
    std::vector<std::string> calls;

    void flush() override {}
    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(bytes.size()); }
    bool isOk() const override { return true; }

    ITypedWriter& writeUChar(unsigned char value) override { return put("uchar", &value, 1); }
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override
    {
        // The length goes through the typed call and is logged as "ushort", while the content is
        // not logged. An array of 3 bytes takes 5 in the stream.
        writeUShort(value.getSize());
        writeBytes(value.getData(), value.getSize());
        return *this;
    }
    ITypedWriter& writeUShort(std::uint16_t value) override { return put("ushort", &value, 2); }
    ITypedWriter& writeULong(std::uint32_t value) override { return put("ulong", &value, 4); }
    ITypedWriter& writeString(const std::string& value) override
    {
        // The length is appended raw instead of through writeUShort, so a string leaves a single
        // log entry. It has 16 bits, so a text may have at most 65535 bytes.
        calls.push_back("string:" + value);
        auto length = static_cast<std::uint16_t>(value.size());
        appendRaw(&length, 2);
        appendRaw(value.data(), value.size());
        return *this;
    }
    ITypedWriter& writeShort(std::int16_t value) override { return put("short", &value, 2); }
    ITypedWriter& writeLong(std::int32_t value) override { return put("long", &value, 4); }
    ITypedWriter& writeFloat(float value) override { return put("float", &value, 4); }
    ITypedWriter& writeDouble(double value) override { return put("double", &value, 8); }
    ITypedWriter& writeChar(char value) override { return put("char", &value, 1); }
    // The position is the size of the vector: moving back discards the bytes behind it, moving
    // forward fills the gap with zeros.
    void setCurrentPos(std::int32_t position) override { bytes.resize(static_cast<std::size_t>(position)); }
    void writeBlock(const char* data, std::int32_t length) override
    {
        // Filters out negative lengths too, which the cast to an unsigned size would turn into
        // huge ones.
        if (length > 0) {
            appendRaw(data, static_cast<std::size_t>(length));
        }
    }
    void writeBytes(const std::uint8_t* data, std::int32_t length) override
    {
        writeBlock(reinterpret_cast<const char*>(data), length);
    }

private:
    // The host is little-endian like the machine, so the bytes of a value are its stored form.
    ITypedWriter& put(const char* name, const void* value, std::size_t size)
    {
        calls.emplace_back(name);
        appendRaw(value, size);
        return *this;
    }
    void appendRaw(const void* data, std::size_t size)
    {
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    }
};

// The matching reader. A read behind the end stores nothing and makes the reader fail.
class CLogReader : public BTI::ITypedReader {
public:
    explicit CLogReader(Bytes data) : m_bytes(std::move(data)) {}

    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(m_pos); }
    // Also false once all bytes are consumed, even if no read has failed.
    bool isOk() const override { return m_ok && m_pos < m_bytes.size(); }

    ITypedReader& readUChar(unsigned char& value) override { return take(&value, 1); }
    ITypedReader& readByteArray(BTI::CByteArray& value) override
    {
        // Starts at 0 because a failed read stores nothing; the array then comes out empty instead
        // of getting a random size.
        std::uint16_t size = 0;
        readUShort(size);
        value.setSize(size);
        readBytes(value.getData(), size);
        return *this;
    }
    ITypedReader& readUShort(std::uint16_t& value) override { return take(&value, 2); }
    ITypedReader& readULong(std::uint32_t& value) override { return take(&value, 4); }
    ITypedReader& readString(std::string& value) override
    {
        std::uint16_t size = 0;
        readUShort(size);
        // Makes room before readBlock copies into the string. If the stream ends early, the rest
        // of the text stays zero characters.
        value.assign(size, '\0');
        readBlock(value.data(), size);
        return *this;
    }
    ITypedReader& readShort(std::int16_t& value) override { return take(&value, 2); }
    ITypedReader& readLong(std::int32_t& value) override { return take(&value, 4); }
    ITypedReader& readFloat(float& value) override { return take(&value, 4); }
    ITypedReader& readDouble(double& value) override { return take(&value, 8); }
    ITypedReader& readChar(char& value) override { return take(&value, 1); }
    std::int32_t readBlock(char* buffer, std::int32_t length) override
    {
        // A negative length counts as 0, and a request beyond the end is cut: 10 bytes wanted with
        // 4 left copies 4 and returns 4. Unlike take, a short block does not set the failure flag.
        std::size_t count = std::min(static_cast<std::size_t>(std::max(length, 0)), m_bytes.size() - m_pos);
        // An empty vector or string may hand over a null pointer, which memcpy must not get even
        // for 0 bytes.
        if (count > 0) {
            std::memcpy(buffer, m_bytes.data() + m_pos, count);
        }
        m_pos += count;
        return static_cast<std::int32_t>(count);
    }
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override
    {
        return readBlock(reinterpret_cast<char*>(buffer), length);
    }
    void setCurrentPos(std::int32_t position) override { m_pos = static_cast<std::size_t>(position); }

private:
    ITypedReader& take(void* value, std::size_t size)
    {
        // All or nothing: with 1 byte left, a 2-byte read leaves both the value and the position
        // alone. Nothing sets m_ok back to true, so isOk stays false from then on.
        if (m_bytes.size() - m_pos < size) {
            m_ok = false;
            return *this;
        }
        std::memcpy(value, m_bytes.data() + m_pos, size);
        m_pos += size;
        return *this;
    }

    Bytes m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace

TEST(ITypedWriter, WriteBoolWritesWhatWriteShortOfOneOrZeroWrites)
{
    CLogWriter viaBool;
    viaBool.writeBool(true).writeBool(false);
    CLogWriter viaShort;
    viaShort.writeShort(1).writeShort(0);

    EXPECT_EQ(viaBool.bytes, viaShort.bytes);
    EXPECT_EQ(viaBool.bytes, (Bytes{1, 0, 0, 0}));
    // Equal bytes alone would not show the path; the log proves that writeBool goes through
    // writeShort.
    EXPECT_EQ(viaBool.calls, (std::vector<std::string>{"short", "short"}));
}

TEST(ITypedWriter, WriteCStringGoesThroughWriteString)
{
    CLogWriter writer;
    writer.writeCString("Hoop").writeCString("");
    EXPECT_EQ(writer.calls, (std::vector<std::string>{"string:Hoop", "string:"}));

    CLogWriter viaString;
    viaString.writeString("Hoop").writeString("");
    EXPECT_EQ(writer.bytes, viaString.bytes);

    // A null text writes what an empty one writes instead of building a string from null.
    CLogWriter nullText;
    nullText.writeCString(nullptr);
    EXPECT_EQ(nullText.calls, (std::vector<std::string>{"string:"}));
    EXPECT_EQ(nullText.bytes, (Bytes{0, 0}));
}

TEST(ITypedWriter, TypedWritesChainOnTheSameWriter)
{
    CLogWriter writer;
    BTI::ITypedWriter& base = writer;
    BTI::ITypedWriter& end = base.writeUShort(7).writeCString("id").writeBool(true).writeLong(-2);
    EXPECT_EQ(&end, &base);
    // The terms are the 16-bit value, "id" with its 2-byte length, the bool stored as a short, and
    // the 32-bit value: 12 bytes.
    EXPECT_EQ(writer.getCurrentPos(), 2 + 4 + 2 + 4);
}

TEST(ITypedReader, ReadBoolIsTrueForAnyValueButZero)
{
    struct Case {
        std::int16_t stored;
        bool want;
    };
    // 2 and -1 make sure that the stored value is compared with 0 and not with 1.
    const Case cases[] = {{2, true}, {1, true}, {-1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CLogWriter writer;
        writer.writeShort(c.stored);
        CLogReader reader(writer.bytes);
        // Starts as the opposite of the expected result, so a readBool that stored nothing would
        // fail the test.
        bool value = !c.want;
        reader.readBool(value);
        EXPECT_EQ(value, c.want);
        EXPECT_EQ(reader.getCurrentPos(), 2) << "a bool takes the room of a 16-bit value";
    }
}

TEST(ITypedReader, ReadBoolYieldsFalseWhenTheReadFails)
{
    CLogReader reader(Bytes{1}); // one byte: too short for a 16-bit value
    bool value = true;
    reader.readBool(value);
    EXPECT_FALSE(value);
    // The single byte is still unread, so this false comes from the failed read and not from
    // reaching the end.
    EXPECT_FALSE(reader.isOk());
}

TEST(ITypedReader, ReadsBackInOrderWhatTheWriterOfItsFamilyWrote)
{
    BTI::CByteArray block(3);
    block.getData()[0] = 0xAA;
    block.getData()[2] = 0x55;

    CLogWriter writer;
    // Takes 2 + 8 + 5 + 8 + 1 = 24 bytes.
    writer.writeBool(true).writeCString("Stitch").writeByteArray(block).writeDouble(-1.5).writeChar('x');

    CLogReader reader(writer.bytes);
    bool flag = false;
    std::string text;
    BTI::CByteArray readBlock;
    double number = 0;
    char c = 0;
    BTI::ITypedReader& end =
        reader.readBool(flag).readString(text).readByteArray(readBlock).readDouble(number).readChar(c);

    EXPECT_EQ(&end, static_cast<BTI::ITypedReader*>(&reader));
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "Stitch");
    // Stops the test here on a wrong size, since the memcmp below would read past a shorter array.
    ASSERT_EQ(readBlock.getSize(), 3);
    // Compares with the source block, because its middle byte was not set above and its value does
    // not matter.
    EXPECT_EQ(std::memcmp(readBlock.getData(), block.getData(), 3), 0);
    EXPECT_EQ(number, -1.5);
    EXPECT_EQ(c, 'x');
    // Equal positions show that the reader used up exactly what was written, with nothing left
    // over.
    EXPECT_EQ(reader.getCurrentPos(), writer.getCurrentPos());
}
