#pragma once
// Feeding a picture's bytes to a converter through its data callback, in pieces of a chosen
// size, recording what the converter reports; and taking the decoded images, which belong to the
// test once taken and are released through the screen.
#include "gui_kit/image/GkImageConverter.h"
#include "gui_kit/screen/L32Screen.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gkconvtest {

// One report of the converter to the data callback (a call without kMoreData).
struct Report {
    std::uint16_t state;
    std::string errorText;
};

// The bytes and the feed's record. One feed is attached at a time.
struct Feed {
    explicit Feed(std::vector<std::uint8_t> file = {}, std::size_t pieces = 0) : bytes(std::move(file)), piece(pieces)
    {
    }

    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    // The most bytes handed over per request; 0: what PutData takes.
    std::size_t piece = 0;
    int requests = 0;
    std::vector<Report> reports;

    // The error texts reported, in order.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> texts;
        std::string last;
        for (const Report& report : reports) {
            if ((report.state & GkImageConverter::kFailed) != 0 && report.errorText != last) {
                texts.push_back(report.errorText);
                last = report.errorText;
            }
        }
        return texts;
    }
    // Every state bit reported.
    std::uint16_t States() const
    {
        std::uint16_t bits = 0;
        for (const Report& report : reports) {
            bits |= report.state;
        }
        return bits;
    }
};

inline Feed*& AttachedFeed()
{
    static Feed* feed = nullptr;
    return feed;
}

inline int FeedCallback(std::uint16_t /*id*/, std::uint16_t state, GkImageConverter* converter)
{
    Feed& feed = *AttachedFeed();
    if ((state & GkImageConverter::kMoreData) == 0) {
        feed.reports.push_back({state, converter->ErrorText()});
        return 0;
    }
    ++feed.requests;
    if (feed.at >= feed.bytes.size()) {
        return 0;
    }
    std::size_t n = feed.bytes.size() - feed.at;
    if (feed.piece != 0 && n > feed.piece) {
        n = feed.piece;
    }
    feed.at += converter->PutData(feed.bytes.data() + feed.at, n);
    return 1;
}

// The kit's Error traces while it lives, as console lines (the console writer stamps its lines
// through the operating-system services, which it installs for its life).
class TraceLines {
public:
    TraceLines() : m_services(Install()), m_capture(kvdtest::TraceController::console) {}
    ~TraceLines() { OSSI::IOSServiceMGR::deleteInstance(); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    std::string Take() { return m_capture.take(); }

private:
    static bool Install()
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        return true;
    }

    bool m_services;
    kvdtest::TraceCapture m_capture;
};

struct BitmapRelease {
    void operator()(GkBitmap* bitmap) const
    {
        // The base screen's release: record and pixel buffer.
        static L32Screen screen(GkRectangle(0, 0, 3, 0));
        screen.DestroyBitmap(bitmap);
    }
};
using Image = std::unique_ptr<GkBitmap, BitmapRelease>;

// What a decode gave: its result and the images taken from the converter.
struct Decoded {
    int result = 0;
    std::vector<Image> images;
};

// Decodes the feed's bytes at 32-bit output, converts when the decode succeeded and `convert`
// is set, and takes every image.
inline Decoded Decode(GkImageConverter& converter, Feed& feed, int maximum = 100, bool convert = true,
                      std::uint16_t colourCode = GkImageConverter::kColourCode32)
{
    AttachedFeed() = &feed;
    converter.SetOutputFormat(nullptr, colourCode, false);
    converter.SetDataCallback(FeedCallback);
    Decoded decoded;
    decoded.result = converter.DecodeImages(maximum);
    if (decoded.result == 1 && convert) {
        converter.ConvertImages();
    }
    for (int i = 0; i < converter.ImageCount(); ++i) {
        decoded.images.emplace_back(converter.GetImage(i));
    }
    return decoded;
}

// The pixels of a 32-bit image, row after row.
inline std::vector<std::uint32_t> Pixels32(const GkBitmap& image)
{
    std::vector<std::uint32_t> pixels(std::size_t{image.width} * image.height);
    if (!pixels.empty()) {
        std::memcpy(pixels.data(), image.data, pixels.size() * 4);
    }
    return pixels;
}

// The decoded bytes of an image that was not converted.
inline std::vector<std::uint8_t> Bytes(const GkBitmap& image, std::size_t count)
{
    const auto* data = static_cast<const std::uint8_t*>(image.data);
    return {data, data + count};
}

} // namespace gkconvtest
