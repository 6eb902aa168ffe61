#include "host_link/testsupport/PcLinkCodec.h"

#include <cstdio>
#include <stdexcept>

namespace pclink {

namespace {

constexpr std::size_t kMaxStringLength = 0xFFFF;
constexpr std::string_view kCsiCommandStart = "<CSI_Command>";
constexpr std::string_view kCsiCommandEnd = "</CSI_Command>";
constexpr std::string_view kCsiResponseStart = "<Response_CSI>";
constexpr std::string_view kCsiResponseEnd = "</Response_CSI>";
constexpr std::size_t kCsiLengthWidth = 10;

// The number of a length field: blanks, then at least one digit up to its end.
std::optional<std::size_t> parseLengthField(std::string_view field)
{
    std::size_t position = field.find_first_not_of(' ');
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (; position < field.size(); ++position) {
        const char digit = field[position];
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::size_t>(digit - '0');
    }
    return value;
}

} // namespace

bool isMonitorType(std::uint8_t type)
{
    return type >= kFirstMonitorType && type <= kLastMonitorType;
}

std::string encodeMonitorMessage(std::uint8_t type, std::string_view message)
{
    std::string bytes;
    for (const Frame& frame : splitMessage(type, message)) {
        bytes += encodeMessage(kCarrierType, encodeFrame(frame));
    }
    return bytes;
}

std::size_t LinkDemultiplexer::feed(std::string_view bytes)
{
    std::size_t completed = m_main.feed(bytes);
    // Every carrier waiting here was completed by these bytes: each feed unwraps all of them.
    while (std::optional<std::string> carrier = m_main.take(kCarrierType)) {
        --completed;
        completed += m_monitor.feed(*carrier);
    }
    return completed;
}

std::optional<std::string> LinkDemultiplexer::take(std::uint8_t type)
{
    return isMonitorType(type) ? m_monitor.take(type) : m_main.take(type);
}

ValueWriter& ValueWriter::u32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        m_bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    return *this;
}

ValueWriter& ValueWriter::i32(std::int32_t value)
{
    return u32(static_cast<std::uint32_t>(value));
}

ValueWriter& ValueWriter::string(std::string_view text)
{
    if (text.size() > kMaxStringLength) {
        throw std::length_error("a string of the link holds at most 65535 bytes");
    }
    m_bytes.push_back(static_cast<char>(text.size() & 0xFF));
    m_bytes.push_back(static_cast<char>((text.size() >> 8) & 0xFF));
    m_bytes.append(text);
    return *this;
}

std::optional<std::uint32_t> ValueReader::u32()
{
    if (remaining() < 4) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_bytes[m_offset + i])) << (8 * i);
    }
    m_offset += 4;
    return value;
}

std::optional<std::int32_t> ValueReader::i32()
{
    std::optional<std::uint32_t> value = u32();
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::optional<std::string> ValueReader::string()
{
    if (remaining() < 2) {
        return std::nullopt;
    }
    const std::size_t length = static_cast<std::uint8_t>(m_bytes[m_offset]) |
                               (static_cast<std::size_t>(static_cast<std::uint8_t>(m_bytes[m_offset + 1])) << 8);
    if (remaining() < 2 + length) {
        return std::nullopt;
    }
    std::string text(m_bytes.substr(m_offset + 2, length));
    m_offset += 2 + length;
    return text;
}

std::string encodeValues(std::initializer_list<std::uint32_t> values)
{
    ValueWriter writer;
    for (std::uint32_t value : values) {
        writer.u32(value);
    }
    return writer.bytes();
}

std::string encodeSignedValues(std::initializer_list<std::int32_t> values)
{
    ValueWriter writer;
    for (std::int32_t value : values) {
        writer.i32(value);
    }
    return writer.bytes();
}

std::string encodeString(std::string_view text)
{
    return ValueWriter().string(text).bytes();
}

std::optional<std::string> decodeString(std::string_view message)
{
    ValueReader reader(message);
    std::optional<std::string> text = reader.string();
    if (!text || reader.remaining() != 0) {
        return std::nullopt;
    }
    return text;
}

std::optional<PortNotice> decodePortNotice(std::string_view message)
{
    ValueReader reader(message);
    std::optional<std::uint32_t> code = reader.u32();
    std::optional<std::uint32_t> type = reader.u32();
    if (!code || !type || reader.remaining() != 0 || *type > 255 ||
        (*code != kControlPortOpened && *code != kControlPortClosed)) {
        return std::nullopt;
    }
    return PortNotice{*code == kControlPortOpened, static_cast<std::uint8_t>(*type)};
}

std::string encodeCsiCommand(std::string_view script)
{
    char length[32];
    std::snprintf(length, sizeof length, "%10zu", script.size());
    std::string frame(kCsiCommandStart);
    frame += length;
    frame += script;
    frame += kCsiCommandEnd;
    return frame;
}

void CsiResponseParser::feed(std::string_view bytes)
{
    m_buffer.append(bytes);
    parse();
}

std::optional<std::string> CsiResponseParser::next()
{
    if (m_bodies.empty()) {
        return std::nullopt;
    }
    std::string body = std::move(m_bodies.front());
    m_bodies.pop_front();
    return body;
}

void CsiResponseParser::parse()
{
    for (;;) {
        const std::size_t start = m_buffer.find(kCsiResponseStart);
        if (start == std::string::npos) {
            // Keep what may be the beginning of a start tag cut by the stream.
            const std::size_t keep = kCsiResponseStart.size() - 1;
            if (m_buffer.size() > keep) {
                m_buffer.erase(0, m_buffer.size() - keep);
            }
            return;
        }
        m_buffer.erase(0, start);
        const std::size_t headSize = kCsiResponseStart.size() + kCsiLengthWidth;
        if (m_buffer.size() < headSize) {
            return;
        }
        std::optional<std::size_t> length =
            parseLengthField(std::string_view(m_buffer).substr(kCsiResponseStart.size(), kCsiLengthWidth));
        if (!length) {
            ++m_malformed;
            m_buffer.erase(0, kCsiResponseStart.size());
            continue;
        }
        if (m_buffer.size() < headSize + *length + kCsiResponseEnd.size()) {
            return;
        }
        if (std::string_view(m_buffer).substr(headSize + *length, kCsiResponseEnd.size()) != kCsiResponseEnd) {
            ++m_malformed;
            m_buffer.erase(0, kCsiResponseStart.size());
            continue;
        }
        m_bodies.push_back(m_buffer.substr(headSize, *length));
        m_buffer.erase(0, headSize + *length + kCsiResponseEnd.size());
    }
}

} // namespace pclink
