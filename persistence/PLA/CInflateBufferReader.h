#pragma once
// A typed reader that decompresses a zlib stream held in a caller's buffer while values are read
// from it, the counterpart of CDeflateBufferWriter. A stream that is corrupt, cut off or shorter
// than the values asked for is no programming error: the reader traces an Error, goes out of
// order and the values not yet filled keep what they held. Bytes after the end of the stream are
// never looked at. Created and used by one thread; the buffer is borrowed and must stay unchanged
// while the reader exists.
#include "serialisation/SERI/CBinaryValueReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace PLA {

class CInflateBufferReader : public SERI::CBinaryValueReader {
public:
    // A null buffer or a negative length is a programming error (assertion).
    CInflateBufferReader(const void* data, std::int32_t length);
    ~CInflateBufferReader() override;

    CInflateBufferReader(const CInflateBufferReader&) = delete;
    CInflateBufferReader& operator=(const CInflateBufferReader&) = delete;

    // The number of uncompressed bytes delivered so far.
    std::int32_t getCurrentPos() const override;
    bool isOk() const override;

    // Every typed read delivers its whole value or, when the stream does not hold all of it,
    // fails. A stored empty array empties the target.
    ITypedReader& readByteArray(BTI::CByteArray& value) override;
    // The string is emptied first; it holds the text only when all of it arrived.
    ITypedReader& readString(std::string& value) override;

    // Fill at most length bytes and answer how many arrived (0 for a length of 0 or less); fewer
    // than asked put the reader out of order. A null buffer is a programming error.
    std::int32_t readBlock(char* buffer, std::int32_t length) override;
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override;
    // A compressed stream cannot move: Warning trace, nothing else changes.
    void setCurrentPos(std::int32_t position) override;
    // From now on a raw read (readBytes) that meets the end of the stream delivers what was left
    // and keeps the reader in order, for a copy of the stored bytes that reads until a short
    // block; typed reads and readBlock still fail there. See NOTE 3 in the source.
    void endRawReadsWithTheStream() { m_rawReadsEndWithStream = true; }

    // Reads on to the end of the stream, skipping what was not read, so that its checksum is
    // checked: true when the stream ended intact. Call it after the last value; a stream that is
    // cut off or corrupt there puts the reader out of order with the Error trace. See NOTE 1 in
    // the source.
    bool checkStreamEnd();

protected:
    // The numbers of the typed reads: size bytes, little-endian, whole or not at all.
    bool readBits(std::uint64_t& bits, std::size_t size) override;

private:
    struct Stream;

    // Inflates up to length bytes into the buffer; answers how many arrived.
    std::int32_t inflateInto(void* buffer, std::int32_t length);
    // Inflates exactly size bytes or fails the reader.
    bool readExact(void* buffer, std::size_t size);
    void failAtEnd();
    void traceFailure() const;

    std::unique_ptr<Stream> m_stream;
    // zlib's last result: 0 (Z_OK) and 1 (Z_STREAM_END) mean in order.
    std::int32_t m_result = 0;
    std::int64_t m_delivered = 0;
    bool m_rawReadsEndWithStream = false;
};

} // namespace PLA
