// The condition sets: the configuration's check, the requesters of an asserted set (threads, not
// senders), the user's cancel and confirmation and the sewing monitors that switch the feed-dog
// items off.
#include "machine/CCV/tests/CcvTestSupport.h"
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserCancelled.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/CMsgCCVIgnoreConditionSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include "framework/testsupport/TraceCapture.h"

namespace {

using CheckSender = CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender;
using AssertSender = CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender;
using IgnoreSender = CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender;
using CancelSender = CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender;
using ConfirmSender = CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender;
using StateSender = CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender;
using ModeSender = MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender;

// Adds to the shared fixture a look inside the message handler, for the tests that must know
// whether a set's sensors run and not just what results it sends.
class ConditionSets : public ccvtest::ConditionChecks {
protected:
    // Looks up the set's check on the checks thread through onChecks and asks its first sensor
    // only. False has three causes: no check is found for the set, the check has no sensors, or
    // the first one is inactive. So a false tells something only after the same set has answered
    // true.
    bool sensorActive(const std::string& set)
    {
        return onChecks([&] {
            CCV::CCCVMsgHandler::CCheckConditionSet* check = manager.getMsgHandler()->findCheck(set);
            return check != nullptr && !check->getSensors().empty() && check->getSensors().front()->isActive();
        });
    }
};

// Runs the reading once for each text, on the same manager. One unknown name is enough to fail the
// whole reading, even beside a known one in the same set.
TEST_F(ConditionSets, ReadingFailsOnAMissingListOrAnUnknownCondition)
{
    struct Case {
        const char* name;
        std::string text;
        bool read;
        const char* trace;
    };
    // "UNDEFINED" is refused like any other unknown name, and "feeddograised" shows that names are
    // compared with their case. The empty text stands for a list that cannot be loaded.
    const Case cases[] = {
        {"valid", ccvtest::conditionSets({{"A", {"FeedDogRaised", "False"}}}), true, nullptr},
        {"UNDEFINED", ccvtest::conditionSets({{"A", {"FeedDogRaised", "UNDEFINED"}}}), false,
         "Unknown Condition: UNDEFINED"},
        {"wrong case", ccvtest::conditionSets({{"A", {"feeddograised"}}}), false, "Unknown Condition: feeddograised"},
        {"no list", "", false, "Failed to load CCV Conditionsets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before start(), so that the traces searched below come from
        // this case's reading alone.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        setsText = c.text;
        EXPECT_EQ(start(), c.read);
        const std::string traces = capture.text();
        if (c.trace != nullptr) {
            EXPECT_NE(traces.find(c.trace), std::string::npos) << traces;
        }
        // The two failures must stay apart: with an empty text nothing was loaded, so the
        // complaint about invalid strings must be absent, while a loaded list with an unknown name
        // must give it besides the name itself.
        if (!c.read && c.text.empty()) {
            EXPECT_EQ(traces.find("invalid Condition-Strings"), std::string::npos);
        } else if (!c.read) {
            EXPECT_NE(traces.find("ConditionSets are containing invalid Condition-Strings!"), std::string::npos);
        }
        // The manager is terminated on its own thread and the flag cleared by hand, so that the
        // next case can call start() again.
        ASSERT_TRUE(runOn(checks, [this] { manager.doTerminate(); }));
        started = false;
    }
}

// Both checks get an "ok" of their own, and only the trace is limited to the first one.
TEST_F(ConditionSets, AnUnconfiguredSetIsFulfilledAndTracedOnce)
{
    ASSERT_TRUE(start());
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    sendFrom<CheckSender>(machine, std::string("Nowhere"), false);
    sendFrom<CheckSender>(machine, std::string("Nowhere"), false);
    EXPECT_EQ(resultsOf("Nowhere"), (std::vector<std::string>{"ok", "ok"}));
    const std::string traces = capture.text();
    // The second search starts one character after the first hit and uses a shorter text, so a
    // repeated trace would be found even if its ending differed.
    const std::size_t first = traces.find("Conditionset Nowhere is not configured!!!");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(traces.find("Conditionset Nowhere", first + 1), std::string::npos);
}

// Follows two facts after each step: whether the set's sensor is active, and whether the item
// counts as observed. They can differ: at the end of the second case the sensor is off while the
// item is still observed.
TEST_F(ConditionSets, RequestersAreThreadsAndKeepTheSensorsActive)
{
    ASSERT_TRUE(start());
    FwThread* other = makeThread();
    struct Step {
        char what;  // 'a' assert, 'i' ignore
        int thread; // 0 machine, 1 other
        bool active;
        bool observed;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The order of the cases matters. The first ends with the item unobserved and so leaves
    // nothing behind; the second leaves it observed, which would break the last step of the first
    // if it ran earlier and which the checks after the loop rely on.
    const Case cases[] = {
        {"two threads: the first ignore keeps the sensors",
         {{'a', 0, true, true}, {'a', 1, true, true}, {'i', 0, true, true}, {'i', 1, false, false}}},
        {"two commands on one thread are one requester",
         {{'a', 0, true, true}, {'a', 0, true, true}, {'i', 0, false, true}}},
    };
    // The second case leaves the count one higher: assert, assert, ignore on one thread activates
    // twice and deactivates once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.steps) {
            FwThread* thread = step.thread == 0 ? machine : other;
            if (step.what == 'a') {
                sendFrom<AssertSender>(thread, std::string("Tools"), false);
            } else {
                sendFrom<IgnoreSender>(thread, std::string("Tools"));
            }
            EXPECT_EQ(sensorActive("Tools"), step.active);
            EXPECT_EQ(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemObserved(CCVI::ePunchToolsClearance),
                      step.observed);
        }
    }
    // A check with no requester leaves the observation as it was.
    sendFrom<CheckSender>(machine, std::string("Tools"), false);
    EXPECT_FALSE(sensorActive("Tools"));
    EXPECT_TRUE(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemObserved(CCVI::ePunchToolsClearance));
}

// The second cancel names a different item and still adds no report, so the limit is for the set
// and not for each item.
TEST_F(ConditionSets, OneCancelReportsTheSetOnceUntilTheNextAssert)
{
    ASSERT_TRUE(start());
    sendFrom<AssertSender>(machine, std::string("Foot"), false);
    sendFrom<CancelSender>(recorder, CCVI::eCutToolsClearance);
    sendFrom<CancelSender>(recorder, CCVI::ePresserFootLowered);
    EXPECT_EQ(sent->of<CCVI::CMsgCCVConditionSetUserCancelled>().size(), 1U);
    // A new assert is enough to allow another report; no ignore is needed in between. The count
    // then goes from 1 to 2.
    sendFrom<AssertSender>(machine, std::string("Foot"), false);
    sendFrom<CancelSender>(recorder, CCVI::eCutToolsClearance);
    ASSERT_EQ(sent->of<CCVI::CMsgCCVConditionSetUserCancelled>().size(), 2U);
    EXPECT_EQ(sent->of<CCVI::CMsgCCVConditionSetUserCancelled>().back()->getConditionName(), "Foot");
}

// One assert gives three results: "ok" with the STANDARD needle, "violated" when PUNCH is
// published, "ok" again when STANDARD returns. The needle is published before the assert so that
// the first result is known.
TEST_F(ConditionSets, AnAssertedSetReportsEachChangeOfItsResult)
{
    ASSERT_TRUE(start());
    publish(CCV::ccvparam::kNeedleName, std::string("STANDARD"));
    sendFrom<AssertSender>(machine, std::string("Tools"), false);
    publish(CCV::ccvparam::kNeedleName, std::string("PUNCH"));
    publish(CCV::ccvparam::kNeedleName, std::string("STANDARD"));
    EXPECT_EQ(resultsOf("Tools"), (std::vector<std::string>{"ok", "violated", "ok"}));
    EXPECT_EQ(violationsOf(CCVI::ePunchToolsClearance), 1U);
    // Ignored, the set is silent again.
    sendFrom<IgnoreSender>(machine, std::string("Tools"));
    publish(CCV::ccvparam::kNeedleName, std::string("PUNCH"));
    // PUNCH would violate the set again, so a count still at 3 shows that the ignore took effect.
    EXPECT_EQ(resultsOf("Tools").size(), 3U);
}

// The feed dog is published as down once and stays so; the run mode and the monitor alone change
// the result. In run mode 0 the monitor decides: off gives "ok", on gives "violated". In run mode
// 1 the set is violated even with the monitor off.
TEST_F(ConditionSets, TheSewingFeedDogMonitorDecidesWhetherTheFeedDogCounts)
{
    ASSERT_TRUE(start());
    publish(CCV::ccvparam::kFeedDogIsUp, false); // "FeedDogRaised" violated
    struct Case {
        std::int32_t runMode;
        bool monitorOn;
        const char* result;
    };
    const Case cases[] = {{0, false, "ok"}, {0, true, "violated"}, {1, false, "violated"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + (c.monitorOn ? " on" : " off"));
        sendFrom<ModeSender>(machine, c.runMode, 0);
        publish(CCV::ccvparam::kSewFeedDogMonitorIsOn, c.monitorOn);
        sendFrom<CheckSender>(machine, std::string("FeedDog"), false);
        // Stops the test before back() is called on an empty vector, which would be undefined.
        ASSERT_FALSE(resultsOf("FeedDog").empty());
        EXPECT_EQ(resultsOf("FeedDog").back(), c.result);
    }
}

// The user's confirmation fulfils an item that asked for it while its set is asserted; every new
// check asks again, so a confirmation never carries over to a later check. An item that did not
// ask stays violated.
TEST_F(ConditionSets, TheUsersConfirmationFulfilsAnAskingItemOfAnAssertedSetOnly)
{
    ASSERT_TRUE(start());
    struct Case {
        bool asks;
        std::vector<std::string> results;
        std::vector<std::string> states;
    };
    // With an asking item the assert gives "violated", the confirmation "ok", and the check after
    // the ignore "violated" again. Without asking, the confirmation adds nothing, so only the
    // assert and the later check give results. The question mark in a state marks an item that
    // asks.
    const Case cases[] = {
        {true, {"violated", "ok", "violated"}, {"violated?", "fulfilled?", "violated?"}},
        {false, {"violated", "violated"}, {"violated"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asks ? "asks" : "does not ask");
        // Results and states pile up over both cases, so each case remembers where its own begin.
        // The second starts after the three results of the first.
        const std::size_t resultsBefore = resultsOf("Tools").size();
        const std::size_t statesBefore = statesOf(CCVI::ePunchToolsClearance).size();
        // Sent before the assert, so that the item is already violated, and asking or not, when
        // the set is evaluated.
        sendFrom<StateSender>(machine, CCVI::ePunchToolsClearance, false, c.asks);
        sendFrom<AssertSender>(machine, std::string("Tools"), false);
        sendFrom<ConfirmSender>(recorder, CCVI::ePunchToolsClearance);
        sendFrom<IgnoreSender>(machine, std::string("Tools"));
        sendFrom<CheckSender>(machine, std::string("Tools"), false);
        const std::vector<std::string> results = resultsOf("Tools");
        // Compares only the entries added since the case began. The vector is held in a local so
        // that both iterators belong to the same object.
        EXPECT_EQ(std::vector<std::string>(results.begin() + static_cast<std::ptrdiff_t>(resultsBefore), results.end()),
                  c.results);
        const std::vector<std::string> states = statesOf(CCVI::ePunchToolsClearance);
        EXPECT_EQ(std::vector<std::string>(states.begin() + static_cast<std::ptrdiff_t>(statesBefore), states.end()),
                  c.states);
    }
}

} // namespace
