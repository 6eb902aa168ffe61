#pragma once
// For the tests of the simulation parts: the reactive fixture (framework on a manual tick, the UI
// thread, the test bus) with a stand-in emulator on the UI thread that records the change
// requests and, when asked, confirms them as the emulator does; helpers that announce and report
// items; a bus handler that logs the simulated key and knob messages; and a headless kit for the
// drawing tests.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/MSBI/CMsgSimEncoderValueChanged.h"
#include "messaging/MSBI/CMsgSimKeyPressed.h"
#include "messaging/MSBI/CMsgSimKeyReleased.h"
#include "messaging/MSBI/IMsgHandler.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace uicsimtest {

using uicutiltest::CountingObserver;

// One line per event, in the order the senders sent them: "change <item> <value>", "save",
// "press <key>", "release <key>", "knob <code> <delta>".
class EventLog {
public:
    void note(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> lines;
        lines.swap(m_lines);
        return lines;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

inline std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// The emulator's side of the items: takes the change requests of the items it is told (at once,
// on the sender's thread, so that they log in order with the bus messages) and, with confirm set,
// reports each requested value back as the emulator's value report. Built on the UI thread.
class StandInEmulator : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver,
                        public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver,
                        public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender,
                        public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender {
public:
    explicit StandInEmulator(EventLog& log) : m_log(log)
    {
        PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver::setSynchronous(true);
        PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver::setSynchronous(true);
    }
    void serve(const std::string& itemId) { subscribe(itemId, true); }
    void onChangeItemValue(const std::string& itemId, double value) override
    {
        m_log.note("change " + itemId + " " + numberText(value));
        if (confirm) {
            pending.push_back({itemId, value});
        }
    }
    void onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues*) override { m_log.note("save"); }
    // Reports the confirmed requests (on the UI thread, after the sender's work).
    void confirmPending()
    {
        std::vector<Pending> due;
        due.swap(pending);
        for (const Pending& request : due) {
            PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender::send(request.itemId, request.value);
        }
    }

    bool confirm = false;

private:
    struct Pending {
        std::string itemId;
        double value;
    };
    std::vector<Pending> pending;
    EventLog& m_log;
};

// Logs the simulated key and knob messages of the bus, on the sending thread.
class SimBusHandler : public MSBI::IMsgHandler {
public:
    explicit SimBusHandler(EventLog& log) : m_log(log) {}
    void dispatchMsg(const MSBI::IMsg& message) override
    {
        if (const auto* pressed = dynamic_cast<const MSBI::CMsgSimKeyPressed*>(&message)) {
            m_log.note("press " + std::to_string(pressed->getKey()));
        } else if (const auto* released = dynamic_cast<const MSBI::CMsgSimKeyReleased*>(&message)) {
            m_log.note("release " + std::to_string(released->getKey()));
        } else if (const auto* knob = dynamic_cast<const MSBI::CMsgSimEncoderValueChanged*>(&message)) {
            m_log.note("knob " + std::to_string(knob->getEncoder()) + " " + std::to_string(knob->getValue()));
        }
    }
    const char* getHandlerName() const override { return "SimBusHandler"; }
    bool accepts(const MSBI::IMsg&) const override { return true; }
    bool acceptsId(std::int32_t) const override { return true; }
    void setAccepted(std::int32_t, bool) override {}

private:
    EventLog& m_log;
};

// A headless kit with one panel bound to a model, painted as the kit paints the screen. Made, used
// and deleted on the UI thread, where the models live.
class PanelKit {
public:
    PanelKit(UIF::CUIFPresentationModel* model, std::int16_t x, std::int16_t y, std::uint16_t width,
             std::uint16_t height)
        : kit(std::make_unique<gktest::KitSession>())
    {
        panel = new UIF::CUIFPanel(x, y, width, height, model, 0, 0);
        // A white look, over which the model's picture is drawn.
        panel->getVisualAspect(0)->fillColor().setRgb(255, 255, 255);
        kit->Manager().Add(panel, true);
    }
    // The whole screen painted anew; what it shows.
    gktest::Picture paint()
    {
        kit->Screen().Invalidate(kit->Manager().RealRect());
        kit->Manager().Draw();
        return kit->Shown();
    }

    std::unique_ptr<gktest::KitSession> kit;
    UIF::CUIFPanel* panel = nullptr;
};

class SimFixture : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        ModelFixture::SetUp();
        bus.subscribeMsgHandler(&busHandler, 0);
        ASSERT_TRUE(onUi([this] { emulator = std::make_unique<StandInEmulator>(log); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] { emulator.reset(); }));
        bus.unsubscribeMsgHandler(&busHandler);
        ModelFixture::TearDown();
    }

    // The announcement of an output item of the emulator, handled by the receivers.
    void announce(const std::string& itemId, double value, double factor = 1.0, double rangeMin = 0.0,
                  double rangeMax = 1.0)
    {
        ASSERT_TRUE(onUi([&] {
            emulator->PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::send(itemId, 1, true, "", value,
                                                                                       factor, rangeMin, rangeMax, "");
        }));
        ASSERT_TRUE(settle());
    }
    // The emulator's report of a new value, handled by the receivers.
    void report(const std::string& itemId, double value)
    {
        ASSERT_TRUE(
            onUi([&] { emulator->PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender::send(itemId, value); }));
        ASSERT_TRUE(settle());
    }
    // The confirmations of the requests made so far, handled by the receivers.
    void confirmRequests()
    {
        ASSERT_TRUE(onUi([&] { emulator->confirmPending(); }));
        ASSERT_TRUE(settle());
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        const std::uint32_t tickMs = ticks.getTickMs();
        ASSERT_GT(tickMs, 0u);
        for (std::uint32_t t = 0; t < ms / tickMs; ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }

    FwManualTickTimerFactory ticks;
    EventLog log;
    SimBusHandler busHandler{log};
    std::unique_ptr<StandInEmulator> emulator;
};

} // namespace uicsimtest
