/*
 * Encodes GIF files from frame descriptions, decodes them with GkGifConverter and checks images,
 * frame records, reported states and error texts, for intact files and for damaged ones. frameOf
 * and gifFileOf build the description, writeGif turns it into bytes, and a Feed passes them to the
 * converter, mostly through Decode. Some tests cut, patch or splice those bytes; they count on 13
 * header bytes and the 24 bytes of the eight-colour table standing before the first block. Tests
 * of raw indexes switch the conversion off, tests of colours leave it on.
 */
#include "gui_kit/image/GkGifConverter.h"
#include "gui_kit/image/tests/GkConverterTestKit.h"
#include "gui_kit/testsupport/GkGifFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using gkconvtest::Bytes;
using gkconvtest::Decode;
using gkconvtest::Feed;
using gkconvtest::Pixels32;
using gktest::GifFile;
using gktest::GifFrame;

// Shared by several unlike cases: data that end too soon, an undefined code and a minimum code
// size out of range all end in this text.
constexpr char kReadError[] = "Read error on image data.";

// 8 colours: entry i is 0x10 * i red, 0x20 * i green, 0xFF - i blue.
std::vector<std::uint8_t> eightColours()
{
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 8; ++i) {
        // Entry 5 is 0x50, 0xA0, 0xFA. No two entries are alike, so a wrong index shows as a wrong
        // colour, and the largest product, 0x20 * 7 = 0xE0, still fits a byte.
        rgb.insert(rgb.end(), {static_cast<std::uint8_t>(0x10 * i), static_cast<std::uint8_t>(0x20 * i),
                               static_cast<std::uint8_t>(0xFF - i)});
    }
    return rgb;
}

// Packs a palette entry the way a 32-bit pixel holds it, red highest: index 5 of eightColours
// reads bytes 15 to 17 and gives 0x50A0FA. The index must lie inside the table.
std::uint32_t colourOf(const std::vector<std::uint8_t>& rgb, int index)
{
    const std::size_t at = static_cast<std::size_t>(index) * 3;
    return std::uint32_t{rgb[at]} << 16 | std::uint32_t{rgb[at + 1]} << 8 | rgb[at + 2];
}

// Indexes below `colours`, different from row to row.
std::vector<std::uint8_t> pattern(int width, int height, int colours, int seed = 0)
{
    std::vector<std::uint8_t> indexes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For 2 x 2 pixels, 8 colours and seed 0 this gives 0, 7, 3, 2. Another seed shifts
            // every index, which makes frames of one file distinguishable. colours must be from 1
            // to 256 for the remainder to be defined and to fit a byte.
            indexes.push_back(static_cast<std::uint8_t>((x * 7 + y * 3 + (x * y) / 5 + seed) % colours));
        }
    }
    return indexes;
}

// Fields not set here keep the GifFrame defaults; tests that need a control extension, a place or
// interlacing set them afterwards. Callers pass width * height indexes, row after row.
GifFrame frameOf(int width, int height, std::vector<std::uint8_t> indexes)
{
    GifFrame frame;
    frame.width = static_cast<std::uint16_t>(width);
    frame.height = static_cast<std::uint16_t>(height);
    frame.indexes = std::move(indexes);
    return frame;
}

GifFile gifFileOf(std::vector<GifFrame> frames, std::string version = "89a")
{
    GifFile file;
    file.version = std::move(version);
    // The screen takes the size of the first frame, or 1 x 1 without frames. Both sizes must be
    // read before frames is moved from below.
    file.width = frames.empty() ? 1 : frames[0].width;
    file.height = frames.empty() ? 1 : frames[0].height;
    // Eight entries make 24 bytes; a table of another size would move the first block away from
    // offset 13 + 24, which several tests use.
    file.globalPalette = eightColours();
    file.frames = std::move(frames);
    return file;
}

TEST(GkGifConverterTest, HeaderFailuresAreReportedWithTheirTexts)
{
    const std::vector<std::uint8_t> good = gktest::writeGif(gifFileOf({frameOf(2, 2, pattern(2, 2, 8))}));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> errors;
    };
    // Overwrites bytes of the intact file in place, so the length stays the same: offset 0 holds
    // the signature, offset 3 the version.
    auto edited = [&](std::size_t at, const std::string& text) {
        std::vector<std::uint8_t> bytes = good;
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(text[i]);
        }
        return bytes;
    };
    // Keeps only the first size bytes. 12 is one short of the whole header, 33 leaves 20 of the 24
    // palette bytes, and 37 ends exactly where the first block would start.
    auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    };
    // The short colour table is expected to give two texts: the decode goes on after the bad table
    // and then meets the end of the data.
    const Case cases[] = {
        {"no data at all", {}, {"Error reading magic number."}},
        {"five bytes", cut(5), {"Error reading magic number."}},
        {"not GIF", edited(0, "GIT"), {"Not a GIF file."}},
        {"version 88a", edited(3, "88a"), {"Bad version number, not '87a' or '89a'."}},
        {"version 89b", edited(3, "89b"), {"Bad version number, not '87a' or '89a'."}},
        {"short screen descriptor", cut(12), {"Failed to read screen descriptor."}},
        // The global table of 8 entries takes 24 bytes after the 13 of the header.
        {"short colour table", cut(13 + 20), {"Bad Colormap", kReadError}},
        {"data end before the first block", cut(13 + 24), {kReadError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GkGifConverter converter(0);
        Feed feed(c.bytes);
        const auto decoded = Decode(converter, feed);
        EXPECT_EQ(decoded.result, 0);
        EXPECT_EQ(feed.Errors(), c.errors);
        // The converter keeps the last text it reported, so a case with several errors is compared
        // with the final one; each case must list at least one.
        EXPECT_STREQ(converter.ErrorText(), c.errors.back().c_str());
        EXPECT_TRUE(decoded.images.empty());
    }
}

TEST(GkGifConverterTest, Gif87aImageReportsEveryStepAndConvertsThroughThePalette)
{
    const std::vector<std::uint8_t> indexes = pattern(5, 4, 8);
    const GifFile file = gifFileOf({frameOf(5, 4, indexes)}, "87a");
    GkGifConverter converter(0);
    Feed feed(gktest::writeGif(file));
    const auto decoded = Decode(converter, feed);
    ASSERT_EQ(decoded.result, 1);
    ASSERT_EQ(converter.ImageCount(), 1);
    // Equality with the full set also rules out kFailed, as the Feed gathers the bits of all its
    // reports.
    EXPECT_EQ(feed.States(), GkImageConverter::kHeaderRead | GkImageConverter::kColourTableRead |
                                 GkImageConverter::kImageComplete | GkImageConverter::kFinished);
    EXPECT_EQ(converter.ScreenInfo().extended, 0);
    EXPECT_EQ(converter.ScreenInfo().width, 5);
    EXPECT_EQ(converter.ScreenInfo().globalColourCount, 8);
    std::vector<std::uint32_t> expected;
    for (std::uint8_t index : indexes) {
        expected.push_back(colourOf(file.globalPalette, index));
    }
    EXPECT_EQ(Pixels32(*decoded.images[0]), expected);
    EXPECT_EQ(decoded.images[0]->flags, 0);
}

TEST(GkGifConverterTest, LzwDataOfEveryCodeSizeDecodeToTheirIndexes)
{
    struct Case {
        const char* what;
        int width;
        int height;
        int colours;
        bool interlaced;
    };
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
    // then the odd ones. Ten rows arrive as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 and fill all passes;
    // three rows arrive as 0, 2, 1 with the second pass empty; one row uses the first pass alone.
    const Case cases[] = {
        // Codes grow to 12 bits and the full table starts afresh with a clear code.
        {"256 colours, 200 x 150", 200, 150, 256, false},
        {"2 colours, 64 x 64", 64, 64, 2, false},
        {"interlaced, 10 rows", 7, 10, 8, true},
        {"interlaced, 3 rows", 4, 3, 8, true},
        {"interlaced, 1 row", 4, 1, 8, true},
        {"one pixel", 1, 1, 4, false},
    };
    for (const Case& c : cases) {
        // Pieces of 3 bytes split the header, the palette and the compressed data at places
        // unrelated to their structure; the result must not depend on it.
        for (std::size_t piece : {std::size_t{0}, std::size_t{3}}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            GifFrame frame = frameOf(c.width, c.height, pattern(c.width, c.height, c.colours));
            frame.interlaced = c.interlaced;
            GifFile file = gifFileOf({frame});
            // Replaces the eight-colour table by one with an entry for each index in use. Its
            // values play no part, because the images are compared before conversion.
            file.globalPalette.assign(static_cast<std::size_t>(std::max(c.colours, 2)) * 3, 0x40);
            GkGifConverter converter(0);
            Feed feed(gktest::writeGif(file), piece);
            const auto decoded = Decode(converter, feed, 100, false);
            ASSERT_EQ(decoded.result, 1);
            ASSERT_EQ(decoded.images.size(), 1U);
            // The expected indexes run from top to bottom, so an interlaced image matches only if
            // each row was put back in its place.
            EXPECT_EQ(Bytes(*decoded.images[0], frame.indexes.size()), frame.indexes);
            EXPECT_TRUE(feed.Errors().empty());
        }
    }
}

TEST(GkGifConverterTest, FramesKeepTheirPlacesDelaysAndDisposals)
{
    std::vector<GifFrame> frames;
    // The values differ between frames and mostly between fields, so a mix-up would show: the last
    // frame has left 2, top 4, delay 30 and disposal 3, and only the middle one waits for input.
    // gifFileOf makes the screen 3 x 2, yet the last frame must keep its place below it.
    for (int i = 0; i < 3; ++i) {
        GifFrame frame = frameOf(3, 2, pattern(3, 2, 8, i));
        frame.left = static_cast<std::uint16_t>(i);
        frame.top = static_cast<std::uint16_t>(2 * i);
        frame.control = true;
        frame.delay = static_cast<std::uint16_t>(10 * (i + 1));
        frame.disposal = static_cast<std::uint8_t>(i + 1);
        frame.userInput = i == 1;
        frames.push_back(frame);
    }
    GkGifConverter converter(0);
    Feed feed(gktest::writeGif(gifFileOf(frames)));
    const auto decoded = Decode(converter, feed, 300);
    ASSERT_EQ(decoded.result, 1);
    ASSERT_EQ(converter.ImageCount(), 3);
    EXPECT_EQ(converter.ScreenInfo().extended, 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const GkGifFrameInfo& info = converter.FrameInfo()[i];
        EXPECT_EQ(info.left, i);
        EXPECT_EQ(info.top, 2 * i);
        EXPECT_EQ(info.width, 3);
        EXPECT_EQ(info.height, 2);
        EXPECT_EQ(info.delay, 10 * (i + 1));
        EXPECT_EQ(info.disposal, i + 1);
        EXPECT_EQ(info.userInput, i == 1 ? 1 : 0);
        EXPECT_EQ(info.transparentFlag, 0);
    }
}

TEST(GkGifConverterTest, TransparentIndexAppliesOnlyToTheFrameThatSetsIt)
{
    // Both frames use index 5; the first one's control extension makes it transparent.
    const std::vector<std::uint8_t> indexes = {5, 1, 5, 2};
    GifFrame transparent = frameOf(2, 2, indexes);
    transparent.control = true;
    transparent.transparent = true;
    transparent.transparentIndex = 5;
    GifFrame opaque = frameOf(2, 2, indexes);
    // The second frame has a control extension of its own that leaves transparency off, so the
    // setting of the first must not carry over.
    opaque.control = true;
    const GifFile file = gifFileOf({transparent, opaque});
    GkGifConverter converter(0);
    Feed feed(gktest::writeGif(file));
    const auto decoded = Decode(converter, feed);
    ASSERT_EQ(decoded.result, 1);
    ASSERT_EQ(decoded.images.size(), 2U);
    EXPECT_EQ(converter.FrameInfo()[0].transparentFlag, 1);
    EXPECT_EQ(converter.FrameInfo()[0].transparentIndex, 5);
    EXPECT_EQ(converter.FrameInfo()[1].transparentFlag, 0);

    const std::uint32_t five = colourOf(file.globalPalette, 5);
    // Index 5 becomes the value 1 instead of its colour 0x50A0FA. The image stores the same 1 in
    // its transparent field, which is how the see-through pixels can be told from the rest.
    const std::vector<std::uint32_t> first = {1, colourOf(file.globalPalette, 1), 1, colourOf(file.globalPalette, 2)};
    EXPECT_EQ(Pixels32(*decoded.images[0]), first);
    EXPECT_EQ(decoded.images[0]->flags & GkBitmap::kTransparent, GkBitmap::kTransparent);
    EXPECT_EQ(decoded.images[0]->transparent, 1U);
    const std::vector<std::uint32_t> second = {five, colourOf(file.globalPalette, 1), five,
                                               colourOf(file.globalPalette, 2)};
    EXPECT_EQ(Pixels32(*decoded.images[1]), second);
    EXPECT_EQ(decoded.images[1]->flags & GkBitmap::kTransparent, 0);
    EXPECT_EQ(decoded.images[1]->transparent, 0U);
}

TEST(GkGifConverterTest, DecodeStopsAtTheMaximumNumberOfImages)
{
    std::vector<GifFrame> frames;
    for (int i = 0; i < 5; ++i) {
        frames.push_back(frameOf(2, 2, pattern(2, 2, 8, i)));
    }
    GkGifConverter converter(0);
    Feed feed(gktest::writeGif(gifFileOf(frames)));
    const auto decoded = Decode(converter, feed, 2);
    EXPECT_EQ(decoded.result, 1);
    EXPECT_EQ(decoded.images.size(), 2U);
    // Stopping at the maximum is a success without kFinished: a result of 1 alone does not mean
    // that the file was read to its end.
    EXPECT_EQ(feed.States() & GkImageConverter::kFinished, 0);
    EXPECT_TRUE(feed.Errors().empty());
}

TEST(GkGifConverterTest, DamagedImageDataKeepOrDropTheImage)
{
    const GifFrame good = frameOf(4, 2, pattern(4, 2, 8, 3));
    // Codes of 4 bits (minimum size 3): clear 8, end 9.
    auto imageWithCodes = [](const std::vector<std::uint8_t>& codes, bool terminated) {
        // An image descriptor at 0, 0 of 4 x 2 pixels without a colour table of its own, followed
        // by the minimum code size 3.
        std::vector<std::uint8_t> out = {0x2C, 0, 0, 0, 0, 4, 0, 2, 0, 0, 3};
        std::vector<std::uint8_t> packed;
        for (std::size_t i = 0; i < codes.size(); i += 2) {
            // Two codes to a byte, the first in the low half: 8, 1, 2, 12, 3 become 18 C2 03. An
            // odd list ends in a zero half, which reads as one more code 0. Codes stay 4 bits wide
            // only while the table has fewer than 16 entries, which holds for the short lists used
            // here.
            packed.push_back(static_cast<std::uint8_t>(codes[i] | (i + 1 < codes.size() ? codes[i + 1] << 4 : 0)));
        }
        // All codes go into one sub-block, whose length byte allows at most 255 bytes.
        out.push_back(static_cast<std::uint8_t>(packed.size()));
        out.insert(out.end(), packed.begin(), packed.end());
        if (terminated) {
            out.push_back(0);
        }
        return out;
    };
    auto fileWith = [&](const std::vector<std::uint8_t>& image, bool goodImageAfter) {
        std::vector<std::uint8_t> bytes = gktest::writeGif(gifFileOf({}, "89a"));
        bytes.pop_back(); // the trailer
        bytes.insert(bytes.end(), image.begin(), image.end());
        if (goodImageAfter) {
            const std::vector<std::uint8_t> next = gktest::writeGif(gifFileOf({good}));
            // Skips the header and palette of the second file, so its image block follows
            // directly. Its own trailer comes along, which is why only the other branch adds one.
            bytes.insert(bytes.end(), next.begin() + 13 + 24, next.end());
        } else {
            bytes.push_back(0x3B);
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int result;
        std::vector<std::vector<std::uint8_t>> images;
        std::vector<std::string> errors;
    };
    const std::vector<std::uint8_t> goodBytes = good.indexes;
    // Rows not reached stay zero in an image that is kept. The last two cases both give 0 but
    // differ: data after the end code leave no image and no error text, while data that run out
    // leave the partial image for the caller and report an error. In that partial image the fifth
    // pixel is 0 either way, from the padding half or from the cleared buffer.
    const Case cases[] = {
        // Code 12 is not defined yet (the next free code is 10): the rows so far are kept and the
        // next image is read.
        {"undefined code",
         fileWith(imageWithCodes({8, 1, 2, 12, 3}, true), true),
         1,
         {{1, 2, 0, 0, 0, 0, 0, 0}, goodBytes},
         {kReadError}},
        {"sub-blocks end early",
         fileWith(imageWithCodes({8, 1, 2, 3}, true), true),
         1,
         {{1, 2, 3, 0, 0, 0, 0, 0}, goodBytes},
         {}},
        {"end code, then the terminator",
         fileWith(imageWithCodes({8, 1, 2, 9}, true), true),
         1,
         {{1, 2, 0, 0, 0, 0, 0, 0}, goodBytes},
         {}},
        // The end code comes early while data go on: the image is dropped and the decode ends.
        {"end code with data after it", fileWith(imageWithCodes({8, 1, 9, 2, 3, 4}, true), true), 0, {}, {}},
        {"data end inside the image",
         fileWith(imageWithCodes({8, 1, 2, 3, 4}, false), false),
         0,
         {{1, 2, 3, 4, 0, 0, 0, 0}},
         {kReadError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = c.bytes;
        // The case is recognised by its text, so both strings must change together. Without the
        // sub-block terminator, a trailer left in place would be read as the length of another
        // sub-block, 0x3B or 59 bytes.
        if (std::string(c.what) == "data end inside the image") {
            bytes.pop_back(); // no trailer either
        }
        GkGifConverter converter(0);
        Feed feed(bytes);
        const auto decoded = Decode(converter, feed, 100, false);
        EXPECT_EQ(decoded.result, c.result);
        // Must hold before the loop indexes decoded.images by the expected count.
        ASSERT_EQ(decoded.images.size(), c.images.size());
        for (std::size_t i = 0; i < c.images.size(); ++i) {
            EXPECT_EQ(Bytes(*decoded.images[i], 8), c.images[i]) << "image " << i;
        }
        EXPECT_EQ(feed.Errors(), c.errors);
    }
}

// A minimum code size of 12 or more would put the clear code beyond the code table.
TEST(GkGifConverterTest, MinimumCodeSizeBeyondTheTableDropsTheImage)
{
    // Size 11 puts the clear code at 2,048 and starts with codes of 12 bits, the widest that GIF
    // allows. Size 12 would put it at 4,096, one past the last 12-bit code.
    for (const std::uint8_t size : {std::uint8_t{11}, std::uint8_t{12}, std::uint8_t{255}}) {
        SCOPED_TRACE(static_cast<int>(size));
        GifFrame frame = frameOf(2, 1, {1, 2});
        // The writer gets at most 11 and the real size is patched in afterwards, so the three
        // files differ in that one byte only.
        frame.minCodeSize = std::min<std::uint8_t>(size, 11);
        std::vector<std::uint8_t> bytes = gktest::writeGif(gifFileOf({frame}));
        // The minimum code size follows the header, the colour table and the image descriptor.
        bytes[13 + 24 + 10] = size;
        gkconvtest::TraceLines traces;
        GkGifConverter converter(0);
        Feed feed(bytes);
        const auto decoded = Decode(converter, feed, 100, false);
        const std::string lines = traces.Take();
        if (size == 11) {
            EXPECT_EQ(decoded.result, 1);
            ASSERT_EQ(decoded.images.size(), 1U);
            EXPECT_EQ(Bytes(*decoded.images[0], 2), (std::vector<std::uint8_t>{1, 2}));
            EXPECT_EQ(lines, "");
        } else {
            EXPECT_EQ(decoded.result, 0);
            EXPECT_TRUE(decoded.images.empty());
            EXPECT_EQ(feed.Errors(), std::vector<std::string>{kReadError});
            // The refused size appears in the trace alone; the callback gets just the general read
            // error.
            EXPECT_NE(lines.find("GIF picture refused: minimum code size " + std::to_string(size)), std::string::npos)
                << lines;
        }
    }
}

TEST(GkGifConverterTest, AnAnimationEndsAtTheByteBound)
{
    // Frames of 1,024 x 2,048 take 8 MiB each at 32 bits: two fit into the 16 MiB, a third does not.
    const GifFrame big = frameOf(1024, 2048, std::vector<std::uint8_t>(std::size_t{1024} * 2048, 3));
    const std::vector<std::uint8_t> one = gktest::writeGif(gifFileOf({big}));
    // The image (descriptor and data) between the header with its colour table and the trailer.
    const std::vector<std::uint8_t> image(one.begin() + 13 + 24, one.end() - 1);
    std::vector<std::uint8_t> bytes(one.begin(), one.begin() + 13 + 24);
    for (int i = 0; i < 3; ++i) {
        bytes.insert(bytes.end(), image.begin(), image.end());
    }
    bytes.push_back(0x3B);
    gkconvtest::TraceLines traces;
    GkGifConverter converter(0);
    Feed feed(bytes);
    const auto decoded = Decode(converter, feed, 300, false);
    // The frames before the bound are kept and the result is still 1; only the absent kFinished
    // shows that the animation was cut short.
    EXPECT_EQ(decoded.result, 1);
    EXPECT_EQ(decoded.images.size(), 2U);
    EXPECT_EQ(feed.States() & GkImageConverter::kFinished, 0);
    const std::string lines = traces.Take();
    // 3 x 1,024 x 2,048 x 4 = 25,165,824: the sum includes the refused frame, and it counts 4
    // bytes a pixel although this decode is never converted.
    EXPECT_NE(lines.find("GIF picture refused: image bytes 25165824"), std::string::npos) << lines;
}

TEST(GkGifConverterTest, ImagesTheCallerDoesNotTakeAreReleasedWithTheConverter)
{
    std::vector<GifFrame> frames = {frameOf(2, 2, pattern(2, 2, 8)), frameOf(2, 2, pattern(2, 2, 8, 1))};
    Feed feed(gktest::writeGif(gifFileOf(frames)));
    // Attached by hand, because Decode would take every image and leave none to the converter.
    gkconvtest::AttachedFeed() = &feed;
    // Declared outside the block, so that the image taken outlives the converter it came from.
    gkconvtest::Image first;
    {
        GkGifConverter converter(0);
        converter.SetOutputFormat(nullptr, GkImageConverter::kColourCode32, false);
        converter.SetDataCallback(gkconvtest::FeedCallback);
        ASSERT_EQ(converter.DecodeImages(100), 1);
        converter.ConvertImages();
        first.reset(converter.GetImage(0));
        // Two images have the indexes 0 and 1; an index past the end or below zero gives null and
        // takes nothing.
        EXPECT_EQ(converter.GetImage(2), nullptr);
        EXPECT_EQ(converter.GetImage(-1), nullptr);
    }
    // The second image went with the converter (the leak check would tell); the first is ours.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 2);
}

} // namespace
