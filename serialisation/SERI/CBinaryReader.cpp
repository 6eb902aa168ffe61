/*
 * Serves numbers, strings and raw blocks from a file through a window of 8192 bytes. The reading
 * position is not stored: it is the window's file offset plus the cursor, so a change to one must
 * fit the other. Numbers pass checkForRead and are then taken from the window, while strings, byte
 * arrays and blocks go through readRaw, which may bypass it. Once m_good is false, reads take no
 * bytes until setCurrentPos is given a position inside a measured file.
 */
#include "serialisation/SERI/CBinaryReader.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/SeriTrace.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace SERI {

namespace {

constexpr const char* kBehindEnd = "CBinaryReader::checkForRead tried to read behind end!";

} // namespace

CBinaryReader::CBinaryReader(const FileReaderPtr& file)
    : m_window(std::make_unique<std::uint8_t[]>(kWindowSize)), m_file(file)
{
    FSAI::IReader* reader = m_file.get();
    if (reader == nullptr || !reader->isOk()) {
        return;
    }
    reader->seek(0, 2);
    m_size = reader->tell();
    reader->seek(0, 0);
    if (!reader->isOk() || m_size < 0) {
        g_trace.line(TCSI::kTraceError, "CBinaryReader: the file cannot be measured");
        return;
    }
    // Must be set before the call below, because setCurrentPos does nothing for an unmeasured
    // file. In a file of 0 bytes position 0 is already outside, so the reader ends out of order
    // without a trace.
    m_measured = true;
    m_good = true;
    setCurrentPos(0);
}

CBinaryReader::~CBinaryReader() = default;

std::int32_t CBinaryReader::getCurrentPos() const
{
    return m_windowPosition + m_cursor;
}

// Traces only on the change from good to out of order, so a fault met on several paths gives one
// line.
void CBinaryReader::fail(const char* text)
{
    if (m_good) {
        m_good = false;
        g_trace.line(TCSI::kTraceError, text);
    }
}

bool CBinaryReader::loadWindow(std::int32_t position)
{
    // The last window is shorter: a file of 10000 bytes loaded at 8192 wants 1808. At the very end
    // 0 bytes are wanted, which counts as success.
    const std::int32_t wanted = std::min(kWindowSize, m_size - position);
    m_file->seek(position, 0);
    const std::uint32_t got = wanted > 0 ? m_file->read(m_window.get(), static_cast<std::uint32_t>(wanted)) : 0;
    m_windowPosition = position;
    m_cursor = 0;
    m_windowFill = static_cast<std::int32_t>(got);
    if (m_windowFill != wanted) {
        fail("CBinaryReader: the file did not give the bytes it holds");
        return false;
    }
    return true;
}

void CBinaryReader::setCurrentPos(std::int32_t position)
{
    if (!m_measured) {
        return;
    }
    if (position < 0 || position >= m_size) {
        m_good = false;
        return;
    }
    // Set before the load, because a failing load clears it again and fail traces only while it is
    // true.
    m_good = true;
    loadWindow(position);
}

bool CBinaryReader::checkForRead(std::int32_t size)
{
    if (!m_good) {
        return false;
    }
    // Added in 64 bits so that a position near the 32-bit limit cannot overflow.
    if (static_cast<std::int64_t>(getCurrentPos()) + size > m_size) {
        fail(kBehindEnd);
        return false;
    }
    // With a full window and the cursor at 8190, a 4-byte value crosses the window's end.
    // Reloading at the cursor puts its first byte at offset 0, so the value lies whole in the
    // window.
    if (size <= kWindowSize && m_cursor + size > m_windowFill) {
        return loadWindow(getCurrentPos());
    }
    return true;
}

bool CBinaryReader::readBits(std::uint64_t& bits, std::size_t size)
{
    auto count = static_cast<std::int32_t>(size);
    if (!checkForRead(count)) {
        return false;
    }
    bits = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        bits |= static_cast<std::uint64_t>(m_window[static_cast<std::size_t>(m_cursor + i)]) << (8 * i);
    }
    m_cursor += count;
    return true;
}

BTI::ITypedReader& CBinaryReader::readString(std::string& value)
{
    value.clear();
    std::uint64_t bits = 0;
    if (!readBits(bits, 2) || bits == 0) {
        return *this;
    }
    value.resize(static_cast<std::size_t>(bits));
    // Shrinks the string to what came: a length of 10 with 4 bytes left gives 4 characters.
    value.resize(static_cast<std::size_t>(
        readRaw(reinterpret_cast<std::uint8_t*>(value.data()), static_cast<std::int32_t>(bits), true)));
    return *this;
}

BTI::ITypedReader& CBinaryReader::readByteArray(BTI::CByteArray& value)
{
    std::uint64_t bits = 0;
    if (!readBits(bits, 2)) {
        return *this;
    }
    const auto length = static_cast<std::uint16_t>(bits);
    BTI::CByteArray bytes(length);
    const std::int32_t count = length > 0 ? readRaw(bytes.getData(), length, true) : 0;
    if (count < length) {
        BTI::CByteArray cut(static_cast<std::size_t>(count));
        if (count > 0) {
            std::memcpy(cut.getData(), bytes.getData(), static_cast<std::size_t>(count));
        }
        bytes = std::move(cut);
    }
    value = std::move(bytes);
    return *this;
}

std::int32_t CBinaryReader::readBytes(std::uint8_t* buffer, std::int32_t length)
{
    TCSI_ASSERT(buffer != nullptr);
    return readRaw(buffer, length, false);
}

void CBinaryReader::metEnd(bool typed)
{
    // A string or byte array cut short is truncated data; a bare block read that meets the end
    // is how callers copy data of unknown length in chunks, and its short last chunk is no error.
    if (typed) {
        fail(kBehindEnd);
    } else {
        m_good = false;
    }
}

std::int32_t CBinaryReader::readRaw(std::uint8_t* buffer, std::int32_t length, bool typed)
{
    if (!m_good || length <= 0) {
        return 0;
    }
    const std::int32_t position = getCurrentPos();
    // A read that ends exactly at the end of the file leaves the reader in order; the next one
    // stops here.
    if (position >= m_size) {
        metEnd(typed);
        return 0;
    }
    const std::int32_t count = std::min(length, m_size - position);
    std::int32_t copied = 0;
    if (count <= kWindowSize) {
        if (m_cursor + count > m_windowFill && !loadWindow(position)) {
            return 0;
        }
        std::memcpy(buffer, m_window.get() + m_cursor, static_cast<std::size_t>(count));
        m_cursor += count;
        copied = count;
    } else {
        // Larger than the window: straight from the file, then the window follows.
        m_file->seek(position, 0);
        copied = static_cast<std::int32_t>(m_file->read(buffer, static_cast<std::uint32_t>(count)));
        const bool complete = copied == count;
        // This load is what moves the position past the delivered bytes: 20000 bytes read at
        // position 100 put the window at 20100.
        loadWindow(position + copied);
        if (!complete) {
            fail("CBinaryReader: the file did not give the bytes it holds");
        }
    }
    if (copied < length) {
        metEnd(typed);
    }
    return copied;
}

std::int32_t CBinaryReader::getBytesLeft() const
{
    return m_good ? m_size - getCurrentPos() : 0;
}

std::int32_t CBinaryReader::readBlock(char* buffer, std::int32_t length)
{
    return readBytes(reinterpret_cast<std::uint8_t*>(buffer), length);
}

} // namespace SERI
