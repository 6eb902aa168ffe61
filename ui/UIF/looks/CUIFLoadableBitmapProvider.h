#pragma once
// A named picture of the skin, read on demand through the installed bitmap stream factory. Every
// loadable provider is listed once used, most recently used first; providers of one name share
// the decoded bitmap, and beyond 10,000,000 bytes of decoded pixels the least recently used
// pictures are dropped (the providers stay listed).
// Thread: UI thread only; the list and the total are not locked. From the small-object pool;
// holds one reference on its fallback source. The list holds no reference.
#include "ui/UIF/looks/CUIFPictureName.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <cstdint>
#include <string>

namespace UIF {

class IUIFBitmapStreamFactory;

class CUIFLoadableBitmapProvider : public CUIFStreamedBitmapProvider {
public:
    // The most bytes of decoded pixels the listed providers keep together.
    static constexpr std::uint32_t kLimitBytes = 10000000;

    // name may be null (no name); source is the picture used when the named one cannot be read.
    explicit CUIFLoadableBitmapProvider(const char* name, IUIFBitmapProvider* source = nullptr);
    explicit CUIFLoadableBitmapProvider(CUIFPictureName name, IUIFBitmapProvider* source = nullptr);
    ~CUIFLoadableBitmapProvider() override;

    // The most recently used listed provider of that name, or a new one (no source) put at the
    // head of the list. The caller takes the reference it keeps.
    static CUIFLoadableBitmapProvider* getProvider(const char* name);
    static CUIFLoadableBitmapProvider* getProvider(CUIFPictureName name);
    // A new provider put at the head of the list, with the one reference its holder keeps: a
    // picture that the process keeps to its end, so its memory comes from the heap (every object
    // of the pool must be gone when the program ends). Its last release gives it back there.
    static CUIFLoadableBitmapProvider* createKept(const char* name);
    // Drops the decoded picture of every listed provider and redraws the whole screen later.
    static void unloadAll();
    // The same for a change that leaves every picture's source as it was (a window that goes for
    // good): the whole screen is redrawn later, and the pictures that the redraw draws keep their
    // decoding instead of being read again; the others are dropped once it is done
    // (dropUnredrawn). Animations stop at once, as with unloadAll. See NOTE 1.
    static void unloadAllButRedrawn();
    // Drops the pictures that unloadAllButRedrawn left for the redraw and that it did not draw;
    // called at the end of the deferred redraw.
    static void dropUnredrawn();
    // The decoded bytes counted against the limit.
    static std::uint32_t getTotalBytes();
    // The listed providers from most to least recently used (null after the last).
    static CUIFLoadableBitmapProvider* getFirst();
    CUIFLoadableBitmapProvider* getNext() const { return m_next; }

    const std::string& getName() const { return m_name.text(); }

    void unload() override;
    const GkBitmap* getBitmap() override;
    void unloadBitmap() override;

protected:
    bool reloadsFrames() const override;
    void destroySelf() override;

private:
    void unlink();
    void moveToHead();
    bool isListed() const;
    // Unloads the other providers' pictures from the least recently used on while the total
    // exceeds the limit.
    void evictBeyondLimit();
    // Decodes the picture of the name from the factory's stream, or takes it from the pictures
    // read ahead when the stream holds what was decoded there.
    bool decodeFromFactory(IUIFBitmapStreamFactory& factory);

    // Made by createKept, on the heap.
    bool m_kept = false;
    // Left decoded by unloadAllButRedrawn and not drawn since.
    bool m_awaitingRedraw = false;
    // What this provider's picture added to the total, so that an unload takes back exactly that.
    std::uint32_t m_countedBytes = 0;
    IUIFBitmapProvider* m_source = nullptr;
    CUIFPictureName m_name;
    CUIFLoadableBitmapProvider* m_next = nullptr;
    CUIFLoadableBitmapProvider* m_previous = nullptr;
};

} // namespace UIF
