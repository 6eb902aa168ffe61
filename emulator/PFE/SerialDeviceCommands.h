#pragma once
// Package-internal: what the emulated serial devices share in taking a command. Each write of the
// machine to such a device is one command; its bytes are outside input of any length, so the
// device takes the whole write from its writer but keeps only the first bytes, enough for the
// longest command it knows. Nothing outside PFE includes this header.
#include "emulator/PFE/CUartOutputPoint.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

} // namespace PFE
