#pragma once
// The one place where numbers become text and text becomes numbers for every text form of the
// machine (XMLENV, the text value form, name-value files, renderings of values). The forms are
// those of the Windows C run-time that the machine's files were written with: "%e" has a
// three-digit exponent ("1.500000e+000"), and a double is expanded to 17 significant digits
// and then rounded half up at the requested precision (see NOTE 1 in the .cpp). The readers
// accept exponents of any number of digits, so files with two-digit exponents read as well.
// Stateless and independent of the process locale; callable from any thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace SERI {

// ---- Writing -------------------------------------------------------------------------------

// The text that the Windows C run-time's printf gives for format with the one double value.
// format is literal text ("%%" for a percent sign) around exactly one conversion for a double:
// flags out of "-+ #0", an optional width, an optional precision (".n" or "."), an optional
// length "l" or "L" (no effect), and one of "e", "E", "f", "F", "g", "G". Widths and precisions
// given as "*", other conversions, or a format without exactly one conversion are programming
// errors (assertion). Infinities and NaN are written "inf" and "nan" ("INF", "NAN" for upper-case
// conversions) with their sign, so that scanDouble reads them back.
std::string formatDouble(const char* format, double value);

// "%e" (and "%le"): six digits after the point and a three-digit exponent, "1.500000e+000".
std::string formatExponent(double value);
// "%.<precision>e": precision digits after the point (none, and no point, for 0), the same
// three-digit exponent, "1.500e+000" for 3. precision from 0 to 99999 (the bound of formatDouble).
std::string formatExponent(double value, int precision);

// The integer conversions of the text forms; they are the same on every C run-time.
std::string formatShort(std::int16_t value);   // "%hi"
std::string formatUShort(std::uint16_t value); // "%hu"
std::string formatLong(std::int32_t value);    // "%li" and "%d"
std::string formatULong(std::uint32_t value);  // "%lu"

// ---- Reading -------------------------------------------------------------------------------
// Each reads one number at the start of text as the C run-time's sscanf does with the named
// conversion: leading white space is skipped, then as many characters as form the number are
// taken. On success the value is stored, consumed (when given) receives the number of
// characters taken, white space included, and the answer is true. When no number starts there
// (or text is null) the value and consumed are left unchanged and the answer is false.
// An integer must fit its type: a decimal number outside the type's range ("%hu" of "65536",
// "%li" of "2147483648") is no number of it, and the answer is false as for a text without one.
// Forms of a number's bits still read: a negative number for an unsigned type down to the least
// of the signed type of its width ("%hu" of "-1" is 65535, "%lu" of "-2147483649" fails), and
// hexadecimal and octal texts ("%li" of "0xFFFFFFFF" is -1, "%hi" of "0xFFFF" -1), where only
// digits beyond the type's width fail. startsWithDigit tells a refused number from a missing one.

// "%le", and "%e" into a double: decimal digits with an optional point, an optional exponent of
// any number of digits, or "inf", "infinity", "nan" in any letter case; an optional sign in
// front. A magnitude beyond the double range reads as an infinity, one below it as 0.
bool scanDouble(const char* text, double& value, std::size_t* consumed = nullptr);
// "%e" into a float: the double read as above, narrowed.
bool scanFloat(const char* text, float& value, std::size_t* consumed = nullptr);

bool scanLong(const char* text, std::int32_t& value, std::size_t* consumed = nullptr);    // "%li"
bool scanULong(const char* text, std::uint32_t& value, std::size_t* consumed = nullptr);  // "%lu"
bool scanShort(const char* text, std::int16_t& value, std::size_t* consumed = nullptr);   // "%hi"
bool scanUShort(const char* text, std::uint16_t& value, std::size_t* consumed = nullptr); // "%hu"
bool scanInt(const char* text, std::int32_t& value, std::size_t* consumed = nullptr);     // "%d"
// "%x": hexadecimal digits, an optional "0x" or "0X" in front (after an optional sign).
bool scanHex(const char* text, std::uint32_t& value, std::size_t* consumed = nullptr);

// True when the text, after white space and an optional sign, begins with a decimal digit: an
// integer conversion above then fails only when the number lies outside its type.
bool startsWithDigit(const char* text);

// "%li" and "%hi" take the base from the text as "%i" does: "0x" or "0X" in front means
// hexadecimal, a leading "0" octal, anything else decimal ("0x1F" is 31, "017" is 15).

} // namespace SERI
