#pragma once
// For tests: the manager side of a confirmed life-cycle step. It counts the steps confirmed done
// and failed, hands out confirmation tokens that report to it, and lets a test wait for a count.
// Any thread may confirm; the counts are read on any thread. A confirmation notifies under the
// lock, so the test may let the recorder go as soon as its wait has seen the count.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "platform/testsupport/WaitUntil.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kvdtest {

class StepRecorder : public SYMI::IManagerCB {
public:
    void onStepDone() override { confirm(atDone, done); }
    void onStepFailed() override { confirm(atFailed, failed); }

    // A token that confirms to this recorder when its last holder lets it go.
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(this)); }

    // Whether done reached the count within kWaitBound.
    bool waitForDone(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kWaitBound, [&] { return done.load() >= count; });
    }

    std::atomic<int> done{0};
    std::atomic<int> failed{0};
    // Run on the confirming thread before the count goes up; set them before the step starts.
    std::function<void()> atDone;
    std::function<void()> atFailed;

private:
    void confirm(const std::function<void()>& before, std::atomic<int>& count)
    {
        if (before) {
            before();
        }
        std::lock_guard lock(m_mutex);
        ++count;
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
};

} // namespace kvdtest
