// The optional value: null until given a value, its value only when not null.
#include "parameters/PARI/CNullableValue.h"

#include "parameters/PARI/tests/PariTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Nullable = PARI::CNullableValue<std::int32_t>;

TEST(CNullableValue, HoldsAValueUntilSetNullAndCopiesTheNullFlag)
{
    Nullable empty;
    EXPECT_TRUE(empty.isNull());

    Nullable zero(0);
    EXPECT_FALSE(zero.isNull()) << "0 is a value, not null";
    EXPECT_EQ(zero.getValue(), 0);

    Nullable value(-7);
    EXPECT_EQ(value.getValue(), -7);
    Nullable copy = value;
    value.setNull();
    EXPECT_TRUE(value.isNull());
    EXPECT_EQ(copy.getValue(), -7) << "the copy keeps its own value";

    copy = empty;
    EXPECT_TRUE(copy.isNull());
    copy = Nullable(5);
    EXPECT_EQ(copy.getValue(), 5);
}

TEST(CNullableValue, ValueOfANullIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Nullable value(3);
    value.setNull();
    EXPECT_EXIT(static_cast<void>(value.getValue()), testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CNullableValue.h");
    EXPECT_EXIT(static_cast<void>(Nullable().getValue()), testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CNullableValue.h");
}

// How often the text names the attribute "Value" (the class name "NullableValue" and closing tags
// aside).
int attributeValueCount(const std::string& text)
{
    int count = 0;
    for (std::string::size_type at = text.find("Value"); at != std::string::npos; at = text.find("Value", at + 1)) {
        const bool className = at >= 8 && text.compare(at - 8, 8, "Nullable") == 0;
        const bool closingTag = at >= 2 && text.compare(at - 2, 2, "</") == 0;
        if (!className && !closingTag) {
            ++count;
        }
    }
    return count;
}

// "Value" is written only when present, and reading gives back the flag and the value in every
// stream form; a null read over a held value leaves it null.
TEST(CNullableValue, StreamsIsNullAndTheValueOnlyWhenPresent)
{
    EXPECT_STREQ(Nullable().getName(), "NullableValue");
    for (paritest::Form form : paritest::kAllForms) {
        SCOPED_TRACE(paritest::formName(form));
        Nullable null;
        const std::string nullText = paritest::write(form, null);
        Nullable five(5);
        const std::string fiveText = paritest::write(form, five);
        if (form != paritest::Form::binary) {
            EXPECT_NE(nullText.find("IsNull"), std::string::npos);
            EXPECT_EQ(attributeValueCount(nullText), 0) << nullText;
            EXPECT_EQ(attributeValueCount(fiveText), 1) << fiveText;
        } else {
            EXPECT_LT(nullText.size(), fiveText.size());
        }

        Nullable read(9);
        EXPECT_EQ(paritest::read(form, nullText, read), SERI::kStreamGood);
        EXPECT_TRUE(read.isNull());
        EXPECT_EQ(paritest::read(form, fiveText, read), SERI::kStreamGood);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.getValue(), 5);

        PARI::CNullableValue<bool> flag(false);
        PARI::CNullableValue<bool> flagRead;
        EXPECT_EQ(paritest::read(form, paritest::write(form, flag), flagRead), SERI::kStreamGood);
        ASSERT_FALSE(flagRead.isNull()) << "false is a value";
        EXPECT_FALSE(flagRead.getValue());

        PARI::CNullableValue<double> number(-2.25);
        PARI::CNullableValue<double> numberRead;
        EXPECT_EQ(paritest::read(form, paritest::write(form, number), numberRead), SERI::kStreamGood);
        ASSERT_FALSE(numberRead.isNull());
        EXPECT_EQ(numberRead.getValue(), -2.25);
    }
}

// A text that says a value is present but lacks it is a reading error, and the object stays null.
TEST(CNullableValue, MissingValueIsAReadingError)
{
    const std::string text = paritest::write(paritest::Form::nameValue, *std::make_unique<Nullable>(7));
    std::string truncated = text.substr(0, text.find("Value", text.find("IsNull") + 6));
    Nullable read;
    EXPECT_NE(paritest::read(paritest::Form::nameValue, truncated, read), SERI::kStreamGood) << truncated;
    EXPECT_TRUE(read.isNull());
}

} // namespace
