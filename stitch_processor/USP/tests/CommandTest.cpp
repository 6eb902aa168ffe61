// Processor commands: the feed check and the type check at construction, the rounding and
// clamping setters, what a clone takes over, the summing of incrementValues, the type names, the
// properties and a list whose copy clones its commands.
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CCommandList.h"

#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using USP::CCommand;
using USP::RcCommandPtr;

// The feeds stand apart in the argument list: ffy comes before the bounds and ffx after them, so a
// test that sets ffx has to spell out both bounds as well. The default bounds of -10 and 10 are
// what the expected values of the setter cases are worked out from.
RcCommandPtr makeCommand(std::int32_t type, double npx = 0.0, double xDist = 0.0, double ffy = 0.0,
                         double lower = -10.0, double upper = 10.0, double ffx = 0.0)
{
    // create fills the pointer passed first; a test that must rule out an empty one checks isNull
    // itself.
    RcCommandPtr command;
    CCommand::create(command, type, npx, xDist, ffy, lower, upper, ffx);
    return command;
}

TEST(CCommand, StartsWithItsDefaultsAndKeepsNpxAndXDistAsGiven)
{
    // The npx of 25 lies outside the bounds of -10 and 10, and the xDist of -40 is beyond the 20
    // that the setter allows with them. Reading both back unchanged shows that construction does
    // not clamp; the setters would have stored 10 and -20.
    RcCommandPtr command = makeCommand(USP::eSew, 25.0, -40.0, 1.5, -10.0, 10.0, 0.5);
    ASSERT_FALSE(command.isNull());
    EXPECT_EQ(command->getRefCount(), 1);
    EXPECT_EQ(command->getMyNPX(), 25.0);
    EXPECT_EQ(command->getMyXDist(), -40.0);
    EXPECT_EQ(command->getMyRunCount(), 1);
    EXPECT_EQ(command->getMyThreadTension(), -1.0f);
    EXPECT_EQ(command->getMyBreakAtEnd(), 0);
    EXPECT_FALSE(command->getMyIsSecuringStitch());
    EXPECT_FALSE(command->hasProperty(14));
    // Asking for an id that was never added gives an empty pointer, so callers have to check
    // before they dereference it.
    EXPECT_TRUE(command->getProperty(14).isNull());
}

TEST(CCommand, KeepsFeedsWithinTheBoundsAndZeroesOthersWithAWarning)
{
    struct Case {
        double feed;
        double kept;
        bool warned;
    };
    // The limit of 1000 is itself allowed in both directions. Just beyond it, 1000.001 becomes 0
    // and is not pulled back to 1000. The NaN row matters because each ordered comparison with NaN
    // is false: a check asking only whether the feed is too large or too small would let it
    // through.
    const Case cases[] = {{1000.0, 1000.0, false},
                          {-1000.0, -1000.0, false},
                          {1000.001, 0.0, true},
                          {-1000.5, 0.0, true},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        // A new capture for each case, opened before the commands are built, keeps a warning of an
        // earlier row from counting for this one. Each command gets the feed on one axis and 0 on
        // the other, so the FFX text and the FFY text each come from their own command.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_EQ(makeCommand(USP::eSew, 0, 0, 0, -10, 10, c.feed)->getMyFFX(), c.kept);
        EXPECT_EQ(makeCommand(USP::eSew, 0, 0, c.feed, -10, 10, 0)->getMyFFY(), c.kept);
        const std::string text = trace.text();
        // Comparing the find result with the flag checks both directions: the warning has to be
        // there for a rejected feed and must be absent for an accepted one.
        EXPECT_EQ(text.find("USP/Warning/Processing> USP::CCommand::CCommand(...)    hier kommt ein falsches FFX "
                            "daher: mxFFX = ") != std::string::npos,
                  c.warned)
            << text;
        EXPECT_EQ(text.find("hier kommt ein falsches FFY daher: mxFFY = ") != std::string::npos, c.warned) << text;
    }
}

TEST(CCommandDeathTest, StopsOnATypeOfZeroOrBelow)
{
    // 0 is the highest type that is refused and -3 stands for the negatives. EXPECT_DEATH runs the
    // call in a child process, so the abort does not end the test run.
    for (const std::int32_t type : {0, -3}) {
        SCOPED_TRACE(type);
        EXPECT_DEATH(makeCommand(type), "Assertion failed");
    }
}

TEST(CCommandDeathTest, StopsOnACloneOfNothing)
{
    EXPECT_DEATH(CCommand::clone(nullptr), "Assertion failed");
}

TEST(CCommand, SettersRoundToThousandthsAndHoldTheirRanges)
{
    struct Case {
        const char* what;
        // Pointers to member functions let one table drive all four setters; each row has to pair
        // a setter with the getter of the same value.
        void (CCommand::*set)(double);
        double (CCommand::*get)() const;
        double value;
        double stored;
    };
    // Rounding and range both apply to npx: 12.34567 lies above the bound and is stored as 10.
    // With bounds of -10 and 10, xDist is held to -20 and 20. The feed setter only rounds, so
    // 1234.5678 is kept as 1234.568 although construction would refuse it. -2.5625 and -0.0625
    // have exact binary forms and are true ties: -2562.5 thousandths become -2563, where rounding
    // half to even would give -2562.
    const Case cases[] = {
        {"npx above", &CCommand::setMyNPX, &CCommand::getMyNPX, 12.34567, 10.0},
        {"npx rounded", &CCommand::setMyNPX, &CCommand::getMyNPX, -3.21049, -3.21},
        {"npx below", &CCommand::setMyNPX, &CCommand::getMyNPX, -10.0004, -10.0},
        {"npx half away from zero", &CCommand::setMyNPX, &CCommand::getMyNPX, -2.5625, -2.563},
        {"xDist below", &CCommand::setMyXDist, &CCommand::getMyXDist, -25.0, -20.0},
        {"xDist above", &CCommand::setMyXDist, &CCommand::getMyXDist, 20.5, 20.0},
        {"xDist rounded", &CCommand::setMyXDist, &CCommand::getMyXDist, 3.0004, 3.0},
        {"ffx rounded, not held", &CCommand::setMyFFX, &CCommand::getMyFFX, 1234.5678, 1234.568},
        {"ffy rounded", &CCommand::setMyFFY, &CCommand::getMyFFY, -0.0625, -0.063},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RcCommandPtr command = makeCommand(USP::eSew);
        ((*command).*c.set)(c.value);
        // Thousandths mostly have no exact binary form, hence a tolerance; 1e-9 is still far too
        // small to hide a value rounded the wrong way.
        EXPECT_NEAR(((*command).*c.get)(), c.stored, 1e-9);
    }
}

TEST(CCommand, CloneTakesEveryValueButTheAngleAndCopiesTheProperties)
{
    // The values differ from those of a new command, such as a run count of 3 against 1 and a
    // tension of 3.5 against -1, so a field the clone forgets shows up. They are also exact binary
    // fractions, which lets the checks below compare with EXPECT_EQ.
    RcCommandPtr source = makeCommand(USP::eStopSkipMove, 2.5, -1.25, 0.75, -4.5, 4.5, -0.5);
    source->setMyOrientationAngle(30.0);
    source->setMyRunCount(3);
    source->setMyBalanceX(0.25f);
    source->setMyBalanceY(-0.5f);
    source->setMyBreakAtEnd(2);
    source->setMyIsTemporaryBreakAtEnd(true);
    source->setMyIsConcatenationStitch(true);
    source->setMyIsConnectingStitch(true);
    source->setMyIsSecuringStitch(true);
    source->setMyThreadTension(3.5f);
    PARI::ParameterPtr tension = usptest::makeParameter(14, 2.0f);
    ASSERT_TRUE(source->addProperty(tension));

    RcCommandPtr copy = CCommand::clone(source.get());
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->getRefCount(), 1);
    // The source holds 30, but the clone starts at 0: the angle is the one value left behind.
    EXPECT_EQ(copy->getMyOrientationAngle(), 0.0);
    EXPECT_EQ(copy->getMyType(), USP::eStopSkipMove);
    EXPECT_EQ(copy->getMyNPX(), 2.5);
    EXPECT_EQ(copy->getMyXDist(), -1.25);
    EXPECT_EQ(copy->getMyFFY(), 0.75);
    EXPECT_EQ(copy->getMyFFX(), -0.5);
    EXPECT_EQ(copy->getMyLowerBoundX(), -4.5);
    EXPECT_EQ(copy->getMyUpperBoundX(), 4.5);
    EXPECT_EQ(copy->getMyRunCount(), 3);
    EXPECT_EQ(copy->getMyBalanceX(), 0.25f);
    EXPECT_EQ(copy->getMyBalanceY(), -0.5f);
    EXPECT_EQ(copy->getMyBreakAtEnd(), 2);
    EXPECT_TRUE(copy->getMyIsTemporaryBreakAtEnd());
    EXPECT_TRUE(copy->getMyIsConcatenationStitch());
    EXPECT_TRUE(copy->getMyIsConnectingStitch());
    EXPECT_TRUE(copy->getMyIsSecuringStitch());
    EXPECT_EQ(copy->getMyThreadTension(), 3.5f);

    // The copy's property is a parameter of its own: replacing the source's leaves it.
    ASSERT_TRUE(copy->hasProperty(14));
    EXPECT_NE(copy->getProperty(14).get(), tension.get());
    ASSERT_TRUE(source->addProperty(usptest::makeParameter(14, 7.0f)));
    ASSERT_FALSE(copy->getProperty(14).isNull());
    EXPECT_EQ(copy->getProperty(14).get()->getId(), 14);
    EXPECT_NE(copy->getProperty(14).get(), source->getProperty(14).get());
    // An empty parameter is refused with false.
    EXPECT_FALSE(source->addProperty(PARI::ParameterPtr()));
}

TEST(CCommand, IncrementValuesSumsDistancesAndFeedsAndTakesPositionAndType)
{
    // The two npx values tell taking from adding: 2 and 3 have to give 3, not 5. The distances add
    // up to 2, the feeds to 0.75 each and the balance to 0.75.
    RcCommandPtr own = makeCommand(USP::eSew, 2.0, 1.0, 0.5, -10, 10, 0.5);
    own->setMyBalanceX(0.5f);
    RcCommandPtr other = makeCommand(USP::eMove, 3.0, 1.0, 0.25, -10, 10, 0.25);
    other->setMyBalanceX(0.25f);
    own->incrementValues(other);
    EXPECT_EQ(own->getMyNPX(), 3.0);
    EXPECT_EQ(own->getMyXDist(), 2.0);
    EXPECT_EQ(own->getMyFFX(), 0.75);
    EXPECT_EQ(own->getMyFFY(), 0.75);
    EXPECT_EQ(own->getMyBalanceX(), 0.75f);
    EXPECT_EQ(own->getMyType(), USP::eMove);

    // An empty pointer is accepted and leaves the command as it was.
    own->incrementValues(RcCommandPtr());
    EXPECT_EQ(own->getMyNPX(), 3.0);
}

TEST(CCommand, IncrementValuesMergesTheBreakValue)
{
    struct Case {
        std::int32_t own;
        bool ownFlag;
        std::int32_t other;
        bool otherFlag;
        std::int32_t merged;
        bool mergedFlag;
    };
    // A break value of 0 counts as none, so 0 with 2 gives 2 and 2 with 0 stays 2. When both are
    // set, the own 1 stays against 3. The flag is set when just one side has it; in the first row
    // both have it and the result is false, which a plain "or" would get wrong.
    const Case cases[] = {{0, true, 2, true, 2, false},
                          {1, false, 3, true, 1, true},
                          {1, true, 3, false, 1, true},
                          {2, false, 0, false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << " + " << c.other);
        RcCommandPtr own = makeCommand(USP::eSew);
        own->setMyBreakAtEnd(c.own);
        own->setMyIsTemporaryBreakAtEnd(c.ownFlag);
        RcCommandPtr other = makeCommand(USP::eSew);
        other->setMyBreakAtEnd(c.other);
        other->setMyIsTemporaryBreakAtEnd(c.otherFlag);
        own->incrementValues(other);
        EXPECT_EQ(own->getMyBreakAtEnd(), c.merged);
        EXPECT_EQ(own->getMyIsTemporaryBreakAtEnd(), c.mergedFlag);
    }
}

TEST(CCommand, NamesEveryType)
{
    struct Case {
        std::int32_t type;
        const char* name;
    };
    // Construction takes types above zero without an upper limit, so unknown ones need a name too.
    // 12, right after the last named type, and 1000 share the general invalid name, while 999 has
    // one of its own. A new type numbered 12 would need its row changed here.
    const Case cases[] = {{1, "eCombinationOrigin"},
                          {2, "ePatternOrigin"},
                          {3, "eSegmentOrigin"},
                          {4, "eSew"},
                          {5, "eMove"},
                          {6, "eStartSkip"},
                          {7, "eStopSkip"},
                          {8, "eStopSkipMove"},
                          {9, "eSewOrigin"},
                          {10, "eSewDualLayered"},
                          {11, "eMoveDualLayered"},
                          {999, "eAlsoInvalidCommandType"},
                          {12, "eInvalidCommandType"},
                          {1000, "eInvalidCommandType"}};
    for (const Case& c : cases) {
        std::string name;
        makeCommand(c.type)->getTypeName(name);
        EXPECT_EQ(name, c.name) << c.type;
    }
}

TEST(CCommandList, CopyClonesEveryCommand)
{
    USP::CCommandList list;
    // An empty list answers with empty pointers at both ends.
    EXPECT_TRUE(list.front().isNull());
    EXPECT_TRUE(list.back().isNull());
    list.append(makeCommand(USP::eSew, 1.0, 0.5));
    list.append(makeCommand(USP::eMove, 2.0, 1.0));
    USP::CCommandList copy(list);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(copy.front().get(), list.front().get());
    EXPECT_EQ(copy.back()->getMyType(), USP::eMove);
    // If the copy shared its commands, this write would also turn the source's 1.0 into -3.0.
    copy.front()->setMyNPX(-3.0);
    EXPECT_EQ(list.front()->getMyNPX(), 1.0);
    EXPECT_EQ(copy.front()->getMyNPX(), -3.0);

    USP::CCommandList assigned;
    // The target already holds a command, so a size of 2 after the assignment shows that the old
    // content is replaced; appending would give 3.
    assigned.append(makeCommand(USP::eStartSkip));
    assigned = list;
    ASSERT_EQ(assigned.size(), 2u);
    EXPECT_EQ(assigned.at(1)->getMyNPX(), 2.0);
    EXPECT_NE(assigned.at(1).get(), list.at(1).get());
    // Index 2 is one past the end and gives an empty pointer; unlike std::vector::at, nothing is
    // thrown.
    EXPECT_TRUE(assigned.at(2).isNull());
    assigned.clear();
    EXPECT_TRUE(assigned.empty());
}

} // namespace
