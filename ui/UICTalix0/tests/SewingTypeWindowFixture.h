#pragma once
// What the fixtures of the sewing-type windows share: a real sewing-type sub-application (SubApp,
// made, initialised and started in the run mode and sub-mode given) with its sewing UI controller,
// and its window (Window) over the real screen files, built into the headless kit's screen on the
// UI thread (manual tick); the helpers find the widget built from a row of a file and the shown card
// of a deck, set a deck's value, and touch and tick the screen. The window fixtures add what their
// tests look at.
// Thread: the test thread drives; work on the kit and the window runs on the UI thread (onUi).
#include "gui_kit/core/GkPresentationManager.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICSew/tests/SewControlTestSupport.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/FactoryScreenResources.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace sewwindowtest {

template <class SubApp, class Window>
class SewingTypeWindowScreen : public sewctltest::SewControlFixture {
protected:
    SewingTypeWindowScreen(std::int32_t runMode, std::int32_t subMode) : m_runMode(runMode), m_subMode(subMode) {}

    void SetUp() override
    {
        sewctltest::SewControlFixture::SetUp();
        resetPreviewSettings();
        // The stitch views and pattern-type icons that tests before may have left.
        ASSERT_TRUE(onUi([] {
            UICSew::CUICSewStitchView::clearRegistry();
            UICSew::CUICSewStitchSnapshot::s_patternTypeIcons.clear();
        }));
        UICUtil::registerUIActions();
        PARI::CMsgPARSaveParameterSettings::registerClass();
        platform::setFactoryDataFolder(kvdtest::factoryDataDir());
        zips = std::make_unique<PLA::CZIPFileHandler>();
        // The screens draw into a kit of their own with a manual tick.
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
            app = new SubApp(nullptr);
            app->setRunMode(m_runMode);
            app->setSubMode(m_subMode);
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
        ASSERT_TRUE(onUi([&] { app->onStartRunMode(m_runMode, m_subMode); }));
        drainDevices();
        ASSERT_TRUE(onUi([&] { window = std::make_unique<Window>(app, library.get()); }));
    }
    void TearDown() override
    {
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
    // The process-wide settings of the stitch previews that other tests and the sub-application
    // change, at their defaults, so that the screens draw alike whatever ran before.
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

    // Opens the window into the screen and lets the kit draw.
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
    // The parameter report, then the kit's loop.
    void report(const PARI::ParameterConstPtr& parameter)
    {
        announce(parameter);
        ASSERT_TRUE(onUi([this] { screen->run(); }));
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
    // The window's screens as loaded (UI thread).
    const UICTalix0::CScreenLibrary::CWindow* loaded()
    {
        return library->load(Window::kScreenClass, window->screenNames());
    }
    // The widget of the tree built from row `key` of the file (its `nth` use, for component rows), or
    // null (UI thread).
    UIF::CUIFWidget* widget(const std::string& file, const std::string& key, int nth = 0)
    {
        const UICTalix0::CScreenLibrary::CWindow* screens = loaded();
        return screens == nullptr ? nullptr : screentest::builtWidget(*screens, window->getRoot(), file, key, nth);
    }
    UIF::CUIFCardDeck* deck(const std::string& file, const std::string& key, int nth = 0)
    {
        return dynamic_cast<UIF::CUIFCardDeck*>(widget(file, key, nth));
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
    // The shown card of the deck of that file and key ("CUIWinSewing", "0.1" ...), -1 for none.
    int card(const std::string& file, const std::string& key, int nth = 0)
    {
        int shown = -2;
        EXPECT_TRUE(onUi([&] { shown = shownCard(deck(file, key, nth)); }));
        return shown;
    }
    // Sets the value model of that deck, as its card actions do (UI thread inside).
    void setDeck(const std::string& file, const std::string& key, float value)
    {
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFCardDeck* found = deck(file, key);
            ASSERT_NE(found, nullptr) << file << " " << key;
            found->getValueModel()->setValue(value);
            screen->run();
        }));
    }

    std::unique_ptr<PLA::CZIPFileHandler> zips;
    std::unique_ptr<screentest::ScreenKit> screen;
    screentest::FactoryScreenResources resources;
    std::unique_ptr<UICTalix0::CScreenLibrary> library;
    SubApp* app = nullptr;
    std::unique_ptr<Window> window;

private:
    std::int32_t m_runMode;
    std::int32_t m_subMode;
};

} // namespace sewwindowtest
