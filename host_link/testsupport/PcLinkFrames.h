#pragma once
// The PC side of the link's framed protocol, for tests that play the PC: cuts a message of a port
// type into frames exactly as the machine does, parses the machine's byte stream back into frames
// whatever pieces it arrives in, and joins the frames of each port type into messages, which a
// test that serves several ports takes by type. Frame: a 7-byte header (port type, a reserved 0,
// last-frame flag, payload length as 32-bit little-endian) and the payload.
// Thread: each object is used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pclink {

constexpr std::size_t kHeaderSize = 7;
constexpr std::uint8_t kCarrierType = 89;

// The longest frame, header included, of the type: 1900 bytes for the carrier, else 1893.
std::size_t maxFrameSize(std::uint8_t type);

struct Frame {
    std::uint8_t type = 0;
    bool last = true;
    std::string payload;
};

// The frame's bytes, with the reserved byte 0.
std::string encodeFrame(const Frame& frame);
// A header alone, announcing any length: for tests of what the machine does with bad headers.
std::string encodeHeader(std::uint8_t type, bool last, std::uint32_t length);
// The frames of a message, cut at the type's frame limit; an empty message gives one empty frame.
std::vector<Frame> splitMessage(std::uint8_t type, std::string_view message);
// The bytes of every frame of the message, one after the other.
std::string encodeMessage(std::uint8_t type, std::string_view message);

// Parses frames out of a byte stream fed in pieces of any size.
class FrameDecoder {
public:
    void feed(std::string_view bytes);
    // The oldest complete frame not taken yet, or none.
    std::optional<Frame> next();
    // Bytes fed that do not make a whole frame yet.
    std::size_t pendingBytes() const { return m_buffer.size(); }

private:
    std::string m_buffer;
    std::deque<Frame> m_frames;
};

struct Message {
    std::uint8_t type = 0;
    std::string bytes;
};

// Joins the frames of each port type into messages (the frames of different types may interleave)
// and keeps the complete ones in order of completion.
class MessageAssembler {
public:
    void add(const Frame& frame);
    // Parses the bytes and adds every complete frame.
    void feed(std::string_view bytes);
    // The oldest complete message of the type, or none.
    std::optional<std::string> take(std::uint8_t type);
    // The oldest complete message of any type, or none.
    std::optional<Message> takeAny();
    // Whether frames of the type wait for their last frame.
    bool hasPartial(std::uint8_t type) const { return m_partial.count(type) != 0; }

private:
    FrameDecoder m_decoder;
    std::map<std::uint8_t, std::string> m_partial;
    std::deque<Message> m_complete;
};

} // namespace pclink
