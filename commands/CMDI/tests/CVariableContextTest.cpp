// The session's variables: values by exact name, whole-number reads and exact comparisons, and
// the observers told of every new variable and every change, also while observers come and go
// during a notification; the session's contexts, its abort and its active count.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdContext.h"
#include "commands/CMDI/core/ICmdSessionCB.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

using Variables = CMDI::CCmdSession::CVariableContext;

namespace {

// Appends "<who> <name>=<value>" to a shared log and then runs its reaction, if any.
class Observer : public Variables::IVariableChangedCB {
public:
    // The log is held by reference, so several observers write into one list and their relative
    // order can be checked. The log has to outlive the observer.
    Observer(std::string who, std::vector<std::string>& log) : m_who(std::move(who)), m_log(log) {}
    void variableChanged(const std::string& name, double value) override
    {
        // The cast drops the fraction and keeps the entries short: -2.0 is logged as "-2", where
        // std::to_string of the double would give "-2.000000".
        m_log.push_back(m_who + " " + name + "=" + std::to_string(static_cast<int>(value)));
        // The entry is written before the reaction runs, so the log shows the call even when the
        // reaction takes this very observer off the list.
        if (reaction) reaction();
    }
    // Empty unless a test sets it. The check before the call is needed because calling an empty
    // std::function throws.
    std::function<void()> reaction;

private:
    std::string m_who;
    std::vector<std::string>& m_log;
};

} // namespace

TEST(CmdVariables, ObserversHearOfNewVariablesAndOfChangesOnly)
{
    Variables variables;
    std::vector<std::string> log;
    Observer first("first", log);
    Observer second("second", log);
    variables.addObserver(&first);
    variables.addObserver(&second);
    variables.addObserver(&first); // listed once

    variables.setVariable("Speed", 0); // new, even at 0
    variables.setVariable("Speed", 0); // unchanged
    variables.setVariable("Speed", 7); // changed
    variables.setVariable("speed", 7); // another variable: names are case-sensitive
    // One removal is enough although the observer was added twice: the change to -2 below reaches
    // the second observer alone.
    variables.removeObserver(&first);
    variables.setVariable("Speed", -2);

    // Five sets, four of which notify: 2 + 2 + 2 entries while both observers are listed, then 1
    // after the removal. Within one change the observers are told in the order they were added.
    const std::vector<std::string> expected = {"first Speed=0", "second Speed=0", "first Speed=7",  "second Speed=7",
                                               "first speed=7", "second speed=7", "second Speed=-2"};
    EXPECT_EQ(log, expected);
    double value = 99;
    EXPECT_TRUE(variables.getVariable("Speed", value));
    EXPECT_EQ(value, -2);
    EXPECT_TRUE(variables.getVariable("speed", value));
    EXPECT_EQ(value, 7);
    // Set back to a number that no variable holds, so a failed lookup that still wrote to its
    // output would show.
    value = 99;
    EXPECT_FALSE(variables.getVariable("SPEED", value));
    EXPECT_EQ(value, 99) << "a missing variable leaves the value alone";
}

TEST(CmdVariables, ObserversMayComeAndGoWhileBeingTold)
{
    Variables variables;
    std::vector<std::string> log;
    Observer remover("remover", log);
    Observer removed("removed", log);
    Observer added("added", log);
    // The reaction changes the list from inside the notification that is walking it. It runs once,
    // because it also removes its own observer.
    remover.reaction = [&] {
        variables.removeObserver(&remover);
        variables.removeObserver(&removed);
        variables.addObserver(&added);
    };
    // The order matters: the remover is told first, so the other observer is still waiting its
    // turn when it is taken off the list.
    variables.addObserver(&remover);
    variables.addObserver(&removed);

    // The first change reaches the remover alone. After it the list holds just the added observer,
    // which is why the second change gives the single entry "added A=2".
    variables.setVariable("A", 1);
    variables.setVariable("A", 2);

    // The removed observer is not told of the change during which it went; the added one hears
    // of the next change only.
    const std::vector<std::string> expected = {"remover A=1", "added A=2"};
    EXPECT_EQ(log, expected);
}

class CmdSession : public cmditest::Framework {};

TEST_F(CmdSession, VariablesAreMadeOnDemandOncePerSession)
{
    FwThread* thread = makeThread();
    CMDI::CCmdSession first(thread);
    CMDI::CCmdSession second(thread);
    // Sign and order of the ids are checked, not exact numbers, so the test does not depend on how
    // many sessions were made before it.
    EXPECT_GT(second.getSessionId(), first.getSessionId());
    EXPECT_GT(first.getSessionId(), 0);

    // With false the call just looks and may return null; with true it makes the variables if
    // there are none yet. Later calls return the same object whichever flag they pass.
    EXPECT_EQ(first.getVariableContext(false), nullptr);
    Variables* made = first.getVariableContext(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(first.getVariableContext(false), made);
    EXPECT_EQ(first.getVariableContext(true), made);
    made->setVariable("X", 1);
    EXPECT_EQ(second.getVariableContext(false), nullptr) << "variables belong to one session";
}

TEST(CmdVariables, WholeNumberReadsTruncateTowardZeroAndValuesCompareExactly)
{
    Variables variables;
    struct Case {
        double value;
        std::int32_t whole;
    };
    // The fraction is cut off, so -2.7 gives -2 and not -3. Values beyond 32 bits wrap modulo
    // 4294967296: 4294967301 - 4294967296 = 5, and -2147483649 + 4294967296 = 2147483647.
    const Case cases[] = {{-2.7, -2}, {3.9, 3}, {0.0, 0}, {4294967301.0, 5}, {-2147483649.0, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        variables.setVariable("N", c.value);
        // 99 is none of the expected results, so a read that returned true without writing its
        // output would fail the next check.
        std::int32_t whole = 99;
        EXPECT_TRUE(variables.getVariableLong("N", whole));
        EXPECT_EQ(whole, c.whole);
        // The comparison uses the stored double, not its whole part: with 3.9 stored, 3.9 matches
        // and 4.4 does not. Adding 0.5 still gives a different double at the largest value in the
        // table.
        EXPECT_TRUE(variables.hasValue("N", c.value));
        EXPECT_FALSE(variables.hasValue("N", c.value + 0.5));
    }
    std::int32_t untouched = 99;
    EXPECT_FALSE(variables.getVariableLong("M", untouched));
    EXPECT_EQ(untouched, 99);
    // A missing variable has no value at all; it does not count as 0.
    EXPECT_FALSE(variables.hasValue("M", 0));
}

namespace {

// A context that notes how the run ended, in a log shared with its siblings.
class NotingContext : public CMDI::ICmdContext {
public:
    NotingContext(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void onSessionFailed() override { m_log.push_back(m_name + " failed"); }
    void onSessionSuccessful() override { m_log.push_back(m_name + " ok"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// Adds nothing to its base. It exists so that a lookup has a derived type to tell apart from the
// base type.
class OtherContext : public NotingContext {
public:
    using NotingContext::NotingContext;
};

// Counts how many of its kind were made and how many are gone.
class CountedContext : public CMDI::ICmdContext {
public:
    CountedContext() { ++made; }
    ~CountedContext() override { ++gone; }
    // Both counters are static and shared with the derived class, so they carry over from test to
    // test. A test that reads them has to set them to 0 first.
    static inline int made = 0;
    static inline int gone = 0;
};

// Its objects are counted by the base's constructor and destructor, in the same two counters.
class DerivedCountedContext : public CountedContext {};

class AbortRecorder : public CMDI::ICmdSessionCB {
public:
    void onAbortSession() override { ++aborts; }
    int aborts = 0;
};

} // namespace

TEST_F(CmdSession, ContextsAreFoundByTheirExactTypeAndToldHowTheRunEnded)
{
    FwThread* thread = makeThread();
    CMDI::CCmdSession session(thread);
    std::vector<std::string> log;
    EXPECT_EQ(session.findContext(typeid(NotingContext)), nullptr);
    auto first = std::make_unique<NotingContext>("first", log);
    // The plain address is taken before the move, since the unique_ptr is empty afterwards and the
    // session owns the context.
    NotingContext* firstAddress = first.get();
    session.addContext(std::move(first));
    Variables* variables = session.getVariableContext(true); // a context of the session too
    auto other = std::make_unique<OtherContext>("other", log);
    OtherContext* otherAddress = other.get();
    session.addContext(std::move(other));

    EXPECT_EQ(session.findContext(typeid(NotingContext)), firstAddress) << "the derived one is not the type";
    EXPECT_EQ(session.findContext(typeid(OtherContext)), otherAddress);
    EXPECT_EQ(session.findContext(typeid(Variables)), variables);

    // Contexts are told in the order they were added. The variables sit between the two noting
    // contexts in the session but write nothing to this log.
    session.notifyContextsFailed();
    session.notifyContextsSuccessful();
    EXPECT_EQ(log, (std::vector<std::string>{"first failed", "other failed", "first ok", "other ok"}));
}

TEST_F(CmdSession, AContextOfAFamilyIsMadeOnceOnDemandAndEndsWithTheSession)
{
    FwThread* thread = makeThread();
    CountedContext::made = 0;
    CountedContext::gone = 0;
    {
        // The inner block ends both sessions before the last check, which needs their destructors
        // to have run.
        CMDI::CCmdSession session(thread);
        EXPECT_EQ(session.findContext<CountedContext>(), nullptr);
        EXPECT_EQ(CountedContext::made, 0) << "finding makes nothing";

        CountedContext& first = session.getContext<CountedContext>();
        CountedContext& again = session.getContext<CountedContext>();
        EXPECT_EQ(&again, &first);
        EXPECT_EQ(CountedContext::made, 1);
        EXPECT_EQ(session.findContext<CountedContext>(), &first);
        EXPECT_EQ(session.findContext(typeid(CountedContext)), &first) << "one list for both ways of asking";

        // The exact type counts: a derived family gets a context of its own.
        DerivedCountedContext& derived = session.getContext<DerivedCountedContext>();
        // The cast brings both addresses to the same base type for the comparison. Had the lookup
        // accepted derived or base types, the first context could have been handed out again and
        // the count would have stayed at 1.
        EXPECT_NE(static_cast<CountedContext*>(&derived), &first);
        EXPECT_EQ(CountedContext::made, 2);

        // A context added from outside is the one handed out; none is made for it.
        CMDI::CCmdSession other(thread);
        auto added = std::make_unique<CountedContext>();
        CountedContext* addedAddress = added.get();
        other.addContext(std::move(added));
        EXPECT_EQ(&other.getContext<CountedContext>(), addedAddress);
        // Three in all: the first, the derived one and the one added by hand. Had getContext
        // ignored the added context, this would be 4.
        EXPECT_EQ(CountedContext::made, 3);
        EXPECT_EQ(CountedContext::gone, 0);
    }
    EXPECT_EQ(CountedContext::gone, 3) << "the sessions delete their contexts";
}

TEST_F(CmdSession, AbortGoesToTheOwnerAndTheActiveCountStaysAtOrAboveZero)
{
    FwThread* thread = makeThread();
    CMDI::CCmdSession orphan(thread);
    orphan.abort(); // nobody to tell: nothing happens

    AbortRecorder owner;
    // The owner is declared before the session, which is given its address, and so outlives it.
    CMDI::CCmdSession session(thread, &owner);
    session.abort();
    EXPECT_EQ(owner.aborts, 1);

    session.addActiveCount(2);
    // 2 - 3 would be -1, but the count stops at 0. The limit applies to the stored count and not
    // just to what is read back: from a stored -1, the next +1 would give 0 instead of 1.
    session.addActiveCount(-3);
    EXPECT_EQ(session.getActiveCount(), 0);
    session.addActiveCount(1);
    EXPECT_EQ(session.getActiveCount(), 1);
}
