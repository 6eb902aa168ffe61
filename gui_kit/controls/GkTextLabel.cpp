/*
 * Joins a thing, which has the rectangle, status and colours, with a text holder, which has the
 * string and font. Changes of text or font go to the holder first and then mark an area for
 * redrawing; a change of the current state redraws at once. Draw works everything out afresh from
 * style, status and holder, so no measured size is kept that could go stale.
 */
#include "gui_kit/controls/GkTextLabel.h"

namespace {

constexpr std::uint32_t kLabelBackground = 0xFFFFFF;
constexpr std::uint32_t kLabelCurrentBackground = 0x0000BF;
constexpr std::uint32_t kLabelText = 0x000000;
constexpr std::uint32_t kLabelCurrentText = 0xFFFFFF;

// The bit 0x0400 that every enabled control carries.
constexpr std::uint16_t kLabelEnabledStatus = 0x0400;
constexpr std::uint16_t kLabelPointerAndSelection = GkThing::kAcceptsPointer | GkThing::kSelectable;
constexpr std::uint16_t kLabelCurrentSignalMask = 1U << GkThing::kSignalCurrent;

} // namespace

// The masked style bit goes straight in as the holder's owns argument: 0x2000 is non-zero and so
// means a private copy.
GkTextLabel::GkTextLabel(const GkRectangle& rect, const char* text, std::uint16_t id, std::uint16_t style)
    : GkThing(rect, id, style), GkTextHolder(text, style & kOwnText, kLabelFontIndex)
{
    m_type = kTextLabelThing;
    InitClient();
    if ((style & kEnabled) != 0) {
        m_status |= kLabelEnabledStatus;
        m_signals = kLabelCurrentSignalMask;
    } else {
        m_status &= static_cast<std::uint16_t>(~kLabelPointerAndSelection);
    }
    m_colours[0] = kLabelBackground;
    m_colours[1] = kLabelCurrentBackground;
    m_colours[2] = kLabelText;
    m_colours[3] = kLabelCurrentText;
}

std::int16_t GkTextLabel::Message(const GkMessage& message)
{
    if (message.type != GkMessage::kCurrent && message.type != GkMessage::kNotCurrent) {
        return GkThing::Message(message);
    }
    // The base class handles the message first, so that Draw sees the status it leaves behind.
    GkThing::Message(message);
    if ((m_style & kTransparent) == 0) {
        Invalidate(m_clip);
        Draw();
    }
    return 0;
}

void GkTextLabel::Draw()
{
    if (m_parent == nullptr) {
        return;
    }
    const bool transparent = (m_style & kTransparent) != 0;
    const bool current = HasStatus(kCurrent);
    std::uint32_t background = current ? m_colours[1] : m_colours[0];
    // Transparency outranks the current state here: the parent's colour slot 0 replaces either
    // label background, while the text colour still follows the state.
    if (transparent) {
        background = m_parent->GetColor(0);
    }
    BeginDraw();
    if (!transparent || (m_style & kFrameMask) != kFrameNone) {
        StandardBorder(background);
    }
    const char* text = GetText();
    if (text != nullptr) {
        const std::uint32_t colour = current ? m_colours[3] : m_colours[2];
        const std::int16_t width = TextWidth(text, m_font, -1);
        const std::int16_t height = TextHeight(text, m_font);
        // The clip is narrowed so that a long text cannot run over the frame, and put back before
        // the children are drawn.
        const GkRectangle saved = m_clip;
        m_clip &= m_client;
        // With a client left of 10, a Width() of 100 and a text 40 wide, x is 10 + 30 = 40. A text
        // wider than the client starts left of it and loses both ends to the clip.
        int x = m_client.left + (m_client.Width() - width) / 2;
        // Left wins when both alignment bits are set.
        if ((m_style & kAlignLeft) != 0) {
            x = m_client.left + 1;
        } else if ((m_style & kAlignRight) != 0) {
            x = m_client.right - width - 1;
        }
        const int y = m_client.top + (m_client.Height() - height) / 2;
        DrawTextAtPoint(GkPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), text,
                        GkDrawColor(colour, background, 0), m_font, -1);
        m_clip = saved;
    }
    if (m_firstChild != nullptr) {
        DrawChildren();
    }
    EndDraw();
}

void GkTextLabel::SetText(const char* text)
{
    GkTextHolder::SetText(text);
    if (HasStatus(kVisible)) {
        InvalidateClient();
    }
}

void GkTextLabel::SetFont(const GkFont* font)
{
    GkTextHolder::SetFont(font);
    if (HasStatus(kVisible)) {
        Invalidate(m_rect);
    }
}
