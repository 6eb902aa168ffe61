/*
 * Keeps a scroll position for a trough with an arrow button at either end and a thumb between
 * them, and tells the parent when the user moves it. Arrow signals go through Step, taps in the
 * trough move by the visible amount, and thumb drags are converted from pixels to a value.
 * ClampCurrent then bounds the result and Notify hands the old and new values to the parent.
 * PlaceThumb makes the opposite conversion, from value to pixels, and must follow a change of
 * range or size. A non-client bar reads its range from the parent window and places itself at that
 * window's edge, while the other kind keeps the range and rectangle it is given.
 */
#include "gui_kit/controls/GkScrollBar.h"

#include "gui_kit/controls/GkBarGlyphs.h"
#include "gui_kit/controls/GkImageButton.h"
#include "gui_kit/controls/GkScrollThumb.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/screen/GkScreen.h"

namespace {

constexpr std::uint16_t kScrollBarStyle = GkThing::kFrameNone;

std::int16_t barCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

// Serves both ways: to recognise the signals of the two arrow buttons and to build the bar's own
// report. Id 3 with signal 8 gives kSignalBase + 56.
std::uint16_t barSignalType(std::uint16_t id)
{
    return static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * id + GkThing::kSignalPressed);
}

} // namespace

// The bar of a window: it starts with an empty rectangle and gets its place and range when it is
// shown or its parent is resized.
GkScrollBar::GkScrollBar(bool vertical, std::uint8_t type)
    : GkThing(GkRectangle(0, 0, 0, 0), 0, kScrollBarStyle), m_vertical(vertical)
{
    m_type = type;
    m_status |= kNonClient | kSizable;
    m_status &= static_cast<std::uint16_t>(~kSelectable);
    Build(kThickness);
}

// The free-standing bar. It lacks kNonClient, which is what Message and Notify test to tell the
// two kinds apart. The range is stored before Build, because Build already places the thumb from
// it.
GkScrollBar::GkScrollBar(bool vertical, std::uint8_t type, const GkRectangle& rect, const GkScrollInfo& range,
                         std::uint16_t id)
    : GkThing(rect, id, kScrollBarStyle), m_range(range), m_vertical(vertical)
{
    m_type = type;
    m_status |= kSizable;
    m_status &= static_cast<std::uint16_t>(~kSelectable);
    Build(kThickness + 1);
}

void GkScrollBar::Build(std::int16_t buttonLength)
{
    // The trough lies between the buttons.
    if (m_vertical) {
        m_client.top = barCoordinate(m_rect.top + kThickness);
        m_client.bottom = barCoordinate(m_rect.bottom - kThickness);
    } else {
        m_client.left = barCoordinate(m_rect.left + kThickness);
        m_client.right = barCoordinate(m_rect.right - kThickness);
    }
    const std::int16_t l = m_rect.left;
    const std::int16_t t = m_rect.top;
    // Rectangles include their last pixel, so a length of n ends n - 1 after the start.
    const std::int16_t end = barCoordinate(buttonLength - 1);
    const GkRectangle less(l, t, barCoordinate(l + end), barCoordinate(t + end));
    const GkRectangle more =
        m_vertical ? GkRectangle(l, barCoordinate(m_rect.bottom - end), barCoordinate(l + end), m_rect.bottom)
                   : GkRectangle(barCoordinate(m_rect.right - end), t, m_rect.right, barCoordinate(t + end));
    m_lessButton =
        new GkImageButton(less, m_vertical ? GkUpArrowGlyph() : GkLeftArrowGlyph(), kLessButton, kArrowStyle);
    m_moreButton =
        new GkImageButton(more, m_vertical ? GkDownArrowGlyph() : GkRightArrowGlyph(), kMoreButton, kArrowStyle);
    m_thumb = new GkScrollThumb(m_vertical);
    GkThing* const children[] = {m_lessButton, m_moreButton, m_thumb};
    for (GkThing* child : children) {
        child->AddStatus(kNonClient);
        // Keeps the input focus off the parts.
        child->RemoveStatus(kSelectable);
        Add(child, false);
    }
    PlaceThumb();
}

std::int16_t GkScrollBar::Message(const GkMessage& message)
{
    const std::uint16_t scrollType = m_vertical ? kVerticalScroll : kHorizontalScroll;
    switch (message.type) {
    case GkMessage::kShow:
    case GkMessage::kParentResized:
        GkThing::Message(message);
        if (HasStatus(kNonClient)) {
            // Fetched before the resize, since Resize places the thumb from the range.
            FetchRange();
            if (m_parent != nullptr) {
                GkMessage resize(this, GkMessage::kResize);
                resize.rect = m_parent->ClientRect();
                if (m_vertical) {
                    // The bar lies just outside the client area: with the client's right edge at
                    // 199 it starts at 200. The left side must be set first, because it needs the
                    // old right side and the new right side is counted from it.
                    resize.rect.left = barCoordinate(resize.rect.right + 1);
                    resize.rect.right = barCoordinate(resize.rect.left + kThickness - 1);
                } else {
                    resize.rect.top = barCoordinate(resize.rect.bottom + 1);
                    resize.rect.bottom = barCoordinate(resize.rect.top + kThickness - 1);
                }
                Message(resize);
            }
        } else {
            PlaceThumb();
        }
        return 0;
    case GkMessage::kPointerDown: {
        const std::int16_t previous = m_range.current;
        const std::int16_t at = m_vertical ? message.y : message.x;
        const GkRectangle& thumb = m_thumb->RealRect();
        // With 10 visible and the position at 25, a tap before the thumb gives 15 and one after it
        // 35. A tap on the thumb leaves 25.
        if (at < Near(thumb)) {
            m_range.current = barCoordinate(m_range.current - m_range.visible);
        } else if (at > Far(thumb)) {
            m_range.current = barCoordinate(m_range.current + m_range.visible);
        }
        ClampCurrent();
        // A tap reports even when the value stays.
        Notify(previous);
        // The parent has already handled the report here and may have set another range, so the
        // thumb is placed from the latest one.
        PlaceThumb();
        Draw();
        return 0;
    }
    default:
        break;
    }
    // These types are computed at run time and so cannot be case labels in the switch above.
    if (message.type == barSignalType(kLessButton)) {
        Step(barCoordinate(-m_range.step));
        return 0;
    }
    if (message.type == barSignalType(kMoreButton)) {
        Step(m_range.step);
        return 0;
    }
    if (message.type == scrollType && message.source == m_thumb) {
        // The thumb's near end in the trough gives the value; the thumb stays where it was dragged.
        const int trough = Far(m_client) - Near(m_client);
        // The message's data is used as the thumb's length and its value as the near end. For a
        // range 0 to 99 with 10 visible, a trough of 200 and a thumb of 20, room is 180 and span
        // 90, so an offset of 90 gives 45. A thumb as long as the trough leaves no room, and the
        // other formula avoids dividing by zero.
        const int room = trough - message.data;
        const int offset = message.value - Near(m_client);
        const int span = m_range.maximum - m_range.minimum - m_range.visible + 1;
        const int value = room == 0 ? m_range.minimum + span * offset : m_range.minimum + span * offset / room;
        const std::int16_t taken = barCoordinate(value);
        if (taken != m_range.current) {
            const std::int16_t previous = m_range.current;
            m_range.current = taken;
            ClampCurrent();
            // Clamping can bring the value back to the old one, and then there is nothing to
            // report.
            if (m_range.current != previous) {
                Notify(previous);
            }
        }
        return 0;
    }
    return GkThing::Message(message);
}

void GkScrollBar::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    // The trough pattern goes down first, so that the thumb and buttons are painted over it.
    if (GkScreen* screen = GetScreen(); screen != nullptr) {
        screen->BitmapFill(this, m_client, GkTroughPattern());
    }
    DrawChildren();
    EndDraw();
}

void GkScrollBar::Resize(GkRectangle rect)
{
    GkThing::Resize(rect);
    const GkRectangle more =
        m_vertical
            ? GkRectangle(m_rect.left, barCoordinate(m_rect.bottom - kThickness + 1), m_rect.right, m_rect.bottom)
            : GkRectangle(barCoordinate(m_rect.right - kThickness + 1), m_rect.top, m_rect.right, m_rect.bottom);
    // The far button has to follow the end of the bar. The near one sits at its start and is not
    // resized here.
    m_moreButton->Resize(more);
    PlaceThumb();
}

void GkScrollBar::SetScrollRange(const GkScrollInfo& range)
{
    // Taken as it is: the position is neither clamped nor reported, so the caller must pass one
    // within the range.
    m_range = range;
    PlaceThumb();
}

void GkScrollBar::Reset()
{
    m_range = GkScrollInfo{0, 0, 0, 1, 0};
    // Leaves the values set above in place when the parent is not a GkWindow.
    FetchRange();
    PlaceThumb();
}

void GkScrollBar::ClampCurrent()
{
    if (m_range.current < m_range.minimum) {
        m_range.current = m_range.minimum;
    }
    // The last position still shows a full page: 0 to 99 with 10 visible ends at 90. When more is
    // visible than the range holds, this falls below the minimum, and the minimum wins.
    const int last = m_range.maximum - m_range.visible + 1;
    if (m_range.current > last) {
        m_range.current = barCoordinate(last < m_range.minimum ? m_range.minimum : last);
    }
}

void GkScrollBar::PlaceThumb()
{
    // The thumb fills the whole trough unless there is something to scroll; 0 to 99 with 100
    // visible leaves it so.
    GkRectangle thumb = m_client;
    if (m_range.visible <= m_range.maximum - m_range.minimum) {
        // See NOTE 1.
        const int trough = Far(m_client) - Near(m_client);
        const int span = m_range.maximum - m_range.minimum + 1;
        int length = span != 0 ? trough * m_range.visible / span : 0;
        if (length < kMinimumThumbLength) {
            length = kMinimumThumbLength;
        }
        // Only the trough left over by the thumb is shared out, so the last position ends exactly
        // at the trough's end, even with the minimum length. With a trough of 200, range 0 to 99
        // and 10 visible, the length is 20; position 45 starts at 90, and position 90 at 180.
        const int near =
            Near(m_client) + (trough - length) * (m_range.current - m_range.minimum) / (span - m_range.visible);
        if (m_vertical) {
            thumb.top = barCoordinate(near);
            thumb.bottom = barCoordinate(near + length);
        } else {
            thumb.left = barCoordinate(near);
            thumb.right = barCoordinate(near + length);
        }
    }
    m_thumb->Resize(thumb);
    // Only marks the area; callers that need the new look at once call Draw themselves.
    InvalidateClient();
}

void GkScrollBar::FetchRange()
{
    // The cast gives null for a missing parent or one that is not a window, and the range then
    // stays unchanged.
    if (const auto* window = dynamic_cast<const GkWindow*>(m_parent); window != nullptr) {
        if (m_vertical) {
            window->GetVScrollInfo(m_range);
        } else {
            window->GetHScrollInfo(m_range);
        }
    }
}

void GkScrollBar::Notify(std::int16_t previous)
{
    if (m_parent == nullptr) {
        return;
    }
    std::uint16_t type = 0;
    if (HasStatus(kNonClient)) {
        type = m_vertical ? kVerticalScroll : kHorizontalScroll;
    } else if (m_id != 0) {
        type = barSignalType(m_id);
    } else {
        // A free-standing bar with id 0 moves its thumb but reports nothing.
        return;
    }
    GkMessage report(m_parent, type);
    report.source = this;
    report.data = previous;
    report.value = m_range.current;
    // A direct call, not a queued message: the parent has acted on the new position when Notify
    // returns.
    m_parent->Message(report);
}

void GkScrollBar::Step(std::int16_t amount)
{
    const std::int16_t previous = m_range.current;
    m_range.current = barCoordinate(m_range.current + amount);
    ClampCurrent();
    // At either end of the range an arrow click changes nothing, so it is neither reported nor
    // redrawn, unlike a tap in the trough.
    if (m_range.current == previous) {
        return;
    }
    Notify(previous);
    PlaceThumb();
    Draw();
}

// NOTE 1: the window's range is taken unchecked. In this branch visible <= maximum - minimum, so
// span - visible is at least 1; span itself is 0 only for a negative visible amount with maximum
// one below minimum, and the length then keeps its minimum without dividing.
