/*
 * Reads header fields and payload straight from the stored bytes on each call, and builds such
 * bytes for sending. The getters go through isValid first, so a short or foreign package yields -1
 * or 0 instead of a read past the end.
 */
#include "host_link/QDLI/CQDLPackage.h"

namespace QDLI {

bool CQDLPackage::isValid() const
{
    // The size test must come first, as byteAt does not check its index.
    return m_bytes.size() >= kSmallHeaderSize && byteAt(0) == kStartByte && (byteAt(1) >> 5) <= 1;
}

bool CQDLPackage::hasSmallHeader() const
{
    return isValid() && (byteAt(1) & 0x60) == 0;
}

std::int32_t CQDLPackage::getProtocolId() const
{
    return isValid() ? byteAt(1) & 0x1F : -1;
}

std::int32_t CQDLPackage::getPayloadLength() const
{
    return isValid() ? number(2) : -1;
}

std::int32_t CQDLPackage::getSourceAddress() const
{
    return isValid() && m_bytes.size() >= kExtendedHeaderSize ? number(4) : -1;
}

std::int32_t CQDLPackage::getDestinationAddress() const
{
    return isValid() && m_bytes.size() >= kExtendedHeaderSize ? number(6) : -1;
}

std::uint8_t CQDLPackage::getPayloadByte(std::int32_t index) const
{
    // Without the negative check, index -1 plus a 4-byte header would wrap to 3 and return a
    // header byte.
    if (!isValid() || index < 0) {
        return 0;
    }
    const std::size_t at =
        static_cast<std::size_t>(index) + (hasSmallHeader() ? kSmallHeaderSize : kExtendedHeaderSize);
    return at < m_bytes.size() ? byteAt(at) : 0;
}

std::string CQDLPackage::makeBytes(std::int32_t protocolId, std::int32_t destination, const std::string& payload)
{
    const auto length = static_cast<std::int32_t>(payload.size());
    std::string bytes;
    bytes.reserve(kExtendedHeaderSize + payload.size());
    bytes += static_cast<char>(kStartByte);
    bytes += static_cast<char>(0x20 | (protocolId & 0x1F));
    // Two 7-bit digits: a payload of 130 bytes gives 1 and 2. The field holds at most 127 * 128 +
    // 127 = 16383.
    bytes += static_cast<char>((length / 128) & 0x7F);
    bytes += static_cast<char>(length % 128);
    bytes += static_cast<char>(kMachineAddress / 128);
    bytes += static_cast<char>(kMachineAddress % 128);
    bytes += static_cast<char>((destination / 128) & 0x7F);
    bytes += static_cast<char>(destination % 128);
    bytes += payload;
    return bytes;
}

} // namespace QDLI
