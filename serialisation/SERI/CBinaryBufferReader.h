#pragma once
// Typed reader of the binary value form: takes little-endian values back from a block of bytes in
// memory that the caller owns. Reading behind the end is no programming error: it is traced once
// and turns the reader out of order, and the values asked for keep their former contents.
// Created and used by one thread.
#include "serialisation/SERI/CBinaryValueReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace SERI {

class CBinaryBufferReader : public CBinaryValueReader {
public:
    // No data yet: not in order until setBuffer gives some.
    CBinaryBufferReader() = default;
    // As setBuffer.
    CBinaryBufferReader(const void* data, std::int32_t length);

    CBinaryBufferReader(const CBinaryBufferReader&) = delete;
    CBinaryBufferReader& operator=(const CBinaryBufferReader&) = delete;

    // Reads from data, which is borrowed and must hold length bytes while the reader uses it.
    // Null data with a length of 0 is empty data; null data with bytes, or a negative length, is
    // a programming error (assertion). The reader is in order when length is above 0.
    void setBuffer(const void* data, std::int32_t length);

    std::int32_t getCurrentPos() const override { return m_position; }
    bool isOk() const override { return m_start != nullptr && m_good; }

    // A 16-bit length, then that many bytes; an array whose bytes are cut off by the end holds
    // the bytes that came. The array keeps its contents when not even the length can be read.
    ITypedReader& readByteArray(BTI::CByteArray& value) override;
    // A 16-bit length, then that many bytes; the string is emptied first and holds the bytes
    // that came.
    ITypedReader& readString(std::string& value) override;

    // Copy at most length bytes and answer how many came (0 for a length of 0 or less). A null
    // buffer is a programming error. They read also after a failed typed read (the streamer above
    // has stopped on isOk); a read cut short by the end turns the reader out of order (NOTE 1).
    std::int32_t readBlock(char* buffer, std::int32_t length) override;
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override;
    // The bytes from the cursor to the end, in place; passing them moves the cursor as reading
    // them would, without the copy.
    const std::uint8_t* viewBytes(std::int32_t& size) const override;
    std::int32_t skipBytes(std::int32_t length) override;
    // The bytes from the cursor to the end (0 without data).
    std::int32_t getBytesLeft() const override;
    // A position inside the data moves there and puts the reader back in order; a position at
    // or behind the end, or a negative one, turns it out of order and leaves the cursor.
    void setCurrentPos(std::int32_t position) override;

private:
    // Whether size more bytes can be read; the first time not, traces the behind-end error.
    bool checkForRead(std::size_t size);
    // Reads size bytes as a little-endian number into bits when checkForRead allows.
    bool readBits(std::uint64_t& bits, std::size_t size) override;
    // Copies into buffer unless it is null (a skip).
    std::int32_t readRaw(void* buffer, std::int32_t length, bool typed);
    void reportBehindEnd();

    const std::uint8_t* m_start = nullptr;
    std::int32_t m_position = 0;
    bool m_good = true;
    std::int32_t m_size = 0;
};

} // namespace SERI
