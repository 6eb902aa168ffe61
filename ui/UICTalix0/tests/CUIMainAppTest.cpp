// The UI's main application: the choice of the sub-application and of the pop-ups' run modes, the
// contrast, and the whole application made by its manager on the real
// UI thread: every receiver bound to that thread, the welcome screen or the initial mode on the
// system's initialised message, the help key following the developer word, the fatal error's
// exception entry, and the way back out through de-initialise and terminate, also with a context
// help left open until the window loop ends.
#include "ui/UICTalix0/CUIMainApp.h"

#include "io/VFM/CKeyCodeMap.h"
#include "messaging/MSBI/CMsgException.h"
#include "messaging/MSBI/CMsgSystemInitialized.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICTalix0/CUICTalix0MGR.h"
#include "ui/UICTalix0/CUIActionContextHelp.h"
#include "ui/UICTalix0/CUISubAppEmbroidery.h"
#include "ui/UICTalix0/CUISubAppService.h"
#include "ui/UICTalix0/CUISubAppSetup.h"
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/CUISubAppTest.h"
#include "ui/UICTalix0/CUISubAppZRL.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UUII/CUUIGkMessageQueue.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUII/testsupport/HeadlessWindowLoop.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICTalix0/CUIWinSystemMode.h"
#include "ui/UICTalix0/CUIWinWelcome.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "messaging/MSBI/CMsgEnterInitialMode.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICUtil/CUIClock.h"
#include "ui/UICUtil/CUIManualIncrementEncoder.h"
#include "ui/UICUtil/CUIModelBobbinWinderSpeed.h"
#include "ui/UICUtil/CUIModelMaintenance.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/widgets/CUIFContextHelpDialog.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICTalix0::CUIMainApp;

TEST(MainAppChoice, TheRunModeAndSubModeChooseTheSubApplication)
{
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        CUIMainApp::ESubApp current;
        CUIMainApp::ESubApp expected;
    };
    const Case cases[] = {
        {0, 0, CUIMainApp::kNoSubApp, CUIMainApp::kSubAppSewing},
        {1, 0, CUIMainApp::kNoSubApp, CUIMainApp::kSubAppEmbroidery},
        {3, 0, CUIMainApp::kSubAppSewing, CUIMainApp::kSubAppSetup},
        {4, 0, CUIMainApp::kNoSubApp, CUIMainApp::kSubAppService},
        {5, 0, CUIMainApp::kNoSubApp, CUIMainApp::kSubAppSetup},
        {6, 0, CUIMainApp::kNoSubApp, CUIMainApp::kSubAppZRL},
        // Service: its own sub-application in the default and idle sub-modes, else it stays with
        // sewing or embroidery.
        {2, 1, CUIMainApp::kSubAppEmbroidery, CUIMainApp::kSubAppService},
        {2, 27, CUIMainApp::kSubAppEmbroidery, CUIMainApp::kSubAppEmbroidery},
        {2, 27, CUIMainApp::kSubAppSewing, CUIMainApp::kSubAppSewing},
        {2, 27, CUIMainApp::kSubAppSetup, CUIMainApp::kSubAppService},
        {2, 0, CUIMainApp::kSubAppSewing, CUIMainApp::kSubAppService},
        // Sub-modes that choose whatever the run mode.
        {0, 125, CUIMainApp::kSubAppSewing, CUIMainApp::kSubAppEmbroidery},
        {1, 88, CUIMainApp::kNoSubApp, CUIMainApp::kSubAppSewing},
        {3, 5, CUIMainApp::kNoSubApp, CUIMainApp::kSubAppZRL},
        {7, 6, CUIMainApp::kNoSubApp, CUIMainApp::kSubAppZRL},
        {2, 124, CUIMainApp::kSubAppSewing, CUIMainApp::kSubAppEmbroidery},
        // No sub-application.
        {7, 0, CUIMainApp::kSubAppSewing, CUIMainApp::kNoSubApp},
        {9, 1, CUIMainApp::kNoSubApp, CUIMainApp::kNoSubApp},
        {-1, 0, CUIMainApp::kNoSubApp, CUIMainApp::kNoSubApp},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUIMainApp::chooseSubApp(c.runMode, c.subMode, c.current), c.expected)
            << "run mode " << c.runMode << ", sub-mode " << c.subMode << ", current " << c.current;
    }
}

TEST(MainAppChoice, ThePopupsOfTheBobbinWinderSpeedAndTheMaintenanceFollowTheRunMode)
{
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        bool bobbinWinderSpeed;
        bool maintenance;
    };
    const Case cases[] = {
        {0, 0, true, true},   {1, 0, true, true},    {3, 0, true, true},    {6, 5, true, true},
        {2, 0, true, false},  {2, 43, false, false}, {2, 61, false, false}, {2, 81, false, false},
        {4, 0, false, false}, {5, 0, false, false},  {7, 0, false, false},  {12, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CUIMainApp::isBobbinWinderSpeedAllowed(c.runMode, c.subMode), c.bobbinWinderSpeed)
            << "run mode " << c.runMode << ", sub-mode " << c.subMode;
        EXPECT_EQ(CUIMainApp::isMaintenanceAllowed(c.runMode), c.maintenance) << "run mode " << c.runMode;
    }
}

TEST(MainAppChoice, TheContrastIsThePercentageOfTheFactoryValueTruncated)
{
    EXPECT_EQ(CUIMainApp::contrastPercent(50, 80), 62);
    EXPECT_EQ(CUIMainApp::contrastPercent(80, 80), 100);
    EXPECT_EQ(CUIMainApp::contrastPercent(0, 80), 0);
    EXPECT_EQ(CUIMainApp::contrastPercent(120, 80), 150);
    EXPECT_EQ(CUIMainApp::contrastPercent(50, 0), std::nullopt) << "no percentage of a factory value 0";
}

// The UI thread's kit loop over a screen of the machine's size, until the kit's close message.
class MainAppScreenLoop : public UUII::IUUIWinMsgAdapter {
public:
    MainAppScreenLoop(std::atomic<bool>& running, L32Screen*& screen) : m_running(running), m_screen(screen) {}
    void run(Token token) override
    {
        {
            const GkRectangle whole(0, 0, 479, 271);
            L32Screen screen(whole);
            GkThing::SetScreen(&screen);
            UUII::CUUIGkMessageQueue queue(UUII::CUUIWinThread::existingInstance());
            GkPresentationManager manager(whole);
            GkThing::SetMessageQueue(&queue);
            GkThing::SetPresentationManager(&manager);
            token = nullptr;
            m_screen = &screen;
            m_running.store(true);
            manager.Execute();
            GkThing::SetPresentationManager(nullptr);
            GkThing::SetMessageQueue(nullptr);
            GkThing::SetScreen(nullptr);
            m_screen = nullptr;
        }
        // Only once the presentation manager and the things it deleted are gone: a test that waits
        // for the loop's end then reads what their destruction left.
        m_running.store(false);
    }

private:
    std::atomic<bool>& m_running;
    L32Screen*& m_screen;
};

// The main application as its manager makes it in the create phase, on the UI thread, over a
// fresh machine root and the machine screen; brought up to started as the UI manager's phases do.
class MainApp : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        UUII::CUUIWinThread::instance()->startWinLoop(
            new MainAppScreenLoop(running, screen),
            SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&loopStep)));
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && loopStep.done.load(); }));
        root = std::make_unique<fsatest::MachineFilesRoot>("mainapp");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        bus.subscribeMsgHandler(&recorder, 0);
        ASSERT_TRUE(onUi([this] {
            manager = std::make_unique<UICTalix0::CUICTalix0MGR>();
            manager->doCreateSubSystem();
            app = static_cast<CUIMainApp*>(manager->getMainApp());
        }));
        ASSERT_NE(app, nullptr);
        // The initialise phase binds the tree to the UI thread first.
        bool ok = false;
        ASSERT_TRUE(onUi([&] { ok = app->startOnThread(ui); }));
        ASSERT_TRUE(ok);
    }
    void TearDown() override
    {
        if (app != nullptr && started) {
            uicitest::ConfirmProbe step;
            app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
            EXPECT_TRUE(settle());
            EXPECT_EQ(step.done.load(), 1);
        }
        if (app != nullptr) {
            EXPECT_TRUE(onUi([this] { app->terminate(); }));
            EXPECT_TRUE(settle());
        }
        EXPECT_TRUE(onUi([this] { manager.reset(); }));
        if (running.load()) {
            UUII::CUUIWinThread::instance()->terminateWinLoop();
            EXPECT_TRUE(kvdtest::waitUntil([this] { return !running.load(); }));
        }
        bus.unsubscribeMsgHandler(&recorder);
        // The key bindings loaded the key-code map from the machine root.
        VFM::CKeyCodeMap::deleteInstance();
        zips.reset();
        root.reset();
        uicutiltest::ModelFixture::TearDown();
    }
    void startApp()
    {
        uicitest::ConfirmProbe step;
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        started = true;
        app->start();
        ASSERT_TRUE(settle());
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    void systemInitialized(const char* text)
    {
        bus.sendMsg(new MSBI::CMsgSystemInitialized(text));
        ASSERT_TRUE(settle());
    }
    std::vector<std::string> heardIds() { return recorder.heard(); }
    // The parameter service of the main application's sub-application of the run mode when that
    // is of the class expected, else null.
    template <class SubApp>
    MSGI::IMsgReceiverThread* subAppParameters(std::int32_t runMode)
    {
        auto* subApp = dynamic_cast<SubApp*>(app->getSubApp(runMode, 0));
        return subApp != nullptr ? subApp->getParameters() : nullptr;
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    uicutiltest::BusRecorder recorder;
    std::unique_ptr<UICTalix0::CUICTalix0MGR> manager;
    CUIMainApp* app = nullptr;
    bool started = false;
    std::atomic<bool> running{false};
    L32Screen* screen = nullptr;
    uuiitest::WindowLoopStep loopStep;
};

TEST_F(MainApp, EveryReceiverOfTheUiIsMadeOnTheUiThread)
{
    // The manager asks for the UI thread, so its runner makes the main application there.
    EXPECT_TRUE(manager->usesWinThread());
    EXPECT_STREQ(manager->getName(), "UIC");
    EXPECT_TRUE(manager->isThreadShareable());
    EXPECT_EQ(manager->getDefaultPriority(), 30u);
    EXPECT_EQ(manager->getDefaultStackSize(), 0u);
    std::vector<std::pair<const char*, MSGI::IMsgReceiverThread*>> receivers;
    ASSERT_TRUE(onUi([&] {
        receivers = {{"main application", app},
                     {"clock", UICUtil::CUIClock::getInstance()},
                     {"bobbin-winder speed model", app->getBobbinWinderSpeedModel()},
                     {"maintenance model", app->getMaintenanceModel()},
                     {"system-mode window", app->getSystemModeWindow()},
                     {"test sub-application", app->getSubAppTest()},
                     {"setup sub-application", subAppParameters<UICTalix0::CUISubAppSetup>(3)},
                     {"service sub-application", subAppParameters<UICTalix0::CUISubAppService>(2)},
                     {"embroidery sub-application", subAppParameters<UICTalix0::CUISubAppEmbroidery>(1)}};
    }));
    for (const auto& [name, receiver] : receivers) {
        ASSERT_NE(receiver, nullptr) << name;
        EXPECT_EQ(receiver->getThread(), ui) << name;
    }
    // The run modes reach their sub-applications, which the container holds; their statecharts run
    // on the UI thread.
    for (CUIMainApp::ESubApp kind : {CUIMainApp::kSubAppSewing, CUIMainApp::kSubAppZRL, CUIMainApp::kSubAppSetup,
                                     CUIMainApp::kSubAppService, CUIMainApp::kSubAppEmbroidery}) {
        UICI::IUISubApp* subApp = app->getSubAppOfKind(kind);
        ASSERT_NE(subApp, nullptr) << kind;
        EXPECT_EQ(subApp->FwReactive::getThread(), ui) << kind;
    }
    EXPECT_NE(dynamic_cast<UICTalix0::CUISubAppSewing*>(app->getSubApp(0, 0)), nullptr);
    EXPECT_NE(dynamic_cast<UICTalix0::CUISubAppSewing*>(app->getSubApp(2, 88)), nullptr);
    EXPECT_NE(dynamic_cast<UICTalix0::CUISubAppZRL*>(app->getSubApp(6, 0)), nullptr);
    EXPECT_NE(dynamic_cast<UICTalix0::CUISubAppZRL*>(app->getSubApp(3, 5)), nullptr);
    EXPECT_EQ(app->getSubAppContainer().getThingCount(), 5u)
        << "sewing, stitch regulator, setup, service and embroidery";
    EXPECT_EQ(app->getSubApp(7, 0), nullptr);
}

TEST_F(MainApp, AWelcomeTextKeepsTheWelcomeScreenAndNoTextAsksForTheInitialMode)
{
    startApp();
    ASSERT_NE(app->getWelcome(), nullptr);
    EXPECT_EQ(app->getWelcome()->getAppStatus(), UICUtil::IUIWinWelcome::kStatusDeInitialising);

    systemInitialized("Welcome");
    std::string shown;
    std::int32_t status = -1;
    ASSERT_TRUE(onUi([&] {
        shown = app->getWelcome()->getText();
        status = app->getWelcome()->getAppStatus();
    }));
    EXPECT_EQ(shown, "Welcome");
    EXPECT_EQ(status, UICUtil::IUIWinWelcome::kStatusInitialised);
    const auto enterInitialMode = std::to_string(MSBI::CMsgEnterInitialMode::kId);
    std::vector<std::string> heard = heardIds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), enterInitialMode), 0);

    systemInitialized("");
    heard = heardIds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), enterInitialMode), 1);
    ASSERT_TRUE(onUi([&] { shown = app->getWelcome()->getText(); }));
    EXPECT_EQ(shown, "Welcome") << "an empty text keeps the one shown";
}

TEST_F(MainApp, TheRunModeSetsWhetherThePopupsMayShow)
{
    startApp();
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        bool allowed;
    };
    for (const Case& c : {Case{2, 61, false}, Case{3, 0, true}}) {
        uicitest::ConfirmProbe step;
        app->enterRunMode(c.runMode, c.subMode,
                          UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        EXPECT_EQ(step.done.load(), 1);
        bool bobbin = !c.allowed;
        bool maintenance = !c.allowed;
        ASSERT_TRUE(onUi([&] {
            bobbin = app->getBobbinWinderSpeedModel()->isAllowedInRunMode();
            maintenance = app->getMaintenanceModel()->isAllowedInRunMode();
        }));
        EXPECT_EQ(bobbin, c.allowed) << c.runMode;
        EXPECT_EQ(maintenance, c.allowed) << c.runMode;
    }
}

TEST_F(MainApp, EnteringARunModeMakesTheChosenSubApplicationCurrent)
{
    startApp();
    UICI::IUISubApp* embroidery = nullptr;
    UICI::IUISubApp* service = nullptr;
    UICI::IUISubApp* setup = nullptr;
    UICI::IUISubApp* sewing = nullptr;
    ASSERT_TRUE(onUi([&] {
        embroidery = app->getSubApp(1, 0);
        service = app->getSubApp(2, 0);
        setup = app->getSubApp(3, 0);
        sewing = app->getSubApp(0, 0);
    }));
    ASSERT_NE(embroidery, nullptr);
    ASSERT_NE(service, nullptr);
    ASSERT_NE(setup, nullptr);
    struct Step {
        std::int32_t runMode;
        std::int32_t subMode;
        UICI::IUISubApp* current;
        const char* what;
    };
    // In this order: each step's choice depends on the one before.
    const Step steps[] = {
        {1, 0, embroidery, "embroidery"},
        {2, 27, embroidery, "a service sub-mode stays with embroidery"},
        {2, 1, service, "the idle service sub-mode takes the service"},
        {0, 125, embroidery, "user embroidery from sewing"},
        {5, 0, setup, "the touch calibration is setup's"},
        {4, 7, service, "the production test is the service's"},
        {7, 0, nullptr, "no sub-application for quilt motion"},
        {1, 88, sewing, "user sewing from embroidery"},
    };
    for (const Step& step : steps) {
        uicitest::ConfirmProbe done;
        app->enterRunMode(step.runMode, step.subMode,
                          UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&done)));
        ASSERT_TRUE(settle());
        EXPECT_EQ(done.done.load(), 1) << step.what;
        UICI::IUISubApp* current = nullptr;
        ASSERT_TRUE(onUi([&] { current = app->getCurrentSubApp(); }));
        EXPECT_EQ(current, step.current) << step.what;
    }
}

TEST_F(MainApp, TheWelcomeTextChoosesWhatTheHelpKeyOpens)
{
    startApp();
    UICI::IUIAction* help = app->getHelpAction();
    EXPECT_NE(dynamic_cast<UICTalix0::CUIActionContextHelp*>(help), nullptr) << "the context help at first";

    announce(uicutiltest::tempParameter(CUIMainApp::kWelcomeText, "QUAYT"));
    EXPECT_EQ(app->getHelpAction(), app->getSystemModeWindow()->getShowMachineStateAction());
    for (const char* text : {"Welcome", "quayt", "QUAYT "}) {
        announce(uicutiltest::tempParameter(CUIMainApp::kWelcomeText, text));
        EXPECT_NE(dynamic_cast<UICTalix0::CUIActionContextHelp*>(app->getHelpAction()), nullptr) << text;
    }
    announce(uicutiltest::nullParameter(CUIMainApp::kWelcomeText));
    EXPECT_NE(dynamic_cast<UICTalix0::CUIActionContextHelp*>(app->getHelpAction()), nullptr)
        << "a text without a value changes nothing";
}

TEST_F(MainApp, TheContrastGoesToTheScreenAsThePercentageOfTheFactoryValue)
{
    startApp();
    const auto contrast = [](std::optional<std::int32_t> factory, std::optional<std::int32_t> temp) {
        PARI::ParameterPtr parameter(new PARI::CParameter(CUIMainApp::kDisplayContrast));
        if (factory.has_value()) {
            parameter->setDefaultValue(PARI::VariantPtr(new PARI::CVariant(*factory)));
        }
        if (temp.has_value()) {
            parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(*temp)));
        }
        return PARI::ParameterConstPtr(parameter);
    };
    std::int32_t level = 0;
    const auto displayLevel = [&] {
        EXPECT_TRUE(onUi([&] { level = screen->DisplayLevel(); }));
        return level;
    };
    announce(contrast(80, 50));
    EXPECT_EQ(displayLevel(), 62);
    announce(contrast(80, std::nullopt));
    EXPECT_EQ(displayLevel(), 100) << "the factory value itself through fall-through";
    announce(contrast(0, 50));
    EXPECT_EQ(displayLevel(), 100) << "no percentage of a factory value 0";
    announce(contrast(std::nullopt, 50));
    EXPECT_EQ(displayLevel(), 100) << "no factory value";
}

TEST_F(MainApp, TheTestSubApplicationAnswersTheContrastButServesNoRunMode)
{
    PARI::CMsgPARChangeParameter::registerClass();
    startApp();
    ASSERT_NE(app->getSubAppTest(), nullptr);
    EXPECT_EQ(UICTalix0::CUISubAppTest::getInstance(), app->getSubAppTest());
    for (std::int32_t runMode = 0; runMode <= 8; ++runMode) {
        for (std::int32_t subMode : {0, 1, 27, 88, 125}) {
            EXPECT_NE(app->getSubApp(runMode, subMode), app->getSubAppTest()) << runMode << ", " << subMode;
        }
    }
    std::int32_t level = 0;
    const auto displayLevel = [&] {
        EXPECT_TRUE(onUi([&] { level = screen->DisplayLevel(); }));
        return level;
    };
    // Announced at start with its factory value: the screen shows 100 %.
    EXPECT_EQ(displayLevel(), 100);
    struct Case {
        std::int32_t requested;
        std::int32_t percent; // of the answered value, held to 20..70, over the factory value 38
    };
    for (const Case& c : {Case{19, 52}, Case{50, 131}, Case{90, 184}}) {
        ASSERT_TRUE(onUi([&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(CUIMainApp::kDisplayContrast,
                                                                              c.requested);
        }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(displayLevel(), c.percent) << "requested " << c.requested;
    }
}

TEST_F(MainApp, TheFatalErrorBecomesOneExceptionWithTheFixedText)
{
    manager->onFatalError();
    const std::vector<const MSBI::IMsg*> kept = recorder.kept();
    std::vector<const MSBI::CMsgException*> exceptions;
    for (const MSBI::IMsg* message : kept) {
        if (const auto* exception = dynamic_cast<const MSBI::CMsgException*>(message)) {
            exceptions.push_back(exception);
        }
    }
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0]->getSeverity(), 2);
    EXPECT_EQ(exceptions[0]->getCode(), -1);
    EXPECT_EQ(exceptions[0]->getInfo(), "FATAL ERROR! PLEASE RESTART MACHINE!");
}

// The program's end with a context help left open at a page, whose help panel binds both knobs to
// its scroll while it is shown. The UI's de-initialise and terminate steps let the knobs and their
// map go; then the window loop ends and its presentation manager deletes the help, whose deck,
// deleted while shown, runs its page card's hide actions: the knob pops. They must find no knob
// rather than call into the map already gone (which the sanitizers report and end the test with).
TEST_F(MainApp, AContextHelpLeftOpenAtTheEndPopsItsKnobsWithoutTheGoneMap)
{
    // The help's screen file comes from the factory data set.
    struct FactoryData {
        FactoryData() { platform::setFactoryDataFolder(kvdtest::factoryDataDir()); }
        ~FactoryData() { platform::setFactoryDataFolder(""); }
    } factoryData;
    startApp();
    const auto knobBindings = [this] {
        std::size_t bindings = 0;
        EXPECT_TRUE(onUi([&] {
            auto* map = dynamic_cast<UICUtil::CUIManualIncrementEncoder::CMIEMapAction*>(app->getMapAction());
            ASSERT_NE(map, nullptr);
            for (std::uint16_t knob : {1, 2}) {
                const UICUtil::CUIManualIncrementEncoder* encoder = map->findEncoder(knob);
                ASSERT_NE(encoder, nullptr) << "knob " << knob;
                bindings += encoder->getBindingCount();
            }
        }));
        return bindings;
    };
    EXPECT_EQ(knobBindings(), 0u);
    ASSERT_TRUE(onUi([this] { app->getHelpAction()->run(nullptr); }));
    ASSERT_TRUE(settle());
    // A touch on the overlay picks the general page.
    for (const std::uint16_t type : {GkMessage::kPointerDown, GkMessage::kPointerUp}) {
        ASSERT_TRUE(onUi([type] {
            GkMessage message(type);
            message.x = 240;
            message.y = 136;
            GkThing::GetMessageQueue()->Push(message);
        }));
        ASSERT_TRUE(settle());
    }
    bool open = false;
    ASSERT_TRUE(onUi([&] { open = UIF::CUIFContextHelpDialog::getOpenDialog() != nullptr; }));
    ASSERT_TRUE(open);
    ASSERT_EQ(knobBindings(), 2u) << "the shown page binds both knobs";

    // The end in the program's order: the UI's steps, the UI manager, then the window loop.
    uicitest::ConfirmProbe step;
    app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(step.done.load(), 1);
    started = false;
    ASSERT_TRUE(onUi([this] { app->terminate(); }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([this] { manager.reset(); }));
    app = nullptr;
    UUII::CUUIWinThread::instance()->terminateWinLoop();
    ASSERT_TRUE(kvdtest::waitUntil([this] { return !running.load(); }));
    EXPECT_EQ(UIF::CUIFContextHelpDialog::getOpenDialog(), nullptr) << "deleted with the presentation manager";
}

// A program ended during its start-up deletes the main application that no terminate step
// reached: its windows and things, which hold references to themselves and to its models, go
// first.
TEST_F(MainApp, ADeletionBeforeTheTerminateStepTakesThatStepFirst)
{
    EXPECT_TRUE(onUi([this] { manager.reset(); }));
    app = nullptr;
}

} // namespace
