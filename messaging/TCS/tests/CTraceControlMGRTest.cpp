#include "messaging/TCS/CTraceControlMGR.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/ITraceController.h"

#include <gtest/gtest.h>

namespace {

TEST(CTraceControlMGR, InstallsAConsoleControllerOnFirstDemandAndRemovesItWhenDeleted)
{
    TCSI::CTraceObservable observable("TCSTEST_LEVELS");
    TCSI::CTraceObservable other("TCSTEST_OTHER");
    ASSERT_EQ(TCSI::getTraceController(), nullptr);
    {
        TCS::CTraceControlMGR manager({{"TCSTEST_LEVELS", TCSI::kTraceInfo}});
        TCS::CTraceControlMGR::setInstance(&manager); // no registered subsystem: no effect
        EXPECT_EQ(TCSI::ITraceControlMgr::peekInstance(), &manager);
        EXPECT_EQ(TCSI::getTraceController(), nullptr) << "traces before the controller are lost";
        EXPECT_EQ(observable.getLevel(), TCSI::kTraceWarning);

        TCSI::ITraceControlMgr* asked = TCSI::ITraceControlMgr::getInstance();
        EXPECT_EQ(asked, &manager);
        TCSI::ITraceController* controller = TCSI::getTraceController();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(manager.getTraceController(), controller);
        EXPECT_FALSE(controller->isConnected());
        EXPECT_EQ(observable.getLevel(), TCSI::kTraceInfo) << "start levels apply with the controller";
        EXPECT_EQ(other.getLevel(), TCSI::kTraceWarning);

        observable.setLevel(TCSI::kTraceError);
        TCSI::ITraceControlMgr::getInstance();
        EXPECT_EQ(TCSI::getTraceController(), controller) << "only the first demand installs";
        EXPECT_EQ(observable.getLevel(), TCSI::kTraceError) << "nor are the start levels applied again";
    }
    EXPECT_EQ(TCSI::getTraceController(), nullptr);
    EXPECT_EQ(TCSI::ITraceControlMgr::peekInstance(), nullptr);
}

} // namespace
