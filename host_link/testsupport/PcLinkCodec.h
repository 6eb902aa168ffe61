#pragma once
// What the PC puts into the link's messages and reads out of them, for tests that play the PC:
// the "Monitor" context carried in messages of type 89, the control values of port 0, the binary
// writer's values and strings (the gateway's texts, the variable requests of port 22, the trace
// monitor's commands) and the command-script interpreter's framing on port 2.
// Thread: each object is used by one thread at a time.
#include "host_link/testsupport/PcLinkFrames.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace pclink {

constexpr std::uint8_t kControlType = 0;
constexpr std::uint8_t kFirstMonitorType = 80;
constexpr std::uint8_t kLastMonitorType = 88;

// Whether the type belongs to the "Monitor" context, whose frames travel inside carriers.
bool isMonitorType(std::uint8_t type);

// The bytes of a "Monitor" message on the wire: every "Monitor" frame of it in a carrier message
// of its own (the machine reads a "Monitor" frame only from within one carrier message).
std::string encodeMonitorMessage(std::uint8_t type, std::string_view message);

// The machine's byte stream split into the messages of both contexts: the carriers' payloads are
// parsed as "Monitor" frames and joined into "Monitor" messages, whatever pieces the carriers cut.
class LinkDemultiplexer {
public:
    // The number of messages that the bytes completed, of both contexts; the carriers are not
    // counted, only the "Monitor" messages that their payloads complete.
    std::size_t feed(std::string_view bytes);
    // The oldest complete message of the type, from inside the carriers for a "Monitor" type.
    std::optional<std::string> take(std::uint8_t type);

private:
    MessageAssembler m_main;
    MessageAssembler m_monitor;
};

// Values in the binary writer's form: numbers little-endian, a string as its 16-bit length and
// its characters.
class ValueWriter {
public:
    ValueWriter& u32(std::uint32_t value);
    ValueWriter& i32(std::int32_t value);
    // Throws std::length_error for a text longer than 65535 bytes, which the form cannot hold.
    ValueWriter& string(std::string_view text);
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Reads values in the binary writer's form; each read answers none when the message ends first,
// and nothing is taken then.
class ValueReader {
public:
    explicit ValueReader(std::string_view bytes) : m_bytes(bytes) {}
    std::optional<std::uint32_t> u32();
    std::optional<std::int32_t> i32();
    std::optional<std::string> string();
    std::size_t remaining() const { return m_bytes.size() - m_offset; }

private:
    std::string_view m_bytes;
    std::size_t m_offset = 0;
};

// A message that holds the unsigned 32-bit values (control values, monitor commands).
std::string encodeValues(std::initializer_list<std::uint32_t> values);
// A message that holds the signed 32-bit values (the commands of ports 1 and 2 and of the packet link).
std::string encodeSignedValues(std::initializer_list<std::int32_t> values);
// A message that holds one string.
std::string encodeString(std::string_view text);
// The string of a message that holds exactly one string; none for anything else.
std::optional<std::string> decodeString(std::string_view message);

// Port 0: the PC's hello and echo, and the machine's notices of open and closed ports.
constexpr std::uint32_t kControlHello = 3;
constexpr std::uint32_t kControlEcho = 4;
constexpr std::uint32_t kControlPortOpened = 1;
constexpr std::uint32_t kControlPortClosed = 2;

struct PortNotice {
    bool opened = true;
    std::uint8_t type = 0;
    bool operator==(const PortNotice&) const = default;
};
// A notice (1, type) or (2, type); none for any other control message.
std::optional<PortNotice> decodePortNotice(std::string_view message);

// Port 2: "<CSI_Command>", the script's length right-aligned in 10 characters, the script,
// "</CSI_Command>".
std::string encodeCsiCommand(std::string_view script);

// Takes the interpreter's responses out of its stream, however the stream is cut into messages:
// "<Response_CSI>", the body's length as 10 characters (blanks, then digits), the body,
// "</Response_CSI>". Bytes before a start tag are skipped; a response whose length field is no
// number or whose end tag is missing is counted as malformed and skipped.
class CsiResponseParser {
public:
    void feed(std::string_view bytes);
    // The body of the oldest complete response, or none.
    std::optional<std::string> next();
    std::size_t malformedCount() const { return m_malformed; }

private:
    void parse();

    std::string m_buffer;
    std::deque<std::string> m_bodies;
    std::size_t m_malformed = 0;
};

} // namespace pclink
