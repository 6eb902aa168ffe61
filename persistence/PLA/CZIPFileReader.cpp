#include "persistence/PLA/CZIPFileReader.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/PLATrace.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace PLA {

struct CZIPFileReader::Inflater {
    Inflater()
    {
        // Raw deflate data (no zlib header), 32 KiB window.
        TCSI_ASSERT(inflateInit2(&stream, -15) == Z_OK);
    }
    ~Inflater()
    {
        if (!ended) {
            inflateEnd(&stream);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    void end()
    {
        if (!ended) {
            inflateEnd(&stream);
            ended = true;
        }
    }

    z_stream stream{};
    bool ended = false;
};

CZIPFileReader::CZIPFileReader(ArchivePtr archive, std::int32_t dataOffset, std::uint32_t size, std::int32_t method,
                               std::uint32_t crc)
    : m_size(size), m_method(method), m_dataOffset(dataOffset), m_expectedCrc(crc), m_archive(std::move(archive))
{
    TCSI_ASSERT(m_archive.get() != nullptr);
    // The stream starts at the first read: a reader opened only to learn that the member exists
    // (a picture looked up by name) costs no buffers and no read of the archive.
    m_state = StreamState::pending;
}

CZIPFileReader::~CZIPFileReader() = default;

bool CZIPFileReader::isOk() const
{
    return m_good && m_state != StreamState::failed && (m_position < m_size || m_endBySeek);
}

void CZIPFileReader::startStream()
{
    if (m_input.empty()) {
        m_input.resize(kBlockSize);
    }
    m_inflater = std::make_unique<Inflater>();
    m_archive->seek(m_dataOffset, 0);
    m_inputLength = m_archive->read(m_input.data(), std::min(m_size, kBlockSize));
    m_inputUsed = 0;
    m_consumed = m_inputLength;
    m_inflater->stream.next_in = m_input.data();
    m_inflater->stream.avail_in = m_inputLength;
    m_state = StreamState::running;
}

bool CZIPFileReader::refill(std::uint32_t limit)
{
    m_archive->seek(m_dataOffset + static_cast<std::int32_t>(m_consumed), 0);
    m_inputLength = m_archive->read(m_input.data(), std::min(limit, kBlockSize));
    m_inputUsed = 0;
    m_consumed += m_inputLength;
    m_inflater->stream.next_in = m_input.data();
    m_inflater->stream.avail_in = m_inputLength;
    return m_inputLength > 0;
}

void CZIPFileReader::fail(const char* reason)
{
    if (m_good && g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "CZIPFileReader: ", reason, " at byte ", m_position, " of ", m_size);
    }
    m_good = false;
    m_state = StreamState::failed;
}

bool CZIPFileReader::checkCrc(std::uint32_t crc)
{
    if (crc == m_expectedCrc) {
        return true;
    }
    fail("member does not match its CRC");
    return false;
}

std::uint32_t CZIPFileReader::streamBlock(std::uint8_t* destination, std::uint32_t length)
{
    TCSI_ASSERT(isOk());
    if (m_state == StreamState::pending) {
        startStream();
    }
    if (m_method == 0) {
        std::uint32_t produced = 0;
        while (produced < length) {
            if (m_inputUsed == m_inputLength) {
                if (m_consumed >= m_size || !refill(m_size - m_consumed)) {
                    break;
                }
            }
            const std::uint32_t n = std::min(length - produced, m_inputLength - m_inputUsed);
            std::memcpy(destination + produced, m_input.data() + m_inputUsed, n);
            m_inputUsed += n;
            produced += n;
        }
        if (produced < length && m_position + produced < m_size) {
            // The archive ended before the member did: nothing more will come.
            m_state = StreamState::ended;
        }
        return produced;
    }
    z_stream& stream = m_inflater->stream;
    stream.next_out = destination;
    stream.avail_out = length;
    const uLong before = stream.total_out;
    while (m_state == StreamState::running && stream.avail_out > 0) {
        const int result = inflate(&stream, Z_SYNC_FLUSH);
        if (result == Z_STREAM_END) {
            m_state = StreamState::ended;
        } else if (result != Z_OK) {
            m_state = StreamState::failed;
        }
        if (m_state == StreamState::running && stream.avail_in == 0) {
            refill(kBlockSize);
        }
    }
    const auto produced = static_cast<std::uint32_t>(stream.total_out - before);
    if (m_state == StreamState::ended) {
        m_inflater->end();
    }
    return produced;
}

std::uint32_t CZIPFileReader::read(void* buffer, std::uint32_t length)
{
    TCSI_ASSERT(buffer != nullptr);
    m_endBySeek = false;
    if (!isOk() || length == 0) {
        return 0;
    }
    if (m_randomAccess && m_member == nullptr) {
        if (m_size > kMaxMemberBufferSize) {
            fail("member too large to seek in");
            return 0;
        }
        m_member = std::make_unique<std::uint8_t[]>(m_size);
        startStream();
        std::uint32_t done = 0;
        while (done < m_size && m_state == StreamState::running) {
            done += streamBlock(m_member.get() + done, m_size - done);
        }
        if (done < m_size) {
            fail("member damaged or shorter than its size");
            return 0;
        }
        if (!checkCrc(static_cast<std::uint32_t>(crc32(0, m_member.get(), m_size)))) {
            m_member.reset();
            return 0;
        }
    }
    if (m_member != nullptr) {
        const std::uint32_t n = m_position < m_size ? std::min(length, m_size - m_position) : 0;
        std::memcpy(buffer, m_member.get() + m_position, n);
        m_position += n;
        return n;
    }
    const std::uint32_t produced = streamBlock(static_cast<std::uint8_t*>(buffer), length);
    if (m_state == StreamState::failed) {
        fail("member damaged");
        return 0;
    }
    m_streamedCrc = static_cast<std::uint32_t>(crc32(m_streamedCrc, static_cast<const Bytef*>(buffer), produced));
    // The read that completes the member delivers nothing when the member is not what the
    // directory says.
    if (m_streamed + produced >= m_size && m_streamed < m_size && !checkCrc(m_streamedCrc)) {
        return 0;
    }
    m_position += produced;
    m_streamed += produced;
    if (m_state == StreamState::ended && m_position < m_size) {
        // The member ended before the size the directory gives: the rest never comes. The bytes
        // of this read are the member's own and are delivered.
        fail("member shorter than its size");
    }
    return produced;
}

void CZIPFileReader::seek(std::int32_t offset, std::int32_t origin)
{
    moveTo(offset, origin);
    // As a file: a seek to the end succeeds, so that the member can be measured (see isOk).
    m_endBySeek = m_position >= m_size;
}

void CZIPFileReader::moveTo(std::int32_t offset, std::int32_t origin)
{
    switch (origin) {
    case 0: {
        const auto target = static_cast<std::uint32_t>(offset);
        if (target == m_position) {
            return;
        }
        // Back to the start from the end, where measuring the member left the reader, keeps the
        // forward stream, as long as it has delivered nothing yet.
        const bool rewindFromEnd = m_position == m_size && offset == 0 && m_streamed == 0;
        m_position = target;
        if (!rewindFromEnd) {
            m_randomAccess = true;
        }
        return;
    }
    case 1:
        if (offset != 0) {
            m_position += static_cast<std::uint32_t>(offset);
            m_randomAccess = true;
        }
        return;
    case 2:
        m_position = m_size;
        return;
    default:
        return;
    }
}

} // namespace PLA
