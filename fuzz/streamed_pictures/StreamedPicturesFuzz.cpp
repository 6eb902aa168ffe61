// Fuzz target: a picture of a skin or a help page (from the factory data, a picture archive or a
// memory stick) through the UI's streamed bitmap provider: a tagged image in memory, or a BMP, GIF
// or PNG stream, read by a plain provider or by a loadable one through the bitmap stream factory
// (an animated GIF then is read twice: two frames first, all of them after the first step), then
// animated, scrubbed, paused and drawn.
//
// Input: byte 0 chooses the way: bits 0-1 memory (the rest is a tagged image, "bmp", "gif",
// "png" or "raw" and its bytes), or a stream of type bmp, gif or png (the rest is the file);
// bit 2 a loadable provider; bits 3-7 the ticks of the window timer to run (0 to 31). The scrub
// move comes from the input's hash.
//
// Checks: no sanitizer report and no assertion; every picture handed out is read whole (32 bits
// for the decoded forms and the canvas, its width x height pixels); the frame shown is one of the
// frames; drawing stays on the screen.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/IUIFBitmapCB.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSpTypes[4] = {nullptr, "bmp", "gif", "png"};

// Reads the input's picture in the blocks asked for.
class SpReader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
public:
    SpReader(const char* type, const std::uint8_t* data, std::size_t size) : m_type(type), m_data(data), m_size(size) {}
    std::uint32_t getSize() override { return static_cast<std::uint32_t>(m_size); }
    const char* getType() override { return m_type; }
    bool read(void* buffer, std::uint32_t count) override
    {
        if (m_at >= m_size) {
            return false;
        }
        const std::size_t n = std::min<std::size_t>(count, m_size - m_at);
        std::memcpy(buffer, m_data + m_at, n);
        m_at += n;
        return true;
    }

private:
    const char* m_type;
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// "picture" is the input; every other name (the hourglass and the play and pause pictures) is
// missing and gets the placeholder.
class SpFactory : public UIF::IUIFBitmapStreamFactory {
public:
    UIF::CUIFValueModel* createLanguageModel() override { return nullptr; }
    UIF::CUIFValueModel* createThemeModel() override { return nullptr; }
    UIF::CUIFValueModel* createTextureModel() override { return nullptr; }
    const char* getMissingBitmap(const std::string&, int& size) override
    {
        // A raw 2 x 2 picture of 32 bits.
        static const char placeholder[] = "raw\x00\x20\x02\x00\x02\x00\x00\x00\x00\x00"
                                          "\x11\x22\x33\x00\x44\x55\x66\x00\x77\x88\x99\x00\xAA\xBB\xCC\x00";
        size = static_cast<int>(sizeof placeholder - 1);
        return placeholder;
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string& name) override
    {
        if (name != "picture" || type == nullptr) {
            return nullptr;
        }
        return new SpReader(type, data, size);
    }
    bool bitmapExists(const std::string& name) override { return name == "picture"; }
    void setLanguage(const std::string&) override {}

    const char* type = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

class SpSubscriber : public UIF::IUIFBitmapCB {};

struct SpKit {
    SpKit() : screen(GkRectangle(0, 0, 479, 271)), manager(GkRectangle(0, 0, 479, 271))
    {
        GkThing::SetScreen(&screen);
        GkThing::SetMessageQueue(&queue);
        GkThing::SetPresentationManager(&manager);
        thing = new GkThing(GkRectangle(10, 10, 209, 109), 7, GkThing::kFrameNone);
        manager.Add(thing, false);
        UIF::IUIFBitmapStreamFactory::setInstance(&factory);
    }
    L32Screen screen;
    GkMessageQueue queue;
    GkPresentationManager manager;
    GkThing* thing = nullptr;
    SpFactory factory;
};

SpKit* s_spKit = nullptr;
volatile std::uint32_t s_spSink = 0;

void spRead(const GkBitmap* bitmap, bool decoded)
{
    if (bitmap == nullptr) {
        return;
    }
    if (decoded && bitmap->bitsPerPixel != 32) {
        kvdfuzz::reportFinding("a decoded picture has " + std::to_string(bitmap->bitsPerPixel) + " bits per pixel");
    }
    const std::size_t bytes = std::size_t{bitmap->width} * bitmap->height * (bitmap->bitsPerPixel / 8U);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        sum += static_cast<const std::uint8_t*>(bitmap->data)[i];
    }
    s_spSink = sum;
}

void spCheck(UIF::CUIFStreamedBitmapProvider& provider)
{
    const auto& frames = provider.getFrames();
    if (!frames.empty() && static_cast<std::size_t>(provider.getCurrentFrame()) >= frames.size()) {
        kvdfuzz::reportFinding("frame " + std::to_string(provider.getCurrentFrame()) + " shown of " +
                               std::to_string(frames.size()));
    }
    for (const auto& frame : frames) {
        if (frame.bitmap == nullptr) {
            kvdfuzz::reportFinding("a frame without a picture");
        }
        spRead(frame.bitmap, false);
    }
    // Frames are handed out as they are; the canvas and still pictures are 32-bit.
    const GkBitmap* bitmap = provider.getBitmap();
    const bool isFrame =
        std::any_of(frames.begin(), frames.end(), [bitmap](const auto& frame) { return frame.bitmap == bitmap; });
    spRead(bitmap, !isFrame);
}

void spPump(GkMessageQueue& queue)
{
    while (queue.PendingCount() != 0) {
        GkMessage message;
        queue.Receive(message);
        if (message.target != nullptr) {
            message.target->Message(message);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    static SpKit kit;
    s_spKit = &kit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    SpKit& kit = *s_spKit;
    const std::uint8_t way = data[0];
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    const char* type = kSpTypes[way & 0x03];
    const bool loadable = (way & 0x04) != 0;
    const int ticks = way >> 3;
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ULL;
    }

    kit.factory.type = type;
    kit.factory.data = body;
    kit.factory.size = length;
    UIF::CUIFStreamedBitmapProvider* provider = nullptr;
    if (loadable) {
        provider = new UIF::CUIFLoadableBitmapProvider("picture");
    } else {
        provider = new UIF::CUIFStreamedBitmapProvider;
    }
    provider->addRef();
    provider->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
    if (type == nullptr) {
        provider->setImageData(body, static_cast<unsigned>(length));
    } else if (!loadable) {
        provider->decodeStream(new SpReader(type, body, length));
    }
    spCheck(*provider);

    SpSubscriber subscriber;
    subscriber.subscribe(provider);
    for (int tick = 0; tick < ticks; ++tick) {
        kit.queue.TimerTick();
        spPump(kit.queue);
        // A widget draws again and subscribes anew after a change.
        spCheck(*provider);
        subscriber.subscribe(provider);
    }
    subscriber.scrub(nullptr, true, static_cast<int>(hash % 401) - 200);
    subscriber.scrub(nullptr, false, static_cast<int>(hash >> 16 & 0x3FF));
    spCheck(*provider);
    // Paused (when it played), so that drawing does not wait.
    subscriber.togglePlay(nullptr);
    if (provider->isPlaying()) {
        subscriber.togglePlay(nullptr);
    }

    kit.screen.Invalidate(kit.manager.RealRect());
    kit.thing->BeginDraw();
    GkRectangle remaining = kit.thing->ClientRect();
    provider->draw(kit.thing, UIF::CUIFPlacement(), static_cast<int>(hash >> 32 & 0x03), kit.thing->ClientRect(),
                   &remaining);
    kit.thing->EndDraw();

    subscriber.unsubscribe(nullptr);
    provider->release();
    spPump(kit.queue);
    kit.factory.type = nullptr;
    return 0;
}
