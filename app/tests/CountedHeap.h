#pragma once
// The machine's counted heap as a PC reads it: the trace monitor's list of observed values (port 81)
// holds "HeapUsageKB" with the text "<used KiB> / <limit KiB> (<percent> %)".
#include "host_link/testsupport/PcLinkClient.h"
#include "host_link/testsupport/PcLinkCodec.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace apptest {

// The used KiB of the counted heap; none when the machine did not answer within the bound.
inline std::optional<std::uint32_t> countedHeapKb(pclink::PcLinkClient& pc,
                                                  std::chrono::milliseconds bound = std::chrono::seconds(20))
{
    constexpr std::uint8_t kMonitorType = 81;
    constexpr std::uint32_t kListValues = 1;
    if (!pc.send(kMonitorType, pclink::encodeValues({kListValues}))) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<std::string> answer = pc.receive(kMonitorType, bound);
        if (!answer.has_value()) {
            return std::nullopt;
        }
        const std::size_t at = answer->find("HeapUsageKB");
        if (at == std::string::npos) {
            continue; // an answer to another monitor command
        }
        const std::size_t slash = answer->find(" / ", at);
        if (slash == std::string::npos) {
            return std::nullopt;
        }
        std::size_t digits = slash;
        while (digits > at && (*answer)[digits - 1] >= '0' && (*answer)[digits - 1] <= '9') {
            --digits;
        }
        if (digits == slash) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(std::stoul(answer->substr(digits, slash - digits)));
    }
    return std::nullopt;
}

} // namespace apptest
