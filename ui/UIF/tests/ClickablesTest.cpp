// Clickables and buttons: press, release and click from the pointer, the keys and the timer
// (auto-repeat, long press), the click signal and the click actions, the global observers and
// the pen callbacks, the enabling model and the shown-disabled option, the feedback picture's
// place, the pressed look and the bevels of the buttons, the value button's three modes with
// wrapping and snapping, and the builder's rows and settings of these classes.
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFButton.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/widgets/CUIFValueButton.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/widgets/UIFCreateWidget.h"
#include "ui/UIF/tests/BitmapProviderTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "ui/UIF/tests/UbButtonsTestKit.h"

#include <gtest/gtest.h>

#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/testsupport/GkPng.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using UIF::CUIFActionButton;
using UIF::CUIFButton;
using UIF::CUIFClickable;
using UIF::CUIFColor;
using UIF::CUIFDefaultPresentationModel;
using UIF::CUIFDefaultValueModel;
using UIF::CUIFValueButton;
using UIF::CUIFVisualAspect;
using UIF::CUIFWidget;

// The pixel value of the fill CUIFColor(0xC8, 0xC8, 0xC8, 0): a byte each for red, green and blue
// under an empty top byte, so it compares directly with pixel() and with fillColor().getValue().
constexpr std::uint32_t kUbGrey = 0x00C8C8C8;
// The fill drawn while a button is held, whatever its aspect says: it replaces the grey above as
// well as the 0x10, 0x20, 0x30 of a button with a pressed aspect of its own.
constexpr std::uint32_t kUbPressedBlue = 0x002299FF;

// A value model with a range, a value and a default, held by the test.
struct UbValueModel {
    UbValueModel(float minimum, float maximum, float value, float defaultValue = 0.0F)
    {
        // The test's own reference. A widget given the model adds one more, which is why the
        // builder test counts 2. The holder must be declared before a button on the stack, so that
        // the button goes first.
        model->addRef();
        model->setMinimum(minimum);
        model->setMaximum(maximum);
        model->setValue(value);
        model->setDefaultValue(defaultValue);
    }
    // Gives back only the reference taken in the constructor; a plain delete would pull the model
    // from under a widget still counting on it.
    ~UbValueModel() { model->release(); }
    // A copy would release the same single reference a second time.
    UbValueModel(const UbValueModel&) = delete;
    UbValueModel& operator=(const UbValueModel&) = delete;

    CUIFDefaultValueModel* model = new CUIFDefaultValueModel;
};

using UbClickables = ubtest::WidgetSession;

TEST_F(UbClickables, APressClicksOnceWithSignalObserversAndPenCallbacksAndTheReleaseDoesNotClickAgain)
{
    ubtest::CallLog actions, observers, downs, ups;
    auto* observer = new ubtest::CountingAction(observers);
    // Keeps the observer alive for the test, which needs the pointer again at the end to take it
    // off the global list.
    observer->addRef();
    // The list belongs to the class and not to one button, so an observer left on it would be run
    // by later tests with a log that is gone. Every path to the end of the test has to reach the
    // removal.
    CUIFWidget::addGlobalActionCB(observer);
    auto* button = new CUIFActionButton(100, 50, 80, 40, 21, 0);
    button->addActionCB(new ubtest::CountingAction(actions));
    button->addPenDownCB(new ubtest::CountingPosition(downs));
    button->addPenUpCB(new ubtest::CountingPosition(ups));
    place(button);

    // The button covers 100..179 by 50..89, so (110, 60) is inside. A new button clicks on press,
    // hence the counts are checked here, before any release.
    pointer(GkMessage::kPointerDown, 110, 60);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(actions.runs, 1);
    EXPECT_EQ(actions.sender, button);
    EXPECT_EQ(observers.runs, 1);
    EXPECT_EQ(observers.sender, button);
    ASSERT_EQ(downs.points.size(), 1U);
    EXPECT_EQ(downs.points[0], GkPosition(110, 60));
    EXPECT_EQ(clickSignals(), 1);
    EXPECT_EQ(parent->signals.back().id, 21);
    EXPECT_EQ(CUIFClickable::getLastPoint(), GkPosition(110, 60));

    // The release is at a slightly different point, so that the pen-up callback shows it receives
    // the place of the release and not the remembered place of the press.
    pointer(GkMessage::kPointerUp, 112, 61);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(actions.runs, 1) << "the click came with the press";
    ASSERT_EQ(ups.points.size(), 1U);
    EXPECT_EQ(ups.points[0], GkPosition(112, 61));
    EXPECT_FALSE(button->HasStatus(GkThing::kCaptured));

    // Without an id no signal goes to the parent; the actions run all the same.
    button->SetId(0);
    pointer(GkMessage::kPointerDown, 110, 60);
    pointer(GkMessage::kPointerUp, 110, 60);
    EXPECT_EQ(actions.runs, 2);
    EXPECT_EQ(clickSignals(), 1);

    // A disabled model, or a disabled enabling model, leaves the press unnoticed.
    static_cast<CUIFDefaultPresentationModel*>(button->getPresentationModel())->setEnabled(false);
    pointer(GkMessage::kPointerDown, 110, 60);
    pointer(GkMessage::kPointerUp, 110, 60);
    // Enabled again before the enabling model is set, so that the next press is refused by the
    // enabling model alone.
    static_cast<CUIFDefaultPresentationModel*>(button->getPresentationModel())->setEnabled(true);
    auto* enabling = new CUIFDefaultPresentationModel;
    enabling->setEnabled(false);
    button->setEnablingModel(enabling);
    pointer(GkMessage::kPointerDown, 110, 60);
    pointer(GkMessage::kPointerUp, 110, 60);
    // Still the two clicks from before: the first press and the one without an id. The observers
    // also stand at 2, so they saw the click that sent no signal, and neither refused press
    // reached them.
    EXPECT_EQ(actions.runs, 2);
    EXPECT_EQ(observers.runs, 2);
    enabling->setEnabled(true);
    pointer(GkMessage::kPointerDown, 110, 60);
    pointer(GkMessage::kPointerUp, 110, 60);
    EXPECT_EQ(actions.runs, 3);

    // Off the list first, then released: the other way round the list could be left with a pointer
    // to a deleted observer.
    CUIFWidget::removeGlobalActionCB(observer);
    observer->release();
}

// A button whose own press closes its window at once (as a window's screens are closed at a
// run-mode change) by any of the things it calls out to finishes its handling on itself: the window
// leaves the screen at once and is deleted once the press has been handled.
TEST_F(UbClickables, AButtonWhosePressClosesItsWindowFinishesOnItselfAndTheWindowGoesAfterThePress)
{
    // The window to close, at the first run of a closing callback.
    struct Closing {
        // Counts each run but closes only at the first. The pointer is cleared before
        // destroyAtOnce, so a callback run during or after the destruction finds null and does not
        // destroy the window twice.
        void close()
        {
            ++runs;
            if (window != nullptr) {
                CUIFWidget* gone = window;
                window = nullptr;
                gone->destroyAtOnce();
            }
        }
        CUIFWidget* window = nullptr;
        int runs = 0;
    };
    // Serves both as a click action and as a global observer, since both places take an
    // IUIFActionCB. It refers to a Closing on the stack of the loop pass and must not be run after
    // that pass.
    struct ClosingAction : UIF::IUIFActionCB {
        explicit ClosingAction(Closing& closing) : closing(closing) {}
        void run(CUIFWidget*) override { closing.close(); }
        Closing& closing;
    };
    struct ClosingPosition : UIF::IUIFActionPosCB {
        explicit ClosingPosition(Closing& closing) : closing(closing) {}
        using UIF::IUIFActionPosCB::run;
        // Only the overload with a position is overridden; the using-declaration above keeps the
        // other run functions of the base from being hidden by it.
        void run(CUIFWidget*, std::int16_t, std::int16_t) override { closing.close(); }
        Closing& closing;
    };
    struct Case {
        const char* name;
        // Where the closing callback goes: 0 the click actions, 1 the pen-down callbacks, 2 the
        // global observers.
        int where;
        // False clears kClickOnPress from the style, so the closing happens while the release is
        // handled instead of the press.
        bool clickOnPress;
        // The press is a key: Enter.
        bool key;
    };
    const Case cases[] = {
        {"the click action of a click-on-press button", 0, true, false},
        {"a pen-down callback", 1, true, false},
        {"a global observer", 2, true, false},
        {"the click action of a button clicking on release", 0, false, false},
        {"the click action of Enter", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button's place counts from its window: 50 + 50 = 100 across and 20 + 30 = 50 down.
        // It therefore lies on the screen where the other tests have theirs, and the press at
        // (110, 60) hits it.
        auto* window = new UIF::CUIFPanel(50, 20, 300, 200, 30, 0);
        auto* button = new CUIFActionButton(50, 30, 80, 40, 21, 0);
        if (!c.clickOnPress) {
            button->SetStyle(static_cast<std::uint16_t>(button->Style() & ~CUIFClickable::kClickOnPress));
        }
        window->Add(button, false);
        place(window);
        Closing closing;
        closing.window = window;
        ClosingAction* observer = nullptr;
        switch (c.where) {
        case 0:
            button->addActionCB(new ClosingAction(closing));
            break;
        case 1:
            button->addPenDownCB(new ClosingPosition(closing));
            break;
        default:
            // Unlike the other two callbacks this one is registered with the class, so it does not
            // go with the window. The pass keeps a reference and takes it off the list itself,
            // before closing leaves the stack.
            observer = new ClosingAction(closing);
            observer->addRef();
            CUIFWidget::addGlobalActionCB(observer);
            break;
        }
        if (c.key) {
            // Keys go to the widget with the input focus and not to a position, so the button must
            // have it before Enter (13) is sent.
            kit->Manager().SetInputFocus(button);
            key(GkMessage::kKeyDown, 13);
        } else {
            pointer(GkMessage::kPointerDown, 110, 60);
            // In the click-on-press cases the window is already gone when this release arrives,
            // and nothing may run on the button any more. In the click-on-release case it is this
            // message that closes the window.
            pointer(GkMessage::kPointerUp, 110, 60);
        }
        // Exactly one run: neither the rest of the press nor the release after it calls the
        // callback again.
        EXPECT_EQ(closing.runs, 1);
        EXPECT_EQ(closing.window, nullptr);
        EXPECT_EQ(parent->FirstChild(), nullptr) << "the window left the screen";
        // No message is still being handled. The deletion of the window waits for this, so a depth
        // left above 0 would keep it from being deleted.
        EXPECT_EQ(kit->Manager().DispatchDepth(), 0);
        if (observer != nullptr) {
            CUIFWidget::removeGlobalActionCB(observer);
            observer->release();
        }
    }
}

TEST_F(UbClickables, AutoRepeatClicksEveryEightTicksWhileHeldAndSlidingOffAndBackPressesWithoutAClick)
{
    ubtest::CallLog actions;
    auto* button = new CUIFActionButton(100, 50, 80, 40, 0, 0);
    // The press itself clicks at tick 0, then the timer at ticks 8 and 16, which gives the counts
    // 1, 2 and 3 below. Seven ticks are one short of the period.
    button->setFeedbackMode(CUIFClickable::kFeedbackRepeat);
    button->addActionCB(new ubtest::CountingAction(actions));
    place(button);

    pointer(GkMessage::kPointerDown, 120, 70);
    EXPECT_EQ(actions.runs, 1);
    ticks(7);
    EXPECT_EQ(actions.runs, 1);
    ticks(1);
    EXPECT_EQ(actions.runs, 2);
    ticks(8);
    EXPECT_EQ(actions.runs, 3);

    // Off the button: released, no clicks, though the timer runs on while the capture holds.
    pointer(GkMessage::kPointerMove, 300, 200);
    EXPECT_FALSE(button->isPressed());
    ticks(8);
    EXPECT_EQ(actions.runs, 3);
    // Back on it: pressed again, and the next tick clicks.
    pointer(GkMessage::kPointerMove, 121, 71);
    EXPECT_TRUE(button->isPressed());
    // Coming back presses the button again but is not a click. The count moves from 3 to 4 only
    // with the timer, eight ticks later.
    EXPECT_EQ(actions.runs, 3);
    ticks(8);
    EXPECT_EQ(actions.runs, 4);

    // The release stops the timer.
    pointer(GkMessage::kPointerUp, 121, 71);
    // Three whole periods, so a timer that had merely been delayed would show up as further
    // clicks. The timer count below then proves that it was removed and not just ignored.
    ticks(24);
    EXPECT_EQ(actions.runs, 4);
    EXPECT_EQ(kit->Queue().TimerCount(), 0);
}

TEST_F(UbClickables, EnterAndSpaceClickAtOnceOrOnTheirReleaseAndOtherKeysDoNot)
{
    ubtest::CallLog actions;
    auto* button = new CUIFActionButton(100, 50, 80, 40, 0, 0);
    button->addActionCB(new ubtest::CountingAction(actions));
    place(button);
    // Without the focus the keys would not reach the button.
    kit->Manager().MoveFocusTo(button);

    for (const std::int16_t code : {std::int16_t{13}, std::int16_t{32}}) {
        SCOPED_TRACE(code);
        // Both passes share one log, so each compares with the count at its start: Enter takes it
        // from 0 to 1, Space from 1 to 2.
        const int before = actions.runs;
        key(GkMessage::kKeyDown, code);
        EXPECT_EQ(actions.runs, before + 1);
        // With click on press a key clicks and leaves the button unpressed at once, whereas the
        // pointer holds it pressed until the release.
        EXPECT_FALSE(button->isPressed());
        key(GkMessage::kKeyUp, code);
        EXPECT_EQ(actions.runs, before + 1) << "the release does not click again";
    }
    key(GkMessage::kKeyDown, 'a');
    key(GkMessage::kKeyUp, 'a');
    EXPECT_EQ(actions.runs, 2);

    // Clicking on release: the key presses, its release clicks.
    button->setClickOnRelease();
    key(GkMessage::kKeyDown, 13);
    EXPECT_TRUE(button->isPressed());
    // A key has no position of its own, so the last point is set to the top left of the button;
    // code that reads getLastPoint after a key press gets this and not an older pointer position.
    EXPECT_EQ(CUIFClickable::getLastPoint(), GkPosition(100, 50)) << "the client area's corner";
    EXPECT_EQ(actions.runs, 2);
    key(GkMessage::kKeyUp, 13);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(actions.runs, 3);

    // And with the pointer: no click when the pointer slid off before the release.
    pointer(GkMessage::kPointerDown, 110, 60);
    EXPECT_EQ(actions.runs, 3);
    pointer(GkMessage::kPointerUp, 110, 60);
    EXPECT_EQ(actions.runs, 4);
    pointer(GkMessage::kPointerDown, 110, 60);
    // (10, 10) is outside 100..179 by 50..89. Sliding off ends the press, and a release without a
    // press does not click.
    pointer(GkMessage::kPointerMove, 10, 10);
    pointer(GkMessage::kPointerUp, 10, 10);
    EXPECT_EQ(actions.runs, 4);
}

TEST_F(UbClickables, HidingOrLeavingEndsThePressAndTheLongPressTimer)
{
    // The step is left at its initial 1, so the presses can be followed in the value: 7 to 8, then
    // 8 to 9, and the long press drops it to the default 2. That value is far from each stepped
    // one, so a reset cannot be mistaken for a step.
    UbValueModel value(0.0F, 10.0F, 7.0F, 2.0F);
    auto* button = new CUIFValueButton(100, 50, 80, 40, value.model, 0, 0);
    button->setFeedbackMode(CUIFClickable::kFeedbackLongPress);
    button->setMode(CUIFValueButton::kModeStep);
    place(button);

    pointer(GkMessage::kPointerDown, 110, 60);
    EXPECT_FLOAT_EQ(value.model->getValue(), 8.0F);
    GkMessage left(GkMessage::kPointerLeft);
    // Addressed to the button by target, since the message carries no position from which it could
    // be found.
    left.target = button;
    kit->Queue().Push(left);
    run();
    EXPECT_FALSE(button->isPressed());
    // Held again while the capture lasts, but the timer is gone.
    pointer(GkMessage::kPointerMove, 111, 61);
    EXPECT_TRUE(button->isPressed());
    // Two ticks more than the ten a long press takes, so a timer still running would have reset
    // the value to 2.
    ticks(12);
    EXPECT_FLOAT_EQ(value.model->getValue(), 8.0F) << "no long press after the pointer left";
    pointer(GkMessage::kPointerUp, 110, 60);

    pointer(GkMessage::kPointerDown, 110, 60);
    EXPECT_FLOAT_EQ(value.model->getValue(), 9.0F);
    // Nine ticks are one short of the long press; the tenth brings the reset. The value was
    // already stepped to 9 by the press, so a long press does both: first the step, then the
    // reset.
    ticks(9);
    EXPECT_FLOAT_EQ(value.model->getValue(), 9.0F);
    ticks(1);
    EXPECT_FLOAT_EQ(value.model->getValue(), 2.0F) << "the long press resets to the default";
    pointer(GkMessage::kPointerUp, 110, 60);

    pointer(GkMessage::kPointerDown, 110, 60);
    // The button is taken out while held. Its timer has to stop with it, or it would go on for a
    // widget that is deleted a few lines below. After the removal the button belongs to the test,
    // hence the delete.
    parent->Remove(button, false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(kit->Queue().TimerCount(), 0);
    delete button;
}

TEST_F(UbClickables, TheEnablingModelAndTheShownDisabledOptionDecideVisibleAndEnabled)
{
    struct Case {
        bool modelVisible;
        bool modelEnabled;
        bool option;
        bool enablingEnabled;
        bool visible;
        bool enabled;
    };
    // The rows follow two rules. Visible is the model's visible or the option. Enabled needs the
    // model and the enabling model both enabled, and fails when only the option makes the button
    // visible. For example, a hidden but enabled model with the option gives visible and disabled;
    // without the option it gives hidden and enabled.
    const Case cases[] = {
        {true, true, false, true, true, true},   {true, false, false, true, true, false},
        {true, true, false, false, true, false}, {false, true, false, true, false, true},
        {false, true, true, true, true, false},  {true, true, true, true, true, true},
        {true, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.modelVisible << c.modelEnabled << c.option << c.enablingEnabled);
        auto* model = new CUIFDefaultPresentationModel;
        model->setVisible(c.modelVisible);
        model->setEnabled(c.modelEnabled);
        auto* enabling = new CUIFDefaultPresentationModel;
        enabling->setEnabled(c.enablingEnabled);
        CUIFActionButton button(0, 0, 10, 10, model, 0, 0);
        button.setEnablingModel(enabling);
        button.setOption(CUIFClickable::kOptionShownDisabled, c.option);
        EXPECT_EQ(button.isVisible(), c.visible);
        EXPECT_EQ(button.isEnabled(), c.enabled);
        // Null is allowed and takes the enabling model out of the decision, so the row that was
        // disabled by it alone becomes enabled here.
        button.setEnablingModel(nullptr);
        EXPECT_EQ(button.isEnabled(), c.modelEnabled && (c.modelVisible || !c.option)) << "without the enabling model";
    }
}

TEST_F(UbClickables, TheClickActionRunsTheTargetsActionsWithoutTheSignal)
{
    ubtest::CallLog actions;
    auto* button = new CUIFActionButton(100, 50, 80, 40, 21, 0);
    button->addActionCB(new ubtest::CountingAction(actions));
    place(button);
    CUIFClickable::CActionAction* action = button->createClickAction();
    action->addRef();
    // Run with a null sender on purpose: the callbacks must still be told the button as their
    // sender, taken from the action and not from the argument.
    action->run(nullptr);
    action->release();
    EXPECT_EQ(actions.runs, 1);
    EXPECT_EQ(actions.sender, button);
    // Lets the queue be handled first, so that a signal posted by the action would have arrived
    // before the count is checked.
    run();
    EXPECT_EQ(clickSignals(), 0);
}

TEST(UbFeedbackPicture, IsCentredOnThePointBesideALargeWidgetElseOnTheWidget)
{
    // The widget's rectangle includes its last column and row, so 100..199 is 100 wide. The wanted
    // rectangle instead ends at left + w and top + h: a picture 20 wide from 120 ends at 140.
    struct Case {
        std::int16_t w, h;
        GkRectangle widget;
        GkRectangle want;
    };
    const GkPosition point(130, 60);
    // One dimension much larger than the picture's is enough to centre on the point: the width in
    // the first row, 100 against 20, and the height in the third, 31 against 10. At twice the
    // picture in both, 40 against 20, the place is still the middle of the widget: 100 + (40 - 20)
    // / 2 = 110.
    const Case cases[] = {
        {20, 20, GkRectangle(100, 50, 199, 89), GkRectangle(120, 50, 140, 70)}, // 100 x 40: on the point
        {20, 20, GkRectangle(100, 50, 139, 89), GkRectangle(110, 60, 130, 80)}, // 40 x 40: on the widget
        {20, 10, GkRectangle(100, 50, 139, 80), GkRectangle(120, 55, 140, 65)}, // short beside the height
        {21, 21, GkRectangle(100, 50, 140, 90), GkRectangle(110, 60, 131, 81)}, // odd: rounded toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.w << "x" << c.h << " in " << c.widget.Width() << "x" << c.widget.Height());
        EXPECT_EQ(CUIFClickable::feedbackRect(c.w, c.h, c.widget, point), c.want);
    }
}

TEST_F(UbClickables, TheFeedbackPictureShowsWhilePressedBesideTheWidgetsSizeAndItsAreaIsRedrawnOnRelease)
{
    // A 20 x 20 magenta picture named "pressed_feedback", as the skin's factory serves it.
    std::vector<std::uint32_t> pixels(20 * 20, 0x00FF00FF);
    GkBitmap magenta;
    magenta.bitsPerPixel = 32;
    magenta.width = 20;
    magenta.height = 20;
    // The pixels are the vector's and not the bitmap's to free; the vector must stay alive until
    // the picture is encoded.
    magenta.flags = GkBitmap::kForeignPixels;
    magenta.data = pixels.data();
    std::uint32_t size = 0;
    // The encoded data begins with a three-byte tag. It is skipped when the bytes are handed to
    // the factory, which is told the type separately as "bmp".
    const std::unique_ptr<std::uint8_t[]> tagged = UIF::CUIFStreamedBitmapProvider::encodeBmp(&magenta, size);
    uiftest::BpFactory factory;
    factory.add(CUIFClickable::kFeedbackPictureName, "bmp",
                std::vector<std::uint8_t>(tagged.get() + 3, tagged.get() + size));
    // The picture is kept once it has been looked up, even a failed or older one from another
    // test. Forgetting it makes the first press ask this factory.
    CUIFClickable::forgetFeedbackPicture();

    auto* wide = new CUIFActionButton(100, 50, 100, 40, 0, 0);
    auto* square = new CUIFActionButton(300, 50, 40, 40, 0, 0);
    for (CUIFActionButton* button : {wide, square}) {
        button->getVisualAspect(CUIFVisualAspect::kNormal)->fillColor() = CUIFColor(0xC8, 0xC8, 0xC8, 0);
        button->getVisualAspect(CUIFVisualAspect::kNormal)->frameStyle() = 1;
        place(button);
    }

    // Beside the 100 x 40 button the picture is small: centred on the pressed point, near the
    // corner reaching beyond the button (drawn only inside it), and redrawn in full on release.
    pointer(GkMessage::kPointerDown, 105, 55);
    // Centred on (105, 55), the picture starts at 105 - 10 = 95 and 55 - 10 = 45, so its last
    // pixel is (114, 64). The button starts at (100, 50) and therefore shows only the part from
    // there on.
    EXPECT_EQ(pixel(100, 50), 0x00FF00FFU);
    EXPECT_EQ(pixel(114, 64), 0x00FF00FFU);
    EXPECT_EQ(pixel(116, 60), 0x002299FFU) << "the pressed fill beside it";
    // Inside the picture's area but one pixel left of the button: still the parent's colour, so
    // the drawing is cut at the button's edge.
    EXPECT_EQ(pixel(99, 55), ubtest::SignalParent::kColour);
    // Sent by hand and executed without the redraw that follows in pointer(), so that the area
    // waiting to be redrawn can be examined before it is flushed.
    GkMessage up(GkMessage::kPointerUp);
    up.x = 105;
    up.y = 55;
    kit->Queue().Push(up);
    ASSERT_EQ(kit->Manager().Execute(), GkMessage::kTerminate);
    ASSERT_TRUE(CUIFWidget::isDeferredRedrawPending());
    // The whole area of the picture, 95..115 by 45..65, and not only its part inside the button.
    EXPECT_TRUE(CUIFWidget::getDeferredRect().ContainsRect(GkRectangle(95, 45, 115, 65)));
    CUIFWidget::flushDeferredRedraw();
    EXPECT_EQ(pixel(100, 50), kUbGrey);

    // On the 40 x 40 button it is centred on the button, wherever the press.
    pointer(GkMessage::kPointerDown, 302, 52);
    EXPECT_EQ(pixel(310, 60), 0x00FF00FFU);
    EXPECT_EQ(pixel(329, 79), 0x00FF00FFU);
    EXPECT_EQ(pixel(305, 55), 0x002299FFU);
    pointer(GkMessage::kPointerUp, 302, 52);
    EXPECT_EQ(pixel(310, 60), kUbGrey);
    EXPECT_EQ(factory.opens(CUIFClickable::kFeedbackPictureName), 1) << "looked up and read once";
    // The kept picture came from the factory of this test, which ends with it. Both it and the
    // loaded bitmaps are dropped so that the next test looks the picture up afresh.
    CUIFClickable::forgetFeedbackPicture();
    UIF::CUIFLoadableBitmapProvider::unloadAll();
    CUIFWidget::flushDeferredRedraw();
}

using UbButtons = ubtest::WidgetSession;

TEST_F(UbButtons, HeldDownTheyShowThePressedOrSelectedAspectInBlueAndDrawTheBevelsOfStylesFourToSix)
{
    auto* button = new CUIFActionButton(100, 50, 80, 40, 0, 0);
    CUIFVisualAspect* normal = button->getVisualAspect(CUIFVisualAspect::kNormal);
    normal->fillColor() = CUIFColor(0xC8, 0xC8, 0xC8, 0);
    normal->frameStyle() = 4;
    place(button);
    EXPECT_EQ(pixel(140, 70), kUbGrey);

    pointer(GkMessage::kPointerDown, 110, 60);
    EXPECT_EQ(button->getVisualState(), CUIFVisualAspect::kSelected) << "no pressed aspect";
    EXPECT_EQ(pixel(140, 70), kUbPressedBlue);
    pointer(GkMessage::kPointerUp, 110, 60);
    EXPECT_EQ(button->getVisualState(), CUIFVisualAspect::kNormal);
    EXPECT_EQ(pixel(140, 70), kUbGrey) << "the fill is restored after drawing";
    // The blue stands in the aspect only while it is drawn. Left there, it would turn up in the
    // next unpressed drawing too.
    EXPECT_EQ(normal->fillColor().getValue(), kUbGrey);

    // Asking for the aspect creates it: the same press that gave kSelected above now gives
    // kStatePressed. Code that only wants to know whether there is one must not ask this way.
    CUIFVisualAspect* pressed = button->getVisualAspect(CUIFButton::kStatePressed);
    pressed->fillColor() = CUIFColor(0x10, 0x20, 0x30, 0);
    pressed->frameStyle() = 1;
    pointer(GkMessage::kPointerDown, 110, 60);
    EXPECT_EQ(button->getVisualState(), CUIFButton::kStatePressed);
    // The pressed aspect's own fill of 0x10, 0x20, 0x30 is not seen; the aspect sets the state and
    // the frame, but the blue still wins.
    EXPECT_EQ(pixel(140, 70), kUbPressedBlue);
    pointer(GkMessage::kPointerUp, 110, 60);

    // The bevels on this 480-pixel screen (no shading lines), L, T, R, B = 100, 50, 179, 89.
    struct Case {
        int style;
        int x, y;
        std::uint32_t want;
    };
    // Style 4 is light on the left and dark on the right and bottom, with its corner pixel left to
    // the parent. Style 5 has the same dark on the left, top and right. Style 6 is black on the
    // left and top and white on the right and bottom, with the plain fill directly inside.
    const Case cases[] = {
        {4, 100, 52, 0x00FFFFFF}, {4, 179, 52, 0x00626262},
        {4, 140, 89, 0x00626262}, {4, 100, 50, ubtest::SignalParent::kColour},
        {5, 100, 52, 0x00626262}, {5, 140, 50, 0x00626262},
        {5, 179, 60, 0x00626262}, {5, 105, 55, kUbGrey},
        {6, 100, 52, 0x00000000}, {6, 140, 50, 0x00000000},
        {6, 179, 60, 0x00FFFFFF}, {6, 140, 89, 0x00FFFFFF},
        {6, 101, 53, kUbGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " at " << c.x << ", " << c.y);
        normal->frameStyle() = c.style;
        // The style is changed in the aspect itself, so the whole screen is painted again before
        // the pixel is read.
        paintAll();
        EXPECT_EQ(pixel(c.x, c.y), c.want);
    }
}

// A kit on a screen wider than 500 pixels, where the inset bevel adds its shading lines.
class UbWideScreen : public uiftest::ServicesTest {
protected:
    void SetUp() override
    {
        // The services come up first and go down last. In between, the screen and the queue are
        // set before the manager is made, and TearDown undoes these steps in reverse.
        uiftest::ServicesTest::SetUp();
        GkThing::SetScreen(&screen);
        GkThing::SetMessageQueue(&queue);
        manager = std::make_unique<GkPresentationManager>(kWhole);
        GkThing::SetPresentationManager(manager.get());
    }
    void TearDown() override
    {
        // Cleared before the manager is deleted, so that GkThing does not point at a dead manager
        // in between.
        GkThing::SetPresentationManager(nullptr);
        manager.reset();
        GkThing::SetMessageQueue(nullptr);
        GkThing::SetScreen(nullptr);
        uiftest::ServicesTest::TearDown();
    }
    // Invalidates everything before drawing, so that the picture shows changes made straight in an
    // aspect since the last call, and then returns what the display holds.
    gktest::Picture drawn()
    {
        screen.Invalidate(kWhole);
        manager->Draw();
        return gktest::DisplayPicture(screen);
    }

    // Last column and row included: 0..639 is 640 pixels wide, above the 500 at which the shading
    // lines appear.
    static constexpr GkRectangle kWhole{0, 0, 639, 271};
    L32Screen screen{kWhole};
    GkMessageQueue queue;
    std::unique_ptr<GkPresentationManager> manager;
};

TEST_F(UbWideScreen, TheInsetBevelShadesItsFillOrGreysWhenTheFillHasNoPlainValue)
{
    auto* button = new CUIFActionButton(100, 50, 80, 40, 0, 0);
    CUIFVisualAspect* normal = button->getVisualAspect(CUIFVisualAspect::kNormal);
    normal->frameStyle() = 6;
    manager->Add(button, false);
    // L, T, R, B = 100, 50, 179, 89; the rows and the column of each shade.
    struct Case {
        const char* fill;
        int mode;
        std::uint32_t darker28, darker12, lighter60;
    };
    // The darker shades scale each part: 200, 100, 50 times 0.72 is 144, 72, 36, or 0x904824, and
    // times 0.88 is 176, 88, 44. The lighter one moves each part 60 percent of the way to 255: 200
    // + 0.6 * 55 = 233, or 0xE9. In mode 1 there are no parts to reckon with, so fixed greys stand
    // in.
    const Case cases[] = {
        {"(200, 100, 50)", 0, 0x00904824, 0x00B0582C, 0x00E9C1AD},
        {"(200, 100, 50) in mode 1", 1, 0x00A0A0A0, 0x00A0A0A0, 0x00E6E6E6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        // Assigned anew in each pass and before the mode, so the second case differs from the
        // first by its mode alone.
        normal->fillColor() = CUIFColor(200, 100, 50, 0);
        if (c.mode != 0) {
            normal->fillColor().setMode(c.mode);
        }
        const gktest::Picture picture = drawn();
        // The lines lie inward from the edge: the darker on row 51 and column 101, the less dark
        // on row 52 and column 102, and a single light one on column 178 and row 88. The outermost
        // pixels stay black and white in both cases.
        EXPECT_EQ(picture.At(140, 51), c.darker28);
        EXPECT_EQ(picture.At(101, 60), c.darker28);
        EXPECT_EQ(picture.At(140, 52), c.darker12);
        EXPECT_EQ(picture.At(102, 60), c.darker12);
        EXPECT_EQ(picture.At(178, 60), c.lighter60);
        EXPECT_EQ(picture.At(140, 88), c.lighter60);
        EXPECT_EQ(picture.At(100, 60), 0x00000000U);
        EXPECT_EQ(picture.At(179, 60), 0x00FFFFFFU);
    }
}

using UbValueButtons = uiftest::ServicesTest;
using UbBuilderRows = uiftest::ServicesTest;

TEST_F(UbValueButtons, StepsWrapStopAndSnapAndTheButtonIsDisabledWhereAStepChangesNothing)
{
    struct Case {
        float minimum, maximum, value, step;
        bool wrap;
        bool enabled;
        float after;
    };
    // Snapping goes to multiples of the step counted from 0 and not from the minimum. With 1..10
    // and a step of 3, 10 + 3 passes the maximum, wraps to 1 and snaps to 0, which is below the
    // minimum, so one step is added to reach 3. Without wrapping the result stops at the limit:
    // 9.5 + 1 ends at 10. The button is disabled just in the rows where the value would stay the
    // same.
    const Case cases[] = {
        {0.0F, 10.0F, 10.0F, 1.0F, true, true, 0.0F},
        {0.0F, 10.0F, 10.0F, 1.0F, false, false, 10.0F},
        {0.0F, 10.0F, 9.0F, 1.0F, false, true, 10.0F},
        {0.0F, 1.0F, 0.995F, 0.01F, false, true, 1.0F}, // no snapping below a whole step
        {0.0F, 10.0F, 3.0F, 2.0F, true, true, 4.0F},    // 5 snaps to 4
        {0.0F, 10.0F, 0.0F, -1.0F, false, false, 0.0F},
        {0.0F, 10.0F, 0.0F, -1.0F, true, true, 10.0F},
        {1.0F, 10.0F, 10.0F, 3.0F, true, true, 3.0F}, // wraps to 1, snaps to 0, moves one step up
        {0.0F, 10.0F, 9.5F, 1.0F, false, true, 10.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " + " << c.step << " in " << c.minimum << ".." << c.maximum
                                          << (c.wrap ? " wrapping" : ""));
        UbValueModel value(c.minimum, c.maximum, c.value);
        CUIFValueButton button(0, 0, 10, 10, value.model, 0, 0);
        // No mode is set: a new value button already steps.
        button.setStep(c.step);
        button.setWrap(c.wrap);
        EXPECT_EQ(button.isEnabled(), c.enabled);
        // Called directly and not through a press, so it also runs on the disabled buttons; there
        // the value must come out unchanged.
        button.click();
        EXPECT_FLOAT_EQ(value.model->getValue(), c.after);
    }
}

TEST_F(UbValueButtons, SelectAndResetModesCompareToATenThousandth)
{
    UbValueModel value(0.0F, 10.0F, 3.00005F, 5.0F);
    CUIFValueButton button(0, 0, 10, 10, value.model, 0, 0);
    // Also switches the button to select mode, with no setMode call: the click below sets the
    // value to 3 instead of stepping it. 3.00005 is only 0.00005 away and counts as selected,
    // while 3.001 is 0.001 away and does not.
    button.setSelectValue(3.0F);
    EXPECT_EQ(button.isSelected(), true);
    EXPECT_TRUE(button.isEnabled());
    value.model->setValue(3.001F);
    EXPECT_FALSE(button.isSelected());
    button.click();
    EXPECT_FLOAT_EQ(value.model->getValue(), 3.0F);
    value.model->setMaximum(2.0F);
    EXPECT_FALSE(button.isEnabled()) << "3 is outside the range";

    button.setMode(CUIFValueButton::kModeReset);
    // Raised again before the values 5 and 7 are set, since the maximum of 2 from the step above
    // would put both out of range.
    value.model->setMaximum(10.0F);
    value.model->setValue(5.00005F);
    EXPECT_FALSE(button.isEnabled()) << "at the default";
    value.model->setValue(7.0F);
    EXPECT_TRUE(button.isEnabled());
    button.click();
    EXPECT_FLOAT_EQ(value.model->getValue(), 5.0F);
}

TEST_F(UbBuilderRows, TheKindsMakeTheirWidgetsWithOwnOrGivenModelsAndTheSettingsGoByName)
{
    struct Case {
        const char* kind;
        int widgetKind;
    };
    const Case cases[] = {{"CUIFPanel", 0}, {"CUIFActionButton", 4}, {"CUIFValueButton", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // With a null model the widget makes its own, so the presentation model is not null even
        // here.
        std::unique_ptr<CUIFWidget> own(UIF::createWidget(c.kind, 10, 20, 30, 40, nullptr));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->getWidgetKind(), c.widgetKind);
        EXPECT_NE(own->getPresentationModel(), nullptr);
        EXPECT_EQ(own->Id(), 0);
        EXPECT_EQ(own->getPosition(), GkPosition(10, 20));
        EXPECT_EQ(own->getWidth(), 30);
        EXPECT_EQ(own->getHeight(), 40);

        UbValueModel value(0.0F, 1.0F, 0.0F);
        std::unique_ptr<CUIFWidget> given(UIF::createWidget(c.kind, 0, 0, 5, 5, value.model));
        ASSERT_NE(given, nullptr);
        EXPECT_EQ(given->getPresentationModel(), value.model);
        // One reference is the test's and one the widget's. The widget is declared after the
        // holder and so is destroyed first, giving back its reference while the model is still
        // there.
        EXPECT_EQ(value.model->getCount(), 2);
    }
    auto* plain = new CUIFDefaultPresentationModel;
    // Holds the model through the refused call. The count of 1 afterwards shows that a failed
    // creation leaves no reference behind.
    plain->addRef();
    EXPECT_EQ(UIF::createWidget("CUIFValueButton", 0, 0, 5, 5, plain), nullptr) << "no value model";
    EXPECT_EQ(plain->getCount(), 1);
    plain->release();

    UbValueModel value(0.0F, 10.0F, 4.0F);
    CUIFValueButton button(0, 0, 10, 10, value.model, 0, 0);
    EXPECT_TRUE(button.setProperty("step", UIF::CUIFPropertyValue(2)));
    EXPECT_TRUE(button.setProperty("wrap", UIF::CUIFPropertyValue(0)));
    EXPECT_TRUE(button.setProperty("feedbackMode", UIF::CUIFPropertyValue(1)));
    EXPECT_TRUE(button.setProperty("id", UIF::CUIFPropertyValue(9)));
    EXPECT_FALSE(button.setProperty("noSuchSetting", UIF::CUIFPropertyValue(1)));
    {
        // Settings out of range or of the wrong kind: refused, traced, nothing changed.
        struct Refused {
            const char* name;
            UIF::CUIFPropertyValue value;
            const char* traced;
        };
        // A setting is not converted to fit: the text "2" is refused for step although it spells a
        // number, and a mode or switch takes only whole values in its range, so 1.5 and 0.5 fail.
        // The step and the select value may be fractions but must be finite.
        const Refused refused[] = {
            {"mode", UIF::CUIFPropertyValue("step"), "mode refuses the text \"step\""},
            {"mode", UIF::CUIFPropertyValue(3), "mode refuses the value 3"},
            {"feedbackMode", UIF::CUIFPropertyValue(-1), "feedbackMode refuses the value -1"},
            {"feedbackMode", UIF::CUIFPropertyValue(1.5), "feedbackMode refuses the value 1.5"},
            {"option", UIF::CUIFPropertyValue(2), "option refuses the value 2"},
            {"step", UIF::CUIFPropertyValue("2"), "step refuses the text \"2\""},
            {"selectValue", UIF::CUIFPropertyValue(std::numeric_limits<float>::infinity()), "selectValue refuses"},
            {"wrap", UIF::CUIFPropertyValue(0.5), "wrap refuses the value 0.5"},
        };
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.name);
            // A new capture for each row, so that the trace of an earlier refusal cannot satisfy a
            // later check.
            kvdtest::TraceCapture capture(kvdtest::TraceController::console);
            EXPECT_FALSE(button.setProperty(r.name, r.value));
            EXPECT_NE(capture.text().find(std::string("setProperty: ") + r.traced), std::string::npos)
                << capture.text();
        }
        EXPECT_EQ(button.getFeedbackMode(), 1);
        // Neither the refused option nor the refused feedback modes left anything behind; the mode
        // is still the 1 set by name above.
        EXPECT_FALSE(button.hasOption(2));
    }
    EXPECT_EQ(button.getFeedbackMode(), 1);
    EXPECT_EQ(button.Id(), 9);
    // At the maximum with wrap set to 0 the step of 2 has nowhere to go. This shows that the
    // setting took effect and did not merely return true.
    value.model->setValue(10.0F);
    EXPECT_FALSE(button.isEnabled()) << "no wrap";
    value.model->setValue(4.0F);
    // The step set by name: 4 + 2 = 6, already a multiple of 2, so snapping leaves it.
    button.click();
    EXPECT_FLOAT_EQ(value.model->getValue(), 6.0F);
    // As with setSelectValue, the setting brings the select mode with it, so the click goes to 1.5
    // and does not step on from 6.
    EXPECT_TRUE(button.setProperty("selectValue", UIF::CUIFPropertyValue(1.5)));
    button.click();
    EXPECT_FLOAT_EQ(value.model->getValue(), 1.5F);
    EXPECT_TRUE(button.setProperty("mode", UIF::CUIFPropertyValue(2)));
    button.click();
    // Mode 2 resets to the model's default, which is 0 because the holder was made without a
    // fourth argument.
    EXPECT_FLOAT_EQ(value.model->getValue(), 0.0F);
    EXPECT_TRUE(button.setProperty("clickOnRelease", UIF::CUIFPropertyValue(1)));
    EXPECT_EQ(button.Style() & CUIFClickable::kClickOnPress, 0);
}

} // namespace
