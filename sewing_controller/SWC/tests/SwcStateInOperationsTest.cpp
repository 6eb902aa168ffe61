// The in-operations of length control, securing, keys, sewing tools and machine state, reached as
// the machine reaches them: change requests through the operation registry, keys through the
// in-operation's execute, changed reports through the in-operations bound in the changed registry;
// with the real combination starter, function-chain securing and LMS updater, and a scripted
// processor. Each family is one table of cases over the ordered log of what reaches the processor
// and the controller.
#include "sewing_controller/SWC/tests/SwcInOpTestSupport.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using swctest::InOpLines;
using swctest::inOpParameter;

PARI::ParameterPtr number(std::uint16_t id, float value)
{
    return inOpParameter(id, new PARI::CVariant(value));
}

// Separate helpers instead of one overloaded name fix the type held by the variant, so a literal
// such as 0 cannot turn into a flag or a float by accident.
PARI::ParameterPtr whole(std::uint16_t id, std::int32_t value)
{
    return inOpParameter(id, new PARI::CVariant(value));
}

PARI::ParameterPtr flag(std::uint16_t id, bool value)
{
    return inOpParameter(id, new PARI::CVariant(value));
}

PARI::ParameterPtr text(std::uint16_t id, const char* value)
{
    // The explicit std::string picks the string constructor outright. A bare const char* converts
    // to bool by a built-in conversion, which the language ranks ahead of one to std::string.
    return inOpParameter(id, new PARI::CVariant(std::string(value)));
}

using Given = std::function<void(swctest::InOpProcessor&, swctest::InOpController&)>;

// One trigger and what it leads to: a change request, a changed report or a key (the class whose
// execute the key runs).
struct Case {
    const char* name;
    // May be left empty; the case then runs on the cleared script.
    Given given;
    PARI::ParameterConstPtr request;
    // The complete log in order. An empty list is a claim too: nothing may reach the processor or
    // the controller.
    InOpLines log;
    // Looked at first: with a key set, the request and changedReport play no part, which is why
    // key cases leave the request empty.
    const char* key = nullptr;
    // Decides how the parameter arrives when there is no key: true delivers it as a changed
    // report, false as a change request.
    bool changedReport = false;
};

// The length-control mode link of the combination.
Given mode(std::int32_t value)
{
    // The values used in the cases: 0 is off, 5 and 1 are LMS recording and replay, 2 and 3
    // stitch-counter recording and replay, 4 is manual, and 6 and 7 follow from switching the
    // millimetre counter on and off.
    return [value](swctest::InOpProcessor& p, swctest::InOpController&) { p.setControlLink(whole(82, value)); };
}

Given both(Given first, Given second)
{
    // Both steps are copied into the result, so nested uses stay valid after the helpers have
    // returned. The second runs last and wins where both set the same thing. Neither may be empty,
    // since calling an empty std::function throws.
    return [first, second](swctest::InOpProcessor& p, swctest::InOpController& c) {
        first(p, c);
        second(p, c);
    };
}

Given link(PARI::ParameterConstPtr parameter, std::int32_t pattern = -1)
{
    return [parameter, pattern](swctest::InOpProcessor& p, swctest::InOpController&) {
        p.setControlLink(parameter, pattern);
    };
}

Given answer(const char* question, bool value)
{
    // Only the pointer to the question is captured, not its text, so the argument must live as
    // long as the case does. The string literals used here do.
    return [question, value](swctest::InOpProcessor&, swctest::InOpController& c) { c.answers[question] = value; };
}

class StateInOperations : public swctest::InOperationFixture {
protected:
    // Each case on a fresh script; the starter's special patterns and the traces are kept.
    void runCases(const std::vector<Case>& cases)
    {
        // Each round clears the script, applies the given state, drops what that logged, fires one
        // trigger and compares the log. The counts of the processor are not among the things
        // cleared, so a case that depends on them has to set them itself.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            processor.controlLinks.clear();
            processor.stateOutputs.clear();
            processor.position = {-1, -1, -1};
            processor.singleMode = false;
            processor.hasOwnPresserFeet = false;
            controller.answers.clear();
            if (c.given) {
                c.given(processor, controller);
            }
            // Reading the log empties it. Without this call, lines caused by the preparation, or
            // left over from the round before, would be taken for effects of the trigger.
            actions();
            if (c.key != nullptr) {
                execute(c.key);
            } else if (c.changedReport) {
                changed(c.request);
            } else {
                request(c.request);
            }
            EXPECT_EQ(actions(), c.log);
        }
    }
    // Restart lines are left out of every comparison, so a case that expects an empty log makes no
    // statement about restarts.
    InOpLines actions() { return actionsBesideRestarts(); }
};

TEST_F(StateInOperations, LengthControlSwitchesSetTheModeAndRewindToTheirPattern)
{
    // Special patterns: stitch counter 1, LMS 2, manual 3, millimetre counter 4. The starter's
    // rewinds to them run after the operation that asks, so they end each log.
    specialPatterns(5, {{1, 123}, {2, 122}, {3, 61}, {4, 314}});
    // The link's value 2 is what the manual-off case announces again. While manual is on, the same
    // parameter is announced as "none".
    const Given tapering = link(number(304, 2.0f));
    // The order of the rows matters. Manual off has 4 in its own mode link, yet it writes 5,
    // because that is the mode kept by the manual-on row just before it. The number in each rewind
    // is the special pattern of the function switched; leaving manual rewinds to 0, the first
    // pattern.
    runCases({
        {"LMS on with a mode link: recording after the rewind to the LMS pattern",
         mode(0),
         flag(122, true),
         {"write SEW_LENGTH_CONTROL_MODE=5", "rewind 2 -1 -1"}},
        {"LMS off: replay", mode(5), flag(122, false), {"write SEW_LENGTH_CONTROL_MODE=1", "rewind 2 -1 -1"}},
        {"no LMS switch without a mode link", {}, flag(122, true), {}},
        {"millimetre counter on", mode(0), flag(314, true), {"write SEW_LENGTH_CONTROL_MODE=6", "rewind 4 -1 -1"}},
        {"millimetre counter off", mode(6), flag(314, false), {"write SEW_LENGTH_CONTROL_MODE=7", "rewind 4 -1 -1"}},
        {"manual on keeps the mode (5) and hides the tapering",
         both(mode(5), tapering),
         flag(61, true),
         {"publishParameterChanged SEW_PATTERN_TAPERING_LENGTH none", "updateCurrentStitch -1 0",
          "write SEW_LENGTH_CONTROL_MODE=4", "rewind 3 -1 -1"}},
        {"manual off restores the kept mode from the first pattern and shows the tapering",
         both(mode(4), tapering),
         flag(61, false),
         {"write SEW_MANUAL_IS_ACTIVE=0", "write SEW_LENGTH_CONTROL_MODE=5", "rewind 0 -1 -1",
          "publishParameterChanged SEW_PATTERN_TAPERING_LENGTH 2", "updateCurrentStitch -1 0"}},
        {"no manual switch without a mode link", {}, flag(61, true), {}},
    });
    // The list must match exactly: one line for each of the two requests with a mode link.
    EXPECT_EQ(tracesWith("SEW_LMS_IS_ACTIVE  auf"), (InOpLines{"SEW_LMS_IS_ACTIVE  auf true ---> LMS recording",
                                                               "SEW_LMS_IS_ACTIVE  auf false ---> LMS replay"}))
        << "the request without a mode link writes no trace";
}

TEST_F(StateInOperations, TheStitchCounterSwitchesWithLinksAndTogglesWithout)
{
    specialPatterns(3, {{1, 123}});
    // The link's own value is false throughout. Its presence is what matters: it makes the switch
    // obey the requested value.
    const Given counterLink = link(flag(123, false), 0);
    // Without the counter link the mode alone decides. From 0 the counter goes to recording (2)
    // even for a request of false. From 2 a request of true leads to mode 0: the switch is first
    // announced as 1 and, after the rewind to pattern 0, as 0. The last row has the same log as
    // the one starting from mode 0.
    runCases({
        {"with links, off: recording at the counter's pattern",
         both(mode(0), counterLink),
         flag(123, true),
         {"write SEW_LENGTH_CONTROL_MODE=2", "write SEW_STITCH_COUNTER_IS_ACTIVE=1 [111]",
          "publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE 1", "rewind 1 -1 -1", "rewind 1 -1 -1"}},
        {"with links, recording: false goes to the replay",
         both(mode(2), counterLink),
         flag(123, false),
         {"write SEW_LENGTH_CONTROL_MODE=3", "write SEW_STITCH_COUNTER_IS_ACTIVE=0 [111]",
          "publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE 0", "rewind 1 -1 -1"}},
        {"without links, off: any request starts recording and shows the switch on",
         mode(0),
         flag(123, false),
         {"write SEW_LENGTH_CONTROL_MODE=2", "write SEW_STITCH_COUNTER_IS_ACTIVE=1 [111]",
          "publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE 1", "rewind 1 -1 -1"}},
        {"without links, recording: true switches the counter off",
         mode(2),
         flag(123, true),
         {"write SEW_LENGTH_CONTROL_MODE=0 [111]", "publishParameterChanged SEW_LENGTH_CONTROL_MODE none",
          "write SEW_STITCH_COUNTER_IS_ACTIVE=1 [111]", "publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE 1",
          "rewind 0 -1 -1", "publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE 0"}},
        {"without links, replaying: false stays in the replay",
         mode(3),
         flag(123, false),
         {"write SEW_LENGTH_CONTROL_MODE=3", "write SEW_STITCH_COUNTER_IS_ACTIVE=0 [111]",
          "publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE 0", "rewind 1 -1 -1"}},
        {"without a mode link the mode counts as 0",
         {},
         flag(123, true),
         {"write SEW_LENGTH_CONTROL_MODE=2", "write SEW_STITCH_COUNTER_IS_ACTIVE=1 [111]",
          "publishParameterChanged SEW_STITCH_COUNTER_IS_ACTIVE 1", "rewind 1 -1 -1"}},
    });
}

TEST_F(StateInOperations, TheLengthMeasurementTakesIncrementsAndNoAbsoluteValue)
{
    processor.position = {0, 2, 0};
    // The length link sits at pattern 0 and segment 2, matching the position set just before, and
    // holds 10 within the range 0 to 500.
    processor.setControlLink(swctest::makeParameter(118, 10.0f, 0.0f, 500.0f), 0, 2, -1);
    // An absolute value of 5 leaves only a trace. Neither the processor nor the controller hears
    // of it, and the link's 10 remains the base for the increments below.
    request(number(118, 5.0f));
    EXPECT_TRUE(actions().empty());
    EXPECT_EQ(tracesWith("LMS-Absolut"), InOpLines{"LMS-Absolut Value NOT handled!!!"});

    // The increments count only with the LMS active and a recordable segment entered, so both
    // steps come first, in this order and on the framework thread.
    on([] {
        SWC::CSwcLMSUpdater::instance().activateLMS();
        SWC::CSwcLMSUpdater::instance().enterRecordableSegment();
    });
    // Drops whatever the activation logged, so that the log read after the loop belongs to the
    // increments.
    actions();
    // The updater skips the first two increments of a segment and records from the third on.
    for (int i = 0; i < 3; ++i) {
        requestRelative(number(118, 1.0f));
    }
    const InOpLines log = actions();
    // back() on an empty vector is undefined, so the test has to stop here if nothing was written.
    ASSERT_FALSE(log.empty());
    // Only the third increment counts, so 10 + 1 gives 11; had all three been added, it would read
    // 13. Just the beginning of the line is compared, and its remainder is left open.
    EXPECT_EQ(log.back().rfind("write SEW_LMS_CURRENT_LENGTH=11", 0), 0u) << log.back();
}

TEST_F(StateInOperations, SecuringRequestsRestartReprocessAndReleaseTieUpStitches)
{
    // This state and the next differ only in the single mode, with the same position at pattern 1.
    // The rewind that appears in one case and is missing in the other is therefore due to the mode
    // alone.
    const Given singleAtPattern1 = [](swctest::InOpProcessor& p, swctest::InOpController&) {
        p.singleMode = true;
        p.position = {1, 0, 0};
    };
    const Given combination = [](swctest::InOpProcessor& p, swctest::InOpController&) {
        p.singleMode = false;
        p.position = {1, 0, 0};
    };
    // SEW_INSERT_SECURING_STITCHES reaches the single-mode securing, then the function chain's
    // in-operation, which forwards it as the generic one does.
    runCases({
        {"securing on in single mode, standing: the current pattern starts again",
         singleAtPattern1,
         flag(56, true),
         {"write SEW_INSERT_SECURING_STITCHES=1", "rewind 1 -1 -1", "write SEW_INSERT_SECURING_STITCHES=1"}},
        {"securing on while running",
         both(singleAtPattern1, answer("isMachineRunning", true)),
         flag(56, true),
         {"write SEW_INSERT_SECURING_STITCHES=1", "write SEW_INSERT_SECURING_STITCHES=1"}},
        {"securing on in combination mode",
         combination,
         flag(56, true),
         {"write SEW_INSERT_SECURING_STITCHES=1", "write SEW_INSERT_SECURING_STITCHES=1"}},
        {"securing off",
         singleAtPattern1,
         flag(56, false),
         {"write SEW_INSERT_SECURING_STITCHES=0", "write SEW_INSERT_SECURING_STITCHES=0"}},
        {"securing at the thread cutter: the current command again",
         {},
         flag(401, true),
         {"reprocessCurrentCommand", "write KVD_INSERT_SECURING_STITCHES_ON_TC=1"}},
        {"no securing at the thread cutter: only forwarded",
         {},
         flag(401, false),
         {"write KVD_INSERT_SECURING_STITCHES_ON_TC=0"}},
        {"three tie-up stitches released",
         {},
         whole(394, 3),
         {"releaseDedicatedTieUpStitches 3", "write KVD_TIE_UP_STITCHES=3"},
         nullptr,
         true},
        {"no tie-up stitches: only forwarded", {}, whole(394, 0), {"write KVD_TIE_UP_STITCHES=0"}, nullptr, true},
        {"the pattern's own tie-up stitches",
         {},
         whole(381, 2),
         {"releaseDedicatedTieUpStitches 0", "write SEW_TIE_UP_STITCHES=2"},
         nullptr,
         true},
    });
    // The last row released with 0 although its report carried 2: the pattern's own count
    // withdraws the dedicated stitches, and the count itself is written and announced unchanged.
    EXPECT_EQ(swctest::inOpValueText(PARI::CMsgPARParameterChanged::getParameter(381)), "2")
        << "the pattern's count is announced again";
}

TEST_F(StateInOperations, TheAnnouncedTieUpCountComingBackIsOnlyForwarded)
{
    // Its own announcement reaches it again through the registry; taken as a new report it would
    // release and announce for ever.
    on([&] { registry->enableParameterObservation(true); });
    actions();
    // Several rounds of draining give an echo time to come back more than once. If it were taken
    // for a new report, each round could add a release and the count would exceed 1.
    const auto releases = [&] {
        for (int i = 0; i < 6; ++i) {
            drain();
        }
        const InOpLines log = actions();
        return std::count(log.begin(), log.end(), "releaseDedicatedTieUpStitches 0");
    };
    publish(whole(381, 2));
    EXPECT_EQ(releases(), 1);
    // The same count again must release once more. What is held back is the one echo of an
    // announcement, not the value 2 as such.
    publish(whole(381, 2));
    EXPECT_EQ(releases(), 1) << "a later report of the same count is a new one";
    on([&] { registry->enableParameterObservation(false); });
}

TEST_F(StateInOperations, KeysAndBreakRequestsForwardTheirParameters)
{
    // The link sits at pattern 1 and the position is there too. With it a request of 1 is still
    // forwarded, but as 0.
    const Given notAllowedAtPattern1 = [](swctest::InOpProcessor& p, swctest::InOpController&) {
        p.position = {1, 0, 0};
        p.setControlLink(flag(496, true), 1);
    };
    // The three break requests carry 0 and are written as 1, so the request itself is the trigger
    // and its value does not count. For permanent reverse sewing the value does count: false is
    // written as 0.
    runCases({
        {"a segment break, whatever the request", {}, whole(105, 0), {"write SEW_SEGMENT_TEMPORARY_BREAK_AT_END=1"}},
        {"a combination break", {}, whole(106, 0), {"write SEW_COMBINATION_TEMPORARY_BREAK_AT_END=1"}},
        {"a pattern break", {}, whole(107, 0), {"write SEW_PATTERN_TEMPORARY_BREAK_AT_END=1"}},
        {"a pattern break where the pattern allows none",
         notAllowedAtPattern1,
         whole(107, 1),
         {"write SEW_PATTERN_TEMPORARY_BREAK_AT_END=0"}},
        {"the pattern-break key",
         {},
         {},
         {"write SEW_PATTERN_TEMPORARY_BREAK_AT_END=1"},
         "CInOpPatternTemporaryBreakAtEnd"},
        {"back stepping pressed", {}, {}, {"write SEW_BACK_STEPPING=1"}, "CInOpBackSteppingPressed"},
        {"back stepping released", {}, {}, {"write SEW_BACK_STEPPING=0"}, "CInOpBackSteppingReleased"},
        {"reverse sewing start", {}, {}, {"write SEW_TEMPORARY_REVERSE_Y=1"}, "CInOpTemporaryReverseSewingStart"},
        {"reverse sewing stop", {}, {}, {"write SEW_TEMPORARY_REVERSE_Y=0"}, "CInOpTemporaryReverseSewingStop"},
        {"permanent reverse iteration is permanent reverse sewing",
         {},
         flag(560, true),
         {"write SEW_PERMANENT_REVERSE_Y=1"}},
        {"permanent reverse sewing as requested", {}, flag(226, false), {"write SEW_PERMANENT_REVERSE_Y=0"}},
    });
}

TEST_F(StateInOperations, TheSegmentKeyAsksTheProcessorOrGoesToTheNextSegment)
{
    // Pattern 1 of 2, segment 0 of 2; counts are patterns, segments of the pattern, actions of the segment.
    const auto at = [](std::int32_t segment, std::int32_t actions) {
        return [segment, actions](swctest::InOpProcessor& p, swctest::InOpController&) {
            p.position = {1, segment, 0};
            p.counts = {2, 2, actions};
        };
    };
    const Given scale = link(number(215, 1.0f));
    // A scale of 0.005 is treated as no width at all, while the 1.0 above is an ordinary width.
    const Given noWidth = link(number(215, 0.005f));
    const Given running = answer("isMachineRunning", true);
    // The link holds 0 and still counts as a break at the end; the cases without a break have no
    // such link.
    const Given breakAtEnd = link(whole(98, 0));
    const InOpLines forward = {"write SEW_SEGMENT_CHANGE=1"};
    // The target is pattern 1, segment 1, with -1 as the action, which leaves the action open.
    const InOpLines next = {"rewind 1 1 -1"};
    const InOpLines forwardThenNext = {"write SEW_SEGMENT_CHANGE=1", "rewind 1 1 -1"};
    const char* key = "CInOpSegmentChange";
    // In the recording modes 2, 5 and 6 the key only sends the request, even with a single action.
    // Otherwise the number of actions decides: with one or two the rewind follows the request,
    // with three it does not. The next segment wraps round, so from segment 1 of 2 it is 0. Manual
    // skips the request when standing or when a break at the end is set, and else follows the
    // action rule.
    runCases({
        {"stitch-counter recording: only the request", both(at(0, 1), mode(2)), {}, forward, key},
        {"LMS recording", both(at(0, 1), mode(5)), {}, forward, key},
        {"millimetre recording", both(at(0, 1), mode(6)), {}, forward, key},
        {"a pattern without width goes on at once", both(at(0, 3), both(mode(0), noWidth)), {}, next, key},
        {"three actions: the request only", both(at(0, 3), both(mode(0), scale)), {}, forward, key},
        {"one action: the request, then the next segment",
         both(at(0, 1), both(mode(0), scale)),
         {},
         forwardThenNext,
         key},
        {"two actions, no mode link", both(at(0, 2), scale), {}, forwardThenNext, key},
        {"on the last segment the next is the first",
         both(at(1, 1), both(mode(1), scale)),
         {},
         {"write SEW_SEGMENT_CHANGE=1", "rewind 1 0 -1"},
         key},
        {"manual, standing: the next segment without the request", both(at(0, 3), mode(4)), {}, next, key},
        {"manual, running, with a break at the end",
         both(both(at(0, 3), mode(4)), both(running, breakAtEnd)),
         {},
         next,
         key},
        {"manual, running, without a break: the request and the action check",
         both(both(at(0, 3), mode(4)), running),
         {},
         forward,
         key},
        {"manual, running, one action", both(both(at(0, 1), mode(4)), running), {}, forwardThenNext, key},
    });
    EXPECT_FALSE(tracesWith("CInOpSegmentChange::rewindToNextSegment()  testen").empty());
}

TEST_F(StateInOperations, FunctionChainKeysArmStartOrCancelTheChain)
{
    // The state name is read on the framework thread and copied out, so the test never looks at
    // the chain while an event is being handled.
    const auto chainState = [&] {
        std::string state;
        on([&] { state = chain->getActiveStateName(); });
        return state;
    };
    // The refusal is silent: the key leaves no log line and the chain stays idle, so the presses
    // that follow start from a known state.
    controller.answers["isInSewingMode"] = false;
    execute("CInOpFunctionChainSecuring");
    EXPECT_TRUE(actions().empty()) << "outside the sewing mode";
    EXPECT_EQ(chainState(), "idle");

    controller.answers["isInSewingMode"] = true;
    processor.setControlLink(flag(56, true));
    execute("CInOpFunctionChainSecuring");
    EXPECT_EQ(actions(), InOpLines{"disableFunctionChainSecuring"}) << "securing on: the key switches it off";
    EXPECT_EQ(chainState(), "idle");

    // With repetitions left the chain is only armed; a second press while armed cancels it.
    processor.setControlLink(flag(56, false));
    // Three repetitions left are what holds the chain in triggerPending; with this output cleared,
    // the same key goes straight on to runningSWCPart further down.
    processor.setStateOutput(whole(26, 3));
    execute("CInOpFunctionChainSecuring");
    EXPECT_EQ(actions(), InOpLines{"disableInsertSecuringStitchesInSingleMode"});
    EXPECT_EQ(chainState(), "triggerPending");
    EXPECT_EQ(chain->getLedId(), 2);
    execute("CInOpFunctionChainSecuring");
    // Only the first line is pinned, so whatever else the cancelling logs is left open.
    EXPECT_EQ(actions().front(), "disableFunctionChainSecuring");

    // Without repetitions it is armed and started for the combination (-1).
    processor.stateOutputs.clear();
    // The chain is cancelled directly instead of by another press, since a press means something
    // different in each state. The check for idle after it guards the next part against a chain
    // that is still armed.
    on([&] { chain->receiveEvSwcCancelFunctionChainSecuring(); });
    ASSERT_EQ(chainState(), "idle");
    actions();
    execute("CInOpFunctionChainSecuring");
    EXPECT_EQ(actions().front(), "disableInsertSecuringStitchesInSingleMode");
    EXPECT_EQ(chainState(), "runningSWCPart");
    EXPECT_EQ(chain->getStartIndex(), -1);

    // The pattern key starts at the current pattern whatever the repetitions.
    on([&] { chain->receiveEvSwcCancelFunctionChainSecuring(); });
    ASSERT_EQ(chainState(), "idle");
    processor.position = {2, 0, 0};
    // The pattern has four repetitions left, which would only arm the chain with the other key.
    // This key starts it regardless, and the start index 2 is the pattern of the position set
    // above.
    processor.setStateOutput(whole(25, 4));
    actions();
    execute("CInOpFunctionChainPatternTemporaryBreakAtEnd");
    EXPECT_EQ(actions().front(), "disableInsertSecuringStitchesInSingleMode");
    EXPECT_EQ(chainState(), "runningSWCPart");
    EXPECT_EQ(chain->getStartIndex(), 2);
}

TEST_F(StateInOperations, TheImmediateSecuringKeyTogglesWithTheAnnouncedState)
{
    // Nothing has been announced yet, and that counts as off, so the first press activates.
    execute("CInOpActionTemporaryImmediatelyInsertSecuringStitches");
    EXPECT_EQ(actions(), InOpLines{"activateInsertSecuringStitches 0"}) << "never announced: on";
    // The direction of the toggle comes from the last announced value, so each announcement
    // prepares the press after it: true leads to deactivating, false to activating again.
    publish(flag(577, true));
    execute("CInOpActionTemporaryImmediatelyInsertSecuringStitches");
    EXPECT_EQ(actions(), InOpLines{"deactivateInsertSecuringStitches"});
    publish(flag(577, false));
    execute("CInOpActionTemporaryImmediatelyInsertSecuringStitches");
    EXPECT_EQ(actions(), InOpLines{"activateInsertSecuringStitches 0"});
}

TEST_F(StateInOperations, SewingToolsAndMachineSettingsReachTheController)
{
    // The sewing tools read the last announced names; the recommendation's link must be there. In
    // single-pattern mode its names decide (in combination mode the standard foot would).
    const Given recommendationLink = both(link(text(217, "1C,1D,5")), answer("isSinglePatternMode", true));
    // The own list decides the order and the available feet decide what stays: of 3A,5,1C the 3A
    // is not available, which leaves 5,1C and not the 1C,5 of the link.
    const Given ownFeet = [](swctest::InOpProcessor& p, swctest::InOpController&) {
        p.setControlLink(text(217, "1C"));
        p.hasOwnPresserFeet = true;
        p.ownPresserFeet = "3A,5,1C";
    };
    // Both names are announced before the cases and are not cleared between them. A case that
    // reports only a needle or the upper feed therefore still finds the feet 1C, 1D and 5
    // available.
    publish(text(53, "1C,1D,5"));
    publish(text(534, "80"));
    // From 1C,1D,5 the feet without D are 1C,5, and with the upper feed active only 1D is left. Of
    // the two presser-foot positions only 5 reaches the controller. A threadless report without a
    // value neither sets nor revokes the conditions, so a missing value is not read as false.
    runCases({
        {"a needle name: the link's feet that are available, without D",
         recommendationLink,
         text(534, "80"),
         {"notifyPresserFootRecommendation 1C,5", "publishParameterChanged KVD_PRESSER_FOOT_RECOMMENDATION 1C,5"},
         nullptr,
         true},
        {"no recommendation without its link", {}, text(534, "80"), {}, nullptr, true},
        {"the combination's own feet come first",
         ownFeet,
         text(525, "STD"),
         {"notifyPresserFootRecommendation 5,1C", "publishParameterChanged KVD_PRESSER_FOOT_RECOMMENDATION 5,1C"},
         nullptr,
         true},
        {"the upper feed keeps the feet with D",
         both(recommendationLink, answer("isUpperFeedActivated", true)),
         flag(325, true),
         {"notifyPresserFootRecommendation 1D", "publishParameterChanged KVD_PRESSER_FOOT_RECOMMENDATION 1D"},
         nullptr,
         true},
        {"the presser foot at position 4", {}, whole(348, 4), {}, nullptr, true},
        {"the presser foot at position 5",
         {},
         whole(348, 5),
         {"notifyPresserFootChanged", "setPresserFootPositionFlag 1"},
         nullptr,
         true},
        {"threadless stitching on", {}, flag(440, true), {"setConditionsForThreadlessStitchingMode"}, nullptr, true},
        {"threadless stitching off",
         {},
         flag(440, false),
         {"revokeConditionsForThreadlessStitchingMode"},
         nullptr,
         true},
        {"threadless stitching without a value",
         {},
         PARI::ParameterConstPtr(new PARI::CParameter(440)),
         {},
         nullptr,
         true},
        {"the upper-feed Y factor", {}, number(317, 1.1f), {"applyUpperFeedYFactor"}, nullptr, true},
        {"the upper-feed Y offset", {}, number(406, 0.2f), {"applyUpperFeedYFactor"}, nullptr, true},
        {"the allowed needle-bar range",
         {},
         inOpParameter(373, new PARI::CVariant(std::vector<double>{-4.5, 4.5})),
         {"updateRestrictedRangeX 0"},
         nullptr,
         true},
        {"the head-frame button mode", {}, whole(573, 2), {"setHeadFrameButtonMode 2"}, nullptr, true},
    });
    // Two position reports were made, for 4 and for 5, but only one of them may write this trace.
    EXPECT_EQ(tracesWith("KVD_PRESSER_FOOT_LOGICAL_NOMINAL_POSITION  wird").size(), 1u);

    // A punch needle asks for foot 45 whatever the links.
    publish(text(534, "PUNCH"));
    // The case has no link, which for needle 80 meant no recommendation at all. Foot 45 is also
    // not among the announced feet, so neither the link nor the available feet are consulted for a
    // punch needle.
    runCases({{"a punch needle",
               {},
               text(534, "PUNCH"),
               {"notifyPresserFootRecommendation 45", "publishParameterChanged KVD_PRESSER_FOOT_RECOMMENDATION 45"},
               nullptr,
               true}});

    // The machine's start and stop restrict the needle-bar range anew.
    SWC::CInOperation* range = inOperation("CInOpAllowedNeedleBarRange");
    on([&] {
        range->onMachineStarted();
        range->onMachineStopped();
    });
    // One line for the start and one for the stop, each the same as for a changed report of the
    // allowed range.
    EXPECT_EQ(actions(), (InOpLines{"updateRestrictedRangeX 0", "updateRestrictedRangeX 0"}));
}

} // namespace
