#pragma once
// The stitch-regulator window with its real screen files over a real stitch-regulator
// sub-application and its sewing UI controller, built into the headless kit's screen on the UI
// thread (manual tick), in run mode 6: the fixture of the window's tests. It finds the widget built
// from a row of a file, the shown card of a deck and whether a widget is drawn, touches and ticks the
// screen, and records the bus messages (the run-mode requests) and the parameter change requests.
// Thread: the test thread drives; work on the kit and the window runs on the UI thread (onUi).
#include "ui/UICTalix0/CUISubAppZRL.h"
#include "ui/UICTalix0/CUIWinZRL.h"
#include "ui/UICTalix0/tests/SewingWindowFixture.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UIF/widgets/CUIFClickable.h"

#include <memory>
#include <string>
#include <vector>

namespace zrlwindowtest {

using sewwindowtest::sewWinLimited;
using sewwindowtest::sewWinParam;

class ZrlWindowScreen : public sewctltest::SewControlFixture {
protected:
    static constexpr const char* kFrame = "CUIWinZRL";
    static constexpr const char* kPageDeck = "0.1.1.1.1.1";
    static constexpr const char* kTutorialDeck = "0.1.1.1";
    static constexpr const char* kWindowDeck = "0.1";

    void SetUp() override
    {
        sewctltest::SewControlFixture::SetUp();
        resetPreviewSettings();
        ASSERT_TRUE(onUi([] {
            UICSew::CUICSewStitchView::clearRegistry();
            UICSew::CUICSewStitchSnapshot::s_patternTypeIcons.clear();
        }));
        UICUtil::registerUIActions();
        PARI::CMsgPARSaveParameterSettings::registerClass();
        platform::setFactoryDataFolder(kvdtest::factoryDataDir());
        zips = std::make_unique<PLA::CZIPFileHandler>();
        kit.reset();
        ASSERT_TRUE(onUi([this] {
            screen = std::make_unique<screentest::ScreenKit>();
            resources.start(ui, false);
            library = std::make_unique<UICTalix0::CScreenLibrary>(
                (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
        }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(resources.started());
        ASSERT_TRUE(onUi([&] {
            app = new UICTalix0::CUISubAppZRL(nullptr);
            app->setRunMode(6);
            app->setSubMode(6);
            ASSERT_TRUE(app->create());
            ASSERT_TRUE(app->resolveRelations());
            ASSERT_TRUE(app->startOnThread(ui));
        }));
        uicitest::ConfirmProbe step;
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        app->start();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { app->onStartRunMode(6, 6); }));
        drainDevices();
        ASSERT_TRUE(onUi([&] { window = std::make_unique<UICTalix0::CUIWinZRL>(app, library.get()); }));
        bus.subscribeMsgHandler(&recorder, 0);
    }
    void TearDown() override
    {
        bus.unsubscribeMsgHandler(&recorder);
        EXPECT_TRUE(onUi([this] {
            window.reset();
            screen->run();
        }));
        if (app != nullptr) {
            uicitest::ConfirmProbe step;
            app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
            EXPECT_TRUE(settle());
            EXPECT_TRUE(onUi([&] { app->terminate(); }));
            EXPECT_TRUE(settle());
            EXPECT_TRUE(onUi([&] { delete app; }));
            EXPECT_TRUE(settle());
        }
        EXPECT_TRUE(onUi([this] {
            screen->run();
            screen.reset();
            library.reset();
            resources.stop();
        }));
        zips.reset();
        platform::setFactoryDataFolder("");
        resetPreviewSettings();
        sewctltest::SewControlFixture::TearDown();
    }

    // The process-wide settings of the stitch previews, at their defaults, so that the screens draw
    // alike whatever ran before.
    static void resetPreviewSettings()
    {
        using UICSew::CUICSewStitchSnapshot;
        CUICSewStitchSnapshot::s_stitchColour = UIF::CUIFColor(50, 50, 50, 0);
        CUICSewStitchSnapshot::s_rangeColour = UIF::CUIFColor(180, 180, 180, 0);
        CUICSewStitchSnapshot::s_stitchWidthRange = CUICSewStitchSnapshot::kStandardStitchWidthRange;
        CUICSewStitchSnapshot::s_combinationImageWidth = 50;
        CUICSewStitchSnapshot::s_combinationImageHeight = 50;
        CUICSewStitchSnapshot::s_enhancedPreview = false;
        CUICSewStitchSnapshot::s_thumbnailWidth = 0;
        CUICSewStitchSnapshot::s_thumbnailHeight = 0;
        UIF::CUIFList::setGlobalOption(UIF::CUIFList::kOptionKeepPageButtons, false);
    }
    // The index of the deck's shown card, -1 for none (UI thread).
    static int shownCard(UIF::CUIFCardDeck* deck)
    {
        for (std::size_t i = 0; deck != nullptr && i < deck->cardCount(); ++i) {
            if (deck->cardWidget(i) == deck->currentWidget()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void open()
    {
        ASSERT_TRUE(onUi([this] {
            window->open(GkThing::GetPresentationManager());
            screen->run();
        }));
    }
    void close()
    {
        ASSERT_TRUE(onUi([this] {
            window->close();
            screen->run();
        }));
    }
    void report(const PARI::ParameterConstPtr& parameter)
    {
        announce(parameter);
        ASSERT_TRUE(onUi([this] { screen->run(); }));
    }
    // A limited parameter's TEMP value as the parameter service reports it.
    void setting(const char* name, float value, float minimum, float maximum)
    {
        report(sewWinLimited(sewWinParam(name), value, minimum, maximum));
    }
    void ticks(int count)
    {
        ASSERT_TRUE(onUi([&] { screen->ticks(count); }));
        ASSERT_TRUE(settle());
    }
    void touch(std::int16_t x, std::int16_t y)
    {
        ASSERT_TRUE(onUi([&] { screen->touch(x, y); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { screen->run(); }));
    }
    const UICTalix0::CScreenLibrary::CWindow* loaded()
    {
        return library->load(UICTalix0::CUIWinZRL::kScreenClass, window->screenNames());
    }
    UIF::CUIFWidget* widget(const std::string& file, const std::string& key, int nth = 0)
    {
        const UICTalix0::CScreenLibrary::CWindow* screens = loaded();
        return screens == nullptr ? nullptr : screentest::builtWidget(*screens, window->getRoot(), file, key, nth);
    }
    UIF::CUIFCardDeck* deck(const std::string& file, const std::string& key, int nth = 0)
    {
        return dynamic_cast<UIF::CUIFCardDeck*>(widget(file, key, nth));
    }
    int card(const std::string& file, const std::string& key, int nth = 0)
    {
        int shown = -2;
        EXPECT_TRUE(onUi([&] { shown = shownCard(deck(file, key, nth)); }));
        return shown;
    }
    // The page deck's shown card (0: the sewing deck).
    int page() { return card(kFrame, kPageDeck); }
    void setDeck(const std::string& file, const std::string& key, float value)
    {
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFCardDeck* found = deck(file, key);
            ASSERT_NE(found, nullptr) << file << " " << key;
            found->getValueModel()->setValue(value);
            screen->run();
        }));
    }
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

    std::unique_ptr<PLA::CZIPFileHandler> zips;
    std::unique_ptr<screentest::ScreenKit> screen;
    screentest::FactoryScreenResources resources;
    std::unique_ptr<UICTalix0::CScreenLibrary> library;
    UICTalix0::CUISubAppZRL* app = nullptr;
    std::unique_ptr<UICTalix0::CUIWinZRL> window;
    uicutiltest::BusRecorder recorder;
};

} // namespace zrlwindowtest
