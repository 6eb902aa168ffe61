#pragma once
// The frame of the PC link's serial protocol, the same in both directions: a 7-byte header (port
// type, a reserved byte written as 0 and never read, the last-frame flag, the payload length as
// 32-bit little-endian) followed by the payload, the next piece of the message's bytes.
// A frame of the carrier type 89 may be one header longer than the others, so that a whole frame
// of the context that runs inside the carrier fits into one carrier frame's payload.
#include <cstdint>

namespace SPDS {

constexpr std::uint32_t kFrameHeaderSize = 7;
// Offsets in the header.
constexpr std::uint32_t kFrameTypeOffset = 0;
constexpr std::uint32_t kFrameReservedOffset = 1;
constexpr std::uint32_t kFrameLastFlagOffset = 2;
constexpr std::uint32_t kFrameLengthOffset = 3;

constexpr std::uint8_t kCarrierType = 89;
// Whole frames, header included.
constexpr std::uint32_t kMaxFrameSize = 1893;
constexpr std::uint32_t kMaxCarrierFrameSize = 1900;

// The longest frame, header included, that a message of the type is cut into.
constexpr std::uint32_t maxFrameSize(std::uint8_t type)
{
    return type == kCarrierType ? kMaxCarrierFrameSize : kMaxFrameSize;
}

} // namespace SPDS
