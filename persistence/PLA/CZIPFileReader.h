#pragma once
// One member of a ZIP archive read as a stream: stored members are copied through, deflated ones
// inflated (raw deflate) as they are read, through a 4096-byte input buffer. A seek that leaves
// the forward stream switches the reader, for good, to inflating the whole member once into
// memory and serving every read from there; measuring the member (seek to the end, tell, seek
// back to 0) does not. A member whose data is damaged or shorter than the directory says makes
// the reader unusable at the read that meets the damage, with an Error trace; so does a member
// whose bytes do not give the CRC-32 that the directory holds, at the read that completes it (that
// read delivers nothing). Thread: one user at
// a time. Made by the ZIP container, which shares the archive's reader with it.
#include "framework/MMU/CGenericRcPtr.h"
#include "persistence/FSAI/IReader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace PLA {

class CZIPFileReader : public FSAI::IReader {
public:
    static constexpr std::uint32_t kBlockSize = 4096;
    // The largest member that random access inflates into memory; a larger one makes the
    // reader unusable at that point instead of taking the machine's memory.
    static constexpr std::uint32_t kMaxMemberBufferSize = 8u * 1024u * 1024u;

    using ArchivePtr = MMU::CGenericRcPtr<FSAI::IReader>;

    // The archive reader is shared; method 0 is stored, any other deflated; crc is the CRC-32 of
    // the member's uncompressed bytes.
    CZIPFileReader(ArchivePtr archive, std::int32_t dataOffset, std::uint32_t size, std::int32_t method,
                   std::uint32_t crc);
    ~CZIPFileReader() override;
    CZIPFileReader(const CZIPFileReader&) = delete;
    CZIPFileReader& operator=(const CZIPFileReader&) = delete;

    std::int32_t tell() override { return static_cast<std::int32_t>(m_position); }
    // The stream has not failed and bytes of the member remain, or a seek put the position at
    // the member's end (as a file is in order after a seek to its end, which measures it); the
    // next read there ends that.
    bool isOk() const override;
    // A null buffer is a programming error (assertion).
    std::uint32_t read(void* buffer, std::uint32_t length) override;
    void seek(std::int32_t offset, std::int32_t origin) override;

    // Whether a seek switched the reader to inflating the member whole (for tests).
    bool isRandomAccess() const { return m_randomAccess; }

private:
    // pending: made, the stream not started yet (see the constructor).
    enum class StreamState { failed, pending, running, ended };
    struct Inflater;

    void moveTo(std::int32_t offset, std::int32_t origin);
    void startStream();
    // Reads the next block of the member's data from the archive into the input buffer; false
    // when the archive delivered nothing.
    bool refill(std::uint32_t limit);
    // Delivers up to length bytes of the member from the stream; the count produced.
    std::uint32_t streamBlock(std::uint8_t* destination, std::uint32_t length);
    // Makes the reader unusable; the first failure is traced as an Error with the reason.
    void fail(const char* reason);
    // False (after failing the reader) when the bytes do not give the expected CRC.
    bool checkCrc(std::uint32_t crc);

    std::uint32_t m_size;
    std::int32_t m_method;
    std::uint32_t m_position = 0;
    std::uint32_t m_consumed = 0;
    // Bytes the forward stream has delivered.
    std::uint32_t m_streamed = 0;
    bool m_randomAccess = false;
    // The last seek left the position at or beyond the end.
    bool m_endBySeek = false;
    std::int32_t m_dataOffset;
    std::uint32_t m_expectedCrc;
    // Of the bytes the forward stream has delivered.
    std::uint32_t m_streamedCrc = 0;
    StreamState m_state = StreamState::failed;
    std::vector<std::uint8_t> m_input;
    // Of the input buffer: the bytes read from the archive, and those already used.
    std::uint32_t m_inputLength = 0;
    std::uint32_t m_inputUsed = 0;
    std::unique_ptr<std::uint8_t[]> m_member;
    ArchivePtr m_archive;
    std::unique_ptr<Inflater> m_inflater;
    // False once the stream failed: damaged data, a member shorter than announced, or one too
    // large for random access.
    bool m_good = true;
};

} // namespace PLA
