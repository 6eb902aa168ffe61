#include "serialisation/SERI/CBinaryBufferReader.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/SeriTrace.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace SERI {

CBinaryBufferReader::CBinaryBufferReader(const void* data, std::int32_t length)
{
    setBuffer(data, length);
}

void CBinaryBufferReader::setBuffer(const void* data, std::int32_t length)
{
    // The lines of the checks are those under which the machine reports them.
    TCSI_ASSERT_AT(length >= 0, 247);
    TCSI_ASSERT_AT(data != nullptr || length == 0, 247);
    m_start = static_cast<const std::uint8_t*>(data);
    m_position = 0;
    m_size = length;
    m_good = length > 0;
}

void CBinaryBufferReader::reportBehindEnd()
{
    g_trace.line(TCSI::kTraceError, "CBinaryBufferReader::checkForRead tried to read behind end!");
}

bool CBinaryBufferReader::checkForRead(std::size_t size)
{
    if (!m_good) {
        return false;
    }
    m_good = static_cast<std::int64_t>(m_position) + static_cast<std::int64_t>(size) <= m_size;
    if (!m_good) {
        reportBehindEnd();
    }
    return m_good;
}

bool CBinaryBufferReader::readBits(std::uint64_t& bits, std::size_t size)
{
    if (!checkForRead(size)) {
        return false;
    }
    bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        bits |= static_cast<std::uint64_t>(m_start[m_position + static_cast<std::int32_t>(i)]) << (8 * i);
    }
    m_position += static_cast<std::int32_t>(size);
    return true;
}

BTI::ITypedReader& CBinaryBufferReader::readString(std::string& value)
{
    value.clear();
    std::uint16_t length = 0;
    readUShort(length);
    if (length == 0) {
        return *this;
    }
    value.resize(length);
    value.resize(static_cast<std::size_t>(readRaw(value.data(), length, true)));
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::readByteArray(BTI::CByteArray& value)
{
    std::uint64_t bits = 0;
    if (!readBits(bits, 2)) {
        return *this;
    }
    const auto length = static_cast<std::uint16_t>(bits);
    // A stored empty array empties the target: see NOTE 3.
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

std::int32_t CBinaryBufferReader::readRaw(void* buffer, std::int32_t length, bool typed)
{
    // See NOTE 1.
    const std::int32_t count = m_position >= m_size ? 0 : std::min(length, m_size - m_position);
    if (count > 0) {
        if (buffer != nullptr) {
            std::memcpy(buffer, m_start + m_position, static_cast<std::size_t>(count));
        }
        m_position += count;
    }
    if (count < length && m_good) {
        m_good = false;
        if (typed) {
            reportBehindEnd();
        }
    }
    return count;
}

std::int32_t CBinaryBufferReader::readBlock(char* buffer, std::int32_t length)
{
    if (length <= 0) {
        return 0;
    }
    TCSI_ASSERT_AT(buffer != nullptr, 231);
    return readRaw(buffer, length, false);
}

std::int32_t CBinaryBufferReader::readBytes(std::uint8_t* buffer, std::int32_t length)
{
    if (length <= 0) {
        return 0;
    }
    TCSI_ASSERT_AT(buffer != nullptr, 212);
    return readRaw(buffer, length, false);
}

const std::uint8_t* CBinaryBufferReader::viewBytes(std::int32_t& size) const
{
    size = m_start != nullptr && m_position < m_size ? m_size - m_position : 0;
    return size > 0 ? m_start + m_position : nullptr;
}

std::int32_t CBinaryBufferReader::getBytesLeft() const
{
    std::int32_t size = 0;
    viewBytes(size);
    return size;
}

std::int32_t CBinaryBufferReader::skipBytes(std::int32_t length)
{
    return length > 0 ? readRaw(nullptr, length, false) : 0;
}

void CBinaryBufferReader::setCurrentPos(std::int32_t position)
{
    if (position < 0) {
        // See NOTE 2.
        m_good = false;
        g_trace.line(TCSI::kTraceError, "CBinaryBufferReader::setCurrentPos negative position!");
        return;
    }
    if (position >= m_size) {
        m_good = false;
        return;
    }
    m_position = position;
    m_good = true;
}

} // namespace SERI

// NOTE 1: A raw read that gets every byte it asked for is a good read, also when it ends exactly
// at the end of the data: the last string or byte array of a stream is no error. A raw read that
// gets fewer bytes than asked has met the end and takes the reader out of order. Only a string or
// byte array cut short is truncated data and traced as reading behind the end; a bare block read
// is how callers copy data of unknown length in chunks, and its short last chunk is no error.
//
// NOTE 2: Positions may come from stored data (offsets kept in an archive), so a negative one is
// treated as bad input, not as a programming error: the reader goes out of order.
//
// NOTE 3: The writer puts an empty array down as the length 0 alone. Reading that back must give
// an empty array, or an array read into a reused object would keep the bytes of an earlier one.
