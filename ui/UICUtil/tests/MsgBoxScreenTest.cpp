// The parameter box on the real desktop window (SDL's offscreen driver) with the UI thread's
// window loop: a change-parameter action opens a modal box of type 5 through a factory that
// builds a small keyboard layout; touches from the machine's pointing device type digits into the
// box's keyboard model and confirm it; the change request with the typed value goes out. The open
// box is compared with its reference picture.
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"

#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/testsupport/GkReference.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/tests/AdapterScreenTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mbscreentest {

using UIF::CUIFColor;
using UIF::CUIFPlacement;
using UIF::CUIFVisualAspect;

// A modal box blocks the UI thread in its own loop while the test thread plays the operator. The
// posted action reaches the factory, which publishes its box through an atomic pointer; the test
// waits for that pointer, has the box work out its key centres, and then sends touches to them.
// Widgets and models are read only by work run on the UI thread, which the box's loop still
// carries out. The factory must be set before the action runs, and the keys must be located before
// the first touch.
void mbsLook(UIF::CUIFWidget* widget, std::uint8_t r, std::uint8_t g, std::uint8_t b, int style)
{
    CUIFVisualAspect* aspect = widget->getVisualAspect(CUIFVisualAspect::kNormal);
    aspect->fillColor() = CUIFColor(r, g, b, 0);
    aspect->frameColor() = CUIFColor(0x20, 0x30, 0x40, 0);
    aspect->frameStyle() = style;
}

// The parameter box's layout: a display of the keyboard's text, four digit keys, OK and cancel.
class MbsBox : public UICUtil::IUIWinMsgBox {
public:
    using IUIWinMsgBox::IUIWinMsgBox;

    // The display and the digit keys share the keyboard's text model, so a digit added by a key's
    // action is what the display shows.
    UIF::CUIFWidget* build() override
    {
        auto* root = new UIF::CUIFPanel(0, 0, 240, 150, 0, 0);
        mbsLook(root, 0xDC, 0xE4, 0xEC, 7);
        auto* display = new UIF::CUIFPanel(10, 10, 220, 34, getTextModel(), 0, 0);
        mbsLook(display, 0xFF, 0xFF, 0xFF, 3);
        display->getVisualAspect(CUIFVisualAspect::kNormal)
            ->text2()
            ->set(nullptr, CUIFPlacement(), CUIFColor(0x10, 0x10, 0x10, 0), GkBuiltInFont16());
        root->AddToEnd(display, false);
        static const char* const kDigits[] = {"1", "2", "3", "4"};
        for (int i = 0; i < 4; ++i) {
            // The keys start at x 10, 66, 122 and 178 and are 52 wide, which leaves gaps of 4 and
            // ends the last one at 230, level with the display's right edge.
            auto* key = new UIF::CUIFActionButton(static_cast<std::int16_t>(10 + 56 * i), 52, 52, 40, 0, 0);
            addKey(key, kDigits[i], getTextModel()->createActionAddText(kDigits[i]));
            root->AddToEnd(key, false);
        }
        const struct {
            std::int16_t x;
            const char* text;
            std::int32_t result;
        } answers[] = {{10, "OK", kResultConfirmed}, {126, "Cancel", kResultCancelled}};
        for (const auto& answer : answers) {
            auto* key = new UIF::CUIFActionButton(answer.x, 100, 104, 40, 0, 0);
            addKey(key, answer.text, createConfirmationAction(answer.result));
            root->AddToEnd(key, false);
        }
        return root;
    }

    // Where each key is on the screen (its centre), once the box is shown.
    std::map<std::string, GkPosition> keys;

private:
    // Gives a key its label and action and remembers the widget under that label, so that a test
    // can name the key it touches. The stored pointer is for lookup only; build() hands the key to
    // the root panel.
    void addKey(UIF::CUIFActionButton* key, const char* text, UIF::IUIFActionCB* action)
    {
        mbsLook(key, 0xF0, 0xF0, 0xF0, 4);
        key->getVisualAspect(CUIFVisualAspect::kNormal)
            ->text()
            ->set(new UIF::CUIFSimpleTextProvider(text, false), CUIFPlacement(), CUIFColor(0x10, 0x10, 0x10, 0),
                  GkBuiltInFont16());
        key->addActionCB(action);
        m_keyWidgets.emplace_back(text, key);
    }

public:
    // Call on the UI thread once the box is open, because RealRect() gives the place on the
    // screen. The centre is rounded down: edges at 130 and 181 give 155.
    void locateKeys()
    {
        for (const auto& [text, widget] : m_keyWidgets) {
            const GkRectangle rect = widget->RealRect();
            keys[text] = GkPosition(static_cast<std::int16_t>((rect.left + rect.right) / 2),
                                    static_cast<std::int16_t>((rect.top + rect.bottom) / 2));
        }
    }

private:
    std::vector<std::pair<std::string, UIF::CUIFWidget*>> m_keyWidgets;
};

class MbsFactory : public UICUtil::IUIWinMsgBox::IFactory {
public:
    // The box is a local object, so the pointers handed out here are good only while open() is
    // running. Both are set before that call, since it does not return until the box is answered.
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox** out) override
    {
        MbsBox box(type, text, parameter);
        if (out != nullptr) {
            *out = &box;
        }
        running.store(&box);
        const std::int32_t result = box.open();
        // Cleared before the box is destroyed, so that a waiting test sees null and not a box that
        // is gone.
        running.store(nullptr);
        return result;
    }
    // Written on the UI thread and polled from the test thread, hence atomic. Null means that no
    // box is open.
    std::atomic<MbsBox*> running{nullptr};
};

class MsgBoxScreen : public uiftest::AdapterScreen {
protected:
    void SetUp() override
    {
        uiftest::AdapterScreen::SetUp();
        // Typed messages go out at once, as after the start-up.
        MSGI::IMsgChannel::releaseHeldMessages();
        factory = new MbsFactory;
        // The fixture keeps a plain pointer for its own use; deleteFactory() in TearDown ends the
        // factory's life.
        UICUtil::IUIWinMsgBox::setFactory(factory);
    }
    void TearDown() override
    {
        UICUtil::IUIWinMsgBox::deleteFactory();
        uiftest::AdapterScreen::TearDown();
        posts.clear();
    }
    // A touch on the key, from the pointing device; returns once the key was pressed and let go.
    void touch(const std::string& key)
    {
        GkPosition at;
        // at() throws for an unknown label, and for every label until locateKeys() has run.
        ASSERT_TRUE(runOn(ui, [&] { at = factory->running.load()->keys.at(key); }));
        for (std::int32_t action : {Pointing::kPressed, Pointing::kReleased}) {
            sendPointing(action, at.x, at.y);
            const bool pressing = action == Pointing::kPressed;
            // The press must be seen by the widget before the release is sent, and the release
            // before the next key, or touches could run together.
            ASSERT_TRUE(kvdtest::waitUntil([&] {
                bool pressed = !pressing;
                const bool ran = runOn(ui, [&] {
                    GkPresentationManager* manager = adapter->getPresentationManager();
                    auto* key = dynamic_cast<UIF::CUIFClickable*>(manager->FindThingAt(manager, at));
                    pressed = key != nullptr && key->isPressed();
                });
                // Letting go of OK closes the box, after which there may be no key left to look
                // at, so a null box also ends the wait.
                return ran && (pressed == pressing || factory->running.load() == nullptr);
            }));
        }
    }

    MbsFactory* factory = nullptr;
    fwtest::ThreadRunners posts;
};

} // namespace mbscreentest

using namespace mbscreentest;

TEST_F(MsgBoxScreen, DigitsTypedIntoAParameterBoxGoOutAsTheChangeRequestWhenConfirmed)
{
    // EBY_AUDIO_DESIGN_FINISHED_BEEP_TYPE, a long parameter.
    constexpr std::uint16_t kParameter = 95;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    // The recorder is made on the machine thread and is released there at the end of the test.
    ASSERT_TRUE(runOn(machineThread, [&] { requests.reset(new uicutiltest::ChangeRequests({kParameter})); }));
    ASSERT_TRUE(runOn(ui, [&] {
        auto* screen = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        mbsLook(screen, 0x40, 0x50, 0x60, 1);
        adapter->getPresentationManager()->Add(screen, true);
    }));

    // The action waits in the box's loop until the box closes.
    std::atomic<bool> returned{false};
    // Posted without waiting, since execute() holds the UI thread until the box closes and the
    // test thread must stay free to send the touches.
    posts.post(ui, [&] {
        UICI::IUIAction* action = UICUtil::IUIWinMsgBox::createActionChangeParam(kParameter);
        // The reference keeps the action alive for the whole time the box is open inside
        // execute().
        action->addRef();
        action->execute(0.0f);
        action->release();
        returned.store(true);
    });
    ASSERT_TRUE(kvdtest::waitUntil([&] { return factory->running.load() != nullptr; }));
    ASSERT_TRUE(runOn(ui, [&] { factory->running.load()->locateKeys(); }));

    for (const char* key : {"4", "2", "3"}) {
        touch(key);
    }
    std::string typed;
    // Each key appends to the text, so 4, 2, 3 gives "423" in the order of the touches.
    ASSERT_TRUE(runOn(ui, [&] { typed = factory->running.load()->getTextModel()->getText(); }));
    EXPECT_EQ(typed, "423");
    // The picture is copied only after a redraw, so that it shows the typed digits.
    ASSERT_TRUE(redrawn());
    EXPECT_TRUE(
        gktest::MatchesReference(copied("msgbox-parameter.png"), "ui/UICUtil/tests/reference/msgbox-parameter.png"));
    EXPECT_TRUE(requests->requests().empty()) << "nothing before the confirmation";

    touch("OK");
    ASSERT_TRUE(kvdtest::waitUntil([&] { return returned.load(); }));
    // A second wait is needed because the request is recorded apart from the UI thread and may
    // arrive after the action has returned. It reads as parameter, equals sign, value: "95=423".
    ASSERT_TRUE(kvdtest::waitUntil([&] { return !requests->requests().empty(); }));
    EXPECT_EQ(requests->requests(), std::vector<std::string>{"95=423"});
    ASSERT_TRUE(redrawn());
    ASSERT_TRUE(runOn(ui, [&] {
        GkPresentationManager* manager = adapter->getPresentationManager();
        // The background is a plain panel, so the cast finds a dialog only if the box is still the
        // manager's first child.
        EXPECT_EQ(dynamic_cast<UIF::CUIFDialog*>(manager->FirstChild()), nullptr) << "the box left the screen";
    }));
    ASSERT_TRUE(runOn(machineThread, [&] { requests.reset(); }));
}
