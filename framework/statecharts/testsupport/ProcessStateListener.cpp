// Every test of a program that links this leaves the process as it found it, so that the tests of
// a suite can share one process: after each test that left no framework running, the state that
// belongs to one run of the framework (the installed tick factory, the message layer's held
// messages and timers, the last known parameter values) is reset as the framework's end resets
// it (FWK::resetProcessState). A test that leaves its framework running fails here, naming
// itself: the next test of its process would find that framework's threads and singletons.
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwTimeoutScheduler.h"

#include <gtest/gtest.h>

namespace {

class ProcessStateListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (FwTimeoutScheduler::existingInstance() != nullptr) {
            ADD_FAILURE() << test.test_suite_name() << "." << test.name()
                          << " left its framework running: end it (FWK::end) in the test or its fixture's TearDown";
            return;
        }
        FWK::resetProcessState();
    }
};

[[maybe_unused]] const bool g_processStateListenerAdded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateListener);
    return true;
}();

} // namespace
