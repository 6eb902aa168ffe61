#pragma once
// Support for the binary buffer tests: bytes shown as hex pairs, and bytes built from hex pairs.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace binarytest {

// "34 12" for the bytes 0x34 0x12.
inline std::string hex(const std::string& bytes)
{
    std::string text;
    char pair[4];
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, text.empty() ? "%02X" : " %02X", byte);
        text += pair;
    }
    return text;
}

// The bytes of "34 12".
inline std::string bytes(const std::string& hexPairs)
{
    std::string result;
    std::istringstream stream(hexPairs);
    for (std::string pair; stream >> pair;) {
        result += static_cast<char>(std::strtoul(pair.c_str(), nullptr, 16));
    }
    return result;
}

} // namespace binarytest
