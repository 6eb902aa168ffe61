// The start-up mode: the update controller's answer, the production test, the start-up keys, the
// welcome screen with its delay, and the attached hardware; the choice reaches the mode controller
// as the initial mode, which asks the system manager for it (recorded). Machine time is the manual
// tick.
#include "machine/MAC/CStartupModeInvestigator.h"
#include "machine/MAC/tests/MacTestSupport.h"

#include "commands/SRCI/IPTCPreferredModeCB.h"
#include "commands/SRCI/ISRCMGR.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/RunModes.h"
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "host_link/AUCI/IAUCPreferredModeCB.h"
#include "host_link/AUCI/IAutomaticUpdateController.h"
#include "host_link/AUCI/IAutomaticUpdateControllerMGR.h"
#include "machine/MAC/CStartupKeyState.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLA/testsupport/FactoryRoot.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <fstream>

#include <atomic>
#include <memory>
#include <string>

namespace {

using Calls = std::vector<std::string>;

// An update controller that answers at once with the mode the test sets.
class AnsweringUpdateController : public SYMI::CTestSubSystemMGR<AUCI::IAutomaticUpdateControllerMGR>,
                                  public AUCI::IAutomaticUpdateController {
public:
    AnsweringUpdateController() : CTestSubSystemMGR("AUC") {}
    AUCI::IAutomaticUpdateController* getAutomaticUpdateController() override { return this; }
    void getPreferredMode(AUCI::IAUCPreferredModeCB* callback) override { callback->onPreferredMode(true, 22, 3); }
};

// A production test that counts the questions and wants no mode.
class CountingProductionTest : public SYMI::CTestSubSystemMGR<SRCI::ISRCMGR>,
                               public SRCI::ISRCMGR::IPreferredModeRequest {
public:
    CountingProductionTest() : CTestSubSystemMGR("SRC") {}
    SRCI::ISRCMGR::IPreferredModeRequest* requestPreferredMode(SRCI::IPTCPreferredModeCB& callback) override
    {
        ++questions;
        m_callback = &callback;
        return this;
    }
    void run() override { m_callback->onPreferredMode(0, 0, 0); }

    std::atomic<int> questions{0};

private:
    SRCI::IPTCPreferredModeCB* m_callback = nullptr;
};

class StartupModeInvestigatorTest : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        root.create("kvd-mac-XXXXXX", {});
        thread = makeThread();
        SYM::CSystemMGR::createInstance();
    }
    void TearDown() override
    {
        runOn(thread, [this] {
            investigator.reset();
            controller.reset();
        });
        MAC::CStartupKeyState::setControlKeyHeld(false);
        MAC::CStartupModeInvestigator::clearWelcomeDelayLimit();
        cmditest::Framework::TearDown();
        root.remove();
    }

    // Publishes the manager as its interface's, with a thread as every subsystem has.
    template <class Interface, class Manager>
    void publish(Manager& manager)
    {
        THM::CThreadMGR::instance()->registerThreadOwner(&manager);
        SYMI::CManagerSingleton<Interface>::setInstance(&manager);
        // The system manager takes the registration on its own thread.
        ASSERT_TRUE(drain(mainThread()));
    }

    void writeAutorun(const std::string& body)
    {
        std::filesystem::create_directories(root.root / "PC_CARD" / "AppData");
        std::ofstream(root.root / "PC_CARD" / "AppData" / "autorun.xml")
            << "<root><autorunner ID=\"0\">" << body << "</autorunner></root>";
    }

    void start(const std::string& welcomeText = "Welcome")
    {
        parameters.addParameter(PARI::ParameterPtr(new PARI::CParameter(
            MAC::CModeController::kWelcomeTextId, PARI::VariantPtr(new PARI::CVariant(welcomeText)))));
        ASSERT_TRUE(runOn(thread, [&] {
            controller = std::make_unique<mactest::RecordingModeController>(thread);
            controller->initialize(SYMI::CConfirmationTokenPtr());
            investigator = std::make_unique<MAC::CStartupModeInvestigator>(controller.get(), &parameters, thread);
            investigator->resolveRelations();
            investigator->initialize(SYMI::CConfirmationTokenPtr());
            investigator->startInvestigation();
        }));
        ASSERT_TRUE(drain(thread, 6));
    }

    // The system manager's calls after "register": the initial mode asked for, if any. Waits a
    // while for one when one is expected.
    Calls choice(bool expected = false)
    {
        if (expected) {
            kvdtest::waitUntil([&] { return controller->calls().size() > 1; });
        }
        EXPECT_TRUE(drain(thread, 6));
        Calls calls = controller->calls();
        calls.erase(calls.begin());
        return calls;
    }

    std::string state()
    {
        std::string name;
        EXPECT_TRUE(runOn(thread, [&] { name = investigator->getStateName(); }));
        return name;
    }

    std::string keyState(MAC::CStartupKeyState& key)
    {
        std::string name;
        EXPECT_TRUE(runOn(thread, [&] { name = key.getStateName(); }));
        return name;
    }

    void setFoot(bool attached)
    {
        ASSERT_TRUE(runOn(thread, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(PARI::ParameterPtr(new PARI::CParameter(MAC::CModeController::kFootInstalledId,
                                                                PARI::VariantPtr(new PARI::CVariant(attached)))));
        }));
        ASSERT_TRUE(drain(thread, 2));
    }

    platest::FactoryRoot root;
    FwThread* thread = nullptr;
    PARI::CRwParamSet parameters;
    std::unique_ptr<mactest::RecordingModeController> controller;
    std::unique_ptr<MAC::CStartupModeInvestigator> investigator;
};

TEST_F(StartupModeInvestigatorTest, AnUpdateWantingItsModeDecidesWithoutTheProductionTest)
{
    AnsweringUpdateController update;
    CountingProductionTest productionTest;
    publish<AUCI::IAutomaticUpdateControllerMGR>(update);
    publish<SRCI::ISRCMGR>(productionTest);
    start();
    EXPECT_EQ(choice(true), Calls({"change 3/22"}));
    EXPECT_EQ(productionTest.questions.load(), 0);
    EXPECT_EQ(state(), "InvestigationDone");
    EXPECT_EQ(keyState(investigator->getServiceKey()), "Deinitialized");
    SYMI::CManagerSingleton<AUCI::IAutomaticUpdateControllerMGR>::clearInstance();
    SYMI::CManagerSingleton<SRCI::ISRCMGR>::clearInstance();
}

TEST_F(StartupModeInvestigatorTest, TheHeldControlKeyStartsInServiceIdle)
{
    CountingProductionTest productionTest;
    publish<SRCI::ISRCMGR>(productionTest);
    MAC::CStartupKeyState::setControlKeyHeld(true);
    start();
    EXPECT_EQ(choice(true), Calls({"change 2/1"}));
    EXPECT_EQ(productionTest.questions.load(), 1) << "asked once the update controller wanted nothing";
    SYMI::CManagerSingleton<SRCI::ISRCMGR>::clearInstance();
}

TEST_F(StartupModeInvestigatorTest, TheWelcomeScreenWaitsItsDelayThenTheHardwareDecides)
{
    struct Case {
        const char* name;
        std::string welcomeText;
        std::int32_t limitMs; // the command line's --welcome-wait; -1: not given
        bool foot;
        bool embroidery;
        std::uint32_t delayTicks;
        const char* mode;
    };
    // The embroidery subsystem, once registered, stays: its cases come last.
    const Case cases[] = {
        {"plain", "Welcome", -1, false, false, 80, "change 0/0"},
        {"debug text", "DEBUG", -1, false, false, 1000, "change 0/0"},
        {"shortened", "Welcome", 300, false, false, 30, "change 0/0"},
        {"debug text shortened", "DEBUG", 2000, false, false, 200, "change 0/0"},
        {"a limit never lengthens", "Welcome", 5000, false, false, 80, "change 0/0"},
        {"foot attached", "Welcome", -1, true, true, 80, "change 6/6"},
        {"embroidery module", "Welcome", -1, false, true, 80, "change 1/0"},
    };
    SYMI::CTestSubSystemMGR<> embroidery("EBY"); // only its registration counts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.embroidery && !SYM::CSystemMGR::instance()->isSubSystemRegistered("EBY")) {
            THM::CThreadMGR::instance()->registerThreadOwner(&embroidery);
            SYM::CSystemMGR::instance()->registerSubSystem(&embroidery);
            ASSERT_TRUE(drain(mainThread()));
        }
        if (c.limitMs < 0) {
            MAC::CStartupModeInvestigator::clearWelcomeDelayLimit();
        } else {
            MAC::CStartupModeInvestigator::setWelcomeDelayLimitMs(c.limitMs);
        }
        start(c.welcomeText);
        EXPECT_EQ(state(), "WelcomeScreen");
        setFoot(c.foot);
        // The delay is machine time, to within a tick.
        tick(c.delayTicks - 1);
        EXPECT_EQ(choice(), Calls{}) << "still welcoming";
        tick(2);
        EXPECT_EQ(choice(true), Calls({c.mode}));
        EXPECT_EQ(state(), "InvestigationDone");
        ASSERT_TRUE(runOn(thread, [this] {
            investigator.reset();
            controller.reset();
        }));
        parameters.takeParameter(MAC::CModeController::kWelcomeTextId);
    }
}

// --welcome-wait 0: no tick passes before the hardware decides (a timeout of 0 ms would wait for
// the next one).
TEST_F(StartupModeInvestigatorTest, AWelcomeWaitOfNothingDecidesWithoutATick)
{
    MAC::CStartupModeInvestigator::setWelcomeDelayLimitMs(0);
    start();
    EXPECT_EQ(choice(true), Calls({"change 0/0"}));
    EXPECT_EQ(state(), "InvestigationDone");
}

TEST_F(StartupModeInvestigatorTest, TheAutorunFileOfTheMemoryStickNamesTheMode)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    struct Case {
        const char* body;
        const char* state; // after the investigation's first steps
        Calls choice;
        const char* trace;
    };
    const Case cases[] = {
        {"<MainMode>\"Service\"</MainMode><SubMode>\"\"</SubMode><Script>\"\"</Script>",
         "InvestigationDone",
         {"change 2/1"},
         nullptr},
        {"<MainMode>\"Setup\"</MainMode><SubMode>\"InfoVersions\"</SubMode><Script>\"\"</Script>",
         "InvestigationDone",
         {"change 3/14"},
         nullptr},
        {"<MainMode>\"service\"</MainMode><SubMode>\"\"</SubMode><Script>\"\"</Script>",
         "WelcomeScreen",
         {},
         "autorunner.xml: unknown RunMode: service"},
        {"<MainMode>\"Service\"</MainMode><SubMode>\"Nothing\"</SubMode><Script>\"\"</Script>",
         "WelcomeScreen",
         {},
         "autorunner.xml: unknown SubMode: Nothing"},
        {"<MainMode>\"\"</MainMode><SubMode>\"\"</SubMode><Script>\"PC_CARD\\\\AppData\\\\missing.xml\"</Script>",
         "WelcomeScreen",
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        writeAutorun(c.body);
        start();
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(choice(!c.choice.empty()), c.choice);
        if (c.trace != nullptr) {
            EXPECT_TRUE(kvdtest::waitUntil([&] { return capture.text().find(c.trace) != std::string::npos; }))
                << capture.text();
        }
        ASSERT_TRUE(runOn(thread, [this] {
            investigator.reset();
            controller.reset();
        }));
        parameters.takeParameter(MAC::CModeController::kWelcomeTextId);
    }
}

TEST_F(StartupModeInvestigatorTest, TheEndDuringTheWelcomeChoosesNoModeAndReleasesItsToken)
{
    start();
    EXPECT_EQ(state(), "WelcomeScreen");
    std::atomic<int> confirmed{0};
    kvdtest::StepRecorder counter;
    counter.atDone = [&] { ++confirmed; };
    counter.atFailed = [&] { confirmed += 100; };
    ASSERT_TRUE(runOn(thread, [&] {
        investigator->prepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&counter)));
    }));
    EXPECT_TRUE(kvdtest::waitUntil([&] { return confirmed.load() == 1; })) << confirmed.load();
    tick(100);
    EXPECT_EQ(choice(), Calls{});
    EXPECT_EQ(state(), "InvestigationDone");
    EXPECT_EQ(keyState(investigator->getCalibrationKey()), "Deinitialized");
}

} // namespace
