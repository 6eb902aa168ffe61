#pragma once
// A one-slot cache of a widget-sized bitmap for the cached drawings of the combined design: the
// bitmap made while the slot is free is kept and handed out again, cleared to the transparent
// colour, to the next request of the same size on the same screen (another screen may keep its
// pixels in another format); bitmaps made while it is handed out are temporary and deleted on
// release.
// One instance for the program (instance()); an end action of the framework lets its bitmap go,
// so that nothing of it outlives the GUI kit's screen.
// Thread: the UI thread.
#include <cstdint>

class GkScreen;
class GkThing;
struct GkBitmap;

namespace UICEby {

class CBitmapCache {
public:
    // The transparent colour of the drawing code: every pixel of a re-used bitmap.
    static constexpr std::uint32_t kTransparent = 0xFFFFFE;

    CBitmapCache() = default;
    // Deletes the cached bitmap.
    ~CBitmapCache();
    CBitmapCache(const CBitmapCache&) = delete;
    CBitmapCache& operator=(const CBitmapCache&) = delete;

    static CBitmapCache& instance();

    // A bitmap of the widget's size with transparency; null when the screen cannot make one.
    GkBitmap* acquire(const GkThing* widget);
    // Null is ignored.
    void release(GkBitmap* bitmap);
    // Empties the slot: a free cached bitmap is deleted, one still handed out is forgotten (its
    // release deletes it).
    void clear();
    bool isFree() const { return m_free; }
    const GkBitmap* getCachedBitmap() const { return m_bitmap; }

private:
    GkBitmap* m_bitmap = nullptr;
    // The screen that made it.
    const GkScreen* m_screen = nullptr;
    bool m_free = true;
};

} // namespace UICEby
