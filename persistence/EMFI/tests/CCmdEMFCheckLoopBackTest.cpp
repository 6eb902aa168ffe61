// The loop-back command of the exchangeable medium: it fails while no medium-exchange manager is
// registered, as in this system, and otherwise succeeds only when the manager has a medium whose
// loop-back test answers true.
#include "persistence/EMFI/CCmdEMFCheckLoopBack.h"

#include "commands/CMDI/tests/CmdVariableTestSupport.h"
#include "persistence/EMFI/IEmfMGR.h"
#include "persistence/EMFI/IMediumNotificationCB.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

class CLoopBackMedium : public EMFI::IEmfMGR::IMedium {
public:
    bool checkLoopBack() override { return answer; }
    std::atomic<bool> answer{false};
};

class CMediumManager : public EMFI::IEmfMGR {
public:
    IMedium* getMedium() override { return hasMedium ? &medium : nullptr; }
    void registerMediumNotification(EMFI::IMediumNotificationCB*) override {}
    void unregisterMediumNotification(EMFI::IMediumNotificationCB*) override {}

    CLoopBackMedium medium;
    std::atomic<bool> hasMedium{false};
};

class CheckLoopBack : public cmdvartest::VariableFixture {};

TEST_F(CheckLoopBack, FailsWithoutAManagerAndElseAsTheMediumAnswers)
{
    ASSERT_EQ(EMFI::IEmfMGR::getInstance(), nullptr) << "nothing registers a manager";
    EXPECT_EQ(runOnce<EMFI::CCmdEMFCheckLoopBack>(""), Words{"failed"});

    static CMediumManager manager; // a registered manager stays for the process's life
    EMFI::IEmfMGR::setInstance(&manager);
    EXPECT_EQ(runOnce<EMFI::CCmdEMFCheckLoopBack>(""), Words{"failed"}) << "no medium";
    manager.hasMedium = true;
    EXPECT_EQ(runOnce<EMFI::CCmdEMFCheckLoopBack>(""), Words{"failed"}) << "the loop-back does not answer";
    manager.medium.answer = true;
    EXPECT_EQ(runOnce<EMFI::CCmdEMFCheckLoopBack>(""), Words{"ok"});
}

} // namespace
