// The bobbin-winder speed pop-up with its real screen file, in the headless kit's screen on the UI
// thread over the real bobbin-winder model: the screen loads (11 widgets, its pictures and help
// pages in the factory archives), parameter 181 opens and closes it and each closing saves the
// settings, the bobbin-winding button closes it, knob 1 sets the speed in steps of 5 only while it
// is open, the reset button asks for the default speed, and the window draws as its reference.
#include "ui/UICTalix0/CUIWinBobbinWinderSpeed.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"
#include "ui/UICUtil/CUIManualIncrementEncoder.h"
#include "ui/UICUtil/CUIModelBobbinWinderSpeed.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bobbinwindowtest {

using UICTalix0::CUIWinBobbinWinderSpeed;
using UICUtil::CUIManualIncrementEncoder;
using WinderModel = UICUtil::CUIModelBobbinWinderSpeed;
using uicutiltest::tempParameter;

constexpr std::int32_t kBobbinTicksPerTurn = 24;

class BobbinWinderScreen : public screentest::ScreenWindowFixture {
protected:
    void SetUp() override
    {
        // The knob applies a turn once it has rested: machine time, ticked by the test.
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&machineTicks));
        screentest::ScreenWindowFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            model = new WinderModel(nullptr);
            knob = new CUIManualIncrementEncoder(1, nullptr);
            map = new CUIManualIncrementEncoder::CMIEMapAction;
            map->addEncoder(knob);
            mainApp = std::make_unique<uitest::MainApp>(map);
            requests = std::make_unique<screentest::ParameterRequests>(
                std::initializer_list<std::uint16_t>{CUIWinBobbinWinderSpeed::kWinderSpeed});
        }));
        ASSERT_TRUE(bringUp(*model));
        ASSERT_TRUE(bringUp(*knob));
        knob->start();
        ASSERT_TRUE(onUi([this] {
            model->setAllowedInRunMode(true);
            window = std::make_unique<CUIWinBobbinWinderSpeed>(model, library.get());
        }));
        // The speed between 0 and 1000, 600 by default, 42 now.
        PARI::ParameterPtr speed(new PARI::CParameter(CUIWinBobbinWinderSpeed::kWinderSpeed));
        speed->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{600})));
        speed->setMinValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})));
        speed->setMaxValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{1000})));
        speed->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{42})));
        announce(PARI::ParameterConstPtr(speed));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            window.reset();
            kit->run();
            knob->deInitialize(UICI::CUIConfirmationTokenHandle());
        }));
        ASSERT_TRUE(settle());
        knob->terminate();
        ASSERT_TRUE(bringDown(*model));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] {
            map->removeEncoder(knob);
            map->terminate(); // deletes the map
            delete knob;
            delete model;
            mainApp.reset();
            requests.reset();
        }));
        screentest::ScreenWindowFixture::TearDown();
    }
    void winder(bool on) { announce(tempParameter(WinderModel::kWinderActivated, on)); }
    // A turn of knob 1 by the ticks, then the rest that applies it.
    void turn(std::int32_t delta)
    {
        ASSERT_TRUE(onUi([&] {
            MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender().send(1, delta, kBobbinTicksPerTurn);
        }));
        ASSERT_TRUE(settle());
        for (std::uint32_t t = 0; t < 100 / machineTicks.getTickMs(); ++t) {
            machineTicks.tick();
            ASSERT_TRUE(settle());
        }
    }
    bool open()
    {
        bool isOpen = false;
        EXPECT_TRUE(onUi([&] { isOpen = window->isOpen() && window->getContent() != nullptr; }));
        return isOpen;
    }
    int saves()
    {
        int count = 0;
        for (const std::string& heard : requests->heard()) {
            count += heard == "save" ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> speedRequests()
    {
        std::vector<std::string> found;
        for (const std::string& heard : requests->heard()) {
            if (heard != "save") {
                found.push_back(heard);
            }
        }
        return found;
    }

    FwManualTickTimerFactory machineTicks;
    WinderModel* model = nullptr;
    CUIManualIncrementEncoder* knob = nullptr;
    CUIManualIncrementEncoder::CMIEMapAction* map = nullptr;
    std::unique_ptr<uitest::MainApp> mainApp;
    std::unique_ptr<screentest::ParameterRequests> requests;
    std::unique_ptr<CUIWinBobbinWinderSpeed> window;
};

} // namespace bobbinwindowtest

using namespace bobbinwindowtest;

TEST_F(BobbinWinderScreen, ScreenFileLoadsAndItsPicturesAndHelpPagesArePacked)
{
    const UICTalix0::CScreenLibrary::CWindow* loaded = nullptr;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(
        onUi([&] { loaded = library->load(CUIWinBobbinWinderSpeed::kScreenClass, UICTalix0::CScreenNames()); }));
    ASSERT_NE(loaded, nullptr) << capture.text();
    EXPECT_EQ(loaded->form(), UICTalix0::ScreenForm::content);
    EXPECT_EQ(loaded->nodes().size(), 11U);
    EXPECT_TRUE(screenaudit::audited(CUIWinBobbinWinderSpeed::kScreenClass, *loaded));
    const screentest::ScreenResources resources = screentest::screenResources(*loaded);
    const std::set<std::string> pictures = {"SWGBACKGROUND", "DIALOG",    "BOBBIN_WINDING", "GAUGH",
                                            "UNDODISABLED",  "BUTTONSEL", "SLIDER",         "SLIDER_INDICATOR"};
    EXPECT_EQ(resources.pictures, pictures);
    EXPECT_EQ(resources.helpPages, (std::set<std::string>{"w0266", "w4744"}));
    const std::set<std::string> graphics = screentest::factoryPictures();
    for (const char* member : {"swgbackground.png", "dialog.png", "bobbin_winding.png", "gaugh.png", "undodisabled.png",
                               "buttonsel.png", "slider.png", "slider_indicator.png"}) {
        EXPECT_EQ(graphics.count(member), 1U) << member;
    }
    const std::set<std::string> help = screentest::factoryArchive("ui_language_english.zip");
    for (const char* page : {"w0266.htm", "w4744.htm"}) {
        EXPECT_EQ(help.count(page), 1U) << page;
    }
}

TEST_F(BobbinWinderScreen, TheWinderOpensTheWindowAndEachClosingSavesTheSettings)
{
    EXPECT_FALSE(open());
    winder(true);
    EXPECT_TRUE(open());
    EXPECT_EQ(saves(), 0);
    winder(false);
    EXPECT_FALSE(open());
    EXPECT_EQ(saves(), 1) << "hiding the root saves";

    // The bobbin-winding button closes while the winder runs; its next notification opens again.
    winder(true);
    ASSERT_TRUE(open());
    touch(30, 148);
    EXPECT_FALSE(open());
    EXPECT_EQ(saves(), 2);
    winder(true);
    EXPECT_TRUE(open());
    winder(false);
    EXPECT_EQ(saves(), 3);
    EXPECT_TRUE(speedRequests().empty());
}

TEST_F(BobbinWinderScreen, KnobOneSetsTheSpeedInStepsOfFiveOnlyWhileTheWindowIsOpen)
{
    turn(1);
    EXPECT_TRUE(speedRequests().empty()) << "closed: the knob is bound to nothing";
    winder(true);
    ASSERT_TRUE(open());
    EXPECT_EQ(knob->getBindingCount(), 1U);
    // A tick is a 24th of the range 0 to 1000: 42 + 41.7 is 85 on the raster of 5, then 125.
    turn(1);
    turn(1);
    turn(-2);
    EXPECT_EQ(speedRequests(), (std::vector<std::string>{"258=85", "258=125", "258=40"}));
    winder(false);
    EXPECT_EQ(knob->getBindingCount(), 0U) << "hiding released the knob";
    turn(3);
    EXPECT_EQ(speedRequests().size(), 3U);
}

TEST_F(BobbinWinderScreen, TheResetButtonAsksForTheDefaultSpeedAndTheWindowDrawsAsItsReference)
{
    winder(true);
    ASSERT_TRUE(open());
    EXPECT_TRUE(screentest::matchesScreen(picture(), "CUIWinBobbinWinderSpeed-open"));
    touch(148, 139);
    EXPECT_EQ(speedRequests(), (std::vector<std::string>{"258=600"}));
}
