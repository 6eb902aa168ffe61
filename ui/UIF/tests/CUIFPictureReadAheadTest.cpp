// Pictures decoded ahead on a thread of their own: the first drawing takes the decoding only when
// the factory's stream still holds the bytes decoded, and gets the pixels a decoding would give.
#include "ui/UIF/looks/CUIFPictureReadAhead.h"

#include "gui_kit/testsupport/GkPng.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/tests/BitmapProviderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using UIF::CUIFLoadableBitmapProvider;
using UIF::CUIFPictureReadAhead;

// The bytes of a PNG of width x height pixels whose colours change from pixel to pixel.
std::vector<std::uint8_t> raPng(int width, int height, std::uint32_t seed)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The mask keeps 24 bits, so the top byte stays zero. The seed fixes the picture: pixel 0
        // is the seed itself, so seeds 2 and 3 differ from the first pixel on.
        pixels[i] = static_cast<std::uint32_t>((i * 2654435761U + seed) & 0x00FFFFFFU);
    }
    // The seed is part of the file name, so pictures of different seeds do not share a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kvd-read-ahead-" + std::to_string(seed) + ".png");
    EXPECT_TRUE(gktest::writePng(path.string(), pixels.data(), width, height, width));
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// The picture's 32-bit pixels.
std::vector<std::uint32_t> raPixels(const GkBitmap* bitmap)
{
    // Two empty answers compare equal, so callers check the bitmap for null before they compare
    // pixels.
    if (bitmap == nullptr || bitmap->bitsPerPixel != 32) {
        return {};
    }
    const auto* data = static_cast<const std::uint32_t*>(bitmap->data);
    // The rows are read as one run of width x height words, with no padding between them.
    return std::vector<std::uint32_t>(data, data + std::size_t{bitmap->width} * bitmap->height);
}

class PictureReadAheadTest : public uiftest::BpKitTest {
protected:
    // Decodings left by a test are discarded first, while the base fixture is still set up and the
    // factory member still exists.
    void TearDown() override
    {
        CUIFPictureReadAhead::discardAll();
        uiftest::BpKitTest::TearDown();
    }
    uiftest::BpFactory factory;
};

TEST_F(PictureReadAheadTest, TheFirstDrawingTakesThePictureDecodedAheadWithTheSamePixels)
{
    const std::vector<std::uint8_t> png = raPng(97, 61, 1);
    // The same bytes go under two names: "panel" is read ahead, and "same" is decoded on demand as
    // the reference.
    factory.add("panel", "png", png);
    factory.add("same", "png", png);
    CUIFPictureReadAhead::start("panel");
    EXPECT_TRUE(CUIFPictureReadAhead::holds("panel"));
    // The count is checked with no waiting, so the stream must have been opened by the time
    // start() returns.
    EXPECT_EQ(factory.opens("panel"), 1);

    CUIFLoadableBitmapProvider* ahead = CUIFLoadableBitmapProvider::getProvider("panel");
    ahead->addRef();
    // The index is set after the decoding has started, so the transparent colour must still reach
    // a picture that was decoded without knowing it.
    ahead->setTransparentIndex(0xFF);
    CUIFLoadableBitmapProvider* decoded = CUIFLoadableBitmapProvider::getProvider("same");
    decoded->addRef();
    decoded->setTransparentIndex(0xFF);
    const GkBitmap* taken = ahead->getBitmap();
    const GkBitmap* plain = decoded->getBitmap();
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(plain, nullptr);
    // Taking the decoding removes it from the read-ahead store.
    EXPECT_FALSE(CUIFPictureReadAhead::holds("panel"));
    EXPECT_EQ(taken->width, 97);
    EXPECT_EQ(taken->height, 61);
    EXPECT_EQ(taken->flags, plain->flags);
    EXPECT_EQ(taken->transparent, plain->transparent);
    EXPECT_EQ(raPixels(taken), raPixels(plain));
    // Both pictures count in full, also the one taken over: 2 x 97 x 61 x 4 = 47336 bytes above
    // the base.
    EXPECT_EQ(CUIFLoadableBitmapProvider::getTotalBytes(), m_baseTotal + 2 * 97 * 61 * 4);
    // Unloaded, it is decoded from its stream as any picture.
    ahead->unload();
    // The decoding ahead was used up by the first drawing, so this call has to read the stream
    // again.
    ASSERT_NE(ahead->getBitmap(), nullptr);
    EXPECT_EQ(raPixels(ahead->getBitmap()), raPixels(plain));
    ahead->release();
    decoded->release();
}

TEST_F(PictureReadAheadTest, APictureWhoseSourceChangedMeanwhileIsDecodedFromTheNewOne)
{
    factory.add("panel", "png", raPng(40, 30, 2));
    CUIFPictureReadAhead::start("panel");
    // A skin that comes later holds another picture of the name.
    const std::vector<std::uint8_t> skin = raPng(40, 30, 3);
    // Both pictures are 40 x 30, so the size cannot tell them apart and only the stream's bytes
    // can.
    factory.add("panel", "png", skin);
    factory.add("skin", "png", skin);

    CUIFLoadableBitmapProvider* ahead = CUIFLoadableBitmapProvider::getProvider("panel");
    ahead->addRef();
    CUIFLoadableBitmapProvider* fresh = CUIFLoadableBitmapProvider::getProvider("skin");
    fresh->addRef();
    ASSERT_NE(ahead->getBitmap(), nullptr);
    ASSERT_NE(fresh->getBitmap(), nullptr);
    // The outdated decoding is dropped as well, not kept for a later drawing.
    EXPECT_FALSE(CUIFPictureReadAhead::holds("panel"));
    EXPECT_EQ(raPixels(ahead->getBitmap()), raPixels(fresh->getBitmap()));
    ahead->release();
    fresh->release();
}

TEST_F(PictureReadAheadTest, OnlyPngPicturesThatTheFactoryFindsAreReadAheadAndTheRestIsFreed)
{
    factory.add("still", "png", raPng(8, 8, 4));
    factory.add("other", "png", raPng(8, 8, 5));
    // The factory finds this one, so it is the type "bmp" that keeps it from being read ahead.
    factory.add("bitmap", "bmp", std::vector<std::uint8_t>(64, 0));
    CUIFPictureReadAhead::start("bitmap");
    CUIFPictureReadAhead::start("nowhere");
    CUIFPictureReadAhead::start("");
    EXPECT_FALSE(CUIFPictureReadAhead::holds("bitmap"));
    EXPECT_FALSE(CUIFPictureReadAhead::holds("nowhere"));
    CUIFPictureReadAhead::start("still");
    // The second start finds the name already held and does not open the stream again.
    CUIFPictureReadAhead::start("still");
    CUIFPictureReadAhead::start("other");
    EXPECT_EQ(factory.opens("still"), 1) << "a name is read ahead once";
    EXPECT_TRUE(CUIFPictureReadAhead::holds("other"));
    // Never drawn: the decodings are waited for and freed (the leak check sees any left).
    CUIFPictureReadAhead::discardAll();
    EXPECT_FALSE(CUIFPictureReadAhead::holds("still"));
    EXPECT_FALSE(CUIFPictureReadAhead::holds("other"));
}

} // namespace
