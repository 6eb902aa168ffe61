// Script functions: a definition names its nested command within the session, and an execute of
// the name runs that command, also when it stands before the definition in the script; a second
// definition of a name fails and leaves the first in force; an unknown name fails with "No
// Function!"; a function that is still running is refused instead of being started twice (from
// its own body or from two parallel branches); a lock taken around a call encloses the locks the
// body takes; terminating a definition withdraws its name; and sessions on real threads that
// define the same names at the same time each see only their own functions.
#include "commands/CMDI/flow/CCmdFunctionDefine.h"
#include "commands/CMDI/flow/CCmdFunctionExecute.h"
#include "commands/CMDI/flow/CCmdLock.h"
#include "commands/CMDI/flow/CFunctionTable.h"
#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using cmdflowtest::CCmdTestRun;
using cmdflowtest::element;
using cmdflowtest::sequence;
using cmdflowtest::testRun;
using Words = std::vector<std::string>;

namespace {

std::string define(const std::string& tag, const std::string& name, const std::string& body)
{
    return element(tag, "CCmdFunctionDefine", "<FunctionName>\"" + name + "\"</FunctionName>" + body);
}
std::string call(const std::string& tag, const std::string& name)
{
    return element(tag, "CCmdFunctionExecute", "<FunctionName>\"" + name + "\"</FunctionName>");
}
std::string lock(const std::string& tag, std::int32_t id, const std::string& nested)
{
    return element(tag, "CCmdLock", "<Id>" + std::to_string(id) + "</Id>" + nested);
}

void registerFunctionCommands()
{
    CMDI::CCmdFunctionDefine::registerClass();
    CMDI::CCmdFunctionExecute::registerClass();
    CMDI::CCmdLock::registerClass();
}

class CmdFunction : public cmdflowtest::FlowFixture {
protected:
    void SetUp() override
    {
        cmdflowtest::FlowFixture::SetUp();
        registerFunctionCommands();
    }
    // Runs the script (the elements in a composite), initialised and prepared as a whole; its
    // outcome.
    Words runScript(const std::string& elements)
    {
        auto* script = make<CMDI::CCmdComposite>("<Commands>" + elements + "</Commands>");
        if (script == nullptr) return {"not read"};
        cmditest::RecordingCallback& ended = start(*script);
        EXPECT_TRUE(ended.waitForCount(1));
        return ended.words();
    }
    bool hasFunction(const std::string& name)
    {
        bool hasTable = false;
        return CMDI::CFunctionTable::lookUp(session->getSessionId(), name, hasTable) != nullptr;
    }
};

TEST_F(CmdFunction, FunctionExecutedBeforeItsDefinitionRunsItsBody)
{
    EXPECT_EQ(runScript(call("Element", "F") + define("Element", "F", testRun("Commands", "body", "o")) +
                        call("Element", "F")),
              Words{"ok"});
    EXPECT_EQ(CCmdTestRun::log(), (Words{"body", "body"}));

    // The body's failure is the call's.
    CCmdTestRun::clearLog();
    EXPECT_EQ(runScript(define("Element", "G", testRun("Commands", "failing", "f")) + call("Element", "G") +
                        testRun("Element", "after", "o")),
              Words{"failed"});
    EXPECT_EQ(CCmdTestRun::log(), Words{"failing"});
}

TEST_F(CmdFunction, SecondDefinitionOfANameFailsAndTheFirstStaysInForce)
{
    auto* first =
        make<CMDI::CCmdFunctionDefine>("<FunctionName>\"F\"</FunctionName>" + testRun("Commands", "first", "o"));
    auto* second =
        make<CMDI::CCmdFunctionDefine>("<FunctionName>\"F\"</FunctionName>" + testRun("Commands", "second", "o"));
    auto* execute = make<CMDI::CCmdFunctionExecute>("<FunctionName>\"F\"</FunctionName>");
    ASSERT_TRUE(first && second && execute);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(start(*first).waitForCount(1));
    EXPECT_EQ(callbacks.back()->words(), Words{"ok"});
    ASSERT_TRUE(start(*second).waitForCount(1));
    EXPECT_EQ(callbacks.back()->words(), Words{"failed"});
    ASSERT_TRUE(start(*execute).waitForCount(1));
    EXPECT_EQ(callbacks.back()->words(), Words{"ok"});
    EXPECT_EQ(CCmdTestRun::log(), Words{"first"});
    EXPECT_EQ(capture.text().find("CCmdFunctionDefine: "), std::string::npos) << "the failure has no text of its own";

    // The failed definition's end leaves the name; the first one's end withdraws it.
    ASSERT_TRUE(runOn(sessionThread, [&] { second->terminate(); }));
    EXPECT_TRUE(hasFunction("F"));
    ASSERT_TRUE(runOn(sessionThread, [&] { first->terminate(); }));
    EXPECT_FALSE(hasFunction("F"));
}

TEST_F(CmdFunction, UnknownOrRunningFunctionIsRefusedWithoutHanging)
{
    struct Case {
        const char* title;
        std::string script;
        const char* trace;
        Words log;
    };
    const Case cases[] = {
        {"unknown name", call("Element", "Missing"), "CCmdFunctionExecute: No Function!", {}},
        {"from its own body",
         define("Element", "R", sequence("Commands", testRun("Element", "in R", "o") + call("Element", "R"))) +
             call("Element", "R"),
         "CCmdFunctionExecute: Function is running already: R",
         {"in R"}},
        {"from two parallel branches",
         define("Element", "P",
                sequence("Commands", testRun("Element", "in P", "o") + cmdflowtest::wait("Element", 50))) +
             element("Element", "CCmdParallel", call("Command1", "P") + call("Command2", "P")),
         "CCmdFunctionExecute: Function is running already: P",
         {"in P"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CCmdTestRun::clearLog();
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        auto* script = make<CMDI::CCmdComposite>("<Commands>" + c.script + "</Commands>");
        ASSERT_NE(script, nullptr);
        cmditest::RecordingCallback& ended = start(*script);
        for (int i = 0; i < 10 && ended.outcomes().empty(); ++i) advance(10);
        ASSERT_TRUE(ended.waitForCount(1));
        EXPECT_EQ(ended.words(), Words{"failed"});
        EXPECT_NE(capture.text().find(c.trace), std::string::npos) << capture.text();
        EXPECT_EQ(CCmdTestRun::log(), c.log);
    }
}

TEST_F(CmdFunction, LockAroundACallEnclosesTheLockOfTheSameIdInTheBody)
{
    EXPECT_EQ(runScript(define("Element", "L", lock("Commands", 5, testRun("NestedCommands", "locked body", "o"))) +
                        lock("Element", 5, call("NestedCommands", "L"))),
              Words{"ok"});
    EXPECT_EQ(CCmdTestRun::log(), Words{"locked body"});
    EXPECT_EQ(CMDI::CCmdLockManager::getInstance().getLock(5).getQueueLength(), 0u);
}

class CmdFunctionSessions : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        cmdflowtest::registerFlowCommands();
        registerFunctionCommands();
    }
};

TEST_F(CmdFunctionSessions, SessionsOnRealThreadsDefiningTheSameNamesSeeOnlyTheirOwnFunctions)
{
    constexpr int kSessions = 4;
    constexpr int kRounds = 200;
    struct Run {
        FwThread* thread = nullptr;
        std::unique_ptr<CMDI::CCmdSession> session;
        std::unique_ptr<CMDI::CCmdFunctionDefine> definition;
        int foreign = 0; // lookups that found another session's body, or none
    };
    std::vector<Run> runs(kSessions);
    for (Run& run : runs) {
        run.thread = makeThread();
        run.session = std::make_unique<CMDI::CCmdSession>(run.thread);
        run.definition = cmdflowtest::readCommand<CMDI::CCmdFunctionDefine>("<FunctionName>\"F\"</FunctionName>" +
                                                                            testRun("Commands", "body", "o"));
        ASSERT_NE(run.definition, nullptr);
    }
    std::atomic<int> done{0};
    // Every session defines and withdraws the same name over and over, all at the same time.
    for (Run& run : runs) {
        post(run.thread, [&run, &done] {
            for (int i = 0; i < kRounds; ++i) {
                run.definition->init(run.session.get());
                bool hasTable = false;
                if (CMDI::CFunctionTable::lookUp(run.session->getSessionId(), "F", hasTable) !=
                    run.definition->getBody()) {
                    ++run.foreign;
                }
                run.definition->terminate();
            }
            ++done;
        });
    }
    ASSERT_TRUE(kvdtest::waitUntil([&] { return done.load() == kSessions; }));
    for (Run& run : runs) {
        EXPECT_EQ(run.foreign, 0);
        ASSERT_TRUE(runOn(run.thread, [&] { run.definition.reset(); }));
        run.session.reset();
    }
    EXPECT_EQ(CMDI::CFunctionTable::getTableCount(), 0u) << "every emptied table was deleted";
}

} // namespace
