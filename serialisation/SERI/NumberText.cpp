#include "serialisation/SERI/NumberText.h"

#include "messaging/TCSI/assertionFailed.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace SERI {

namespace {

// ---- Writing -------------------------------------------------------------------------------

// A finite magnitude as significant digits and a decimal exponent: digits[0] stands for
// 10^exponent, digits[i] for 10^(exponent - i); positions past the end are zeros. An empty
// digit string is the value 0.
struct Decimal {
    std::string digits;
    int exponent = 0;

    char digitAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    }
};

constexpr int kRunTimeDigits = 17; // see NOTE 1

// The magnitude of value with 17 significant digits, correctly rounded.
Decimal toDecimal(double magnitude)
{
    Decimal result;
    if (magnitude == 0.0) {
        return result;
    }
    char buffer[64];
    const auto converted =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kRunTimeDigits - 1);
    TCSI_ASSERT(converted.ec == std::errc());
    // "d.dddddddddddddddde+XX"
    const char* end = converted.ptr;
    const char* cursor = buffer;
    for (; cursor != end && *cursor != 'e'; ++cursor) {
        if (*cursor != '.') {
            result.digits += *cursor;
        }
    }
    TCSI_ASSERT(cursor != end);
    int exponent = 0;
    const char* exponentText = cursor + 1;
    if (*exponentText == '+') {
        ++exponentText;
    }
    std::from_chars(exponentText, end, exponent);
    result.exponent = exponent;
    return result;
}

// Keeps count significant digits, rounding half up on the digit string (the run-time's rule);
// a carry out of the first digit moves the exponent up. count 0 keeps nothing unless the
// first digit rounds up to a new leading 1.
Decimal roundTo(const Decimal& value, int count)
{
    if (value.digits.empty() || count >= static_cast<int>(value.digits.size())) {
        return value;
    }
    Decimal result;
    result.exponent = value.exponent;
    if (count < 0) {
        return Decimal{};
    }
    result.digits = value.digits.substr(0, static_cast<std::size_t>(count));
    if (value.digits[static_cast<std::size_t>(count)] < '5') {
        if (result.digits.find_first_not_of('0') == std::string::npos) {
            return Decimal{};
        }
        return result;
    }
    int index = count - 1;
    for (; index >= 0; --index) {
        char& digit = result.digits[static_cast<std::size_t>(index)];
        if (digit != '9') {
            ++digit;
            break;
        }
        digit = '0';
    }
    if (index < 0) {
        // Every kept digit was a 9: a 1 and zeros, one place up (count 0 keeps the 1 alone).
        result.digits.assign(static_cast<std::size_t>(count > 0 ? count : 1), '0');
        result.digits[0] = '1';
        ++result.exponent;
    }
    return result;
}

struct Conversion {
    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    char kind = 'e';
};

std::string exponentText(int exponent, bool upper)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%c%c%03d", upper ? 'E' : 'e', exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return buffer;
}

// "d.ddde+XXX" with precision digits after the point, from an already rounded value.
std::string exponentForm(const Decimal& rounded, int precision, bool alternate, bool upper)
{
    std::string text(1, rounded.digitAt(0));
    if (precision > 0 || alternate) {
        text += '.';
    }
    for (int i = 1; i <= precision; ++i) {
        text += rounded.digitAt(i);
    }
    return text + exponentText(rounded.digits.empty() ? 0 : rounded.exponent, upper);
}

// "ddd.ddd" with precision digits after the point, from an already rounded value.
std::string fixedForm(const Decimal& rounded, int precision, bool alternate)
{
    std::string text;
    if (rounded.digits.empty() || rounded.exponent < 0) {
        text += '0';
    } else {
        for (int i = 0; i <= rounded.exponent; ++i) {
            text += rounded.digitAt(i);
        }
    }
    if (precision > 0 || alternate) {
        text += '.';
    }
    for (int i = 1; i <= precision; ++i) {
        text += rounded.digits.empty() ? '0' : rounded.digitAt(rounded.exponent + i);
    }
    return text;
}

std::string stripFractionZeros(std::string text)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return text;
    }
    std::size_t end = text.size();
    while (end > point + 1 && text[end - 1] == '0') {
        --end;
    }
    if (end == point + 1) {
        end = point;
    }
    text.erase(end);
    return text;
}

// The digits of the conversion without sign and padding.
std::string magnitudeText(double magnitude, const Conversion& conversion)
{
    const bool upper = conversion.kind == 'E' || conversion.kind == 'F' || conversion.kind == 'G';
    if (std::isnan(magnitude)) {
        return upper ? "NAN" : "nan";
    }
    if (std::isinf(magnitude)) {
        return upper ? "INF" : "inf";
    }
    const Decimal exact = toDecimal(magnitude);
    const int precision = conversion.precision < 0 ? 6 : conversion.precision;
    switch (conversion.kind) {
    case 'e':
    case 'E':
        return exponentForm(roundTo(exact, precision + 1), precision, conversion.alternate, upper);
    case 'f':
    case 'F':
        return fixedForm(roundTo(exact, exact.exponent + 1 + precision), precision, conversion.alternate);
    default: {
        const int significant = precision == 0 ? 1 : precision;
        const Decimal rounded = roundTo(exact, significant);
        const int exponent = rounded.digits.empty() ? 0 : rounded.exponent;
        std::string text = (exponent < -4 || exponent >= significant)
                               ? exponentForm(rounded, significant - 1, conversion.alternate, upper)
                               : fixedForm(rounded, significant - 1 - exponent, conversion.alternate);
        if (conversion.alternate) {
            return text;
        }
        const std::size_t exponentStart = text.find_first_of("eE");
        if (exponentStart == std::string::npos) {
            return stripFractionZeros(text);
        }
        return stripFractionZeros(text.substr(0, exponentStart)) + text.substr(exponentStart);
    }
    }
}

std::string convert(double value, const Conversion& conversion)
{
    std::string sign;
    if (std::signbit(value)) {
        sign = "-";
    } else if (conversion.plusSign) {
        sign = "+";
    } else if (conversion.spaceSign) {
        sign = " ";
    }
    const std::string body = magnitudeText(std::fabs(value), conversion);
    const std::size_t length = sign.size() + body.size();
    if (conversion.width <= 0 || length >= static_cast<std::size_t>(conversion.width)) {
        return sign + body;
    }
    const std::size_t fill = static_cast<std::size_t>(conversion.width) - length;
    if (conversion.leftAlign) {
        return sign + body + std::string(fill, ' ');
    }
    if (conversion.zeroPad && std::isfinite(value)) {
        return sign + std::string(fill, '0') + body;
    }
    return std::string(fill, ' ') + sign + body;
}

int readNumber(const char*& cursor)
{
    int number = 0;
    while (*cursor >= '0' && *cursor <= '9') {
        TCSI_ASSERT(number < 100000);
        number = number * 10 + (*cursor - '0');
        ++cursor;
    }
    return number;
}

// Reads the conversion after its "%"; cursor ends on the character after the conversion.
Conversion parseConversion(const char*& cursor)
{
    Conversion conversion;
    for (;; ++cursor) {
        switch (*cursor) {
        case '-':
            conversion.leftAlign = true;
            continue;
        case '+':
            conversion.plusSign = true;
            continue;
        case ' ':
            conversion.spaceSign = true;
            continue;
        case '#':
            conversion.alternate = true;
            continue;
        case '0':
            conversion.zeroPad = true;
            continue;
        default:
            break;
        }
        break;
    }
    conversion.width = readNumber(cursor);
    if (*cursor == '.') {
        ++cursor;
        conversion.precision = readNumber(cursor);
    }
    if (*cursor == 'l' || *cursor == 'L') {
        ++cursor;
    }
    conversion.kind = *cursor;
    TCSI_ASSERT(std::strchr("eEfFgG", conversion.kind) != nullptr && conversion.kind != '\0');
    ++cursor;
    return conversion;
}

// ---- Reading -------------------------------------------------------------------------------

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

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
    return 99;
}

// A decimal number whose digits, read as an integer, and power of ten are both exact in a double:
// then one multiplication or division gives the correctly rounded value (see NOTE 3).
class ExactDecimal {
public:
    void addDigit(char digit, bool afterPoint)
    {
        ++digits;
        if (m_mantissa == 0 && digit == '0') {
            m_scale -= afterPoint ? 1 : 0;
            return;
        }
        if (++m_significant > kMostDigits) {
            return;
        }
        m_mantissa = m_mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
        m_scale -= afterPoint ? 1 : 0;
    }
    void addExponentDigit(char digit, bool negative)
    {
        if (m_exponent < kExponentCap) {
            m_exponent = m_exponent * 10 + (digit - '0');
        }
        m_negativeExponent = negative;
    }
    // False when the fast form does not apply.
    bool value(double& magnitude) const
    {
        if (m_significant > kMostDigits) {
            return false;
        }
        const int power = m_scale + (m_negativeExponent ? -m_exponent : m_exponent);
        if (m_mantissa == 0) {
            magnitude = 0.0;
            return true;
        }
        if (power < -kMostPower || power > kMostPower) {
            return false;
        }
        const auto mantissa = static_cast<double>(m_mantissa);
        magnitude = power < 0 ? mantissa / kPowers[-power] : mantissa * kPowers[power];
        return true;
    }

    std::size_t digits = 0;

private:
    // 15 digits stay below 2^53; 10^22 is the largest power of ten a double holds exactly.
    static constexpr int kMostDigits = 15;
    static constexpr int kMostPower = 22;
    static constexpr int kExponentCap = 100000;
    static constexpr double kPowers[kMostPower + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    std::uint64_t m_mantissa = 0;
    int m_significant = 0;
    int m_scale = 0;
    int m_exponent = 0;
    bool m_negativeExponent = false;
};

bool startsWithNoCase(const char* text, const char* word)
{
    for (; *word != '\0'; ++text, ++word) {
        if ((*text | 0x20) != *word) {
            return false;
        }
    }
    return true;
}

// An integer text as it stands, before it is fitted to a type: the digits' magnitude (anything
// above 32 bits held as kBeyond32Bits), its sign and whether it was written in decimal.
struct IntegerText {
    static constexpr std::uint64_t kBeyond32Bits = std::uint64_t{1} << 32;
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool decimal = true;

    // The number itself, when it lies between lowest and highest.
    bool fitsRange(std::int64_t lowest, std::int64_t highest) const
    {
        const auto number = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        return number >= lowest && number <= highest;
    }
    // The bits of a type of the width (16 or 32), when the magnitude fits it; a minus sign
    // negates them as a two's complement (see NOTE 4).
    bool fitsBits(int width, std::uint32_t& bits) const
    {
        if (magnitude > (std::uint64_t{1} << width) - 1) {
            return false;
        }
        const auto low = static_cast<std::uint32_t>(magnitude);
        bits = negative ? 0u - low : low;
        return true;
    }
};

// base 0 takes the base from the text as "%i" does.
bool scanInteger(const char* text, int base, IntegerText& number, std::size_t* consumed)
{
    if (text == nullptr) {
        return false;
    }
    const char* cursor = text;
    while (isAsciiSpace(*cursor)) {
        ++cursor;
    }
    bool negative = false;
    if (*cursor == '+' || *cursor == '-') {
        negative = *cursor == '-';
        ++cursor;
    }
    const bool hexPrefix = cursor[0] == '0' && (cursor[1] == 'x' || cursor[1] == 'X') && digitValue(cursor[2]) < 16;
    if (base == 0) {
        base = hexPrefix ? 16 : (cursor[0] == '0' ? 8 : 10);
    }
    if (base == 16 && hexPrefix) {
        cursor += 2;
    }
    const char* digitsStart = cursor;
    std::uint64_t magnitude = 0;
    const auto keep = [&magnitude](std::uint64_t next) {
        // Once beyond 32 bits the number is out of every type's range: it stays there.
        magnitude = next < IntegerText::kBeyond32Bits ? next : IntegerText::kBeyond32Bits;
    };
    if (base == 10) {
        // Nearly every number of the text forms: one comparison a digit.
        for (auto digit = static_cast<unsigned char>(*cursor - '0'); digit < 10;
             digit = static_cast<unsigned char>(*++cursor - '0')) {
            keep(magnitude * 10u + digit);
        }
    } else {
        for (int digit = digitValue(*cursor); digit < base; digit = digitValue(*++cursor)) {
            keep(magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit));
        }
    }
    if (cursor == digitsStart) {
        return false;
    }
    number.magnitude = magnitude;
    number.negative = negative;
    number.decimal = base == 10;
    if (consumed != nullptr) {
        *consumed = static_cast<std::size_t>(cursor - text);
    }
    return true;
}

// The scan of a conversion into a type: the value is stored, and consumed given, only when the
// text's number fits.
template <class T, class Fits>
bool scanInto(const char* text, int base, T& value, std::size_t* consumed, Fits fits)
{
    IntegerText number;
    std::size_t taken = 0;
    if (!scanInteger(text, base, number, &taken)) {
        return false;
    }
    T fitted{};
    if (!fits(number, fitted)) {
        return false;
    }
    value = fitted;
    if (consumed != nullptr) {
        *consumed = taken;
    }
    return true;
}

// A signed type: a decimal number must lie in its range, a hexadecimal or octal one gives its
// bits (see NOTE 4).
template <class T>
bool fitSigned(const IntegerText& number, T& value)
{
    if (number.decimal) {
        if (!number.fitsRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
            return false;
        }
        value = static_cast<T>(number.negative ? -static_cast<std::int64_t>(number.magnitude)
                                               : static_cast<std::int64_t>(number.magnitude));
        return true;
    }
    std::uint32_t bits = 0;
    if (!number.fitsBits(std::numeric_limits<T>::digits + 1, bits)) {
        return false;
    }
    value = static_cast<T>(bits);
    return true;
}

// An unsigned type: a number in its range, or a negative one of the signed type of the same
// width, which stands for that number's bits ("-1" is all ones; see NOTE 4).
template <class T>
bool fitUnsigned(const IntegerText& number, T& value)
{
    std::uint32_t bits = 0;
    if (!number.fitsRange(std::numeric_limits<std::make_signed_t<T>>::min(), std::numeric_limits<T>::max()) ||
        !number.fitsBits(std::numeric_limits<T>::digits, bits)) {
        return false;
    }
    value = static_cast<T>(bits);
    return true;
}

// The power of ten of the first significant digit of a decimal number text (mantissa with an
// optional point, optional exponent), as a double so that no exponent text can overflow it.
double decimalExponent(const char* start, const char* end)
{
    double exponent = 0.0;
    bool seenPoint = false;
    bool seenDigit = false;
    const char* cursor = start;
    for (; cursor != end && *cursor != 'e' && *cursor != 'E'; ++cursor) {
        if (*cursor == '.') {
            seenPoint = true;
        } else if (seenDigit) {
            exponent += seenPoint ? 0.0 : 1.0;
        } else if (*cursor != '0') {
            seenDigit = true;
            exponent -= seenPoint ? 1.0 : 0.0;
        } else if (seenPoint) {
            exponent -= 1.0;
        }
    }
    if (!seenDigit) {
        return -1.0;
    }
    if (cursor != end) {
        exponent += std::strtod(cursor + 1, nullptr);
    }
    return exponent;
}

} // namespace

// ---- Writing -------------------------------------------------------------------------------

std::string formatDouble(const char* format, double value)
{
    TCSI_ASSERT(format != nullptr);
    std::string text;
    bool converted = false;
    for (const char* cursor = format; *cursor != '\0';) {
        if (*cursor != '%') {
            text += *cursor++;
            continue;
        }
        ++cursor;
        if (*cursor == '%') {
            text += '%';
            ++cursor;
            continue;
        }
        TCSI_ASSERT(!converted);
        text += convert(value, parseConversion(cursor));
        converted = true;
    }
    TCSI_ASSERT(converted);
    return text;
}

std::string formatExponent(double value)
{
    Conversion conversion;
    return convert(value, conversion);
}

std::string formatExponent(double value, int precision)
{
    TCSI_ASSERT(precision >= 0 && precision < 100000);
    Conversion conversion;
    conversion.precision = precision;
    return convert(value, conversion);
}

std::string formatShort(std::int16_t value)
{
    return std::to_string(value);
}

std::string formatUShort(std::uint16_t value)
{
    return std::to_string(value);
}

std::string formatLong(std::int32_t value)
{
    return std::to_string(value);
}

std::string formatULong(std::uint32_t value)
{
    return std::to_string(value);
}

// ---- Reading -------------------------------------------------------------------------------

bool scanDouble(const char* text, double& value, std::size_t* consumed)
{
    if (text == nullptr) {
        return false;
    }
    const char* cursor = text;
    while (isAsciiSpace(*cursor)) {
        ++cursor;
    }
    bool negative = false;
    if (*cursor == '+' || *cursor == '-') {
        negative = *cursor == '-';
        ++cursor;
    }
    double magnitude = 0.0;
    if (startsWithNoCase(cursor, "infinity")) {
        magnitude = std::numeric_limits<double>::infinity();
        cursor += 8;
    } else if (startsWithNoCase(cursor, "inf")) {
        magnitude = std::numeric_limits<double>::infinity();
        cursor += 3;
    } else if (startsWithNoCase(cursor, "nan")) {
        magnitude = std::numeric_limits<double>::quiet_NaN();
        cursor += 3;
    } else {
        const char* start = cursor;
        // The digits as an integer, while it is exact (see NOTE 3).
        ExactDecimal exact;
        for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
            exact.addDigit(*cursor, false);
        }
        if (*cursor == '.') {
            for (++cursor; *cursor >= '0' && *cursor <= '9'; ++cursor) {
                exact.addDigit(*cursor, true);
            }
        }
        if (exact.digits == 0) {
            return false;
        }
        if (*cursor == 'e' || *cursor == 'E') {
            const char* exponent = cursor + 1;
            const bool negativeExponent = *exponent == '-';
            if (*exponent == '+' || *exponent == '-') {
                ++exponent;
            }
            if (*exponent >= '0' && *exponent <= '9') {
                for (cursor = exponent; *cursor >= '0' && *cursor <= '9'; ++cursor) {
                    exact.addExponentDigit(*cursor, negativeExponent);
                }
            }
        }
        if (exact.value(magnitude)) {
            // Settled without the library's conversion.
        } else if (const auto result = std::from_chars(start, cursor, magnitude, std::chars_format::general);
                   result.ec == std::errc::result_out_of_range) {
            // Out of range: infinity when the number's decimal exponent is positive, else 0.
            magnitude = decimalExponent(start, cursor) > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
        } else if (result.ec != std::errc() || result.ptr != cursor) {
            return false;
        }
    }
    value = negative ? -magnitude : magnitude;
    if (consumed != nullptr) {
        *consumed = static_cast<std::size_t>(cursor - text);
    }
    return true;
}

bool scanFloat(const char* text, float& value, std::size_t* consumed)
{
    double wide = 0.0;
    if (!scanDouble(text, wide, consumed)) {
        return false;
    }
    value = static_cast<float>(wide);
    return true;
}

bool scanLong(const char* text, std::int32_t& value, std::size_t* consumed)
{
    return scanInto(text, 0, value, consumed, fitSigned<std::int32_t>);
}

bool scanULong(const char* text, std::uint32_t& value, std::size_t* consumed)
{
    return scanInto(text, 10, value, consumed, fitUnsigned<std::uint32_t>);
}

bool scanShort(const char* text, std::int16_t& value, std::size_t* consumed)
{
    return scanInto(text, 0, value, consumed, fitSigned<std::int16_t>);
}

bool scanUShort(const char* text, std::uint16_t& value, std::size_t* consumed)
{
    return scanInto(text, 10, value, consumed, fitUnsigned<std::uint16_t>);
}

bool scanInt(const char* text, std::int32_t& value, std::size_t* consumed)
{
    return scanInto(text, 10, value, consumed, fitSigned<std::int32_t>);
}

bool scanHex(const char* text, std::uint32_t& value, std::size_t* consumed)
{
    return scanInto(text, 16, value, consumed,
                    [](const IntegerText& number, std::uint32_t& bits) { return number.fitsBits(32, bits); });
}

bool startsWithDigit(const char* text)
{
    if (text == nullptr) {
        return false;
    }
    while (isAsciiSpace(*text)) {
        ++text;
    }
    if (*text == '+' || *text == '-') {
        ++text;
    }
    return *text >= '0' && *text <= '9';
}

} // namespace SERI

// NOTE 1: The machine's files were written by the Windows C run-time of its time. Its printf
// expands a double to 17 significant digits (later digits are printed as zeros) and rounds that
// digit string half up at the requested precision, so 0.125 with "%.2f" gives "0.13" and 2.5
// with "%.0f" gives "3", where an exact formatter rounding the binary value gives "0.12" and
// "2". Exponents have at least three digits. The same rules make %g choose its form.
//
// NOTE 2: the C run-time's scanf gives an infinity for a magnitude too large for a double and 0
// for one too small; the exponent decides which, since the mantissa holds at least one digit.
//
// NOTE 3: Numbers of the text forms mostly have a few significant digits and a small exponent
// ("1.500000e+000"). When the digits, taken as an integer, have at most 15 digits (below 2^53)
// and the power of ten is at most 22 either way, both operands are exact doubles and the one
// multiplication or division rounds correctly, giving the value the library's conversion gives;
// every other text goes to the library.
//
// NOTE 4: The machine's C run-time let integers wrap to their width: "99999999999" read into a
// long gave 1215752191, "40000" into a short -25536. Every value the writers put down lies in its
// type's range, so such a text comes from outside (the PC link, a script, an edited file) and
// would become another value without a word. Such a read fails here, as a text without a number
// does, and the readers report it. Two forms of the bits of a number stay, since hand-written
// files use them: a negative number for an unsigned type ("-1" is 65535 for an unsigned short,
// as far down as the signed type of its width goes), and hexadecimal and octal texts ("%li" and
// "%hi" take them, "%x" always), which give the type's bits ("0xFFFFFFFF" is -1 for a long);
// only digits beyond the type's width fail there.
