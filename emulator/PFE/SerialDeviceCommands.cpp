#include "emulator/PFE/SerialDeviceCommands.h"

#include "emulator/PFE/PFETrace.h"
#include "messaging/TCSI/TraceLevels.h"

#include <algorithm>
#include <cstdio>

namespace PFE {

namespace {

// The most bytes of a command that a trace shows.
constexpr std::size_t kTracedBytes = 8;

} // namespace

CSerialCommand takeCommand(CUartOutputPoint::CStreamWriter& writer, std::uint32_t length)
{
    CSerialCommand command;
    command.length = length;
    std::uint32_t left = length;
    char chunk[CSerialCommand::kKept];
    bool first = true;
    while (left > 0) {
        const auto count = std::min<std::uint32_t>(left, sizeof chunk);
        writer.takeBytes(chunk, count);
        if (first) {
            std::copy_n(reinterpret_cast<const std::uint8_t*>(chunk), count, command.bytes.begin());
            first = false;
        }
        left -= count;
    }
    return command;
}

void traceIgnoredCommand(const std::string& device, const CSerialCommand& command, const char* reason)
{
    if (!g_trace.isEnabled(TCSI::kTraceWarning)) {
        return;
    }
    std::string text = device + ": command";
    const std::size_t shown = std::min<std::size_t>(command.length, kTracedBytes);
    for (std::size_t i = 0; i < shown; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", command.at(i));
        text += hex;
    }
    if (command.length > shown) {
        text += " ... (" + std::to_string(command.length) + " bytes)";
    }
    traceLine(TCSI::kTraceWarning, text + " ignored: " + reason);
}

std::uint8_t xorOf(const std::uint8_t* data, std::size_t length)
{
    std::uint8_t result = 0;
    for (std::size_t i = 0; i < length; ++i) {
        result ^= data[i];
    }
    return result;
}

} // namespace PFE
