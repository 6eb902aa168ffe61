#include "serialisation/SERI/CBinaryBufferWriter.h"

#include "framework/BTI/CByteArray.h"
#include "serialisation/SERI/SeriTrace.h"

#include <string>

namespace SERI {

namespace {

// The largest length a 16-bit length field holds.
constexpr std::size_t kMaxStringLength = 0xFFFF;

} // namespace

CBinaryBufferWriter::CBinaryBufferWriter(std::string& target, IStringBufferCB* callback, std::int32_t threshold)
    : m_buffer(target, callback, threshold)
{
}

CBinaryBufferWriter::~CBinaryBufferWriter()
{
    flush();
}

void CBinaryBufferWriter::flush()
{
    // Emptied before the append: see NOTE 2.
    const std::size_t staged = m_staged;
    m_staged = 0;
    m_buffer.append(m_staging, static_cast<std::int32_t>(staged), false);
}

std::int32_t CBinaryBufferWriter::getCurrentPos() const
{
    return m_buffer.size() + static_cast<std::int32_t>(m_staged);
}

void CBinaryBufferWriter::makeRoom()
{
    if (m_staged < kStagingMark) {
        return;
    }
    // Emptied before the append: see NOTE 2.
    const std::size_t staged = m_staged;
    m_staged = 0;
    m_buffer.append(m_staging, static_cast<std::int32_t>(staged), true);
}

void CBinaryBufferWriter::writeBits(std::uint64_t bits, std::size_t size)
{
    makeRoom();
    for (std::size_t i = 0; i < size; ++i) {
        m_staging[m_staged++] = static_cast<char>(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

BTI::ITypedWriter& CBinaryBufferWriter::writeString(const std::string& value)
{
    if (value.size() > kMaxStringLength) {
        // See NOTE 1.
        m_ok = false;
        g_trace.line(TCSI::kTraceError,
                     "CBinaryBufferWriter::writeString string longer than 65535 bytes, not written!");
        return *this;
    }
    writeBits(value.size(), 2);
    if (!value.empty()) {
        writeBlock(value.data(), static_cast<std::int32_t>(value.size()));
    }
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::writeByteArray(const BTI::CByteArray& value)
{
    writeUShort(value.getSize());
    writeBytes(value.getData(), value.getSize());
    return *this;
}

void CBinaryBufferWriter::setCurrentPos(std::int32_t)
{
    g_trace.line(TCSI::kTraceWarning, "operation setCurrentPos in BinaryBufferWriter depreciated!");
}

void CBinaryBufferWriter::writeBlock(const char* data, std::int32_t length)
{
    flush();
    m_buffer.append(data, length, true);
}

void CBinaryBufferWriter::writeBytes(const std::uint8_t* data, std::int32_t length)
{
    writeBlock(reinterpret_cast<const char*>(data), length);
}

} // namespace SERI

// NOTE 1: The length field of a string holds at most 65535. A longer string cannot be written
// without breaking the stream (a cut length would misalign every later value), and its text may
// well come from outside (a script command, a stored user text), so it is no reason to end the
// machine: the string is left out, an error is traced and the writer stops being in order, which
// the object streamer above notices and reports as a write error. writeCString goes the same way
// (it is writeString of the text).
//
// NOTE 2: The staged bytes are handed on with the staging area already marked empty. A notifying
// append may call the callback, and the buffered file writer's callback flushes this writer; had
// the area still counted as full, that flush would append the same bytes a second time.
