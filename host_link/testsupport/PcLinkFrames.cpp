#include "host_link/testsupport/PcLinkFrames.h"

#include <algorithm>

namespace pclink {

namespace {

constexpr std::size_t kLastFlagOffset = 2;
constexpr std::size_t kLengthOffset = 3;

std::uint32_t lengthOf(std::string_view header)
{
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        length |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(header[kLengthOffset + i])) << (8 * i);
    }
    return length;
}

} // namespace

std::size_t maxFrameSize(std::uint8_t type)
{
    return type == kCarrierType ? 1900 : 1893;
}

std::string encodeHeader(std::uint8_t type, bool last, std::uint32_t length)
{
    std::string header;
    header.push_back(static_cast<char>(type));
    header.push_back('\0');
    header.push_back(static_cast<char>(last ? 1 : 0));
    for (int shift = 0; shift < 32; shift += 8) {
        header.push_back(static_cast<char>((length >> shift) & 0xFF));
    }
    return header;
}

std::string encodeFrame(const Frame& frame)
{
    return encodeHeader(frame.type, frame.last, static_cast<std::uint32_t>(frame.payload.size())) + frame.payload;
}

std::vector<Frame> splitMessage(std::uint8_t type, std::string_view message)
{
    const std::size_t chunk = maxFrameSize(type) - kHeaderSize;
    std::vector<Frame> frames;
    std::size_t offset = 0;
    do {
        const std::size_t size = std::min(chunk, message.size() - offset);
        Frame frame;
        frame.type = type;
        frame.payload = std::string(message.substr(offset, size));
        offset += size;
        frame.last = offset == message.size();
        frames.push_back(std::move(frame));
    } while (offset < message.size());
    return frames;
}

std::string encodeMessage(std::uint8_t type, std::string_view message)
{
    std::string bytes;
    for (const Frame& frame : splitMessage(type, message)) {
        bytes += encodeFrame(frame);
    }
    return bytes;
}

std::optional<FrameChunk> FrameReader::next(std::string_view& bytes)
{
    if (!m_inPayload) {
        const std::size_t count = std::min(kHeaderSize - m_headerFill, bytes.size());
        std::copy_n(bytes.data(), count, m_header + m_headerFill);
        m_headerFill += count;
        bytes.remove_prefix(count);
        if (m_headerFill < kHeaderSize) {
            return std::nullopt;
        }
        const std::string_view header(m_header, kHeaderSize);
        m_frame.type = static_cast<std::uint8_t>(header[0]);
        m_frame.last = header[kLastFlagOffset] != 0;
        m_payloadLength = lengthOf(header);
        m_payloadLeft = m_payloadLength;
        m_headerFill = 0;
        m_inPayload = true;
    }
    if (bytes.empty() && m_payloadLeft != 0) {
        return std::nullopt;
    }
    const std::size_t count = std::min(m_payloadLeft, bytes.size());
    FrameChunk chunk = m_frame;
    chunk.payload = bytes.substr(0, count);
    chunk.endsFrame = count == m_payloadLeft;
    bytes.remove_prefix(count);
    m_payloadLeft -= count;
    m_inPayload = !chunk.endsFrame;
    return chunk;
}

std::size_t FrameReader::pendingBytes() const
{
    return m_inPayload ? kHeaderSize + m_payloadLength - m_payloadLeft : m_headerFill;
}

void FrameDecoder::feed(std::string_view bytes)
{
    while (std::optional<FrameChunk> chunk = m_reader.next(bytes)) {
        m_payload.append(chunk->payload);
        if (chunk->endsFrame) {
            m_frames.push_back({chunk->type, chunk->last, std::move(m_payload)});
            m_payload.clear();
        }
    }
}

std::optional<Frame> FrameDecoder::next()
{
    if (m_frames.empty()) {
        return std::nullopt;
    }
    Frame frame = std::move(m_frames.front());
    m_frames.pop_front();
    return frame;
}

bool MessageAssembler::join(std::uint8_t type, bool last, std::string_view payload, bool endsFrame)
{
    Partial& partial = m_partial[type];
    if (partial.wholeFrames == 0 && partial.bytes.empty() && !last) {
        // see NOTE 1
        partial.bytes.reserve(partial.longest);
    }
    partial.bytes.append(payload);
    if (!endsFrame) {
        return false;
    }
    ++partial.wholeFrames;
    if (!last) {
        return false;
    }
    if (partial.wholeFrames > 1) {
        partial.longest = std::max(partial.longest, partial.bytes.size());
    }
    if (partial.bytes.size() < partial.bytes.capacity() / 2) {
        partial.bytes.shrink_to_fit();
    }
    m_complete.push_back({type, std::move(partial.bytes)});
    partial.bytes.clear();
    partial.wholeFrames = 0;
    return true;
}

void MessageAssembler::add(const Frame& frame)
{
    join(frame.type, frame.last, frame.payload, true);
}

std::size_t MessageAssembler::feed(std::string_view bytes)
{
    std::size_t completed = 0;
    while (std::optional<FrameChunk> chunk = m_reader.next(bytes)) {
        completed += join(chunk->type, chunk->last, chunk->payload, chunk->endsFrame) ? 1 : 0;
    }
    return completed;
}

bool MessageAssembler::hasPartial(std::uint8_t type) const
{
    const auto found = m_partial.find(type);
    return found != m_partial.end() && found->second.wholeFrames != 0;
}

// NOTE 1: the messages of one port tend to be alike (a file transfer sends file after file), so a
// message of several frames starts with the room of the longest such message its port delivered.
// Grown frame by frame instead, a message of a megabyte moves to a new block at each doubling,
// and fresh blocks of that size come from the system page by page: that costs more than the
// copying itself. The room is never more than a message the port really sent, and a message that
// fills less than half of it is trimmed before it is delivered.

std::optional<std::string> MessageAssembler::take(std::uint8_t type)
{
    auto found =
        std::find_if(m_complete.begin(), m_complete.end(), [type](const Message& m) { return m.type == type; });
    if (found == m_complete.end()) {
        return std::nullopt;
    }
    std::string bytes = std::move(found->bytes);
    m_complete.erase(found);
    return bytes;
}

std::optional<Message> MessageAssembler::takeAny()
{
    if (m_complete.empty()) {
        return std::nullopt;
    }
    Message message = std::move(m_complete.front());
    m_complete.pop_front();
    return message;
}

} // namespace pclink
