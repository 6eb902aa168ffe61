// The axis server on real threads: which axis plays which part in regular and stitch-regulator
// sewing, the range resets of the X axis that a switch sends, and the server's end with the
// subsystem.
#include "sewing_controller/SWC/core/CSewingControllerMGR.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using SWC::CSwcAxisServer;

class AxisServer : public swctest::AxisBench {
protected:
    void TearDown() override
    {
        onController([] { CSwcAxisServer::destroyInstance(); });
        AxisBench::TearDown();
    }
    // The names of the current X and Y axes.
    Lines currentXAndY()
    {
        Lines names;
        onController([&] {
            CSwcAxisServer* server = CSwcAxisServer::getInstance();
            names = {server->getAxisX()->getAxisName(), server->getAxisY()->getAxisName()};
        });
        return names;
    }
};

TEST_F(AxisServer, StartsWithTheRegularAxesAndTheXAxisHasSentAZeroRange)
{
    attachFabricFeedX();
    Lines fixed;
    onController([&] {
        CSwcAxisServer* server = CSwcAxisServer::getInstance();
        fixed = {server->getAxisNeedlePositionX()->getAxisName(),     server->getAxisNeedlePositionY()->getAxisName(),
                 server->getAxisNeedleBarClutch()->getAxisName(),     server->getDefaultAxis()->getAxisName(),
                 server->getAxisPresserFootPressure()->getAxisName(), server->getAxisThreadTension()->getAxisName(),
                 server->getAxisUpperFeedY()->getAxisName()};
    });
    EXPECT_EQ(currentXAndY(), (Lines{"CSwcAxisFabricFeedX", "CSwcAxisFabricFeedY"}));
    EXPECT_EQ(fixed,
              (Lines{"CSwcAxisNeedlePositionX", "CSwcAxisNeedlePositionY", "CSwcAxisNeedleBarClutch", "CSwcLogicalAxis",
                     "CSwcAxisPresserFootPressure", "CSwcAxisThreadTension", "CSwcAxisUpperFeedY"}));
    // The reset stores the zero range, which sends it, and then sends the stored range once more.
    EXPECT_EQ(received(), (Lines{"FFX range 0 0 0", "FFX range 0 0 0"}));
}

TEST_F(AxisServer, TheStitchRegulatorTakesTheYPartAndTheXAxisRangeIsResetTwice)
{
    attachFabricFeedX();
    reportFabricFeedX(0, 1.5f);
    struct Case {
        bool notifyDifferentOnly;
        Lines sent;
    };
    // With the flag, the second reset's request equals the stored zeros and is dropped; only its
    // own send of the stored range goes out.
    const Case cases[] = {
        {true, {"FFX range 0 0 0", "FFX range 0 0 0", "FFX range 0 0 0"}},
        {false, {"FFX range 0 0 0", "FFX range 0 0 0", "FFX range 0 0 0", "FFX range 0 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notifyDifferentOnly);
        onController([&] {
            CSwcAxisServer* server = CSwcAxisServer::getInstance();
            server->setNotifyDifferentMaxTraversingRangeOnly(c.notifyDifferentOnly);
            server->getAxisX()->setMaxTraversingRange(-1.0f, 1.0f, 2.0f, false);
        });
        received();
        onController([] { EXPECT_TRUE(CSwcAxisServer::getInstance()->useStitchRegulatorAxes()); });
        EXPECT_EQ(received(), c.sent);
        EXPECT_EQ(currentXAndY(), (Lines{"CSwcAxisFabricFeedX", "CSwcAxisZRL"}));

        onController([] { EXPECT_TRUE(CSwcAxisServer::getInstance()->useRegularAxes()); });
        EXPECT_EQ(currentXAndY(), (Lines{"CSwcAxisFabricFeedX", "CSwcAxisFabricFeedY"}));
        received();
    }
}

TEST_F(AxisServer, TheNotifyDifferentFlagReachesAllTenAxes)
{
    std::vector<bool> flags;
    onController([&] {
        CSwcAxisServer* server = CSwcAxisServer::getInstance();
        server->setNotifyDifferentMaxTraversingRangeOnly(true);
        server->useStitchRegulatorAxes(); // the regulator's axis is reached as the Y axis
        for (SWC::CSwcLogicalAxis* axis :
             {server->getDefaultAxis(), server->getAxisNeedlePositionX(), server->getAxisNeedlePositionY(),
              server->getAxisX(), server->getAxisY(), server->getAxisNeedleBarClutch(), server->getAxisThreadTension(),
              server->getAxisPresserFootPressure(), server->getAxisUpperFeedY()}) {
            flags.push_back(axis->getNotifyDifferentMaxTraversingRangeOnly());
        }
        server->useRegularAxes();
        flags.push_back(server->getAxisY()->getNotifyDifferentMaxTraversingRangeOnly());
    });
    EXPECT_EQ(flags, std::vector<bool>(10, true));
}

TEST_F(AxisServer, TheSubsystemsEndDestroysTheAxesAndTheNextUseMakesThemAgain)
{
    attachFabricFeedX();
    SWC::CSewingControllerMGR manager;
    bool flagAfter = true;
    onController([&] {
        CSwcAxisServer::getInstance()->setNotifyDifferentMaxTraversingRangeOnly(true);
        manager.doTerminate();
        flagAfter = CSwcAxisServer::getInstance()->getAxisX()->getNotifyDifferentMaxTraversingRangeOnly();
    });
    EXPECT_FALSE(flagAfter) << "new axes";
    EXPECT_EQ(received().size(), 4u) << "each server's X axis sent its zero range";
}

} // namespace
