#include "persistence/PLA/CInflateBufferReader.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLA/PLATrace.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace PLA {

namespace {

void traceWithCode(const char* text, std::int32_t code)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, text, code);
    }
}

// Room for what checkStreamEnd skips, one step at a time.
constexpr std::int32_t kSkipSize = 512;

} // namespace

struct CInflateBufferReader::Stream {
    z_stream zlib{};
    bool initialised = false;
};

CInflateBufferReader::CInflateBufferReader(const void* data, std::int32_t length) : m_stream(std::make_unique<Stream>())
{
    TCSI_ASSERT(data != nullptr);
    TCSI_ASSERT(length >= 0);
    z_stream& zlib = m_stream->zlib;
    // zlib takes a non-const pointer but does not write through it.
    zlib.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    zlib.avail_in = static_cast<uInt>(length);
    m_result = inflateInit(&zlib);
    m_stream->initialised = m_result == Z_OK;
    if (!m_stream->initialised) {
        traceWithCode("PLA::CInflateBufferReader constructor failed - invalid data! z_err: ", m_result);
    }
}

CInflateBufferReader::~CInflateBufferReader()
{
    if (m_stream->initialised) {
        inflateEnd(&m_stream->zlib);
    }
}

std::int32_t CInflateBufferReader::getCurrentPos() const
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(m_delivered, std::numeric_limits<std::int32_t>::max()));
}

bool CInflateBufferReader::isOk() const
{
    return m_result == Z_OK || m_result == Z_STREAM_END;
}

void CInflateBufferReader::traceFailure() const
{
    traceWithCode("PLA::CInflateBufferReader failed - invalid data! z_err: ", m_result);
}

void CInflateBufferReader::failAtEnd()
{
    // Nothing can be read past the end of the stream.
    m_result = Z_STREAM_ERROR;
    traceFailure();
}

std::int32_t CInflateBufferReader::inflateInto(void* buffer, std::int32_t length)
{
    if (!isOk() || length <= 0) {
        return 0;
    }
    if (m_result == Z_STREAM_END) {
        failAtEnd();
        return 0;
    }
    z_stream& zlib = m_stream->zlib;
    zlib.next_out = static_cast<Bytef*>(buffer);
    zlib.avail_out = static_cast<uInt>(length);
    while (zlib.avail_out > 0 && m_result == Z_OK) {
        m_result = inflate(&zlib, Z_NO_FLUSH);
    }
    const auto arrived = static_cast<std::int32_t>(length - static_cast<std::int32_t>(zlib.avail_out));
    zlib.next_out = nullptr;
    zlib.avail_out = 0;
    m_delivered += arrived;
    if (!isOk()) {
        traceFailure();
    }
    return arrived;
}

bool CInflateBufferReader::readExact(void* buffer, std::size_t size)
{
    const std::int32_t length = static_cast<std::int32_t>(size);
    const std::int32_t arrived = inflateInto(buffer, length);
    if (arrived == length) {
        return true;
    }
    if (isOk()) {
        // The stream ended inside the value: see NOTE 2.
        failAtEnd();
    }
    return false;
}

bool CInflateBufferReader::readBits(std::uint64_t& bits, std::size_t size)
{
    unsigned char bytes[8];
    if (!readExact(bytes, size)) {
        return false;
    }
    bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return true;
}

BTI::ITypedReader& CInflateBufferReader::readString(std::string& value)
{
    value.clear();
    std::uint64_t length = 0;
    if (!readBits(length, 2) || length == 0) {
        return *this;
    }
    value.resize(static_cast<std::size_t>(length));
    if (!readExact(value.data(), value.size())) {
        value.clear();
    }
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::readByteArray(BTI::CByteArray& value)
{
    std::uint64_t length = 0;
    if (!readBits(length, 2)) {
        return *this;
    }
    BTI::CByteArray bytes(static_cast<std::size_t>(length));
    if (length == 0 || readExact(bytes.getData(), bytes.getSize())) {
        value = std::move(bytes);
    }
    return *this;
}

std::int32_t CInflateBufferReader::readBlock(char* buffer, std::int32_t length)
{
    if (length <= 0) {
        return 0;
    }
    TCSI_ASSERT(buffer != nullptr);
    const std::int32_t arrived = inflateInto(buffer, length);
    if (arrived < length && isOk()) {
        failAtEnd();
    }
    return arrived;
}

std::int32_t CInflateBufferReader::readBytes(std::uint8_t* buffer, std::int32_t length)
{
    if (!m_rawReadsEndWithStream) {
        return readBlock(reinterpret_cast<char*>(buffer), length);
    }
    if (length <= 0 || m_result == Z_STREAM_END) {
        return 0;
    }
    TCSI_ASSERT(buffer != nullptr);
    // A short block at the stream's end is the copy's end; a corrupt or cut stream still fails.
    return inflateInto(buffer, length);
}

void CInflateBufferReader::setCurrentPos(std::int32_t)
{
    g_trace.line(TCSI::kTraceWarning, "operation setCurrentPos in InflateBufferReader not possible!");
}

bool CInflateBufferReader::checkStreamEnd()
{
    char skipped[kSkipSize];
    while (m_result == Z_OK) {
        z_stream& zlib = m_stream->zlib;
        zlib.next_out = reinterpret_cast<Bytef*>(skipped);
        zlib.avail_out = kSkipSize;
        m_result = inflate(&zlib, Z_NO_FLUSH);
        zlib.next_out = nullptr;
        zlib.avail_out = 0;
        if (!isOk()) {
            traceFailure();
        }
    }
    return m_result == Z_STREAM_END;
}

} // namespace PLA

// NOTE 1: zlib checks the stream's checksum only when it reaches the end of the stream. A read of
// the last value usually gets there too, but not when the stream is cut off in its checksum, and
// a caller that reads fewer values than were written never gets there: such a stream would pass
// for intact. Its users therefore ask checkStreamEnd after their last value.
//
// NOTE 2: A value that the stream does not hold in full is a failure, not a short read that
// passes for success: a half-filled number would be a wrong value, and a string or byte array cut
// short a wrong object.
//
// NOTE 3: the settings backup copies a stored combination's bytes in blocks until one comes back
// short. Every such copy met the end of the stream inside its last block, which put the reader
// out of order with an Error trace, and the load of the copy failed although every byte had
// arrived. A copy turns that off for its raw reads; a stream that is corrupt or cut off before
// its end still fails, and checkStreamEnd still checks the checksum.
