#pragma once
// Hands out a bitmap that is already in memory; nothing is decoded or freed.
// Thread: UI thread. From the small-object pool; the bitmap is borrowed and must outlive it.
#include "ui/UIF/looks/IUIFBitmapProvider.h"

namespace UIF {

class CUIFSimpleBitmapProvider : public IUIFBitmapProvider {
public:
    // A 16-bit bitmap's transparent codes 0xFF and 0xE0 are rewritten to white and red.
    explicit CUIFSimpleBitmapProvider(GkBitmap* bitmap);

    const GkBitmap* getBitmap() override;

private:
    GkBitmap* m_bitmap;
};

} // namespace UIF
