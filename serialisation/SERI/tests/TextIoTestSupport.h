#pragma once
// Typed reader and writer over a std::string for the tests of the text scanners and the XMLENV
// streamers: the writer lays values down in the text value form (numbers followed by one space,
// "%e" with three exponent digits, strings quoted, byte arrays as quoted Base64) and can be told
// to fail after a number of bytes; the reader hands out characters and blocks of the text and
// can be told to yield short blocks.
#include "framework/BTI/CByteArray.h"
#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace seritest {

class TextReader : public BTI::ITypedReader {
public:
    explicit TextReader(std::string text, std::int32_t blockLimit = std::numeric_limits<std::int32_t>::max())
        : m_text(std::move(text)), m_blockLimit(blockLimit)
    {
    }

    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(m_cursor); }
    bool isOk() const override { return m_cursor < m_text.size(); }
    void setCurrentPos(std::int32_t position) override
    {
        if (position >= 0 && static_cast<std::size_t>(position) < m_text.size()) {
            m_cursor = static_cast<std::size_t>(position);
        }
    }

    ITypedReader& readChar(char& value) override
    {
        value = isOk() ? m_text[m_cursor++] : '\0';
        return *this;
    }
    ITypedReader& readUChar(unsigned char& value) override
    {
        char c = '\0';
        readChar(c);
        value = static_cast<unsigned char>(c);
        return *this;
    }
    std::int32_t readBlock(char* buffer, std::int32_t length) override
    {
        ++blockReads;
        const std::size_t count =
            std::min<std::size_t>({static_cast<std::size_t>(std::max(length, 0)),
                                   static_cast<std::size_t>(m_blockLimit), m_text.size() - m_cursor});
        std::memcpy(buffer, m_text.data() + m_cursor, count);
        m_cursor += count;
        return static_cast<std::int32_t>(count);
    }
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override
    {
        return readBlock(reinterpret_cast<char*>(buffer), length);
    }

    // Values are not needed by the scanners and streamers under test.
    ITypedReader& readByteArray(BTI::CByteArray&) override { return *this; }
    ITypedReader& readUShort(std::uint16_t&) override { return *this; }
    ITypedReader& readULong(std::uint32_t&) override { return *this; }
    ITypedReader& readString(std::string&) override { return *this; }
    ITypedReader& readShort(std::int16_t&) override { return *this; }
    ITypedReader& readLong(std::int32_t&) override { return *this; }
    ITypedReader& readFloat(float&) override { return *this; }
    ITypedReader& readDouble(double&) override { return *this; }

    int blockReads = 0;

private:
    std::string m_text;
    std::size_t m_cursor = 0;
    std::int32_t m_blockLimit;
};

class TextWriter : public BTI::ITypedWriter {
public:
    std::string text;
    // The writer fails once the text would grow beyond this many bytes.
    std::size_t failAfter = std::numeric_limits<std::size_t>::max();

    void flush() override {}
    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(text.size()); }
    bool isOk() const override { return m_ok; }
    void setCurrentPos(std::int32_t) override {}

    ITypedWriter& writeUChar(unsigned char value) override { return put(std::string(1, static_cast<char>(value))); }
    ITypedWriter& writeChar(char value) override { return put(std::string(1, value)); }
    ITypedWriter& writeShort(std::int16_t value) override { return put(SERI::formatShort(value) + " "); }
    ITypedWriter& writeUShort(std::uint16_t value) override { return put(SERI::formatUShort(value) + " "); }
    ITypedWriter& writeLong(std::int32_t value) override { return put(SERI::formatLong(value) + " "); }
    ITypedWriter& writeULong(std::uint32_t value) override { return put(SERI::formatULong(value) + " "); }
    ITypedWriter& writeFloat(float value) override { return put(SERI::formatExponent(value) + " "); }
    ITypedWriter& writeDouble(double value) override { return put(SERI::formatExponent(value) + " "); }
    ITypedWriter& writeString(const std::string& value) override
    {
        SERI::CUtilities::writeQuotedString(value, *this);
        return *this;
    }
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override
    {
        std::string base64;
        SERI::CUtilities::encodeBase64(value.getData(), value.getSize(), base64);
        return writeString(base64);
    }
    void writeBlock(const char* data, std::int32_t length) override
    {
        if (length > 0) {
            put(std::string(data, static_cast<std::size_t>(length)));
        }
    }
    void writeBytes(const std::uint8_t* data, std::int32_t length) override
    {
        writeBlock(reinterpret_cast<const char*>(data), length);
    }

private:
    ITypedWriter& put(const std::string& piece)
    {
        if (text.size() + piece.size() > failAfter) {
            m_ok = false;
        }
        if (m_ok) {
            text += piece;
        }
        return *this;
    }

    bool m_ok = true;
};

} // namespace seritest
