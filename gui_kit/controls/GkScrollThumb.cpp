#include "gui_kit/controls/GkScrollThumb.h"

#include "gui_kit/controls/GkBarGlyphs.h"
#include "gui_kit/controls/GkScrollBar.h"
#include "gui_kit/screen/GkScreen.h"

namespace {

constexpr std::uint32_t kThumbGrey = 0xC0C0C0;

std::int16_t thumbCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

GkScrollThumb::GkScrollThumb(bool vertical) : GkThing(0, kFrameRaised), m_vertical(vertical)
{
    m_colours[0] = kThumbGrey;
    m_colours[1] = kThumbGrey;
    m_status &= static_cast<std::uint16_t>(~kSelectable);
}

std::int16_t GkScrollThumb::Message(const GkMessage& message)
{
    const std::int16_t at = m_vertical ? message.y : message.x;
    switch (message.type) {
    case GkMessage::kPointerDown:
        if (HasStatus(kVisible) && m_parent != nullptr && m_parent->HasStatus(kVisible)) {
            CapturePointer();
            m_dragging = true;
            m_rectAtPress = m_rect;
            m_last = at;
            m_atPress = at;
        }
        return 0;
    case GkMessage::kPointerMove:
        if (m_dragging && at != m_last) {
            m_last = at;
            const GkThing* window = m_parent != nullptr ? m_parent->Parent() : nullptr;
            if (DragTo(at) && window != nullptr && window->HasStatus(kContinuousScroll)) {
                Report();
            }
        }
        return 0;
    case GkMessage::kPointerUp:
        if (m_dragging) {
            m_dragging = false;
            ReleasePointer();
            Report();
        }
        return 0;
    default:
        return GkThing::Message(message);
    }
}

void GkScrollThumb::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    StandardBorder(m_colours[0]);
    EndDraw();
}

bool GkScrollThumb::DragTo(std::int16_t coordinate)
{
    if (m_parent == nullptr) {
        return false;
    }
    const GkRectangle& trough = m_parent->ClientRect();
    const std::int16_t travel = thumbCoordinate(coordinate - m_atPress);
    GkRectangle moved = m_rectAtPress;
    if (m_vertical) {
        moved.Shift(0, travel);
        if (moved.bottom > trough.bottom) {
            moved.Shift(0, thumbCoordinate(trough.bottom - moved.bottom));
        }
        if (moved.top < trough.top) {
            moved.Shift(0, thumbCoordinate(trough.top - moved.top));
        }
    } else {
        moved.Shift(travel, 0);
        if (moved.right > trough.right) {
            moved.Shift(thumbCoordinate(trough.right - moved.right), 0);
        }
        if (moved.left < trough.left) {
            moved.Shift(thumbCoordinate(trough.left - moved.left), 0);
        }
    }
    if (moved == m_rect) {
        return false;
    }
    // The strip of trough the thumb leaves behind: beyond its new far end when it moved towards
    // the near end, before its new near end otherwise.
    GkRectangle strip = trough;
    if (m_vertical) {
        if (moved.top < m_rect.top) {
            strip.top = thumbCoordinate(moved.bottom + 1);
        } else {
            strip.bottom = thumbCoordinate(moved.top - 1);
        }
    } else {
        if (moved.left < m_rect.left) {
            strip.left = thumbCoordinate(moved.right + 1);
        } else {
            strip.right = thumbCoordinate(moved.left - 1);
        }
    }
    Resize(moved);
    const GkRectangle clip = m_clip;
    m_clip = strip & m_parent->ClipRect();
    BeginDraw();
    if (GkScreen* screen = GetScreen(); screen != nullptr) {
        screen->BitmapFill(this, trough, GkTroughPattern());
    }
    m_clip = clip;
    Draw();
    EndDraw();
    return true;
}

void GkScrollThumb::Report()
{
    if (m_parent == nullptr) {
        return;
    }
    GkMessage report(m_parent, m_vertical ? GkScrollBar::kVerticalScroll : GkScrollBar::kHorizontalScroll);
    report.source = this;
    report.value = m_vertical ? m_rect.top : m_rect.left;
    report.data = thumbCoordinate(m_vertical ? m_rect.bottom - m_rect.top : m_rect.right - m_rect.left);
    m_parent->Message(report);
}
