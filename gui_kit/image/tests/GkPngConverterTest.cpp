/*
 * Checks the PNG converter against pictures whose samples are known in advance. A layout holds the
 * samples and palette; pngFileOf turns it into a file, Feed and Decode run that through the
 * converter, and expectedPixels works out the 32-bit pixels from the same layout independently of
 * the decoder. A test must therefore finish changing the layout before it derives either the file
 * or the expectation. Further tests damage the finished file bytes, go just past the size bounds,
 * or draw the converted image on a screen to see its alpha take effect.
 */
#include "gui_kit/image/GkPngConverter.h"
#include "gui_kit/image/tests/GkConverterTestKit.h"
#include "gui_kit/screen/tests/GkScreenTestKit.h"
#include "gui_kit/testsupport/GkPngFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using gkconvtest::Bytes;
using gkconvtest::Decode;
using gkconvtest::Feed;
using gkconvtest::Pixels32;
using gktest::PngChunk;
using gktest::PngLayout;

// Samples per pixel by PNG colour type: 3 for RGB (2), 2 for grey with alpha (4), 4 for RGB with
// alpha (6), and 1 for plain grey (0) and palette indexes (3).
int pngChannelsOf(int colourType)
{
    return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
}

// Samples that change from pixel to pixel and row to row, within the bit depth.
std::vector<std::uint16_t> samplesFor(int width, int height, int colourType, int bitDepth, int colours = 0)
{
    // Palette samples are indexes and must stay below the number of colours. A caller using colour
    // type 3 has to pass that number, because the default of 0 would make the remainder below
    // divide by zero.
    const std::uint32_t top = colourType == 3 ? static_cast<std::uint32_t>(colours) : 1U << bitDepth;
    std::vector<std::uint16_t> samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < pngChannelsOf(colourType); ++c) {
                // The unsigned product wraps at 32 bits, which is well defined, so the same
                // picture comes out on each run. Shifting by 13 drops the lowest bits, which vary
                // least, and leaves 19, enough for a 16-bit sample.
                const std::uint32_t value =
                    static_cast<std::uint32_t>(x * 37 + y * 91 + c * 53 + x * y * 7) * 2654435761U;
                samples.push_back(static_cast<std::uint16_t>((value >> 13) % top));
            }
        }
    }
    return samples;
}

PngLayout layoutOf(int width, int height, int colourType, int bitDepth)
{
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    layout.colourType = colourType;
    layout.bitDepth = bitDepth;
    // The palette gets as many entries as the bit depth can index. Red and blue wrap at 256: entry
    // 100 is 44, 155, 188. Green, 255 - i, differs for each entry, so a wrong index always shows
    // as a wrong colour.
    if (colourType == 3) {
        const int colours = 1 << bitDepth;
        for (int i = 0; i < colours; ++i) {
            layout.palette.insert(layout.palette.end(),
                                  {static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i),
                                   static_cast<std::uint8_t>(i * 7)});
        }
    }
    layout.samples = samplesFor(width, height, colourType, bitDepth, 1 << bitDepth);
    return layout;
}

// The 32-bit pixels the converter should make of the layout's samples.
std::vector<std::uint32_t> expectedPixels(const PngLayout& layout)
{
    const int channels = pngChannelsOf(layout.colourType);
    // Brings a sample to eight bits. 16-bit samples keep their high byte, and palette indexes pass
    // unscaled whatever their depth. Smaller grey samples are stretched over the full range: 2 of
    // 2 bits becomes 2 * 255 / 3 = 170. The division is exact for 1, 2 and 4 bits, so no rounding
    // rule is involved.
    auto eight = [&](std::uint16_t sample) -> std::uint32_t {
        if (layout.bitDepth == 16) {
            return sample >> 8U;
        }
        if (layout.bitDepth == 8 || layout.colourType == 3) {
            return sample;
        }
        return sample * 255U / ((1U << layout.bitDepth) - 1);
    };
    std::vector<std::uint32_t> pixels;
    for (std::size_t p = 0; p < static_cast<std::size_t>(layout.width) * layout.height; ++p) {
        // Samples are interleaved, so a pixel starts at its number times the channel count.
        const std::uint16_t* s = layout.samples.data() + p * channels;
        switch (layout.colourType) {
        case 0:
        case 4: {
            // For grey with alpha the second sample is left out and the top byte stays 0, in line
            // with the alpha flag being expected for colour type 6 alone.
            const std::uint32_t grey = eight(s[0]);
            pixels.push_back(grey << 16 | grey << 8 | grey);
            break;
        }
        case 3: {
            const std::uint8_t* rgb = layout.palette.data() + std::size_t{s[0]} * 3;
            pixels.push_back(std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2]);
            break;
        }
        default:
            // The fourth sample is read for colour type 6 only. For plain RGB it would belong to
            // the next pixel, or lie past the end of the samples at the last one.
            pixels.push_back(eight(s[0]) << 16 | eight(s[1]) << 8 | eight(s[2]) |
                             (layout.colourType == 6 ? eight(s[3]) << 24 : 0U));
            break;
        }
    }
    return pixels;
}

std::vector<std::uint8_t> pngFileOf(const PngLayout& layout)
{
    std::string error;
    std::vector<std::uint8_t> file = gktest::writePngFile(layout, &error);
    // An ASSERT cannot be used in a function that returns a value. A failed write is therefore
    // recorded with its error text, and the empty file is still returned.
    EXPECT_FALSE(file.empty()) << error;
    return file;
}

TEST(GkPngConverterTest, EveryColourTypeDepthFilterAndInterlacingGivesTheSamePixels)
{
    struct Case {
        int colourType;
        int bitDepth;
        bool interlaced;
        int filters;
        // Samples of four values only: the Paeth predictor's ties between its neighbours are common.
        bool narrow = false;
    };
    const Case cases[] = {
        {6, 8, false, PNG_FILTER_PAETH, true}, {2, 8, true, PNG_FILTER_PAETH, true},
        {0, 8, false, PNG_FILTER_PAETH, true}, {6, 8, false, PNG_FILTER_NONE},
        {6, 8, false, PNG_FILTER_SUB},         {6, 8, false, PNG_FILTER_UP},
        {6, 8, false, PNG_FILTER_AVG},         {6, 8, false, PNG_FILTER_PAETH},
        {6, 8, true, PNG_ALL_FILTERS},         {6, 16, false, PNG_FILTER_PAETH},
        {6, 16, true, PNG_FILTER_AVG},         {2, 8, false, PNG_FILTER_SUB},
        {2, 8, true, PNG_FILTER_PAETH},        {2, 16, false, PNG_FILTER_UP},
        {0, 1, false, PNG_FILTER_PAETH},       {0, 2, true, PNG_ALL_FILTERS},
        {0, 4, false, PNG_FILTER_AVG},         {0, 8, true, PNG_FILTER_SUB},
        {0, 16, false, PNG_FILTER_PAETH},      {3, 1, true, PNG_ALL_FILTERS},
        {3, 2, false, PNG_FILTER_UP},          {3, 4, true, PNG_FILTER_PAETH},
        {3, 8, false, PNG_FILTER_AVG},         {4, 8, true, PNG_FILTER_PAETH},
        {4, 16, false, PNG_FILTER_SUB},
    };
    // Odd sizes leave Adam7's passes partly or wholly empty.
    const std::pair<int, int> sizes[] = {{13, 11}, {1, 1}, {3, 2}};
    // Interlaced pictures meet quite different passes at these sizes: 1 x 1 fills the first pass
    // only, while 3 x 2 leaves the second, third and fifth without pixels.
    for (const Case& c : cases) {
        for (const auto& size : sizes) {
            SCOPED_TRACE("colour type " + std::to_string(c.colourType) + ", " + std::to_string(c.bitDepth) + " bits, " +
                         (c.interlaced ? "interlaced, " : "") + "filters " + std::to_string(c.filters) + ", " +
                         std::to_string(size.first) + " x " + std::to_string(size.second));
            PngLayout layout = layoutOf(size.first, size.second, c.colourType, c.bitDepth);
            if (c.narrow) {
                // Narrowing has to come before the file is written, so that the file and the
                // expected pixels share the changed samples. Only 8-bit, non-palette cases ask for
                // it, so values 0 to 3 are always valid.
                for (std::uint16_t& sample : layout.samples) {
                    sample %= 4;
                }
            }
            layout.interlaced = c.interlaced;
            layout.filters = c.filters;
            GkPngConverter converter(0);
            Feed feed(pngFileOf(layout), 7);
            const auto decoded = Decode(converter, feed);
            ASSERT_EQ(decoded.result, 1);
            ASSERT_EQ(decoded.images.size(), 1U);
            const GkBitmap& image = *decoded.images[0];
            EXPECT_EQ(image.width, size.first);
            EXPECT_EQ(image.height, size.second);
            // Grey with alpha does not set the flag, although its file has an alpha channel.
            EXPECT_EQ(image.flags, c.colourType == 6 ? GkBitmap::kAlpha : 0);
            EXPECT_EQ(Pixels32(image), expectedPixels(layout));
            // Compared for equality, so an additional state of any other kind would fail the test
            // as well.
            EXPECT_EQ(feed.States(),
                      GkImageConverter::kHeaderRead | GkImageConverter::kImageComplete | GkImageConverter::kFinished);
        }
    }
}

TEST(GkPngConverterTest, SixteenBitAlphaKeepsTheMostSignificantByteInTheAlphaPlane)
{
    PngLayout layout = layoutOf(3, 2, 6, 16);
    // The samples tell truncation from scaling: alpha 0x00FF must give 0x00, where scaling to the
    // nearest 8-bit value would give 1. Likewise 0x7F80 gives 0x7F and 0xFEFF gives 0xFE.
    layout.samples = {0x1234, 0x5678, 0x9ABC, 0xFF01, 0x0000, 0x0000, 0x0000, 0x00FF, 0xFFFF, 0xFFFF, 0xFFFF, 0x8000,
                      0x0102, 0x0304, 0x0506, 0x7F80, 0xA0A0, 0xB0B0, 0xC0C0, 0x0100, 0x1111, 0x2222, 0x3333, 0xFEFF};
    GkPngConverter converter(0);
    Feed feed(pngFileOf(layout));
    // The last argument leaves the image unconverted, so its bytes are seen as the decoder stored
    // them: 2 rows of 9 colour bytes, then 6 alpha bytes.
    const auto decoded = Decode(converter, feed, 100, false);
    ASSERT_EQ(decoded.result, 1);
    // Rows of red, green, blue, then the alpha plane.
    const std::vector<std::uint8_t> expected = {0x12, 0x56, 0x9A, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x01, 0x03, 0x05,
                                                0xA0, 0xB0, 0xC0, 0x11, 0x22, 0x33, 0xFF, 0x00, 0x80, 0x7F, 0x01, 0xFE};
    EXPECT_EQ(Bytes(*decoded.images[0], expected.size()), expected);
    EXPECT_EQ(decoded.images[0]->flags, GkBitmap::kAlpha);
}

TEST(GkPngConverterTest, GreyOfFewBitsGetsAnEvenGreyPalette)
{
    GkPngConverter converter(0);
    Feed feed(pngFileOf(layoutOf(4, 1, 0, 2)));
    ASSERT_EQ(Decode(converter, feed).result, 1);
    const std::uint8_t* palette = converter.Palette();
    // Level i is i * 255 / 3, the same in red, green and blue, so the four values of a 2-bit
    // sample run evenly from black to white.
    const std::uint8_t levels[] = {0x00, 0x55, 0xAA, 0xFF};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(palette[i * 3], levels[i]);
        EXPECT_EQ(palette[i * 3 + 1], levels[i]);
        EXPECT_EQ(palette[i * 3 + 2], levels[i]);
    }
}

TEST(GkPngConverterTest, ChunksOfOtherNamesAndWrongChecksums)
{
    const PngLayout plain = layoutOf(5, 4, 3, 4);
    const std::vector<std::uint32_t> pixels = expectedPixels(plain);
    // In PNG, a lower-case first letter marks a chunk as ancillary, which a reader may skip, and a
    // capital marks it as critical. So grAb must be passed over while GrAb must stop decoding,
    // although the chunk's contents are the same.
    auto withChunk = [&](const char* name, bool beforePalette) {
        PngLayout layout = plain;
        layout.chunks.push_back({name, {1, 2, 3, 4, 5}, beforePalette});
        return pngFileOf(layout);
    };
    // Flips one bit so that the checksum and the chunk no longer agree, either in the first data
    // byte or in the first checksum byte. The header, palette and image data cases change the
    // checksum itself, so their contents stay intact and the original pixels can still be
    // expected.
    auto flipped = [&](std::vector<std::uint8_t> file, const char* chunk, bool inChecksum) {
        const std::size_t at = gktest::findChunk(file, chunk);
        EXPECT_NE(at, std::string::npos) << chunk;
        // The offset points at the chunk's big-endian length, followed by four name bytes and then
        // the data. The low two length bytes suffice for these short chunks. For IHDR at 8 with
        // length 13, the checksum starts at 8 + 8 + 13 = 29.
        const std::size_t length = std::size_t{file[at + 2]} << 8 | file[at + 3];
        file[inChecksum ? at + 8 + length : at + 8] ^= 0x40;
        return file;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        int result;
    };
    const Case cases[] = {
        {"ancillary chunk before the palette", withChunk("grAb", true), 1},
        {"ancillary chunk before the image data", withChunk("zzZz", false), 1},
        {"critical chunk of another name", withChunk("GRAB", false), 0},
        {"critical chunk of another name before the palette", withChunk("GrAb", true), 0},
        {"wrong checksum of an ancillary chunk", flipped(withChunk("grAb", true), "grAb", false), 1},
        {"wrong checksum of the header", flipped(pngFileOf(plain), "IHDR", true), 1},
        {"wrong checksum of the palette", flipped(pngFileOf(plain), "PLTE", true), 1},
        {"wrong checksum of the image data", flipped(pngFileOf(plain), "IDAT", true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GkPngConverter converter(0);
        Feed feed(c.file);
        const auto decoded = Decode(converter, feed);
        ASSERT_EQ(decoded.result, c.result);
        if (c.result == 1) {
            ASSERT_EQ(decoded.images.size(), 1U);
            EXPECT_EQ(Pixels32(*decoded.images[0]), pixels);
        } else {
            // A refused file leaves neither images nor reports behind, and the error text stays
            // empty just as it does after success.
            EXPECT_TRUE(decoded.images.empty());
            EXPECT_EQ(feed.States(), 0);
        }
        EXPECT_STREQ(converter.ErrorText(), "");
    }
}

TEST(GkPngConverterTest, RowsAfterTheDataEndStayZero)
{
    PngLayout layout = layoutOf(40, 30, 2, 8);
    // Without filtering, no row depends on the one above it. Each takes 1 filter byte and 40 * 3
    // colour bytes, 121 in all, once inflated.
    layout.filters = PNG_FILTER_NONE;
    const std::vector<std::uint8_t> whole = pngFileOf(layout);
    const std::size_t idat = gktest::findChunk(whole, "IDAT");
    ASSERT_NE(idat, std::string::npos);
    const std::vector<std::uint32_t> pixels = expectedPixels(layout);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        bool someRows;
    };
    // Eight bytes of length and name precede the image data, so 1,500 bytes of the compressed
    // stream are kept and everything after them is lost, including the end chunk.
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(idat + 8 + 1500));
    // A zlib header that names no deflate stream: nothing inflates.
    std::vector<std::uint8_t> damaged = whole;
    // The low four bits name the compression method, where 8 means deflate and this byte says 15.
    // The chunk's checksum becomes wrong too, but a wrong checksum alone does not stop decoding.
    damaged[idat + 8] = 0x0F;
    const Case cases[] = {{"data cut inside the image data", cut, true},
                          {"image data that do not inflate", damaged, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GkPngConverter converter(0);
        Feed feed(c.file);
        const auto decoded = Decode(converter, feed);
        ASSERT_EQ(decoded.result, 1);
        const std::vector<std::uint32_t> got = Pixels32(*decoded.images[0]);
        // Whole rows as written, then zero rows only.
        int y = 0;
        // Counts the complete rows. The first row that differs is part of the zero check below, so
        // a row whose data arrived only in part must be zero throughout.
        for (; y < layout.height; ++y) {
            const auto row = got.begin() + y * layout.width;
            if (!std::equal(row, row + layout.width, pixels.begin() + y * layout.width)) {
                break;
            }
        }
        if (c.someRows) {
            EXPECT_GT(y, 0);
        } else {
            EXPECT_EQ(y, 0);
        }
        // At least one row has to be missing, otherwise the cut would have removed nothing that
        // matters.
        EXPECT_LT(y, layout.height);
        for (int zero = y; zero < layout.height; ++zero) {
            const auto row = got.begin() + zero * layout.width;
            EXPECT_TRUE(std::all_of(row, row + layout.width, [](std::uint32_t p) { return p == 0; })) << "row " << zero;
        }
    }
}

TEST(GkPngConverterTest, PicturesBeyondTheKitsBoundsAreRefused)
{
    struct Case {
        const char* what;
        int width;
        int height;
        int colourType;
        int bitDepth;
        int result;
        const char* trace;
    };
    // Each refused picture breaks a single bound and is paired with one just inside it. 2,048
    // pixels of 32 bits are 65,536 bits, and the traced figure is 7 higher; 2,047 pixels make
    // 65,504. 4,096 x 1,025 x 4 is 16,793,600 bytes, while 1,024 rows make exactly 16 MiB, which
    // is still accepted. That size counts 32-bit pixels although the file holds one bit for each.
    const Case cases[] = {
        // Rows of more than 65,535 bits.
        {"RGB with alpha, 2,048 wide", 2048, 1, 6, 8, 0, "PNG picture refused: row bits 65543"},
        {"RGB with alpha, 2,047 wide", 2047, 1, 6, 8, 1, ""},
        // More than 16 MiB at 32 bits.
        {"4,096 x 1,025 grey", 4096, 1025, 0, 1, 0, "PNG picture refused: image bytes 16793600"},
        {"4,096 x 1,024 grey", 4096, 1024, 0, 1, 1, ""},
        // Heights are 16-bit numbers.
        {"1 x 65,536 grey", 1, 65536, 0, 1, 0, "PNG picture refused: height 65536"},
        {"1 x 65,535 grey", 1, 65535, 0, 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gkconvtest::TraceLines traces;
        PngLayout layout;
        layout.width = c.width;
        layout.height = c.height;
        layout.colourType = c.colourType;
        layout.bitDepth = c.bitDepth;
        // Only the number of samples matters here; 1 is a valid value at both depths used.
        layout.samples.assign(static_cast<std::size_t>(c.width) * c.height * pngChannelsOf(c.colourType), 1);
        GkPngConverter converter(0);
        Feed feed(pngFileOf(layout));
        const auto decoded = Decode(converter, feed, 100, false);
        EXPECT_EQ(decoded.result, c.result);
        EXPECT_EQ(decoded.images.size(), static_cast<std::size_t>(c.result));
        const std::string lines = traces.Take();
        // An accepted picture must leave no trace line at all, not merely lack a refusal.
        if (*c.trace == 0) {
            EXPECT_EQ(lines, "");
        } else {
            EXPECT_NE(lines.find(c.trace), std::string::npos) << lines;
        }
    }
}

TEST(GkPngConverterTest, NoPngSignatureNoImage)
{
    std::vector<std::uint8_t> file = pngFileOf(layoutOf(2, 2, 2, 8));
    // Changes the P of the signature and leaves the rest a valid PNG, so the signature alone
    // decides. The empty file covers data that end before any signature.
    file[1] = 'Q';
    for (const auto& bytes : {file, std::vector<std::uint8_t>{}}) {
        GkPngConverter converter(0);
        Feed feed(bytes);
        EXPECT_EQ(Decode(converter, feed).result, 0);
        EXPECT_EQ(feed.reports.size(), 0U);
    }
}

} // namespace

namespace {

using gkscreentest::ScreenTest;

// The screen draws a converted PNG with alpha pixel by pixel: opaque pixels as they are, pixels of
// alpha 0 not at all, the others mixed with what lies below.
TEST_F(ScreenTest, PngWithAlphaIsDrawnThroughItsAlpha)
{
    PngLayout layout;
    layout.width = 3;
    layout.height = 1;
    layout.colourType = 6;
    layout.bitDepth = 8;
    // Three pixels: opaque red, red with alpha 0, and white with alpha 0x80. The second keeps its
    // red in the converted image, so it would show up if the screen ignored alpha.
    layout.samples = {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x80};
    GkPngConverter converter(0);
    Feed feed(pngFileOf(layout));
    const auto decoded = Decode(converter, feed);
    ASSERT_EQ(decoded.result, 1);
    const GkBitmap& image = *decoded.images[0];
    EXPECT_EQ(image.flags, GkBitmap::kAlpha);
    const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x00FF0000, 0x80FFFFFF};
    EXPECT_EQ(Pixels32(image), pixels);

    Fill(gkscreentest::kBlue);
    Paint([&] { screen.Bitmap(&thing, GkPosition{2, 3}, &image, false); });
    EXPECT_EQ(Pixel(2, 3) & 0x00FFFFFF, gkscreentest::kRed);
    EXPECT_EQ(Pixel(3, 3) & 0x00FFFFFF, gkscreentest::kBlue);
    // White at alpha 0x80 over blue gives a red of about 255 * 128 / 255 = 128, while blue is full
    // in both layers and stays at 0xFF. The small tolerances leave room for rounding in the mix.
    const std::uint32_t mixed = Pixel(4, 3);
    EXPECT_NEAR(static_cast<int>(mixed >> 16 & 0xFF), 0x80, 2);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 0xFF, 1);
}

} // namespace
