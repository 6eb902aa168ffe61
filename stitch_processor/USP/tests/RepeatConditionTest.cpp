/*
 * Exercises the repeat conditions of USP through the IRepeatCondition interface: counting up or
 * down, comparing, observing, triggering and switching. A test wraps parameters in operands, hands
 * these to a condition and drives it with update(), isFulfilled() and reset(). The parameter is
 * the state shared by test and condition: a value set on it changes the next answer, and a step or
 * reset is read back from it. Call order matters, because that value carries over from one
 * expectation to the next.
 */
#include "stitch_processor/USP/elements/IRepeatCondition.h"

#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/elements/CRepeatConditionCompared.h"
#include "stitch_processor/USP/elements/CRepeatConditionCountedAscending.h"
#include "stitch_processor/USP/elements/CRepeatConditionCountedDescending.h"
#include "stitch_processor/USP/elements/CRepeatConditionObserved.h"
#include "stitch_processor/USP/elements/CRepeatConditionSwitched.h"
#include "stitch_processor/USP/elements/CRepeatConditionTriggered.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using USP::OperandPtr;
using USP::RepeatConditionPtr;

// Dictionary ids by type: a long counter, a float value and a boolean trigger.
constexpr std::uint16_t kLongId = 24;  // SEW_SEGMENT_REPEAT_COUNT
constexpr std::uint16_t kFloatId = 4;  // SEW_COMBINATION_SCALE_Y
constexpr std::uint16_t kBoolId = 127; // SEW_ACTION_SKIP

// A control link over a new long parameter of that value, with its parameter.
struct Counter {
    explicit Counter(std::int32_t value)
        : parameter(usptest::makeParameter(kLongId, value)), link(new USP::CControlLink(parameter))
    {
    }
    // A new parameter has nothing in the temporary layer, yet an unstepped Counter(1) must read 1
    // here, so the read has to reach the value given at construction.
    std::int32_t value() const { return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(); }

    // Must stay declared before link: members are initialised in declaration order and link is
    // built from parameter. Swapped, the link would be made from a pointer not yet constructed.
    PARI::ParameterPtr parameter;
    OperandPtr link;
};

// The counter after each update, and what each update answered.
std::vector<std::int32_t> stepCounter(USP::IRepeatCondition& condition, const Counter& counter, int steps,
                                      std::vector<bool>& answers)
{
    std::vector<std::int32_t> values;
    for (int step = 0; step < steps; ++step) {
        answers.push_back(condition.update());
        values.push_back(counter.value());
    }
    return values;
}

TEST(RepeatConditionCountedAscending, CountsUpToTheLimitThenStartsAgain)
{
    Counter counter(0);
    Counter limit(3);
    RepeatConditionPtr condition(new USP::CRepeatConditionCountedAscending(counter.link, limit.link, "ASC"));
    EXPECT_FALSE(condition->isFulfilled());
    std::vector<bool> answers;
    // The limit is itself part of the count: from 0 the updates give 1, 2 and 3, and the one
    // starting at 3 goes to 0 instead of 4. The wrap answers true as well, so true means that a
    // step was taken, not that the limit was reached.
    EXPECT_EQ(stepCounter(*condition, counter, 4, answers), (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(answers, std::vector<bool>(4, true));

    counter.parameter->setTempValue(std::int32_t{3});
    EXPECT_TRUE(condition->isFulfilled());
    condition->reset();
    EXPECT_EQ(counter.value(), 0);
}

TEST(RepeatConditionCountedAscending, LimitZeroIsNeverFulfilled)
{
    Counter counter(0);
    Counter limit(0);
    RepeatConditionPtr condition(new USP::CRepeatConditionCountedAscending(counter.link, limit.link, "ASC"));
    std::vector<bool> answers;
    // With limit 0 there is no wrap either: the counter runs on to 3, and although 3 is above 0
    // the condition stays unfulfilled.
    EXPECT_EQ(stepCounter(*condition, counter, 3, answers), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FALSE(condition->isFulfilled());
}

TEST(RepeatConditionCountedDescending, CountsDownToOneThenStartsAgain)
{
    Counter counter(3);
    Counter start(3);
    RepeatConditionPtr condition(new USP::CRepeatConditionCountedDescending(counter.link, start.link, "DESC"));
    std::vector<bool> answers;
    std::vector<std::int32_t> values;
    std::vector<bool> fulfilled;
    // Fulfilment is read after each update, since it holds for one value only: 3 to 2 is not the
    // end, 2 to 1 is, and the next update reloads the start value 3 and ends it. The counter does
    // not pass through 0 here.
    for (int step = 0; step < 3; ++step) {
        answers.push_back(condition->update());
        values.push_back(counter.value());
        fulfilled.push_back(condition->isFulfilled());
    }
    EXPECT_EQ(values, (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(fulfilled, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(answers, std::vector<bool>(3, true));
}

TEST(RepeatConditionCountedDescending, StartZeroRunsTheCounterDownToZeroAndStops)
{
    Counter counter(1);
    Counter start(0);
    RepeatConditionPtr condition(new USP::CRepeatConditionCountedDescending(counter.link, start.link, "DESC"));
    EXPECT_FALSE(condition->isFulfilled());
    // The step from 1 to 0 is taken although the answer is false, so for this condition false does
    // not mean that the counter was left alone.
    EXPECT_FALSE(condition->update());
    EXPECT_EQ(counter.value(), 0);

    // Already 0: nothing is written.
    Counter zero(0);
    RepeatConditionPtr again(new USP::CRepeatConditionCountedDescending(zero.link, start.link, "DESC"));
    EXPECT_FALSE(again->update());
    // value() would read 0 whether or not a 0 had been written, so the layer is asked instead.
    EXPECT_FALSE(zero.parameter->hasLayerValue(PARI::CParameter::eTemporaryLayer));
}

TEST(RepeatCondition, LinkWithoutParameterCountsAsNoLink)
{
    // Each condition with one link that carries no parameter: never fulfilled and never steps;
    // none of them dereferences the missing parameter. Reset still sets a counter it has (the
    // ascending one to 0); the descending one needs its start.
    OperandPtr bare(new USP::CControlLink());
    using Make = std::function<RepeatConditionPtr(const OperandPtr& counter)>;
    // make gets the link of a working counter and puts it in the one place that its condition has
    // intact; the triggered case ignores it. That counter starts at 1, so an unwanted step or
    // reset shows.
    struct Case {
        const char* what;
        Make make;
        std::int32_t afterReset;
    };
    const Case cases[] = {
        {"ascending without limit",
         [&](const OperandPtr& counter) { return new USP::CRepeatConditionCountedAscending(counter, bare, "ASC"); }, 0},
        {"ascending without counter",
         [&](const OperandPtr& limit) { return new USP::CRepeatConditionCountedAscending(bare, limit, "ASC"); }, 1},
        {"descending without start",
         [&](const OperandPtr& counter) { return new USP::CRepeatConditionCountedDescending(counter, bare, "DESC"); },
         1},
        {"descending without counter",
         [&](const OperandPtr& start) { return new USP::CRepeatConditionCountedDescending(bare, start, "DESC"); }, 1},
        {"triggered", [&](const OperandPtr&) { return new USP::CRepeatConditionTriggered(bare, "TRIGGER"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counter counter(1);
        RepeatConditionPtr condition = c.make(counter.link);
        EXPECT_FALSE(condition->isFulfilled());
        EXPECT_FALSE(condition->update());
        EXPECT_EQ(counter.value(), 1);
        condition->reset();
        EXPECT_EQ(counter.value(), c.afterReset);
    }
    // A parameter given to the link later is used from then on.
    RepeatConditionPtr trigger(new USP::CRepeatConditionTriggered(bare, "TRIGGER"));
    // Comes after the loop, whose cases need bare without a parameter. The trigger already holds
    // this link, so it must look the parameter up when it is queried, not when it is constructed.
    bare->setParameter(usptest::makeParameter(kBoolId, true));
    EXPECT_TRUE(trigger->isFulfilled());
}

TEST(RepeatCondition, CountingConditionsKeepOnlyControlLinks)
{
    Counter limit(2);
    PARI::ParameterPtr counterParameter = usptest::makeParameter(kLongId, std::int32_t{5});
    // A fixed value is not a link: the condition has no counter. A machine link is one.
    RepeatConditionPtr withFixed(new USP::CRepeatConditionCountedAscending(usptest::fixed(5), limit.link, "ASC"));
    // 5 is above the limit 2, so an accepted fixed operand would make this true; false shows that
    // it was not taken as the counter.
    EXPECT_FALSE(withFixed->isFulfilled());
    EXPECT_FALSE(withFixed->update());
    RepeatConditionPtr withMachineLink(new USP::CRepeatConditionCountedAscending(
        OperandPtr(new USP::CMachineControlLink(counterParameter)), limit.link, "ASC"));
    // The counter 5 lies past the limit 2 and that is fulfilled too: the limit may be reached or
    // passed.
    EXPECT_TRUE(withMachineLink->isFulfilled());
}

TEST(RepeatConditionCompared, ReachesTheTargetWithinAHundredthInTheStepDirection)
{
    // The sign of step picks the side. Upwards the target 10 is met from 9.99 on: 9.98 falls
    // short, 10.5 is past it. Downwards it is met from 10.01 on: 10.02 is too high, 9.5 is past
    // it.
    struct Case {
        float current;
        double step;
        bool fulfilled;
    };
    // The current value reads cut to five decimals (9.995f reads 9.99499).
    const Case cases[] = {
        {9.995f, 1.0, true},   {9.98f, 1.0, false},   {10.5f, 1.0, true},
        {10.005f, -1.0, true}, {10.02f, -1.0, false}, {9.5f, -1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " step " + std::to_string(c.step));
        OperandPtr current(new USP::CControlLink(usptest::makeParameter(kFloatId, c.current)));
        RepeatConditionPtr condition(
            new USP::CRepeatConditionCompared(current, usptest::fixed(10.0), usptest::fixed(c.step), "COMPARE"));
        EXPECT_EQ(condition->isFulfilled(), c.fulfilled);
        EXPECT_FALSE(condition->update());
    }
}

TEST(RepeatConditionCompared, FulfilledAfterTakesTheDirectionFromTheStepGiven)
{
    OperandPtr current(new USP::CControlLink(usptest::makeParameter(kFloatId, 9.98f)));
    RepeatConditionPtr condition(
        new USP::CRepeatConditionCompared(current, usptest::fixed(10.0), usptest::fixed(-1.0), "COMPARE"));
    // The argument is added to the current value and its sign replaces that of the step operand:
    // 9.98 + 0.02 meets 10 going up. 0.0 counts as upward too; with the operand's -1.0 the value
    // 9.98 would already be past the target and fulfilled.
    EXPECT_TRUE(condition->isFulfilledAfter(0.02));
    EXPECT_FALSE(condition->isFulfilledAfter(0.0));
    // The step operand must still give a value.
    RepeatConditionPtr noStep(
        new USP::CRepeatConditionCompared(current, usptest::fixed(10.0), OperandPtr(new usptest::CNoValue), "COMPARE"));
    EXPECT_FALSE(noStep->isFulfilledAfter(0.02));
    EXPECT_FALSE(noStep->isFulfilled());
    // Without a link as current value there is nothing to compare.
    RepeatConditionPtr notALink(
        new USP::CRepeatConditionCompared(usptest::fixed(10.0), usptest::fixed(10.0), usptest::fixed(1.0), "COMPARE"));
    // Both values are 10, so a comparison would succeed; false can only come from the current
    // value not being a link.
    EXPECT_FALSE(notALink->isFulfilled());
}

TEST(RepeatCondition, FinishedLatchIsTheBaseOneOrTheComparedConditionsOwn)
{
    Counter counter(0);
    RepeatConditionPtr counted(new USP::CRepeatConditionCountedAscending(counter.link, counter.link, "ASC"));
    EXPECT_FALSE(counted->getFinished());
    counted->setFinished(true);
    EXPECT_TRUE(counted->getFinished());
    counted->reset();
    EXPECT_TRUE(counted->getFinished());

    RepeatConditionPtr compared(
        new USP::CRepeatConditionCompared(counter.link, usptest::fixed(1.0), usptest::fixed(1.0), "COMPARE"));
    EXPECT_FALSE(compared->getFinished());
    compared->setFinished(true);
    EXPECT_TRUE(compared->getFinished());
    // Unlike the counted condition above, whose flag outlives reset(), this one drops it, so a
    // caller that needs the flag has to read it before the reset.
    compared->reset();
    EXPECT_FALSE(compared->getFinished());
}

TEST(RepeatConditionObserved, FulfilledAboveZero)
{
    // The bound is strict and has no tolerance: 0.0 is not enough, 1e-9 is. An operand that gives
    // no value and a null operand both count as not fulfilled.
    struct Case {
        OperandPtr operand;
        bool fulfilled;
    };
    const Case cases[] = {{usptest::fixed(0.0), false},
                          {usptest::fixed(1e-9), true},
                          {usptest::fixed(-1.0), false},
                          {OperandPtr(new usptest::CNoValue), false},
                          {OperandPtr(), false}};
    for (const Case& c : cases) {
        RepeatConditionPtr condition(new USP::CRepeatConditionObserved(c.operand, "OBSERVED"));
        EXPECT_EQ(condition->isFulfilled(), c.fulfilled);
        EXPECT_FALSE(condition->update());
    }
}

TEST(RepeatConditionTriggered, FollowsTheTriggerAndResetClearsIt)
{
    PARI::ParameterPtr trigger = usptest::makeParameter(kBoolId, false);
    RepeatConditionPtr condition(
        new USP::CRepeatConditionTriggered(OperandPtr(new USP::CControlLink(trigger)), "TRIGGER"));
    EXPECT_FALSE(condition->isFulfilled());
    trigger->setTempValue(true);
    EXPECT_TRUE(condition->isFulfilled());
    // update() has nothing to step and must not consume the trigger, which still holds on the next
    // query; it takes reset() to clear it.
    EXPECT_FALSE(condition->update());
    EXPECT_TRUE(condition->isFulfilled());
    condition->reset();
    EXPECT_FALSE(condition->isFulfilled());
    EXPECT_FALSE(trigger->getValue(PARI::CParameter::eTemporaryLayer, false)->getBool());
}

TEST(RepeatCondition, DumpsOfObservedAndTriggeredAtInfo)
{
    USP::g_trace.setLevel(TCSI::kTraceInfo);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    RepeatConditionPtr triggered(new USP::CRepeatConditionTriggered(
        OperandPtr(new USP::CControlLink(usptest::makeParameter(kBoolId, true))), "TRIGGER"));
    RepeatConditionPtr observed(new USP::CRepeatConditionObserved(usptest::fixed(0.0), "OBSERVED"));
    RepeatConditionPtr empty(new USP::CRepeatConditionObserved(OperandPtr(), "OBSERVED"));
    triggered->trace();
    observed->trace();
    empty->trace();
    const std::string text = capture.text();
    EXPECT_NE(text.find("\r\n  CRepeatConditionTriggered(  true )\r\n\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n  CRepeatConditionObserved(  false )\r\n\r\n"), std::string::npos) << text;
    // The search restarts one character after the first hit, so finding nothing more shows that
    // the condition with the null operand printed no such block. The check before it guarantees
    // that there was a first hit.
    EXPECT_EQ(text.find("CRepeatConditionObserved", text.find("CRepeatConditionObserved") + 1), std::string::npos)
        << text;
    USP::g_trace.resetLevel();
}

TEST(RepeatConditionSwitched, TheSelectedConditionAnswersAndStepsWhileTheOtherKeepsItsState)
{
    PARI::ParameterPtr switchParameter = usptest::makeParameter(kBoolId, true);
    RepeatConditionPtr switchCondition(
        new USP::CRepeatConditionTriggered(OperandPtr(new USP::CControlLink(switchParameter)), "SWITCH"));
    Counter switchedCounter(0);
    Counter otherCounter(0);
    // The limits differ so that the two conditions can be told apart: two steps bring one to 2 of
    // 2, while a single step completes the other at 1 of 1.
    Counter limit(2);
    Counter otherLimit(1);
    RepeatConditionPtr whenSwitched(
        new USP::CRepeatConditionCountedAscending(switchedCounter.link, limit.link, "SWITCHED"));
    RepeatConditionPtr otherwise(
        new USP::CRepeatConditionCountedAscending(otherCounter.link, otherLimit.link, "OTHERWISE"));
    RepeatConditionPtr condition(new USP::CRepeatConditionSwitched(switchCondition, whenSwitched, otherwise,
                                                                   OperandPtr(), OperandPtr(), "EITHER"));

    EXPECT_TRUE(condition->update());
    EXPECT_TRUE(condition->update());
    EXPECT_EQ(switchedCounter.value(), 2);
    EXPECT_EQ(otherCounter.value(), 0);
    EXPECT_TRUE(condition->isFulfilled());

    // Switched off, the other condition answers: not fulfilled at 0 of 1.
    switchParameter->setTempValue(false);
    EXPECT_FALSE(condition->isFulfilled());
    EXPECT_TRUE(condition->update());
    EXPECT_EQ(otherCounter.value(), 1);
    EXPECT_EQ(switchedCounter.value(), 2);
    EXPECT_TRUE(condition->isFulfilled());

    // Reset reaches all three: both counters and the trigger.
    switchParameter->setTempValue(true);
    condition->reset();
    EXPECT_EQ(switchedCounter.value(), 0);
    EXPECT_EQ(otherCounter.value(), 0);
    EXPECT_FALSE(switchCondition->isFulfilled());

    RepeatConditionPtr incomplete(new USP::CRepeatConditionSwitched(switchCondition, whenSwitched, RepeatConditionPtr(),
                                                                    OperandPtr(), OperandPtr(), "EITHER"));
    // The reset left the switch off, which selects the null condition. The answer is false and
    // nothing steps; the condition that is present does not take over.
    EXPECT_FALSE(incomplete->isFulfilled());
    EXPECT_FALSE(incomplete->update());
    EXPECT_EQ(switchedCounter.value(), 0);
}

} // namespace
