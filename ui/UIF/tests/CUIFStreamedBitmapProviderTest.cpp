// The streamed picture provider: tagged images and the raw form, transparency, streams, the
// encoders, and the animation of GIFs (two decodings, timer, scrubbing, play and pause, frames
// drawn without a canvas).
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/testsupport/GkPngFile.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/tests/BitmapProviderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using UIF::CUIFLoadableBitmapProvider;
using UIF::CUIFStreamedBitmapProvider;
using uiftest::bpGif;
using uiftest::bpGifFrame;
using uiftest::bpPixel;
using uiftest::BpStreamReader;
using uiftest::BpSubscriber;
using uiftest::kBpColours;

// A provider held as the widgets hold one: counted, released at the end of the test.
struct BpHeld {
    // The provider is counted from here on, so a test can leave early through a failed ASSERT and
    // the destructor still releases it.
    explicit BpHeld(CUIFStreamedBitmapProvider* p) : provider(p) { provider->addRef(); }
    ~BpHeld() { provider->release(); }
    // A copy would release the provider a second time without having counted it, so copying is
    // ruled out.
    BpHeld(const BpHeld&) = delete;
    BpHeld& operator=(const BpHeld&) = delete;
    CUIFStreamedBitmapProvider* operator->() const { return provider; }
    CUIFStreamedBitmapProvider* provider;
};

// Opens step() to the tests.
class BpSteppedProvider : public CUIFStreamedBitmapProvider {
public:
    using CUIFStreamedBitmapProvider::step;
};

// Puts the three letters of the tag, without a terminator, before the bytes. This is the form that
// decodeImage() takes: it picks the decoder by the tag.
std::vector<std::uint8_t> bpTagged(const char* tag, const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> tagged(tag, tag + 3);
    tagged.insert(tagged.end(), bytes.begin(), bytes.end());
    return tagged;
}

class StreamedBitmapProviderTest : public uiftest::BpKitTest {};

TEST_F(StreamedBitmapProviderTest, DataThatIsNoPictureDecodesToNothing)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        const char* trace; // a line that must be traced, or null for none
    };
    // The first case is a tag with nothing behind it. The last two have a known tag and broken
    // contents, and these must leave a line in the trace.
    const std::vector<Case> cases = {
        {"three bytes", {'p', 'n', 'g'}, nullptr},
        {"unknown tag", bpTagged("jpg", {1, 2, 3, 4}), nullptr},
        {"png that is not", bpTagged("png", {1, 2, 3, 4, 5, 6, 7, 8}), "invalid bitmap!!!"},
        {"gif cut after its header", bpTagged("gif", {'G', 'I', 'F', '8', '9', 'a'}), "picture not decoded: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case keeps the line of an earlier case from satisfying this one.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        BpHeld provider(new CUIFStreamedBitmapProvider);
        EXPECT_FALSE(provider->decodeImage(c.data.data(), static_cast<unsigned>(c.data.size())));
        EXPECT_EQ(provider->getBitmap(), nullptr);
        if (c.trace != nullptr) {
            EXPECT_NE(capture.text().find(c.trace), std::string::npos) << capture.text();
        }
        // No message window: nothing was added to the presentation manager.
        EXPECT_EQ(session().Manager().FirstChild(), nullptr);
    }
}

TEST_F(StreamedBitmapProviderTest, RawPicturesBecome32BitPixelsWithTheTransparentColourOfTheAllOnesPixel)
{
    struct Case {
        const char* name;
        std::uint8_t bitsPerPixel;
        std::vector<std::uint8_t> pixel; // the first pixel; the second is all ones
        std::uint32_t colour;
        std::uint32_t transparent;
    };
    // The narrow forms are scaled by shifting, not stretched to 255. 0xE5 is 111 001 01: red 7 x
    // 32 = 0xE0, green 1 x 32 = 0x20, blue 1 x 64 = 0x40. All ones give 0xE0E0C0. In 5-6-5, 0xF81F
    // gives red and blue 31 x 8 = 0xF8, and full green is 63 x 4 = 0xFC.
    const std::vector<Case> cases = {
        {"8-bit 3-3-2", 8, {0xE5}, 0x00E02040, 0x00E0E0C0},
        {"16-bit 5-6-5 little-endian", 16, {0x1F, 0xF8}, 0x00F800F8, 0x00F8FCF8},
        {"24-bit blue green red", 24, {0x11, 0x22, 0x33}, 0x00332211, 0x00FFFFFF},
        {"32-bit copied", 32, {0x11, 0x22, 0x33, 0x00}, 0x00332211, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Thirteen bytes precede the pixels: the tag, flags, depth, width and height as
        // little-endian 16-bit values, and a 32-bit transparent colour. The 1, 2, 3, 4 stored here
        // must not come back, because the decoder takes the colour of the all-ones pixel instead.
        std::vector<std::uint8_t> data = {'r', 'a', 'w', 0x00, c.bitsPerPixel, 2, 0, 1, 0, 1, 2, 3, 4};
        data.insert(data.end(), c.pixel.begin(), c.pixel.end());
        // As many 0xFF bytes as one pixel takes make the second pixel all ones.
        data.insert(data.end(), c.pixel.size(), 0xFF);
        BpHeld provider(new CUIFStreamedBitmapProvider);
        ASSERT_TRUE(provider->decodeImage(data.data(), static_cast<unsigned>(data.size())));
        const GkBitmap* bitmap = provider->getBitmap();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->bitsPerPixel, 32);
        EXPECT_EQ(bitmap->width, 2);
        EXPECT_EQ(bitmap->height, 1);
        EXPECT_EQ(bitmap->flags & GkBitmap::kTransparent, GkBitmap::kTransparent);
        EXPECT_EQ(bpPixel(bitmap, 0, 0), c.colour);
        EXPECT_EQ(bpPixel(bitmap, 1, 0), c.transparent);
        EXPECT_EQ(bitmap->transparent, c.transparent);
    }
}

TEST_F(StreamedBitmapProviderTest, ShortRawPicturesAreRefusedOrEndWhereTheirDataEnds)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // Nine header bytes of ten: refused with a warning, nothing read past the data.
    const std::vector<std::uint8_t> header = {'r', 'a', 'w', 0, 32, 2, 0, 2, 0, 0, 0, 0};
    // One provider takes the three pictures in turn, so a refusal must leave it able to decode the
    // next.
    BpHeld provider(new CUIFStreamedBitmapProvider);
    EXPECT_FALSE(provider->decodeImage(header.data(), static_cast<unsigned>(header.size())));
    EXPECT_NE(capture.text().find("raw picture refused: 9 bytes"), std::string::npos) << capture.text();

    // Two of four 24-bit pixels and a stray byte: the rest stays black.
    std::vector<std::uint8_t> cut = {'r', 'a', 'w', 0, 24, 2, 0, 2, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(provider->decodeImage(cut.data(), static_cast<unsigned>(cut.size())));
    const GkBitmap* bitmap = provider->getBitmap();
    // The bytes 1, 2, 3 are blue, green and red, which makes 0x030201.
    EXPECT_EQ(bpPixel(bitmap, 0, 0), 0x00030201U);
    EXPECT_EQ(bpPixel(bitmap, 1, 0), 0x00060504U);
    EXPECT_EQ(bpPixel(bitmap, 0, 1), 0U);
    EXPECT_EQ(bpPixel(bitmap, 1, 1), 0U);

    // A size the heap cannot hold is refused before anything is allocated.
    const std::vector<std::uint8_t> huge = {'r', 'a', 'w', 0, 32, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    // The header is complete here, so it is the size that is refused: 65535 x 65535 x 4 is
    // 17179344900 bytes, more than 32 bits can count.
    EXPECT_FALSE(provider->decodeImage(huge.data(), static_cast<unsigned>(huge.size())));
    EXPECT_NE(capture.text().find("raw picture refused: 65535 x 65535 pixels"), std::string::npos);
}

TEST_F(StreamedBitmapProviderTest, RawFlagsOfTheStoredLayoutDoNotReachTheDecodedPixels)
{
    // Foreign pixels would never be freed, an own palette would be looked up through null.
    std::vector<std::uint8_t> data = {
        'r', 'a', 'w', GkBitmap::kForeignPixels | GkBitmap::kOwnPalette | GkBitmap::kAlpha,
        32,  1,   0,   1,
        0,   0,   0,   0,
        0,   1,   2,   3,
        4};
    BpHeld provider(new CUIFStreamedBitmapProvider);
    ASSERT_TRUE(provider->decodeImage(data.data(), static_cast<unsigned>(data.size())));
    // Of the stored flags the alpha flag passes through. The transparent flag was not stored and
    // is added by the decoder.
    EXPECT_EQ(provider->getBitmap()->flags, GkBitmap::kAlpha | GkBitmap::kTransparent);
}

TEST_F(StreamedBitmapProviderTest, RawWriterAndReaderAgree)
{
    for (std::uint8_t bits : {std::uint8_t{16}, std::uint8_t{24}, std::uint8_t{32}}) {
        SCOPED_TRACE(static_cast<int>(bits));
        std::vector<std::uint8_t> pixels = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x0F, 0x1E, 0x2D, 0x3C};
        // Two pixels take 4, 6 or 8 bytes, and the size check below relies on there being no
        // surplus.
        pixels.resize(std::size_t{2} * (bits / 8U));
        GkBitmap source;
        // The pixels belong to the vector, and the flag keeps the bitmap from freeing them.
        source.flags = GkBitmap::kForeignPixels;
        source.bitsPerPixel = bits;
        source.width = 2;
        source.height = 1;
        source.transparent = 0x01020304;
        source.data = pixels.data();
        std::uint32_t size = 0;
        const auto tagged = CUIFStreamedBitmapProvider::encodeRaw(&source, size);
        ASSERT_EQ(size, 13U + pixels.size());
        // The writer stores the flags as they are, even the one the reader will strip, and writes
        // 0x01020304 low byte first as 4, 3, 2, 1.
        EXPECT_EQ(std::vector<std::uint8_t>(tagged.get(), tagged.get() + 13),
                  (std::vector<std::uint8_t>{'r', 'a', 'w', GkBitmap::kForeignPixels, bits, 2, 0, 1, 0, 4, 3, 2, 1}));

        BpHeld provider(new CUIFStreamedBitmapProvider);
        ASSERT_TRUE(provider->decodeImage(tagged.get(), size));
        const GkBitmap* decoded = provider->getBitmap();
        for (int x = 0; x < 2; ++x) {
            const std::uint8_t* p = pixels.data() + x * (bits / 8);
            std::uint32_t want = 0;
            if (bits == 16) {
                // The bytes 0x12, 0x34 make v = 0x3412: red 6 x 8 = 0x30, green 32 x 4 = 0x80,
                // blue 18 x 8 = 0x90, so 0x308090 is wanted.
                const std::uint32_t v = p[0] | p[1] << 8;
                want = (v >> 11) * 8 << 16 | (v >> 5 & 0x3F) * 4 << 8 | (v & 0x1F) * 8;
            } else {
                // The fourth byte of a 32-bit pixel is left out of the comparison value: 0x12,
                // 0x34, 0x56 give 0x563412.
                want = std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
            }
            EXPECT_EQ(bpPixel(decoded, x, 0), want) << x;
        }
    }
}

TEST_F(StreamedBitmapProviderTest, TheTransparentColourAppliesToConvertedPictures)
{
    struct Case {
        const char* name;
        bool set;
        std::uint32_t index;
        std::uint32_t want;
    };
    // 0xFF and 0xE0 are codes that stand for white and full red, while the last value is taken as
    // the colour itself.
    const std::vector<Case> cases = {
        {"none", false, 0, 0},
        {"0xFF is white", true, 0xFF, 0x00FFFFFF},
        {"0xE0 is red", true, 0xE0, UIF::CUIFColor(255, 0, 0, 0).getValue()},
        {"others as given", true, 0x00123456, 0x00123456},
    };
    gktest::PngLayout layout;
    layout.width = 2;
    layout.height = 1;
    // PNG colour type 2 is plain red, green and blue, so the decoder has to convert the samples to
    // 32-bit pixels, and the file brings no transparent colour.
    layout.colourType = 2;
    layout.samples = {0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF};
    const std::vector<std::uint8_t> png = bpTagged("png", gktest::writePngFile(layout));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BpHeld provider(new CUIFStreamedBitmapProvider);
        // The index is set before the data is given, so it must be kept until there is a picture
        // to apply it to.
        if (c.set) {
            provider->setTransparentIndex(c.index);
        }
        provider->setImageData(png.data(), static_cast<unsigned>(png.size()));
        const GkBitmap* bitmap = provider->getBitmap();
        ASSERT_NE(bitmap, nullptr);
        // The transparent colour is noted beside the pixels and does not change them, not even in
        // the last case, where this pixel has that very colour.
        EXPECT_EQ(bpPixel(bitmap, 0, 0), 0x00123456U);
        EXPECT_EQ((bitmap->flags & GkBitmap::kTransparent) != 0, c.set);
        if (c.set) {
            EXPECT_EQ(bitmap->transparent, c.want);
        }
    }
    // setTransparentColor stores the colour as the colours of the framework do.
    BpHeld provider(new CUIFStreamedBitmapProvider);
    provider->setTransparentColor(0, 255, 255);
    EXPECT_EQ(provider->getTransparentColor(), UIF::CUIFColor().setRgb(0, 255, 255).getValue());
    EXPECT_TRUE(provider->hasTransparentColor());
}

TEST_F(StreamedBitmapProviderTest, GifsOfVersion87aOrOfOneImageAndGifsInMemoryAreStillPictures)
{
    // Three frames of the full canvas size, each in a colour of its own, so one pixel tells which
    // frame is shown.
    const auto frames = [] {
        return std::vector<gktest::GifFrame>{bpGifFrame(4, 3, 0), bpGifFrame(4, 3, 1), bpGifFrame(4, 3, 2)};
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> gif;
        bool stream;
    };
    const std::vector<Case> cases = {
        {"87a with three images", gktest::writeGif(bpGif(4, 3, frames(), "87a")), true},
        {"89a with one image", gktest::writeGif(bpGif(4, 3, {bpGifFrame(4, 3, 0)})), true},
        {"89a in memory", gktest::writeGif(bpGif(4, 3, frames())), false},
    };
    // An animation needs version 89a, more than one image and a stream to read from. Each case
    // lacks one of these and has the other two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BpHeld provider(new CUIFStreamedBitmapProvider);
        if (c.stream) {
            EXPECT_TRUE(provider->decodeStream(new BpStreamReader("gif", c.gif)));
        } else {
            const std::vector<std::uint8_t> tagged = bpTagged("gif", c.gif);
            EXPECT_TRUE(provider->decodeImage(tagged.data(), static_cast<unsigned>(tagged.size())));
        }
        EXPECT_FALSE(provider->isAnimated());
        const GkBitmap* bitmap = provider->getBitmap();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->bitsPerPixel, 32);
        // The far corner has the colour of frame 0, so a still picture shows the first image and
        // not the last.
        EXPECT_EQ(bpPixel(bitmap, 3, 2), kBpColours[0]);
    }
}

TEST_F(StreamedBitmapProviderTest, StreamsAreReadInBlocksAndTheReaderIsDeleted)
{
    gktest::PngLayout layout;
    layout.width = 64;
    layout.height = 64;
    layout.colourType = 2;
    // A fixed start value gives the same noise in each run, so the size of the file does not vary
    // either.
    std::uint32_t noise = 1;
    for (int i = 0; i < 64 * 64 * 3; ++i) {
        // Noise, so that the file takes more than one block.
        noise = noise * 1103515245U + 12345U;
        layout.samples.push_back(static_cast<std::uint16_t>(noise >> 16 & 0xFF));
    }
    const std::vector<std::uint8_t> png = gktest::writePngFile(layout);
    // Guards the purpose of the test: a file that fitted in one block would not show that reading
    // goes on after the first.
    ASSERT_GT(png.size(), 4096U);
    BpHeld provider(new CUIFStreamedBitmapProvider);
    // The reader is deleted by the provider; ASan reports it otherwise.
    EXPECT_TRUE(provider->decodeStream(new BpStreamReader("png", png)));
    const GkBitmap* bitmap = provider->getBitmap();
    ASSERT_NE(bitmap, nullptr);
    // The last three samples are the pixel at 63, 63, which comes out right only if the end of the
    // stream was read too.
    const std::uint16_t* last = &layout.samples[layout.samples.size() - 3];
    EXPECT_EQ(bpPixel(bitmap, 63, 63), std::uint32_t{last[0]} << 16 | std::uint32_t{last[1]} << 8 | last[2]);
    // The bytes are a good PNG, but the tag decides and this one is unknown. The reader is given
    // away on refusal as well, so the caller must not delete it.
    EXPECT_FALSE(provider->decodeStream(new BpStreamReader("tif", png)));
    EXPECT_FALSE(provider->decodeStream(nullptr));
}

TEST_F(StreamedBitmapProviderTest, EncodeBmpWritesTheHeaderPaletteAndPaddedRowsBottomUp)
{
    // 3 x 2 at 24 bits: rows of 9 bytes padded to 12, offset 54, file 78, buffer 81.
    std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    GkBitmap bitmap;
    bitmap.bitsPerPixel = 24;
    bitmap.width = 3;
    bitmap.height = 2;
    bitmap.data = pixels.data();
    bitmap.flags = GkBitmap::kForeignPixels;
    std::uint32_t size = 0;
    // The size counts the three letters of the tag before the file: 3 + 54 + 2 x 12 = 81.
    auto bmp = CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size);
    ASSERT_EQ(size, 81U);
    const std::vector<std::uint8_t> got(bmp.get(), bmp.get() + size);
    std::vector<std::uint8_t> header = {'b', 'm', 'p', 'B', 'M'};
    // Appends a value low byte first, as the BMP headers store their numbers.
    const auto le = [&header](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            header.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    // The file size, the reserved field, the offset of the pixels, the length of the information
    // header, and the width and height.
    for (std::uint32_t v : {78U, 0U, 54U, 40U, 3U, 2U}) {
        le(v, 4);
    }
    // One plane, then the depth in bits.
    le(1, 2);
    le(24, 2);
    // No compression, then 2 x 12 = 24 bytes of pixels. The resolution and the palette counts stay
    // zero.
    for (std::uint32_t v : {0U, 24U, 0U, 0U, 0U, 0U}) {
        le(v, 4);
    }
    // The first 57 bytes are the tag and both headers, and the pixels follow at once because 24
    // bits need no palette.
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.begin() + 57), header);
    // The bottom row first, first and third byte of each pixel swapped, zero padding.
    EXPECT_EQ(
        std::vector<std::uint8_t>(got.begin() + 57, got.end()),
        (std::vector<std::uint8_t>{13, 12, 11, 16, 15, 14, 19, 18, 17, 0, 0, 0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0}));
    // A screen-made bitmap is in the file's order already.
    bitmap.flags |= GkBitmap::kScreenMade;
    bmp = CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size);
    // Byte 57 is the first of the bottom row: 11 as stored, where the swapped form above begins
    // with 13.
    EXPECT_EQ(bmp[57], 11);

    // 2 bits, width 3: pixels to nibbles, two bytes a row padded to four, four palette colours.
    std::vector<std::uint8_t> twoBit = {0b11'10'01'00, 0b00'01'10'11};
    bitmap = GkBitmap();
    bitmap.bitsPerPixel = 2;
    bitmap.width = 3;
    bitmap.height = 2;
    bitmap.data = twoBit.data();
    bitmap.flags = GkBitmap::kForeignPixels;
    bmp = CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size);
    // A depth of 2 is written as 4, so the palette has 16 entries of 4 bytes. The pixels of a row
    // take two bytes and are padded to four, which makes 8 for both rows.
    ASSERT_EQ(size, 3U + 54 + 64 + 8);
    EXPECT_EQ(bmp[3 + 28], 4); // depth written
    const std::uint8_t* palette = bmp.get() + 57;
    // Entry 3 of the 3-3-2 table: blue 0xFF. Entries 4 to 15 stay 0.
    EXPECT_EQ(std::vector<std::uint8_t>(palette + 12, palette + 16), (std::vector<std::uint8_t>{0xFF, 0, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(palette + 16, palette + 64), std::vector<std::uint8_t>(48, 0));
    const std::uint8_t* rows = palette + 64;
    // The pixels of a source byte run from its high bits down. The bottom row 00 01 10 (the last
    // 11 lies beyond the width) becomes the nibbles 0, 1, 2 and an empty one, 0x01 0x20. The top
    // row 11 10 01 follows as 0x32 0x10.
    EXPECT_EQ(std::vector<std::uint8_t>(rows, rows + 8),
              (std::vector<std::uint8_t>{0x01, 0x20, 0, 0, 0x32, 0x10, 0, 0}));

    // 32 bits lose their fourth byte; an unknown depth gives nothing.
    std::vector<std::uint32_t> wide = {0xAA112233};
    bitmap = GkBitmap();
    bitmap.bitsPerPixel = 32;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.data = wide.data();
    bitmap.flags = GkBitmap::kForeignPixels;
    bmp = CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size);
    ASSERT_EQ(size, 3U + 54 + 4);
    // The pixel 0xAA112233 is written as blue 0x33, green 0x22, red 0x11. The final 0 pads the row
    // from three bytes to four and is not the dropped 0xAA.
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.get() + 57, bmp.get() + 61),
              (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0}));
    bitmap.bitsPerPixel = 12;
    EXPECT_EQ(CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size), nullptr);
    // The size is set to 0 on failure, so the 61 of the previous call does not remain in it.
    EXPECT_EQ(size, 0U);
}

TEST_F(StreamedBitmapProviderTest, AnEncodedBmpDecodesToTheSamePixels)
{
    // 8 bits a pixel through the 3-3-2 table, written with that table as its palette.
    std::vector<std::uint8_t> codes = {0x00, 0xFF, 0xE0, 0x1C, 0x03, 0x92};
    GkBitmap bitmap;
    bitmap.bitsPerPixel = 8;
    bitmap.width = 3;
    bitmap.height = 2;
    bitmap.data = codes.data();
    bitmap.flags = GkBitmap::kForeignPixels;
    std::uint32_t size = 0;
    const auto bmp = CUIFStreamedBitmapProvider::encodeBmp(&bitmap, size);
    BpHeld provider(new CUIFStreamedBitmapProvider);
    // The encoder has already put the tag in front, so its result goes to the decoder unchanged.
    ASSERT_TRUE(provider->decodeImage(bmp.get(), size));
    const GkBitmap* decoded = provider->getBitmap();
    const std::uint8_t* table = CUIFStreamedBitmapProvider::colorTable();
    for (int i = 0; i < 6; ++i) {
        // The table has three bytes per code, in the order red, green, blue.
        const std::uint8_t* rgb = table + codes[static_cast<std::size_t>(i)] * 3;
        // Code i sits at column i % 3 of row i / 3 again, so the bottom-up order of the file is
        // undone by the decoder.
        EXPECT_EQ(bpPixel(decoded, i % 3, i / 3), std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2])
            << i;
    }
    // The table spreads the levels up to 0xFF, unlike the scaling of 8-bit raw pictures: 0x92 is
    // 100 100 10, which there would be 0x80, 0x80, 0x80.
    EXPECT_EQ(std::vector<std::uint8_t>(table + 0x92 * 3, table + 0x92 * 3 + 3),
              (std::vector<std::uint8_t>{0x99, 0x99, 0xBB}));
}

TEST_F(StreamedBitmapProviderTest, EncodingNoBitmapIsAProgrammingError)
{
    std::uint32_t size = 0;
    // The death test runs the call in a child process, so the assertion ends that process and the
    // test goes on.
    EXPECT_DEATH(CUIFStreamedBitmapProvider::encodeBmp(nullptr, size),
                 uiftest::assertionAt("CUIFStreamedBitmapProvider", 1018));
    EXPECT_DEATH(CUIFStreamedBitmapProvider::encodeRaw(nullptr, size),
                 uiftest::assertionAt("CUIFStreamedBitmapProvider", 1253));
}

// An animation read through a loadable provider: the hourglass picture and the decorations come
// from the factory.
class StreamedAnimationTest : public uiftest::BpKitTest {
protected:
    // Three different colours, so a single pixel tells which of the small pictures was drawn over
    // a frame.
    static constexpr std::uint32_t kHourglass = 0x00ABCDEF;
    static constexpr std::uint32_t kPlay = 0x00102030;
    static constexpr std::uint32_t kPause = 0x00405060;

    void SetUp() override
    {
        BpKitTest::SetUp();
        // The small pictures have to be in the factory before an animation is decoded or drawn,
        // since they are looked up there by name.
        factory.add("hourglass_small", "gif", gktest::writeGif(solidGif(2, 2, kHourglass)));
        factory.add("play_movie", "gif", gktest::writeGif(solidGif(3, 3, kPlay)));
        factory.add("pause_movie", "gif", gktest::writeGif(solidGif(3, 3, kPause)));
        // Delays 10, 20 and 30 hundredths.
        factory.add("anim", "gif",
                    gktest::writeGif(bpGif(
                        20, 10, {bpGifFrame(20, 10, 0, 10), bpGifFrame(20, 10, 1, 20), bpGifFrame(20, 10, 2, 30)})));
    }

    static gktest::GifFile solidGif(std::uint16_t width, std::uint16_t height, std::uint32_t colour)
    {
        gktest::GifFile file;
        file.width = width;
        file.height = height;
        // Two entries, the colour and black, because a GIF palette has at least two. The pixels
        // all use index 0.
        file.globalPalette = {static_cast<std::uint8_t>(colour >> 16),
                              static_cast<std::uint8_t>(colour >> 8),
                              static_cast<std::uint8_t>(colour),
                              0,
                              0,
                              0};
        gktest::GifFrame frame;
        frame.width = width;
        frame.height = height;
        frame.indexes.assign(std::size_t{width} * height, 0);
        file.frames = {frame};
        return file;
    }

    // A provider decoded in full and playing for the subscriber, at frame 0.
    void startFullAnimation(CUIFLoadableBitmapProvider* provider, BpSubscriber& subscriber)
    {
        // This first decoding is the short one with two frames. The subscription below starts the
        // timer whose first step unloads it.
        ASSERT_NE(provider->getBitmap(), nullptr);
        subscriber.subscribe(provider);
        tick(); // the first step unloads
        ASSERT_NE(provider->getBitmap(), nullptr);
        ASSERT_TRUE(provider->isFullyDecoded());
        // The unloading also ended the subscription, so the subscriber has to register again
        // before the full animation plays.
        subscriber.subscribe(provider);
    }

    uiftest::BpFactory factory;
};

TEST_F(StreamedAnimationTest, TheFirstDecodingShowsTwoFramesWithTheHourglassThenAllFramesPlayWithTheirDelays)
{
    BpHeld provider(new CUIFLoadableBitmapProvider("anim"));
    const GkBitmap* canvas = provider->getBitmap();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->width, 20);
    EXPECT_EQ(provider->getFrames().size(), 2U);
    EXPECT_FALSE(provider->isFullyDecoded());
    EXPECT_EQ(bpPixel(canvas, 0, 0), kBpColours[0]);
    EXPECT_EQ(bpPixel(canvas, 9, 4), kHourglass); // at ((20 - 2) / 2, (10 - 2) / 2)
    // The hourglass is 2 x 2 and covers columns 9 and 10 and rows 4 and 5, so this pixel just past
    // its corner keeps the frame's colour.
    EXPECT_EQ(bpPixel(canvas, 11, 6), kBpColours[0]);

    // Declared after the provider's holder, so the subscriber is destroyed before the provider is
    // released.
    BpSubscriber subscriber;
    subscriber.subscribe(provider.provider);
    EXPECT_TRUE(provider->isPlaying());
    // 50 ms: the first tick steps, tells the subscriber and unloads for the full decoding.
    tick();
    EXPECT_EQ(subscriber.changes, 1);
    // The mark for the full decoding is set already, although no frames are loaded until
    // getBitmap() is called again.
    EXPECT_TRUE(provider->isFullyDecoded());
    EXPECT_FALSE(provider->isAnimated());
    EXPECT_FALSE(provider->isPlaying());
    EXPECT_FALSE(UIF::IUIFBitmapCB::isRegistered(&subscriber, provider.provider));

    // The canvas is fetched again because the first one went with the unloading. From here on the
    // frames are drawn into this same bitmap.
    canvas = provider->getBitmap();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(provider->getFrames().size(), 3U);
    // The file gives 30 hundredths of a second, and the frame keeps its delay in milliseconds.
    EXPECT_EQ(provider->getFrames()[2].delay, 300);
    EXPECT_EQ(bpPixel(canvas, 9, 4), kBpColours[0]);
    // One opening for the short decoding and one for the full one: the stream is not kept between
    // them.
    EXPECT_EQ(factory.opens("anim"), 2);

    // Frame 0 lasts 100 ms: two ticks; frame 1 200 ms: four.
    subscriber.subscribe(provider.provider);
    tick();
    EXPECT_EQ(provider->getCurrentFrame(), 0);
    tick();
    EXPECT_EQ(provider->getCurrentFrame(), 1);
    EXPECT_EQ(bpPixel(canvas, 0, 0), kBpColours[1]);
    EXPECT_EQ(bpPixel(canvas, 19, 9), kBpColours[1]); // the pause decoration was drawn at 12, 2 only
    // The decoration is 3 x 3 with its corner at 12, 2, so this is its middle pixel. The pause
    // picture is the one shown while playing.
    EXPECT_EQ(bpPixel(canvas, 13, 3), kPause);
    tick(3);
    EXPECT_EQ(provider->getCurrentFrame(), 1);
    tick();
    EXPECT_EQ(provider->getCurrentFrame(), 2);

    // With no subscriber left the next step ends the timer.
    subscriber.unsubscribe(nullptr);
    // Frame 2 lasts 300 ms, six ticks. The step that finds no subscriber still moves on, from the
    // last frame round to frame 0, before the timer ends.
    tick(6);
    EXPECT_FALSE(provider->isPlaying());
    EXPECT_EQ(session().Queue().TimerCount(), 0);
    EXPECT_EQ(provider->getCurrentFrame(), 0);
}

TEST_F(StreamedAnimationTest, ScrubbingAcrossOneAndAThirdCanvasWidthsPassesEveryFrameAndSmallMovesAccumulate)
{
    BpHeld provider(new CUIFLoadableBitmapProvider("anim"));
    BpSubscriber subscriber;
    startFullAnimation(static_cast<CUIFLoadableBitmapProvider*>(provider.provider), subscriber);
    const GkBitmap* canvas = provider->getBitmap();

    // 27 pixels, a little more than 1.3 x 20: three frames ahead, clamped to the last.
    EXPECT_TRUE(subscriber.scrub(nullptr, true, 27));
    EXPECT_FALSE(provider->isPlaying());
    EXPECT_EQ(provider->getCurrentFrame(), 2);
    EXPECT_EQ(bpPixel(canvas, 0, 0), kBpColours[2]);
    // Scrubbing stops the playing, so the play picture takes the place of the pause picture.
    EXPECT_EQ(bpPixel(canvas, 13, 3), kPlay);

    // Back to frame 0 by number, then moves of 3 pixels: 3 x 3 / 26 of a frame each.
    EXPECT_TRUE(subscriber.scrub(provider.provider, false, 0));
    EXPECT_EQ(bpPixel(canvas, 0, 0), kBpColours[0]);
    int moved = 0;
    // Three pixels are 9/26 of a frame. The first two moves add up to 18/26 and change nothing,
    // and the third reaches 27/26, one whole frame.
    for (int i = 0; i < 3; ++i) {
        moved += subscriber.scrub(nullptr, true, 3) ? 1 : 0;
    }
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(provider->getCurrentFrame(), 1);
    EXPECT_EQ(bpPixel(canvas, 0, 0), kBpColours[1]);
    // A move far past the start is clamped to frame 0 and counts as a change, because the frame
    // was 1 before.
    EXPECT_EQ(subscriber.scrub(nullptr, true, -100), true);
    EXPECT_EQ(provider->getCurrentFrame(), 0);
}

TEST_F(StreamedAnimationTest, TogglePlayPausesWithThePlayPictureAndResumesAfter600Ms)
{
    BpHeld provider(new CUIFLoadableBitmapProvider("anim"));
    BpSubscriber subscriber;
    startFullAnimation(static_cast<CUIFLoadableBitmapProvider*>(provider.provider), subscriber);
    const GkBitmap* canvas = provider->getBitmap();
    // The subscriber was already told of changes during the start, so the test counts from here.
    const int changes = subscriber.changes;

    subscriber.togglePlay(nullptr);
    EXPECT_FALSE(provider->isPlaying());
    EXPECT_EQ(bpPixel(canvas, 13, 3), kPlay);
    EXPECT_EQ(subscriber.changes, changes + 1);

    subscriber.togglePlay(nullptr);
    EXPECT_TRUE(provider->isPlaying());
    // 600 ms are twelve ticks. Frame 0 would otherwise end after two, so eleven ticks without a
    // change show that the longer wait applies.
    tick(11);
    EXPECT_EQ(provider->getCurrentFrame(), 0);
    tick();
    EXPECT_EQ(provider->getCurrentFrame(), 1);

    // A subscriber that allows no play and pause gets no decoration.
    subscriber.allows = false;
    subscriber.togglePlay(nullptr);
    EXPECT_FALSE(provider->isPlaying());
    // The pause picture from the playing time is still there: the animation stops, but no play
    // picture is drawn over it.
    EXPECT_EQ(bpPixel(canvas, 13, 3), kPause);
}

TEST_F(StreamedAnimationTest, AProviderThatNothingReloadsReadsAndKeepsEveryFrame)
{
    BpHeld provider(new CUIFStreamedBitmapProvider);
    // Each delay of 5 hundredths is 50 ms, so one tick is enough for a step.
    const std::vector<std::uint8_t> gif =
        gktest::writeGif(bpGif(20, 10, {bpGifFrame(20, 10, 0, 5), bpGifFrame(20, 10, 1, 5), bpGifFrame(20, 10, 2, 5)}));
    ASSERT_TRUE(provider->decodeStream(new BpStreamReader("gif", gif)));
    EXPECT_EQ(provider->getFrames().size(), 3U);
    EXPECT_EQ(bpPixel(provider->getBitmap(), 9, 4), kBpColours[0]); // no hourglass
    BpSubscriber subscriber;
    subscriber.subscribe(provider.provider);
    tick();
    EXPECT_EQ(provider->getCurrentFrame(), 1);
    // This provider has no name to load from again, so the first step must not unload it as it
    // does with a loadable one.
    EXPECT_TRUE(provider->isAnimated());
    EXPECT_EQ(bpPixel(provider->getBitmap(), 0, 0), kBpColours[1]);
}

TEST_F(StreamedAnimationTest, AnAnimationTooLargeForTheDrawerIsAStillPicture)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    BpHeld provider(new CUIFStreamedBitmapProvider);
    const std::vector<std::uint8_t> gif =
        gktest::writeGif(bpGif(1001, 2, {bpGifFrame(1001, 2, 1), bpGifFrame(1001, 2, 2)}));
    // The size costs the picture its animation but is no failure, so the decoding still succeeds.
    ASSERT_TRUE(provider->decodeStream(new BpStreamReader("gif", gif)));
    EXPECT_FALSE(provider->isAnimated());
    ASSERT_NE(provider->getBitmap(), nullptr);
    // The last pixel of the canvas has the colour of the first frame, so that frame was decoded
    // over the full width.
    EXPECT_EQ(bpPixel(provider->getBitmap(), 1000, 1), kBpColours[1]);
    EXPECT_NE(capture.text().find("animation of 1001 x 2 pixels shown as a still picture"), std::string::npos);
}

TEST_F(StreamedAnimationTest, FramesThatDisposeAreDrawnStraightToTheScreenByTheirDisposal)
{
    // Four 2 x 2 frames side by side; frame 1 restores the background, frames 2 and 3 the
    // previous picture.
    BpHeld provider(new BpSteppedProvider);
    const std::vector<std::uint8_t> gif =
        gktest::writeGif(bpGif(8, 2,
                               {bpGifFrame(2, 2, 0, 10, 1, 0), bpGifFrame(2, 2, 1, 10, 2, 2),
                                bpGifFrame(2, 2, 2, 10, 3, 4), bpGifFrame(2, 2, 3, 10, 3, 6)}));
    ASSERT_TRUE(provider->decodeStream(new BpStreamReader("gif", gif)));
    ASSERT_EQ(provider->getFrames().size(), 4U);
    // The rectangle includes its last column and row, so 100 to 107 by 100 to 101 is the 8 x 2
    // canvas exactly.
    GkThing* thing = addThing(GkRectangle(100, 100, 107, 101));
    const UIF::CUIFPlacement topLeft(UIF::CUIFPlacement::kStart, 0, UIF::CUIFPlacement::kStart, 0, false);
    struct Case {
        int frame;
        const char* shown; // per frame slot: which frames are visible
    };
    // An X at a slot means the colour of the frame with that number, and a dot means the white
    // ground. ".XX." for frame 2 wants slots 1 and 2 coloured and slots 0 and 3 white.
    const Case cases[] = {{0, "X..."}, {1, ".X.."}, {2, ".XX."}, {3, ".X.X"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // The cases go up by one frame, so the steps follow the order of playing. They are made
        // directly, without the timer or the delays.
        while (provider->getCurrentFrame() != c.frame) {
            static_cast<BpSteppedProvider*>(provider.provider)->step();
        }
        session().Screen().Invalidate(GkRectangle(0, 0, 479, 271));
        thing->BeginDraw();
        // White is laid down first, so colours left by the previous case cannot pass for a frame
        // drawn in this one.
        session().Screen().Rectangle(thing, thing->RealRect(), GkDrawColor(0, 0x00FFFFFF, GkDrawColor::kFill), 0);
        provider->draw(thing, topLeft, 0, thing->ClientRect(), nullptr);
        thing->EndDraw();
        // The picture is taken after the drawing has ended, so it holds what reached the screen.
        const gktest::Picture shown = session().Shown();
        for (int slot = 0; slot < 4; ++slot) {
            const std::uint32_t want = c.shown[slot] == 'X' ? kBpColours[slot] : 0x00FFFFFF;
            // Each slot is two pixels wide, so the columns looked at are 100, 102, 104 and 106.
            EXPECT_EQ(shown.At(100 + 2 * slot, 100), want) << slot;
        }
    }
}

} // namespace
