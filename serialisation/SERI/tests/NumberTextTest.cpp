/*
 * Checks the conversions between numbers and text that the serialisation forms build on, mostly
 * through tables of input and expected result. The formatting half pins the exact characters, with
 * three exponent digits and ties rounded away from zero; the scanning half pins the value, the
 * number of characters consumed and the refusal of what doesn't fit. A refused scan must leave the
 * caller's variables alone, so those tests start from marker values such as 7.0 and 99. Further
 * tests join the halves by reading formatted text back, or compare the scanner with the library's
 * strtod.
 */
#include "serialisation/SERI/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FormatCase {
    const char* format;
    double value;
    const char* want;
};

// Takes a range of pointers so that tables of different lengths can share it.
void expectFormats(const FormatCase* begin, const FormatCase* end)
{
    for (const FormatCase* c = begin; c != end; ++c) {
        // to_string shows six decimals, so a tiny value such as 1e-300 appears as 0.000000 in a
        // failure message; the format and the expected text tell the rows apart.
        SCOPED_TRACE(std::string(c->format) + " of " + std::to_string(c->value));
        EXPECT_EQ(SERI::formatDouble(c->format, c->value), c->want);
    }
}

TEST(NumberText, ExponentFormHasThreeExponentDigits)
{
    // Rounding can move the exponent: 9.9999996 to six decimals is 10.000000 and so becomes
    // 1.000000e+001. With no decimals 2.5 is a tie and gives 3, where rounding to even would give
    // 2. The # flag keeps the point although no digit follows.
    const FormatCase cases[] = {
        {"%e", 1.5, "1.500000e+000"},
        {"%le", 1.5, "1.500000e+000"},
        {"%e", 0.0, "0.000000e+000"},
        {"%e", -1234.5678, "-1.234568e+003"},
        {"%e", 1e-300, "1.000000e-300"},
        {"%e", 1e100, "1.000000e+100"},
        {"%e", 9.9999996, "1.000000e+001"},
        {"%E", 12345.0, "1.234500E+004"},
        {"%e", static_cast<double>(0.1f), "1.000000e-001"},
        {"%.0e", 2.5, "3e+000"},
        {"%#.0e", 2.0, "2.e+000"},
        {"%.2e", 0.000123456, "1.23e-004"},
    };
    expectFormats(std::begin(cases), std::end(cases));
    // Without a precision there are six decimals, which the last check of this test confirms.
    EXPECT_EQ(SERI::formatExponent(1.5), "1.500000e+000");
    EXPECT_EQ(SERI::formatExponent(-0.25), "-2.500000e-001");
    // With a precision: the same as "%.<n>e", rounded half up as the run-time does.
    EXPECT_EQ(SERI::formatExponent(1e302, 3), "1.000e+302");
    EXPECT_EQ(SERI::formatExponent(-0.000123456, 3), "-1.235e-004");
    EXPECT_EQ(SERI::formatExponent(2.5, 0), "3e+000");
    EXPECT_EQ(SERI::formatExponent(1.5, 6), SERI::formatExponent(1.5));
}

// The run-time rounds its 17-digit expansion half up: exact ties go away from zero, and digits
// past the 17th are zeros.
TEST(NumberText, FixedFormRoundsLikeTheWindowsRunTime)
{
    // A decimal that looks like a tie need not be one. 0.125 is exact in binary and goes up to
    // 0.13, but 1.005 is stored slightly low, as 1.0049999999999999 in 17 digits, and gives 1.00.
    // 0.1 to twenty decimals shows the 17 digits and then zeros. The sign survives when rounding
    // leaves nothing, as in -0.00.
    const FormatCase cases[] = {
        {"%f", 1.5, "1.500000"},
        {"%.3f", 0.0625, "0.063"},
        {"%.2f", 0.125, "0.13"},
        {"%.0f", 0.5, "1"},
        {"%.0f", 2.5, "3"},
        {"%.0f", 0.4, "0"},
        {"%.2f", 1.005, "1.00"},
        {"%.1f", 0.05, "0.1"},
        {"%.2f", -0.001, "-0.00"},
        {"%.2f", 9.999, "10.00"},
        {"%.3f", 0.0, "0.000"},
        {"%.20f", 0.1, "0.10000000000000001000"},
        {"%f", 1e20, "100000000000000000000.000000"},
        {"%#.0f", 3.0, "3."},
        {"%.0f", 1e-10, "0"},
    };
    expectFormats(std::begin(cases), std::end(cases));

    const std::string huge = SERI::formatDouble("%.0f", 1e300);
    // One digit followed by 300 others.
    EXPECT_EQ(huge.size(), 301u);
    // The 17th digit is the 1 near the end of this piece; from index 17 on there are only zeros,
    // which the next check covers.
    EXPECT_EQ(huge.substr(0, 18), "100000000000000010");
    EXPECT_EQ(huge.find_first_not_of('0', 17), std::string::npos);
}

TEST(NumberText, GeneralFormChoosesByRoundedExponent)
{
    // The exponent after rounding decides. 999999.5 becomes 1.00000e6 in six digits, and an
    // exponent of 6 is no longer below the precision, so the exponent form is used. At the lower
    // end 0.0001 stays fixed and 0.00001 does not. A precision of 0 counts as 1, so 25 turns into
    // 3e+001. Trailing zeros are dropped unless # asks for them.
    const FormatCase cases[] = {
        {"%g", 100000.0, "100000"},   {"%g", 1e6, "1e+006"},   {"%g", 999999.5, "1e+006"}, {"%g", 0.0001, "0.0001"},
        {"%g", 0.00001, "1e-005"},    {"%g", 0.0, "0"},        {"%g", 123.456, "123.456"}, {"%g", 1.5, "1.5"},
        {"%G", 1.5e-10, "1.5E-010"},  {"%#g", 1.0, "1.00000"}, {"%.0g", 0.5, "0.5"},       {"%.0g", 25.0, "3e+001"},
        {"%.3g", 2.5e-5, "2.5e-005"},
    };
    expectFormats(std::begin(cases), std::end(cases));
}

TEST(NumberText, FlagsWidthAndLiteralText)
{
    // The width counts the whole number with its sign and three exponent digits: 1.500e+000 has
    // ten characters and gets two spaces to make 12. Zeros for padding go between the sign and the
    // digits. A point without a number after it means no decimals.
    const FormatCase cases[] = {
        {"%12.3e", 1.5, "  1.500e+000"},
        {"%-12.3e|", 1.5, "1.500e+000  |"},
        {"%012.3e", -1.5, "-01.500e+000"},
        {"%+.1f", 2.0, "+2.0"},
        {"% .1f", 2.0, " 2.0"},
        {"%5.1f", 123.25, "123.3"},
        {"x=%le mm %%", 1.5, "x=1.500000e+000 mm %"},
        {"%e ", 2.0, "2.000000e+000 "},
        {"%.f", 1.5, "2"},
    };
    expectFormats(std::begin(cases), std::end(cases));
}

TEST(NumberText, InfinityAndNaNReadBack)
{
    // The case follows the conversion letter, the precision has no effect, and the zero flag pads
    // with spaces, as zeros before inf would not read as a number.
    const FormatCase cases[] = {
        {"%e", kInf, "inf"},
        {"%E", -kInf, "-INF"},
        {"%8.2f", kNaN, "     nan"},
        {"%08.2f", kInf, "     inf"},
    };
    expectFormats(std::begin(cases), std::end(cases));

    double value = 0.0;
    ASSERT_TRUE(SERI::scanDouble(SERI::formatExponent(-kInf).c_str(), value));
    EXPECT_EQ(value, -kInf);
    ASSERT_TRUE(SERI::scanDouble(SERI::formatExponent(kNaN).c_str(), value));
    // NaN is not equal to itself, so a comparison with kNaN would always fail.
    EXPECT_TRUE(std::isnan(value));
}

TEST(NumberText, IntegerForms)
{
    // The outermost values show a wrong sign or width at once: the highest unsigned long would
    // print as -1 if it were taken as signed.
    EXPECT_EQ(SERI::formatShort(-32768), "-32768");
    EXPECT_EQ(SERI::formatUShort(65535), "65535");
    EXPECT_EQ(SERI::formatLong(INT32_MIN), "-2147483648");
    EXPECT_EQ(SERI::formatULong(UINT32_MAX), "4294967295");
}

TEST(NumberText, ScanDoubleTakesTwoOrThreeExponentDigits)
{
    struct Case {
        const char* text;
        bool ok;
        double want;
        // Counts from the start of the text, leading blanks included and whatever follows the
        // number left out.
        std::size_t consumed;
    };
    // "  -2.5E-003x" consumes two blanks and nine characters, so 11. An exponent without digits is
    // not part of the number: "1e" reads as 1 and consumes one character. Too large a number is
    // accepted as infinity and too small a one as zero, unlike the integer scans, which refuse
    // what doesn't fit. Hexadecimal is not read, so "0x10" stops after the 0.
    const Case cases[] = {
        {"1.500000e+000 ", true, 1.5, 13},
        {"1.5e+00", true, 1.5, 7},
        {"  -2.5E-003x", true, -0.0025, 11},
        {"+4", true, 4.0, 2},
        {"1e", true, 1.0, 1},
        {"1e+", true, 1.0, 1},
        {".5", true, 0.5, 2},
        {"5.", true, 5.0, 2},
        {"0x10", true, 0.0, 1},
        {"1e400", true, kInf, 5},
        {"-0.001e400", true, -kInf, 10},
        {"1e-400", true, 0.0, 6},
        {"123456e-330", true, 0.0, 11},
        {"INFINITY", true, kInf, 8},
        {"-inf", true, -kInf, 4},
        {".", false, 0.0, 0},
        {"", false, 0.0, 0},
        {"   ", false, 0.0, 0},
        {"abc", false, 0.0, 0},
        {"-", false, 0.0, 0},
        {"e5", false, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 7.0;
        std::size_t consumed = 99;
        EXPECT_EQ(SERI::scanDouble(c.text, value, &consumed), c.ok);
        // On a refusal the value must still be the marker 7.0, and the count below the marker 99.
        EXPECT_EQ(value, c.ok ? c.want : 7.0);
        EXPECT_EQ(consumed, c.ok ? c.consumed : 99u);
    }
    double value = 7.0;
    EXPECT_FALSE(SERI::scanDouble(nullptr, value));
    float narrow = 0.0f;
    EXPECT_TRUE(SERI::scanFloat("1.000000e-001", narrow));
    // The result has to be the float nearest to 0.1, not merely close to it.
    EXPECT_EQ(narrow, 0.1f);
}

// The reader settles short numbers without the library's conversion: its values must be the
// correctly rounded ones, bit for bit, on both sides of where it hands over (15 digits, powers of
// ten up to 22 either way) and for texts of every form the writers and hand-written files use.
TEST(NumberText, ScanDoubleRoundsLikeTheLibrary)
{
    // Several rows sit on the borders: 15, 16 and 17 digits, and powers of ten of 22 and 23, since
    // 1e22 is the last one a double holds exactly. 9007199254740993 is 2^53 + 1, halfway between
    // two doubles, and so tests the rounding of a tie. Zero digits with a huge exponent must still
    // give zero.
    std::vector<std::string> texts = {
        "1.500000e+000",
        "0.1",
        "0.3",
        "-0.0",
        "0",
        "000.000e+999",
        "0.000000000000000000000000001",
        "123456789012345",
        "1234567890123456",
        "12345678901234567",
        "9007199254740993",
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "4.35679e+022",
        "8.5e-021",
        "0.00000000000000000000001",
        "99999999999999.9e8",
        "1.7976931348623157e+308",
        "2.2250738585072014e-308",
        "5e-324",
        "123.456e-017",
        "0.000123456",
    };
    // Texts from many values in the forms the machine writes and files hold.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 4000; ++i) {
        // A simple generator with a fixed start: unsigned overflow wraps by definition, so each
        // run tests the same texts and a failure can be repeated.
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The upper 53 bits divided by 2^53 give a value from 0 up to but not including 1, without
        // rounding.
        const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
        // The remainder of 0 to 60 less 30 gives exponents from -30 to 30, on both sides of the 22
        // where the reader hands over.
        const int exponent = static_cast<int>((state >> 3) % 61) - 30;
        const double value = (i % 2 == 0 ? 1.0 : -1.0) * mantissa * std::pow(10.0, exponent);
        // Long enough for the longest case: values stay below 1e30, so the fixed forms need some
        // 35 characters.
        char text[64];
        const char* formats[] = {"%.6e", "%.15g", "%.17g", "%.3f", "%.12e", "%.0f"};
        // Mixes short texts with ones of up to 17 digits, so that both ways through the reader are
        // taken.
        std::snprintf(text, sizeof text, formats[i % 6], value);
        texts.emplace_back(text);
        // The same value once more in the three-digit exponent form, which snprintf need not
        // produce.
        texts.push_back(SERI::formatExponent(value));
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double value = 0.0;
        ASSERT_TRUE(SERI::scanDouble(text.c_str(), value));
        const double want = std::strtod(text.c_str(), nullptr);
        // Comparing bytes also tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::memcmp(&value, &want, sizeof value), 0) << value << " against " << want;
    }
}

// Every double comes back from its "%e" text as the nearest value of seven significant digits.
TEST(NumberText, ExponentFormRoundTripsSevenDigits)
{
    for (double value : {1.0, -1.0, 3.25, 1e-7, 123456.7, 6.02214076e23, 1e-300, 4.9e-324}) {
        SCOPED_TRACE(value);
        double back = 0.0;
        ASSERT_TRUE(SERI::scanDouble(SERI::formatExponent(value).c_str(), back));
        // Seven digits are off by at most 5e-7 of the value, so 1e-6 leaves some room. For
        // 4.9e-324 the product underflows to zero, and the value has to come back exactly.
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-6);
    }
}

TEST(NumberText, ScanIntegersLikeTheRunTimeButOnlyWithinTheirTypes)
{
    struct Case {
        const char* name;
        // One signature for scans of different types. Lambdas without captures convert to it, and
        // 64 bits hold the signed and the unsigned results without changing them.
        bool (*scan)(const char*, std::int64_t&, std::size_t*);
        const char* text;
        bool ok;
        std::int64_t want;
        std::size_t consumed;
    };
    // The result is passed on even after a refusal, as the 0 that x started with; that is why the
    // loop doesn't compare the value of a refused text, and the checks with 5 after it do so
    // directly.
    auto longScan = [](const char* t, std::int64_t& v, std::size_t* n) {
        std::int32_t x = 0;
        const bool ok = SERI::scanLong(t, x, n);
        v = x;
        return ok;
    };
    auto ulongScan = [](const char* t, std::int64_t& v, std::size_t* n) {
        std::uint32_t x = 0;
        const bool ok = SERI::scanULong(t, x, n);
        v = x;
        return ok;
    };
    auto shortScan = [](const char* t, std::int64_t& v, std::size_t* n) {
        std::int16_t x = 0;
        const bool ok = SERI::scanShort(t, x, n);
        v = x;
        return ok;
    };
    auto ushortScan = [](const char* t, std::int64_t& v, std::size_t* n) {
        std::uint16_t x = 0;
        const bool ok = SERI::scanUShort(t, x, n);
        v = x;
        return ok;
    };
    auto intScan = [](const char* t, std::int64_t& v, std::size_t* n) {
        std::int32_t x = 0;
        const bool ok = SERI::scanInt(t, x, n);
        v = x;
        return ok;
    };
    auto hexScan = [](const char* t, std::int64_t& v, std::size_t* n) {
        std::uint32_t x = 0;
        const bool ok = SERI::scanHex(t, x, n);
        v = x;
        return ok;
    };
    // %li goes by the prefix: "0x1F" is 31, "017" is octal 15, and "09" stops after the 0 because
    // 9 is no octal digit. The other decimal forms take "0x10" as 0 and consume one character. The
    // range depends on the notation too: 2147483648 is refused as a long, while 0xFFFFFFFF is
    // accepted as -1. For %x the prefix is optional, and in "0xg" only the 0 is read.
    const Case cases[] = {
        {"%li", longScan, "0x1F", true, 31, 4},
        {"%li", longScan, "017", true, 15, 3},
        {"%li", longScan, "-5 ", true, -5, 2},
        {"%li", longScan, "  42 ", true, 42, 4},
        {"%li", longScan, "4294967297", false, 0, 0},
        {"%li", longScan, "99999999999", false, 0, 0},
        {"%li", longScan, "123456789012345678901234567890", false, 0, 0},
        {"%li", longScan, "2147483647 ", true, INT32_MAX, 10},
        {"%li", longScan, "2147483648", false, 0, 0},
        {"%li", longScan, "-2147483648", true, INT32_MIN, 11},
        {"%li", longScan, "-2147483649", false, 0, 0},
        // Hexadecimal and octal texts are the type's bits.
        {"%li", longScan, "0xFFFFFFFF", true, -1, 10},
        {"%li", longScan, "037777777777", true, -1, 12},
        {"%li", longScan, "-0x1", true, -1, 4},
        {"%li", longScan, "0x100000000", false, 0, 0},
        {"%li", longScan, "+7", true, 7, 2},
        {"%li", longScan, "09", true, 0, 1},
        {"%li", longScan, "-", false, 0, 0},
        {"%li", longScan, "abc", false, 0, 0},
        {"%lu", ulongScan, "4294967295", true, 4294967295, 10},
        {"%lu", ulongScan, "4294967296", false, 0, 0},
        // A negative number stands for the bits of the signed type of the same width.
        {"%lu", ulongScan, "-1", true, 4294967295, 2},
        {"%lu", ulongScan, "-2147483648", true, 2147483648, 11},
        {"%lu", ulongScan, "-2147483649", false, 0, 0},
        {"%lu", ulongScan, "0x10", true, 0, 1},
        {"%hi", shortScan, "0x7fff", true, 32767, 6},
        {"%hi", shortScan, "40000", false, 0, 0},
        {"%hi", shortScan, "-32768", true, -32768, 6},
        {"%hi", shortScan, "32768", false, 0, 0},
        {"%hi", shortScan, "0xFFFF", true, -1, 6},
        {"%hi", shortScan, "0x10000", false, 0, 0},
        {"%hu", ushortScan, "-1", true, 65535, 2},
        {"%hu", ushortScan, "-32769", false, 0, 0},
        {"%hu", ushortScan, "65535", true, 65535, 5},
        {"%hu", ushortScan, "65536", false, 0, 0},
        {"%hu", ushortScan, "12 ", true, 12, 2},
        {"%hu", ushortScan, "", false, 0, 0},
        {"%d", intScan, "08", true, 8, 2},
        {"%d", intScan, "-2147483648", true, INT32_MIN, 11},
        {"%d", intScan, "2147483648", false, 0, 0},
        {"%d", intScan, "0xFFFFFFFF", true, 0, 1},
        {"%x", hexScan, "1F", true, 31, 2},
        {"%x", hexScan, "0x1f", true, 31, 4},
        {"%x", hexScan, "0xg", true, 0, 1},
        {"%x", hexScan, "ffffffff", true, 4294967295, 8},
        {"%x", hexScan, "g", false, 0, 0},
        {"%x", hexScan, "100000000", false, 0, 0},
        {"%x", hexScan, "-1", true, 4294967295, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of \"" + c.text + "\"");
        std::int64_t value = 0;
        std::size_t consumed = 99;
        EXPECT_EQ(c.scan(c.text, value, &consumed), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.want);
            EXPECT_EQ(consumed, c.consumed);
        } else {
            // A refusal must not touch the count either.
            EXPECT_EQ(consumed, 99u);
        }
    }
    // Stays 5 through three kinds of refusal: no number, no text, and a number too large.
    std::int32_t untouched = 5;
    EXPECT_FALSE(SERI::scanLong("x", untouched));
    EXPECT_FALSE(SERI::scanLong(nullptr, untouched));
    EXPECT_FALSE(SERI::scanLong("99999999999", untouched));
    EXPECT_EQ(untouched, 5);
    // A refused number and a missing one, told apart.
    for (const char* text : {"99999999999", " -4294967296", "+0"}) {
        // Blanks and one sign may stand before the digit, and the size of the number plays no
        // part.
        EXPECT_TRUE(SERI::startsWithDigit(text)) << text;
    }
    // In "- 1" a blank follows the sign, and ".5" starts with a point, so neither counts. The cast
    // gives the null the same type as the other entries; a bare nullptr would keep the list's type
    // from being deduced.
    for (const char* text : {"", "-", "abc", "- 1", ".5", static_cast<const char*>(nullptr)}) {
        // The message replaces a null pointer, which must not be streamed as text.
        EXPECT_FALSE(SERI::startsWithDigit(text)) << (text != nullptr ? text : "(null)");
    }
}

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(NumberTextDeathTest, FormatWithoutOneDoubleConversionIsAProgrammingError)
{
    // In turn: no conversion, two of them, one for an integer, a width to be taken from an
    // argument that isn't passed, and a percent sign with nothing after it.
    for (const char* format : {"no conversion", "%e %e", "%d", "%*e", "%"}) {
        SCOPED_TRACE(format);
        // The call ends the process, so GoogleTest runs it in a child process and checks the exit
        // code and the error output there.
        EXPECT_EXIT(SERI::formatDouble(format, 1.0), ::testing::ExitedWithCode(3), "Assertion failed");
    }
}

} // namespace
