#pragma once
// What the fuzz targets of the picture converters share: the input handed to a converter through
// its data callback in pieces of pseudo-random sizes (from 1 byte to more than the ring buffer
// takes, drawn from a hash of the input, so that a saved input runs the same way again), decoded,
// converted to 32 bits when the decode succeeded, and every image taken, read whole (the
// sanitizers see a buffer shorter than width x height pixels) and released as the UI releases it.
// Thread: the fuzzer's.
#include "fuzz/common/FuzzEnvironment.h"
#include "gui_kit/image/GkImageConverter.h"
#include "gui_kit/screen/L32Screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace kvdfuzz {

class PictureFeed {
public:
    PictureFeed(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size)
    {
        // A hash of the whole input (each byte mixed in, then multiplied by a large odd constant)
        // seeds the piece sizes, so the same input always cuts into the same pieces.
        std::uint64_t hash = 1469598103934665603ULL;
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ data[i]) * 1099511628211ULL;
        }
        m_random = hash | 1;
    }

    // A number from the input's hash, for the target's own choices.
    std::uint32_t Next()
    {
        m_random ^= m_random << 13;
        m_random ^= m_random >> 7;
        m_random ^= m_random << 17;
        return static_cast<std::uint32_t>(m_random >> 16);
    }

    // Decodes at most `maximum` images and converts them when the decode succeeded; answers the
    // decode's result. The images stay with the converter until Take.
    int Decode(GkImageConverter& converter, int maximum)
    {
        Current() = this;
        converter.SetOutputFormat(nullptr, GkImageConverter::kColourCode32, false);
        converter.SetDataCallback(&PictureFeed::Callback);
        const int result = converter.DecodeImages(maximum);
        const std::size_t textLength = strnlen(converter.ErrorText(), GkImageConverter::kErrorTextSize);
        if (textLength >= GkImageConverter::kErrorTextSize) {
            reportFinding("the error text has no terminating zero");
        }
        if (result != 0 && result != 1) {
            reportFinding("DecodeImages answered " + std::to_string(result));
        }
        if (result == 1) {
            converter.ConvertImages();
        }
        Current() = nullptr;
        return result;
    }

    // Image `index`, which must be converted to 32 bits at the width and height given, read
    // whole and released.
    static void CheckImage(GkImageConverter& converter, int index, std::uint32_t width, std::uint32_t height)
    {
        GkBitmap* image = converter.GetImage(index);
        if (image == nullptr) {
            reportFinding("image " + std::to_string(index) + " below the image count is missing");
        }
        if (image->width != width || image->height != height) {
            reportFinding("image " + std::to_string(index) + " is " + std::to_string(image->width) + " x " +
                          std::to_string(image->height) + ", its header says " + std::to_string(width) + " x " +
                          std::to_string(height));
        }
        if (image->bitsPerPixel != 32) {
            reportFinding("image " + std::to_string(index) + " has " + std::to_string(image->bitsPerPixel) +
                          " bits per pixel after the conversion to 32");
        }
        const std::size_t pixels = std::size_t{image->width} * image->height;
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < pixels; ++i) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, static_cast<const std::uint8_t*>(image->data) + i * 4, 4);
            sum += pixel;
        }
        Sink() = sum;
        Screen().DestroyBitmap(image);
    }

private:
    static PictureFeed*& Current()
    {
        static PictureFeed* feed = nullptr;
        return feed;
    }
    static L32Screen& Screen()
    {
        static L32Screen screen(GkRectangle(0, 0, 3, 0));
        return screen;
    }
    static volatile std::uint32_t& Sink()
    {
        static volatile std::uint32_t sink = 0;
        return sink;
    }

    static int Callback(std::uint16_t, std::uint16_t state, GkImageConverter* converter)
    {
        PictureFeed& feed = *Current();
        if ((state & GkImageConverter::kMoreData) == 0 || feed.m_at >= feed.m_size) {
            return 0;
        }
        // Mostly small pieces; now and then more than the ring buffer has room for.
        const std::uint32_t draw = feed.Next();
        std::size_t piece = (draw & 3) == 0 ? 1 + draw % 2000 : 1 + draw % 64;
        piece = std::min(piece, feed.m_size - feed.m_at);
        const std::uint16_t taken = converter->PutData(feed.m_data + feed.m_at, piece);
        if (taken > piece || taken > GkImageConverter::kRingSize - 1) {
            reportFinding("PutData took " + std::to_string(taken) + " of " + std::to_string(piece) + " bytes");
        }
        feed.m_at += taken;
        return 1;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    std::uint64_t m_random;
};

} // namespace kvdfuzz
