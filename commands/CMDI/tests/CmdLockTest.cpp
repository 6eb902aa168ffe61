// Numbered command locks: lock commands of several sessions queue for the lock of their id and
// run their nested commands one after the other, in arrival order, each grant arriving on the
// waiting command's own session thread; different ids do not wait for each other; a waiter that
// is terminated (its script aborted) leaves the line without disturbing the holder; a lock
// command nested in one of the same id runs at once instead of waiting for its own enclosing
// command, while two branches of one session still take turns; and on real threads the nested
// commands of many sessions never overlap.
#include "commands/CMDI/flow/CCmdLock.h"
#include "commands/CMDI/core/CCmdLockManager.h"
#include "commands/CMDI/tests/CmdFlowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using cmdflowtest::CCmdTestRun;
using cmdflowtest::element;
using cmdflowtest::sequence;
using cmdflowtest::testRun;
using Words = std::vector<std::string>;

namespace {

// The lock command of scripts, noting the OS thread on which its grant arrives.
class CCmdTestLock : public CMDI::CCmdLock {
public:
    static constexpr const char* kClassName = "CCmdTestLock";
    const char* getName() const override { return kClassName; }

    std::atomic<std::uint32_t> grantThread{0};
    void onLockGranted() override
    {
        grantThread = cmditest::currentOsThreadId();
        CMDI::CCmdLock::onLockGranted();
    }
};

// Notes that a critical section was entered; an overlap with another one counts.
class CCmdEnter : public CMDI::ICmd {
public:
    const char* getName() const override { return "CCmdEnter"; }
    void serialize(SERI::ISerContext&) override {}
    static inline std::atomic<bool> inside{false};
    static inline std::atomic<int> overlaps{0};

protected:
    void doExecute() override
    {
        if (inside.exchange(true)) ++overlaps;
        notifySuccessful();
    }
};

// Leaves the critical section, as a later event of the session than the enter.
class CCmdLeave : public CMDI::ICmd {
public:
    const char* getName() const override { return "CCmdLeave"; }
    void serialize(SERI::ISerContext&) override {}
    static inline std::atomic<int> left{0};

protected:
    void doExecute() override
    {
        CCmdEnter::inside = false;
        ++left;
        notifySuccessful();
    }
};

std::string testLock(const std::string& tag, std::int32_t id, const std::string& nested)
{
    return element(tag, CCmdTestLock::kClassName, "<Id>" + std::to_string(id) + "</Id>" + nested);
}

// A session on a thread of its own, with the commands it runs.
struct Session {
    FwThread* thread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    std::vector<std::unique_ptr<CMDI::ICmd>> commands;
    std::vector<std::unique_ptr<cmditest::RecordingCallback>> callbacks;
};

class CmdLock : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        cmdflowtest::registerFlowCommands();
        auto* factory = CMDI::ICmdFactory::getInstance();
        factory->registerCreator(CCmdTestLock::kClassName, &CMDI::cmdCreatorOf<CCmdTestLock>);
        factory->registerCreator("CCmdEnter", &CMDI::cmdCreatorOf<CCmdEnter>);
        factory->registerCreator("CCmdLeave", &CMDI::cmdCreatorOf<CCmdLeave>);
        CCmdTestRun::clearLog();
    }
    void TearDown() override
    {
        for (auto& one : sessions) {
            EXPECT_TRUE(runOn(one->thread, [&] {
                for (auto& command : one->commands) command->terminate();
            }));
        }
        drainAll();
        for (auto& one : sessions) {
            one->commands.clear();
            one->callbacks.clear();
            one->session.reset();
        }
        cmditest::Framework::TearDown();
    }

    Session& newSession()
    {
        sessions.push_back(std::make_unique<Session>());
        sessions.back()->thread = makeThread();
        sessions.back()->session = std::make_unique<CMDI::CCmdSession>(sessions.back()->thread);
        return *sessions.back();
    }
    // Reads a lock command (or any command of class T) into the session, bound and prepared.
    template <class T = CCmdTestLock>
    T* make(Session& where, const std::string& attributes)
    {
        std::unique_ptr<T> command = cmdflowtest::readCommand<T>(attributes);
        EXPECT_NE(command, nullptr) << attributes;
        if (command == nullptr) return nullptr;
        T* made = command.get();
        EXPECT_TRUE(runOn(where.thread, [&] {
            made->init(where.session.get());
            made->prepare();
        }));
        where.commands.push_back(std::move(command));
        return made;
    }
    cmditest::RecordingCallback& start(Session& where, CMDI::ICmd& command)
    {
        where.callbacks.push_back(std::make_unique<cmditest::RecordingCallback>(where.thread));
        cmditest::RecordingCallback& callback = *where.callbacks.back();
        EXPECT_TRUE(runOn(where.thread, [&] { command.execute(&callback); }));
        return callback;
    }
    // Starts the command and lets every session handle what follows, so that the next request
    // comes after this one's.
    cmditest::RecordingCallback& startInTurn(Session& where, CMDI::ICmd& command)
    {
        cmditest::RecordingCallback& callback = start(where, command);
        drainAll();
        return callback;
    }
    void drainAll()
    {
        for (int round = 0; round < 3; ++round) {
            for (auto& one : sessions) EXPECT_TRUE(drain(one->thread));
        }
    }
    void advance(std::uint32_t ticks)
    {
        drainAll();
        tick(ticks);
        drainAll();
    }
    std::size_t queueLength(std::int32_t id)
    {
        return CMDI::CCmdLockManager::getInstance().getLock(id).getQueueLength();
    }

    std::vector<std::unique_ptr<Session>> sessions;
};

// The nested commands of a lock: a note, a wait of ms, a note.
std::string held(const std::string& name, std::int32_t ms)
{
    return sequence("NestedCommands", testRun("Element", name + " start", "o") + cmdflowtest::wait("Element", ms) +
                                          testRun("Element", name + " end", "o"));
}

TEST_F(CmdLock, SecondSessionsNestedCommandStartsOnlyAfterTheFirstLockCommandHasEnded)
{
    Session& first = newSession();
    Session& second = newSession();
    auto* a = make(first, "<Id>5</Id>" + held("a", 100));
    auto* b = make(second, "<Id>5</Id>" + testRun("NestedCommands", "b", "o"));
    ASSERT_TRUE(a != nullptr && b != nullptr);
    cmditest::RecordingCallback& aEnded = startInTurn(first, *a);
    cmditest::RecordingCallback& bEnded = start(second, *b);
    advance(9);
    EXPECT_EQ(CCmdTestRun::log(), (Words{"a start"}));
    EXPECT_EQ(queueLength(5), 2u);
    advance(1);
    ASSERT_TRUE(aEnded.waitForCount(1));
    ASSERT_TRUE(bEnded.waitForCount(1));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"a start", "a end", "b"}));
    EXPECT_EQ(queueLength(5), 0u);

    // Different ids do not wait for one another.
    CCmdTestRun::clearLog();
    auto* c = make(first, "<Id>6</Id>" + held("c", 100));
    auto* d = make(second, "<Id>7</Id>" + testRun("NestedCommands", "d", "o"));
    startInTurn(first, *c);
    cmditest::RecordingCallback& dEnded = start(second, *d);
    ASSERT_TRUE(dEnded.waitForCount(1));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"c start", "d"}));
    advance(10);
}

TEST_F(CmdLock, GrantArrivesOnTheWaitingCommandsOwnSessionThread)
{
    Session& first = newSession();
    Session& second = newSession();
    auto* a = make(first, "<Id>9</Id>" + held("a", 50));
    auto* b = make(second, "<Id>9</Id>" + testRun("NestedCommands", "b", "o"));
    ASSERT_TRUE(a != nullptr && b != nullptr);
    startInTurn(first, *a);
    cmditest::RecordingCallback& bEnded = start(second, *b);
    std::uint32_t secondThread = 0;
    ASSERT_TRUE(runOn(second.thread, [&] { secondThread = cmditest::currentOsThreadId(); }));
    advance(5);
    ASSERT_TRUE(bEnded.waitForCount(1));
    EXPECT_EQ(bEnded.words(), Words{"ok"});
    EXPECT_EQ(b->grantThread.load(), secondThread) << "not the thread of the holder that released it";
}

TEST_F(CmdLock, TerminatedWaiterLeavesTheLineAndTheNextOneIsServedWhenTheHolderEnds)
{
    Session& holderSession = newSession();
    Session& abortedSession = newSession();
    Session& nextSession = newSession();
    Session& lastSession = newSession();
    auto* holder = make(holderSession, "<Id>5</Id>" + held("holder", 100));
    auto* aborted = make(abortedSession, "<Id>5</Id>" + testRun("NestedCommands", "aborted", "o"));
    auto* next = make(nextSession, "<Id>5</Id>" + testRun("NestedCommands", "next", "o"));
    auto* last = make(lastSession, "<Id>5</Id>" + testRun("NestedCommands", "last", "o"));
    ASSERT_TRUE(holder && aborted && next && last);
    startInTurn(holderSession, *holder);
    startInTurn(abortedSession, *aborted);
    cmditest::RecordingCallback& nextEnded = startInTurn(nextSession, *next);
    cmditest::RecordingCallback& lastEnded = startInTurn(lastSession, *last);
    EXPECT_EQ(queueLength(5), 4u);

    // The script of the second request is aborted while it waits.
    ASSERT_TRUE(runOn(abortedSession.thread, [&] { aborted->terminate(); }));
    EXPECT_EQ(queueLength(5), 3u);
    advance(5);
    EXPECT_EQ(CCmdTestRun::log(), (Words{"holder start"})) << "the holder keeps the lock";

    advance(5);
    ASSERT_TRUE(nextEnded.waitForCount(1));
    ASSERT_TRUE(lastEnded.waitForCount(1));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"holder start", "holder end", "next", "last"})) << "in arrival order";
    EXPECT_EQ(queueLength(5), 0u);

    // A holder terminated while its nested command runs passes the lock on too.
    CCmdTestRun::clearLog();
    auto* stopped = make(holderSession, "<Id>5</Id>" + held("stopped", 1000));
    auto* after = make(nextSession, "<Id>5</Id>" + testRun("NestedCommands", "after", "o"));
    startInTurn(holderSession, *stopped);
    cmditest::RecordingCallback& afterEnded = startInTurn(nextSession, *after);
    ASSERT_TRUE(runOn(holderSession.thread, [&] { stopped->terminate(); }));
    ASSERT_TRUE(afterEnded.waitForCount(1));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"stopped start", "after"}));
}

TEST_F(CmdLock, LockNestedInOneOfTheSameIdRunsAtOnceWhileParallelBranchesOfOneSessionTakeTurns)
{
    Session& only = newSession();
    const std::string inner = testLock("Element", 5, testRun("NestedCommands", "inner", "o"));
    const std::string deepest =
        testLock("Element", 5, testLock("NestedCommands", 5, testRun("NestedCommands", "deepest", "o")));
    auto* outer = make(only, "<Id>5</Id>" + sequence("NestedCommands", inner + deepest));
    ASSERT_NE(outer, nullptr);
    cmditest::RecordingCallback& ended = start(only, *outer);
    ASSERT_TRUE(ended.waitForCount(1));
    EXPECT_EQ(ended.words(), Words{"ok"});
    EXPECT_EQ(CCmdTestRun::log(), (Words{"inner", "deepest"}));
    EXPECT_EQ(queueLength(5), 0u);

    // Two branches of one session, neither inside the other, run one after the other.
    CCmdTestRun::clearLog();
    auto* branches = make<CMDI::CCmdParallel>(only, testLock("Command1", 5, held("one", 100)) +
                                                        testLock("Command2", 5, testRun("NestedCommands", "two", "o")));
    ASSERT_NE(branches, nullptr);
    cmditest::RecordingCallback& both = start(only, *branches);
    advance(5);
    EXPECT_EQ(CCmdTestRun::log(), (Words{"one start"}));
    advance(5);
    ASSERT_TRUE(both.waitForCount(1));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"one start", "one end", "two"}));
}

TEST_F(CmdLock, NestedCommandsOfManySessionsOnRealThreadsNeverOverlap)
{
    constexpr int kSessions = 4;
    constexpr int kRounds = 40;
    std::vector<cmditest::RecordingCallback*> ends;
    std::vector<std::pair<Session*, CMDI::ICmd*>> repeats;
    for (int i = 0; i < kSessions; ++i) {
        Session& one = newSession();
        auto* repeat = make<CMDI::CCmdRepeat>(
            one, "<RepeatCount>" + std::to_string(kRounds) + "</RepeatCount><AbortOnFailure>1</AbortOnFailure>" +
                     testLock("CommandRepeat", 11,
                              sequence("NestedCommands",
                                       element("Element", "CCmdEnter") + element("Element", "CCmdLeave"))));
        ASSERT_NE(repeat, nullptr);
        repeats.emplace_back(&one, repeat);
    }
    for (auto& [one, repeat] : repeats) ends.push_back(&start(*one, *repeat));
    for (cmditest::RecordingCallback* end : ends) {
        ASSERT_TRUE(end->waitForCount(1));
        EXPECT_EQ(end->words(), Words{"ok"});
    }
    EXPECT_EQ(CCmdEnter::overlaps.load(), 0);
    EXPECT_EQ(CCmdLeave::left.load(), kSessions * kRounds);
    EXPECT_EQ(queueLength(11), 0u);
}

} // namespace
