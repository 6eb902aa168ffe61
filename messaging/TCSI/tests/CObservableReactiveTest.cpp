/*
 * Takes a small statechart through its life and compares what writeState puts out at each stage.
 * One recording is three calls, in the order thread id, name, active top-level state. The last
 * test reads the same records through the administrator, which lists a chart from its construction
 * to its destruction.
 */
#include "messaging/TCSI/CObservableReactive.h"

#include "framework/statecharts/FwState.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/tests/TraceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class CIdle : public FwLeafState {
public:
    using FwLeafState::FwLeafState;
};

class CSewing : public FwLeafState {
public:
    using FwLeafState::FwLeafState;
};

// A statechart with two top-level states; it starts in CIdle.
class CObservedChart : public TCSI::CObservableReactive {
public:
    // FwReactive is a virtual base, so this most derived class has to hand it the thread itself.
    CObservedChart(FwThread* thread, const char* name)
        : FwReactive(thread), TCSI::CObservableReactive(name), m_idle(&m_root, &m_root), m_sewing(&m_root, &m_root)
    {
        setRootState(&m_root);
    }
    explicit CObservedChart(FwThread* thread) : FwReactive(thread), m_idle(&m_root, &m_root), m_sewing(&m_root, &m_root)
    {
        setRootState(&m_root);
    }
    // The states are members and die before the base classes, so the root is detached first;
    // otherwise the base would still point to a destroyed state.
    ~CObservedChart() override { setRootState(nullptr); }

    void enterRootDefault() override
    {
        // Entering the root again must not enter CIdle on top of a state that is already active.
        if (m_root.getSubState() == nullptr) {
            m_idle.enterState();
        }
    }
    void startSewing()
    {
        // Needs an active state, so startBehavior has to come first; the old state is left before
        // the new one is entered.
        m_root.getSubState()->exitState();
        m_sewing.enterState();
    }
    void dropRoot() { setRootState(nullptr); }

private:
    // Declared before the two states, which take its address in their constructors, and so
    // destroyed after them.
    FwComponentState m_root{nullptr};
    CIdle m_idle;
    CSewing m_sewing;
};

Calls written(TCSI::IObservable& observable)
{
    Calls calls;
    tracetest::RecordingWriter writer(&calls);
    observable.writeState(writer);
    return calls;
}

class CObservableReactiveTest : public ::testing::Test {
protected:
    FwThread thread;
    // Reads the thread, so it has to stay declared after it.
    std::string threadId = "ULong " + std::to_string(thread.getOsThreadId());
};

TEST_F(CObservableReactiveTest, WritesThreadNameAndTheActiveTopLevelState)
{
    ASSERT_NE(thread.getOsThreadId(), 0u);
    CObservedChart chart(&thread, "SewingChart");
    // Passing the thread to the constructor is not enough: the id stays 0 until setThread is
    // called.
    EXPECT_EQ(written(chart), (Calls{"ULong 0", "CString SewingChart", "CString not started"}))
        << "the thread is known once it is set";

    chart.setThread(&thread, false);
    EXPECT_EQ(written(chart), (Calls{threadId, "CString SewingChart", "CString not started"}));

    ASSERT_TRUE(chart.startBehavior());
    EXPECT_EQ(written(chart), (Calls{threadId, "CString SewingChart", "CString (anonymous namespace)::CIdle"}));
    chart.startSewing();
    EXPECT_EQ(written(chart), (Calls{threadId, "CString SewingChart", "CString (anonymous namespace)::CSewing"}));

    chart.dropRoot();
    EXPECT_TRUE(written(chart).empty()) << "without a root state nothing is written";
}

TEST_F(CObservableReactiveTest, WithoutANameItIsNamedByItsClassWhenItGetsItsThread)
{
    CObservedChart chart(&thread);
    // The name stays empty until setThread, which fills in the class name with its namespace.
    EXPECT_EQ(written(chart), (Calls{"ULong 0", "CString ", "CString not started"}));
    chart.setThread(&thread, false);
    EXPECT_EQ(written(chart),
              (Calls{threadId, "CString (anonymous namespace)::CObservedChart", "CString not started"}));
}

TEST_F(CObservableReactiveTest, ListedWithTheAdministratorWhileAlive)
{
    Calls calls;
    tracetest::RecordingWriter writer(&calls);
    {
        CObservedChart first(&thread, "First");
        CObservedChart second(&thread, "Second");
        TCSI::CObservablesAdmin::getInstance()->writeReactiveObservables(writer);
        EXPECT_EQ(calls, (Calls{"ULong 0", "CString First", "CString not started", //
                                "ULong 0", "CString Second", "CString not started"}));
    }
    calls.clear();
    TCSI::CObservablesAdmin::getInstance()->writeReactiveObservables(writer);
    EXPECT_TRUE(calls.empty());
}

} // namespace
