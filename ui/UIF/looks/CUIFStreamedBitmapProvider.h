#pragma once
// A picture decoded from an encoded image: a tagged image in memory ("bmp", "gif", "png" or
// "raw" followed by the bytes) or an untagged one read from a stream reader. Decoding is lazy
// (the first getBitmap after construction or an unload). An animated GIF read from a stream is
// kept as frames and played by a kit timer while someone subscribes (IUIFBitmapCB).
// Thread: UI thread only. From the small-object pool; owns the decoded bitmaps, frames, palette
// and timer; the image bytes given by setImageData stay the caller's. Decoding is not
// re-entrant: one decoding at a time for the process.
#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class GkGifConverter;

namespace UIF {

class CUIFStreamedBitmapProvider : public IUIFBitmapProvider {
public:
    class CAnimation;

    // The byte source of an untagged image; the provider deletes it after decoding.
    class IStreamReader {
    public:
        virtual ~IStreamReader() = default;
        virtual std::uint32_t getSize() = 0;
        // "bmp", "gif" or "png".
        virtual const char* getType() = 0;
        // Fills the buffer with up to count bytes; false when nothing more can be read.
        virtual bool read(void* buffer, std::uint32_t count) = 0;

    protected:
        IStreamReader() = default;
        IStreamReader(const IStreamReader&) = default;
        IStreamReader& operator=(const IStreamReader&) = default;
    };

    struct Frame {
        GkBitmap* bitmap = nullptr;
        // Milliseconds.
        int delay = 0;
        // The GIF disposal method.
        int disposal = 0;
        int x = 0;
        int y = 0;
    };

    // The transparent colour the screens pass to setTransparentIndex.
    static constexpr std::uint32_t kWhite = 0x00FFFFFF;
    // The timer message that steps an animation.
    static constexpr std::uint16_t kAnimationTimer = 60;

    CUIFStreamedBitmapProvider();
    ~CUIFStreamedBitmapProvider() override;

    CUIFStreamedBitmapProvider(const CUIFStreamedBitmapProvider&) = delete;
    CUIFStreamedBitmapProvider& operator=(const CUIFStreamedBitmapProvider&) = delete;

    // Unloads, then keeps the tagged image (not copied: the caller keeps it alive) for the next
    // getBitmap.
    void setImageData(const void* data, unsigned size);
    // Decodes a tagged image from memory now; false when it gives no picture.
    bool decodeImage(const void* data, unsigned size);
    // Decodes an untagged image from the reader, with every frame of an animated GIF once the
    // animation has started (the first decoding reads two frames); deletes the reader.
    bool decodeStream(IStreamReader* reader);
    // The 8-bit codes 0xFF and 0xE0 stand for white and red; any other value is a 0x00RRGGBB colour.
    void setTransparentIndex(std::uint32_t value);
    // The colour as CUIFColor::setRgb stores it.
    void setTransparentColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Forgets the subscriptions, stops the animation and frees every decoded picture and the
    // image data given by setImageData.
    virtual void unloadBitmap();

    bool isAnimated() override;
    void draw(GkThing* widget, const CUIFPlacement& placement, int drawMode, const GkRectangle& area,
              GkRectangle* remaining) override;
    const GkBitmap* getBitmap() override;
    void onSubscribed(IUIFBitmapCB* subscriber) override;
    void togglePlay(IUIFBitmapCB* subscriber) override;
    bool scrub(IUIFBitmapCB* subscriber, bool relative, int value) override;

    std::uint32_t getTransparentColor() const { return m_transparentColor; }
    bool hasTransparentColor() const { return m_hasTransparentColor != 0; }
    int getCurrentFrame() const { return m_currentFrame; }
    const std::vector<Frame>& getFrames() const { return m_frames; }
    bool isFullyDecoded() const { return m_fullyDecoded != 0; }
    bool isPlaying() const { return m_animation != nullptr; }

    // A tagged image of the bitmap in a new buffer, and its size: "bmp" and a BMP file (1, 2, 4,
    // 8, 16, 24 or 32 bits per pixel; others give null and size 0), or "raw" and the kit record
    // with its pixels as they lie in memory. A null bitmap is a fatal assertion.
    static std::unique_ptr<std::uint8_t[]> encodeBmp(const GkBitmap* bitmap, std::uint32_t& size);
    static std::unique_ptr<std::uint8_t[]> encodeRaw(const GkBitmap* bitmap, std::uint32_t& size);
    // The 3-3-2 colour table: 256 red, green, blue triples for the code r * 32 + g * 4 + b.
    static const std::uint8_t* colorTable();

protected:
    // Steps the animation by one frame (the timer's message).
    void step();
    // Whether something decodes the picture again after an unload (a loadable provider reads its
    // stream again): then the first decoding of an animation reads two frames only, and the
    // first step unloads them so that the next getBitmap reads all. A provider that nothing
    // reloads reads every frame at once and keeps them.
    virtual bool reloadsFrames() const;
    // A decoding of this provider is in progress (a decoration picture may load meanwhile).
    bool isDecoding() const { return m_decoding; }
    // Takes a still picture that was decoded elsewhere from this provider's image, as decodeStream
    // would have made it (the provider owns it now), and applies the transparency to it.
    void takeDecoded(GkBitmap* bitmap);

private:
    friend class CAnimation;

    void takeAnimatedGif(GkGifConverter& converter, const std::uint8_t* header, std::size_t headerFill);
    void applyTransparency(GkBitmap* bitmap) const;
    void startTimer(int milliseconds);
    void stopTimer();
    void clearCanvas();
    void drawFrameIntoCanvas(std::size_t index);
    void redrawCanvas(std::size_t from, std::size_t to);
    void drawDecoration(bool play);
    void drawFrames(GkThing* widget, const CUIFPlacement& placement, int drawMode, const GkRectangle& area,
                    GkRectangle* remaining);

    // In an order without padding: a screen makes a provider per picture it shows, and below
    // the small-object limit they come from the pool.
    int m_currentFrame = 0;
    GkBitmap* m_bitmap = nullptr;
    const std::uint8_t* m_imageData = nullptr;
    std::unique_ptr<std::uint32_t[]> m_palette;
    CAnimation* m_animation = nullptr;
    std::vector<Frame> m_frames;
    unsigned m_imageSize = 0;
    std::uint32_t m_transparentColor = kWhite;
    std::uint8_t m_fullyDecoded = 0;
    std::uint8_t m_hasTransparentColor = 0;
    bool m_decoding = false;
};

} // namespace UIF
