#pragma once
// For the tests of panels and buttons: a headless kit session with a frameless parent that
// paints one colour under its children and records the signals they send it; helpers that push
// pointer and key messages as the platform adapter does, run the kit's loop and then the
// deferred redraw; and counted callbacks that note their runs.
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ubtest {

// What the counted callbacks saw.
struct CallLog {
    int runs = 0;
    UIF::CUIFWidget* sender = nullptr;
    std::vector<GkPosition> points;
};

class CountingAction : public UIF::IUIFActionCB {
public:
    explicit CountingAction(CallLog& log) : m_log(log) {}
    void run(UIF::CUIFWidget* sender) override
    {
        ++m_log.runs;
        m_log.sender = sender;
    }

private:
    CallLog& m_log;
};

class CountingPosition : public UIF::IUIFActionPosCB {
public:
    explicit CountingPosition(CallLog& log) : m_log(log) {}
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override
    {
        ++m_log.runs;
        m_log.sender = sender;
        m_log.points.push_back(GkPosition(x, y));
    }

private:
    CallLog& m_log;
};

// A frameless parent over the screen that paints its colour and keeps the signals it gets.
class SignalParent : public GkThing {
public:
    static constexpr std::uint32_t kColour = 0x00204060;

    SignalParent() : GkThing(GkRectangle(0, 0, 479, 271), 1, kFrameNone) { RemoveStatus(kSelectable); }

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type >= GkMessage::kSignalBase) {
            const int code = message.type - GkMessage::kSignalBase;
            signals.push_back({static_cast<std::uint16_t>(code / 16), static_cast<std::uint8_t>(code % 16)});
            return 0;
        }
        return GkThing::Message(message);
    }
    void Draw() override
    {
        if (!HasStatus(kVisible)) {
            return;
        }
        BeginDraw();
        DrawRectangle(m_rect, GkDrawColor(kColour, kColour, GkDrawColor::kFill), 0);
        DrawChildren();
        EndDraw();
    }

    struct Signal {
        std::uint16_t id;
        std::uint8_t number;
    };
    std::vector<Signal> signals;
};

class WidgetSession : public uiftest::ServicesTest {
protected:
    void SetUp() override
    {
        uiftest::ServicesTest::SetUp();
        kit = std::make_unique<gktest::KitSession>();
        parent = new SignalParent;
        kit->Manager().Add(parent, false);
    }
    void TearDown() override
    {
        kit.reset();
        uiftest::ServicesTest::TearDown();
    }

    // Adds the widget to the parent (shown) and paints the whole screen.
    template <typename Widget>
    Widget* place(Widget* widget)
    {
        parent->Add(widget, false);
        paintAll();
        return widget;
    }
    void paintAll()
    {
        kit->Screen().Invalidate(kit->Manager().RealRect());
        kit->Manager().Draw();
    }
    // The kit's loop until its queue is empty, then the deferred redraw, as the UI thread does
    // before it waits.
    void run()
    {
        ASSERT_EQ(kit->Manager().Execute(), GkMessage::kTerminate);
        UIF::CUIFWidget::flushDeferredRedraw();
    }
    void pointer(std::uint16_t type, std::int16_t x, std::int16_t y)
    {
        GkMessage message(type);
        message.x = x;
        message.y = y;
        kit->Queue().Push(message);
        run();
    }
    void key(std::uint16_t type, std::int16_t code)
    {
        GkMessage message(type);
        message.data = code;
        kit->Queue().Push(message);
        run();
    }
    void ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick) {
            kit->Queue().TimerTick();
            run();
        }
    }
    std::uint32_t pixel(int x, int y) const { return kit->Shown().At(x, y); }
    int clickSignals() const
    {
        int count = 0;
        for (const SignalParent::Signal& signal : parent->signals) {
            count += signal.number == 8 ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<gktest::KitSession> kit;
    SignalParent* parent = nullptr;
};

} // namespace ubtest
