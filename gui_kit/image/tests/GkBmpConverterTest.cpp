/*
 * Builds BMP files byte by byte, decodes them with GkBmpConverter at 32-bit output and compares
 * the images, the reported states and the trace lines with what each case expects. A BmpLayout
 * describes a file, bmpFile turns it into bytes with putLE, a Feed hands these to the converter
 * and Decode returns the result with the images. Header fields and rows are independent in a
 * layout, so a test can write a header that its data do not match. Each decode takes a new
 * converter and a new Feed, since a Feed remembers how far it was read.
 */
#include "gui_kit/image/GkBmpConverter.h"
#include "gui_kit/image/tests/GkConverterTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using gkconvtest::Decode;
using gkconvtest::Feed;
using gkconvtest::Pixels32;

// A BMP file from its pixel rows, top row first: palette indexes for 1 to 8 bits, 0xRRGGBB
// colours for 24 and 32 bits, 5-5-5 words for 16 bits. The file stores them bottom-up, each row
// padded to four bytes.
struct BmpLayout {
    std::int32_t width = 0;
    // Signed, so that a case can write a negative height, the mark of a top-down file. It goes
    // into the header as given and is not compared with the number of rows.
    std::int32_t height = 0;
    std::uint16_t bitsPerPixel = 24;
    std::uint16_t magic = 0x4D42;
    // Blue, green, red quads are written from 0xRRGGBB entries.
    std::vector<std::uint32_t> palette;
    // Goes into the header as given, whatever the palette holds: the 1-bit case has two entries
    // and writes 0, the 256-colour case writes 256 and has no entries.
    std::uint32_t coloursUsed = 0;
    std::vector<std::vector<std::uint32_t>> rows;
};

// Appends the low bytes of value, lowest first: 0x4D42 in two bytes becomes 42 4D, the letters BM.
// The count must not exceed 4, as shifting a 32-bit value by 32 or more is undefined.
void putLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::vector<std::uint8_t> bmpFile(const BmpLayout& layout)
{
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(layout.palette.size()) * 4;
    // Pixel data start after the 14-byte file header, the 40-byte info header and the palette: at
    // 54 without a palette, at 70 with four colours.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    std::vector<std::uint8_t> out;
    putLE(out, layout.magic, 2);
    putLE(out, 0, 4);
    putLE(out, 0, 4);
    putLE(out, offset, 4);
    putLE(out, 40, 4);
    putLE(out, static_cast<std::uint32_t>(layout.width), 4);
    // A negative height keeps its two's complement bits: -2 is written as FE FF FF FF.
    putLE(out, static_cast<std::uint32_t>(layout.height), 4);
    putLE(out, 1, 2);
    putLE(out, layout.bitsPerPixel, 2);
    putLE(out, 0, 4);
    putLE(out, 0, 4);
    putLE(out, 2835, 4);
    putLE(out, 2835, 4);
    putLE(out, layout.coloursUsed, 4);
    putLE(out, 0, 4);
    for (std::uint32_t colour : layout.palette) {
        putLE(out, colour, 4);
    }
    for (auto row = layout.rows.rbegin(); row != layout.rows.rend(); ++row) {
        std::vector<std::uint8_t> bytes;
        const int depth = layout.bitsPerPixel;
        if (depth < 8) {
            // Rounds up to whole bytes: five pixels of 2 bits are 10 bits and take 2 bytes. The
            // bytes must start at zero because the pixels are ORed into them.
            bytes.assign((row->size() * depth + 7) / 8, 0);
            for (std::size_t x = 0; x < row->size(); ++x) {
                const std::size_t bit = x * depth;
                // The leftmost pixel takes the highest bits: at 2 bits, pixel 1 starts at bit 2
                // and is shifted by 8 - 2 - 2 = 4. An index too large for the depth would spill
                // into the pixel on its left.
                bytes[bit / 8] |= static_cast<std::uint8_t>((*row)[x] << (8 - depth - bit % 8));
            }
        } else {
            for (std::uint32_t value : *row) {
                putLE(bytes, value, depth / 8);
            }
        }
        while (bytes.size() % 4 != 0) {
            // Nonzero, so padding taken for picture data would show up in the pixels instead of
            // passing for black.
            bytes.push_back(0xEE);
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

TEST(GkBmpConverterTest, RowsOfEveryDepthBecomeScreenPixelsTopRowFirst)
{
    const std::vector<std::uint32_t> palette = {0x000000, 0x302010, 0x0000FF, 0xABCDEF};
    struct Case {
        const char* what;
        BmpLayout layout;
        std::vector<std::uint32_t> expected;
    };
    // At 16 bits, 0x03FF has green and blue at their maximum of 31, which must widen to 255,
    // giving 0x00FFFF. At 32 bits the top byte, 0xFF in the first pixel, must not reach the
    // result.
    const Case cases[] = {
        // Rows of 9 bytes padded to 12; the file's last row is the picture's first.
        {"24 bits, 3 x 2",
         {3, 2, 24, 0x4D42, {}, 0, {{0x112233, 0x445566, 0x778899}, {0xAABBCC, 0xDDEEFF, 0x010203}}},
         {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203}},
        // The palette entry blue 0x10, green 0x20, red 0x30.
        {"8 bits", {2, 1, 8, 0x4D42, palette, 4, {{1, 3}}}, {0x302010, 0xABCDEF}},
        {"4 bits", {3, 1, 4, 0x4D42, palette, 4, {{3, 1, 2}}}, {0xABCDEF, 0x302010, 0x0000FF}},
        {"2 bits",
         {5, 1, 2, 0x4D42, palette, 4, {{0, 1, 2, 3, 1}}},
         {0x000000, 0x302010, 0x0000FF, 0xABCDEF, 0x302010}},
        {"1 bit, 9 wide",
         {9, 1, 1, 0x4D42, {0x000000, 0xFFFFFF}, 0, {{1, 0, 1, 1, 0, 0, 0, 1, 1}}},
         {0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0xFFFFFF, 0xFFFFFF}},
        // Documented layouts: 16 bits 5-5-5, 32 bits blue, green, red, unused.
        {"16 bits", {2, 1, 16, 0x4D42, {}, 0, {{0x7C00, 0x03FF}}}, {0xFF0000, 0x00FFFF}},
        {"32 bits", {2, 1, 32, 0x4D42, {}, 0, {{0xFF123456, 0x00654321}}}, {0x123456, 0x654321}},
    };
    for (const Case& c : cases) {
        // Piece 0 offers all that is left at each request; 1 and 5 split header fields and pixels
        // across requests.
        for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            GkBmpConverter converter(0);
            Feed feed(bmpFile(c.layout), piece);
            const auto decoded = Decode(converter, feed);
            ASSERT_EQ(decoded.result, 1);
            ASSERT_EQ(decoded.images.size(), 1U);
            const GkBitmap& image = *decoded.images[0];
            EXPECT_EQ(image.width, c.layout.width);
            EXPECT_EQ(image.height, c.layout.height);
            EXPECT_EQ(image.bitsPerPixel, 32);
            EXPECT_EQ(image.flags, 0);
            EXPECT_EQ(Pixels32(image), c.expected);
            const std::uint16_t states = GkImageConverter::kHeaderRead | GkImageConverter::kColourTableRead |
                                         GkImageConverter::kImageComplete | GkImageConverter::kFinished;
            // Compared as a whole, so a kFailed report would fail the test too. The colour table
            // state is expected even at 24 bits, where the file has no palette.
            EXPECT_EQ(feed.States(), states);
            EXPECT_TRUE(feed.Errors().empty());
        }
    }
}

TEST(GkBmpConverterTest, HeadersOutOfRangeAreRefusedWithoutText)
{
    struct Case {
        const char* what;
        std::int32_t width;
        std::int32_t height;
        std::uint16_t bitsPerPixel;
        std::uint16_t magic;
        std::uint32_t coloursUsed;
        int result;
        // The Error trace of a refusal by the kit's own bounds.
        const char* trace;
    };
    // Bounds are tried on both sides. 2,048 x 2,048 pixels of 4 bytes are 16,777,216 bytes,
    // exactly 16 MiB and still accepted; one more row gives the 16,785,408 of the trace.
    const Case cases[] = {
        {"top-down", 1, -2, 1, 0x4D42, 0, 0, ""},
        {"width 10,001", 10001, 1, 1, 0x4D42, 0, 0, ""},
        {"height 10,001", 1, 10001, 1, 0x4D42, 0, 0, ""},
        {"width 10,000", 10000, 1, 1, 0x4D42, 0, 1, ""},
        {"height 10,000", 1, 10000, 1, 0x4D42, 0, 1, ""},
        {"not BM", 1, 1, 1, 0x4D43, 0, 0, ""},
        {"33 bits", 1, 1, 33, 0x4D42, 0, 0, ""},
        {"3 bits", 1, 1, 3, 0x4D42, 0, 0, "BMP picture refused: bits per pixel 3"},
        {"257 colours used", 1, 1, 8, 0x4D42, 257, 0, "BMP picture refused: colours used 257"},
        {"256 colours used", 1, 1, 8, 0x4D42, 256, 1, ""},
        // 2,048 x 2,049 pixels would take more than 16 MiB at 32 bits.
        {"past the byte bound", 2048, 2049, 24, 0x4D42, 0, 0, "BMP picture refused: image bytes 16785408"},
        {"at the byte bound", 2048, 2048, 24, 0x4D42, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gkconvtest::TraceLines traces;
        // With neither palette nor rows the file is just its 54 header bytes, so the header fields
        // alone decide the outcome.
        BmpLayout layout{c.width, c.height, c.bitsPerPixel, c.magic, {}, c.coloursUsed, {}};
        // No pixel rows: those that are missing stay zero.
        GkBmpConverter converter(0);
        Feed feed(bmpFile(layout));
        const auto decoded = Decode(converter, feed);
        EXPECT_EQ(decoded.result, c.result);
        // The result doubles as the expected image count: 1 when accepted, 0 when refused.
        EXPECT_EQ(decoded.images.size(), static_cast<std::size_t>(c.result));
        EXPECT_TRUE(feed.Errors().empty());
        EXPECT_STREQ(converter.ErrorText(), "");
        if (c.result == 1) {
            EXPECT_EQ(decoded.images[0]->width, static_cast<std::uint16_t>(c.width));
        } else {
            EXPECT_EQ(feed.States() & GkImageConverter::kFinished, 0);
        }
        const std::string lines = traces.Take();
        // A case without a trace text demands that nothing was traced; the others look for their
        // text within the line, which also carries the writer's stamp.
        if (*c.trace == 0) {
            EXPECT_EQ(lines, "");
        } else {
            EXPECT_NE(lines.find(c.trace), std::string::npos) << lines;
        }
    }
}

TEST(GkBmpConverterTest, RowsTheDataDoNotReachStayZero)
{
    BmpLayout layout{2, 3, 24, 0x4D42, {}, 0, {{0x010101, 0x020202}, {0x030303, 0x040404}, {0x050505, 0x060606}}};
    std::vector<std::uint8_t> file = bmpFile(layout);
    // The bottom row whole and two bytes of the middle one.
    file.resize(file.size() - 8 - 6);
    GkBmpConverter converter(0);
    Feed feed(file);
    const auto decoded = Decode(converter, feed);
    ASSERT_EQ(decoded.result, 1);
    // The cut leaves 10 of the 24 pixel bytes: 8 for the bottom row, then blue and green of
    // 0x030303, whose missing red stays zero and gives 0x000303. The top row comes last in the
    // file and gets nothing.
    const std::vector<std::uint32_t> expected = {0, 0, 0x000303, 0, 0x050505, 0x060606};
    EXPECT_EQ(Pixels32(*decoded.images[0]), expected);
}

} // namespace
