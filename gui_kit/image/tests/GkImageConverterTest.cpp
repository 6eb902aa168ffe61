/*
 * Exercises the BMP, GIF and PNG converters from two sides: how they take data in and in what form
 * they give images out. The input tests push bytes straight into a converter or let it ask a
 * callback, and check that it stops when nothing arrives. The output tests build small GIF files
 * in memory, pass them through Feed and Decode, and compare the resulting bitmaps with pixels
 * worked out by hand. Each test makes its own converters, so no decoding state passes between
 * tests.
 */
#include "gui_kit/image/GkBmpConverter.h"
#include "gui_kit/image/GkGifConverter.h"
#include "gui_kit/image/GkPngConverter.h"
#include "gui_kit/image/tests/GkConverterTestKit.h"
#include "gui_kit/testsupport/GkGifFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using gkconvtest::Decode;
using gkconvtest::Feed;

TEST(GkImageConverterTest, PutDataTakesWhatTheRingHasRoomFor)
{
    GkBmpConverter converter(0);
    const std::vector<std::uint8_t> bytes(1000, 0x42);
    // PutData takes what fits and returns that count instead of refusing the whole block. The ring
    // starts empty, so 559 is its full capacity, and the next byte is turned away with 0.
    EXPECT_EQ(converter.PutData(bytes.data(), 1000), 559);
    EXPECT_EQ(converter.PutData(bytes.data(), 1), 0);

    GkBmpConverter holding(0);
    EXPECT_EQ(holding.PutData(bytes.data(), 100), 100);
    // 100 bytes are already held, which leaves 559 - 100 = 459.
    EXPECT_EQ(holding.PutData(bytes.data(), 1000), 459);
    EXPECT_EQ(holding.PutData(bytes.data(), 0), 0);
}

TEST(GkImageConverterTest, ACallbackWithNoDataOrNoCallbackGivesNoImage)
{
    struct Case {
        const char* what;
        std::unique_ptr<GkImageConverter> converter;
    };
    Case cases[] = {
        {"BMP", std::make_unique<GkBmpConverter>(0)},
        {"GIF", std::make_unique<GkGifConverter>(0)},
        {"PNG", std::make_unique<GkPngConverter>(0)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        gkconvtest::TraceLines traces;
        // No data callback: nobody to ask, and nobody to report to.
        EXPECT_EQ(c.converter->DecodeImages(100), 0);
        EXPECT_EQ(c.converter->ImageCount(), 0);
        const std::string lines = traces.Take();
        EXPECT_NE(lines.find(std::string(c.what) + " picture not decoded: no data callback"), std::string::npos)
            << lines;
        // A callback that has nothing at once.
        Feed feed;
        // The same converter is used again, so the failed attempt without a callback must leave it
        // able to accept one. One request that yields nothing is enough to end decoding.
        EXPECT_EQ(Decode(*c.converter, feed).result, 0);
        EXPECT_EQ(feed.requests, 1);
        EXPECT_EQ(c.converter->ImageCount(), 0);
    }
}

// A callback that answers "more" without handing anything over ends the data, as one that has
// none left does: it is not asked for ever.
TEST(GkImageConverterTest, ACallbackThatHandsNothingOverEndsTheData)
{
    // A static can be used in the lambda without a capture. It outlives the test body, so it is
    // reset in case the test runs again in the same process.
    static int asked = 0;
    asked = 0;
    GkBmpConverter converter(0);
    converter.SetDataCallback([](std::uint16_t, std::uint16_t state, GkImageConverter*) {
        if ((state & GkImageConverter::kMoreData) != 0) {
            ++asked;
        }
        return 1;
    });
    EXPECT_EQ(converter.DecodeImages(100), 0);
    EXPECT_EQ(asked, 1);
}

// The images are converted once: a second call leaves the 32-bit pixels as they are.
TEST(GkImageConverterTest, ConvertingTwiceConvertsOnce)
{
    gktest::GifFile file;
    file.width = 2;
    file.height = 1;
    file.globalPalette = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    gktest::GifFrame frame;
    frame.width = 2;
    frame.height = 1;
    frame.indexes = {1, 0};
    file.frames = {frame};
    GkGifConverter converter(0);
    Feed feed(gktest::writeGif(file));
    const auto decoded = Decode(converter, feed);
    ASSERT_EQ(decoded.result, 1);
    // Decode has already converted the images. Treating the finished 32-bit pixels as palette
    // indexes again would spoil them; indexes 1, 0 must still read as the second and first palette
    // colours.
    converter.ConvertImages();
    const std::vector<std::uint32_t> pixels = {0x445566, 0x112233};
    EXPECT_EQ(gkconvtest::Pixels32(*decoded.images[0]), pixels);
}

TEST(GkImageConverterTest, OtherOutputDepthsGivePlainPackedRows)
{
    // Colours 0: black, 1: 0xFF8040, 2: white, 3: 0x00FF00 (a transparent index in the last case).
    const std::vector<std::uint8_t> palette = {0x00, 0x00, 0x00, 0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x00};
    struct Case {
        const char* what;
        std::uint16_t colourCode;
        bool transparent;
        std::uint8_t bitsPerPixel;
        std::vector<std::uint8_t> bytes;
    };
    // Index 1, 0xFF8040, shows the packing. In 5-6-5 it is 31, 32, 8, or 0xFC08, stored as 08 FC.
    // In 3-3-2 it is 7, 4, 1, or 0xF1. Its grey 0x9E gives 9 in four bits, 2 in two bits and 1 in
    // one bit, so the four pixels make 00 10 11 10, or 0x2E, at two bits. With transparency the
    // 1-bit case widens to a byte for each pixel, leaving room for the marker 255.
    const Case cases[] = {
        // 5-6-5, little-endian.
        {"650: 16 bits", 650, false, 16, {0x00, 0x00, 0x08, 0xFC, 0xFF, 0xFF, 0xE0, 0x07}},
        {"650, transparent index 3", 650, true, 16, {0x00, 0x00, 0x08, 0xFC, 0xFF, 0xFF, 0x01, 0x00}},
        // 3-3-2.
        {"256: 8 bits", 256, false, 8, {0x00, 0xF1, 0xFF, 0x1C}},
        {"256, transparent index 3", 256, true, 8, {0x00, 0xF1, 0xFF, 0xFF}},
        // Grey levels, most significant bits first; grey of 0xFF8040 is 0x9E, of 0x00FF00 0x95.
        {"16: 4 bits", 16, false, 4, {0x09, 0xF9}},
        {"4: 2 bits", 4, false, 2, {0x2E}},
        {"2: 1 bit", 2, false, 1, {0x70}},
        {"2, transparent index 3", 2, true, 1, {0x00, 0x01, 0x01, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gktest::GifFrame frame;
        frame.width = 4;
        frame.height = 1;
        frame.indexes = {0, 1, 2, 3};
        frame.control = c.transparent;
        frame.transparent = c.transparent;
        // Set in the opaque cases too, where index 3 must still come out as its palette colour.
        frame.transparentIndex = 3;
        gktest::GifFile file;
        file.width = 4;
        file.height = 1;
        file.globalPalette = palette;
        file.frames = {frame};
        GkGifConverter converter(0);
        Feed feed(gktest::writeGif(file));
        const auto decoded = Decode(converter, feed, 100, true, c.colourCode);
        ASSERT_EQ(decoded.result, 1);
        const GkBitmap& image = *decoded.images[0];
        EXPECT_EQ(image.bitsPerPixel, c.bitsPerPixel);
        EXPECT_EQ(gkconvtest::Bytes(image, c.bytes.size()), c.bytes);
        EXPECT_EQ((image.flags & GkBitmap::kTransparent) != 0, c.transparent);
        // The marker is 255 in 8-bit output and 1 in 16-bit output; opaque images carry 0.
        EXPECT_EQ(image.transparent, c.transparent ? (c.bitsPerPixel <= 8 ? 255U : 1U) : 0U);
    }
}

} // namespace
