#pragma once
// A typed writer that compresses every value written to it into a zlib stream (header, deflate
// data, checksum) appended to a caller's string: whoever serialises through a typed writer stores
// compressed data without knowing it. Values are laid down as the binary value form lays them
// (little-endian, no tags, 16-bit lengths in front of strings and byte arrays) before compression.
// Created and used by one thread; the target is borrowed and must outlive the writer.
#include "serialisation/SERI/CBinaryValueWriter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PLA {

class CDeflateBufferWriter : public SERI::CBinaryValueWriter {
public:
    // The bytes produced by zlib are staged in an area of this size and appended in such steps.
    static constexpr std::int32_t kStagingSize = 4096;
    // zlib's state and the staging area, kept off the header; a thread keeps one of each level
    // for its next writer (see NOTE 3 in the source).
    struct Stream;

    // compress: zlib's default level; false: level 0 (stored blocks, still a zlib stream). A
    // writer whose stream cannot be set up is out of order from the start (Error trace).
    CDeflateBufferWriter(std::string& target, bool compress);
    // Finishes the stream when values were written since the last flush (or none at all).
    ~CDeflateBufferWriter() override;

    CDeflateBufferWriter(const CDeflateBufferWriter&) = delete;
    CDeflateBufferWriter& operator=(const CDeflateBufferWriter&) = delete;

    // Finishes the zlib stream into the target; a second flush without writes in between adds
    // nothing. Values written afterwards start a new stream appended to the same target.
    void flush() override;
    // Compressed bytes produced so far, the staged ones included.
    std::int32_t getCurrentPos() const override;
    // False once anything failed; it stays false (see NOTE 1 in the source).
    bool isOk() const override;

    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override;
    // A 16-bit length and the bytes; a string of 65536 bytes or more is refused whole with an
    // Error trace and puts the writer out of order.
    ITypedWriter& writeString(const std::string& value) override;

    // A compressed stream cannot move back: Warning trace, and the writer goes out of order.
    void setCurrentPos(std::int32_t position) override;
    // The bytes alone; a length of 0 or less writes nothing.
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

protected:
    // The numbers of the typed writes: size bytes, little-endian, compressed.
    void writeBits(std::uint64_t bits, std::size_t size) override;

private:
    void compress(const void* data, std::size_t size);
    void appendStaged();
    void finish();

    std::string& m_target;
    bool m_compress;
    bool m_finished = false;
    std::unique_ptr<Stream> m_stream;
    // zlib's last result; 0 (Z_OK) while the writer is in order.
    std::int32_t m_result = 0;
    // Bytes appended to the target so far.
    std::int64_t m_appended = 0;
};

} // namespace PLA
