#pragma once
// For tests: the manager side of a confirmed life-cycle step. It counts the steps confirmed done
// and failed, hands out confirmation tokens that report to it, and lets a test wait for a count.
// Any thread may confirm; the counts are read on any thread. Raising the count is the last thing
// a confirmation does with the recorder, so the test may let it go as soon as it has seen the
// count, however it read it.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/IManagerCB.h"
#include "platform/testsupport/WaitUntil.h"

#include <atomic>
#include <functional>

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
        return waitUntil([&] { return done.load() >= count; });
    }

    std::atomic<int> done{0};
    std::atomic<int> failed{0};
    // Run on the confirming thread before the count goes up; set them before the step starts.
    std::function<void()> atDone;
    std::function<void()> atFailed;

private:
    static void confirm(const std::function<void()>& before, std::atomic<int>& count)
    {
        if (before) {
            before();
        }
        ++count;
    }
};

} // namespace kvdtest
