#pragma once
// For the data-exchange tests: frames and messages as the PC lays them out, byte by byte.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace adxtest {

inline std::string le32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

inline std::string item(const std::string& tag, const std::string& value)
{
    return le32(static_cast<std::uint32_t>(tag.size())) + tag + le32(static_cast<std::uint32_t>(value.size())) + value;
}

// Name, body length, items.
inline std::string message(const std::string& name, const std::vector<std::pair<std::string, std::string>>& items = {})
{
    std::string body;
    for (const auto& entry : items) {
        body += item(entry.first, entry.second);
    }
    return le32(static_cast<std::uint32_t>(name.size())) + name + le32(static_cast<std::uint32_t>(body.size())) + body;
}

inline const std::string& signature()
{
    static const std::string bytes("\xAA\x77\x23\x55", 4);
    return bytes;
}

// Signature, length, the message.
inline std::string frame(const std::string& content)
{
    return signature() + le32(static_cast<std::uint32_t>(content.size())) + content;
}

} // namespace adxtest
