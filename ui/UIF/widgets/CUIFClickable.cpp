/*
 * Turns pointer, key and timer messages into a pressed state and into clicks, and draws a feedback
 * picture while pressed. Message drives it all: press and release switch the state and ask for
 * redraws, and click sends the signal and runs the actions, on the press or on the release
 * depending on the style. Pointer capture lets a press end and resume as the pointer leaves and
 * re-enters the rectangle. The last point and the feedback picture are shared by all clickables.
 */
#include "ui/UIF/widgets/CUIFClickable.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/models/UIFModelHold.h"
#include "ui/UIF/UIFTrace.h"

#include <cstring>

namespace UIF {

namespace {

constexpr std::uint16_t kClickableStatus = 0x0404;
constexpr std::uint16_t kClickableSignals = 0x0100;
constexpr std::int16_t kKeyEnter = 13;
constexpr std::int16_t kKeySpace = 32;

// One point serves all clickables, so it belongs to whichever was pressed last. It must be set
// before press(), because drawContent places the picture by it.
GkPosition g_clickableLastPoint{0, 0};
CUIFLoadableBitmapProvider* g_clickableFeedback = nullptr;
// Remembers the attempt, not its success, so a missing picture is not searched for again on every
// press.
bool g_clickableFeedbackLookedUp = false;

bool clickableIsPressKey(const GkMessage& message)
{
    return message.data == kKeyEnter || message.data == kKeySpace;
}

} // namespace

CUIFClickable::CUIFClickable(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                             std::uint16_t id, std::uint16_t style)
    : CUIFWidget(x, y, width, height, id, style)
{
    // Clicking on the press is switched on whatever style the caller passes; setClickOnRelease has
    // to be called afterwards to change it.
    SetStyle(static_cast<std::uint16_t>(Style() | kClickOnPress));
    AddStatus(kClickableStatus);
    SetSignals(kClickableSignals);
}

CUIFClickable::~CUIFClickable()
{
    dropModel(m_enablingModel, this);
}

std::int16_t CUIFClickable::Message(const GkMessage& message)
{
    const GkPosition point{message.x, message.y};
    switch (message.type) {
    case GkMessage::kPointerDown:
        // A second pointer down during a press is swallowed, so it neither clicks again nor
        // captures the pointer twice.
        if (isPressed() || !isEnabled()) {
            return 0;
        }
        g_clickableLastPoint = point;
        press();
        runGlobalActionCBs(this);
        runPenDownCBs(message.x, message.y);
        CapturePointer();
        if ((Style() & kClickOnPress) != 0) {
            click();
        }
        // The click may have run an action that hides this widget. Starting the timer only now,
        // and only if still visible, keeps it from running on a hidden widget.
        if (HasStatus(kVisible)) {
            startFeedbackTimer();
        }
        return 0;
    case GkMessage::kPointerMove:
        if (isPressed()) {
            g_clickableLastPoint = point;
            if (!RealRect().Contains(point)) {
                // Only the pressed state ends here; the capture stays. That lets the branch below
                // press again when the pointer returns, without a new click even in the
                // click-on-press style.
                release();
            }
        } else if (HasStatus(kCaptured) && RealRect().Contains(point)) {
            g_clickableLastPoint = point;
            press();
        }
        CUIFWidget::Message(message);
        MessageChildren(message);
        return 0;
    case GkMessage::kPointerUp:
        // The pen-up callbacks depend on the capture, not on the pressed state, so they also run
        // when the pointer is lifted outside. The click below needs the pressed state, so dragging
        // out before lifting cancels it.
        if (HasStatus(kCaptured)) {
            releaseCapture();
            stopFeedbackTimer();
            runPenUpCBs(message.x, message.y);
        }
        if (isPressed()) {
            release();
            if ((Style() & kClickOnPress) == 0 && isEnabled()) {
                click();
            }
        }
        return 0;
    case GkMessage::kTimer:
        if (message.data != kFeedbackTimer) {
            return CUIFWidget::Message(message);
        }
        // The timer may still fire while the captured pointer is outside the rectangle; the
        // pressed check makes those ticks do nothing, and repeating resumes when the pointer
        // returns.
        if (isPressed() && isEnabled()) {
            if (m_feedbackMode == kFeedbackRepeat) {
                click();
            } else if (m_feedbackMode == kFeedbackLongPress) {
                runGlobalActionCBs(this);
                longPress();
            }
        }
        return 0;
    case GkMessage::kKeyDown:
        if (!clickableIsPressKey(message)) {
            return CUIFWidget::Message(message);
        }
        if (!isPressed() && isEnabled()) {
            // In the click-on-press style a key clicks without entering the pressed state, so the
            // key-up branch finds nothing to release and does not click a second time. Otherwise
            // the key presses here and clicks when it goes up.
            if ((Style() & kClickOnPress) != 0) {
                click();
            } else {
                // A key message brings no useful pointer position, so the client area's top left
                // corner stands in for it.
                g_clickableLastPoint = GkPosition{ClientRect().left, ClientRect().top};
                press();
            }
        }
        return 0;
    case GkMessage::kKeyUp:
        if (!clickableIsPressKey(message)) {
            return CUIFWidget::Message(message);
        }
        if (HasStatus(kCaptured)) {
            ReleasePointer();
            stopFeedbackTimer();
        }
        if (isPressed()) {
            release();
            if (isEnabled()) {
                click();
            }
        }
        return 0;
    case GkMessage::kHide:
        // A widget hidden while pressed has to be released, since pointer down is ignored as long
        // as isPressed holds and the widget would not react when shown again.
        if (isPressed()) {
            release();
        }
        stopFeedbackTimer();
        return CUIFWidget::Message(message);
    case GkMessage::kPointerLeft:
        if (isPressed()) {
            release();
        }
        stopFeedbackTimer();
        return 0;
    case GkMessage::kPointerEntered:
        return 0;
    case GkMessage::kCurrent:
    case GkMessage::kNotCurrent:
        CUIFWidget::Message(message);
        return 0;
    default:
        return CUIFWidget::Message(message);
    }
}

bool CUIFClickable::isEnabled()
{
    // The enabling model can only veto: both it and the widget's own state must allow input.
    if (m_enablingModel != nullptr && !m_enablingModel->isEnabled()) {
        return false;
    }
    const bool enabled = CUIFWidget::isEnabled();
    if (enabled && hasOption(kOptionShownDisabled)) {
        // With this option isVisible answers true even where the base says false. Asking the base
        // directly makes a widget that is shown only because of the option count as disabled.
        return CUIFWidget::isVisible();
    }
    return enabled;
}

bool CUIFClickable::isVisible()
{
    return CUIFWidget::isVisible() || hasOption(kOptionShownDisabled);
}

void CUIFClickable::drawContent()
{
    CUIFWidget::drawContent();
    if (!isPressed() || g_clickableFeedback == nullptr || !isEnabled()) {
        return;
    }
    // Drawn after the base content, so the picture lies on top of it.
    const GkBitmap* bitmap = feedbackBitmap();
    if (bitmap == nullptr) {
        return;
    }
    const GkRectangle rect = feedbackRect(static_cast<std::int16_t>(bitmap->width),
                                          static_cast<std::int16_t>(bitmap->height), RealRect(), g_clickableLastPoint);
    DrawBitmap(GkPosition{rect.left, rect.top}, bitmap, false);
}

void CUIFClickable::click()
{
    CheckSendSignal(kClickSignal);
    runActions();
}

void CUIFClickable::longPress() {}

void CUIFClickable::press()
{
    if (isPressed()) {
        return;
    }
    if (!g_clickableFeedbackLookedUp) {
        // Set before the search, so a missing factory or picture also counts as looked up; only
        // forgetFeedbackPicture allows another try.
        g_clickableFeedbackLookedUp = true;
        IUIFBitmapStreamFactory* factory = IUIFBitmapStreamFactory::getInstance();
        if (factory != nullptr && factory->bitmapExists(kFeedbackPictureName)) {
            g_clickableFeedback = CUIFLoadableBitmapProvider::createKept(kFeedbackPictureName);
        }
    }
    m_pressed = 1;
    redraw(true);
}

void CUIFClickable::release()
{
    if (!isPressed()) {
        return;
    }
    // The state changes before the redraw is requested, so drawing finds the widget released and
    // leaves the picture out.
    m_pressed = 0;
    redraw(false);
    // The picture may reach beyond the widget.
    if (const GkBitmap* bitmap = feedbackBitmap(); bitmap != nullptr) {
        addDeferredRedraw(feedbackRect(static_cast<std::int16_t>(bitmap->width),
                                       static_cast<std::int16_t>(bitmap->height), RealRect(), g_clickableLastPoint));
    }
}

void CUIFClickable::setEnablingModel(CUIFPresentationModel* model)
{
    if (model == m_enablingModel) {
        return;
    }
    CUIFPresentationModel* old = m_enablingModel;
    m_enablingModel = model;
    // The new model is held before the old one is let go, so it survives even if only the old one
    // kept it alive.
    holdModel(model, this);
    dropModel(old, this);
    if (HasStatus(kVisible)) {
        modelChanged();
    }
}

void CUIFClickable::setOption(int mask, bool on)
{
    m_options = on ? (m_options | mask) : (m_options & ~mask);
}

CUIFClickable::CActionAction* CUIFClickable::createClickAction()
{
    return new CActionAction(this);
}

void CUIFClickable::setClickOnRelease()
{
    SetStyle(static_cast<std::uint16_t>(Style() & ~kClickOnPress));
}

bool CUIFClickable::setProperty(const char* name, const CUIFPropertyValue& value)
{
    if (name == nullptr) {
        return false;
    }
    std::int32_t number = 0;
    if (std::strcmp(name, "feedbackMode") == 0) {
        if (!value.getInteger(number) || number < kFeedbackNone || number > kFeedbackLongPress) {
            return refuseSetting("CUIFClickable::setProperty", name, value);
        }
        setFeedbackMode(number);
        return true;
    }
    if (std::strcmp(name, "clickOnRelease") == 0) {
        if (!value.getInteger(number)) {
            return refuseSetting("CUIFClickable::setProperty", name, value);
        }
        // Zero is accepted but changes nothing: this property can switch to clicking on release,
        // not back.
        if (number != 0) {
            setClickOnRelease();
        }
        return true;
    }
    if (std::strcmp(name, "option") == 0) {
        // Only bits within kOptionShownDisabled pass, and zero is refused. Accepted bits are added
        // to those already set; clearing one takes setOption.
        if (!value.getInteger(number) || number <= 0 || (number & ~kOptionShownDisabled) != 0) {
            return refuseSetting("CUIFClickable::setProperty", name, value);
        }
        setOption(number, true);
        return true;
    }
    return CUIFWidget::setProperty(name, value);
}

GkRectangle CUIFClickable::feedbackRect(std::int16_t w, std::int16_t h, const GkRectangle& widget, GkPosition point)
{
    std::int16_t left = 0;
    std::int16_t top = 0;
    // A picture that is small against the widget in either direction follows the pointer,
    // otherwise it is centred on the widget. A picture of 40 by 40 on a widget of 200 by 60 has
    // 120 < 200, so a point at x 150 gives left 130. On 100 by 60 neither test holds: it starts 30
    // right of the widget's left edge and 10 above its top.
    if (w * 3 < widget.Width() || h * 3 < widget.Height()) {
        left = static_cast<std::int16_t>(point.x - w / 2);
        top = static_cast<std::int16_t>(point.y - h / 2);
    } else {
        left = static_cast<std::int16_t>(widget.left + (widget.Width() - w) / 2);
        top = static_cast<std::int16_t>(widget.top + (widget.Height() - h) / 2);
    }
    return GkRectangle(left, top, static_cast<std::int16_t>(left + w), static_cast<std::int16_t>(top + h));
}

GkPosition CUIFClickable::getLastPoint()
{
    return g_clickableLastPoint;
}

void CUIFClickable::forgetFeedbackPicture()
{
    if (g_clickableFeedback != nullptr) {
        g_clickableFeedback->release();
        g_clickableFeedback = nullptr;
    }
    // Clearing the flag as well makes the next press search for the picture again.
    g_clickableFeedbackLookedUp = false;
}

void CUIFClickable::startFeedbackTimer()
{
    if (m_feedbackMode == kFeedbackRepeat) {
        SetTimer(kFeedbackTimer, kRepeatTicks, kRepeatTicks);
    } else if (m_feedbackMode == kFeedbackLongPress) {
        // The period 0 makes this a single shot, unlike the repeating timer above.
        SetTimer(kFeedbackTimer, kLongPressTicks, 0);
    }
}

void CUIFClickable::stopFeedbackTimer()
{
    // This goes by the present mode, so the mode should not change between start and stop, or a
    // running timer is not killed.
    if (m_feedbackMode == kFeedbackRepeat || m_feedbackMode == kFeedbackLongPress) {
        KillTimer(kFeedbackTimer);
    }
}

void CUIFClickable::releaseCapture()
{
    // A thing captured more than once keeps the capture bit until its last capture is given back;
    // without a presentation manager nothing releases it, so the rounds are bounded.
    for (int round = 0; round < GkPresentationManager::kMaxCaptures && HasStatus(kCaptured); ++round) {
        ReleasePointer();
    }
}

const GkBitmap* CUIFClickable::feedbackBitmap()
{
    return g_clickableFeedback != nullptr ? g_clickableFeedback->getBitmap() : nullptr;
}

void CUIFClickable::CActionAction::run(CUIFWidget*)
{
    // Goes straight to the target's actions: no press, no click signal and no enabled check here.
    m_target->runActions();
}

} // namespace UIF

// NOTE 1: a press (pointer down, Enter or Space down, or the pointer coming back inside while the
// clickable holds the capture) ends with the release, with leaving the rectangle or the widget,
// with hiding, or with the key's release. A clickable with kClickOnPress (all that the screens
// build) clicks on the press; the key's release then does not click again. While pressed, timer 1
// repeats the click (mode 1) or gives the single long press (mode 2); every way out of the press
// stops it, except leaving the rectangle while the pointer stays captured.
