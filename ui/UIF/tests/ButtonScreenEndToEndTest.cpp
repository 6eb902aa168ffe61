// A screen of panels and buttons on the real desktop window (SDL's offscreen driver) with the UI
// thread's window loop: pointing messages from a machine thread press a button, its action runs,
// the pressed look shows, and the screen's PNG copy equals the reference pictures kept beside the
// test, pixel for pixel.
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/widgets/CUIFValueButton.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/tests/AdapterScreenTestKit.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/testsupport/GkPng.h"
#include "gui_kit/testsupport/GkReference.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace ubscreentest {

using PDCI::CMsgPDCPointingStateChanged;
using UIF::CUIFColor;
using UIF::CUIFPlacement;
using UIF::CUIFVisualAspect;

// The reference picture beside the test.
::testing::AssertionResult matchesReference(const gktest::Picture& shown, const std::string& name)
{
    return gktest::MatchesReference(shown, "ui/UIF/tests/reference/" + name);
}

// The start button's action: marks the lamp's model selected and counts its runs.
class StartAction : public UIF::IUIFActionCB {
public:
    StartAction(UIF::CUIFPresentationModel* lamp, std::atomic<int>& runs) : m_lamp(lamp), m_runs(runs) {}
    void run(UIF::CUIFWidget*) override
    {
        m_lamp->setSelected(true);
        ++m_runs;
    }

private:
    UIF::CUIFPresentationModel* m_lamp;
    std::atomic<int>& m_runs;
};

void fill(CUIFVisualAspect* aspect, std::uint8_t r, std::uint8_t g, std::uint8_t b, int style)
{
    aspect->fillColor() = CUIFColor(r, g, b, 0);
    aspect->frameStyle() = style;
}

void frame(CUIFVisualAspect* aspect, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    aspect->frameColor() = CUIFColor(r, g, b, 0);
}

// A caption centred in the widget, in the kit's 16-pixel font.
void caption(CUIFVisualAspect* aspect, const char* text, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    aspect->text()->set(new UIF::CUIFSimpleTextProvider(text, false), CUIFPlacement(), CUIFColor(r, g, b, 0),
                        GkBuiltInFont16());
}

// The hand-built screen: a background panel with a title bar, three action buttons (raised, flat,
// inset), a lamp panel that the start button selects, and a group panel with a value shown as a
// number between a minus and a plus value button and a reset button.
struct Screen {
    UIF::CUIFPanel* root = nullptr;
    UIF::CUIFDefaultPresentationModel* lamp = nullptr;
    UIF::CUIFDefaultValueModel* value = nullptr;
};

Screen buildScreen(std::atomic<int>& startRuns)
{
    Screen screen;
    screen.root = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
    fill(screen.root->getVisualAspect(CUIFVisualAspect::kNormal), 0xDC, 0xE4, 0xEC, 1);

    auto* title = new UIF::CUIFPanel(10, 8, 460, 36, 0, 0);
    fill(title->getVisualAspect(CUIFVisualAspect::kNormal), 0x20, 0x40, 0x70, 7);
    frame(title->getVisualAspect(CUIFVisualAspect::kNormal), 0x10, 0x20, 0x38);
    caption(title->getVisualAspect(CUIFVisualAspect::kNormal), "Panels and buttons", 0xFF, 0xFF, 0xFF);

    screen.lamp = new UIF::CUIFDefaultPresentationModel;
    auto* lamp = new UIF::CUIFPanel(390, 56, 80, 60, screen.lamp, 0, 0);
    fill(lamp->getVisualAspect(CUIFVisualAspect::kNormal), 0x80, 0x80, 0x80, 3);
    frame(lamp->getVisualAspect(CUIFVisualAspect::kNormal), 0x30, 0x30, 0x30);
    fill(lamp->getVisualAspect(CUIFVisualAspect::kSelected), 0x30, 0xC0, 0x40, 3);
    frame(lamp->getVisualAspect(CUIFVisualAspect::kSelected), 0x30, 0x30, 0x30);

    struct Row {
        std::int16_t x;
        const char* text;
        int style;
    };
    const Row rows[] = {{10, "Start", 4}, {135, "Stop", 5}, {260, "Inset", 6}};
    for (const Row& row : rows) {
        auto* button = new UIF::CUIFActionButton(row.x, 56, 115, 60, 0, 0);
        fill(button->getVisualAspect(CUIFVisualAspect::kNormal), 0xF0, 0xF0, 0xF0, row.style);
        caption(button->getVisualAspect(CUIFVisualAspect::kNormal), row.text, 0x10, 0x10, 0x10);
        if (row.style == 4) {
            button->addActionCB(new StartAction(screen.lamp, startRuns));
        }
        screen.root->AddToEnd(button, false);
    }

    auto* group = new UIF::CUIFPanel(10, 128, 460, 134, 0, 0);
    fill(group->getVisualAspect(CUIFVisualAspect::kNormal), 0xC8, 0xD0, 0xDC, 7);
    frame(group->getVisualAspect(CUIFVisualAspect::kNormal), 0x60, 0x70, 0x80);
    screen.value = new UIF::CUIFDefaultValueModel;
    screen.value->setMaximum(10.0F);
    screen.value->setValue(5.0F);
    screen.value->setDefaultValue(5.0F);
    auto* minus = new UIF::CUIFValueButton(20, 37, 60, 60, screen.value, 0, 0);
    minus->setStep(-1.0F);
    minus->setWrap(false);
    auto* number = new UIF::CUIFPanel(100, 37, 120, 60, screen.value, 0, 0);
    fill(number->getVisualAspect(CUIFVisualAspect::kNormal), 0xFF, 0xFF, 0xFF, 3);
    frame(number->getVisualAspect(CUIFVisualAspect::kNormal), 0x20, 0x40, 0x70);
    number->getVisualAspect(CUIFVisualAspect::kNormal)
        ->text2()
        ->set(nullptr, CUIFPlacement(), CUIFColor(0x20, 0x40, 0x70, 0), GkBuiltInFont16());
    auto* plus = new UIF::CUIFValueButton(240, 37, 60, 60, screen.value, 0, 0);
    plus->setWrap(false);
    auto* reset = new UIF::CUIFValueButton(340, 37, 100, 60, screen.value, 0, 0);
    reset->setMode(UIF::CUIFValueButton::kModeReset);
    const struct {
        UIF::CUIFValueButton* button;
        const char* text;
    } values[] = {{minus, "-"}, {plus, "+"}, {reset, "Reset"}};
    for (const auto& entry : values) {
        fill(entry.button->getVisualAspect(CUIFVisualAspect::kNormal), 0xF0, 0xF0, 0xF0, 4);
        caption(entry.button->getVisualAspect(CUIFVisualAspect::kNormal), entry.text, 0x10, 0x10, 0x10);
        group->AddToEnd(entry.button, false);
    }
    group->AddToEnd(number, false);

    screen.root->AddToEnd(title, false);
    screen.root->AddToEnd(lamp, false);
    screen.root->AddToEnd(group, false);
    return screen;
}

class ButtonScreen : public uiftest::AdapterScreen {
protected:
    // A press or a release as the machine's pointing device sends it, on a clickable; returns
    // once the clickable has taken it (pressed, or no longer) and the deferred redraw is drawn.
    void point(std::int32_t action, std::int16_t x, std::int16_t y)
    {
        sendPointing(action, x, y);
        const bool pressing = action == CMsgPDCPointingStateChanged::kPressed;
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            bool pressed = !pressing;
            const bool ran = runOn(ui, [&] {
                GkPresentationManager* manager = adapter->getPresentationManager();
                auto* clickable = dynamic_cast<UIF::CUIFClickable*>(manager->FindThingAt(manager, GkPosition(x, y)));
                pressed = clickable != nullptr && clickable->isPressed();
            });
            return ran && pressed == pressing;
        }));
        ASSERT_TRUE(redrawn());
    }
};

} // namespace ubscreentest

using namespace ubscreentest;

TEST_F(ButtonScreen, PointingMessagesPressAButtonItsActionRunsAndTheScreenMatchesTheReferencePictures)
{
    std::atomic<int> startRuns{0};
    Screen screen;
    ASSERT_TRUE(runOn(ui, [&] {
        screen = buildScreen(startRuns);
        adapter->getPresentationManager()->Add(screen.root, true);
    }));
    ASSERT_TRUE(redrawn());
    EXPECT_TRUE(matchesReference(copied("buttons-start.png"), "buttons-start.png"));

    // Held down, the start button has run its action, lit the lamp and shows its pressed look.
    point(CMsgPDCPointingStateChanged::kPressed, 60, 80);
    EXPECT_EQ(startRuns.load(), 1);
    EXPECT_TRUE(matchesReference(copied("buttons-pressed.png"), "buttons-pressed.png"));

    // Released, and the plus button clicked twice, the minus once: the value shows 6.
    point(CMsgPDCPointingStateChanged::kReleased, 60, 80);
    for (const std::int16_t x : {std::int16_t{280}, std::int16_t{280}, std::int16_t{60}}) {
        point(CMsgPDCPointingStateChanged::kPressed, x, 200);
        point(CMsgPDCPointingStateChanged::kReleased, x, 200);
    }
    EXPECT_EQ(startRuns.load(), 1);
    float value = 0.0F;
    ASSERT_TRUE(runOn(ui, [&] { value = screen.value->getValue(); }));
    EXPECT_FLOAT_EQ(value, 6.0F);
    EXPECT_TRUE(matchesReference(copied("buttons-after.png"), "buttons-after.png"));
}
