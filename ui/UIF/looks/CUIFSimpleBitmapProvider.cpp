#include "ui/UIF/looks/CUIFSimpleBitmapProvider.h"

#include "gui_kit/screen/GkBitmap.h"
#include "ui/UIF/looks/CUIFColor.h"

namespace UIF {

CUIFSimpleBitmapProvider::CUIFSimpleBitmapProvider(GkBitmap* bitmap) : m_bitmap(bitmap)
{
    // The 16-bit pictures name their transparent colour by the screens' 8-bit codes.
    if (bitmap != nullptr && bitmap->bitsPerPixel == 16) {
        if (bitmap->transparent == 0xFF) {
            bitmap->transparent = 0x00FFFFFF;
        } else if (bitmap->transparent == 0xE0) {
            bitmap->transparent = CUIFColor(255, 0, 0, 0).getValue();
        }
    }
}

const GkBitmap* CUIFSimpleBitmapProvider::getBitmap()
{
    return m_bitmap;
}

} // namespace UIF
