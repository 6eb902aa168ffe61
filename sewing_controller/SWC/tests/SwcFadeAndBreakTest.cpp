// The fade-and-break controller: stop and fading requests reach the upper-shaft control in the
// statechart's order, a request is dropped while the same one is the last pending, and without a
// control every transition still runs and traces that the control is missing. On a framework
// thread.
#include "sewing_controller/SWC/modes/CSwcFadeAndBreakController.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/RecordingUpperShaftControl.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using FadeCalls = std::vector<std::string>;
using Fade = SWC::CSwcFadeAndBreakController;

class SwcFadeAndBreak : public msgitest::Framework {
protected:
    void SetUp() override
    {
        msgitest::Framework::SetUp();
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        thread = makeThread("SWCFADE", msgitest::kNormal);
        fade = makeOn<Fade>(thread, thread);
        ASSERT_TRUE(runOn(thread, [&] {
            fade->setItsIUpperShaftControl(&control);
            EXPECT_TRUE(fade->startBehavior());
        }));
    }
    void TearDown() override
    {
        fade.reset();
        SWC::g_trace.resetLevel();
        msgitest::Framework::TearDown();
    }
    // Runs the requests on the controller's thread, then lets it handle what they queued.
    void request(const std::function<void(Fade&)>& requests)
    {
        ASSERT_TRUE(runOn(thread, [&] { requests(*fade); }));
        ASSERT_TRUE(runOn(thread, [] {}));
    }
    FadeCalls take()
    {
        FadeCalls taken;
        taken.swap(calls);
        return taken;
    }
    std::string state()
    {
        std::string name;
        EXPECT_TRUE(runOn(thread, [&] { name = fade->getStateName(); }));
        return name;
    }

    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    FadeCalls calls;
    swctest::RecordingUpperShaftControl control{&calls};
    FwThread* thread = nullptr;
    msgitest::OnThreadPtr<Fade> fade;
};

TEST_F(SwcFadeAndBreak, TheStartSetsTheRegularSpeedAndEachStopWaitsForItsPositionBeforeRunningAgain)
{
    EXPECT_EQ(take(), FadeCalls{"stopFading"});
    EXPECT_EQ(state(), "regularRunning");
    struct Case {
        const char* name;
        void (Fade::*stop)();
        const char* call;
    };
    const Case cases[] = {
        {"bottom", &Fade::releaseBreakAtBottom, "stopAtNeedleBottom 0"},
        {"top", &Fade::releaseBreakAtTop, "stopAtNeedleTop 0"},
        {"preselected", &Fade::releaseBreakAtPreselected, "stopAtPreselectedPosition 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request([&](Fade& f) { (f.*c.stop)(); });
        EXPECT_EQ(take(), FadeCalls{c.call});
        EXPECT_EQ(state(), "waitingForStopped");
        // Fading and a further stop wait for the stop position; they are dropped meanwhile.
        request([](Fade& f) {
            f.releaseStartFading();
            f.releaseBreakAtTop();
            f.releaseCancelFading();
        });
        EXPECT_EQ(take(), FadeCalls{});
        // The regular speed twice: the transition's action and running's default entry.
        request([](Fade& f) { f.releaseStopPositionReached(); });
        EXPECT_EQ(take(), (FadeCalls{"stopFading", "stopFading"}));
        EXPECT_EQ(state(), "regularRunning");
    }
}

TEST_F(SwcFadeAndBreak, FadingIsTakenOnlyWhileRunningRegularlyAndAStopWhileFadingSetsTheSpeedOnlyAtTheStop)
{
    take();
    request([](Fade& f) {
        f.releaseCancelFading();        // not fading: dropped
        f.releaseStopPositionReached(); // running: dropped
    });
    EXPECT_EQ(take(), FadeCalls{});
    request([](Fade& f) { f.releaseStartFading(); });
    EXPECT_EQ(take(), FadeCalls{"startFading"});
    EXPECT_EQ(state(), "fading");
    request([](Fade& f) { f.releaseStartFading(); });
    EXPECT_EQ(take(), FadeCalls{}) << "fading twice";
    request([](Fade& f) { f.releaseBreakAtPreselected(); });
    EXPECT_EQ(take(), FadeCalls{"stopAtPreselectedPosition 0"}) << "no regular speed on leaving fading";
    request([](Fade& f) { f.releaseStopPositionReached(); });
    EXPECT_EQ(take(), (FadeCalls{"stopFading", "stopFading"}));
    request([](Fade& f) {
        f.releaseStartFading();
        f.releaseCancelFading();
    });
    EXPECT_EQ(take(), (FadeCalls{"startFading", "stopFading"}));
    EXPECT_EQ(state(), "regularRunning");
}

TEST_F(SwcFadeAndBreak, ARequestRepeatedBeforeTheFirstIsTakenIsNotQueued)
{
    take();
    // Both before the thread handles either: the second finds the first pending. Then one more
    // after the first was taken: it is queued and dropped in waitingForStopped.
    request([](Fade& f) {
        f.releaseBreakAtTop();
        f.releaseBreakAtTop();
        f.releaseBreakAtBottom();
    });
    EXPECT_EQ(take(), FadeCalls{"stopAtNeedleTop 0"});
    request([](Fade& f) { f.releaseBreakAtTop(); });
    EXPECT_EQ(take(), FadeCalls{});
}

TEST_F(SwcFadeAndBreak, WithoutAControlEveryTransitionRunsAndTracesTheMissingControl)
{
    ASSERT_TRUE(runOn(thread, [&] { fade->setItsIUpperShaftControl(nullptr); }));
    take();
    const std::size_t before = traces.lines().size();
    request([](Fade& f) { f.releaseStartFading(); });
    EXPECT_EQ(state(), "fading");
    request([](Fade& f) { f.releaseBreakAtBottom(); });
    EXPECT_EQ(state(), "waitingForStopped");
    request([](Fade& f) { f.releaseStopPositionReached(); });
    EXPECT_EQ(state(), "regularRunning");
    EXPECT_EQ(take(), FadeCalls{});
    std::vector<std::string> lines = traces.lines();
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
    std::vector<std::string> seen;
    for (const std::string& line : lines) {
        for (const char* text : {" --> itsIUpperShaftControl  not available", " -----> fading entered ",
                                 " -----> WaitingForStop entered ", " -----> regularSewing entered "}) {
            if (line.find(text) != std::string::npos) {
                seen.push_back(text);
            }
        }
    }
    // fading speed, stop at the bottom, regular speed twice.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        " --> itsIUpperShaftControl  not available", " -----> fading entered ",
                        " --> itsIUpperShaftControl  not available", " -----> WaitingForStop entered ",
                        " --> itsIUpperShaftControl  not available", " --> itsIUpperShaftControl  not available",
                        " -----> regularSewing entered "}));
}

} // namespace
