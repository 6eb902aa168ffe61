#pragma once
// Helpers that build data-exchange messages: 32-bit little-endian numbers appended to or patched
// into a message, and the text form of a parameter value. Stateless; any thread.
#include <cstdint>
#include <string>

namespace PARI {
class CVariant;
}

namespace ADX {

class CMessage {
public:
    CMessage() = delete;

    // Appends the value as 4 little-endian bytes.
    static void appendLong(std::string& message, std::uint32_t value);
    // Appends a tag/value item: tag length, tag, value length, value.
    static void appendItem(std::string& message, const std::string& tag, const std::string& value);
    // Appends a tag/value item whose value is the 32-bit number.
    static void appendItem(std::string& message, const std::string& tag, std::uint32_t value);
    // Writes at position, little-endian, the size of message minus position minus 4: the length
    // of what follows a placeholder appended with appendLong(0) when the message was position
    // bytes long. A position with fewer than 4 bytes behind it is a programming error.
    static void patchLength(std::string& message, std::size_t position);
    // Stores the value as 4 little-endian bytes at bytes.
    static void writeLongLE(std::uint8_t* bytes, std::uint32_t value);
    // Reads 4 little-endian bytes.
    static std::uint32_t readLongLE(const std::uint8_t* bytes);
    // "true" or "false" for a bool, the text of a string, the variant's text value form for a long
    // or a float ("-12 ", "1.500000e+000 ", blank included), "unsupported" for every other type.
    static std::string variantToText(const PARI::CVariant& value);
};

} // namespace ADX
