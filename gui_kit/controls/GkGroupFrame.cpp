#include "gui_kit/controls/GkGroupFrame.h"

#include "gui_kit/controls/GkPushButton.h"
#include "gui_kit/screen/GkFont.h"

namespace {

constexpr std::uint32_t kGroupFrameTitle = 0x000000;
constexpr std::uint32_t kGroupFrameShadow = 0x808080;
constexpr std::uint32_t kGroupFrameLight = 0xFFFFFF;
constexpr std::uint32_t kGroupFrameDisabledTitle = 0x808080;

// Accepts the pointer, and the bit 0x0400 that every enabled control carries.
constexpr std::uint16_t kGroupFrameEnabledStatus = GkThing::kAcceptsPointer | 0x0400;
constexpr std::uint16_t kGroupFrameControlMark = 0x0400;

// The type bytes of the children that the frame enables and disables with itself.
constexpr std::uint8_t kGroupFrameButtonTypes[] = {5, 11, 12, 14, 15, 26, 29};

// The child is one of the push-button family that the frame switches. See NOTE 1.
GkPushButton* SwitchedButton(GkThing* child)
{
    for (const std::uint8_t type : kGroupFrameButtonTypes) {
        if (child->Type() == type) {
            return dynamic_cast<GkPushButton*>(child);
        }
    }
    return nullptr;
}

std::int16_t groupFrameCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

GkGroupFrame::GkGroupFrame(const GkRectangle& rect, const char* title, std::uint16_t style)
    : GkThing(rect, 0, style), GkTextHolder(title, style & kOwnTitle, kFrameFontIndex)
{
    m_type = kGroupFrameThing;
    m_status |= kGroupFrameControlMark;
    m_colours[2] = kGroupFrameTitle;
    m_client = m_rect;
    m_client.Deflate(2);
    // Every text of a font is as high as the font: half the height of "A" without a screen.
    const int titleHeight = m_font != nullptr ? m_font->height : 0;
    m_client.top = groupFrameCoordinate(m_client.top + titleHeight / 2);
}

std::int16_t GkGroupFrame::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kShow:
        GkThing::Message(message);
        if (m_parent != nullptr) {
            m_colours[0] = m_parent->GetColor(0);
        }
        return 0;
    case GkMessage::kGotFocus:
        RestoreChildFocus();
        return 0;
    default:
        return GkThing::Message(message);
    }
}

void GkGroupFrame::Draw()
{
    const int l = m_rect.left;
    const int t = m_rect.top;
    const int r = m_rect.right;
    const int b = m_rect.bottom;
    const int y = m_client.top - 2;
    const char* title = GetText();
    const int gapStart = l + TextWidth("E", m_font, -1);
    const int gapEnd = title != nullptr ? gapStart + TextWidth(title, m_font, -1) + 4 : gapStart;
    const auto line = [this](std::uint32_t colour, int x1, int y1, int x2, int y2) {
        DrawLine(groupFrameCoordinate(x1), groupFrameCoordinate(y1), groupFrameCoordinate(x2), groupFrameCoordinate(y2),
                 GkDrawColor(colour, colour, 0), 1);
    };

    if (m_parent != nullptr) {
        m_colours[0] = m_parent->GetColor(0);
    }
    BeginDraw();
    DrawRectangle(m_client, GkDrawColor(m_colours[0], m_colours[0], GkDrawColor::kFill), 0);
    if (title != nullptr) {
        line(kGroupFrameShadow, l, y, gapStart, y);
        line(kGroupFrameShadow, gapEnd, y, r, y);
    } else {
        line(kGroupFrameShadow, l, y, r, y);
    }
    line(kGroupFrameShadow, l, y + 1, l, b);
    line(kGroupFrameShadow, l + 1, b - 1, r - 1, b - 1);
    line(kGroupFrameShadow, r - 1, y, r - 1, b - 1);
    if (title != nullptr) {
        line(kGroupFrameLight, l + 1, y + 1, gapStart, y + 1);
        line(kGroupFrameLight, gapEnd, y + 1, r - 2, y + 1);
    } else {
        line(kGroupFrameLight, l + 1, y + 1, r - 2, y + 1);
    }
    line(kGroupFrameLight, l + 1, y + 2, l + 1, b - 1);
    line(kGroupFrameLight, l, b, r, b);
    line(kGroupFrameLight, r, y, r, b);
    if (title != nullptr) {
        const std::uint32_t colour = (m_style & kEnabled) != 0 ? m_colours[2] : kGroupFrameDisabledTitle;
        DrawTextAtPoint(GkPosition(groupFrameCoordinate(gapStart + 2), groupFrameCoordinate(t)), title,
                        GkDrawColor(colour, m_colours[0], 0), m_font, -1);
    }
    GkThing::Draw();
    EndDraw();
}

void GkGroupFrame::Add(GkThing* child, bool draw)
{
    child->RemoveStatus(kFrontLayer);
    GkThing::Add(child, draw);
}

void GkGroupFrame::Remove(GkThing* child, bool draw)
{
    const bool held = child->Parent() != nullptr;
    GkThing::Remove(child, false);
    const bool removed = held && child->Parent() == nullptr;
    if (removed && draw && HasStatus(kVisible) && m_parent != nullptr) {
        m_parent->Draw();
    }
}

void GkGroupFrame::Enable(bool on)
{
    const bool enabled = (m_style & kEnabled) != 0;
    if (on == enabled) {
        return;
    }
    if (on) {
        m_style |= kEnabled;
        AddStatus(kGroupFrameEnabledStatus);
    } else {
        m_style &= static_cast<std::uint16_t>(~kEnabled);
        RemoveStatus(kGroupFrameEnabledStatus);
    }
    for (GkThing* child = m_firstChild; child != nullptr; child = child->NextSibling()) {
        GkPushButton* button = SwitchedButton(child);
        if (button == nullptr) {
            continue;
        }
        if (on) {
            button->Enable();
            button->AddStatus(kGroupFrameEnabledStatus);
        } else {
            button->Disable();
            button->RemoveStatus(kGroupFrameEnabledStatus);
        }
    }
    if (HasStatus(kVisible)) {
        Invalidate(m_rect);
        Draw();
    }
}

// NOTE 1: the frame switches the children of the push-button types with the push button's own
// Enable and Disable. A child of one of those type bytes that is no push button (a thing whose
// owner gave it such a type) is left alone rather than treated as one.
