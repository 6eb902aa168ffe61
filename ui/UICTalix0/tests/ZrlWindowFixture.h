#pragma once
// The stitch-regulator window with its real screen files over a real stitch-regulator
// sub-application and its sewing UI controller, built into the headless kit's screen on the UI
// thread (manual tick), in run mode 6: the fixture of the window's tests, the shared sewing-type
// window fixture in that run mode. It also tells whether a widget is drawn or enabled, reports
// limited settings and run modes, and records the bus messages (the run-mode requests).
// Thread: the test thread drives; work on the kit and the window runs on the UI thread (onUi).
#include "ui/UICTalix0/CUISubAppZRL.h"
#include "ui/UICTalix0/CUIWinZRL.h"
#include "ui/UICTalix0/tests/SewingTypeWindowFixture.h"
#include "ui/UICTalix0/tests/SewingWindowFixture.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UIF/widgets/CUIFClickable.h"

#include <string>
#include <vector>

namespace zrlwindowtest {

using sewwindowtest::sewWinLimited;
using sewwindowtest::sewWinParam;

class ZrlWindowScreen : public sewwindowtest::SewingTypeWindowScreen<UICTalix0::CUISubAppZRL, UICTalix0::CUIWinZRL> {
protected:
    static constexpr const char* kFrame = "CUIWinZRL";
    static constexpr const char* kPageDeck = "0.1.1.1.1.1";
    static constexpr const char* kTutorialDeck = "0.1.1.1";
    static constexpr const char* kWindowDeck = "0.1";

    // The stitch regulator's run mode 6, sub-mode 6.
    ZrlWindowScreen() : SewingTypeWindowScreen(6, 6) {}

    void SetUp() override
    {
        SewingTypeWindowScreen::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        bus.subscribeMsgHandler(&recorder, 0);
    }
    void TearDown() override
    {
        bus.unsubscribeMsgHandler(&recorder);
        SewingTypeWindowScreen::TearDown();
    }

    // A limited parameter's TEMP value as the parameter service reports it.
    void setting(const char* name, float value, float minimum, float maximum)
    {
        report(sewWinLimited(sewWinParam(name), value, minimum, maximum));
    }
    // The page deck's shown card (0: the sewing deck).
    int page() { return card(kFrame, kPageDeck); }
    // Drawn: the widget and every parent visible.
    bool drawn(const std::string& file, const std::string& key, int nth = 0)
    {
        bool shown = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key, nth);
            shown = found != nullptr && found->HasStatus(GkThing::kVisible);
            for (GkThing* up = found; shown && up != nullptr; up = up->Parent()) {
                shown = up->HasStatus(GkThing::kVisible) || up->Parent() == nullptr;
            }
        }));
        return shown;
    }
    bool enabled(const std::string& file, const std::string& key, int nth = 0)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            auto* found = dynamic_cast<UIF::CUIFClickable*>(widget(file, key, nth));
            on = found != nullptr && found->isEnabled();
        }));
        return on;
    }
    // The run mode and sub-mode the system reports, as the sub-application takes them.
    void runMode(std::int32_t mode, std::int32_t subMode)
    {
        ASSERT_TRUE(onUi([&] {
            app->setRunMode(mode);
            app->setSubMode(subMode);
            app->onStartRunMode(mode, subMode);
            screen->run();
        }));
    }

    uicutiltest::BusRecorder recorder;
};

} // namespace zrlwindowtest
