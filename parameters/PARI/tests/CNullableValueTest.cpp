// The optional value: null until given a value, its value only when not null.
#include "parameters/PARI/CNullableValue.h"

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

} // namespace
