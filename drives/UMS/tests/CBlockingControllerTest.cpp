// The position controller's blocking supervision on the manual tick: a speed of 0 at a check and
// at every check of the blocking time is reported once, a non-zero reading returns to measuring,
// a move that ends before the first check sees none, nothing is supervised without "diSpeed2",
// and the user's cancellation of MainDriveUnblocked marks it fulfilled again.
#include "drives/UMS/CBlockingController.h"
#include "drives/UMS/CPositionController.h"
#include "drives/UMS/tests/DriveTestSupport.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A blocking shows in two places: as a trace line holding this text, which countLines counts, and
// as the condition item MainDriveUnblocked losing its fulfilment. The tests look at the trace to
// tell one report from several.
const char* const kBlockedReport = "Main Motor Blocked: No Position Change";

// A tick of the manual clock is 10 ms, so the default check time of 1 s is 100 ticks and the
// default blocking time of 5 s is 500. The controller is built, called and destroyed on the
// drive's thread through onDrive.
class BlockingController : public drivetest::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        registerPoints();
        makeController();
    }
    void TearDown() override
    {
        // The controller goes first, on the thread it was built with, while the base fixture still
        // stands.
        onDrive([&] { controller.reset(); });
        DriveFixture::TearDown();
    }
    // An empty configuration is not read at all, which leaves the controller with its default
    // times.
    void makeController(const std::string& configuration = "")
    {
        onDrive([&] {
            // The old controller is destroyed before its successor is built, so that two of them
            // do not exist side by side when a test makes a second one.
            controller.reset();
            controller = std::make_unique<UMS::CPositionController>(thread);
            if (!configuration.empty()) {
                EXPECT_TRUE(cmditest::readScriptForm(blocking(), "<root><UMS_CBlockingController>" + configuration +
                                                                     "</UMS_CBlockingController></root>"));
            }
            // The behaviour starts after the configuration has been read, so the first move is
            // already supervised with the configured times.
            blocking().startBehavior();
        });
    }
    UMS::CPositionController::CBlockingController& blocking() { return controller->getBlockingController(); }
    std::string blockingState()
    {
        std::string name;
        onDrive([&] { name = blocking().getStateName(); });
        return name;
    }
    void startMeasure()
    {
        onDrive([&] { blocking().startMeasure(); });
    }
    void stopMeasure()
    {
        onDrive([&] { blocking().stopMeasure(); });
    }
    static bool unblocked()
    {
        return CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eMainDriveUnblocked);
    }

    std::unique_ptr<UMS::CPositionController> controller;
};

TEST_F(BlockingController, ASpeedOf0ForTheBlockingTimeIsReportedOnce)
{
    startMeasure();
    // 990 ms, one tick short of the first check.
    advance(99);
    EXPECT_EQ(blockingState(), "measure");
    advance(1);
    EXPECT_EQ(blockingState(), "blockMeasure") << "0 at the check after 1 s";
    // One tick short again: the report is due at tick 100 + 500 = 600, and this stops at 599.
    advance(499);
    EXPECT_EQ(countLines(kBlockedReport), 0u);
    EXPECT_TRUE(unblocked());
    advance(1);
    EXPECT_EQ(countLines(kBlockedReport), 1u) << "still 0 for 5 s more";
    EXPECT_FALSE(unblocked());
    EXPECT_EQ(blockingState(), "start");
    // 10 s is longer than a check and a blocking time together (6 s), so a supervision that had
    // restarted by itself would report a second time here.
    advance(1000);
    EXPECT_EQ(countLines(kBlockedReport), 1u) << "it waits for the next move";
}

TEST_F(BlockingController, ANonZeroReadingReturnsToMeasuringAndTheBlockingTimeStartsAgain)
{
    startMeasure();
    advance(100);
    ASSERT_EQ(blockingState(), "blockMeasure");
    // Stops at tick 299, so that the reading of 5 is in place for the check at tick 300.
    advance(199);
    speed.rpm = 5;
    advance(1); // the check at 3 s
    EXPECT_EQ(blockingState(), "measure");
    speed.rpm = 0;
    advance(100); // the check at 4 s: blocking again until 9 s
    EXPECT_EQ(blockingState(), "blockMeasure");
    // Ends at tick 899. The blocking time that began at tick 100 would have run out at 600, the
    // one that began at 400 runs out at 900.
    advance(499);
    EXPECT_EQ(countLines(kBlockedReport), 0u) << "not at 6 s, where the first blocking time would have ended";
    advance(1);
    EXPECT_EQ(countLines(kBlockedReport), 1u);
}

TEST_F(BlockingController, AMoveEndingBeforeTheFirstCheckOrWithoutSpeedInputIsNotSupervised)
{
    startMeasure();
    advance(99);
    stopMeasure(); // the window is reached within the check interval
    EXPECT_EQ(blockingState(), "start");
    advance(1000);
    EXPECT_EQ(countLines(kBlockedReport), 0u);

    startMeasure();
    // The check at tick 100 has found 0, so the move ends 50 ticks into the blocking time, and
    // stopMeasure must cancel the pending report.
    advance(150);
    stopMeasure(); // reached while blocking
    advance(1000);
    EXPECT_EQ(countLines(kBlockedReport), 0u);

    IOPI::IIOPointMGR::getInstance()->unregisterIOPoint("diSpeed2");
    // The controller was built while "diSpeed2" was registered and has measured with it, yet this
    // call stays in "start": the point's presence counts at the start of a measurement, not at
    // construction.
    startMeasure();
    EXPECT_EQ(blockingState(), "start");
    advance(1000);
    EXPECT_EQ(countLines(kBlockedReport), 0u);
}

TEST_F(BlockingController, TheConfigurationSetsTheTimesAndTheDefaultsApplyWithoutIt)
{
    struct Case {
        const char* configuration;
        std::uint32_t checkTicks;
        std::uint32_t blockingTicks;
    };
    // The second case shows that the blocking time is not rounded to whole checks: with a check
    // every 30 ticks, its report still comes at tick 30 + 500 = 530, between two checks.
    const Case cases[] = {
        {"<WaitTimeMs>200 </WaitTimeMs><WaitBlockingMs>1000 </WaitBlockingMs>", 20, 100},
        {"<WaitTimeMs>300 </WaitTimeMs>", 30, 500},
        {"", 100, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        makeController(c.configuration);
        // Drops the report of the case before, so that the counts below start from 0.
        traces.take();
        startMeasure();
        advance(c.checkTicks + c.blockingTicks - 1);
        EXPECT_EQ(countLines(kBlockedReport), 0u);
        advance(1);
        EXPECT_EQ(countLines(kBlockedReport), 1u);
    }
}

TEST_F(BlockingController, TheUsersCancellationOfMainDriveUnblockedMarksItFulfilled)
{
    // Raises the report directly, without a move or any ticks. The drain lets the messages it
    // causes be handled before the item is read.
    onDrive([&] { blocking().throwBlockingException(); });
    ASSERT_TRUE(drain(thread));
    EXPECT_FALSE(unblocked());
    EXPECT_EQ(countLines(kBlockedReport), 1u);

    // Sends the message from the drive's thread and then empties its queue, so the controller has
    // dealt with the cancellation before the caller checks the item.
    auto cancel = [&](CCVI::EConditionItem item) {
        onDrive(
            [item] { CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender().send(item); });
        ASSERT_TRUE(drain(thread));
    };
    cancel(CCVI::eFeedDogLowered);
    EXPECT_FALSE(unblocked()) << "another item's cancellation";
    cancel(CCVI::eMainDriveUnblocked);
    EXPECT_TRUE(unblocked());
}

} // namespace
