/*
 * Pins down the results of the free text and number helpers in BTI, including empty, null,
 * negative and non-finite input. Most tests walk a table of cases and name the current row through
 * SCOPED_TRACE, so a failure inside the loop tells which row broke. Several helpers change their
 * argument in place, so those loops copy the row's value into a local first and then check both
 * the return value and the changed local.
 */
#include "framework/BTI/TextUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

TEST(TextUtilities, EqualsIgnoreCaseComparesWholeTextsAndNulls)
{
    struct Case {
        const char* a;
        const char* b;
        bool want;
    };
    const Case cases[] = {
        {"Sewing", "SEWING", true}, {"Sew", "Sewing", false}, {"Sewing", "Sew", false}, {"", "", true},
        {nullptr, nullptr, true},   {nullptr, "", false},     {"", nullptr, false},     {"abc", "abd", false},
        {"A1_b", "a1_B", true},
    };
    for (const Case& c : cases) {
        // Nulls are replaced before the text is built, because constructing a std::string from a
        // null pointer is undefined.
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
        EXPECT_EQ(BTI::equalsIgnoreCase(c.a, c.b), c.want);
    }
    // Bytes above 127 go through the C library without trouble and compare as they are.
    EXPECT_TRUE(BTI::equalsIgnoreCase("\xE9t\xE9", "\xE9T\xE9"));
    // These two bytes differ only in bit 0x20, just as 'a' and 'A' do, so folding case by that bit
    // alone would wrongly make them equal.
    EXPECT_FALSE(BTI::equalsIgnoreCase("\xE9", "\xC9"));
}

TEST(TextUtilities, SplitStringAppendsPiecesAndAnswersWhetherThereAreSeveral)
{
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> want;
        bool answer;
    };
    // An empty piece is kept at the front and in the middle but dropped after the last separator:
    // "a;b;" gives two pieces, not three. "a;" therefore answers false although a separator was
    // found, since only one piece remains.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}, true},
        {"a;b;", ";", {"a", "b"}, true},
        {"abc", ";", {"abc"}, false},
        {";a", ";", {"", "a"}, true},
        {"one<>two<>three", "<>", {"one", "two", "three"}, true},
        {"a;", ";", {"a"}, false},
        {"", ";", {""}, false},
        {"abc", "", {"abc"}, false}, // an empty separator never occurs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at '" + c.separator + "'");
        // Fresh for each row, because splitString appends and its answer depends on what the
        // vector already holds.
        std::vector<std::string> pieces;
        EXPECT_EQ(BTI::splitString(c.text, c.separator, pieces), c.answer);
        EXPECT_EQ(pieces, c.want);
    }
}

TEST(TextUtilities, SplitStringKeepsWhatTheVectorHeldAndCountsIt)
{
    // The same "a;" answers false in the table above, where the vector starts empty; the entry
    // held here makes the total two.
    std::vector<std::string> pieces{"kept"};
    EXPECT_TRUE(BTI::splitString("a;", ";", pieces)) << "'kept' and 'a' are more than one string";
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "a"}));

    EXPECT_FALSE(BTI::splitString("xyz", ";", pieces)) << "no separator answers false whatever the vector holds";
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "a", "xyz"}));
}

TEST(TextUtilities, TrimSpacesRemovesOuterBlanksOnly)
{
    struct Case {
        const char* text;
        const char* want;
    };
    // Only the space character is trimmed, and a tab stops the trimming: " \tx\t " loses one space
    // at each end and keeps both tabs.
    const Case cases[] = {
        {"  x y  ", "x y"}, {"   ", ""}, {"\tx", "\tx"}, {" \tx\t ", "\tx\t"},
        {"xy", "xy"},       {"", ""},    {" x", "x"},    {"x ", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        std::string text = c.text;
        BTI::trimSpaces(text);
        EXPECT_EQ(text, c.want);
    }
}

TEST(TextUtilities, PadFillsToTheWidthOnTheChosenSide)
{
    // The width is a minimum: "7" gets two zeros to reach 3, while "1234" is already longer and is
    // not cut.
    EXPECT_EQ(BTI::padLeft("7", '0', 3), "007");
    EXPECT_EQ(BTI::padLeft("1234", '0', 3), "1234");
    EXPECT_EQ(BTI::padLeft("", '*', 2), "**");
    EXPECT_EQ(BTI::padLeft("ab", ' ', 0), "ab");
    // A negative width means no padding; it must not turn into a huge unsigned count.
    EXPECT_EQ(BTI::padLeft("ab", ' ', -5), "ab");
    EXPECT_EQ(BTI::padRight("7", '.', 3), "7..");
    EXPECT_EQ(BTI::padRight("abc", '.', 3), "abc");
    EXPECT_EQ(BTI::padRight("ab", '.', -1), "ab");
}

TEST(TextUtilities, CaseConversionChangesLettersOnly)
{
    std::string text = "Hoop 4x4_Ok!";
    BTI::toUpperCase(text);
    EXPECT_EQ(text, "HOOP 4X4_OK!");
    BTI::toLowerCase(text);
    EXPECT_EQ(text, "hoop 4x4_ok!");

    std::string high = "\xE9\xC9";
    BTI::toUpperCase(high);
    EXPECT_EQ(high, "\xE9\xC9");
}

TEST(TextUtilities, PiAndDegreesToRadians)
{
    EXPECT_DOUBLE_EQ(BTI::getPi(), std::numbers::pi);
    // Starts at a wrong value, so an overload that stored nothing would be noticed.
    double pi = 0;
    BTI::getPi(pi);
    EXPECT_EQ(pi, BTI::getPi());

    double angle = 180;
    double& same = BTI::degreesToRadians(angle);
    // Equal addresses show that the angle was converted in place and that the result refers to the
    // caller's own variable.
    EXPECT_EQ(&same, &angle);
    EXPECT_DOUBLE_EQ(angle, std::numbers::pi);
    double right = -90;
    EXPECT_DOUBLE_EQ(BTI::degreesToRadians(right), -std::numbers::pi / 2);
}

TEST(TextUtilities, IsNearlyEqualIsStrictInBothPrecisions)
{
    // The computed difference of 1.1 and 1.0 is slightly above 0.1 in both precisions.
    EXPECT_FALSE(BTI::isNearlyEqual(1.0, 1.1, 0.1));
    EXPECT_FALSE(BTI::isNearlyEqual(1.0f, 1.1f, 0.1f));
    EXPECT_TRUE(BTI::isNearlyEqual(1.0, 1.05, 0.1));
    EXPECT_TRUE(BTI::isNearlyEqual(1.0f, 1.05f, 0.1f));
    EXPECT_TRUE(BTI::isNearlyEqual(1.05, 1.0, 0.1)) << "order of the arguments does not matter";
    // 2.0, 2.5 and 0.5 are exact in binary, so the difference hits the tolerance exactly and tests
    // the strict comparison without rounding noise.
    EXPECT_FALSE(BTI::isNearlyEqual(2.0, 2.5, 0.5)) << "a difference equal to the tolerance is not nearly equal";
    EXPECT_FALSE(BTI::isNearlyEqual(2.0f, 2.5f, 0.5f));
    // With a tolerance of 0 even identical values fail, since 0 is not less than 0.
    EXPECT_FALSE(BTI::isNearlyEqual(1.0, 1.0, 0.0));
}

TEST(TextUtilities, RoundToStepRoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        double step;
        double want;
        std::int32_t steps;
    };
    // A step of 0 or below counts as 1. For 1.25 with step 0.5 the quotient 2.5 rounds to 3 steps,
    // which gives 1.5; for -7 with step 5 it is -1.4, so -1 step and -5.
    const Case cases[] = {
        {8.0, 5, 10, 2},
        {7.0, 5, 5, 1},
        {7.4, 0, 7, 7},
        {-7.5, 0, -8, -8},
        {1.25, 0.5, 1.5, 3},
        {-1.25, 0.5, -1.5, -3},
        {2.5, 0, 3, 3},
        {-2.5, 0, -3, -3},
        {-8.0, 5, -10, -2},
        {-7.0, 5, -5, -1},
        {2.4, -1, 2, 2},
        {0.0, 5, 0, 0},
        {12.3456, 0.01, 12.35, 1235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " step " << c.step);
        double value = c.value;
        EXPECT_EQ(BTI::roundToStep(value, c.step), c.steps);
        EXPECT_DOUBLE_EQ(value, c.want);

        // Runs the same row through the float overload, with the expectation narrowed to float as
        // well.
        float single = static_cast<float>(c.value);
        EXPECT_EQ(BTI::roundToStep(single, static_cast<float>(c.step)), c.steps);
        EXPECT_FLOAT_EQ(single, static_cast<float>(c.want));
    }
}

TEST(TextUtilities, RoundToStepGivesNoNegativeZero)
{
    double value = -0.2;
    BTI::roundToStep(value, 0.0);
    EXPECT_EQ(value, 0.0);
    // -0.0 compares equal to 0.0, so the check above cannot tell them apart; the sign bit can.
    EXPECT_FALSE(std::signbit(value)) << "-0.2 rounds to 0, not to -0";

    float single = -0.001f;
    BTI::roundToStep(single, 0.01f);
    EXPECT_FALSE(std::signbit(single));
}

TEST(TextUtilities, RoundToStepKeepsLargeValuesAndSaturatesTheCount)
{
    // 3000000000 steps exceed the 32-bit maximum of 2147483647, so the count stops there while the
    // value is still rounded.
    double big = 3e9 + 0.3;
    EXPECT_EQ(BTI::roundToStep(big, 0.0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(big, 3e9) << "a value beyond 32 bits is still rounded, not wrapped";

    // -5e9 in steps of 2 is -2.5e9 steps, below the 32-bit minimum; the value is already a
    // multiple of 2 and stays.
    double low = -5e9;
    EXPECT_EQ(BTI::roundToStep(low, 2.0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(low, -5e9);

    float singleBig = 1e12f;
    EXPECT_EQ(BTI::roundToStep(singleBig, 0.0f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(singleBig, 1e12f);

    // Converting NaN to an integer is undefined in C++, so the count has a fixed answer of 0 and
    // the value stays NaN.
    double notANumber = std::nan("");
    EXPECT_EQ(BTI::roundToStep(notANumber, 1.0), 0);
    EXPECT_TRUE(std::isnan(notANumber));
}

TEST(TextUtilities, EscapeControlCharactersWritesOnlyControlBytesAsHex)
{
    const struct {
        // A std::string rather than a char pointer, so that the row with an embedded zero byte
        // keeps its full length of 3.
        std::string text;
        std::string expected;
    } cases[] = {
        {"plain name", "plain name"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\nbreak\ttab\r", "line\\x0Abreak\\x09tab\\x0D"},
        {"\x1F\x7F", "\\x1F\\x7F"},
        {"\xC3\xA9 ~", "\xC3\xA9 ~"}, // bytes above 127 (UTF-8) stay as they are
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BTI::escapeControlCharacters(c.text), c.expected);
    }
    EXPECT_TRUE(BTI::isControlCharacter(0x00));
    EXPECT_TRUE(BTI::isControlCharacter(0x7F));
    EXPECT_FALSE(BTI::isControlCharacter(' '));
    // Held in a signed char this byte would be negative, and a plain "less than 0x20" test would
    // take it for a control character.
    EXPECT_FALSE(BTI::isControlCharacter(0x80));
}
