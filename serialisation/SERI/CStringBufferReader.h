#pragma once
// Typed reader of the text value form over a block of text in memory, the counterpart of
// CStringBufferWriter: numbers are converted at the cursor (leading white space skipped),
// characters are taken one by one, strings and byte arrays come back from their quoted forms.
// Serves the name-value reader, the buffered file reader for text files and readers of message
// and command texts. The text is borrowed and must outlive the reader. Used by one thread.
#include "framework/BTI/ITypedReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace SERI {

class CStringBufferReader : public BTI::ITypedReader {
public:
    // No text: never in order.
    CStringBufferReader() = default;
    // Reads the length characters at text; a null text is a programming error (assertion). The
    // reader never looks behind the length, so the text needs no terminating zero.
    CStringBufferReader(const char* text, std::int32_t length);

    CStringBufferReader(const CStringBufferReader&) = delete;
    CStringBufferReader& operator=(const CStringBufferReader&) = delete;

    std::int32_t getCurrentPos() const override { return m_cursor; }
    // A text is present and the cursor is before its end.
    bool isOk() const override { return m_text != nullptr && m_cursor < m_length; }
    // Moves to a position inside the text; any other position is ignored.
    void setCurrentPos(std::int32_t position) override;
    // The text from the cursor to the end (empty when not isOk), and moving the cursor over
    // count characters of it, as readBlock does (at most to the end).
    std::string_view getRest() const
    {
        return isOk() ? std::string_view(m_text + m_cursor, static_cast<std::size_t>(m_length - m_cursor))
                      : std::string_view();
    }
    void skip(std::size_t count)
    {
        const std::size_t rest = getRest().size();
        m_cursor += static_cast<std::int32_t>(count < rest ? count : rest);
    }

    // Numbers as the C run-time's "%hi", "%hu", "%li", "%lu", "%e" and "%le" read them (see
    // NumberText.h); the cursor moves over the white space and the characters taken. Where no
    // number starts, value and cursor stay as they are.
    ITypedReader& readShort(std::int16_t& value) override;
    ITypedReader& readUShort(std::uint16_t& value) override;
    ITypedReader& readLong(std::int32_t& value) override;
    ITypedReader& readULong(std::uint32_t& value) override;
    ITypedReader& readFloat(float& value) override;
    ITypedReader& readDouble(double& value) override;
    // A number as for readLong; true when it is not 0.
    ITypedReader& readBool(bool& value) override;
    // The character at the cursor, no white space skipped; at the end '\0' and the cursor stays.
    ITypedReader& readChar(char& value) override;
    ITypedReader& readUChar(unsigned char& value) override;
    // Empties value, skips up to and including the next double quote and takes the characters
    // up to the closing one; a backslash makes the next character literal. A missing closing
    // quote leaves what was read (traced at level Error).
    ITypedReader& readString(std::string& value) override;
    // A string as above, decoded from Base64; text that is no Base64, or more bytes than an array
    // holds, leaves value as it was (traced at level Error).
    ITypedReader& readByteArray(BTI::CByteArray& value) override;

    // Copy at most length characters from the cursor and answer how many (0 at the end or for a
    // length of 0 or less). A null buffer is a programming error (assertion).
    std::int32_t readBlock(char* buffer, std::int32_t length) override;
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override;

private:
    // Converts a number at the cursor with scan; advances only on success.
    template <class T, class Scan>
    bool readNumber(T& value, Scan scan);

    const char* m_text = nullptr;
    std::int32_t m_cursor = 0;
    std::int32_t m_length = 0;
};

} // namespace SERI
