#pragma once
// Helpers for the framework's tests: a statechart built from leaf states with handler functions,
// and a thread-safe record of what was dispatched.
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwState.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace fwtest {

// A list of numbers appended from any thread.
class Record {
public:
    void add(int value)
    {
        std::lock_guard lock(m_mutex);
        m_values.push_back(value);
    }
    std::vector<int> values() const
    {
        std::lock_guard lock(m_mutex);
        return m_values;
    }
    std::size_t size() const
    {
        std::lock_guard lock(m_mutex);
        return m_values.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_values;
};

class TestReactive;

// A leaf whose handler sees every event id that reaches it; a handler result of 0 passes the
// event on to the parent. With nullTransition set, the leaf counts as an active null-transition
// configuration while it is active.
class TestLeaf : public FwLeafState {
public:
    TestLeaf(TestReactive* owner, FwComponentState* root, bool nullTransition = false);

    std::function<std::int32_t(std::int32_t)> handler;

    std::int32_t takeEvent(std::int32_t eventId) override
    {
        if (handler) {
            if (std::int32_t result = handler(eventId)) {
                return result;
            }
        }
        return FwLeafState::takeEvent(eventId);
    }
    void enterState() override;
    void exitState() override;

private:
    TestReactive* m_owner;
    bool m_nullTransition;
};

class TestReactive : public FwReactive {
public:
    explicit TestReactive(FwThread* thread = nullptr) : FwReactive(thread)
    {
        m_root = new FwComponentState(nullptr);
        setRootState(m_root);
    }
    ~TestReactive() override
    {
        setRootState(nullptr);
        for (TestLeaf* leaf : m_leaves) {
            delete leaf;
        }
        delete m_root;
    }

    TestLeaf* addLeaf(bool nullTransition = false)
    {
        auto* leaf = new TestLeaf(this, m_root, nullTransition);
        m_leaves.push_back(leaf);
        return leaf;
    }
    // Makes the leaf the initial state.
    void setInitial(TestLeaf* leaf)
    {
        m_root->setSubState(leaf);
        m_initial = leaf;
    }
    void enterRootDefault() override
    {
        if (m_initial != nullptr && m_root->getActiveLeaf() == nullptr) {
            m_root->setSubState(nullptr);
            m_initial->enterState();
        }
    }
    void transition(TestLeaf* from, TestLeaf* to)
    {
        from->exitState();
        to->enterState();
    }
    void onEventNotConsumed(FwEvent* event) override { notConsumed.add(event->getId()); }

    Record notConsumed;

private:
    FwComponentState* m_root;
    TestLeaf* m_initial = nullptr;
    std::vector<TestLeaf*> m_leaves;
};

inline TestLeaf::TestLeaf(TestReactive* owner, FwComponentState* root, bool nullTransition)
    : FwLeafState(root, root), m_owner(owner), m_nullTransition(nullTransition)
{
}

inline void TestLeaf::enterState()
{
    FwLeafState::enterState();
    if (m_nullTransition) {
        m_owner->incrementNullConfigs();
    }
}

inline void TestLeaf::exitState()
{
    if (m_nullTransition) {
        m_owner->decrementNullConfigs();
    }
    FwLeafState::exitState();
}

} // namespace fwtest
