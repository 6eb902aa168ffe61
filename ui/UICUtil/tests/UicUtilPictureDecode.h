#pragma once
// Decoding a picture file's bytes with the GUI kit's own converters (the ones the UI draws
// with), into 0x00RRGGBB pixels, for tests of the pictures the build generates.
// Thread: the test thread.
#include "gui_kit/core/GkRectangle.h"
#include "gui_kit/image/GkGifConverter.h"
#include "gui_kit/image/GkPngConverter.h"
#include "gui_kit/screen/L32Screen.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace uicutiltest {

struct DecodedPicture {
    bool decoded = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
};

struct PictureFeed {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t at = 0;
};

inline PictureFeed& pictureFeed()
{
    static PictureFeed feed;
    return feed;
}

inline int feedPictureBytes(std::uint16_t, std::uint16_t state, GkImageConverter* converter)
{
    PictureFeed& feed = pictureFeed();
    if ((state & GkImageConverter::kMoreData) == 0 || feed.at >= feed.bytes->size()) {
        return 0;
    }
    feed.at += converter->PutData(feed.bytes->data() + feed.at, feed.bytes->size() - feed.at);
    return 1;
}

// The first image of a "png" or "gif" file at 32 bits; not decoded when the converter refuses it.
inline DecodedPicture decodePicture(const std::string& type, const std::vector<std::uint8_t>& bytes)
{
    std::unique_ptr<GkImageConverter> converter;
    if (type == "png") {
        converter = std::make_unique<GkPngConverter>(1);
    } else if (type == "gif") {
        converter = std::make_unique<GkGifConverter>(1);
    } else {
        return {};
    }
    pictureFeed() = PictureFeed{&bytes, 0};
    converter->SetOutputFormat(nullptr, GkImageConverter::kColourCode32, false);
    converter->SetDataCallback(feedPictureBytes);
    DecodedPicture picture;
    if (converter->DecodeImages(1) != 1 || converter->ImageCount() < 1) {
        return picture;
    }
    converter->ConvertImages();
    GkBitmap* image = converter->GetImage(0);
    if (image == nullptr || image->bitsPerPixel != 32) {
        return picture;
    }
    picture.decoded = true;
    picture.width = image->width;
    picture.height = image->height;
    picture.pixels.resize(static_cast<std::size_t>(image->width) * image->height);
    std::memcpy(picture.pixels.data(), image->data, picture.pixels.size() * 4);
    // The converter's images are released through a screen, record and pixel buffer.
    static L32Screen releaser(GkRectangle(0, 0, 3, 0));
    releaser.DestroyBitmap(image);
    return picture;
}

} // namespace uicutiltest
