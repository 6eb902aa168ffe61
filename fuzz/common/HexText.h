#pragma once
// The hex form of the binary seeds and saved inputs that the fuzz folders keep as text: pairs of
// hex digits, white space between them ignored, "#" starting a comment to the end of the line.
// Thread: any.
#include <optional>
#include <string>

namespace kvdfuzz {

// The bytes of the text; none when a character is neither a hex digit, white space nor in a
// comment, or a digit has no partner.
std::optional<std::string> decodeHex(const std::string& text);
// The bytes as text, 16 pairs to a line, after the comment lines (each prefixed with "# ").
std::string encodeHex(const std::string& bytes, const std::string& comment = std::string());

} // namespace kvdfuzz
