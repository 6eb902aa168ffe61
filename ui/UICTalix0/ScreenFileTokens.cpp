// The screen-file reader's text layer: the columns of a line's characters (UTF-8), the tokens
// of a cell (words, numbers, quoted texts, punctuation) and the numbers they spell.
#include "ui/UICTalix0/ScreenFileParsing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace UICTalix0::sfr {

// ---- Text positions ------------------------------------------------------------------------

std::size_t sfrDecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint)
{
    // Going through unsigned char keeps bytes from 0x80 up positive where char is signed, so the
    // masks and comparisons below hold. The caller must pass an i inside the text, as the lead
    // byte is read unchecked.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // The smallest code point that needs this many bytes; the check after the loop uses it to
    // refuse overlong forms, such as C0 80 for 0.
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // A continuation byte or 0xF8 and above cannot start a character. Zero means malformed
        // throughout, so a caller must test it before advancing by the result, or it would never
        // move on.
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: for C3 A9 the lead gives 3, then 3 << 6 | 0x29
        // makes 0xE9.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// ---- Tokens --------------------------------------------------------------------------------

namespace {

// The hyphen counts as a word character, so "a-b" is one word; sfrLex has to look for "->" before
// it asks here.
bool sfrWordChar(char c)
{
    return sfrAlpha(c) || sfrDigit(c) || c == '_' || c == '-';
}

} // namespace

// Appends to out without clearing it. On success the last token is Tok::end; on failure fault is
// filled and the tokens read before the bad spot stay in out. The order of the branches matters,
// since several of them start with the same character.
bool sfrLex(const Span& span, std::vector<Token>& out, Fault& fault)
{
    const std::string& s = span.text;
    std::size_t i = 0;
    out.reserve(s.size() / 3 + 2);
    // Turns a byte offset into the span's column and returns false, so that an error exit is a
    // single return statement.
    const auto fail = [&](std::size_t at, std::string message) {
        fault = {span.line, span.columnAt(at), std::move(message), span.ofUse};
        return false;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        Token token;
        token.offset = i;
        if (c == '"') {
            token.type = Tok::text;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char d = s[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
                    token.text += s[i + 1];
                    i += 2;
                    continue;
                }
                if (static_cast<unsigned char>(d) < 0x80) {
                    token.text += d;
                    ++i;
                    continue;
                }
                std::uint32_t codePoint = 0;
                const std::size_t length = sfrDecodeUtf8(s, i, codePoint);
                if (length == 0) {
                    return fail(i, "malformed UTF-8");
                }
                if (codePoint > 0xFF) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
                    return fail(i, std::string("character ") + hex + " lies outside ISO 8859-1 (write &#N;)");
                }
                // Text tokens hold one ISO 8859-1 byte per character, so C3 A9 is stored as the
                // single byte E9 while i moves on by two.
                token.text += static_cast<char>(static_cast<unsigned char>(codePoint));
                i += length;
            }
            if (!closed) {
                // Reported at the opening quote, since the scan has by now run to the end of the
                // span.
                return fail(token.offset, "the text has no closing quote");
            }
        } else if (sfrDigit(c) || (c == '-' && i + 1 < s.size() && sfrDigit(s[i + 1]))) {
            token.type = Tok::number;
            std::size_t j = i + 1;
            // Only an unsigned 0 opens a hexadecimal number; after a minus sign the decimal branch
            // runs and stops at the x.
            if (c == '0' && j < s.size() && (s[j] == 'x' || s[j] == 'X')) {
                ++j;
                while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j])) != 0) {
                    ++j;
                }
            } else {
                while (j < s.size()) {
                    if (sfrDigit(s[j])) {
                        ++j;
                    } else if (s[j] == '.' && j + 1 < s.size() && sfrDigit(s[j + 1])) {
                        // A dot belongs to the number only when a digit follows, so "1..5" gives
                        // 1, ".." and 5. "1.2.3" stays one token, which sfrParseDouble then
                        // refuses for its two dots.
                        j += 2;
                    } else {
                        break;
                    }
                }
            }
            token.text.assign(s, i, j - i);
            i = j;
        } else if (sfrWordStart(c)) {
            token.type = Tok::word;
            std::size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == '-' && j + 1 < s.size() && s[j + 1] == '>') {
                    break; // an arrow: click->A
                }
                if (sfrWordChar(s[j])) {
                    ++j;
                } else if ((s[j] == ':' || s[j] == '.') && j + 1 < s.size() &&
                           (sfrWordChar(s[j + 1]) || s[j + 1] == ':')) {
                    // A colon or dot joins a word only if more of the word follows: "A::b" and
                    // "a.b" are single words, while "a:" ends before the colon and "a..b" splits
                    // around the "..".
                    ++j;
                } else {
                    break;
                }
            }
            token.text.assign(s, i, j - i);
            i = j;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '>') {
            token.type = Tok::arrow;
            token.text = "->";
            i += 2;
        } else if (static_cast<unsigned char>(c) == 0xE2 && s.compare(i, 3, "\xE2\x86\x92") == 0) {
            // Gives the same token as "->", so the two spellings cannot be told apart by type or
            // text. At the end of the span compare() takes just the bytes that are left.
            token.type = Tok::arrow;
            token.text = "->";
            i += 3;
        } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == '|') {
            // The token equals that of a bare "|"; only its offset, at the backslash, differs.
            token.type = Tok::punct;
            token.text = "|";
            i += 2;
        } else if (c == '.' && i + 1 < s.size() && s[i + 1] == '.') {
            // Has to come before the single-character case, which would split ".." into two dots.
            token.type = Tok::punct;
            token.text = "..";
            i += 2;
        } else if (std::string_view("()|,;+*=/:~-{}.").find(c) != std::string_view::npos) {
            token.type = Tok::punct;
            token.text = std::string(1, c);
            ++i;
        } else {
            // Bytes that are not printable ASCII are shown by value, for example "a byte 195",
            // which keeps stray UTF-8 fragments out of the message.
            std::string shown = static_cast<unsigned char>(c) < 0x80 && std::isprint(static_cast<unsigned char>(c))
                                    ? std::string("'") + c + "'"
                                    : "a byte " + std::to_string(static_cast<unsigned char>(c));
            return fail(i, "unexpected character " + shown);
        }
        out.push_back(std::move(token));
    }
    // Written for an empty span too, so a successful run yields at least one token. Its offset is
    // one past the last byte.
    Token end;
    end.type = Tok::end;
    end.offset = s.size();
    out.push_back(end);
    return true;
}

// ---- Numbers -------------------------------------------------------------------------------

bool sfrParseDouble(const std::string& text, double& value)
{
    if (text.empty() || text.size() > 40) {
        return false;
    }
    // At most eight hexadecimal digits pass, so the value fits an unsigned long of 32 bits. A bare
    // "0x" falls through to the scan below and is refused at the x. The digits themselves are not
    // checked here; sfrLex puts nothing else after the prefix.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (text.size() > 10) {
            return false;
        }
        value = static_cast<double>(std::strtoul(text.c_str() + 2, nullptr, 16));
        return true;
    }
    // One optional '-', digits, at most one '.' between digits.
    std::size_t i = text[0] == '-' ? 1 : 0;
    int dots = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (sfrDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.') {
            ++dots;
        } else {
            return false;
        }
    }
    if (!digits || dots > 1) {
        return false;
    }
    // strtod sets errno only on an error, so an old value has to be cleared first. The scan above
    // has already kept out exponents, "inf" and "nan", which strtod would accept.
    errno = 0;
    value = std::strtod(text.c_str(), nullptr);
    return errno == 0 && std::isfinite(value);
}

// Both bounds are inclusive. On false, value may still have been overwritten: the short path
// stores the number before it tests the range.
bool sfrParseInt(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& value)
{
    // Plain decimal integers, the common case, without the floating-point reader.
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    // Twelve digits reach at most 999999999999, so the sum below cannot overflow. The first size
    // test refuses an empty text and a lone "-", for which all_of would be true.
    if (text.size() > sign && text.size() - sign <= 12 &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(), sfrDigit)) {
        std::int64_t magnitude = 0;
        for (std::size_t i = sign; i < text.size(); ++i) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
        value = sign != 0 ? -magnitude : magnitude;
        return value >= low && value <= high;
    }
    // Takes what the short path leaves: hexadecimal, longer numbers and whole values with a
    // fraction part. "0x10" gives 16 and "12.0" gives 12, while "12.5" fails the floor comparison.
    double number = 0.0;
    if (!sfrParseDouble(text, number) || number != std::floor(number) || number < static_cast<double>(low) ||
        number > static_cast<double>(high)) {
        return false;
    }
    value = static_cast<std::int64_t>(number);
    return true;
}

} // namespace UICTalix0::sfr
