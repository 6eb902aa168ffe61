#pragma once
// Text forms of the data exchange: long tag values and binary data shortened for trace lines,
// and the text form of a number used in object texts. Free functions, any thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ADX {

// A text of at most 39 characters as it is; a longer one as its first 20 characters, " ... " and
// its last 20 characters (45 characters).
std::string abbreviateForTrace(const std::string& text);

// Data of more than 49 bytes as the Base64 form of its first 25 bytes, " ... " and the Base64
// form of its last 25 bytes; shorter data as the Base64 form of all of it, passed through
// abbreviateForTrace. Base64 is the machine's usual one (standard alphabet, "=" filling, CR LF
// after every 76 characters).
std::string base64ForTrace(const std::uint8_t* data, std::size_t length);
inline std::string base64ForTrace(const std::string& bytes)
{
    return base64ForTrace(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The value as the machine's text value form writes a signed 32-bit number: the decimal digits
// followed by one blank ("1200 ").
std::string numberToText(std::int32_t value);

} // namespace ADX
