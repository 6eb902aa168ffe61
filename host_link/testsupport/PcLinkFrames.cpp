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

void FrameDecoder::feed(std::string_view bytes)
{
    m_buffer.append(bytes);
    // The frames are cut out from the front and the rest moved down once, not once per frame.
    std::size_t start = 0;
    while (m_buffer.size() - start >= kHeaderSize) {
        const std::string_view header = std::string_view(m_buffer).substr(start, kHeaderSize);
        const std::size_t length = lengthOf(header);
        if (m_buffer.size() - start < kHeaderSize + length) {
            break;
        }
        Frame frame;
        frame.type = static_cast<std::uint8_t>(header[0]);
        frame.last = header[kLastFlagOffset] != 0;
        frame.payload = m_buffer.substr(start + kHeaderSize, length);
        start += kHeaderSize + length;
        m_frames.push_back(std::move(frame));
    }
    m_buffer.erase(0, start);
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

void MessageAssembler::add(const Frame& frame)
{
    std::string& partial = m_partial[frame.type];
    partial += frame.payload;
    if (frame.last) {
        m_complete.push_back({frame.type, std::move(partial)});
        m_partial.erase(frame.type);
    }
}

void MessageAssembler::feed(std::string_view bytes)
{
    m_decoder.feed(bytes);
    while (std::optional<Frame> frame = m_decoder.next()) {
        add(*frame);
    }
}

std::optional<std::string> MessageAssembler::take(std::uint8_t type)
{
    auto found = std::find_if(m_complete.begin(), m_complete.end(), [type](const Message& m) { return m.type == type; });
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
