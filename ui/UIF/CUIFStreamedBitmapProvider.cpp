/*
 * Keeps a pointer to image data beside a bitmap, a transparent colour and animation frames, and
 * answers the provider calls from these fields. New data, both decode calls and destruction go
 * through unloadBitmap, which resets the data and the frame index. Timer messages reach step
 * through the nested thing. Decoding and encoding yield false or null here, so callers must accept
 * both.
 */
#include "ui/UIF/CUIFStreamedBitmapProvider.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "ui/UIF/CUIFColor.h"
#include "ui/UIF/IUIFBitmapCB.h"

namespace UIF {

// Holds the provider by plain pointer without counting it, so it must not outlive the provider.
class CUIFStreamedBitmapProvider::CAnimation : public GkThing {
public:
    explicit CAnimation(CUIFStreamedBitmapProvider* provider)
        : GkThing(0, 1)
        , m_provider(provider)
    {
    }

    // The timer steps the provider; every message goes on to the thing as well.
    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == GkMessage::kTimer && message.data == kAnimationTimer) {
            m_provider->step();
        }
        return GkThing::Message(message);
    }

private:
    CUIFStreamedBitmapProvider* m_provider;
};

CUIFStreamedBitmapProvider::CUIFStreamedBitmapProvider() = default;

CUIFStreamedBitmapProvider::~CUIFStreamedBitmapProvider()
{
    unloadBitmap();
}

void CUIFStreamedBitmapProvider::setImageData(const void* data, unsigned size)
{
    // Has to come first, as it clears the two fields set below. The bytes are not copied: the
    // caller keeps them alive while they are set.
    unloadBitmap();
    m_imageData = static_cast<const std::uint8_t*>(data);
    m_imageSize = size;
}

bool CUIFStreamedBitmapProvider::decodeImage(const void*, unsigned)
{
    unloadBitmap();
    return false;
}

bool CUIFStreamedBitmapProvider::decodeStream(IStreamReader* reader)
{
    unloadBitmap();
    // The call owns the reader even though it returns false; the caller must not touch it
    // afterwards.
    delete reader;
    return false;
}

// Two values are translated, the rest stored unchanged: 0xFF becomes kWhite, 0xE0 the value of
// CUIFColor(255, 0, 0, 0), while 5 stays 5.
void CUIFStreamedBitmapProvider::setTransparentIndex(std::uint32_t value)
{
    m_hasTransparentColor = 1;
    if (value == 0xFF) {
        m_transparentColor = kWhite;
    } else if (value == 0xE0) {
        m_transparentColor = CUIFColor(255, 0, 0, 0).getValue();
    } else {
        m_transparentColor = value;
    }
}

void CUIFStreamedBitmapProvider::setTransparentColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    m_transparentColor = CUIFColor().setRgb(red, green, blue).getValue();
    m_hasTransparentColor = 1;
}

// The transparent colour and its flag are left alone, so they carry over to the next image.
void CUIFStreamedBitmapProvider::unloadBitmap()
{
    IUIFBitmapCB::forgetProvider(this);
    m_currentFrame = 0;
    m_imageData = nullptr;
    m_imageSize = 0;
}

bool CUIFStreamedBitmapProvider::isAnimated()
{
    return !m_frames.empty();
}

void CUIFStreamedBitmapProvider::draw(GkThing* widget, const CUIFPlacement& placement, int drawMode,
                                      const GkRectangle& area, GkRectangle* remaining)
{
    IUIFBitmapProvider::draw(widget, placement, drawMode, area, remaining);
}

const GkBitmap* CUIFStreamedBitmapProvider::getBitmap()
{
    return m_bitmap;
}

void CUIFStreamedBitmapProvider::onSubscribed(IUIFBitmapCB*) {}

void CUIFStreamedBitmapProvider::togglePlay(IUIFBitmapCB*) {}

bool CUIFStreamedBitmapProvider::scrub(IUIFBitmapCB*, bool, int)
{
    return false;
}

std::unique_ptr<std::uint8_t[]> CUIFStreamedBitmapProvider::encodeBmp(const GkBitmap*, std::uint32_t& size)
{
    size = 0;
    return nullptr;
}

std::unique_ptr<std::uint8_t[]> CUIFStreamedBitmapProvider::encodeRaw(const GkBitmap*, std::uint32_t& size)
{
    size = 0;
    return nullptr;
}

const std::uint8_t* CUIFStreamedBitmapProvider::colorTable()
{
    return nullptr;
}

void CUIFStreamedBitmapProvider::step() {}

} // namespace UIF
