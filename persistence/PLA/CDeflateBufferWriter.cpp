#include "persistence/PLA/CDeflateBufferWriter.h"

#include "framework/BTI/CByteArray.h"
#include "persistence/PLA/PLATrace.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include <zlib.h>

namespace PLA {

namespace {

// The largest length a 16-bit length field holds.
constexpr std::size_t kMaxStringLength = 0xFFFF;
// The result that a refused operation leaves (zlib's own codes are never -1 from deflate).
constexpr std::int32_t kRefused = Z_ERRNO;

} // namespace

struct CDeflateBufferWriter::Stream {
    z_stream zlib{};
    bool initialised = false;
    unsigned char staging[kStagingSize];

    void offerStaging()
    {
        zlib.next_out = staging;
        zlib.avail_out = kStagingSize;
    }
};

namespace {

// One set-up stream per level that the thread's last writer gave back: see NOTE 3.
struct KeptStreams {
    std::unique_ptr<CDeflateBufferWriter::Stream> compressed;
    std::unique_ptr<CDeflateBufferWriter::Stream> stored;

    ~KeptStreams()
    {
        for (auto* kept : {&compressed, &stored}) {
            if (*kept != nullptr) {
                deflateEnd(&(*kept)->zlib);
            }
        }
    }
    std::unique_ptr<CDeflateBufferWriter::Stream>& forLevel(bool compress) { return compress ? compressed : stored; }
};

thread_local KeptStreams t_keptStreams;

} // namespace

CDeflateBufferWriter::CDeflateBufferWriter(std::string& target, bool compress) : m_target(target), m_compress(compress)
{
    m_stream = std::move(t_keptStreams.forLevel(compress));
    if (m_stream == nullptr) {
        m_stream = std::make_unique<Stream>();
        // Default window (15 bits), memory level 8 and strategy: what deflateInit chooses.
        m_result = deflateInit(&m_stream->zlib, compress ? Z_DEFAULT_COMPRESSION : Z_NO_COMPRESSION);
        m_stream->initialised = m_result == Z_OK;
    }
    m_stream->offerStaging();
    if (!m_stream->initialised) {
        g_trace.line(TCSI::kTraceError, "PLA::CDeflateBufferWriter failed to init");
    }
}

CDeflateBufferWriter::~CDeflateBufferWriter()
{
    if (!m_finished) {
        finish();
    }
    if (!m_stream->initialised) {
        return;
    }
    // A stream kept for the next writer starts as deflateInit leaves one.
    std::unique_ptr<Stream>& kept = t_keptStreams.forLevel(m_compress);
    if (kept == nullptr && deflateReset(&m_stream->zlib) == Z_OK) {
        kept = std::move(m_stream);
    } else {
        deflateEnd(&m_stream->zlib);
    }
}

bool CDeflateBufferWriter::isOk() const
{
    return m_result == Z_OK;
}

std::int32_t CDeflateBufferWriter::getCurrentPos() const
{
    const std::int64_t produced = m_appended + (kStagingSize - static_cast<std::int64_t>(m_stream->zlib.avail_out));
    return static_cast<std::int32_t>(std::min<std::int64_t>(produced, std::numeric_limits<std::int32_t>::max()));
}

void CDeflateBufferWriter::appendStaged()
{
    const std::size_t used = kStagingSize - m_stream->zlib.avail_out;
    try {
        m_target.append(reinterpret_cast<const char*>(m_stream->staging), used);
        m_appended += static_cast<std::int64_t>(used);
    } catch (const std::bad_alloc&) {
        m_result = Z_MEM_ERROR;
    } catch (const std::length_error&) {
        m_result = Z_MEM_ERROR;
    }
    m_stream->offerStaging();
}

void CDeflateBufferWriter::compress(const void* data, std::size_t size)
{
    m_finished = false;
    if (!isOk()) {
        // See NOTE 1.
        return;
    }
    z_stream& zlib = m_stream->zlib;
    // zlib takes a non-const pointer but does not write through it.
    zlib.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    zlib.avail_in = static_cast<uInt>(size);
    while (zlib.avail_in > 0 && isOk()) {
        if (zlib.avail_out == 0) {
            appendStaged();
            if (!isOk()) {
                break;
            }
        }
        m_result = deflate(&zlib, Z_NO_FLUSH);
    }
    zlib.next_in = nullptr;
    zlib.avail_in = 0;
}

void CDeflateBufferWriter::finish()
{
    m_finished = true;
    if (!isOk()) {
        // A stream that failed is left unfinished: a reader of the target reports it cut off.
        return;
    }
    z_stream& zlib = m_stream->zlib;
    for (;;) {
        if (zlib.avail_out == 0) {
            appendStaged();
            if (!isOk()) {
                return;
            }
        }
        const int result = deflate(&zlib, Z_FINISH);
        if (result == Z_STREAM_END) {
            break;
        }
        if (result != Z_OK) {
            m_result = result;
            return;
        }
    }
    appendStaged();
    const int reset = deflateReset(&zlib);
    if (isOk()) {
        m_result = reset;
    }
}

void CDeflateBufferWriter::flush()
{
    if (!m_finished) {
        finish();
    }
}

void CDeflateBufferWriter::writeBits(std::uint64_t bits, std::size_t size)
{
    unsigned char bytes[8];
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    compress(bytes, size);
}

BTI::ITypedWriter& CDeflateBufferWriter::writeString(const std::string& value)
{
    if (value.size() > kMaxStringLength) {
        // See NOTE 2.
        m_finished = false;
        if (isOk()) {
            m_result = kRefused;
        }
        g_trace.line(TCSI::kTraceError,
                     "PLA::CDeflateBufferWriter::writeString string longer than 65535 bytes, not written!");
        return *this;
    }
    writeBits(value.size(), 2);
    compress(value.data(), value.size());
    return *this;
}

BTI::ITypedWriter& CDeflateBufferWriter::writeByteArray(const BTI::CByteArray& value)
{
    writeBits(value.getSize(), 2);
    if (value.getSize() != 0) {
        compress(value.getData(), value.getSize());
    }
    return *this;
}

void CDeflateBufferWriter::setCurrentPos(std::int32_t)
{
    g_trace.line(TCSI::kTraceWarning, "operation setCurrentPos in DeflateBufferWriter not possible!");
    if (isOk()) {
        m_result = kRefused;
    }
}

void CDeflateBufferWriter::writeBlock(const char* data, std::int32_t length)
{
    if (length > 0) {
        compress(data, static_cast<std::size_t>(length));
    }
}

void CDeflateBufferWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    writeBlock(reinterpret_cast<const char*>(data), length);
}

} // namespace PLA

// NOTE 1: The writer's user writes every value and asks isOk once at the end, so a failure stays
// recorded and later writes are dropped instead of stopping the machine: a refused string may come
// from outside (a stored user text), and a finish does not turn a failed writer good again (a
// caller that asks after the flush must still learn of the failure).
//
// NOTE 2: The length field of a string holds at most 65535. A string cut to its length modulo
// 65536 would read back as a different value, and a cut that kept the full text would misalign
// every later value; so the string is left out, an Error is traced and the writer goes out of
// order, which its user reports as a failed store.
//
// NOTE 3: deflateInit takes about 270 KB from the C library and clears much of it; a fresh machine
// root stores some eighty objects at its first start, each through a writer of its own, and the
// allocations and page faults were about half of each store. A writer's stream is therefore kept
// for the thread's next writer of the same level once it is reset, which zlib defines as the
// equivalent of ending it and setting it up anew: the bytes produced are the same. A writer made
// while another of the same level is in use on the thread sets up a stream of its own.
