/*
 * Turns pointer, key and timer messages into a pressed look and click signals, and paints the
 * raised or sunken face. Message decides when the state changes, ShowPressed stores it in the
 * style word and redraws, and CheckSendSignal passes the click on. The pointer capture tells a
 * press still in progress from a pointer that merely passes over. The enabled style bit is
 * mirrored in the status word, so the two must be changed together.
 */
#include "gui_kit/controls/GkPushButton.h"

namespace {

// Face and text fill the colour slots, and Draw takes the face from slot 0. The edges use their
// constants directly, so other slot colours do not change them.
constexpr std::uint32_t kPushButtonFace = 0xC0C0C0;
constexpr std::uint32_t kPushButtonText = 0x000000;
constexpr std::uint32_t kPushButtonShadow = 0x808080;
constexpr std::uint32_t kPushButtonBlack = 0x000000;
constexpr std::uint32_t kPushButtonWhite = 0xFFFFFF;

// Accepts the pointer, and the bit 0x0400 that every enabled control carries.
constexpr std::uint16_t kPushButtonEnabledStatus = GkThing::kAcceptsPointer | 0x0400;
constexpr std::uint16_t kPushButtonSizableMovable = GkThing::kSizable | GkThing::kMovable;
constexpr std::uint16_t kPushButtonClickMask = 1U << GkThing::kSignalPressed;

constexpr std::int16_t kPushButtonEnterKey = 13;
constexpr std::int16_t kPushButtonSpaceKey = 32;

// Meaningful only for key messages, whose data holds the key code.
bool IsPushKey(const GkMessage& message)
{
    return message.data == kPushButtonEnterKey || message.data == kPushButtonSpaceKey;
}

std::int16_t pushButtonCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

} // namespace

GkPushButton::GkPushButton(const GkRectangle& rect, std::uint16_t id, std::uint16_t style) : GkThing(rect, id, style)
{
    m_colours[0] = kPushButtonFace;
    m_colours[1] = kPushButtonFace;
    m_colours[2] = kPushButtonText;
    m_colours[3] = kPushButtonText;
    m_type = kPushButtonThing;
    m_status |= kPushButtonSizableMovable;
    m_signals = kPushButtonClickMask;
    // Runs last, as it derives the status bits from the style the base constructor has stored.
    ApplyEnabledStatus();
}

GkPushButton::~GkPushButton()
{
    KillTimer(kRepeatTimer);
}

std::int16_t GkPushButton::Message(const GkMessage& message)
{
    const bool repeats = (m_style & kAutoRepeat) != 0;
    const bool atPress = (m_style & kReportAtPress) != 0;
    switch (message.type) {
    case GkMessage::kHide:
        if (repeats) {
            KillTimer(kRepeatTimer);
        }
        return GkThing::Message(message);
    case GkMessage::kPointerMove: {
        const bool inside = m_rect.Contains(message.x, message.y);
        // While captured, dragging off the button lifts it and dragging back presses it again. A
        // button that reports at the press takes no capture, so coming back does not press it.
        if (IsPressed() && !inside) {
            ShowPressed(false);
        } else if (!IsPressed() && HasStatus(kCaptured) && inside) {
            ShowPressed(true);
        }
        return 0;
    }
    case GkMessage::kPointerDown:
        // A press already under way, for instance from a held key, is not started twice.
        if (IsPressed()) {
            return 0;
        }
        ShowPressed(true);
        // The click is either sent now or left for the release. In the second case the capture
        // makes sure a release outside the button still arrives here.
        if (atPress) {
            CheckSendSignal(kSignalPressed);
        } else {
            CapturePointer();
        }
        if (repeats) {
            SetTimer(kRepeatTimer, kRepeatTicks, kRepeatTicks);
        }
        return 0;
    case GkMessage::kPointerUp:
        if (HasStatus(kCaptured)) {
            ReleasePointer();
            if (repeats) {
                KillTimer(kRepeatTimer);
            }
        }
        // A button dragged off before the release is no longer pressed, so letting go outside
        // cancels the click.
        if (IsPressed()) {
            ShowPressed(false);
            if (!atPress) {
                CheckSendSignal(kSignalPressed);
            }
        }
        return 0;
    case GkMessage::kPointerEntered:
        return 0;
    case GkMessage::kPointerLeft:
        if (IsPressed()) {
            ShowPressed(false);
        }
        if (repeats) {
            KillTimer(kRepeatTimer);
        }
        return 0;
    case GkMessage::kTimer:
        // Ticks that arrive while the button is not pressed send nothing. A button reporting at
        // the release and held for 10 ticks clicks at 4 and 8, and once more when let go.
        if (repeats && IsPressed()) {
            CheckSendSignal(kSignalPressed);
        }
        return 0;
    case GkMessage::kKeyDown:
        if (!IsPushKey(message)) {
            return GkThing::Message(message);
        }
        // A button reporting at the press clicks without showing itself pressed, so each further
        // key-down of a held key clicks again. Otherwise the first key-down presses, repeated ones
        // are ignored, and the click waits for the key-up.
        if (!IsPressed()) {
            if (atPress) {
                CheckSendSignal(kSignalPressed);
            } else {
                ShowPressed(true);
            }
        }
        return 0;
    case GkMessage::kKeyUp:
        if (!IsPushKey(message)) {
            return GkThing::Message(message);
        }
        // Letting go of the key also ends a pointer press in progress. The later pointer release
        // then finds neither capture nor pressed state and sends no second click.
        if (HasStatus(kCaptured)) {
            ReleasePointer();
            if (repeats) {
                KillTimer(kRepeatTimer);
            }
        }
        if (IsPressed()) {
            ShowPressed(false);
            CheckSendSignal(kSignalPressed);
        }
        return 0;
    default:
        return GkThing::Message(message);
    }
}

void GkPushButton::Draw()
{
    // Leaves before the client rectangle is set, so a derived button without a face cannot rely on
    // this call for it.
    if ((m_style & kNoFace) != 0) {
        return;
    }
    const std::int16_t l = m_rect.left;
    const std::int16_t t = m_rect.top;
    const std::int16_t r = m_rect.right;
    const std::int16_t b = m_rect.bottom;
    const auto line = [this](std::uint32_t colour, int x1, int y1, int x2, int y2) {
        DrawLine(pushButtonCoordinate(x1), pushButtonCoordinate(y1), pushButtonCoordinate(x2), pushButtonCoordinate(y2),
                 GkDrawColor(colour, colour, 0), 1);
    };

    BeginDraw();
    // Content area for a rectangle (0, 0, 40, 20): flat (1, 1, 39, 19), raised (1, 1, 38, 18),
    // pressed (2, 2, 39, 19). The last two have the same size, one pixel apart, which makes the
    // content move with the press.
    m_client = m_rect;
    m_client.Deflate(1);
    DrawRectangle(m_rect, GkDrawColor(m_colours[0], m_colours[0], GkDrawColor::kFill), 0);
    if ((m_style & kFlat) != 0) {
        EndDraw();
        return;
    }
    const bool pressed = IsPressed();
    std::uint32_t outer = kPushButtonWhite;
    if (pressed) {
        line(kPushButtonShadow, l + 1, t + 1, r - 1, t + 1);
        line(kPushButtonShadow, l + 1, t + 2, l + 1, b - 1);
        ++m_client.top;
        ++m_client.left;
        outer = kPushButtonBlack;
    } else {
        line(kPushButtonShadow, r - 1, t + 1, r - 1, b - 1);
        line(kPushButtonShadow, l + 1, b - 1, r - 2, b - 1);
        --m_client.right;
        --m_client.bottom;
    }
    if ((m_style & kInnerHighlight) != 0) {
        // Here the highlight takes up the first inner pixel at the top and left, so the client
        // area gives up one more on those sides.
        line(outer, l + 1, t + 1, l + 1, b);
        line(outer, l + 1, t + 1, r - 1, t + 1);
        ++m_client.top;
        ++m_client.left;
    } else {
        line(outer, l, t, l, b);
        line(outer, l, t, r, t);
    }
    // Light and dark swap sides when pressed, which turns the raised face into a sunken one. These
    // edges are drawn after the top and left ones and so take the corners they share.
    const std::uint32_t edge = pressed ? kPushButtonWhite : kPushButtonBlack;
    line(edge, l, b, r, b);
    line(edge, r, t, r, b);
    EndDraw();
}

void GkPushButton::SetStyle(std::uint16_t style)
{
    // The whole word is replaced, the pressed bit included, and nothing is redrawn. A caller that
    // wants to keep a running press must pass that bit along.
    m_style = style;
    ApplyEnabledStatus();
}

std::uint16_t GkPushButton::Style() const
{
    return m_style;
}

void GkPushButton::Enable()
{
    m_style |= kEnabled;
    m_status |= kPushButtonEnabledStatus;
    if (HasStatus(kVisible)) {
        Invalidate(m_rect);
    }
}

void GkPushButton::Disable()
{
    m_style &= static_cast<std::uint16_t>(~kEnabled);
    m_status &= static_cast<std::uint16_t>(~kPushButtonEnabledStatus);
    if (HasStatus(kVisible)) {
        Invalidate(m_rect);
    }
}

// The bit changes first, because Draw reads it to choose the edges. Timer, capture and signals are
// left to the caller.
void GkPushButton::ShowPressed(bool pressed)
{
    if (pressed) {
        m_style |= kPressed;
    } else {
        m_style &= static_cast<std::uint16_t>(~kPressed);
    }
    Invalidate(m_clip);
    Draw();
}

// The style is the source and the status follows it, so this has to run after every assignment of
// a whole style word.
void GkPushButton::ApplyEnabledStatus()
{
    if ((m_style & kEnabled) != 0) {
        m_status |= kPushButtonEnabledStatus;
    } else {
        m_status &= static_cast<std::uint16_t>(~kPushButtonEnabledStatus);
    }
}

// NOTE 1: the repeat timer is stopped at a release only when the button held the pointer capture,
// so a button that reports at the press keeps it running, unpressed and silent, until the pointer
// leaves it or it is hidden. A button deleted in that time (a thing deleted while still in the
// tree is not hidden first) would leave the queue a timer whose owner is gone; the destructor
// stops it.
