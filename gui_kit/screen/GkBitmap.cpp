/*
 * Keeps a capture's bitmap size in step with its area and its pixel buffer large enough for the
 * request.
 */
#include "gui_kit/screen/GkBitmap.h"

#include <algorithm>
#include <new>

GkCapture::~GkCapture()
{
    ::operator delete(m_bitmap.data);
}

void GkCapture::SetPos(const GkRectangle& area)
{
    m_area = area;
    m_bitmap.width = static_cast<std::uint16_t>(std::max<int>(area.Width(), 0));
    m_bitmap.height = static_cast<std::uint16_t>(std::max<int>(area.Height(), 0));
}

bool GkCapture::Realloc(std::uint32_t bytes)
{
    if (bytes <= m_allocated && (m_bitmap.data != nullptr || bytes == 0)) {
        return true;
    }
    ::operator delete(m_bitmap.data);
    // Old pixels are not carried over: the former buffer is already released here.
    m_bitmap.data = ::operator new(bytes, std::nothrow);
    m_allocated = m_bitmap.data != nullptr ? bytes : 0;
    return m_bitmap.data != nullptr;
}
