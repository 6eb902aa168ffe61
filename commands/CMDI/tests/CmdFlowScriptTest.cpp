// Whole scripts of control-flow commands run by an executer on its framework thread: the
// commands shape the run in machine time, an abort from another thread or from the script ends
// it as failed and stops the waiting commands, bad script input fails the load or the run with
// an Error trace, and script files pulled in at initialisation come through the file-access
// layer, which refuses paths that leave the machine root.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

using cmdflowtest::CCmdTestRun;
using cmdflowtest::element;
using cmdflowtest::fromFile;
using cmdflowtest::script;
using cmdflowtest::step;
using cmdflowtest::testRun;
using cmdflowtest::wait;
using Words = std::vector<std::string>;

namespace {

using Owner = cmditest::ExecuterOwner;

std::string repeat(const std::string& tag, int count, int abort, const std::string& nested)
{
    return element(tag, "CCmdRepeat",
                   "<RepeatCount>" + std::to_string(count) + "</RepeatCount><AbortOnFailure>" + std::to_string(abort) +
                       "</AbortOnFailure>" + nested);
}

class CmdFlowScript : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        cmdflowtest::registerFlowCommands();
        CCmdTestRun::clearLog();
        thread = makeThread();
    }
    void TearDown() override
    {
        if (m_executer != nullptr) {
            m_executer->terminate();
            EXPECT_TRUE(drain(thread));
        }
        cmditest::Framework::TearDown();
    }

    // Makes the executer on its thread and loads the script text; the fixture ends it.
    bool load(const std::string& text)
    {
        bool loaded = false;
        EXPECT_TRUE(runOn(thread, [&] {
            m_executer = new CMDI::CCmdExecuter;
            loaded = m_executer->loadScriptString(text);
        }));
        return loaded;
    }
    void start()
    {
        ASSERT_TRUE(runOn(thread, [&] { m_executer->execute(&owner, false); }));
    }
    // Ends the executer now, as its owner does after a failed load.
    void end()
    {
        m_executer->terminate();
        m_executer = nullptr;
        ASSERT_TRUE(drain(thread));
    }
    void advance(std::uint32_t ticks)
    {
        ASSERT_TRUE(drain(thread));
        tick(ticks);
        ASSERT_TRUE(drain(thread));
    }
    bool nothingRuns()
    {
        bool empty = false;
        EXPECT_TRUE(runOn(thread, [&] { empty = m_executer->getSession()->getRunningCommands().empty(); }));
        return empty;
    }

    FwThread* thread = nullptr;
    Owner owner;
    CMDI::CCmdExecuter* m_executer = nullptr;
};

TEST_F(CmdFlowScript, ScriptOfFlowCommandsRunsToItsEndInMachineTime)
{
    const std::string text =
        script(element("Element", "CCmdParallel",
                       repeat("Command1", 3, 0, testRun("CommandRepeat", "r", "ofo")) + wait("Command2", 50)) +
               element("Element", "CCmdConditional",
                       element("CommandCheck", "CCmdFail") + testRun("CommandSuccessful", "never", "o") +
                           testRun("CommandFailed", "else", "o")) +
               element("Element", "CCmdTryCatch",
                       testRun("CommandTry", "try", "f") +
                           element("CommandCatch", "CCmdXXXYYY", "<MyArgument>1</MyArgument>")) +
               step("last", "o"));
    ASSERT_TRUE(load(text)) << text;
    start();
    advance(4);
    EXPECT_EQ(CCmdTestRun::log(), (Words{"r", "r", "r"})) << "the script went on before the wait ended";
    EXPECT_TRUE(owner.words().empty());
    advance(1);
    ASSERT_TRUE(owner.waitForCount(1));
    EXPECT_EQ(owner.words(), (Words{"ok"}));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"r", "r", "r", "else", "try", "last"}));
}

TEST_F(CmdFlowScript, AbortVariableDuringAWaitFailsTheRunAndEndsTheWait)
{
    ASSERT_TRUE(load(script(wait("Element", 1000) + step("after", "o"))));
    start();
    advance(50);
    m_executer->setSessionVariable("$abort", 1.0);
    ASSERT_TRUE(owner.waitForCount(1));
    EXPECT_EQ(owner.words(), (Words{"failed"}));
    EXPECT_TRUE(nothingRuns()) << "the wait still runs";
    advance(100);
    EXPECT_EQ(owner.words(), (Words{"failed"}));
    EXPECT_TRUE(CCmdTestRun::log().empty());
}

TEST_F(CmdFlowScript, AbortSessionInAParallelEndsTheRunAndStopsTheOtherCommand)
{
    ASSERT_TRUE(load(script(element("Element", "CCmdParallel",
                                    testRun("Command1", "waiting", "w") + element("Command2", "CCmdAbortSession")) +
                            step("after", "o"))));
    start();
    ASSERT_TRUE(owner.waitForCount(1));
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(owner.words(), (Words{"failed"}));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"waiting", "waiting terminated"}));
    EXPECT_TRUE(nothingRuns());
}

TEST_F(CmdFlowScript, WaitWithoutPositiveTimeFailsTheRunWithAnErrorTrace)
{
    showTraces();
    ASSERT_TRUE(load(script(wait("Element", 0) + step("after", "o"))));
    kvdtest::TraceCapture capture;
    start();
    ASSERT_TRUE(owner.waitForCount(1));
    ASSERT_TRUE(drain(thread));
    const std::string traces = capture.text();
    EXPECT_NE(traces.find("CMDI/Error/Default> CCmdWait: Time-out of 0 ms is not positive\n"), std::string::npos)
        << traces;
    EXPECT_EQ(owner.words(), (Words{"failed"}));
    EXPECT_TRUE(CCmdTestRun::log().empty());
}

TEST_F(CmdFlowScript, BadScriptInputFailsTheLoadWithAnErrorTrace)
{
    showTraces();
    struct Case {
        const char* name;
        std::string text;
        const char* trace;
    };
    const Case cases[] = {
        {"unknown nested type", script(element("Element", "CCmdParallel", element("Command1", "CCmdNoSuchCommand"))),
         "no class creator registered for class: CCmdNoSuchCommand"},
        {"unknown type in a branch",
         script(element("Element", "CCmdConditional",
                        element("CommandCheck", "CCmdXXXYYY", "<MyArgument>1</MyArgument>") +
                            element("CommandFailed", "CCmdNoSuchCommand"))),
         "no class creator registered for class: CCmdNoSuchCommand"},
        {"repeat without its count", script(element("Element", "CCmdRepeat", "<AbortOnFailure>0</AbortOnFailure>")),
         "RepeatCount"},
        {"wait time not a number", script(element("Element", "CCmdWait", "<TimeoutMs>soon</TimeoutMs>")), "soon"},
        {"file name missing", script(element("Element", "CCmdFromFile")), "FileName"},
        {"nested element cut short", script(element("Element", "CCmdTryCatch", "<CommandTry TYPE=\"CCmdFail\">")), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvdtest::TraceCapture capture;
        EXPECT_FALSE(load(c.text));
        const std::string traces = capture.text();
        EXPECT_NE(traces.find(c.trace), std::string::npos) << traces;
        EXPECT_NE(traces.find("CMDI/Error/Default> Failed to load in ScriptString"), std::string::npos) << traces;
        end();
    }
}

// Script files below a fresh machine root, reached through the file-access layer.
class CmdFlowFiles : public CmdFlowScript {
protected:
    void SetUp() override
    {
        CmdFlowScript::SetUp();
        m_files = std::make_unique<fsatest::MachineFilesRoot>("kvd-cmdflow");
    }
    void TearDown() override
    {
        CmdFlowScript::TearDown();
        m_files.reset();
    }
    void putFile(const std::string& relative, const std::string& bytes) const { m_files->put(relative, bytes); }
    std::filesystem::path outsidePath() const { return m_files->outsidePath(); }

    std::unique_ptr<fsatest::MachineFilesRoot> m_files;
};

TEST_F(CmdFlowFiles, FileIsReadFromTheInternalDriveOrFromTheFolderBeforeTheFirstBackslash)
{
    putFile("V/test.xml", script(step("internal", "o")));
    putFile("PC_CARD/scripts/test.xml", script(step("card", "o")));
    ASSERT_TRUE(load(script(fromFile("test.xml") + fromFile("PC_CARD\\scripts\\test.xml"))));
    start();
    ASSERT_TRUE(owner.waitForCount(1));
    EXPECT_EQ(owner.words(), (Words{"ok"}));
    EXPECT_EQ(CCmdTestRun::log(), (Words{"internal", "card"}));
}

TEST_F(CmdFlowFiles, FileThatDoesNotLoadIsTracedAtInitialisationAndFailsWhenRun)
{
    showTraces();
    std::ofstream(outsidePath(), std::ios::binary) << script(step("outside", "o"));
    putFile("V/broken.xml", script(element("Element", "CCmdNoSuchCommand")));
    putFile("V/cut.xml", "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + step("partial", "o"));
    const std::string outside = outsidePath().filename().string();
    const std::string names[] = {"missing.xml", "..\\" + outside, "V:\\..\\..\\" + outside, "broken.xml", "cut.xml"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CCmdTestRun::clearLog();
        Owner runOwner;
        ASSERT_TRUE(load(script(step("before", "o") + fromFile(name) + step("after", "o"))));
        kvdtest::TraceCapture capture;
        ASSERT_TRUE(runOn(thread, [&] { m_executer->execute(&runOwner, false); }));
        const std::string traces = capture.text();
        EXPECT_NE(traces.find("CMDI/Error/Default> CCmdFromFile: Failed to load: " + name + "\n"), std::string::npos)
            << traces;
        ASSERT_TRUE(runOwner.waitForCount(1));
        EXPECT_EQ(runOwner.words(), (Words{"failed"}));
        EXPECT_EQ(CCmdTestRun::log(), (Words{"before"}));
        end();
    }
}

TEST_F(CmdFlowFiles, FilesThatPullInThemselvesAreRefusedInsteadOfLoadingWithoutEnd)
{
    showTraces();
    putFile("V/self.xml", script(fromFile("SELF.XML") + step("inner", "o")));
    putFile("V/ping.xml", script(fromFile("pong.xml")));
    putFile("V/pong.xml", script(fromFile("ping.xml")));
    // A chain of distinct files deeper than the limit: chain0 pulls in chain1, and so on.
    const int chain = static_cast<int>(CMDI::CCmdFromFile::kMaxNesting) + 2;
    for (int i = 0; i < chain; ++i) {
        putFile("V/chain" + std::to_string(i) + ".xml", script(fromFile("chain" + std::to_string(i + 1) + ".xml")));
    }
    struct Case {
        const char* file;
        const char* refused;
    };
    const Case cases[] = {{"self.xml", "SELF.XML"}, {"ping.xml", "ping.xml"}, {"chain0.xml", "chain8.xml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Owner runOwner;
        ASSERT_TRUE(load(script(fromFile(c.file))));
        kvdtest::TraceCapture capture;
        ASSERT_TRUE(runOn(thread, [&] { m_executer->execute(&runOwner, false); }));
        const std::string traces = capture.text();
        EXPECT_NE(traces.find(std::string("CCmdFromFile: Failed to load: ") + c.refused + "\n"), std::string::npos)
            << traces;
        ASSERT_TRUE(runOwner.waitForCount(1));
        EXPECT_EQ(runOwner.words(), (Words{"failed"}));
        end();
    }
    EXPECT_TRUE(CCmdTestRun::log().empty());
}

} // namespace
