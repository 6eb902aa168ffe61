// The text forms of the data exchange: shortened trace values, Base64 trace values and numbers.
#include "host_link/ADX/AdxText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AdxTextTest, AbbreviatesTextsLongerThan39Characters)
{
    const std::string text39(39, 'a');
    EXPECT_EQ(ADX::abbreviateForTrace(text39), text39);
    EXPECT_EQ(ADX::abbreviateForTrace(""), "");

    // At 40 characters nothing is lost: the first 20 and the last 20 stand around a separator of
    // 5, so the result is longer than the text, 45 characters.
    const std::string text40 = "0123456789abcdefghij" + std::string("KLMNOPQRSTUVWXYZ!?=+");
    const std::string shortened = ADX::abbreviateForTrace(text40);
    EXPECT_EQ(shortened.size(), 45u);
    EXPECT_EQ(shortened, "0123456789abcdefghij ... KLMNOPQRSTUVWXYZ!?=+");
}

TEST(AdxTextTest, Base64OfLongDataShowsBothEndsOf25Bytes)
{
    std::vector<std::uint8_t> data(50);
    // Counting values show where the second part starts: its first group "GRob" stands for the
    // bytes 25, 26 and 27, so each end is encoded on its own.
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i);
    }
    const std::string text = ADX::base64ForTrace(data.data(), data.size());
    // 25 bytes are 36 Base64 characters (the last group filled with one "=").
    ASSERT_EQ(text.size(), 36u + 5u + 36u);
    EXPECT_EQ(text.substr(0, 36), "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGA==");
    EXPECT_EQ(text.substr(36, 5), " ... ");
    EXPECT_EQ(text.substr(41), "GRobHB0eHyAhIiMkJSYnKCkqKywtLi8wMQ==");
}

TEST(AdxTextTest, Base64OfShortDataIsWholeOrAbbreviated)
{
    EXPECT_EQ(ADX::base64ForTrace(std::string("Kvd")), "S3Zk");
    EXPECT_EQ(ADX::base64ForTrace(std::string()), "");
    // 49 bytes are 68 characters: shortened like a long text.
    const std::string text = ADX::base64ForTrace(std::string(49, '\0'));
    // 49 bytes make 16 full groups and one byte more. The last group is "AA==", which leaves 18
    // letters before the two fill characters in the last 20.
    EXPECT_EQ(text, std::string(20, 'A') + " ... " + std::string(18, 'A') + "==");
}

TEST(AdxTextTest, NumberToTextWritesDigitsAndOneBlank)
{
    EXPECT_EQ(ADX::numberToText(1200), "1200 ");
    EXPECT_EQ(ADX::numberToText(0), "0 ");
    EXPECT_EQ(ADX::numberToText(-7), "-7 ");
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would yield a wider type.
    EXPECT_EQ(ADX::numberToText(-2147483647 - 1), "-2147483648 ");
}

} // namespace
