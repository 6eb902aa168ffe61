#include "ui/UICEby/CBitmapCache.h"

#include "framework/statecharts/FWK.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"

#include <algorithm>
#include <new>

namespace UICEby {

namespace {

// Pixel data first, then the record: the way the screen makes them, so no screen is needed here.
void deleteCacheBitmap(GkBitmap* bitmap)
{
    if (bitmap == nullptr) {
        return;
    }
    if ((bitmap->flags & GkBitmap::kForeignPixels) == 0) {
        ::operator delete(bitmap->data);
    }
    delete bitmap;
}

// Set when the process's cache is destroyed at the process's end: a framework that ends after it
// (a static owner's destructor) must not touch it, whose members then read as they were before
// its destructor (the compiler drops the destructor's stores as dead).
bool g_cacheDestroyed = false;

void clearBitmapCacheAtEnd()
{
    if (!g_cacheDestroyed) {
        CBitmapCache::instance().clear();
    }
}

} // namespace

CBitmapCache::~CBitmapCache()
{
    clear();
    g_cacheDestroyed = true;
}

CBitmapCache& CBitmapCache::instance()
{
    static CBitmapCache cache;
    return cache;
}

GkBitmap* CBitmapCache::acquire(const GkThing* widget)
{
    const GkRectangle& rect = widget->RealRect();
    const int width = rect.right - rect.left + 1;
    const int height = rect.bottom - rect.top + 1;
    GkScreen* screen = GkThing::GetScreen();
    if (m_bitmap != nullptr && m_free && m_screen == screen && m_bitmap->width == width && m_bitmap->height == height) {
        m_free = false;
        if (m_bitmap->bitsPerPixel == 32) {
            std::fill_n(static_cast<std::uint32_t*>(m_bitmap->data), std::size_t{m_bitmap->width} * m_bitmap->height,
                        kTransparent);
        }
        return m_bitmap;
    }
    if (screen == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    GkBitmap* bitmap =
        screen->CreateBitmap(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), true);
    if (bitmap != nullptr && m_free) {
        deleteCacheBitmap(m_bitmap);
        m_bitmap = bitmap;
        m_screen = screen;
        m_free = false;
        // The cached bitmap goes with the framework's run, before the screen that made it.
        FWK::addEndAction(&clearBitmapCacheAtEnd);
    }
    return bitmap;
}

void CBitmapCache::release(GkBitmap* bitmap)
{
    if (bitmap == nullptr) {
        return;
    }
    if (bitmap == m_bitmap) {
        m_free = true;
        return;
    }
    deleteCacheBitmap(bitmap);
}

// A bitmap still handed out is only forgotten: its holder's release then deletes it as a
// temporary one.
void CBitmapCache::clear()
{
    if (m_free) {
        deleteCacheBitmap(m_bitmap);
    }
    m_bitmap = nullptr;
    m_screen = nullptr;
    m_free = true;
}

} // namespace UICEby
