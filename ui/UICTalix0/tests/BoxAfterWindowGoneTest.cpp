// The boxes that a touch on a window's button opens, with the real message box: while the box is
// open the window goes as a run-mode change takes it (its screens closed at once, or later by
// their destroy-later message, which the box's loop delivers), with the window's references to the
// button's action given up, and the box is confirmed then. The action that opened the box, which
// only the gone window's button held, answers on itself: the change it asks for is sent, and under
// the sanitizers nothing reaches a deleted object. The touch comes through the kit's queue, so that
// the box runs inside its handling as on the machine.
#include "ui/UICTalix0/tests/MsgBoxTestKit.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "parameters/PARI/CParamInfo.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICSrc/CUIActionResetServiceStitches.h"
#include "ui/UICTalix0/CUIWinMsgBox.h"
#include "ui/UICUtil/CUIActionEditParameter.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace boxafterwindowtest {

// A kit message type of its own, for the steps.
constexpr std::uint16_t kStepMessage = 0x4B02;

// The real box; `shown` is the open one (UI thread).
class NotedBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox** box) override
    {
        ++opened;
        const std::int32_t result = UICTalix0::CUIWinMsgBox::CFactory().create(type, text, parameter, &shown);
        if (box != nullptr) {
            *box = nullptr;
        }
        lastResult = result;
        return result;
    }
    UICUtil::IUIWinMsgBox* shown = nullptr;
    int opened = 0;
    std::int32_t lastResult = -1;
};

// Runs one step per kit message while a box is open, so that each runs inside the box's loop
// after what the one before queued.
class Steps : public GkThing {
public:
    Steps(NotedBoxes& boxes, std::vector<std::function<void()>> steps)
        : GkThing(0, 0), m_boxes(boxes), m_steps(std::move(steps))
    {
    }
    void next() { GetMessageQueue()->Push(GkMessage(this, kStepMessage)); }
    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type != kStepMessage) {
            return GkThing::Message(message);
        }
        if (m_boxes.shown == nullptr) {
            // Not open yet: the touch that opens it is queued behind this message.
            if (m_next == 0 && m_waits++ < 2) {
                next();
            }
            return 0;
        }
        if (m_next < m_steps.size()) {
            m_steps[m_next++]();
            if (m_next < m_steps.size()) {
                next();
            }
        }
        return 0;
    }
    std::size_t left() const { return m_steps.size() - m_next; }

private:
    NotedBoxes& m_boxes;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    int m_waits = 0;
};

class BoxAfterWindowGone : public msgboxtest::MsgBoxKit {};

TEST_F(BoxAfterWindowGone, AConfirmedBoxAnswersThroughTheActionOfAWindowThatWentMeanwhile)
{
    const std::int32_t id = PARI::CParamInfo::getId(PARI::CParamInfo::getNameByIndex(0));
    ASSERT_GE(id, 0);
    const auto parameterId = static_cast<std::uint16_t>(id);
    struct Case {
        const char* name;
        std::function<UICI::IUIAction*()> make;
        // The window's screens go at once (a run-mode change's close), else by their
        // destroy-later message.
        bool atOnce;
        // What the confirmation asks for.
        std::size_t requests;
    };
    const Case cases[] = {
        {"the edit-parameter action, the window closed at once",
         [parameterId] { return new UICUtil::CUIActionEditParameter(parameterId); }, true, 1},
        {"the edit-parameter action, the window closed later",
         [parameterId] { return new UICUtil::CUIActionEditParameter(parameterId); }, false, 1},
        {"the box's own change-parameter action, the window closed at once",
         [parameterId] { return UICUtil::IUIWinMsgBox::createActionChangeParam(parameterId); }, true, 1},
        // The note of a reset must not be empty: the confirmed empty entry asks for nothing.
        {"the service stitches' reset, the window closed at once",
         [] { return new UICSrc::CUIActionResetServiceStitches; }, true, 0},
    };
    auto* boxes = new NotedBoxes;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        UICUtil::IUIWinMsgBox::deleteFactory();
        UICUtil::IUIWinMsgBox::setFactory(boxes);
        requests = std::make_unique<uicutiltest::ChangeRequests>(std::initializer_list<std::uint16_t>{parameterId});
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t requestsBefore = requests->requests().size();
        std::size_t left = 0;
        int opened = 0;
        ASSERT_TRUE(onUi([&] {
            // The window: a panel with one button whose action only the button holds once the
            // window has let go of it.
            auto* window = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
            auto* button = new UIF::CUIFActionButton(100, 100, 80, 40, 0, 0);
            UICI::IUIAction* action = c.make();
            action->addRef();
            button->addActionCB(action);
            window->Add(button, false);
            kit->session().Manager().Add(window, true);
            const int openedBefore = boxes->opened;
            UIF::CUIFWidget* shownWindow = window;
            Steps steps(*boxes, {
                                    [&] {
                                        action->release();
                                        action = nullptr;
                                        if (c.atOnce) {
                                            shownWindow->destroyAtOnce();
                                        } else {
                                            shownWindow->destroyLater();
                                        }
                                        shownWindow = nullptr;
                                    },
                                    [&] { boxes->shown->setResult(UICUtil::IUIWinMsgBox::kResultConfirmed); },
                                });
            steps.next();
            kit->touch(140, 120);
            opened = boxes->opened - openedBefore;
            left = steps.left();
            kit->session().Queue().Purge(&steps);
            kit->run();
            if (shownWindow != nullptr) {
                // The box did not open: the window is still there.
                action->release();
                shownWindow->destroyAtOnce();
            }
        }));
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(left, 0U);
        EXPECT_EQ(boxes->lastResult, UICUtil::IUIWinMsgBox::kResultConfirmed);
        ASSERT_TRUE(settle());
        EXPECT_EQ(requests->requests().size(), requestsBefore + c.requests);
    }
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

} // namespace boxafterwindowtest
