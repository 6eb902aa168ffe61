// The condition script commands against a double of the condition checks, and the limit commands:
// item lookups that fail on unknown names, waits that end only on their own item or set, the
// assert that withdraws itself whatever its end, and limits held for a nested command's run.
#include "machine/CCVI/CCmdCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CCmdCCVCheckConditionSet.h"
#include "machine/CCVI/CCmdCCVConditionItemIsFulfilled.h"
#include "machine/CCVI/CCmdCCVIsConditionItemObserved.h"
#include "machine/CCVI/CCmdCCVLimit.h"
#include "machine/CCVI/CCmdCCVLimitToVariable.h"
#include "machine/CCVI/CCmdCCVWaitOnUserConfirmation.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/CMsgCCVLimit.h"

#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The condition checks' side: records "check <set>", "assert <set>" and "ignore <set>", and sends
// the results and cancels a test asks for.
class ConditionChecksDouble : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                              public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetReceiver,
                              public CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetReceiver {
public:
    void onMsgCCVCheckConditionSet(CCVI::CMsgCCVCheckConditionSet* message) override
    {
        add("check " + message->getConditionName());
    }
    void onMsgCCVCheckAndAssertConditionSet(CCVI::CMsgCCVCheckAndAssertConditionSet* message) override
    {
        add("assert " + message->getConditionName());
    }
    void onMsgCCVIgnoreConditionSet(CCVI::CMsgCCVIgnoreConditionSet* message) override
    {
        add("ignore " + message->getConditionName());
    }
    // Returns the requests recorded since the last call and empties the record, so each
    // expectation covers only what its own step caused.
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_requests, {});
    }

    CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender results;
    CCVI::CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledSender cancels;
    CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender confirms;
    CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender itemCancels;
    CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender states;
    // One sender is one party to the limits: a second send for the same name and kind replaces the
    // first bound instead of competing with it.
    CCVI::CMsgCCVLimit::CMsgCCVLimitSender limits;

private:
    void add(const std::string& request)
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    // Guards m_requests, which the message handlers fill while the test body takes from it.
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

// Runs the commands against the double instead of real condition checks. The double lives on the
// machine thread, and the tests send its messages through onMachine; the commands' outcomes are
// read from recording callbacks as words such as "ok" and "failed".
class CcviConditionCommands : public axistest::AxisCommandSession {
protected:
    void SetUp() override
    {
        axistest::AxisCommandSession::SetUp();
        // The limit test names CCmdWait in its attribute text as the nested command, so the
        // factory must be able to create it by class name.
        CMDI::ICmdFactory::getInstance()->registerCreator(CMDI::CCmdWait::kClassName,
                                                          &CMDI::cmdCreatorOf<CMDI::CCmdWait>);
        ASSERT_TRUE(runOn(machineThread, [this] { checks = std::make_unique<ConditionChecksDouble>(); }));
    }
    void TearDown() override
    {
        // Destroyed on the thread it was built on, and before the base class takes the session
        // down.
        ASSERT_TRUE(runOn(machineThread, [this] { checks.reset(); }));
        axistest::AxisCommandSession::TearDown();
    }
    std::vector<std::string> words(const cmditest::RecordingCallback& callback) { return callback.words(); }

    std::unique_ptr<ConditionChecksDouble> checks;
};

using Words = std::vector<std::string>;

// Covers both item commands in one table. A name of no item and an item in the wrong state both
// end in "failed", so the trace text is what tells the two apart.
TEST_F(CcviConditionCommands, ItemCommandsAnswerAtOnceAndRefuseNamesOfNoItem)
{
    // Reports FeedDogRaised as not fulfilled, which the "F" case for that item relies on;
    // AttachLargeHoop gets no report on purpose.
    onMachine([this] { checks->states.send(CCVI::eFeedDogRaised, false, false); });
    struct Case {
        const char* command; // 'F' is fulfilled, 'O' is observed
        const char* item;
        const char* outcome;
        bool invalidName;
    };
    // "UNDEFINED" is in the name table, yet its lookup gives 0 just as an empty name does, so it
    // is refused. "feeddograised" differs from a real name only in letter case, which the lookup
    // compares exactly.
    const Case cases[] = {
        {"F", "UNDEFINED", "failed", true},      {"F", "", "failed", true},
        {"O", "UNDEFINED", "failed", true},      {"O", "feeddograised", "failed", true},
        {"F", "AttachLargeHoop", "ok", false}, // nobody reported it: fulfilled
        {"F", "FeedDogRaised", "failed", false}, {"O", "AttachLargeHoop", "failed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.item);
        // Clears what the earlier cases traced; otherwise their error text would be found again in
        // the cases that expect none.
        capture.take();
        const std::string attributes = std::string("<ConditionItemName>\"") + c.item + "\"</ConditionItemName>";
        cmditest::RecordingCallback& outcome = c.command[0] == 'F'
                                                   ? start<CCVI::CCmdCCVConditionItemIsFulfilled>(attributes)
                                                   : start<CCVI::CCmdCCVIsConditionItemObserved>(attributes);
        ASSERT_TRUE(outcome.waitForCount(1));
        EXPECT_EQ(words(outcome), (Words{c.outcome}));
        // Compares in both directions: the text must appear for a bad name and must be absent for
        // a valid item that merely fails.
        EXPECT_EQ(capture.text().find("Invalid ConditionItemName!") != std::string::npos, c.invalidName);
    }
    CCVI::CMsgCCVConditionItemStateChanged::setConditionItemObserved(CCVI::eAttachLargeHoop, true);
    cmditest::RecordingCallback& observed =
        start<CCVI::CCmdCCVIsConditionItemObserved>("<ConditionItemName>\"AttachLargeHoop\"</ConditionItemName>");
    ASSERT_TRUE(observed.waitForCount(1));
    EXPECT_EQ(words(observed), (Words{"ok"}));
    // The observed mark is set through a static function and belongs to no object of this test, so
    // it is put back by hand for the tests that follow.
    CCVI::CMsgCCVConditionItemStateChanged::setConditionItemObserved(CCVI::eAttachLargeHoop, false);
}

// Runs one command object twice, with answers for another item, for its own item and between the
// runs, to show that only its own item's answer during a run counts.
TEST_F(CcviConditionCommands, WaitingForTheUserEndsOnlyOnItsOwnItem)
{
    // Prepared apart from running, because the same object is run again below with a new callback.
    auto& command =
        prepare<CCVI::CCmdCCVWaitOnUserConfirmation>("<ConditionItemName>\"CutToolsClearance\"</ConditionItemName>");
    cmditest::RecordingCallback& confirmed = run(command);
    onMachine([this] { checks->confirms.send(CCVI::ePaintToolsClearance); });
    onMachine([this] { checks->itemCancels.send(CCVI::ePaintToolsClearance); });
    // Neither the confirmation nor the cancellation of PaintToolsClearance may end the wait for
    // CutToolsClearance.
    EXPECT_TRUE(words(confirmed).empty());
    onMachine([this] { checks->confirms.send(CCVI::eCutToolsClearance); });
    ASSERT_TRUE(confirmed.waitForCount(1));
    EXPECT_EQ(words(confirmed), (Words{"ok"}));
    // Answers while the command does not run change nothing; a cancel of a new run fails it.
    onMachine([this] { checks->itemCancels.send(CCVI::eCutToolsClearance); });
    EXPECT_EQ(words(confirmed), (Words{"ok"}));
    // The cancellation sent between the runs must not carry over; this run fails only on the one
    // sent after it has started.
    cmditest::RecordingCallback& cancelled = run(command);
    onMachine([this] { checks->itemCancels.send(CCVI::eCutToolsClearance); });
    ASSERT_TRUE(cancelled.waitForCount(1));
    EXPECT_EQ(words(cancelled), (Words{"failed"}));
}

// Has two checks wait at the same time and answers them in the reverse order, so a command that
// took any result as its own would end too early.
TEST_F(CcviConditionCommands, ACheckEndsOnlyOnTheResultOfItsOwnSet)
{
    auto& first = prepare<CCVI::CCmdCCVCheckConditionSet>("<ConditionSetName>\"USC_Default\"</ConditionSetName>");
    cmditest::RecordingCallback& a = run(first);
    cmditest::RecordingCallback& b =
        start<CCVI::CCmdCCVCheckConditionSet>("<ConditionSetName>\"UMS\"</ConditionSetName><Query>1 </Query>");
    // Both requests must have gone out, in order, before any result is sent.
    EXPECT_EQ(checks->take(), (Words{"check USC_Default", "check UMS"}));
    onMachine([this] { checks->results.send(std::string("UMS"), false); });
    ASSERT_TRUE(b.waitForCount(1));
    EXPECT_EQ(words(b), (Words{"failed"}));
    // The failed result of UMS ended only the second command; the first still waits for
    // USC_Default.
    EXPECT_TRUE(words(a).empty());
    onMachine([this] { checks->results.send(std::string("USC_Default"), true); });
    ASSERT_TRUE(a.waitForCount(1));
    EXPECT_EQ(words(a), (Words{"ok"}));
    // A result for the set while the command does not run changes nothing; the next run asks again.
    onMachine([this] { checks->results.send(std::string("USC_Default"), false); });
    EXPECT_EQ(words(a), (Words{"ok"}));
    cmditest::RecordingCallback& again = run(first);
    // A new run sends a new request and stays open: the false result that came between the runs is
    // not used as its answer.
    EXPECT_EQ(checks->take(), (Words{"check USC_Default"}));
    EXPECT_TRUE(words(again).empty());
}

// Drives the check-and-assert command to each of its ends (wanted result, zero time-out, elapsed
// time, user cancel) and expects the same pair of requests every time.
TEST_F(CcviConditionCommands, AnAssertWaitsForItsResultAndAlwaysWithdrawsItself)
{
    struct Case {
        const char* name;
        const char* attributes;
        // Sent one after the other once the command has started; the set name may be a foreign
        // one.
        std::vector<std::pair<std::string, bool>> results; // set, ok
        bool cancel;
        std::uint32_t advance;
        Words outcome;
    };
    // In the first case the wanted result is false: S true is not the wanted one, T false is
    // another set's, and S false ends the command with "ok". In the time-out case S false is not
    // wanted either, so the 500 ms end it. The cases with TimeoutMs -1 advance no time, which
    // leaves a result or a cancel to end them.
    const Case cases[] = {
        {"Result false ignores fulfilled results",
         "<TimeoutMs>-1 </TimeoutMs><Result>0 </Result>",
         {{"S", true}, {"T", false}, {"S", false}},
         false,
         0,
         {"ok"}},
        {"TimeoutMs 0 fails even when fulfilled",
         "<TimeoutMs>0 </TimeoutMs><Result>1 </Result>",
         {{"S", true}},
         false,
         0,
         {"failed"}},
        {"time-out", "<TimeoutMs>500 </TimeoutMs><Result>1 </Result>", {{"S", false}}, false, 500, {"failed"}},
        {"user cancel", "<TimeoutMs>-1 </TimeoutMs><Result>1 </Result>", {}, true, 0, {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmditest::RecordingCallback& outcome = start<CCVI::CCmdCCVCheckAndAssertConditionSet>(
            std::string("<ConditionSetName>\"S\"</ConditionSetName>") + c.attributes);
        for (const auto& [set, ok] : c.results) {
            // The init captures copy the pair's parts, because C++17 does not let a lambda capture
            // structured bindings directly.
            onMachine([&, set = set, ok = ok] { checks->results.send(set, ok); });
        }
        if (c.cancel) {
            // Set T's cancel goes first, to prove that the command compares the set before it
            // gives up.
            onMachine([this] { checks->cancels.send(std::string("T")); });
            EXPECT_TRUE(words(outcome).empty()) << "another set's cancel";
            onMachine([this] { checks->cancels.send(std::string("S")); });
        }
        advanceMs(c.advance);
        ASSERT_TRUE(outcome.waitForCount(1));
        EXPECT_EQ(words(outcome), c.outcome);
        // However the command ended, exactly one ignore follows the assert, so no watch stays
        // behind. Taking the requests here also gives the next case an empty record.
        EXPECT_EQ(checks->take(), (Words{"assert S", "ignore S"}));
    }
}

TEST_F(CcviConditionCommands, ALimitHoldsWhileItsNestedCommandRuns)
{
    // Without a nested command nothing is asked for.
    cmditest::RecordingCallback& bare =
        start<CCVI::CCmdCCVLimit>("<Name>\"Speed\"</Name><Value>600.0 </Value><Max>1 </Max>");
    ASSERT_TRUE(bare.waitForCount(1));
    EXPECT_EQ(words(bare), (Words{"ok"}));
    // No entry at all, not merely an unlimited one: a bound that was set and withdrawn would also
    // read DBL_MAX. The count covers every name in the process, so it relies on other tests
    // withdrawing their limits.
    EXPECT_EQ(CCVI::CMsgCCVLimit::getEntryCount(), 0U);
    EXPECT_EQ(CCVI::CMsgCCVLimit::getLimit("Speed", true), DBL_MAX);

    cmditest::RecordingCallback& held =
        start<CCVI::CCmdCCVLimit>("<Name>\"Speed\"</Name><Value>600.0 </Value><Max>1 </Max>"
                                  "<CommandLimit v=\"CCmdWait\"><TimeoutMs>200 </TimeoutMs></CommandLimit>");
    // No time has been advanced yet, so the nested wait is still running and its bound of 600 must
    // be in force.
    EXPECT_EQ(CCVI::CMsgCCVLimit::getLimitAsLong("Speed", true), 600);
    // Exactly the nested wait's TimeoutMs, which ends it and with it the outer command.
    advanceMs(200);
    ASSERT_TRUE(held.waitForCount(1));
    EXPECT_EQ(words(held), (Words{"ok"}));
    EXPECT_EQ(CCVI::CMsgCCVLimit::getLimit("Speed", true), DBL_MAX) << "withdrawn at the nested command's end";
}

TEST_F(CcviConditionCommands, APermanentLimitVariableFollowsItsKindUntilTerminated)
{
    // The limit exists before the command runs, so the variable must take its first value from the
    // current limit and not from a later change.
    onMachine([this] { checks->limits.send("Speed", 800.0, true, true); });
    auto& command = prepare<CCVI::CCmdCCVLimitToVariable>(
        "<Name>\"Speed\"</Name><Variable>\"v_Speed\"</Variable><Max>1 </Max><Permanent>1 </Permanent>");
    cmditest::RecordingCallback& outcome = run(command);
    // The command reports its end at once, yet being permanent it goes on updating the variable,
    // as the next steps show.
    ASSERT_TRUE(outcome.waitForCount(1));
    EXPECT_EQ(words(outcome), (Words{"ok"}));
    EXPECT_EQ(variable("v_Speed"), 800.0);
    // The same party asks again, so 500 replaces its 800 and the effective maximum changes.
    onMachine([this] { checks->limits.send("Speed", 500.0, true, true); });
    EXPECT_EQ(variable("v_Speed"), 500.0);
    // Asks for a minimum of 100. Receivers are registered by name and not by kind, so this change
    // reaches the command as well, which has to tell it from a maximum.
    onMachine([this] { checks->limits.send("Speed", 100.0, true, false); });
    EXPECT_EQ(variable("v_Speed"), 500.0) << "a change of the minimum";
    ASSERT_TRUE(runOn(sessionThread, [&] { command.terminate(); }));
    // This is a real change of the maximum, from 500 to 400, so an unchanged variable shows that
    // the command has stopped listening.
    onMachine([this] { checks->limits.send("Speed", 400.0, true, true); });
    EXPECT_EQ(variable("v_Speed"), 500.0) << "no longer registered";
    // The limits belong to the whole process and this sender's class does not withdraw them on
    // destruction, so both kinds are withdrawn here. The value 0.0 plays no part in a withdrawal.
    onMachine([this] { checks->limits.send("Speed", 0.0, false, true); });
    onMachine([this] { checks->limits.send("Speed", 0.0, false, false); });
}

} // namespace
