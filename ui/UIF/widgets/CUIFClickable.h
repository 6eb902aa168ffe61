#pragma once
// The base of every touchable control: turns the pointer and the Enter and Space keys into a
// press, a release and a click, shows press feedback, runs the widget's click actions and can
// repeat the click while held (feedback mode 1) or detect a long press (mode 2). An optional
// enabling model must be enabled too for the clickable to be enabled.
// Thread: the UI thread only; the last pressed point and the feedback picture are process-wide.
// Built directly it comes from the heap; holds one reference on its enabling model.
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UIF {

class CUIFPresentationModel;

class CUIFClickable : public CUIFWidget {
public:
    class CActionAction;

    // Style bit: the click comes with the press, not with the release.
    static constexpr std::uint16_t kClickOnPress = 0x0008;
    // The kit timer of auto-repeat and long press.
    static constexpr std::uint16_t kFeedbackTimer = 1;
    // The signal sent to the parent on a click.
    static constexpr std::uint8_t kClickSignal = 8;
    // Option bit: a model that hides the clickable leaves it shown, but disabled.
    static constexpr int kOptionShownDisabled = 1;
    enum FeedbackMode : int {
        kFeedbackNone = 0,
        kFeedbackRepeat = 1,    // clicks again after 8 ticks of holding, then every 8 ticks
        kFeedbackLongPress = 2, // a long press once after 10 ticks of holding
    };
    static constexpr std::int32_t kRepeatTicks = 8;
    static constexpr std::int32_t kLongPressTicks = 10;
    // The picture drawn over a pressed clickable, when the skin has it.
    static constexpr const char* kFeedbackPictureName = "pressed_feedback";

    // Clicks on press; takes the pointer; sends the click signal.
    CUIFClickable(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                  std::uint16_t style);
    ~CUIFClickable() override;

    // Press, release and click from pointer, keys, timer and leaving (see the source's NOTE 1).
    std::int16_t Message(const GkMessage& message) override;
    // Also needs the enabling model's consent; with the shown-disabled option a hidden model
    // disables.
    bool isEnabled() override;
    // With the shown-disabled option always visible.
    bool isVisible() override;
    // The base's content, then the feedback picture while pressed.
    void drawContent() override;

    virtual bool isPressed() { return m_pressed != 0; }
    // Sends the click signal to the parent, then runs the click actions.
    virtual void click();
    // Nothing here.
    virtual void longPress();
    // Marks the clickable pressed and draws it at once.
    virtual void press();
    // Clears the press and redraws later, with the area of the feedback picture.
    virtual void release();

    void setFeedbackMode(int mode) { m_feedbackMode = mode; }
    int getFeedbackMode() const { return m_feedbackMode; }
    // Replaces the enabling model (null: none); a shown clickable handles the change at once.
    void setEnablingModel(CUIFPresentationModel* model);
    CUIFPresentationModel* getEnablingModel() const { return m_enablingModel; }
    void setOption(int mask, bool on);
    // Any of the bits is set.
    bool hasOption(int mask) const { return (m_options & mask) != 0; }
    // A new action that runs this clickable's click actions (uncounted: the taker holds it).
    CActionAction* createClickAction();
    // The click comes with the release instead of the press.
    void setClickOnRelease();

    // "feedbackMode" (0 to 2), "clickOnRelease" (an integer, not 0 to take it), "option" (the
    // mask of option bits to set); the rest goes to the base. A value of the wrong kind or out of
    // range is refused with an Error trace and changes nothing.
    bool setProperty(const char* name, const CUIFPropertyValue& value) override;

    // Where the feedback picture of a w x h bitmap goes for a widget rectangle and a pressed
    // point: centred on the point when the picture is small beside the widget, else centred on
    // the widget.
    static GkRectangle feedbackRect(std::int16_t w, std::int16_t h, const GkRectangle& widget, GkPosition point);
    // The point at which a clickable was last pressed or held.
    static GkPosition getLastPoint();
    // Drops the feedback picture: the next press looks it up again (a new skin, a test).
    static void forgetFeedbackPicture();

private:
    void startFeedbackTimer();
    void stopFeedbackTimer();
    void releaseCapture();
    // The feedback picture's bitmap, or null.
    static const GkBitmap* feedbackBitmap();

    int m_feedbackMode = kFeedbackNone;
    std::uint8_t m_pressed = 0;
    int m_options = 0;
    CUIFPresentationModel* m_enablingModel = nullptr;
};

// An action that runs the target clickable's click actions, without the click signal. The target
// is borrowed: the action must not outlive it. From the small-object pool.
class CUIFClickable::CActionAction : public IUIFActionCB {
public:
    explicit CActionAction(CUIFClickable* target) : m_target(target) {}
    void run(CUIFWidget* sender) override;

private:
    CUIFClickable* m_target;
};

} // namespace UIF
