// The built-in placeholder picture: a type-tagged PNG of fixed length that the kit's own PNG
// converter decodes to 40 x 30 pixels of black words on yellow.
#include "ui/UICUtil/pictures/UICUtilMissingImage.h"

#include "ui/UICUtil/tests/UicUtilPictureDecode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(UicUtilMissingImageTest, IsATaggedPngThatDecodesToBlackWordsOnYellow)
{
    ASSERT_EQ(sizeof UICUtil::kMissingImage, 416U);
    EXPECT_EQ(std::memcmp(UICUtil::kMissingImage, "png", 3), 0);
    EXPECT_EQ(std::memcmp(UICUtil::kMissingImage + 3, "\x89PNG\r\n\x1A\n", 8), 0);
    // 4-bit palette colour in the header.
    EXPECT_EQ(UICUtil::kMissingImage[3 + 24], 4);
    EXPECT_EQ(UICUtil::kMissingImage[3 + 25], 3);
    // The file ends with its end chunk: the padding lies before it, not after.
    EXPECT_EQ(std::memcmp(UICUtil::kMissingImage + 416 - 12, "\0\0\0\0IEND", 8), 0);

    const std::vector<std::uint8_t> file(UICUtil::kMissingImage + 3, UICUtil::kMissingImage + 416);
    const uicutiltest::DecodedPicture picture = uicutiltest::decodePicture("png", file);
    ASSERT_TRUE(picture.decoded);
    EXPECT_EQ(picture.width, 40);
    EXPECT_EQ(picture.height, 30);
    int black = 0;
    int yellow = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            black += picture.at(x, y) == 0x000000 ? 1 : 0;
            yellow += picture.at(x, y) == 0xFFFF00 ? 1 : 0;
        }
    }
    EXPECT_EQ(black + yellow, 40 * 30);
    // Words, not a blank or a filled picture; the border stays yellow.
    EXPECT_GT(black, 40);
    EXPECT_GT(yellow, 40 * 30 / 2);
    for (int x = 0; x < picture.width; ++x) {
        EXPECT_EQ(picture.at(x, 0), 0xFFFF00U);
        EXPECT_EQ(picture.at(x, 29), 0xFFFF00U);
    }
}

} // namespace
