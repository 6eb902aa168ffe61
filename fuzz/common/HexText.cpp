/*
 * Turns bytes into commented hex text and back; decoding skips the comment lines and line breaks
 * that encoding writes, so a round trip restores the bytes.
 */
#include "fuzz/common/HexText.h"

#include <cctype>
#include <sstream>

namespace kvdfuzz {

namespace {

int digitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<std::string> decodeHex(const std::string& text)
{
    std::string bytes;
    // First digit of an unfinished pair, or -1 when none waits; white space or a comment may stand
    // between the two digits.
    int high = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            continue;
        }
        // The cast is needed because isspace is undefined for negative char values.
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        const int value = digitValue(c);
        if (value < 0) {
            return std::nullopt;
        }
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + value));
            high = -1;
        }
    }
    if (high >= 0) {
        return std::nullopt;
    }
    return bytes;
}

std::string encodeHex(const std::string& bytes, const std::string& comment)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    std::istringstream lines(comment);
    for (std::string line; std::getline(lines, line);) {
        text += "# " + line + "\n";
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
        // The last byte also ends its line, so a short row is closed: 17 bytes give rows of 16 and
        // 1.
        text += (i % 16 == 15 || i + 1 == bytes.size()) ? '\n' : ' ';
    }
    return text;
}

} // namespace kvdfuzz
