#pragma once
// One package of the packet protocol to an external application, as bytes: start byte 0xAA, a
// type byte (bits 5 to 7 the header kind, 0 small or 1 extended; bits 0 to 4 the protocol id,
// 0 CMP, 1 SP), the payload length in two 7-bit bytes, on an extended header the source and
// destination addresses in two 7-bit bytes each, then the payload. Inside the machine every
// package carries the extended header (address 0 the machine's interpreter, 1 the peer).
// The bytes never change after construction, so holders on several threads share one package
// through its locked count. Held through MMU::CRcPtr.
#include "framework/MMU/CRefCounted.h"

#include <cstdint>
#include <string>
#include <utility>

namespace QDLI {

class CQDLPackage : public MMU::CRefCounted {
public:
    static constexpr std::uint8_t kStartByte = 0xAA;
    static constexpr std::int32_t kSmallHeaderSize = 4;
    static constexpr std::int32_t kExtendedHeaderSize = 8;
    // Addresses of the two ends of the link.
    static constexpr std::int32_t kMachineAddress = 0;
    static constexpr std::int32_t kPeerAddress = 1;
    // Protocol ids.
    static constexpr std::int32_t kProtocolCMP = 0;
    static constexpr std::int32_t kProtocolSP = 1;

    explicit CQDLPackage(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& getBytes() const { return m_bytes; }
    // At least 4 bytes, byte 0 the start byte and header kind 0 or 1.
    bool isValid() const;
    // Valid and bits 5 and 6 of the type byte clear.
    bool hasSmallHeader() const;
    // The results below are -1 for an invalid package (or one too short for the field).
    std::int32_t getProtocolId() const;
    std::int32_t getPayloadLength() const;
    std::int32_t getSourceAddress() const;
    std::int32_t getDestinationAddress() const;
    // Payload byte i; 0 for an invalid package or an index outside the bytes.
    std::uint8_t getPayloadByte(std::int32_t index) const;

    // The bytes of a package the machine sends: extended header from address 0 to the
    // destination, with the payload's length.
    static std::string makeBytes(std::int32_t protocolId, std::int32_t destination, const std::string& payload);

private:
    std::uint8_t byteAt(std::size_t index) const { return static_cast<std::uint8_t>(m_bytes[index]); }
    std::int32_t number(std::size_t high) const { return byteAt(high) * 128 + byteAt(high + 1); }

    const std::string m_bytes;
};

} // namespace QDLI
