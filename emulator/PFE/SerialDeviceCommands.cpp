#include "emulator/PFE/SerialDeviceCommands.h"

#include "emulator/PFE/PFETrace.h"
#include "messaging/TCSI/TraceLevels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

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
    g_trace.line(TCSI::kTraceWarning, text + " ignored: " + reason);
}

std::uint8_t xorOf(const std::uint8_t* data, std::size_t length)
{
    std::uint8_t result = 0;
    for (std::size_t i = 0; i < length; ++i) {
        result ^= data[i];
    }
    return result;
}

std::uint8_t hoopCodeOf(double hoopType, std::span<const std::uint8_t> codes)
{
    for (const std::uint8_t code : codes) {
        if (hoopType == code) {
            return code;
        }
    }
    return 0;
}

bool isModuleConnected(CExpression* connected, std::initializer_list<const CExpression*> inputs)
{
    if (connected == nullptr || std::find(inputs.begin(), inputs.end(), nullptr) != inputs.end()) {
        return false;
    }
    return connected->getValue() != 0.0;
}

void sendBytes(CUartOutputPoint::CStreamReader& reader, const std::uint8_t* data, std::size_t length)
{
    reader.putBytes(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(length));
}

void sendText(CUartOutputPoint::CStreamReader& reader, const char* text)
{
    sendBytes(reader, reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

void sendAck(CUartOutputPoint::CStreamReader& reader)
{
    sendBytes(reader, &kSerialAck, 1);
}

CDeferredReplies::Delivery deliverWhileConnected(CUartOutputPoint::CStreamReader& reader,
                                                 std::function<bool()> connected)
{
    return [&reader, connected = std::move(connected)](const std::uint8_t* data, std::size_t length) {
        if (connected()) {
            sendBytes(reader, data, length);
        }
    };
}

} // namespace PFE
