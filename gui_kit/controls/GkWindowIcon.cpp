/*
 * Shows a bitmap in place of a window and holds that window until a pointer release puts it back
 * under the icon's parent. Whether the window has a parent decides who deletes it: the destructor
 * takes it along only while it has none. Restoring therefore has to reattach the window before the
 * icon is destroyed.
 */
#include "gui_kit/controls/GkWindowIcon.h"

#include "gui_kit/controls/GkBarGlyphs.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/screen/GkBitmap.h"

namespace {

constexpr std::uint32_t kIconGrey = 0xC0C0C0;

const GkBitmap* iconBitmap(const GkBitmap* bitmap)
{
    return bitmap != nullptr ? bitmap : GkDefaultWindowIcon();
}

// Reads the bitmap's size, so callers pass it through iconBitmap first to replace null. A width of
// 32 gives an inclusive right edge of 31.
GkRectangle iconRect(const GkBitmap* bitmap)
{
    return GkRectangle(0, 0, static_cast<std::int16_t>(bitmap->width - 1),
                       static_cast<std::int16_t>(bitmap->height - 1));
}

} // namespace

GkWindowIcon::GkWindowIcon(GkWindow* window, const GkBitmap* bitmap, std::uint16_t id, std::uint16_t style)
    : GkThing(iconRect(iconBitmap(bitmap)), id, style), m_bitmap(iconBitmap(bitmap)), m_window(window)
{
    m_type = kIconThing;
    m_colours[0] = kIconGrey;
}

GkWindowIcon::GkWindowIcon(const GkRectangle& rect, const GkBitmap* bitmap, std::uint16_t id, std::uint16_t style)
    : GkThing(rect, id, style), m_bitmap(iconBitmap(bitmap)), m_window(nullptr)
{
    m_type = kIconThing;
    m_colours[0] = kIconGrey;
}

GkWindowIcon::GkWindowIcon(const GkBitmap* bitmap, std::uint16_t id, std::uint16_t style)
    : GkWindowIcon(static_cast<GkWindow*>(nullptr), bitmap, id, style)
{
}

GkWindowIcon::~GkWindowIcon()
{
    // A window with a parent belongs to the tree, and the presentation manager is not the icon's
    // to delete even though it may have no parent.
    if (m_window != nullptr && m_window->Parent() == nullptr && m_window != GetPresentationManager()) {
        delete m_window;
    }
}

std::int16_t GkWindowIcon::Message(const GkMessage& message)
{
    if (message.type != GkMessage::kPointerUp) {
        return GkThing::Message(message);
    }
    if (m_window != nullptr && m_parent != nullptr) {
        // Once the window has a parent again, the destructor leaves it alone; destroying the icon
        // first would delete the window being restored.
        m_parent->Add(m_window, true);
        if (GkPresentationManager* manager = GetPresentationManager(); manager != nullptr) {
            manager->ThingRemoved(this);
        }
        // The icon is gone after this call, so no member may be touched below it.
        Destroy(this);
    }
    return 0;
}

void GkWindowIcon::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    if (m_bitmap != nullptr) {
        DrawBitmap(GkPosition(m_rect.left, m_rect.top), m_bitmap, false);
    } else {
        // Reached after SetBitmap(nullptr), which, unlike the constructors, does not put the
        // default icon in place of null.
        DrawRectangle(m_rect, GkDrawColor(m_colours[0], m_colours[0], 0), 2);
    }
    EndDraw();
}

void GkWindowIcon::SetBitmap(const GkBitmap* bitmap)
{
    m_bitmap = bitmap;
}

const GkBitmap* GkWindowIcon::GetBitmap() const
{
    return m_bitmap;
}

GkWindow* GkWindowIcon::GetWindow() const
{
    return m_window;
}

// Also moves the destructor's duty to the new window; null frees the icon from it.
void GkWindowIcon::SetWindow(GkWindow* window)
{
    m_window = window;
}
