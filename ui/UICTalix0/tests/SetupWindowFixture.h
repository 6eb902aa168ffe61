#pragma once
// For the tests of the setup window: the product's setup sub-application up on the UI thread (not
// in its run mode), and a setup window of its own over the factory screen files, opened into the
// headless kit's screen. The widgets are found by the file and row key they were built from; the
// frame's decks by their rows; the bus messages since the last look are taken one batch at a time.
// Thread: the test thread drives; the window and the kit live on the UI thread (onUi).
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICStp/tests/UicStpTestSupport.h"
#include "ui/UICTalix0/CUISubAppSetup.h"
#include "ui/UICTalix0/CUIWinSetup.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace setupwintest {

using UICTalix0::CScreenLibrary;
using UICTalix0::CUISubAppSetup;
using UICTalix0::CUIWinSetup;

// The decks of the frame, by their rows in the window's top file.
constexpr const char* kRootDeck = "0.1";
constexpr const char* kPageGroupDeck = "0.1.1.1";
constexpr const char* kSetupDeck = "0.1.1.1.1.1";

// The product's setup sub-application up on the UI thread (not in its run mode: the tests build
// their own window over the factory screen files into the kit's screen).
class SetupWindow : public screentest::ScreenWindowFixture {
protected:
    void SetUp() override
    {
        screentest::ScreenWindowFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        devices = new uicstptest::StpDevices;
        SDDI::IDeviceMGR::setInstance(devices);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        bool ok = false;
        ASSERT_TRUE(onUi([&] {
            app = new CUISubAppSetup(nullptr);
            ok = app->create() && app->resolveRelations() && app->startOnThread(ui);
        }));
        ASSERT_TRUE(ok);
        uicitest::ConfirmProbe step;
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        app->start();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { window = std::make_unique<CUIWinSetup>(app, library.get()); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            if (window != nullptr) {
                window->close();
            }
            window.reset();
            kit->run();
        }));
        if (app != nullptr) {
            uicitest::ConfirmProbe step;
            app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
            EXPECT_TRUE(settle());
            EXPECT_TRUE(onUi([this] { app->terminate(); }));
            EXPECT_TRUE(settle());
            EXPECT_TRUE(onUi([this] { delete app; }));
            EXPECT_TRUE(settle());
            app = nullptr;
        }
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        if (devices != nullptr) {
            SDDI::IDeviceMGR::deleteInstance();
            devices = nullptr;
        }
        screentest::ScreenWindowFixture::TearDown();
    }

    void open()
    {
        ASSERT_TRUE(onUi([this] {
            window->open(GkThing::GetPresentationManager());
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    void close()
    {
        ASSERT_TRUE(onUi([this] {
            window->close();
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    const CScreenLibrary::CWindow* loaded() { return library->load(CUIWinSetup::kScreenClass, window->screenNames()); }
    // The widget built from row `key` of the file, or null (UI thread).
    UIF::CUIFWidget* widget(const std::string& file, const std::string& key)
    {
        const CScreenLibrary::CWindow* screens = loaded();
        return screens == nullptr ? nullptr : screentest::builtWidget(*screens, window->getRoot(), file, key);
    }
    UIF::CUIFCardDeck* deck(const char* key) { return dynamic_cast<UIF::CUIFCardDeck*>(widget("CUIWinSetup", key)); }
    // The card that a frame deck's value selects, from 0 (a deck whose selected card is still an
    // empty panel shows none, but selects it).
    int shown(const char* key)
    {
        int index = -2;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFCardDeck* frame = deck(key);
            if (frame != nullptr) {
                UIF::CUIFValueModel* value = frame->getValueModel();
                index = static_cast<int>(value->getValue() - value->getMinimum());
            }
        }));
        return index;
    }
    // Whether the deck shows the card at the index (a card with content).
    bool displays(const char* key, int card)
    {
        bool shownNow = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFCardDeck* frame = deck(key);
            shownNow = frame != nullptr && frame->currentWidget() != nullptr &&
                       frame->currentWidget() == frame->cardWidget(static_cast<std::size_t>(card));
        }));
        return shownNow;
    }
    // Sets a frame deck's own value model to its minimum + k, as the card buttons do.
    void selectCard(const char* key, int k)
    {
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFValueModel* value = deck(key)->getValueModel();
            value->setValue(value->getMinimum() + static_cast<float>(k));
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    void setPageGroup(float group)
    {
        ASSERT_TRUE(onUi([&] {
            app->getModelSubPage()->setValue(group);
            kit->run();
        }));
        ASSERT_TRUE(settleWithKit());
    }
    // The bus messages since the last call.
    std::vector<std::string> fresh()
    {
        const std::vector<std::string> all = busMessages();
        std::vector<std::string> later(all.begin() + static_cast<std::ptrdiff_t>(m_heardBefore), all.end());
        m_heardBefore = all.size();
        return later;
    }
    static std::string setupMode(int subMode)
    {
        return std::to_string(MSBI::CMsgEnterSetupMode::kId) + ":" + std::to_string(subMode);
    }

    // A whole-number parameter with its factory value and range, as its owner announces it.
    void announceLong(std::uint16_t id, std::int32_t value, std::int32_t factory, std::int32_t low, std::int32_t high)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(factory)),
                                                          PARI::VariantPtr(new PARI::CVariant(low)),
                                                          PARI::VariantPtr(new PARI::CVariant(high))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        announce(PARI::ParameterConstPtr(parameter));
    }
    // A floating-point parameter likewise.
    void announceFloat(std::uint16_t id, float value, float factory, float low, float high)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(factory)),
                                                          PARI::VariantPtr(new PARI::CVariant(low)),
                                                          PARI::VariantPtr(new PARI::CVariant(high))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        announce(PARI::ParameterConstPtr(parameter));
    }
    static std::uint16_t parameterId(const char* name)
    {
        return static_cast<std::uint16_t>(PARI::CParamInfo::getId(name));
    }
    // Whether the widget of that row is enabled (UI thread inside).
    bool enabled(const std::string& file, const std::string& key)
    {
        bool on = false;
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFWidget* found = widget(file, key);
            EXPECT_NE(found, nullptr) << file << " " << key;
            on = found != nullptr && found->isEnabled();
        }));
        return on;
    }

    CUISubAppSetup* app = nullptr;
    std::unique_ptr<CUIWinSetup> window;
    uicstptest::StpDevices* devices = nullptr;
    uicutiltest::CatalogExceptions exceptions;

private:
    std::size_t m_heardBefore = 0;
};

} // namespace setupwintest
