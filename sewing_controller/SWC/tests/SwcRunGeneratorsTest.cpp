// The tie-up and add-on generators: a run supplied as absolute sew stitches from the X offset,
// the pending command that ends it, the replay of a used-up run, and the updates after a
// parameter change.
#include "sewing_controller/SWC/tests/SwcSupplierTestSupport.h"

#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace swcsupplytest {
namespace {

using RunLog = std::vector<std::string>;

// A run of three commands of different types with X distances 0.5, -0.5 and 0.5; the first
// carries a temporary break and break-at-end 2.
USP::CCommandList threeStitchRun()
{
    USP::CCommandList run;
    run.append(command(4, 0.7, 0.5, 1.0, 0.1));
    run.append(command(5, 0.0, -0.5, 2.0, 0.2));
    run.append(command(kMove, 0.0, 0.5, 3.0, 0.3));
    run.front()->setMyIsTemporaryBreakAtEnd(true);
    run.front()->setMyBreakAtEnd(2);
    return run;
}

TEST_F(SupplierFixture, ATieUpRunIsSuppliedFromTheXOffsetThenItsPendingCommand)
{
    processor.controlInputs[196] = swctest::makeParameter(196, 0.0f, -4.5f, 4.5f);
    tieUp->setCommands(threeStitchRun());
    tieUp->setXOffset(1.0);
    const USP::RcCommandPtr pending = command(kSew, 2.0, 0.0, 2.5, 0.0);
    tieUp->setPendingCommand(pending);
    tieUp->setActive(true);

    struct Expected {
        double npx, xDist, ffy, ffx;
    };
    const Expected stitches[] = {{1.5, 0.5, 1.0, 0.1}, {1.0, -0.5, 2.0, 0.2}, {1.5, 0.5, 3.0, 0.3}};
    for (const Expected& e : stitches) {
        SCOPED_TRACE(e.npx);
        const USP::RcCommandPtr supplied = tieUp->getNextCommand(command(kSew, 0, 0, 0, 0));
        ASSERT_FALSE(supplied.isNull());
        EXPECT_EQ(supplied->getMyType(), kSew); // whatever the type in the run
        EXPECT_DOUBLE_EQ(supplied->getMyNPX(), e.npx);
        EXPECT_DOUBLE_EQ(supplied->getMyXDist(), e.xDist);
        EXPECT_DOUBLE_EQ(supplied->getMyFFY(), e.ffy);
        EXPECT_DOUBLE_EQ(supplied->getMyFFX(), e.ffx);
        EXPECT_DOUBLE_EQ(supplied->getMyLowerBoundX(), -4.5);
        EXPECT_DOUBLE_EQ(supplied->getMyUpperBoundX(), 4.5);
    }
    EXPECT_EQ(callback.take(), RunLog{});

    // The run is used up: the pending command itself, the notice, rewound and inactive.
    EXPECT_EQ(tieUp->getNextCommand().get(), pending.get());
    EXPECT_EQ(callback.take(), RunLog{"tieUpFinished"});
    EXPECT_DOUBLE_EQ(tieUp->getXOffset(), 2.0);
    EXPECT_FALSE(tieUp->isActive());
    EXPECT_TRUE(tieUp->hasCommands());

    // The next seam replays the run from the offset kept, and ends with the same pending command.
    EXPECT_DOUBLE_EQ(tieUp->getNextCommand()->getMyNPX(), 2.5);
    tieUp->getNextCommand();
    tieUp->getNextCommand();
    EXPECT_EQ(tieUp->getNextCommand().get(), pending.get());
}

TEST_F(SupplierFixture, TheFirstRunStitchKeepsItsBreaksAndTheRunHoldsClones)
{
    const USP::CCommandList run = threeStitchRun();
    addOn->setCommands(run);
    EXPECT_NE(addOn->getRun().getCommands().front().get(), run.front().get());
    const USP::RcCommandPtr first = addOn->getNextCommand();
    EXPECT_TRUE(first->getMyIsTemporaryBreakAtEnd());
    EXPECT_EQ(first->getMyBreakAtEnd(), 2);
    EXPECT_FALSE(addOn->getNextCommand()->getMyIsTemporaryBreakAtEnd());
}

TEST_F(SupplierFixture, AnAddOnRunEndsWithAClonedPendingCommandAndResetsTheGenerator)
{
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    USP::CCommandList run;
    run.append(command(4, 0.0, 0.5, 1.0, 0.0));
    run.append(command(4, 0.0, 0.5, 1.0, 0.0));
    addOn->setCommands(run);
    const USP::RcCommandPtr pending = command(kSew, 2.0, 0.25, 2.5, 0.0);
    addOn->setPendingCommand(pending);
    addOn->setActive(true);

    EXPECT_DOUBLE_EQ(addOn->getNextCommand()->getMyNPX(), 0.5);
    EXPECT_DOUBLE_EQ(addOn->getNextCommand()->getMyNPX(), 1.0);
    const USP::RcCommandPtr last = addOn->getNextCommand();
    ASSERT_FALSE(last.isNull());
    EXPECT_NE(last.get(), pending.get());
    EXPECT_DOUBLE_EQ(last->getMyNPX(), 2.0);
    EXPECT_EQ(callback.take(), RunLog{"tieUpFinished"});
    // Reset, then the offset taken from the clone that ended the run.
    EXPECT_DOUBLE_EQ(addOn->getXOffset(), 2.0);
    EXPECT_FALSE(addOn->hasPendingCommand());
    EXPECT_FALSE(addOn->isActive());

    // Asked again, it supplies its run once more and then, without a pending command, null.
    EXPECT_DOUBLE_EQ(addOn->getNextCommand()->getMyNPX(), 2.5);
    EXPECT_DOUBLE_EQ(addOn->getNextCommand()->getMyNPX(), 3.0);
    EXPECT_TRUE(addOn->getNextCommand().isNull());
    EXPECT_EQ(callback.take(), RunLog{"tieUpFinished"});
    EXPECT_NE(capture.text().find("run used up, no pending command"), std::string::npos);
}

TEST_F(SupplierFixture, ATieUpUpdateMakesTheProcessorsCommandPendingAndAnswersTheLookAheadTwice)
{
    tieUp->setCommands(threeStitchRun()); // the look-ahead is at end: the update takes the first
    const USP::RcCommandPtr oldPending = command(kSew, 1.0, 0.0, 1.0, 0.0);
    oldPending->setMyBreakAtEnd(3);
    tieUp->setPendingCommand(oldPending);
    const USP::RcCommandPtr recomputed = command(kSew, 3.0, 0.25, 2.0, 0.0);
    processor.updateList = {recomputed};

    USP::CCommandList out;
    tieUp->getUpdatedCommands(out, false, command(kSew, 0, 0, 0, 0), 12);
    EXPECT_EQ(tieUp->getPendingCommand().get(), recomputed.get());
    EXPECT_DOUBLE_EQ(recomputed->getMyNPX(), 3.0);
    EXPECT_EQ(recomputed->getMyBreakAtEnd(), 3);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.at(0).get(), out.at(1).get());
    // The look-ahead stitch (npx 0.7, xDist 0.5) moved by the new pending command.
    EXPECT_DOUBLE_EQ(out.front()->getMyNPX(), 3.7);
    EXPECT_DOUBLE_EQ(out.front()->getMyXDist(), 0.75);
    EXPECT_DOUBLE_EQ(out.front()->getMyFFY(), 1.0);
    EXPECT_DOUBLE_EQ(tieUp->getXOffset(), 3.7);

    // With two recomputed commands the second becomes pending, at the first one's needle position.
    const USP::RcCommandPtr second = command(kSew, 5.0, 0.0, 2.0, 0.0);
    processor.updateList = {command(kSew, 4.0, 0.0, 2.0, 0.0), second};
    out.clear();
    tieUp->getUpdatedCommands(out, true, command(kSew, 0, 0, 0, 0), 12);
    EXPECT_EQ(tieUp->getPendingCommand().get(), second.get());
    EXPECT_DOUBLE_EQ(second->getMyNPX(), 4.0);
}

TEST_F(SupplierFixture, UpdatesWithoutACommandOrDuringAnAddOnRunChangeNothing)
{
    tieUp->setCommands(threeStitchRun());
    USP::CCommandList out;
    tieUp->getUpdatedCommands(out, false, USP::RcCommandPtr(), 12);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(processor.updateCalls, 0);

    addOn->setCommands(threeStitchRun());
    addOn->getNextCommand();
    processor.updateList = {command(kSew, 4.0, 0.0, 2.0, 0.0)};
    addOn->getUpdatedCommands(out, false, command(kSew, 0, 0, 0, 0), 12);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(processor.updateCalls, 0);
    EXPECT_EQ(addOn->getRun().getPosition(), 1u);
    EXPECT_DOUBLE_EQ(addOn->getXOffset(), 0.5);
}

TEST_F(SupplierFixture, AnEmptyTieUpRunAnswersNoUpdateWithAWarning)
{
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    tieUp->setCommands(USP::CCommandList());
    USP::CCommandList out;
    tieUp->getUpdatedCommands(out, false, command(kSew, 0, 0, 0, 0), 12);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(capture.text().find("CSwcCommandSupplierTieUpStitches::getUpdatedCommands() ----> die CommandList ist "
                                  "leer!"),
              std::string::npos);
}

} // namespace
} // namespace swcsupplytest
