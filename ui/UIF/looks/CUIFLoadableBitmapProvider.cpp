#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/looks/CUIFPictureReadAhead.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace UIF {

namespace {

// The list of used loadable providers, most recently used first, and the decoded bytes of all.
CUIFLoadableBitmapProvider* s_loadableHead = nullptr;
CUIFLoadableBitmapProvider* s_loadableTail = nullptr;
std::uint32_t s_loadableTotal = 0;
// Some provider waits for the redraw that unloadAllButRedrawn asked for.
bool s_loadableAwaitingRedraw = false;

std::uint32_t loadableBytes(const GkBitmap* bitmap)
{
    if (bitmap == nullptr) {
        return 0;
    }
    return std::uint32_t{bitmap->width} * bitmap->height * (bitmap->bitsPerPixel / 8U);
}

} // namespace

CUIFLoadableBitmapProvider::CUIFLoadableBitmapProvider(const char* name, IUIFBitmapProvider* source)
    : CUIFLoadableBitmapProvider(CUIFPictureName(name != nullptr ? name : ""), source)
{
}

CUIFLoadableBitmapProvider::CUIFLoadableBitmapProvider(CUIFPictureName name, IUIFBitmapProvider* source)
    : m_source(source), m_name(name)
{
    if (m_source != nullptr) {
        m_source->addRef();
    }
}

CUIFLoadableBitmapProvider::~CUIFLoadableBitmapProvider()
{
    if (m_source != nullptr) {
        m_source->release();
        m_source = nullptr;
    }
    unlink();
    unloadBitmap();
}

CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::getProvider(const char* name)
{
    return getProvider(CUIFPictureName(name != nullptr ? name : ""));
}

CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::getProvider(CUIFPictureName name)
{
    for (CUIFLoadableBitmapProvider* p = s_loadableHead; p != nullptr; p = p->m_next) {
        if (p->m_name == name) {
            return p;
        }
    }
    auto* provider = new CUIFLoadableBitmapProvider(name);
    provider->moveToHead();
    return provider;
}

CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::createKept(const char* name)
{
    void* memory = ::operator new(sizeof(CUIFLoadableBitmapProvider));
    auto* provider = ::new (memory) CUIFLoadableBitmapProvider(name);
    provider->m_kept = true;
    provider->addRef();
    provider->moveToHead();
    return provider;
}

void CUIFLoadableBitmapProvider::destroySelf()
{
    if (!m_kept) {
        CUIFStreamedBitmapProvider::destroySelf();
        return;
    }
    void* memory = this;
    this->~CUIFLoadableBitmapProvider();
    ::operator delete(memory);
}

void CUIFLoadableBitmapProvider::unloadAll()
{
    for (CUIFLoadableBitmapProvider* p = s_loadableHead; p != nullptr; p = p->m_next) {
        p->unloadBitmap();
    }
    // Every picture on the screen may have changed.
    if (GkPresentationManager* manager = GkThing::GetPresentationManager(); manager != nullptr) {
        CUIFWidget::addDeferredRedraw(manager->RealRect());
    }
}

void CUIFLoadableBitmapProvider::unloadAllButRedrawn()
{
    GkPresentationManager* manager = GkThing::GetPresentationManager();
    if (manager == nullptr) {
        // No screen to redraw: nothing would draw a picture again.
        unloadAll();
        return;
    }
    for (CUIFLoadableBitmapProvider* p = s_loadableHead; p != nullptr; p = p->m_next) {
        if (!p->getFrames().empty()) {
            // An animation is stopped and read again, as unloadAll does.
            p->unloadBitmap();
        } else if (p->CUIFStreamedBitmapProvider::getBitmap() != nullptr) {
            p->m_awaitingRedraw = true;
            s_loadableAwaitingRedraw = true;
        }
    }
    CUIFWidget::addDeferredRedraw(manager->RealRect());
}

void CUIFLoadableBitmapProvider::dropUnredrawn()
{
    if (!s_loadableAwaitingRedraw) {
        return;
    }
    s_loadableAwaitingRedraw = false;
    for (CUIFLoadableBitmapProvider* p = s_loadableHead; p != nullptr; p = p->m_next) {
        if (p->m_awaitingRedraw) {
            p->unloadBitmap();
        }
    }
}

std::uint32_t CUIFLoadableBitmapProvider::getTotalBytes()
{
    return s_loadableTotal;
}

CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::getFirst()
{
    return s_loadableHead;
}

void CUIFLoadableBitmapProvider::unload()
{
    if (CUIFStreamedBitmapProvider::getBitmap() != nullptr) {
        unloadBitmap();
    }
    if (m_source != nullptr) {
        m_source->unload();
    }
}

const GkBitmap* CUIFLoadableBitmapProvider::getBitmap()
{
    const GkBitmap* bitmap = CUIFStreamedBitmapProvider::getBitmap();
    if (bitmap != nullptr) {
        m_awaitingRedraw = false;
        moveToHead();
        return bitmap;
    }
    // Another provider of the name may hold the picture already: it is shared, not copied.
    for (CUIFLoadableBitmapProvider* p = s_loadableHead; p != nullptr; p = p->m_next) {
        if (p == this || p->m_name != m_name) {
            continue;
        }
        bitmap = p->CUIFStreamedBitmapProvider::getBitmap();
        if (bitmap != nullptr) {
            p->m_awaitingRedraw = false;
            p->moveToHead();
            return bitmap;
        }
    }
    if (IUIFBitmapStreamFactory* factory = IUIFBitmapStreamFactory::getInstance(); factory != nullptr) {
        if (decodeFromFactory(*factory)) {
            bitmap = CUIFStreamedBitmapProvider::getBitmap();
        }
        if (bitmap == nullptr) {
            int size = 0;
            const char* data = factory->getMissingBitmap(m_name.text(), size);
            if (data != nullptr && size > 0 && decodeImage(data, static_cast<unsigned>(size))) {
                bitmap = CUIFStreamedBitmapProvider::getBitmap();
            }
        }
        // Counted once the decoding is over: a decoration picture that loaded meanwhile may
        // have unloaded this one again.
        m_countedBytes = loadableBytes(bitmap);
        s_loadableTotal += m_countedBytes;
        moveToHead();
        evictBeyondLimit();
    }
    if (bitmap == nullptr && m_source != nullptr) {
        bitmap = m_source->getBitmap();
    }
    return bitmap;
}

bool CUIFLoadableBitmapProvider::decodeFromFactory(IUIFBitmapStreamFactory& factory)
{
    IStreamReader* reader = factory.openBitmapStream(m_name.text());
    if (reader == nullptr || !CUIFPictureReadAhead::holds(m_name.text())) {
        return decodeStream(reader);
    }
    std::unique_ptr<IStreamReader> stream(reader);
    const std::string type = stream->getType() != nullptr ? stream->getType() : "";
    std::vector<std::uint8_t> bytes(stream->getSize());
    const bool read = !bytes.empty() && stream->read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (!read) {
        // The read-ahead goes; the picture is decoded from a new stream as it comes.
        CUIFPictureReadAhead::take(m_name.text(), nullptr, bytes);
        return decodeStream(factory.openBitmapStream(m_name.text()));
    }
    if (GkBitmap* ahead = CUIFPictureReadAhead::take(m_name.text(), type.c_str(), bytes)) {
        takeDecoded(ahead);
        return true;
    }
    return decodeStream(CUIFPictureReadAhead::memoryReader(type.c_str(), bytes));
}

void CUIFLoadableBitmapProvider::unloadBitmap()
{
    m_awaitingRedraw = false;
    s_loadableTotal -= m_countedBytes;
    m_countedBytes = 0;
    CUIFStreamedBitmapProvider::unloadBitmap();
}

bool CUIFLoadableBitmapProvider::reloadsFrames() const
{
    return true;
}

void CUIFLoadableBitmapProvider::evictBeyondLimit()
{
    for (CUIFLoadableBitmapProvider* p = s_loadableTail; p != nullptr && s_loadableTotal > kLimitBytes;) {
        CUIFLoadableBitmapProvider* towardsHead = p->m_previous;
        if (p != this && !p->isDecoding() && p->m_countedBytes != 0) {
            p->unloadBitmap();
        }
        p = towardsHead;
    }
}

void CUIFLoadableBitmapProvider::unlink()
{
    if (!isListed()) {
        return;
    }
    (m_previous != nullptr ? m_previous->m_next : s_loadableHead) = m_next;
    (m_next != nullptr ? m_next->m_previous : s_loadableTail) = m_previous;
    m_next = nullptr;
    m_previous = nullptr;
}

void CUIFLoadableBitmapProvider::moveToHead()
{
    if (s_loadableHead == this) {
        return;
    }
    unlink();
    m_next = s_loadableHead;
    (s_loadableHead != nullptr ? s_loadableHead->m_previous : s_loadableTail) = this;
    s_loadableHead = this;
}

bool CUIFLoadableBitmapProvider::isListed() const
{
    return s_loadableHead == this || m_previous != nullptr;
}

} // namespace UIF

// NOTE 1: a window that goes. When the welcome window ends, every decoded picture is dropped so
// that its pictures do not stay in memory; the screen is then redrawn and decodes again the ones it
// shows (the simulation panel's 998 x 720 pixels among them, some 6 ms), from the same sources, to
// the same pixels. unloadAllButRedrawn keeps those: the redraw draws them with the decoding they
// have, and what it does not draw is dropped when it ends, so that the same pictures stay decoded
// afterwards as after unloadAll and a redraw. A change of the pictures' sources (language, skin)
// or the low-memory report still drops them all with unloadAll, which also ends the wait.
