#include "host_link/ADX/CMessage.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"

namespace ADX {

void CMessage::appendLong(std::string& message, std::uint32_t value)
{
    std::uint8_t bytes[4];
    writeLongLE(bytes, value);
    message.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void CMessage::appendItem(std::string& message, const std::string& tag, const std::string& value)
{
    appendLong(message, static_cast<std::uint32_t>(tag.size()));
    message += tag;
    appendLong(message, static_cast<std::uint32_t>(value.size()));
    message += value;
}

void CMessage::appendItem(std::string& message, const std::string& tag, std::uint32_t value)
{
    appendLong(message, static_cast<std::uint32_t>(tag.size()));
    message += tag;
    appendLong(message, 4);
    appendLong(message, value);
}

void CMessage::patchLength(std::string& message, std::size_t position)
{
    TCSI_ASSERT(position + 4 <= message.size());
    std::uint8_t bytes[4];
    writeLongLE(bytes, static_cast<std::uint32_t>(message.size() - position - 4));
    message.replace(position, 4, reinterpret_cast<const char*>(bytes), sizeof bytes);
}

void CMessage::writeLongLE(std::uint8_t* bytes, std::uint32_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
    bytes[2] = static_cast<std::uint8_t>(value >> 16);
    bytes[3] = static_cast<std::uint8_t>(value >> 24);
}

std::uint32_t CMessage::readLongLE(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::string CMessage::variantToText(const PARI::CVariant& value)
{
    switch (value.getType()) {
    case PARI::CVariant::eBool:
        return value.getBool() ? "true" : "false";
    case PARI::CVariant::eString:
        return value.getString();
    case PARI::CVariant::eLong:
    case PARI::CVariant::eFloat: {
        std::string text;
        value.toString(text);
        return text;
    }
    default:
        return "unsupported";
    }
}

} // namespace ADX
