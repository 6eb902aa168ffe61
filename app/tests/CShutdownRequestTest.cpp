/*
 * Drives the shutdown request through its calls with a recorder in place of the two outward
 * effects: the polite termination handed to attach, and the forced end handed to the constructor
 * with a time bound. A request goes out through the attached termination, at once or as soon as
 * one is attached, and a repeated request or an expired bound goes to the forced end instead. The
 * tests read the recorder's counts and last reason afterwards, so each recorder is declared before
 * the request that calls into it.
 */
#include "app/CShutdownRequest.h"

#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using kvdtest::waitUntil;

// Records what the request does instead of ending the test process.
struct Recorder {
    std::atomic<int> terminates{0};
    std::atomic<int> forcedEnds{0};
    std::string lastReason;

    APP::CShutdownRequest::Action terminate()
    {
        // The closure keeps a pointer to this recorder, so the recorder has to outlive the request
        // that holds it.
        return [this] { ++terminates; };
    }
    APP::CShutdownRequest::ForcedEnd forcedEnd()
    {
        return [this](const char* reason) {
            // The reason is stored before the atomic count rises, so a test that has seen the new
            // count on another thread can read this plain string without a lock.
            lastReason = reason;
            ++forcedEnds;
        };
    }
};

TEST(CShutdownRequest, ARequestBeforeTheSystemManagerWaitsForIt)
{
    Recorder recorder;
    // The bound of ten seconds is far longer than the test runs, so a forced end counted here
    // could not come from the time running out.
    APP::CShutdownRequest shutdown(10s, recorder.forcedEnd());
    shutdown.request();
    EXPECT_TRUE(shutdown.isRequested());
    EXPECT_EQ(recorder.terminates.load(), 0);
    shutdown.attach(recorder.terminate());
    EXPECT_EQ(recorder.terminates.load(), 1);
    shutdown.detach();
    EXPECT_EQ(recorder.forcedEnds.load(), 0);
}

TEST(CShutdownRequest, AttachedRequestsGoOutOnceAndADetachedSystemGetsNone)
{
    Recorder recorder;
    {
        APP::CShutdownRequest shutdown(10s, recorder.forcedEnd());
        shutdown.attach(recorder.terminate());
        EXPECT_EQ(recorder.terminates.load(), 0) << "attaching alone asks for nothing";
        shutdown.request();
        EXPECT_EQ(recorder.terminates.load(), 1);
        shutdown.attach(recorder.terminate());
        EXPECT_EQ(recorder.terminates.load(), 1) << "one request, one termination";
    }
    // Read after the inner scope has destroyed the request without a detach, so the count also
    // covers what destruction does.
    EXPECT_EQ(recorder.forcedEnds.load(), 0) << "ending normally within the bound forces nothing";

    Recorder late;
    APP::CShutdownRequest shutdown(10s, late.forcedEnd());
    shutdown.attach(late.terminate());
    shutdown.detach();
    shutdown.request();
    EXPECT_EQ(late.terminates.load(), 0);
}

TEST(CShutdownRequest, ASecondRequestEndsAtOnce)
{
    Recorder recorder;
    APP::CShutdownRequest shutdown(10s, recorder.forcedEnd());
    shutdown.attach(recorder.terminate());
    shutdown.request();
    shutdown.request();
    EXPECT_EQ(recorder.forcedEnds.load(), 1);
    EXPECT_NE(recorder.lastReason.find("second"), std::string::npos);
}

// The window's close and a lost display ask for the end without forcing one already under way (the
// desktop closes the window, then its display ends); a signal after them still forces it.
TEST(CShutdownRequest, ARequestUnlessRequestedNeverForcesAnEndUnderWay)
{
    enum class Kind { request, unlessRequested };
    struct Case {
        const char* name;
        Kind first;
        Kind second;
        int forcedEnds;
    };
    const Case cases[] = {
        {"a signal, then the window's close", Kind::request, Kind::unlessRequested, 0},
        {"the window's close, then the lost display", Kind::unlessRequested, Kind::unlessRequested, 0},
        {"the window's close, then a signal", Kind::unlessRequested, Kind::request, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        APP::CShutdownRequest shutdown(10s, recorder.forcedEnd());
        shutdown.attach(recorder.terminate());
        for (const Kind kind : {c.first, c.second}) {
            if (kind == Kind::request) {
                shutdown.request();
            } else {
                shutdown.requestUnlessRequested();
            }
        }
        EXPECT_TRUE(shutdown.isRequested());
        // One polite termination goes out in each row: the second call either does nothing more or
        // goes to the forced end.
        EXPECT_EQ(recorder.terminates.load(), 1);
        EXPECT_EQ(recorder.forcedEnds.load(), c.forcedEnds);
    }
}

TEST(CShutdownRequest, ATerminationThatDoesNotEndInTimeIsEndedByForce)
{
    Recorder recorder;
    APP::CShutdownRequest shutdown(50ms, recorder.forcedEnd());
    // No system manager ever attaches: the request could never be passed on.
    shutdown.request();
    // The forced end arrives while the test only polls, with no further call on the request. The
    // assertion stops the test on a timeout, so the reason is read only once it has been written.
    ASSERT_TRUE(waitUntil([&] { return recorder.forcedEnds.load() == 1; }));
    EXPECT_NE(recorder.lastReason.find("did not end in time"), std::string::npos);
}

} // namespace
