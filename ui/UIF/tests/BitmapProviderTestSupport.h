#pragma once
// For the picture providers' tests: a stream reader over bytes, a bitmap stream factory with
// pictures by name, a subscriber that counts, solid-coloured GIF animations, and a fixture with a
// headless kit that leaves the providers' process-wide state as it found it.
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkGifFile.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/looks/IUIFBitmapCB.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace uiftest {

// Reads the bytes in the blocks asked for; counts the reads.
class BpStreamReader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
public:
    BpStreamReader(std::string type, std::vector<std::uint8_t> bytes)
        : m_type(std::move(type)), m_bytes(std::move(bytes))
    {
    }

    std::uint32_t getSize() override { return static_cast<std::uint32_t>(m_bytes.size()); }
    const char* getType() override { return m_type.c_str(); }
    bool read(void* buffer, std::uint32_t count) override
    {
        if (m_position >= m_bytes.size()) {
            return false;
        }
        const std::size_t n = std::min<std::size_t>(count, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return true;
    }

private:
    std::string m_type;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

// Pictures by name, read as streams; a placeholder (tagged) for the names it does not have when
// one is set. Installs itself for its life.
class BpFactory : public UIF::IUIFBitmapStreamFactory {
public:
    BpFactory() { setInstance(this); }
    ~BpFactory() override { setInstance(nullptr); }

    void add(const std::string& name, const std::string& type, std::vector<std::uint8_t> bytes)
    {
        m_pictures[name] = {type, std::move(bytes)};
    }
    void setMissing(std::vector<std::uint8_t> tagged) { m_missing = std::move(tagged); }
    int opens(const std::string& name) const
    {
        const auto it = m_opens.find(name);
        return it == m_opens.end() ? 0 : it->second;
    }

    UIF::CUIFValueModel* createLanguageModel() override { return nullptr; }
    UIF::CUIFValueModel* createThemeModel() override { return nullptr; }
    UIF::CUIFValueModel* createTextureModel() override { return nullptr; }
    const char* getMissingBitmap(const std::string&, int& size) override
    {
        size = static_cast<int>(m_missing.size());
        return m_missing.empty() ? nullptr : reinterpret_cast<const char*>(m_missing.data());
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string& name) override
    {
        ++m_opens[name];
        const auto it = m_pictures.find(name);
        if (it == m_pictures.end()) {
            return nullptr;
        }
        return new BpStreamReader(it->second.first, it->second.second);
    }
    bool bitmapExists(const std::string& name) override { return m_pictures.count(name) != 0; }
    void setLanguage(const std::string&) override {}

private:
    std::map<std::string, std::pair<std::string, std::vector<std::uint8_t>>> m_pictures;
    std::map<std::string, int> m_opens;
    std::vector<std::uint8_t> m_missing;
};

class BpSubscriber : public UIF::IUIFBitmapCB {
public:
    void onBitmapChanged(UIF::IUIFBitmapProvider*) override { ++changes; }
    bool allowsPlayPause(UIF::IUIFBitmapProvider*) override { return allows; }

    int changes = 0;
    bool allows = true;
};

// One solid-coloured frame of a GIF: palette index `index` over the whole image.
inline gktest::GifFrame bpGifFrame(std::uint16_t width, std::uint16_t height, std::uint8_t index,
                                   std::uint16_t delay = 10, std::uint8_t disposal = 1, std::uint16_t left = 0,
                                   std::uint16_t top = 0)
{
    gktest::GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indexes.assign(std::size_t{width} * height, index);
    frame.control = true;
    frame.delay = delay;
    frame.disposal = disposal;
    return frame;
}

// The palette of the animations: index i is the colour bpColour(i).
constexpr std::uint32_t kBpColours[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080};

inline gktest::GifFile bpGif(std::uint16_t width, std::uint16_t height, std::vector<gktest::GifFrame> frames,
                             const std::string& version = "89a")
{
    gktest::GifFile file;
    file.version = version;
    file.width = width;
    file.height = height;
    for (std::uint32_t colour : kBpColours) {
        file.globalPalette.push_back(static_cast<std::uint8_t>(colour >> 16));
        file.globalPalette.push_back(static_cast<std::uint8_t>(colour >> 8));
        file.globalPalette.push_back(static_cast<std::uint8_t>(colour));
    }
    file.frames = std::move(frames);
    return file;
}

// A tagged 32-bit raw picture of one colour.
inline std::vector<std::uint8_t> bpRaw32(std::uint16_t width, std::uint16_t height, std::uint32_t colour)
{
    std::vector<std::uint8_t> bytes = {'r',
                                       'a',
                                       'w',
                                       0,
                                       32,
                                       static_cast<std::uint8_t>(width),
                                       static_cast<std::uint8_t>(width >> 8),
                                       static_cast<std::uint8_t>(height),
                                       static_cast<std::uint8_t>(height >> 8),
                                       0,
                                       0,
                                       0,
                                       0};
    for (std::size_t i = 0; i < std::size_t{width} * height; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(colour >> shift));
        }
    }
    return bytes;
}

inline std::uint32_t bpPixel(const GkBitmap* bitmap, int x, int y)
{
    return static_cast<const std::uint32_t*>(bitmap->data)[static_cast<std::size_t>(y) * bitmap->width + x] &
           0x00FFFFFF;
}

// A headless kit; at the end the providers' pictures are dropped and the redraw they asked for
// is drawn, so that no test leaves decoded pictures or a pending redraw to the next.
class BpKitTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        m_session = std::make_unique<gktest::KitSession>();
        m_baseTotal = UIF::CUIFLoadableBitmapProvider::getTotalBytes();
    }
    void TearDown() override
    {
        UIF::CUIFLoadableBitmapProvider::unloadAll();
        UIF::CUIFWidget::flushDeferredRedraw();
        m_session.reset();
        ServicesTest::TearDown();
    }

    gktest::KitSession& session() { return *m_session; }

    // Ticks of the window timer, each followed by the delivery of the timer messages.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            session().Queue().TimerTick();
            while (session().Queue().PendingCount() != 0) {
                GkMessage message;
                session().Queue().Receive(message);
                if (message.target != nullptr) {
                    message.target->Message(message);
                }
            }
        }
    }

    // A visible thing on the screen to draw into.
    GkThing* addThing(const GkRectangle& rect)
    {
        auto* thing = new GkThing(rect, 7, GkThing::kFrameNone);
        session().Manager().Add(thing, false);
        return thing;
    }

    std::uint32_t m_baseTotal = 0;

private:
    std::unique_ptr<gktest::KitSession> m_session;
};

} // namespace uiftest
