#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/SYMI/ISubSystemMGR.h"
#include "framework/SYMI/RunModes.h"
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "framework/testsupport/StepRecorder.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using CountingCallback = kvdtest::StepRecorder;

class OsServices : public ::testing::Test {
protected:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

using Token = SYMI::CConfirmationTokenPtr;

// Overrides only onEnterRunMode and records what reaches it.
class RunModeRecorder : public SYMI::CTestSubSystemMGR<> {
public:
    RunModeRecorder() : CTestSubSystemMGR("R") {}
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token) override
    {
        calls.push_back(std::to_string(runMode) + "/" + std::to_string(subMode));
    }
    std::vector<std::string> calls;
};

TEST(RunModes, RunModeStringsJoinTheRunModeAndANonZeroSubMode)
{
    EXPECT_EQ(SYMI::getRunModeString(0, 0), "Sewing");
    EXPECT_EQ(SYMI::getRunModeString(3, 91), "Setup::SelectConfiguration");
    EXPECT_EQ(SYMI::getRunModeString(2, 0), "Service");
    EXPECT_EQ(SYMI::getRunModeString(1, 155), "Embroidery::OilHook");
    EXPECT_EQ(SYMI::getRunModeString(8, 156), "LAST_RUNMODE::LAST_SUBMODE");
    EXPECT_EQ(SYMI::getRunModeString(9, 0), "???") << "indexes are checked";
    EXPECT_EQ(SYMI::getRunModeString(-1, 157), "???::???");
    EXPECT_EQ(SYMI::findSubMode("SelectConfiguration"), 91);
    EXPECT_EQ(SYMI::findSubMode("SensorFootControl"), 39);
    EXPECT_EQ(SYMI::findSubMode("nothing"), -1);
    EXPECT_EQ(SYMI::findSubMode("OilHook"), 155);
    EXPECT_EQ(SYMI::findSubMode("oilhook"), -1);
    EXPECT_EQ(SYMI::findSubMode("LAST_SUBMODE"), -1);
}

// The named modes that packages exchange stand where their names stand in the name tables: a
// name added in the middle of a table without its enumerator would shift every later code.
TEST(RunModes, NamedModesAreTheirNamesPlaceInTheTables)
{
    const struct {
        std::int32_t code;
        const char* name;
    } runModes[] = {
        {SYMI::eSewing, "Sewing"},
        {SYMI::eEmbroidery, "Embroidery"},
        {SYMI::eService, "Service"},
        {SYMI::eSetup, "Setup"},
        {SYMI::eProductionTest, "ProductionTest"},
        {SYMI::eUICalibration, "UICalibration"},
        {SYMI::eStitchRegulator, "StitchRegulator"},
        {SYMI::eQuiltMotion, "QuiltMotion"},
        {SYMI::eLAST_RUNMODE, "LAST_RUNMODE"},
    };
    for (const auto& mode : runModes) {
        EXPECT_STREQ(SYMI::getRunModeName(mode.code), mode.name);
    }
    EXPECT_EQ(SYMI::eLAST_RUNMODE + 1, SYMI::kRunModeCount);

    const struct {
        std::int32_t code;
        const char* name;
    } subModes[] = {
        {SYMI::eDefault, "Default"},
        {SYMI::eIdle, "Idle"},
        {SYMI::eStitchRegulatorFreeHand, "StitchRegulatorFreeHand"},
        {SYMI::eStitchRegulatorZRLSewing, "StitchRegulatorZRLSewing"},
        {SYMI::eAutomaticUpdateRestoreUserSettings, "AutomaticUpdateRestoreUserSettings"},
        {SYMI::eUserSewing, "UserSewing"},
        {SYMI::eCalibrationButtonhole, "CalibrationButtonhole"},
        {SYMI::eSelectConfiguration, "SelectConfiguration"},
        {SYMI::eResetToFactoryKVD, "ResetToFactoryKVD"},
        {SYMI::eZRLFirmwareAutoUpdate, "ZRLFirmwareAutoUpdate"},
        {SYMI::eUserEbyTestPattern, "UserEbyTestPattern"},
        {SYMI::eInterfaceSerial, "InterfaceSerial"},
        {SYMI::eThreadRegulator, "ThreadRegulator"},
        {SYMI::eCutThreadAndRaisePresserFoot, "CutThreadAndRaisePresserFoot"},
        {SYMI::eMachineLocked, "MachineLocked"},
        {SYMI::eHome, "Home"},
        {SYMI::eOilHook, "OilHook"},
        {SYMI::eLAST_SUBMODE, "LAST_SUBMODE"},
    };
    for (const auto& mode : subModes) {
        EXPECT_STREQ(SYMI::getSubModeName(mode.code), mode.name);
    }
    EXPECT_EQ(SYMI::eLAST_SUBMODE + 1, SYMI::kSubModeCount);
}

TEST_F(OsServices, TokenConfirmsWhenTheLastPointerGoes)
{
    CountingCallback callback;
    {
        Token token(new SYMI::CConfirmationToken(&callback));
        Token copy = token;
        token = nullptr;
        EXPECT_EQ(callback.done.load(), 0);
    }
    EXPECT_EQ(callback.done.load(), 1);
    EXPECT_EQ(callback.failed.load(), 0);
}

TEST_F(OsServices, FailureIsToldAtOnceAndTheReleaseTellsNothingMore)
{
    CountingCallback callback;
    {
        Token token(new SYMI::CConfirmationToken(&callback));
        token->reportFailure();
        EXPECT_EQ(callback.failed.load(), 1);
        token->reportFailure();
        EXPECT_EQ(callback.failed.load(), 2);
    }
    EXPECT_EQ(callback.done.load(), 0);
}

TEST_F(OsServices, TokenReleasedOnAnotherThreadConfirmsExactlyOnceThere)
{
    CountingCallback callback;
    std::atomic<std::thread::id> confirmedOn{};
    struct ThreadNoting : SYMI::IManagerCB {
        CountingCallback* inner;
        std::atomic<std::thread::id>* on;
        void onStepDone() override
        {
            *on = std::this_thread::get_id();
            inner->onStepDone();
        }
        void onStepFailed() override { inner->onStepFailed(); }
    } noting;
    noting.inner = &callback;
    noting.on = &confirmedOn;

    Token token(new SYMI::CConfirmationToken(&noting));
    // The threads take their copies now but work and let go only after the test thread has let
    // go of its own, so the last reference goes on one of them.
    std::atomic<bool> go{false};
    std::vector<std::thread> holders;
    for (int i = 0; i < 8; ++i) {
        holders.emplace_back([copy = token, &go]() mutable {
            while (!go.load()) std::this_thread::yield();
            for (int j = 0; j < 1000; ++j) {
                Token again = copy;
            }
            copy = nullptr;
        });
    }
    token = nullptr;
    EXPECT_EQ(callback.done.load(), 0);
    go = true;
    for (std::thread& holder : holders) holder.join();
    EXPECT_EQ(callback.done.load(), 1);
    EXPECT_NE(confirmedOn.load(), std::this_thread::get_id());
}

TEST_F(OsServices, ManagerOverridingOnlyOnEnterRunModeHearsEveryRunMode)
{
    RunModeRecorder manager;
    CountingCallback callback;
    for (std::int32_t runMode = 0; runMode <= 6; ++runMode) {
        manager.doEnterRunMode(runMode, 40 + runMode, Token(new SYMI::CConfirmationToken(&callback)));
        EXPECT_EQ(manager.getRunMode(), runMode);
    }
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"0/40", "1/41", "2/42", "3/43", "4/44", "5/45", "6/46"}));
    EXPECT_EQ(callback.done.load(), 7) << "each step confirmed when its token went";
    EXPECT_EXIT(manager.doEnterRunMode(7, 0, Token(new SYMI::CConfirmationToken(&callback))),
                testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed");
}

} // namespace
