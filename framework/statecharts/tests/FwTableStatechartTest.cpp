/*
 * Drives a statechart built from tables through events and compares the logged entries, exits and
 * actions, and the active state, with what is expected. Chart owns the log and the flags; guards,
 * default choosers and B's entry read the flags while a transition runs, so a test sets them
 * before it hands over the event. The state table gives the tree and its handlers, and the
 * transition rows refer to the states built from it. The fixture's thread is not started: each
 * dispatch runs inside the test's own call, so results can be checked without waiting.
 */
#include "framework/statecharts/FwTableStatechart.h"

#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ROOT (default: A, or B when startInB is set; the choice is logged as "*ROOT")
// +-- A (default A1)
// |   +-- A1
// |   +-- A2 (default: A2a, or A2b when preferB is set)
// |       +-- A2a
// |       +-- A2b
// +-- B (its entry goes on to A1 at once when completeB is set)
// Every state but the root logs its entry ("+A") and exit ("-A"), every action its name.
class Chart : public FwReactive {
public:
    enum State : std::int32_t { ROOT, A, A1, A2, A2a, A2b, B };
    // eTimeout shares the framework's timeout id, so a row with it matches every FwTimeoutEvent;
    // which timeout it was is left to the row's guard.
    enum Event : std::int32_t { eGo = 100, eInside, eAgain, eDeep, eFirst, eTimeout = FwEvent::kTimeoutEventId };
    using Table = FWK::CTableStatechart<Chart, State>;

    // After the tables, which it takes whole.
    explicit Chart(FwThread* thread);

    // Drops the log of the initial entry ("*ROOT", "+A", "+A1"), so that a test sees only what its
    // own events cause. A test of the initial entry itself has to call startBehavior directly.
    void start()
    {
        startBehavior();
        log.clear();
    }
    // Hands the event to the chart as its thread would.
    std::int32_t take(std::int32_t eventId)
    {
        FwEvent event(eventId, this);
        return consumeEvent(&event);
    }

    std::vector<std::string> log;
    bool allowed = false;
    bool preferB = false;
    bool startInB = false;
    bool completeB = false;
    // Declared after the log and the flags, so these exist before it is constructed and until it
    // is destroyed.
    Table chart;

private:
    // One instance for each state gives the state table a plain function that still knows its
    // state: entered<A2a> logs "+A2a", with the name read back from the chart.
    template <State S>
    static void entered(Chart& c)
    {
        c.log.push_back(std::string("+") + c.chart.nameOf(S));
    }
    template <State S>
    static void left(Chart& c)
    {
        c.log.push_back(std::string("-") + c.chart.nameOf(S));
    }
    // Starts a transition from inside an entry. "+B" is logged before the request, so B counts as
    // entered before it is left again; A1's entry requests nothing, which ends the chain there.
    static void enteredB(Chart& c)
    {
        entered<B>(c);
        if (c.completeB) {
            c.chart.transit(B, A1, [](Chart& o) { o.log.push_back("complete"); });
        }
    }

    static const Table::StateRow kStates[];
    static std::vector<Table::Row> transitions(const Table& chart);
};

// ROOT is its own parent. A composite has either a fixed default (A names A1) or kNone and a
// function that chooses at the time of entry (ROOT and A2); a leaf has neither.
const Chart::Table::StateRow Chart::kStates[] = {
    // Out of order on purpose: a parent may come after its children.
    {A2a, "A2a", A2, entered<A2a>, left<A2a>},
    {ROOT, "ROOT", ROOT, nullptr, nullptr, Table::kNone,
     [](Chart& c) {
         c.log.push_back("*ROOT");
         return c.startInB ? B : A;
     }},
    {A, "A", ROOT, entered<A>, left<A>, A1},
    {A1, "A1", A, entered<A1>, left<A1>},
    {A2, "A2", A, entered<A2>, left<A2>, Table::kNone, [](Chart& c) { return c.preferB ? A2b : A2a; }},
    {A2b, "A2b", A2, entered<A2b>, left<A2b>},
    {B, "B", ROOT, enteredB, left<B>},
};

// Order counts among rows with the same source and event: the guarded eGo row of A1 must stand
// before the unguarded one, which would otherwise take each eGo. With allowed set, eGo leads to
// A2b, else to B.
std::vector<Chart::Table::Row> Chart::transitions(const Table& chart)
{
    const auto s = [&chart](auto state) { return chart.state(state); };
    return {
        // A's row comes first, but A1 is asked first: in A1 its own row is taken, in A2a A's.
        {s(A), eFirst, nullptr, [](Chart& c) { c.log.push_back("A first"); }},
        {s(A1), eFirst, nullptr, [](Chart& c) { c.log.push_back("A1 first"); }},
        {s(A1), eGo, [](Chart& c) { return c.allowed; }, [](Chart& c) { c.log.push_back("go A2b"); }, s(A2b)},
        {s(A1), eGo, nullptr, [](Chart& c) { c.log.push_back("go B"); }, s(B)},
        {s(A2a), eInside, nullptr, nullptr, s(A2b)},
        {s(A), eInside, nullptr, [](Chart& c) { c.log.push_back("inside"); }},
        {s(A), eAgain, nullptr, [](Chart& c) { c.log.push_back("again"); }, s(A)},
        {s(B), eDeep, nullptr, nullptr, s(A2a)},
        {s(B), eTimeout, [](Chart& c) { return c.chart.isTimeout(2); }, nullptr, s(A)},
        {s(B), eAgain, nullptr, nullptr, s(A2)},
    };
}

Chart::Chart(FwThread* thread) : FwReactive(thread), chart(*this, *this, kStates, &transitions) {}

using S = Chart::State;

// The thread belongs to the fixture and so outlives the charts, which are locals of the test
// bodies.
class FwTableStatechart : public ::testing::Test {
protected:
    FwThread thread;
};

TEST_F(FwTableStatechart, TheRootsDefaultChoosesAndEntersDownToALeaf)
{
    struct Case {
        const char* name;
        bool startInB;
        std::vector<std::string> log;
        S leaf;
    };
    const Case cases[] = {
        {"fixed default below the choice", false, {"*ROOT", "+A", "+A1"}, S::A1},
        {"chosen leaf", true, {"*ROOT", "+B"}, S::B},
    };
    for (const Case& c : cases) {
        Chart chart(&thread);
        EXPECT_EQ(chart.chart.current(), S::ROOT) << c.name << ": not started yet";
        chart.startInB = c.startInB;
        chart.startBehavior();
        EXPECT_EQ(chart.log, c.log) << c.name;
        EXPECT_EQ(chart.chart.current(), c.leaf) << c.name;
    }
}

TEST_F(FwTableStatechart, ATransitionLeavesRunsItsActionThenEnters)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> before; // events that bring the chart to the source
        bool allowed;
        bool preferB;
        std::int32_t event;
        std::vector<std::string> log;
        S leaf;
    };
    const Case cases[] = {
        {"guard holds: the first row", {}, true, false, Chart::eGo, {"-A1", "go A2b", "+A2", "+A2b"}, S::A2b},
        {"guard fails: the next row", {}, false, false, Chart::eGo, {"-A1", "-A", "go B", "+B"}, S::B},
        {"composite target: its choice", {Chart::eGo}, false, true, Chart::eAgain, {"-B", "+A", "+A2", "+A2b"}, S::A2b},
        {"internal: the action only, from the parent's row", {}, false, false, Chart::eInside, {"inside"}, S::A1},
        // clang-format off
        {"the leaf's row before the parent's", {Chart::eGo, Chart::eDeep}, false, false, Chart::eInside,
         {"-A2a", "+A2b"}, S::A2b},
        {"the leaf's row before a parent's row met earlier in the table", {}, false, false, Chart::eFirst,
         {"A1 first"}, S::A1},
        {"the parent's row in a leaf without one", {Chart::eGo, Chart::eDeep}, false, false, Chart::eFirst,
         {"A first"}, S::A2a},
        {"to itself: left and entered again by its default", {Chart::eGo, Chart::eDeep}, false, false, Chart::eAgain,
         {"-A2a", "-A2", "-A", "again", "+A", "+A1"}, S::A1},
        {"deep target: enclosing states entered, not their defaults", {Chart::eGo}, false, false, Chart::eDeep,
         {"-B", "+A", "+A2", "+A2a"}, S::A2a},
        // clang-format on
    };
    for (const Case& c : cases) {
        Chart chart(&thread);
        chart.start();
        // The preparing events run with the flags still at their defaults. As allowed is false,
        // eGo leads from A1 to B, and eDeep then from B to A2a; flags set earlier could change
        // this path.
        for (std::int32_t event : c.before) {
            ASSERT_EQ(chart.take(event), FwReactive::kConsumed) << c.name;
        }
        chart.log.clear();
        chart.allowed = c.allowed;
        chart.preferB = c.preferB;
        EXPECT_EQ(chart.take(c.event), FwReactive::kConsumed) << c.name;
        EXPECT_EQ(chart.log, c.log) << c.name;
        EXPECT_EQ(chart.chart.current(), c.leaf) << c.name;
    }
}

TEST_F(FwTableStatechart, AnEventNoStateTakesChangesNothing)
{
    Chart chart(&thread);
    chart.start();
    // The active leaf is A1, and neither it nor A or ROOT has a row for eDeep.
    EXPECT_EQ(chart.take(Chart::eDeep), FwReactive::kNotConsumed) << "only B takes it";
    EXPECT_EQ(chart.take(999), FwReactive::kNotConsumed);
    EXPECT_TRUE(chart.log.empty());
    EXPECT_EQ(chart.chart.current(), S::A1);
}

TEST_F(FwTableStatechart, ATransitionFromAnEntryCompletesBeforeTheEventReturns)
{
    Chart chart(&thread);
    chart.start();
    chart.completeB = true;
    // A1 is the active leaf both before and after, so only the log proves the detour through B.
    EXPECT_EQ(chart.take(Chart::eGo), FwReactive::kConsumed);
    EXPECT_EQ(chart.log, (std::vector<std::string>{"-A1", "-A", "go B", "+B", "-B", "complete", "+A", "+A1"}));
    EXPECT_EQ(chart.chart.current(), S::A1);
}

TEST_F(FwTableStatechart, TriggersRunAtOnceAndATimeoutRowTakesOnlyItsOwnTimeout)
{
    Chart chart(&thread);
    chart.start();
    chart.chart.trigger(Chart::eGo);
    ASSERT_EQ(chart.chart.current(), S::B) << "the trigger ran to completion";
    // The ids on either side of 2 match the row's event but fail its guard, and no enclosing state
    // has a timeout row to fall back on.
    for (std::int32_t timeoutId : {1, 3}) {
        FwTimeoutEvent other(timeoutId, 0, &chart);
        EXPECT_EQ(chart.consumeEvent(&other), FwReactive::kNotConsumed) << timeoutId;
    }
    EXPECT_EQ(chart.chart.current(), S::B);
    FwTimeoutEvent own(2, 0, &chart);
    // The row's target is the composite A, so its default makes A1 the active leaf.
    EXPECT_EQ(chart.consumeEvent(&own), FwReactive::kConsumed);
    EXPECT_EQ(chart.chart.current(), S::A1);
}

} // namespace
