// The dual-layer sewing worker and the distributor services it hands on to: update requests
// queued once while pending, the needle-bar clutch's forced declutching, the traversing range of
// the feed X (centred when the pattern is turned, moves sideways or is balanced) and the
// normalised limits. On the controller's framework thread with the scripted processor.
#include "sewing_controller/SWC/CSwcCoordDistributor.h"
#include "sewing_controller/SWC/CSwcSewingWorkerDualLayerCoords.h"
#include "sewing_controller/SWC/tests/SwcCoreTestSupport.h"

#include "drives/UFYI/CMsgUFYSetMaxTraversingRangeMm.h"
#include "framework/MMU/CUntypedMemPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using WorkerLines = std::vector<std::string>;

// "UFY range <lower> <upper> <stroke>" for each range the upper feed is given.
class WorkerUFYRangeRecorder : public UFYI::CMsgUFYSetMaxTraversingRangeMm::CMsgUFYSetMaxTraversingRangeMmReceiver {
public:
    explicit WorkerUFYRangeRecorder(swctest::Wire* wire) : m_wire(wire) {}
    void onMsgUFYSetMaxTraversingRangeMm(UFYI::CMsgUFYSetMaxTraversingRangeMm* message) override
    {
        float lower = 0.0f;
        float upper = 0.0f;
        message->getMaxTraversingRangeMm(lower, upper);
        m_wire->add("UFY range " + swctest::number(lower) + " " + swctest::number(upper) + " " +
                    swctest::number(message->getMaxStroke()));
    }

private:
    swctest::Wire* m_wire;
};

class SwcSewingWorker : public swctest::SwcCoreTest {
protected:
    void SetUp() override
    {
        swctest::SwcCoreTest::SetUp();
        ASSERT_TRUE(build());
        on([&] {
            worker = dynamic_cast<SWC::CSwcSewingWorkerDualLayerCoords*>(controller->getItsCSwcSewingWorker());
        });
        ASSERT_NE(worker, nullptr);
        distributor = worker->getItsCSwcCoordDistributor();
        wire.takeAll();
    }
    void TearDown() override
    {
        declutch.reset();
        clutch.reset();
        ffxRange.reset();
        ffxFeed.reset();
        swctest::SwcCoreTest::TearDown();
    }
    void attachClutch()
    {
        clutch = makeOn<swctest::NBCClutchRecorder>(thread, &wire);
        declutch = makeOn<swctest::NBCDeclutchRecorder>(thread, &wire);
    }
    // Lines of the wire that begin with the prefix.
    WorkerLines take(const std::string& prefix)
    {
        WorkerLines kept;
        for (const std::string& line : wire.takeAll()) {
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
            }
        }
        return kept;
    }

    SWC::CSwcSewingWorkerDualLayerCoords* worker = nullptr;
    SWC::CSwcCoordDistributor* distributor = nullptr;
    msgitest::OnThreadPtr<swctest::NBCClutchRecorder> clutch;
    msgitest::OnThreadPtr<swctest::NBCDeclutchRecorder> declutch;
    msgitest::OnThreadPtr<swctest::FFXFeedRecorder> ffxFeed;
    msgitest::OnThreadPtr<swctest::FFXRangeRecorder> ffxRange;
};

// A request repeated while one of its kind waits is dropped with its position hint.
TEST_F(SwcSewingWorker, AnUpdateRequestIsQueuedOnlyWhileNoneOfItsKindIsPending)
{
    on([&] {
        worker->doUpdateCurrentStitch(5, false);
        worker->doUpdateCurrentStitch(6, false);
        EXPECT_EQ(SWC::evSwcUpdateCurrentStitch::getPool().getUsedCount(), 1u);
        worker->doUpdateCurrentStitch(7, true);
        worker->doUpdateCurrentStitch(8, true);
        EXPECT_EQ(SWC::evSwcUpdateCurrentStitchImmediately::getPool().getUsedCount(), 1u);
    });
    EXPECT_EQ(SWC::evSwcUpdateCurrentStitch::getPool().getUsedCount(), 0u);
    EXPECT_EQ(SWC::evSwcUpdateCurrentStitchImmediately::getPool().getUsedCount(), 0u);
    on([&] {
        worker->doUpdateCurrentStitch(9, false);
        EXPECT_EQ(SWC::evSwcUpdateCurrentStitch::getPool().getUsedCount(), 1u) << "queued again once handled";
    });
}

TEST_F(SwcSewingWorker, ForcedDeclutchingActsOnlyOnAChangeAndKeepsThePatternsDemand)
{
    attachClutch();
    struct Case {
        const char* name;
        bool demanded;
        bool forced;
        WorkerLines want;
    };
    const Case cases[] = {
        {"forced", false, true, {"NBC declutch on"}},
        {"forced again", false, true, {}},
        {"released while the pattern demands it", true, false, {}},
        {"forced while demanded", true, true, {"NBC declutch on"}},
        {"released without demand", false, false, {"NBC declutch off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor->needleBarClutchRequired = c.demanded;
        on([&] {
            worker->setDeclutchForced(c.forced);
            EXPECT_EQ(distributor->isDeclutchForced(), c.forced);
        });
        EXPECT_EQ(take("NBC declutch"), c.want);
    }
}

TEST_F(SwcSewingWorker, TheClutchStateMarksTheNextFeedWindowAsAMoveOnlyWithAClutch)
{
    on([&] {
        worker->setNeedleBarClutchState(true);
        EXPECT_FALSE(distributor->isMoveFlagSet()) << "no clutch axis";
    });
    attachClutch();
    on([&] {
        worker->setNeedleBarClutchState(true);
        EXPECT_TRUE(distributor->isMoveFlagSet());
    });
}

TEST_F(SwcSewingWorker, TheFeedXRangeIsCentredWhenThePatternIsTurnedMovesSidewaysOrIsBalanced)
{
    ffxFeed = makeOn<swctest::FFXFeedRecorder>(thread, &wire);
    ffxRange = makeOn<swctest::FFXRangeRecorder>(thread, &wire);
    on([] {
        FFXI::CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedSender().send(
            PARI::CNullableValue<std::int32_t>(0), -200, 200, -2.0f, 2.0f, 0, 0.0f);
    });
    struct Case {
        const char* name;
        float combinationAngle, patternAngle, balanceX;
        bool sideways;
        const char* want;
    };
    const Case cases[] = {
        {"straight", 0, 0, 0, false, "FFX range -0.5 0.75 1"},
        {"turned by 90", 90, 0, 0, false, "FFX range -2 2 2"},
        {"turned round to 360", 180, 180, 0, false, "FFX range -0.5 0.75 1"},
        {"turned round to 370", 350, 20, 0, false, "FFX range -2 2 2"},
        {"sideways", 0, 0, 0, true, "FFX range -2 2 2"},
        {"balanced", 0, 0, 1, false, "FFX range -2 2 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor->setControlLink(swctest::coreParameter(338, new PARI::CVariant(c.combinationAngle)));
        processor->setControlLink(swctest::coreParameter(334, new PARI::CVariant(c.patternAngle)));
        processor->setControlLink(swctest::coreParameter(12, new PARI::CVariant(c.balanceX)));
        processor->sidewayMotionRequired = c.sideways;
        const float values[12] = {1, -1, 1, 0, 0, 0, 1, -0.5f, 0.75f, 3, -2, 2};
        on([&] { worker->setMaxDifferenceCoords(values, true); });
        EXPECT_EQ(take("FFX range"), WorkerLines{c.want});
    }
}

// The upper feed's range is the feed Y range widened by the upper-feed balance b on each side (a
// bound of 0 counts as positive), each bound kept within the upper feed's own limits.
TEST_F(SwcSewingWorker, TheUpperFeedRangeIsTheFeedRangeWidenedByItsBalanceWithinItsLimits)
{
    configure({{"BalanceYResolution", "1.000000e-002"}}); // b = SEW_BALANCE_UPPER_Y
    auto feed = makeOn<swctest::UFYFeedRecorder>(thread, &wire);
    auto range = makeOn<WorkerUFYRangeRecorder>(thread, &wire);
    on([] {
        UFYI::CMsgUFYWorkFeedStateChanged::CMsgUFYWorkFeedStateChangedSender().send(
            PARI::CNullableValue<std::int32_t>(0), PARI::CNullableValue<double>(0.0), -100, 100, -5.0f, 5.0f, 0,
            0.0f);
    });
    struct Case {
        const char* name;
        float balance, lower, upper;
        const char* want;
    };
    const Case cases[] = {
        {"no balance", 0.0f, -2.0f, 2.0f, "UFY range -2 2 3"},
        {"balanced", 0.5f, -2.0f, 2.0f, "UFY range -2.5 2.5 3"},
        {"a lower bound of 0", 0.5f, 0.0f, 2.0f, "UFY range 0.5 2.5 3"},
        {"kept within the limits", 0.5f, -4.8f, 4.8f, "UFY range -5 5 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor->setControlLink(swctest::coreParameter(408, new PARI::CVariant(c.balance)));
        const float values[12] = {1, -1, 1, 0, 0, 0, 1, -0.5f, 0.5f, 3, c.lower, c.upper};
        on([&] { worker->setMaxDifferenceCoords(values, true); });
        EXPECT_EQ(take("UFY range"), WorkerLines{c.want});
    }
    range.reset();
    feed.reset();
}

TEST_F(SwcSewingWorker, NormalisedLimitsHaveTheirSignsAndAscendingPairs)
{
    float a = 2, b = -5, c = -1, d = 3;
    std::int32_t i = 4, j = -6, k = -7, l = 1;
    worker->normalizeLimits(a, b, c, d, i, j, k, l);
    EXPECT_EQ((std::vector<float>{a, b, c, d}), (std::vector<float>{-5, -2, 1, 3}));
    EXPECT_EQ((std::vector<std::int32_t>{i, j, k, l}), (std::vector<std::int32_t>{-6, -4, 1, 7}));
}

} // namespace
