#pragma once
// Package-internal: what the emulated serial devices share in taking a command and answering it.
// Each write of the machine to such a device is one command; its bytes are outside input of any
// length, so the device takes the whole write from its writer but keeps only the first bytes,
// enough for the longest command it knows. The answers go to the device's reader side. Nothing
// outside PFE includes this header.
#include "emulator/PFE/CDeferredReplies.h"
#include "emulator/PFE/CUartOutputPoint.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

namespace PFE {

struct CSerialCommand {
    static constexpr std::size_t kKept = 16;

    // Byte i of the command; 0 beyond its end or beyond the bytes kept.
    std::uint8_t at(std::size_t i) const { return i < kKept && i < length ? bytes[i] : 0; }

    std::array<std::uint8_t, kKept> bytes{};
    // The length of the whole write, also when it is longer than the bytes kept.
    std::uint32_t length = 0;
};

// Takes the length bytes of one write from the writer (all of them, so that the writer's ring
// empties) and keeps the first CSerialCommand::kKept.
CSerialCommand takeCommand(CUartOutputPoint::CStreamWriter& writer, std::uint32_t length);

// Traces "<device>: command <bytes in hex> ignored: <reason>" as a Warning on the "PFE" channel.
void traceIgnoredCommand(const std::string& device, const CSerialCommand& command, const char* reason);

// The XOR of the bytes.
std::uint8_t xorOf(const std::uint8_t* data, std::size_t length);

// The acknowledgement of the embroidery modules.
inline constexpr std::uint8_t kSerialAck = 0x06;

// The hoop code a module reports for "HoopType": the value itself when it is one of the module's
// codes, else 0.
std::uint8_t hoopCodeOf(double hoopType, std::span<const std::uint8_t> codes);

// Whether the module is there: "Connected" is non-zero and every one of its sub-expressions was
// resolved (a node that could not resolve all its inputs is a module that is not there).
bool isModuleConnected(CExpression* connected, std::initializer_list<const CExpression*> inputs);

// Puts the bytes (the text) on the reader side for the machine to read.
void sendBytes(CUartOutputPoint::CStreamReader& reader, const std::uint8_t* data, std::size_t length);
void sendText(CUartOutputPoint::CStreamReader& reader, const char* text);
void sendAck(CUartOutputPoint::CStreamReader& reader);

// The delivery of a module's deferred replies: each reply that falls due is sent on the reader
// when connected() says that the module is still there; one taken off meanwhile answers nothing.
CDeferredReplies::Delivery deliverWhileConnected(CUartOutputPoint::CStreamReader& reader,
                                                 std::function<bool()> connected);

} // namespace PFE
