// The dual-layered command: the feed range rule and the type check at construction, the nominal
// needle X, what a clone takes over, and the pooled lifetime under the count.
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"

#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using USP::CUspDualLayeredCommand;
using USPI::DualLayeredCommandPtr;

// The feeds are the last two arguments of create, with Y before X, so the first command of a case
// tests the X feed and the second one the Y feed. Each leaves its other feed at 0.0.
TEST(CUspDualLayeredCommand, KeepsFeedsWithinTheBoundsAndZeroesOthersWithAWarning)
{
    struct Case {
        double feed;
        double kept;
        bool warned;
    };
    // The bounds are inclusive: 1000.0 and -1000.0 are kept, while 1000.5 and -1000.01 become 0.0.
    // NaN must be rejected too, although every ordering comparison with it is false, so a check
    // that only looks for values beyond a bound would let it through.
    const Case cases[] = {{1000.0, 1000.0, false}, {-1000.0, -1000.0, false},
                          {1000.5, 0.0, true},     {-1000.01, 0.0, true},
                          {2.5, 2.5, false},       {std::numeric_limits<double>::quiet_NaN(), 0.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        // Each case gets its own capture, opened before both commands are built, because the
        // warnings come from the constructor.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        DualLayeredCommandPtr xCommand = CUspDualLayeredCommand::create(10, 0.0, 0.0, 0.0, c.feed);
        EXPECT_EQ(xCommand->getFabricFeedX(), c.kept);
        EXPECT_EQ(xCommand->getFabricFeedY(), 0.0);
        DualLayeredCommandPtr yCommand = CUspDualLayeredCommand::create(10, 0.0, 0.0, c.feed, 0.0);
        EXPECT_EQ(yCommand->getFabricFeedY(), c.kept);
        const std::string text = trace.text();
        // The search result is compared with the flag, so an accepted feed must also leave no
        // warning. The text holds the output of both commands, which is why the field name is
        // needed to tell them apart.
        EXPECT_EQ(text.find("USP/Warning/Processing> CUspDualLayeredCommand::CUspDualLayeredCommand(...)   "
                            "myFabricFeedX = ") != std::string::npos,
                  c.warned)
            << text;
        EXPECT_EQ(text.find("myFabricFeedY = ") != std::string::npos, c.warned) << text;
        EXPECT_EQ(text.find("   =======> wird auf 0.0 gesetzt.") != std::string::npos, c.warned) << text;
    }
}

TEST(CUspDualLayeredCommand, AcceptsTheTypesOneTo998)
{
    // 1 and 998 are the ends of the accepted range.
    for (const int type : {1, 10, 11, 20, 21, 30, 998}) {
        EXPECT_EQ(CUspDualLayeredCommand::create(type, 0.0, 0.0, 0.0, 0.0)->getCommandType(), type);
    }
}

TEST(CUspDualLayeredCommandDeathTest, StopsOnATypeOutsideOneTo998)
{
    // 0 and 999 are the direct neighbours of the accepted range. The check is an assertion, so the
    // test needs a build in which assertions are active.
    for (const int type : {0, -1, 999}) {
        SCOPED_TRACE(type);
        EXPECT_DEATH(CUspDualLayeredCommand::create(type, 0.0, 0.0, 0.0, 0.0), "Assertion failed");
    }
}

TEST(CUspDualLayeredCommand, StartsWithItsNeedleXAsNominalAndKeepsItWhenTheNeedleXChanges)
{
    DualLayeredCommandPtr command = CUspDualLayeredCommand::create(11, 1.25, -0.5, 2.0, 0.3);
    EXPECT_EQ(command->getNominalNeedleX(), 1.25);
    EXPECT_EQ(command->getRelativeNeedleX(), -0.5);
    EXPECT_EQ(command->getBreakAtEnd(), 0);
    EXPECT_FALSE(command->isBreakAtEndPending());
    EXPECT_EQ(command->getOptionalValue(), -1.0f);
    // Only the current needle X moves to -2.0. The nominal one stays at the 1.25 given at
    // construction.
    command->setNeedleX(-2.0);
    EXPECT_EQ(command->getNeedleX(), -2.0);
    EXPECT_EQ(command->getNominalNeedleX(), 1.25);
}

TEST(CUspDualLayeredCommand, CloneTakesEveryValueAndStartsItsOwnCount)
{
    DualLayeredCommandPtr source = CUspDualLayeredCommand::create(10, 1.5, 0.75, 2.0, -0.25);
    // The source is moved away from its construction values first, so a clone that merely repeated
    // the original create call would be noticed.
    source->setRelativeNeedleX(-3.0);
    source->setBreakAtEnd(2);
    source->setBreakAtEndPending(true);
    source->setNeedleX(0.5);
    source->setOptionalValue(4.0f);
    source->setCommandType(21);
    // Outside the construction bounds: a copy takes the value as it is.
    source->setFabricFeedX(1500.0);

    DualLayeredCommandPtr copy = source->clone();
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->getCommandType(), 21);
    EXPECT_EQ(copy->getNeedleX(), 0.5);
    // The source's current needle X is 0.5 by now. A clone that passed it through the constructor
    // would get 0.5 as nominal instead of 1.5.
    EXPECT_EQ(copy->getNominalNeedleX(), 1.5);
    EXPECT_EQ(copy->getRelativeNeedleX(), -3.0);
    EXPECT_EQ(copy->getBreakAtEnd(), 2);
    EXPECT_TRUE(copy->isBreakAtEndPending());
    EXPECT_FALSE(copy->getSpareFlag());
    EXPECT_EQ(copy->getOptionalValue(), 4.0f);
    EXPECT_EQ(copy->getFabricFeedX(), 1500.0);
    EXPECT_EQ(copy->getFabricFeedY(), 2.0);
    EXPECT_EQ(copy->getSpareValue1(), 0.0f);
    EXPECT_EQ(copy->getSpareValue2(), 0.0f);
    // The count is not among the copied values: one pointer holds the copy, and cloning leaves no
    // extra reference on the source.
    EXPECT_EQ(static_cast<CUspDualLayeredCommand*>(copy.get())->getRefCount(), 1);
    EXPECT_EQ(static_cast<CUspDualLayeredCommand*>(source.get())->getRefCount(), 1);
}

TEST(CUspDualLayeredCommand, TheLastReleaseGivesTheBlockBackForTheNextCommand)
{
    const void* first = nullptr;
    {
        DualLayeredCommandPtr command = CUspDualLayeredCommand::create(10, 0.0, 0.0, 0.0, 0.0);
        DualLayeredCommandPtr second = command;
        EXPECT_EQ(static_cast<CUspDualLayeredCommand*>(command.get())->getRefCount(), 2);
        // The address is kept only for comparison and is not dereferenced after the scope ends.
        first = command.get();
    }
    // Both pointers are gone here, so the count went from 2 to 0. No other command may be created
    // before this one, or it could take the freed block.
    DualLayeredCommandPtr next = CUspDualLayeredCommand::create(11, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(next.get(), first);
}

TEST(CUspDualLayeredCommandDeathTest, StopsOnAReleaseWithoutReference)
{
    // The command is held by a plain pointer, so nothing has taken a reference when release is
    // called. The block runs in the death test's child process and leaves the pool of the parent
    // untouched.
    EXPECT_DEATH(
        {
            auto* command = new CUspDualLayeredCommand(10, 0.0, 0.0, 0.0, 0.0);
            command->release();
        },
        "Assertion failed");
}

} // namespace
