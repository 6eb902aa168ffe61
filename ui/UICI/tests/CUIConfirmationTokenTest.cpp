// Confirmation tokens: completion when the last handle goes, fan-out over copies, failure that
// spares the parent, the order of a chain down to the system manager's phase, and handles dropped
// on many threads at once.
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/CUIConfirmationTokenHandle.h"

#include "ui/UICI/tests/UiciTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using UICI::CUIConfirmationToken;
using UICI::CUIConfirmationTokenHandle;
using uicitest::ConfirmProbe;
using uicitest::Log;
using uicitest::SystemStepProbe;

using TokenTest = uicitest::ServicesTest;
using TokenDeathTest = uicitest::ServicesTest;

TEST_F(TokenTest, OneHandleMadeAndDroppedCompletesOnce)
{
    // Declared before the handle, so the probe is still there when the token, on its last release,
    // calls back through the raw pointer it was given.
    ConfirmProbe probe;
    {
        CUIConfirmationTokenHandle handle(new CUIConfirmationToken(&probe));
        // get() lends the token without taking a reference, so the count is that of the one
        // handle.
        EXPECT_EQ(handle.get()->getRefCount(), 1);
        EXPECT_EQ(probe.done, 0);
    }
    EXPECT_EQ(probe.done, 1);
    EXPECT_EQ(probe.failed, 0);
}

TEST_F(TokenTest, CopiesKeepTheStepOpenUntilTheLastIsDropped)
{
    ConfirmProbe probe;
    CUIConfirmationTokenHandle first(new CUIConfirmationToken(&probe));
    CUIConfirmationTokenHandle second(first);
    CUIConfirmationTokenHandle third;
    third = second;
    CUIConfirmationTokenHandle& alias = third;
    third = alias; // no change on self-assignment
    // One reference each for first, second and third. The self-assignment has to balance what it
    // takes and gives back, or the count would differ from 3.
    EXPECT_EQ(first.get()->getRefCount(), 3);

    first.reset();
    EXPECT_TRUE(first.isNull());
    second = CUIConfirmationTokenHandle(); // assignment of an empty handle releases the old one
    EXPECT_EQ(probe.done, 0);
    third.reset();
    EXPECT_EQ(probe.done, 1);
    third.reset(); // an empty handle releases nothing
    EXPECT_EQ(probe.done, 1);
}

TEST_F(TokenTest, AssigningAParentHandleHeldOnlyByTheChildKeepsTheParentAlive)
{
    // The handle assigned from may belong to the token the assignment releases.
    ConfirmProbe parentProbe;
    ConfirmProbe childProbe;
    CUIConfirmationTokenHandle handle(new CUIConfirmationToken(&parentProbe));
    // The right-hand side is built first: the child takes its own reference to the parent out of
    // handle. Only then does the assignment drop handle's reference, which leaves the parent with
    // the child's alone.
    handle = CUIConfirmationTokenHandle(new CUIConfirmationToken(handle, &childProbe));
    // handle now holds the child alone; the child holds the parent.
    EXPECT_EQ(parentProbe.done, 0);
    EXPECT_EQ(childProbe.done, 0);
    handle.reset();
    EXPECT_EQ(childProbe.done, 1);
    EXPECT_EQ(parentProbe.done, 1);
}

TEST_F(TokenTest, AFailedChildIsNotDoneButItsParentCompletes)
{
    Log log;
    ConfirmProbe parentProbe(&log, "parent");
    ConfirmProbe childProbe(&log, "child");
    // Outlives the block below, so after the block the parent is held by nothing but the child.
    CUIConfirmationTokenHandle child;
    {
        CUIConfirmationTokenHandle parent(new CUIConfirmationToken(&parentProbe));
        child = CUIConfirmationTokenHandle(new CUIConfirmationToken(parent, &childProbe));
    }
    child.get()->fail();
    EXPECT_TRUE(child.get()->hasFailed());
    EXPECT_EQ(childProbe.failed, 1);
    EXPECT_EQ(parentProbe.failed, 0);
    // The failure has already been reported, so this last release adds no "child done". It still
    // gives up the child's hold on the parent, which then completes normally.
    child.reset();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"child failed", "parent done"}));
}

TEST_F(TokenTest, AChainCompletesFromTheInnermostToTheSystemManager)
{
    Log log;
    SystemStepProbe system(&log);
    ConfirmProbe parentProbe(&log, "parent");
    ConfirmProbe childProbe(&log, "child");
    CUIConfirmationTokenHandle child;
    {
        // With a null callback the root logs nothing of its own. It only passes the end of the
        // chain on to the system token, hence three entries for four links.
        CUIConfirmationTokenHandle root(new CUIConfirmationToken(system.token(), nullptr));
        CUIConfirmationTokenHandle parent(new CUIConfirmationToken(root, &parentProbe));
        child = CUIConfirmationTokenHandle(new CUIConfirmationToken(parent, &childProbe));
    }
    EXPECT_TRUE(log.entries().empty());
    child.reset();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"child done", "parent done", "system done"}));
}

TEST_F(TokenTest, AFailedSystemBoundTokenFailsThePhaseAtOnceAndNeverConfirmsIt)
{
    SystemStepProbe system;
    ConfirmProbe probe;
    CUIConfirmationTokenHandle handle(new CUIConfirmationToken(system.token(), &probe));
    handle.get()->fail();
    EXPECT_EQ(system.failed, 1);
    EXPECT_EQ(probe.failed, 1);
    // Dropping the last handle normally confirms. After fail() it must not, or the phase would get
    // two answers.
    handle.reset();
    EXPECT_EQ(system.done, 0);
    EXPECT_EQ(probe.done, 0);
}

TEST_F(TokenTest, HandlesDroppedOnManyThreadsCompleteTheStepExactlyOnce)
{
    SystemStepProbe system;
    ConfirmProbe parentProbe;
    constexpr int kThreads = 8;
    constexpr int kCopies = 200;
    std::vector<std::thread> threads;
    {
        CUIConfirmationTokenHandle parent(new CUIConfirmationToken(system.token(), &parentProbe));
        for (int index = 0; index < kThreads; ++index) {
            // Each thread chains a token of its own and fans it out to copies.
            threads.emplace_back([parent] {
                // Lives outside the inner block, so it is still valid when the thread's token
                // completes and can be checked afterwards.
                ConfirmProbe own;
                {
                    CUIConfirmationTokenHandle token(new CUIConfirmationToken(parent, &own));
                    // The vector adds 200 references to the one in token. After token.reset() the
                    // pops take the count from 200 to 0, and the last pop completes the step.
                    std::vector<CUIConfirmationTokenHandle> copies(kCopies, token);
                    token.reset();
                    while (!copies.empty()) {
                        copies.pop_back();
                    }
                }
                EXPECT_EQ(own.done, 1);
            });
        }
    }
    // Whichever thread drops its hold last completes the parent, so both shared counts are read
    // only after every thread has been joined.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(parentProbe.done, 1);
    EXPECT_EQ(system.done, 1);
}

TEST_F(TokenDeathTest, ReleasingATokenWithoutAHandleStopsTheProgram)
{
    ConfirmProbe probe;
    // The statement runs in a child process, so the abort does not end the test run. The token
    // never had a handle, so release() has no reference to give back.
    EXPECT_DEATH(
        {
            auto* token = new CUIConfirmationToken(&probe);
            token->release();
        },
        uicitest::uiciAssertionAt("CUIConfirmationToken", 87));
}

} // namespace
