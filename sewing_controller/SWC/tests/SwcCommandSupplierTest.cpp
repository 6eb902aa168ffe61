// The regular command generator and its three strategies: history preparation and bookkeeping,
// regular sewing, a back-stepping walk over the whole history and back, the updates after a
// parameter change, and the accumulated length.
#include "sewing_controller/SWC/tests/SwcSupplierTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/SwcTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace swcsupplytest {
namespace {

using Log = std::vector<std::string>;

// Commands of npx, ffy and ffx k, k and k/10 for k = 1 to n, in the order the processor lists them.
std::vector<USP::RcCommandPtr> numberedCommands(int n)
{
    // For n = 3 the list holds npx 1, 2, 3 with ffx 0.1, 0.2, 0.3. After preparation the command
    // numbered n is the newest entry, so a command's number also tells its place in the history.
    std::vector<USP::RcCommandPtr> commands;
    for (int k = 1; k <= n; ++k) {
        commands.push_back(command(kSew, k, 0.0, k, k / 10.0));
    }
    return commands;
}

// Reads the history from front to back, that is from newest to oldest. The tests give their
// commands different npx values, which lets this number identify an entry even though the history
// holds clones.
std::vector<double> historyNeedlePositions(const SWC::CSwcCommandSupplier& generator)
{
    std::vector<double> positions;
    for (const USP::RcCommandPtr& entry : generator.getHistory()) {
        positions.push_back(entry->getMyNPX());
    }
    return positions;
}

// Ties the generator's numeric constants to the parameter dictionary, so a renumbered entry shows
// up here and not as a publication under the wrong id.
TEST(SwcSupplierIds, TheGeneratorsReadAndPublishTheDictionaryIds)
{
    struct Case {
        std::uint16_t id;
        const char* name;
    };
    const Case cases[] = {{SWC::supplier::kSewBackStepping, "SEW_BACK_STEPPING"},
                          {SWC::supplier::kSewBackSteppingMode, "SEW_BACK_STEPPING_MODE"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(PARI::CParamInfo::getName(static_cast<std::int16_t>(c.id)), c.name);
    }
}

TEST_F(SupplierFixture, TheConstructorsPublicationReachesNobodyAndRegularAgainPublishesNothing)
{
    // The fixture set the callback after the constructor had made regular sewing current.
    EXPECT_TRUE(regular->isRegularSewing());
    EXPECT_EQ(regular->getGeneratorKind(), 1);
    // Regular sewing is already current, so starting it again is no change of strategy and must
    // not be announced; the rewind is silent as well.
    regular->startRegularSewing();
    regular->rewind(7);
    // take() returns everything logged since the callback was set, so this one check covers the
    // constructor and both calls above.
    EXPECT_EQ(callback.take(), Log{});
}

TEST_F(SupplierFixture, PreparationPutsEachListEntryInFrontSoTheListsLastIsNewest)
{
    // The processor lists its history newest first; putting each entry in front reverses it.
    // Kept as the machine did it (see NOTE 1 of the generator).
    prepareWith(numberedCommands(3));
    EXPECT_EQ(historyNeedlePositions(*regular), (std::vector<double>{3.0, 2.0, 1.0}));
    ASSERT_EQ(processor.historyRequests.size(), 1u);
    // The request carries the history capacity of 20 followed by the position; -1 in all three
    // places names no particular position.
    EXPECT_EQ(processor.historyRequests[0], (std::vector<std::int32_t>{20, -1, -1, -1}));
    // Each entry is a clone: the processor's commands are not shared with the history.
    EXPECT_NE(regular->getHistory().front().get(), processor.historyList.back().get());
    // Preparation also sets the walk back to the front of the history, the place from which
    // back-stepping starts.
    EXPECT_TRUE(regular->getCurrentStrategy()->isHistoryPositionAtNewest());
}

TEST_F(SupplierFixture, WithoutAListTheCapacitysDummyStitchesFillTheHistory)
{
    struct Case {
        const char* what;
        bool withRange;
        double lower, upper;
    };
    const Case cases[] = {{"no machine range", false, -10000.0, 10000.0}, {"machine range 4.5", true, -4.5, 4.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a machine range set by one case cannot reach another.
        processor.controlInputs.clear();
        if (c.withRange) {
            // The arguments after the id are value, minimum and maximum. The minimum and maximum
            // become the bounds of each dummy stitch; without this parameter the bounds are -10000
            // and 10000.
            processor.controlInputs[196] = swctest::makeParameter(196, 0.0f, -4.5f, 4.5f);
        }
        // The processor now reports that it has no list, which is what makes the generator fill in
        // its own stitches.
        processor.historyAnswer = false;
        regular->clearHistory();
        regular->prepareCommandList(-1, -1, -1);
        const USP::CCommandList& history = regular->getHistory();
        // Stops the test when the count is wrong, since the entries are read by index further
        // down.
        ASSERT_EQ(history.size(), 20u);
        for (const USP::RcCommandPtr& entry : history) {
            EXPECT_EQ(entry->getMyType(), kSew);
            EXPECT_DOUBLE_EQ(entry->getMyNPX(), 0.0);
            EXPECT_DOUBLE_EQ(entry->getMyFFY(), 2.5);
            EXPECT_DOUBLE_EQ(entry->getMyFFX(), 0.0);
            EXPECT_DOUBLE_EQ(entry->getMyLowerBoundX(), c.lower);
            EXPECT_DOUBLE_EQ(entry->getMyUpperBoundX(), c.upper);
        }
        // The dummies are separate objects; one command shared by several places would let a
        // change to one entry alter the others.
        EXPECT_NE(history.at(0).get(), history.at(1).get());
    }
}

TEST_F(SupplierFixture, PreparationAsksForThePositionGivenOrWhereTheProcessorStands)
{
    ScriptedPosition position;
    position.numbers[0] = 2;
    position.numbers[1] = 0;
    position.numbers[2] = 5;
    // The processor outlives this local object, so the pointer is set back to null before the test
    // ends.
    processor.position = &position;
    processor.historyList = numberedCommands(2);
    regular->prepareAtCurrentPosition();
    regular->restartAtPattern(3);
    regular->clearHistory();
    // Goes by the empty history alone and asks with -1 in all places, although the processor does
    // have a position at this moment.
    regular->prepareIfHistoryEmpty();
    regular->prepareIfHistoryEmpty(); // the history is no longer empty: not asked again
    // Four preparing calls ran, but three requests are expected: 2, 0, 5 from the current
    // position, pattern 3 with the lower levels open, and the one made for the empty history.
    const std::vector<std::vector<std::int32_t>> expected = {{20, 2, 0, 5}, {20, 3, -1, -1}, {20, -1, -1, -1}};
    EXPECT_EQ(processor.historyRequests, expected);
    processor.position = nullptr;
    // Without a position object the generator falls back to -1 for each index.
    regular->prepareAtCurrentPosition();
    EXPECT_EQ(processor.historyRequests.back(), (std::vector<std::int32_t>{20, -1, -1, -1}));
}

TEST_F(SupplierFixture, TheHistoryWalkStepsWrapsAndReachesTheEnd)
{
    prepareWith(numberedCommands(3)); // index 0, 1, 2 = npx 3, 2, 1; 3 is the end
    SWC::ISwcCmdSupplierStrategy* walk = regular->getBackSteppingActiveStrategy();
    // Wrap and stay correspond to the true or false handed to stepToOlder() and stepToNewer().
    enum EStep { eOlderWrap, eOlderStay, eNewerWrap, eNewerStay, eOlderToEnd };
    struct Case {
        const char* what;
        std::int32_t from;
        EStep step;
        // The two directions answer differently at their limits: staying on the oldest entry still
        // answers true, staying on the newest answers false. The walk until the end answers false
        // once it stands at index 3, even when this very step took it there.
        bool answer;
        std::int32_t to;
    };
    const Case cases[] = {
        {"older", 0, eOlderWrap, true, 1},
        {"older past the oldest, wrapping", 2, eOlderWrap, true, 0},
        {"older past the oldest, staying", 2, eOlderStay, true, 2},
        {"older from the end", 3, eOlderStay, true, 0},
        {"newer", 2, eNewerStay, true, 1},
        {"newer past the newest, wrapping", 0, eNewerWrap, true, 2},
        {"newer past the newest, staying", 0, eNewerStay, false, 0},
        {"newer from the end", 3, eNewerStay, true, 2},
        {"older until the end", 1, eOlderToEnd, true, 2},
        {"older until the end, reaching it", 2, eOlderToEnd, false, 3},
        {"older until the end, at the end", 3, eOlderToEnd, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The start is set anew for each row, so the rows do not depend on one another.
        walk->setHistoryPosition(c.from);
        bool answer = false;
        switch (c.step) {
        case eOlderWrap:
            answer = walk->stepToOlder(true);
            break;
        case eOlderStay:
            answer = walk->stepToOlder(false);
            break;
        case eNewerWrap:
            answer = walk->stepToNewer(true);
            break;
        case eNewerStay:
            answer = walk->stepToNewer(false);
            break;
        case eOlderToEnd:
            answer = walk->stepToOlderUntilEnd();
            break;
        }
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(walk->getHistoryPosition(), c.to);
    }
    std::int32_t index = -1;
    walk->setHistoryPosition(1);
    // The answer tells whether the walk is at the end, not whether an entry was found. The index
    // is filled in both cases: 1 for an entry, and 3, the size of the history, for the end.
    EXPECT_FALSE(walk->findHistoryIndex(index));
    EXPECT_EQ(index, 1);
    walk->setHistoryPosition(3);
    EXPECT_TRUE(walk->findHistoryIndex(index));
    EXPECT_EQ(index, 3);

    // An empty history has nowhere to go.
    regular->clearHistory();
    // With no entries even a wrapping step fails, and the walk counts as being at the end.
    EXPECT_FALSE(walk->stepToOlder(true));
    EXPECT_FALSE(walk->stepToNewer(true));
    EXPECT_TRUE(walk->isHistoryPositionAtEnd());
}

TEST_F(SupplierFixture, TheTwentyFirstEntryDropsTheOldestAndTheMoveCountFollows)
{
    std::vector<USP::RcCommandPtr> commands = numberedCommands(20);
    // Preparation reverses the list, so its first command becomes the last history entry and the
    // first to be dropped. Making it a move lets the move count show the drop.
    commands.front() = command(kMove, 1.0, 0.0, 1.0, 0.0); // ends up the oldest entry
    prepareWith(commands);
    SWC::ISwcCmdSupplierStrategy* strategy = regular->getRegularSewingStrategy();
    EXPECT_EQ(SWC::ISwcCmdSupplierStrategy::getNumberOfMovesInHistory(), 1);

    // Entry 21 pushes out the move with npx 1. The size stays at 20, the oldest is now npx 2, and
    // the move count falls from 1 to 0.
    strategy->addToHistory(command(kSew, 21.0, 0.0, 1.0, 0.0));
    EXPECT_EQ(regular->getHistory().size(), 20u);
    EXPECT_DOUBLE_EQ(regular->getHistory().front()->getMyNPX(), 21.0);
    EXPECT_DOUBLE_EQ(regular->getHistory().back()->getMyNPX(), 2.0);
    EXPECT_EQ(SWC::ISwcCmdSupplierStrategy::getNumberOfMovesInHistory(), 0);

    // This time a sewing stitch leaves and a move enters, so the count rises to 1 at an unchanged
    // size.
    strategy->addToHistory(command(kMove, 22.0, 0.0, 1.0, 0.0));
    EXPECT_EQ(regular->getHistory().size(), 20u);
    EXPECT_EQ(SWC::ISwcCmdSupplierStrategy::getNumberOfMovesInHistory(), 1);

    // A smaller capacity is kept from the next entry on, one entry dropped per entry added.
    regular->setMaxHistorySize(5);
    strategy->addToHistory(command(kSew, 23.0, 0.0, 1.0, 0.0));
    // With a capacity of 5 the 20 entries are not cut down: one enters, one leaves, and the size
    // remains 20. The new limit is reached only after the history has been cleared, when 7
    // additions leave 5 entries.
    EXPECT_EQ(regular->getHistory().size(), 20u);
    regular->clearHistory();
    for (int i = 0; i < 7; ++i) {
        strategy->addToHistory(command(kSew, i, 0.0, 1.0, 0.0));
    }
    EXPECT_EQ(regular->getHistory().size(), 5u);
}

TEST_F(SupplierFixture, RegularSewingRemembersAFreshCloneOfTheProcessorsCommand)
{
    const USP::RcCommandPtr fetched = command(kSew, 4.0, 0.5, 2.0, 0.0);
    // The break settings are given values so that the test can tell what the history's clone
    // resets from what the supplied command keeps.
    fetched->setMyBreakAtEnd(2);
    fetched->setMyIsTemporaryBreakAtEnd(true);
    processor.nextCommands = {fetched};

    // Nothing is asked before the history is prepared.
    EXPECT_TRUE(regular->getNextCommand(command(kSew, 0, 0, 0, 0)).isNull());
    // The call count matters as much as the null answer: a fetch at this point would use up the
    // single scripted command before the real request.
    EXPECT_EQ(processor.nextCalls, 0);

    prepareWith(numberedCommands(2));
    // A prepared history is not enough. As long as the processor reports its work as not
    // processed, the generator answers null and again fetches nothing.
    processor.processed = false;
    EXPECT_TRUE(regular->getNextCommand().isNull());
    EXPECT_EQ(processor.nextCalls, 0);

    processor.processed = true;
    const USP::RcCommandPtr supplied = regular->getNextCommand(command(kSew, 0, 0, 0, 0));
    // The caller receives the processor's own object, while the history keeps a clone whose break
    // settings are cleared.
    EXPECT_EQ(supplied.get(), fetched.get());
    EXPECT_FALSE(processor.lastNextFlag);
    const USP::RcCommandPtr newest = regular->getHistory().front();
    EXPECT_NE(newest.get(), fetched.get());
    EXPECT_DOUBLE_EQ(newest->getMyNPX(), 4.0);
    EXPECT_EQ(newest->getMyBreakAtEnd(), 0);
    EXPECT_FALSE(newest->getMyIsTemporaryBreakAtEnd());
    EXPECT_EQ(fetched->getMyBreakAtEnd(), 2); // the caller's command stays as it was
    EXPECT_EQ(regular->getHistory().size(), 3u);
}

// The regular generator with KVD_THREAD_TENSION published on a framework thread: the history
// entry takes the tension last published.
class SupplierWithPublishedTension : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        // The framework must be running first, because publishTension() sends from its timer
        // thread.
        msgitest::ManualTickFramework::SetUp();
        // The processor is put in place before getInstance() is called, so the generator never
        // meets an unset one in these tests.
        SWC::supplier::setProcessorForTests(&processor);
        regular = SWC::CSwcCommandSupplier::getInstance();
        regular->setCoordDistributorCB(&callback);
        release();
    }
    void TearDown() override
    {
        // The generator is a singleton that keeps a pointer to this fixture's callback. It is
        // destroyed before the fixture's members go away, and the next test starts with a new
        // instance and no remembered tension.
        SWC::CSwcCommandSupplier::destroyInstanceForTests();
        SWC::supplier::setProcessorForTests(nullptr);
        msgitest::ManualTickFramework::TearDown();
    }
    void publishTension(float value)
    {
        const PARI::ParameterConstPtr tension(new PARI::CParameter(300, PARI::VariantPtr(new PARI::CVariant(value))));
        ASSERT_TRUE(
            runOn(timerThread, [&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(tension); }));
        // The tests add a history entry right after this helper returns, so the published value
        // has to have arrived by then.
        drain();
    }

    ScriptedCommandProcessor processor;
    RecordingDistributorCB callback;
    SWC::CSwcCommandSupplier* regular = nullptr;
};

TEST_F(SupplierWithPublishedTension, TheNewestEntryCarriesTheLastPublishedThreadTensionNotTheCallersCommand)
{
    SWC::ISwcCmdSupplierStrategy* strategy = regular->getRegularSewingStrategy();
    const USP::RcCommandPtr fetched = command(kSew, 1.0, 0.0, 2.0, 0.0);
    // The same command is added three times in this test. Because each addition stores a clone,
    // every entry can hold its own tension; a shared object would show the latest value
    // everywhere. The -1 is what an entry carries before any tension is published.
    strategy->addToHistory(fetched);
    EXPECT_FLOAT_EQ(regular->getHistory().front()->getMyThreadTension(), -1.0f) << "nothing published yet";

    publishTension(0.75f);
    strategy->addToHistory(fetched);
    EXPECT_FLOAT_EQ(regular->getHistory().front()->getMyThreadTension(), 0.75f);
    publishTension(0.25f);
    strategy->addToHistory(fetched);
    EXPECT_FLOAT_EQ(regular->getHistory().front()->getMyThreadTension(), 0.25f);
    EXPECT_FLOAT_EQ(regular->getHistory().at(1)->getMyThreadTension(), 0.75f) << "older entries keep theirs";
    EXPECT_FLOAT_EQ(fetched->getMyThreadTension(), -1.0f) << "the caller's command stays as it was";
}

TEST_F(SupplierFixture, BackSteppingRetracesTheWholeHistoryThenRestoresItToTheNewest)
{
    // History, newest first: C (npx 3), B (npx 2), A (npx 1, a move).
    prepareWith(
        {command(kMove, 1.0, 0.0, 1.0, 0.1), command(kSew, 2.0, 0.0, 2.0, 0.2), command(kSew, 3.0, 0.0, 3.0, 0.3)});
    // The first back step fetches this command and the history keeps it as its newest entry, so it
    // comes back at the very end of restoring with npx 4.
    const USP::RcCommandPtr fresh = command(kSew, 4.0, 0.0, 4.0, 0.4);
    const USP::RcCommandPtr after = command(kSew, 5.0, 0.0, 5.0, 0.5);
    processor.nextCommands = {fresh, after};
    callback.take();

    regular->startBackSteppingActive();
    EXPECT_EQ(callback.take(), (Log{"publish 347=1", "backSteppingStarted"}));

    // Its values occur nowhere in the history, so an answer that merely returns the current
    // command cannot pass for a real step.
    const USP::RcCommandPtr current = command(kSew, 9.0, 0.0, 9.0, 0.9);
    struct Step {
        double npx, ffy, ffx;
        std::int32_t type;
    };
    // The first step fetches the processor's next stitch and supplies it with the newest's feed
    // negated; each further one supplies a stitch with the next older one's feed negated and
    // the type of the stitch after that.
    const Step back[] = {{4.0, -3.0, -0.3, kSew}, {3.0, -2.0, -0.2, kMove}, {2.0, -1.0, -0.1, kMove}};
    for (const Step& step : back) {
        SCOPED_TRACE(step.npx);
        const USP::RcCommandPtr supplied = regular->getNextCommand(current);
        EXPECT_DOUBLE_EQ(supplied->getMyNPX(), step.npx);
        EXPECT_DOUBLE_EQ(supplied->getMyFFY(), step.ffy);
        EXPECT_DOUBLE_EQ(supplied->getMyFFX(), step.ffx);
        EXPECT_EQ(supplied->getMyType(), step.type);
    }
    // Only the first step went to the processor; the others were served from the history.
    EXPECT_EQ(processor.nextCalls, 1);
    EXPECT_EQ(callback.take(), Log{});

    // Past the oldest stitch the step fails: the current command comes back unchanged and the
    // generator goes over to restoring.
    EXPECT_EQ(regular->getNextCommand(current).get(), current.get());
    EXPECT_EQ(regular->getCurrentStrategy(), regular->getBackSteppingRestoringStrategy());
    EXPECT_EQ(callback.take(), (Log{"publish 347=2", "request 319=0"}));

    // Restoring supplies the remembered stitches from the oldest to the newest, the newest once
    // more as it hands back to regular sewing.
    for (double npx : {1.0, 2.0, 3.0}) {
        EXPECT_DOUBLE_EQ(regular->getNextCommand(current)->getMyNPX(), npx);
    }
    EXPECT_EQ(callback.take(), Log{});
    // The fourth restoring call supplies the newest entry and switches to regular sewing within
    // the same call, hence the publication of 0 right after it.
    EXPECT_DOUBLE_EQ(regular->getNextCommand(current)->getMyNPX(), 4.0);
    EXPECT_TRUE(regular->isRegularSewing());
    EXPECT_EQ(callback.take(), (Log{"publish 347=0", "regularSewingStarted", "request 319=0"}));

    // The processor's second command is handed out only now, so back-stepping and restoring have
    // skipped none of its stitches.
    EXPECT_EQ(regular->getNextCommand(current).get(), after.get());
    EXPECT_EQ(regular->getNumberOfMoves(), 0); // the regular strategy does not count
}

TEST_F(SupplierFixture, StoppingBackSteppingBeforeAStepOrOnTheNewestReturnsToRegularAtOnce)
{
    prepareWith(numberedCommands(3));
    callback.take();
    regular->startBackSteppingActive();
    // No step was taken, so there is nothing to restore: the mode goes from 1 straight to 0 and 2
    // is never published. The log also lacks the regularSewingStarted call that follows a real
    // restoring.
    regular->startBackSteppingRestoring();
    EXPECT_TRUE(regular->isRegularSewing());
    EXPECT_EQ(callback.take(), (Log{"publish 347=1", "backSteppingStarted", "publish 347=0"}));

    // After two back steps away from the newest, stopping restores.
    processor.nextCommands = {command(kSew, 4.0, 0.0, 4.0, 0.4)};
    // Two steps are needed here, since stopping while still on the newest entry would return to
    // regular sewing without restoring.
    regular->startBackSteppingActive();
    regular->getNextCommand(command(kSew, 0, 0, 0, 0));
    regular->getNextCommand(command(kSew, 0, 0, 0, 0));
    callback.take();
    regular->startBackSteppingRestoring();
    EXPECT_EQ(regular->getCurrentStrategy(), regular->getBackSteppingRestoringStrategy());
    EXPECT_EQ(callback.take(), (Log{"publish 347=2", "request 319=0"}));
}

TEST_F(SupplierFixture, TheBackSteppingUpdatesNeedSewBackSteppingAndFourStitchesInTheirDirection)
{
    struct Case {
        const char* what;
        bool restoring;
        int historySize;
        std::int32_t parameterId;
        // Skipping moves the pair of answers two stitches on in the walking direction: from npx 6
        // and 5 to 4 and 3 when active, from 1 and 2 to 3 and 4 when restoring. Two skipped plus
        // two answered make four, and with three stitches neither direction answers, even without
        // skipping.
        bool skipTwo;
        // npx and ffy of the two answers; empty when the update answers nothing.
        std::vector<std::vector<double>> answers;
    };
    // History index i holds npx and ffy 6 - i (six entries) or 3 - i (three).
    const Case cases[] = {
        {"active, newest two negated", false, 6, 319, false, {{6, -6}, {5, -5}}},
        {"active, skipping two", false, 6, 319, true, {{4, -4}, {3, -3}}},
        {"active, another parameter", false, 6, 320, false, {}},
        {"active, three stitches", false, 3, 319, false, {}},
        {"restoring from the end, oldest two", true, 6, 319, false, {{1, 1}, {2, 1}}},
        {"restoring, skipping two", true, 6, 319, true, {{3, 2}, {4, 3}}},
        {"restoring, another parameter", true, 6, 2, false, {}},
        {"restoring, three stitches", true, 3, 319, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases use histories of different sizes, so what the previous one left is removed
        // first.
        regular->clearHistory();
        prepareWith(numberedCommands(c.historySize));
        SWC::ISwcCmdSupplierStrategy* strategy = regular->getBackSteppingActiveStrategy();
        if (c.restoring) {
            strategy = regular->getBackSteppingRestoringStrategy();
            // The index equal to the size lies one past the oldest entry, which is where restoring
            // begins its way back to the newest.
            strategy->setHistoryPosition(c.historySize); // at end, past the oldest
        }
        USP::CCommandList out;
        strategy->getUpdatedCommands(out, c.skipTwo, command(kSew, 0, 0, 0, 0), c.parameterId);
        // Has to stop the case on a mismatch, because the loop below reads c.answers with the
        // indices of out.
        ASSERT_EQ(out.size(), c.answers.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_DOUBLE_EQ(out.at(i)->getMyNPX(), c.answers[i][0]);
            EXPECT_DOUBLE_EQ(out.at(i)->getMyFFY(), c.answers[i][1]);
        }
    }
}

TEST_F(SupplierFixture, ARegularUpdateMakesTheProcessorsFirstCommandTheNewestEntry)
{
    prepareWith(numberedCommands(3));
    const USP::RcCommandPtr updated = command(kMove, 7.0, 0.0, 7.0, 0.0);
    // Two commands are offered and both reach the caller, but only the first enters the history.
    processor.updateList = {updated, command(kSew, 8.0, 0.0, 8.0, 0.0)};
    USP::CCommandList out;
    regular->getUpdatedCommands(out, false, command(kSew, 0, 0, 0, 0), 12);
    EXPECT_EQ(out.size(), 2u);
    // The entry is the processor's object itself, unlike additions through addToHistory(), which
    // store a clone. It replaces the newest entry, so the size stays 3, and as a move takes a
    // stitch's place the move count goes from 0 to 1.
    EXPECT_EQ(regular->getHistory().front().get(), updated.get());
    EXPECT_EQ(regular->getHistory().size(), 3u);
    EXPECT_EQ(SWC::ISwcCmdSupplierStrategy::getNumberOfMovesInHistory(), 1);
}

TEST_F(SupplierFixture, TheSewnLengthIsAddedToTheSegmentsAccumulatedLength)
{
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    regular->addAccumulatedLength(2.5f); // no link: nothing written
    EXPECT_TRUE(processor.linkWrites.empty());

    // The link now holds 10, so adding 2.5 must write the sum 12.5 and not the increment.
    processor.controlInputs[306] = swctest::makeParameter(306, 10.0f, 0.0f, 100000.0f);
    regular->addAccumulatedLength(2.5f);
    EXPECT_EQ(processor.linkWrites, (std::vector<std::string>{"306=12.500000 110 2"}));
    EXPECT_EQ(capture.text().find("failed"), std::string::npos);

    // A refused write is still recorded by the processor, so the final count of 2 consists of the
    // accepted write and this one; the call during back-stepping adds none.
    processor.acceptLinkWrites = false;
    regular->addAccumulatedLength(1.0f);
    EXPECT_NE(capture.text().find("setControlLinkValue( SEW_SEGMENT_ACCUMULATED_LENGTH )  failed  ControlLink "
                                  "returned false"),
              std::string::npos);

    // Not during back-stepping: only the regular strategy adds.
    regular->startBackSteppingActive();
    regular->addAccumulatedLength(1.0f);
    EXPECT_EQ(processor.linkWrites.size(), 2u);
}

// googletest runs suites whose names end in DeathTest before the others. The expected messages
// contain file names and line numbers, so moving one of these assertions within its source file
// means adjusting the pattern here.
TEST(SwcCommandSupplierDeathTest, TheStrategyCallbacksBaseAndANullUpdatedCommandStop)
{
    SWC::CSwcCommandSupplierCB base;
    EXPECT_DEATH(base.startBackSteppingRestoring(), "Assertion failed!.*CSwcCommandSupplierCB.cpp:35");
    EXPECT_DEATH(base.startRegularSewing(), "Assertion failed!.*CSwcCommandSupplierCB.cpp:42");
    // The block runs in a child process, so the singleton and the pointer to the local processor
    // set there do not reach the other tests. The list holds one null command, and the update
    // stops on it before it could become the newest history entry.
    EXPECT_DEATH(
        {
            ScriptedCommandProcessor processor;
            processor.updateList = {USP::RcCommandPtr()};
            SWC::supplier::setProcessorForTests(&processor);
            USP::CCommandList out;
            SWC::CSwcCommandSupplier::getInstance()->getUpdatedCommands(out, false, USP::RcCommandPtr(), 12);
        },
        "Assertion failed!.*CSwcCmdSupplierRegularSewing.cpp:114");
}

} // namespace
} // namespace swcsupplytest
