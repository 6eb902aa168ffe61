// The main and sub-application bases and the UI manager's phase handling on the real UI thread:
// the sub-application switch with the setup run mode's suspension, steps that complete when the
// sub-applications involved have confirmed, the initial-user-setup check, requests while the main
// application is not ready, and every phase with and without a main application.
#include "ui/UICI/tests/UiciReactiveSupport.h"

#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/IUICMGR.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICI/IUISubApp.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using UICI::CUIConfirmationToken;
using UICI::CUIConfirmationTokenHandle;
using UICI::IUIMainApp;
using UICI::IUIReactive;
using UICI::IUISubApp;
using uicitest::ConfirmProbe;
using uicitest::Log;
using uicitest::SystemStepProbe;

// Run modes of the machine.
constexpr std::int32_t kSewing = 0;
constexpr std::int32_t kEmbroidery = 1;
constexpr std::int32_t kService = 2;
constexpr std::int32_t kSetup = 3;
constexpr std::int32_t kTest = 4;

// A sub-application that notes what it is told. With keepHandle it holds each step's handle
// (initialise, de-initialise, prepare) until the test drops it.
class AbSubApp : public IUISubApp {
public:
    AbSubApp(Log& log, std::string name) : IUISubApp(nullptr), m_log(log), m_name(std::move(name)) {}
    const char* getHandlerName() const override { return "AbSubApp"; }

    void onInitialize(CUIConfirmationTokenHandle handle) override { keep("onInitialize", handle); }
    void onDeInitialize(CUIConfirmationTokenHandle handle) override { keep("onDeInitialize", handle); }
    void onEnterSetup() override { note("onEnterSetup"); }
    void onExitSetup() override { note("onExitSetup"); }
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override
    {
        note("onStartRunMode " + std::to_string(runMode) + "/" + std::to_string(subMode));
    }
    void onPrepareModeChange(CUIConfirmationTokenHandle handle) override
    {
        if (overridePrepare) {
            keep("onPrepareModeChange", handle);
        } else {
            IUISubApp::onPrepareModeChange(handle);
        }
    }
    void startThings() override
    {
        note("startThings");
        IUISubApp::startThings();
    }

    std::atomic<bool> keepHandle{false};
    std::atomic<bool> overridePrepare{false};
    CUIConfirmationTokenHandle kept;

private:
    void note(const std::string& what) { m_log.note(m_name + " " + what); }
    void keep(const std::string& what, CUIConfirmationTokenHandle& handle)
    {
        note(what);
        if (keepHandle) {
            kept = handle;
        }
    }

    Log& m_log;
    std::string m_name;
};

// The main application with sewing, embroidery, setup and test sub-applications, all bound to
// the UI thread; sub-applications are made there (their parameter services take deliveries on
// the thread that makes them).
class AppBases : public uicitest::ReactiveFixture {
protected:
    void SetUp() override
    {
        uicitest::ReactiveFixture::SetUp();
        ASSERT_TRUE(runOnUi([this] {
            MSGI::IMsgChannel::releaseHeldMessages();
            main = std::make_unique<uitest::MainApp>();
            main->notes = [this](const std::string& what) { log.note(what); };
            for (const auto& [runMode, name] : std::map<std::int32_t, const char*>{
                     {kSewing, "sewing"}, {kEmbroidery, "embroidery"}, {kSetup, "setup"}, {kTest, "test"}}) {
                subs[runMode] = std::make_unique<AbSubApp>(log, name);
                main->subApps[runMode] = subs[runMode].get();
            }
        }));
    }
    void TearDown() override
    {
        if (main != nullptr) {
            // Only the applications bound to the UI thread: the others never ran.
            for (auto& entry : subs) {
                if (entry.second->getThread() == ui) {
                    entry.second->terminate();
                }
            }
            if (main->getThread() == ui) {
                main->terminate();
            }
            EXPECT_TRUE(settle());
            // Applications bound to another thread may have taken events there: that thread
            // comes to rest first, so that their destruction on the UI thread follows their
            // last event.
            for (auto& entry : subs) {
                FwThread* thread = entry.second->getThread();
                if (thread != nullptr && thread != ui) {
                    EXPECT_TRUE(drain(thread));
                }
            }
            if (main->getThread() != nullptr && main->getThread() != ui) {
                EXPECT_TRUE(drain(main->getThread()));
            }
            EXPECT_TRUE(runOnUi([this] {
                subs.clear();
                main.reset();
            }));
        }
        uicitest::ReactiveFixture::TearDown();
    }

    AbSubApp& sub(std::int32_t runMode) { return *subs.at(runMode); }

    // Binds every application to the UI thread and initialises the main application.
    void startAll()
    {
        ASSERT_TRUE(runOnUi([this] {
            EXPECT_TRUE(main->startOnThread(ui));
            for (auto& entry : subs) {
                EXPECT_TRUE(entry.second->startOnThread(ui));
            }
        }));
        ConfirmProbe done;
        main->initialize(CUIConfirmationTokenHandle(new CUIConfirmationToken(&done)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(done.done, 1);
    }
    // Enters the run mode and starts it, as the UI manager's runner does.
    void enter(std::int32_t runMode, std::int32_t subMode, ConfirmProbe& probe)
    {
        main->enterRunMode(runMode, subMode, CUIConfirmationTokenHandle(new CUIConfirmationToken(&probe)));
        ASSERT_TRUE(settle());
    }
    void enterAndStart(std::int32_t runMode, std::int32_t subMode = 0)
    {
        ConfirmProbe probe;
        enter(runMode, subMode, probe);
        ASSERT_EQ(probe.done, 1);
        main->start();
        ASSERT_TRUE(settle());
    }
    bool inState(const IUIReactive& object, IUIReactive::EState state)
    {
        bool result = false;
        EXPECT_TRUE(runOnUi([&] { result = object.isInState(state); }));
        return result;
    }
    // The log since the last call.
    std::vector<std::string> news()
    {
        std::vector<std::string> all = log.entries();
        std::vector<std::string> result(all.begin() + static_cast<std::ptrdiff_t>(m_seen), all.end());
        m_seen = all.size();
        return result;
    }
    void drop(AbSubApp& app)
    {
        ASSERT_TRUE(runOnUi([&] { app.kept.reset(); }));
        ASSERT_TRUE(settle());
    }
    // Announces the language as the last known value of its parameter.
    void announceLanguage(const char* text)
    {
        ASSERT_TRUE(runOnUi([text] {
            PARI::ParameterPtr language(new PARI::CParameter(138, PARI::VariantPtr(new PARI::CVariant(text))));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(language));
        }));
    }

    Log log;
    std::unique_ptr<uitest::MainApp> main;
    std::map<std::int32_t, std::unique_ptr<AbSubApp>> subs;

private:
    std::size_t m_seen = 0;
};

TEST_F(AppBases, TheMainApplicationIsTheSingleInstanceAndNamesItsHandler)
{
    EXPECT_EQ(IUIMainApp::getInstance(), main.get());
    EXPECT_STREQ(main->getHandlerName(), "UIMainApp");
    EXPECT_EQ(main->getMapAction(), nullptr);
    EXPECT_NE(sub(kSewing).getParameters(), nullptr);
    EXPECT_DEATH(uitest::MainApp second, uicitest::uiciAssertionAt("IUIMainApp", 79));
}

TEST_F(AppBases, SetupSuspendsTheCurrentSubApplicationAndLeavingItResumesIt)
{
    startAll();
    enterAndStart(kSewing, 2);
    EXPECT_EQ(news(), (std::vector<std::string>{"main onInitialize", "sewing onInitialize", "sewing startThings",
                                                "sewing onStartRunMode 0/2"}));
    EXPECT_EQ(main->getCurrentSubApp(), &sub(kSewing));

    // Sewing -> Setup: sewing keeps its state; the step waits for the setup's initialisation.
    sub(kSetup).keepHandle = true;
    ConfirmProbe toSetup;
    enter(kSetup, 0, toSetup);
    EXPECT_EQ(news(), (std::vector<std::string>{"sewing onEnterSetup", "setup onInitialize"}));
    EXPECT_TRUE(inState(sub(kSewing), IUIReactive::kStarted));
    EXPECT_EQ(toSetup.done, 0);
    sub(kSetup).keepHandle = false;
    drop(sub(kSetup));
    EXPECT_EQ(toSetup.done, 1);
    main->start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(news(), (std::vector<std::string>{"setup startThings", "setup onStartRunMode 3/0"}));

    // Setup -> Sewing: setup goes, sewing resumes without a new initialisation.
    ConfirmProbe back;
    enter(kSewing, 2, back);
    EXPECT_EQ(back.done, 1);
    EXPECT_EQ(news(), (std::vector<std::string>{"setup onDeInitialize", "sewing onExitSetup"}));
    EXPECT_TRUE(inState(sub(kSewing), IUIReactive::kStarted));
    EXPECT_TRUE(inState(sub(kSetup), IUIReactive::kUninitialized));
    EXPECT_EQ(main->getCurrentSubApp(), &sub(kSewing));
}

TEST_F(AppBases, LeavingSetupForAnotherModeEndsTheSuspendedOneAndCompletesAfterAllThree)
{
    startAll();
    enterAndStart(kSewing);
    enterAndStart(kSetup);
    news();

    for (const std::int32_t runMode : {kSewing, kSetup, kEmbroidery}) {
        sub(runMode).keepHandle = true;
    }
    ConfirmProbe toEmbroidery;
    enter(kEmbroidery, 0, toEmbroidery);
    EXPECT_EQ(news(),
              (std::vector<std::string>{"setup onDeInitialize", "sewing onDeInitialize", "embroidery onInitialize"}));
    for (const std::int32_t runMode : {kSewing, kSetup, kEmbroidery}) {
        EXPECT_EQ(toEmbroidery.done, 0) << runMode;
        sub(runMode).keepHandle = false;
        drop(sub(runMode));
    }
    EXPECT_EQ(toEmbroidery.done, 1);
    EXPECT_TRUE(inState(sub(kSewing), IUIReactive::kUninitialized));
    EXPECT_TRUE(inState(sub(kEmbroidery), IUIReactive::kInitialized));

    // Setup again and back to embroidery: resumed, not initialised again.
    enterAndStart(kSetup);
    enterAndStart(kEmbroidery);
    EXPECT_EQ(news(),
              (std::vector<std::string>{"embroidery onEnterSetup", "setup onInitialize", "setup startThings",
                                        "setup onStartRunMode 3/0", "setup onDeInitialize", "embroidery onExitSetup",
                                        "embroidery startThings", "embroidery onStartRunMode 1/0"}));
}

TEST_F(AppBases, SetupWithoutCurrentSubApplicationIsInitialisedAndLeavingItInitialisesTheNext)
{
    startAll();
    enterAndStart(kSetup);
    enterAndStart(kTest);
    EXPECT_EQ(news(), (std::vector<std::string>{"main onInitialize", "setup onInitialize", "setup startThings",
                                                "setup onStartRunMode 3/0", "setup onDeInitialize", "test onInitialize",
                                                "test startThings", "test onStartRunMode 4/0"}));
}

TEST_F(AppBases, TheSameSubApplicationForAnotherSubModeOnlyTakesTheSubMode)
{
    startAll();
    enterAndStart(kSewing, 1);
    news();
    sub(kSewing).keepHandle = true;
    ConfirmProbe probe;
    enter(kSewing, 5, probe);
    EXPECT_EQ(probe.done, 1);
    EXPECT_TRUE(news().empty());
    EXPECT_EQ(sub(kSewing).getSubMode(), 5);
    main->start();
    ASSERT_TRUE(settle());
    // Started already, the sub-application only hears of its run mode again.
    EXPECT_EQ(news(), (std::vector<std::string>{"sewing onStartRunMode 0/5"}));
}

TEST_F(AppBases, ARunModeWithoutSubApplicationLeavesNoneCurrent)
{
    startAll();
    enterAndStart(kSewing);
    news();
    enterAndStart(kService);
    EXPECT_EQ(news(), (std::vector<std::string>{"sewing onDeInitialize"}));
    EXPECT_EQ(main->getCurrentSubApp(), nullptr);
    EXPECT_TRUE(inState(*main, IUIReactive::kStarted));
}

TEST_F(AppBases, PreparationGoesToTheCurrentSubApplication)
{
    startAll();
    ConfirmProbe none;
    main->prepareModeChange(CUIConfirmationTokenHandle(new CUIConfirmationToken(&none)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(none.done, 1);

    enterAndStart(kSewing);
    ConfirmProbe plain;
    main->prepareModeChange(CUIConfirmationTokenHandle(new CUIConfirmationToken(&plain)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(plain.done, 1);

    sub(kSewing).overridePrepare = true;
    sub(kSewing).keepHandle = true;
    ConfirmProbe held;
    main->prepareModeChange(CUIConfirmationTokenHandle(new CUIConfirmationToken(&held)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(held.done, 0);
    drop(sub(kSewing));
    EXPECT_EQ(held.done, 1);
}

TEST_F(AppBases, StepsWhileTheMainApplicationIsNotReadyAreConfirmedAtOnce)
{
    ASSERT_TRUE(runOnUi([this] {
        EXPECT_TRUE(main->startOnThread(ui));
        EXPECT_TRUE(sub(kSewing).startOnThread(ui));
    }));
    ConfirmProbe runMode;
    enter(kSewing, 0, runMode);
    ConfirmProbe prepare;
    main->prepareModeChange(CUIConfirmationTokenHandle(new CUIConfirmationToken(&prepare)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(runMode.done, 1);
    EXPECT_EQ(prepare.done, 1);
    EXPECT_EQ(main->getCurrentSubApp(), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AppBases, TheInitialUserSetupIsCheckedOnceAtTheFirstStartOfASewingMode)
{
    startAll();
    // No language known yet: the check waits.
    enterAndStart(kSewing);
    announceLanguage("undefined");
    // Not in the test sub-application's run mode.
    enterAndStart(kTest);
    news();
    enterAndStart(kEmbroidery);
    main->start();
    ASSERT_TRUE(settle());
    EXPECT_EQ(news(), (std::vector<std::string>{"test onDeInitialize", "embroidery onInitialize",
                                                "embroidery startThings", "main onInitialUserSetup",
                                                "embroidery onStartRunMode 1/0", "embroidery onStartRunMode 1/0"}));
}

TEST_F(AppBases, ALanguageOfAnotherSpellingOrAlreadyChosenIsNoInitialUserSetup)
{
    startAll();
    announceLanguage("UNDEFINED ");
    enterAndStart(kSewing);
    announceLanguage("Undefined");
    main->start();
    ASSERT_TRUE(settle());
    for (const std::string& entry : log.entries()) {
        EXPECT_NE(entry, "main onInitialUserSetup");
    }
}

TEST_F(AppBases, SubApplicationsHearSetupInEveryState)
{
    ASSERT_TRUE(runOnUi([this] { EXPECT_TRUE(sub(kTest).startOnThread(ui)); }));
    sub(kTest).enterSetup();
    sub(kTest).exitSetup();
    ASSERT_TRUE(settle());
    EXPECT_EQ(news(), (std::vector<std::string>{"test onEnterSetup", "test onExitSetup"}));
    EXPECT_TRUE(inState(sub(kTest), IUIReactive::kUninitialized));
}

// ---- the UI manager ----

class AbUuiManager : public SYMI::CTestSubSystemMGR<UUII::IUUIMGR> {
public:
    AbUuiManager() : CTestSubSystemMGR("UUI") {}
    void startUIThread() override { ++starts; }
    std::atomic<int> starts{0};
};

class AbUiManager : public UICI::IUICMGR {
public:
    std::uint32_t getDefaultPriority() const override { return 30; }
    void doCreateSubSystem() override {}
    IUIMainApp* getMainApp() override { return mainApp; }
    IUIMainApp* mainApp = nullptr;
};

class UiManagerPhases : public AppBases {
protected:
    void TearDown() override
    {
        // The relations reported to the system manager are taken on the framework's main thread.
        EXPECT_TRUE(drain(FwDefaultThread::instance(false)));
        SYMI::CManagerSingleton<UUII::IUUIMGR>::clearInstanceIf(&platform);
        if (m_platformRegistered) {
            THM::CThreadMGR::instance()->unregisterThreadOwner(&platform);
        }
        AppBases::TearDown();
    }
    // Publishes the UI platform manager, on the UI thread as its kind asks.
    void publishPlatform()
    {
        THM::CThreadMGR::instance()->registerThreadOwner(&platform);
        m_platformRegistered = true;
        UUII::IUUIMGR::setInstance(&platform);
        // The system manager takes the registration on the framework's main thread: before the
        // thread manager goes.
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    }
    // Runs a token phase on the UI thread, as the system manager's runner does.
    void phase(SystemStepProbe& probe, void (UICI::IUICMGR::*operation)(SYMI::ISubSystemMGR::Token))
    {
        ASSERT_TRUE(runOnUi([&] { (manager.*operation)(probe.token()); }));
        ASSERT_TRUE(settle());
    }
    void enterRunMode(SystemStepProbe& probe, std::int32_t runMode, std::int32_t subMode)
    {
        ASSERT_TRUE(runOnUi([&] { manager.doEnterRunMode(runMode, subMode, probe.token()); }));
        ASSERT_TRUE(settle());
    }

    AbUuiManager platform;
    AbUiManager manager;

private:
    bool m_platformRegistered = false;
};

TEST_F(UiManagerPhases, WithoutMainApplicationThePhasesFailOrAnswerFalse)
{
    EXPECT_STREQ(manager.getName(), "UIC");
    EXPECT_TRUE(manager.usesWinThread());
    publishPlatform();
    ASSERT_TRUE(runOnUi([this] {
        EXPECT_FALSE(manager.doReadConfiguration());
        EXPECT_FALSE(manager.doResolveRelations());
        manager.doStart();
        manager.doTerminate();
    }));
    SystemStepProbe initialise, prepare, enter, terminate;
    phase(initialise, &UICI::IUICMGR::doInitialize);
    phase(prepare, &UICI::IUICMGR::doPrepareModeChange);
    enterRunMode(enter, kSewing, 0);
    phase(terminate, &UICI::IUICMGR::doPrepareTerminate);
    for (SystemStepProbe* probe : {&initialise, &prepare, &enter, &terminate}) {
        EXPECT_EQ(probe->failed, 1);
        EXPECT_EQ(probe->done, 0);
    }
}

// The main application spends the calibration's time only after the step is confirmed, so that
// the system manager goes on meanwhile; without one the step is confirmed all the same.
TEST_F(UiManagerPhases, TheCalibrationIsConfirmedBeforeTheMainApplicationSpendsItsTime)
{
    SystemStepProbe alone(&log);
    phase(alone, &UICI::IUICMGR::doCalibrate);
    EXPECT_EQ(alone.done, 1);
    EXPECT_EQ(news(), std::vector<std::string>{"system done"});

    manager.mainApp = main.get();
    SystemStepProbe calibrate(&log);
    phase(calibrate, &UICI::IUICMGR::doCalibrate);
    EXPECT_EQ(calibrate.done, 1);
    EXPECT_EQ(calibrate.failed, 0);
    EXPECT_EQ(news(), (std::vector<std::string>{"system done", "main onCalibrating"}));
}

TEST_F(UiManagerPhases, RelationsNeedTheUiPlatformManager)
{
    manager.mainApp = main.get();
    ASSERT_TRUE(runOnUi([this] { EXPECT_FALSE(manager.doResolveRelations()); }));
    publishPlatform();
    ASSERT_TRUE(runOnUi([this] {
        EXPECT_TRUE(manager.doResolveRelations());
        EXPECT_TRUE(manager.doReadConfiguration());
    }));
}

TEST_F(UiManagerPhases, ThePhasesDriveTheMainApplicationThroughItsLifeCycleOnTheUiThread)
{
    manager.mainApp = main.get();
    publishPlatform();
    // The sub-applications are bound and started with the main application.
    for (auto& entry : subs) {
        main->getThingContainer()->addThing(entry.second.get());
    }

    // A run-mode change before the initialisation is discarded and confirmed. Not yet bound to
    // the UI thread, the main application takes its events on the framework's main thread: that
    // thread handles the change before the initialisation binds the application to the UI thread
    // (a change still queued there would otherwise be handled on the main thread after the
    // initialisation, beside the UI thread).
    SystemStepProbe early;
    ASSERT_EQ(main->getThread(), FwDefaultThread::instance(false));
    enterRunMode(early, kSewing, 0);
    ASSERT_TRUE(drain(main->getThread()));
    EXPECT_EQ(early.done, 1);

    SystemStepProbe initialise;
    phase(initialise, &UICI::IUICMGR::doInitialize);
    EXPECT_EQ(platform.starts, 1);
    EXPECT_EQ(initialise.done, 1);
    EXPECT_EQ(initialise.failed, 0);
    EXPECT_TRUE(inState(*main, IUIReactive::kInitialized));
    EXPECT_EQ(main->getThread(), ui);

    SystemStepProbe sewing;
    sub(kSewing).keepHandle = true;
    enterRunMode(sewing, kSewing, 4);
    EXPECT_EQ(sewing.done, 0);
    sub(kSewing).keepHandle = false;
    drop(sub(kSewing));
    EXPECT_EQ(sewing.done, 1);
    ASSERT_TRUE(runOnUi([this] { manager.doStart(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(*main, IUIReactive::kStarted));
    EXPECT_TRUE(inState(sub(kSewing), IUIReactive::kStarted));

    SystemStepProbe prepare, embroidery;
    phase(prepare, &UICI::IUICMGR::doPrepareModeChange);
    enterRunMode(embroidery, kEmbroidery, 0);
    ASSERT_TRUE(runOnUi([this] { manager.doStart(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(prepare.done, 1);
    EXPECT_EQ(embroidery.done, 1);
    EXPECT_TRUE(inState(sub(kSewing), IUIReactive::kUninitialized));
    EXPECT_TRUE(inState(sub(kEmbroidery), IUIReactive::kStarted));

    SystemStepProbe down;
    phase(down, &UICI::IUICMGR::doPrepareTerminate);
    EXPECT_EQ(down.done, 1);
    EXPECT_TRUE(inState(*main, IUIReactive::kUninitialized));
    EXPECT_TRUE(inState(sub(kEmbroidery), IUIReactive::kUninitialized));
    EXPECT_EQ(main->getCurrentSubApp(), nullptr);

    ASSERT_TRUE(runOnUi([this] { manager.doTerminate(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inState(*main, IUIReactive::kFinal));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"main onInitialize", "sewing onInitialize", "sewing startThings",
                                                       "sewing onStartRunMode 0/4", "sewing onDeInitialize",
                                                       "embroidery onInitialize", "embroidery startThings",
                                                       "embroidery onStartRunMode 1/0", "embroidery onDeInitialize"}));
}

// A program ended before the initialisation: the terminate step binds the main application and
// its sub-applications to the UI thread, where they take it and end.
TEST_F(UiManagerPhases, ATerminationBeforeTheInitialisationEndsTheApplicationsOnTheUiThread)
{
    manager.mainApp = main.get();
    publishPlatform();
    for (auto& entry : subs) {
        main->getThingContainer()->addThing(entry.second.get());
    }
    ASSERT_TRUE(runOnUi([this] { manager.doTerminate(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(main->getThread(), ui);
    EXPECT_TRUE(inState(*main, IUIReactive::kFinal));
    EXPECT_EQ(sub(kSewing).getThread(), ui);
}

// A behaviour that cannot be bound to a thread.
class AbUnboundBehavior : public UICI::IUIBehavior {
public:
    bool startOnThread(FwThread*) override { return false; }
    void start() override {}
};

TEST_F(UiManagerPhases, TheInitialisationFailsWhenTheMainApplicationCannotStart)
{
    manager.mainApp = main.get();
    publishPlatform();
    AbUnboundBehavior unbound;
    main->getThingContainer()->addThing(&unbound);
    SystemStepProbe initialise;
    phase(initialise, &UICI::IUICMGR::doInitialize);
    EXPECT_EQ(initialise.failed, 1);
    EXPECT_TRUE(inState(*main, IUIReactive::kUninitialized));
    main->terminate();
    ASSERT_TRUE(settle());
}

} // namespace
