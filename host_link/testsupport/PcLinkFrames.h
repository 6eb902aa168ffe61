#pragma once
// The PC side of the link's framed protocol, for tests that play the PC: cuts a message of a port
// type into frames exactly as the machine does, parses the machine's byte stream back into frames
// whatever chunks it arrives in, and joins the frames of each port type into messages, which a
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

// A chunk of a frame's payload as it came out of the stream: the frame's header fields, the bytes
// of its payload that the chunk of stream held, and whether they end the frame.
struct FrameChunk {
    std::uint8_t type = 0;
    bool last = true;
    std::string_view payload;
    bool endsFrame = false;
};

// Cuts a byte stream fed in chunks of any size into the chunks of its frames' payloads without
// holding a payload: only a header cut by the stream is kept. A frame cut by the stream comes out
// in several chunks, one from each chunk of stream it spans; an empty frame is one empty chunk.
class FrameReader {
public:
    // The next chunk out of the bytes, which it takes from their front; none once the bytes are
    // used up without ending a chunk. The chunk points into the bytes given.
    std::optional<FrameChunk> next(std::string_view& bytes);
    // Bytes read that do not make a whole frame yet.
    std::size_t pendingBytes() const;

private:
    char m_header[kHeaderSize] = {};
    std::size_t m_headerFill = 0;
    bool m_inPayload = false;
    FrameChunk m_frame;
    std::size_t m_payloadLength = 0;
    std::size_t m_payloadLeft = 0;
};

// Parses whole frames out of a byte stream fed in chunks of any size.
class FrameDecoder {
public:
    void feed(std::string_view bytes);
    // The oldest complete frame not taken yet, or none.
    std::optional<Frame> next();
    // Bytes fed that do not make a whole frame yet.
    std::size_t pendingBytes() const { return m_reader.pendingBytes(); }

private:
    FrameReader m_reader;
    std::string m_payload;
    std::deque<Frame> m_frames;
};

struct Message {
    std::uint8_t type = 0;
    std::string bytes;
};

// Joins the frames of each port type into messages (the frames of different types may interleave)
// and keeps the complete ones in order of completion. A stream fed is joined straight into the
// messages, a payload copied once; frames given one by one are joined the same way, but one
// assembler takes either, not both.
class MessageAssembler {
public:
    void add(const Frame& frame);
    // Parses the bytes and joins the frames they hold or end into their messages; the number of
    // messages that the bytes completed.
    std::size_t feed(std::string_view bytes);
    // The oldest complete message of the type, or none.
    std::optional<std::string> take(std::uint8_t type);
    // The oldest complete message of any type, or none.
    std::optional<Message> takeAny();
    // Whether whole frames of the type wait for their last frame.
    bool hasPartial(std::uint8_t type) const;

private:
    // The message of a type under way, and what its earlier messages tell of the next one.
    struct Partial {
        std::string bytes;
        std::size_t wholeFrames = 0;
        // The longest message of more than one frame so far: the room a new one starts with.
        std::size_t longest = 0;
    };
    // Joins the chunk into its type's message; whether that completed the message.
    bool join(std::uint8_t type, bool last, std::string_view payload, bool endsFrame);

    FrameReader m_reader;
    std::map<std::uint8_t, Partial> m_partial;
    std::deque<Message> m_complete;
};

} // namespace pclink
